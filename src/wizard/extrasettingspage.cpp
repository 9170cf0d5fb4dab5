/*
 * Collects four independent on/off settings as check boxes, each registered as a boolean field
 * that the wizard copies into and out of WizardAnswers by name.
 */
#include "wizard/extrasettingspage.h"

#include <QCheckBox>
#include <QVBoxLayout>

ExtraSettingsPage::ExtraSettingsPage(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("Extra Settings"));
    setSubTitle(tr("Select extra CUPS settings"));
    auto *journal = new QCheckBox(tr("Enable marking journal"), this);
    auto *duplicate = new QCheckBox(tr("Duplicate printed documents"), this);
    auto *highIntegrity = new QCheckBox(tr("Require high integrity for print admin"), this);
    // None starts checked, matching the false defaults of WizardAnswers.
    auto *selectFont = new QCheckBox(tr("Prompt for font before marking"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(journal);
    layout->addWidget(duplicate);
    layout->addWidget(highIntegrity);
    layout->addWidget(selectFont);
    layout->addStretch();

    // These names are the ones the wizard's answers() and setAnswers() use; a renamed field would
    // read as off and could not be set.
    registerField(QStringLiteral("ExtraSettings:Journal"), journal);
    registerField(QStringLiteral("ExtraSettings:Duplicate"), duplicate);
    registerField(QStringLiteral("ExtraSettings:HighIntegrity"), highIntegrity);
    registerField(QStringLiteral("ExtraSettings:SelectFont"), selectFont);
}
