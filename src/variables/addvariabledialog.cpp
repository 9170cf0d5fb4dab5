/*
 * Collects a new custom variable's name, value and description; the name is typed, or filled from
 * a menu as a job attribute, a FreeIPA attribute or a script path. OK stays disabled until the
 * name is non-empty and not among the names passed in, and the window size is restored from and
 * saved to QSettings.
 */
#include "variables/addvariabledialog.h"
#include "ui_addvariabledialog.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

namespace
{
const QString SizeKey = QStringLiteral("AddVariableDialog/Size");
}

AddVariableDialog::AddVariableDialog(const QStringList &existingNames, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AddVariableDialog)
    , m_existingNames(existingNames)
{
    ui->setupUi(this);
    // OK starts disabled because the name field starts empty; only the textChanged slot enables
    // it.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);

    auto *menu = new QMenu(this);
    menu->addAction(tr("Job Attribute"), this, SLOT(setJobAttribute()));
    menu->addAction(tr("FreeIPA Attribute"), this, SLOT(setFreeIpaAttribute()));
    menu->addAction(tr("Script"), this, SLOT(setScript()));
    ui->variableButton->setMenu(menu);

    // Falls back to the size from the form when no size was saved yet.
    resize(QSettings().value(SizeKey, size()).toSize());
}

AddVariableDialog::~AddVariableDialog()
{
    QSettings().setValue(SizeKey, size());
}

QString AddVariableDialog::variable() const
{
    return ui->variableLineEdit->text();
}

QString AddVariableDialog::value() const
{
    return ui->valueLineEdit->text();
}

QString AddVariableDialog::description() const
{
    return ui->descriptionLineEdit->text();
}

void AddVariableDialog::on_variableLineEdit_textChanged(const QString &text)
{
    // The check is case-sensitive: with "DATE" taken, "date" is accepted.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty() && !m_existingNames.contains(text));
}

void AddVariableDialog::setJobAttribute()
{
    setNameFromAnswer(tr("Enter Job Attribute"), tr("Job attribute:"), QStringLiteral("%1"));
}

void AddVariableDialog::setFreeIpaAttribute()
{
    setNameFromAnswer(tr("Enter FreeIPA Attribute"), tr("FreeIPA attribute:"), QStringLiteral("FREEIPA:%1"));
}

void AddVariableDialog::setScript()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Select Script"), QDir::homePath(), tr("Scripts (*)"));
    if (!path.isEmpty())
        ui->variableLineEdit->setText(QStringLiteral("SCRIPT:%1").arg(path));
}

void AddVariableDialog::setNameFromAnswer(const QString &title, const QString &label, const QString &pattern)
{
    // A cancelled or empty answer leaves the name untouched; otherwise the answer "uid" with
    // pattern "FREEIPA:%1" gives "FREEIPA:uid", and setting the text runs the OK check.
    const QString answer = QInputDialog::getText(this, title, label, QLineEdit::Normal, QString());
    if (!answer.isEmpty())
        ui->variableLineEdit->setText(pattern.arg(answer));
}
