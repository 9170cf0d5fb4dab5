/*
 * Loads three values of the shared open template into the form when it is built and offers as
 * charsets the files of the charsets directory named utf-8 or utf-8 followed by a dot. On Ok it
 * writes all three back before closing. Cancel leaves the template untouched, since only accept
 * writes.
 */
#include "editor/extrasettingsdialog.h"
#include "ui_extrasettingsdialog.h"

#include "system/systempaths.h"
#include "model/markertemplate.h"

#include <QDir>

namespace
{
const QLatin1String FonarikBoundaryKey{"fonarik_boundary"};
const QLatin1String ReplaceUnderscoreKey{"replace_underscore"};
const QLatin1String CharsetKey{"charset"};

QStringList charsetFileNames()
{
    QDir dir(SystemPaths::resolve(SystemPaths::CharsetsDir));
    // Takes the exact name utf-8 and any name that goes on after "utf-8.", such as utf-8.cyr.
    dir.setNameFilters({QStringLiteral("utf-8"), QStringLiteral("utf-8.*")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}
}

ExtraSettingsDialog::ExtraSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ExtraSettingsDialog)
{
    ui->setupUi(this);
    const MarkerTemplate &document = MarkerTemplate::instance();
    // A spin box clamps a value outside its range, so Ok writes the clamped value back.
    ui->fonarikThresholdSpinBox->setValue(document.intValue(FonarikBoundaryKey));
    ui->replaceUnderScoreCheckBox->setChecked(document.boolValue(ReplaceUnderscoreKey));
    fillCharsets();
}

ExtraSettingsDialog::~ExtraSettingsDialog() = default;

void ExtraSettingsDialog::fillCharsets()
{
    ui->fontComboBox->addItems(charsetFileNames());
    // An unknown charset keeps the first file selected rather than an empty box,
    // so Ok always stores a charset the print system can find.
    const int index = ui->fontComboBox->findText(MarkerTemplate::instance().value(CharsetKey));
    if (index >= 0)
        ui->fontComboBox->setCurrentIndex(index);
}

void ExtraSettingsDialog::accept()
{
    MarkerTemplate &document = MarkerTemplate::instance();
    document.setValue(FonarikBoundaryKey, ui->fonarikThresholdSpinBox->value());
    document.setValue(ReplaceUnderscoreKey, ui->replaceUnderScoreCheckBox->isChecked());
    // Stores the file name, not its index in the box, so the setting still matches when the list
    // of files changes.
    document.setValue(CharsetKey, ui->fontComboBox->currentText());
    // The base accept runs last, so exec returns only after the template holds the new values.
    QDialog::accept();
}
