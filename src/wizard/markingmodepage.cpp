/*
 * Offers the five marking modes as radio buttons registered as fields for the wizard, and keeps
 * the page's final-page flag in step with them. Only Disabled and Restore default are watched:
 * while either is checked the page is final, and each of their toggles emits finalPageChanged so
 * the wizard can redraw its buttons.
 */
#include "wizard/markingmodepage.h"

#include <QRadioButton>
#include <QVBoxLayout>

MarkingModePage::MarkingModePage(QWidget *parent)
    : QWizardPage(parent)
    , m_disabled(new QRadioButton(tr("Disabled (all users can print without marking)"), this))
    , m_standard(new QRadioButton(tr("Only the print operator can mark and print jobs"), this))
    , m_allowUserToMark(new QRadioButton(tr("Allow any user to mark and print own jobs"), this))
    , m_allowUserToSetAttrs(new QRadioButton(tr("Allow any user to set MAC attributes of the own jobs"), this))
    , m_restoreDefault(new QRadioButton(tr("Restore default configuration"), this))
{
    setTitle(tr("Marking Mode"));
    setSubTitle(tr("Select Marking Mode"));
    // Standard starts checked, matching the WizardAnswers default, so the page does not start as
    // the final one.
    m_standard->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    for (QRadioButton *radio : {m_disabled, m_standard, m_allowUserToMark, m_allowUserToSetAttrs, m_restoreDefault})
        layout->addWidget(radio);
    layout->addStretch();

    registerField(QStringLiteral("MarkingMode:Disabled"), m_disabled);
    registerField(QStringLiteral("MarkingMode:Standard"), m_standard);
    registerField(QStringLiteral("MarkingMode:AllowUserToMark"), m_allowUserToMark);
    registerField(QStringLiteral("MarkingMode:AllowUserToSetAttrs"), m_allowUserToSetAttrs);
    registerField(QStringLiteral("MarkingMode:RestoreDefault"), m_restoreDefault);

    connect(m_disabled, SIGNAL(toggled(bool)), this, SLOT(disabledToggled(bool)));
    connect(m_restoreDefault, SIGNAL(toggled(bool)), this, SLOT(restoreDefaultToggled(bool)));
}

void MarkingModePage::disabledToggled(bool checked)
{
    updateFinalPage(checked, m_restoreDefault);
}

void MarkingModePage::restoreDefaultToggled(bool checked)
{
    updateFinalPage(checked, m_disabled);
}

// Switching straight from one of the two to the other unchecks one before the other is checked,
// so the page asks the other radio instead of assuming.
void MarkingModePage::updateFinalPage(bool checked, const QRadioButton *other)
{
    // Example: going from Disabled to Standard, Disabled toggles off and Restore default is
    // unchecked too, so the page stops being final.
    setFinalPage(checked || other->isChecked());
    // Emitted on each toggle of either watched radio, whether or not the flag changed; the
    // wizard's handler recomputes its buttons anyway.
    Q_EMIT finalPageChanged();
}
