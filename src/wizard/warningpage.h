#pragma once

#include <QWizardPage>

/// The first page: what the wizard is going to change, before anything is asked.
class WarningPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WarningPage(QWidget *parent = nullptr);
};
