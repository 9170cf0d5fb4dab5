/*
 * Asks whether CUPS serves a FreeIPA domain with two radio buttons registered as fields; the
 * wizard reads only "DomainSelect:Enabled" and, when loading a configuration, checks one of the
 * two.
 */
#include "wizard/domainselectpage.h"

#include <QRadioButton>
#include <QVBoxLayout>

DomainSelectPage::DomainSelectPage(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("FreeIPA Domain"));
    setSubTitle(tr("Are you plan to use CUPS inside FreeIPA domain? (CUPS should be installed on domain controller)"));
    auto *enabled = new QRadioButton(tr("Yes"), this);
    auto *disabled = new QRadioButton(tr("No"), this);
    // "No" starts checked, matching the false default of WizardAnswers::domain.
    disabled->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(enabled);
    layout->addWidget(disabled);
    layout->addStretch();

    registerField(QStringLiteral("DomainSelect:Enabled"), enabled);
    registerField(QStringLiteral("DomainSelect:Disabled"), disabled);
}
