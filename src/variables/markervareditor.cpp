/*
 * Wraps the variable table widget in a modal Ok/Cancel dialog whose geometry is kept in QSettings.
 * exec loads the table first and does not show the dialog when the file cannot be read. accept
 * runs the widget's checks, then sends the complete file content to a privileged "update" request,
 * and the dialog closes only when that request succeeds.
 */
#include "variables/markervareditor.h"

#include "protocol/requestids.h"
#include "system/privilegedrequest.h"
#include "variables/markervareditorwidget.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QSettings>
#include <QVBoxLayout>

namespace
{
const QString GeometryKey = QStringLiteral("MarkerVarEditor/geometry");
}

MarkerVarEditor::MarkerVarEditor(QWidget *parent)
    : QDialog(parent)
    , m_widget(new MarkerVarEditorWidget(this))
{
    setWindowTitle(tr("Variable Request Settings"));
    m_widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, SIGNAL(accepted()), this, SLOT(accept()));
    connect(buttons, SIGNAL(rejected()), this, SLOT(reject()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
    layout->addWidget(buttons);
    restoreGeometry(QSettings().value(GeometryKey).toByteArray());
}

int MarkerVarEditor::exec()
{
    // A failed load warns on the parent, since this dialog is never shown, and returns 0 without
    // running the event loop.
    if (!m_widget->load()) {
        QMessageBox::warning(parentWidget(), tr("Error"),
                             tr("Unable to open file \"%1\". Error: %2").arg(m_widget->errorFileName(), m_widget->errorString()));
        return 0;
    }
    QDialog::exec();
    // This is reached after either button, so a Cancel also keeps the new geometry.
    QSettings().setValue(GeometryKey, saveGeometry());
    return 1;
}

void MarkerVarEditor::accept()
{
    if (m_widget->confirmVariables() && save())
        QDialog::accept();
}

bool MarkerVarEditor::save()
{
    const QVariantMap arguments{{QString(RequestIds::MarkerVariablesKey), markerVariablesFileContent(m_widget->variables())}};
    QString errorText;
    if (PrivilegedRequest::runShowingWarnings(this, QStringLiteral("update"), arguments, &errorText))
        return true;
    QMessageBox::warning(this, tr("Error"), tr("Unable to write marker variables. Error: %1").arg(errorText));
    return false;
}
