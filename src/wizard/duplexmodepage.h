#pragma once

#include <QWizardPage>

/// Where the markers go when a job is printed on both sides of the paper.
class DuplexModePage : public QWizardPage
{
    Q_OBJECT

public:
    explicit DuplexModePage(QWidget *parent = nullptr);
};
