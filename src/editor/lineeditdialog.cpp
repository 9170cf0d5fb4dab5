/*
 * Builds a dialog with one line edit above Ok and Cancel. setMarkerString fills the edit and
 * getMarkerString reads it back, so the text is the user's answer only when exec returns Accepted.
 */
#include "editor/lineeditdialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

LineEditDialog::LineEditDialog(QWidget *parent)
    : QDialog(parent)
    , m_lineEdit(new QLineEdit(this))
{
    setWindowTitle(tr("String Editor"));
    m_lineEdit->setObjectName(QStringLiteral("markerStringLineEdit"));
    m_lineEdit->setMinimumWidth(400);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The buttons end the dialog through accept and reject, which set what exec returns.
    connect(buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lineEdit);
    layout->addWidget(buttonBox);
}

void LineEditDialog::setMarkerString(const QString &markerString)
{
    m_lineEdit->setText(markerString);
}

QString LineEditDialog::getMarkerString() const
{
    return m_lineEdit->text();
}
