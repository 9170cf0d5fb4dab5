#pragma once

#include <QWizardPage>

/// Journal, duplicates, integrity of print administrators and the font prompt.
class ExtraSettingsPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ExtraSettingsPage(QWidget *parent = nullptr);
};
