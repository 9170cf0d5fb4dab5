#pragma once

#include <QWizardPage>

/// Whether CUPS serves a FreeIPA domain: network access and Kerberos authentication.
class DomainSelectPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit DomainSelectPage(QWidget *parent = nullptr);
};
