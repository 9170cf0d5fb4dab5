/*
 * Keeps two pairs of spin boxes, page units and millimetres for x and y, in step. A change in
 * either box of a pair writes the converted value into its partner. xPosition and yPosition read
 * only the page-unit boxes, so the millimetre boxes serve for entry alone.
 */
#include "editor/addfixedpositiondialog.h"
#include "ui_addfixedpositiondialog.h"

#include <QSignalBlocker>

namespace
{
// Multiplying turns page units into millimetres and dividing turns them back: 100 page units show
// as 37.6 mm, and 37.6 mm as 100.
constexpr double MillimetresPerPageUnit = 0.376;

// The partner box is set silently: its own change signal would write a rounded
// value back into the box the user is typing in.
void setPartner(QDoubleSpinBox *partner, double value)
{
    const QSignalBlocker blocker(partner);
    partner->setValue(value);
}
}

AddFixedPositionDialog::AddFixedPositionDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AddFixedPositionDialog)
{
    ui->setupUi(this);
    // Fills the millimetre boxes from the page-unit values the form starts with, since no change
    // signal has fired yet to do it.
    on_xposSpinBox_valueChanged(ui->xposSpinBox->value());
    on_yposSpinBox_valueChanged(ui->yposSpinBox->value());
}

AddFixedPositionDialog::~AddFixedPositionDialog() = default;

double AddFixedPositionDialog::xPosition() const
{
    return ui->xposSpinBox->value();
}

double AddFixedPositionDialog::yPosition() const
{
    return ui->yposSpinBox->value();
}

void AddFixedPositionDialog::on_xposSpinBox_valueChanged(double value)
{
    setPartner(ui->xposMmSpinBox, value * MillimetresPerPageUnit);
}

void AddFixedPositionDialog::on_yposSpinBox_valueChanged(double value)
{
    setPartner(ui->yposMmSpinBox, value * MillimetresPerPageUnit);
}

void AddFixedPositionDialog::on_xposMmSpinBox_valueChanged(double value)
{
    setPartner(ui->xposSpinBox, value / MillimetresPerPageUnit);
}

void AddFixedPositionDialog::on_yposMmSpinBox_valueChanged(double value)
{
    setPartner(ui->yposSpinBox, value / MillimetresPerPageUnit);
}
