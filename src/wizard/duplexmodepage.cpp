/*
 * Offers the three duplex modes as radio buttons registered as fields under the names the wizard
 * maps to DuplexMode values; when reading them back, the wizard keeps the last field that is on.
 */
#include "wizard/duplexmodepage.h"

#include <QRadioButton>
#include <QVBoxLayout>

DuplexModePage::DuplexModePage(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("Duplex Mode"));
    setSubTitle(tr("Select Duplex Mode"));
    auto *disabled = new QRadioButton(tr("Disabled"), this);
    auto *markerOnTheOtherSide = new QRadioButton(tr("Print all markers on the other side of paper"), this);
    auto *fonarikOnTheOtherSide = new QRadioButton(tr("Print fonarik on the other side of paper"), this);
    // Disabled starts checked, matching the DuplexMode default in WizardAnswers; the three share
    // this page as parent, so Qt keeps one checked.
    disabled->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(disabled);
    layout->addWidget(markerOnTheOtherSide);
    layout->addWidget(fonarikOnTheOtherSide);
    layout->addStretch();

    registerField(QStringLiteral("DuplexMode:Disabled"), disabled);
    registerField(QStringLiteral("DuplexMode:MarkerOnTheOtherSide"), markerOnTheOtherSide);
    registerField(QStringLiteral("DuplexMode:FonarikOnTheOtherSide"), fonarikOnTheOtherSide);
}
