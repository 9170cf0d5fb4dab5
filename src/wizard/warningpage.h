#pragma once

#include <QWizardPage>

class QLabel;

/// The first page: what the wizard is going to change, before anything is asked.
class WarningPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WarningPage(QWidget *parent = nullptr);

    /// The sentence that says where the answers on the pages come from.
    void setOrigin(const QString &sentence);

private:
    QLabel *m_origin;
};
