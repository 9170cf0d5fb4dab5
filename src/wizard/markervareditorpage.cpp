/*
 * Wraps the variable editor widget as a wizard page: it loads the variables when built, exposes
 * them as the bytes of the variables file through a registered field, and holds Next or Finish
 * until the widget confirms its rows.
 */
#include "wizard/markervareditorpage.h"

#include "variables/markervareditorwidget.h"

#include <QVBoxLayout>

MarkerVarEditorPage::MarkerVarEditorPage(QWidget *parent)
    : QWizardPage(parent)
    , m_widget(new MarkerVarEditorWidget(this))
{
    setTitle(tr("Marker Variables"));
    setSubTitle(tr("Variable request settings<br><b>Attention!</b> After changing marker variable list, you will also need to customize the marker template"));
    // A list that could not be read must not replace the file it stands for: Finish refuses with this.
    if (!m_widget->load())
        m_loadProblem = tr("Unable to open file \"%1\". Error: %2").arg(m_widget->errorFileName(), m_widget->errorString());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
    // Registered through the read-only markerVariables property, so each read of this field by the
    // wizard serializes the rows as they stand then.
    registerField(QStringLiteral("MarkerVarEditorPage:markerVariables"), this, "markerVariables");
}

QByteArray MarkerVarEditorPage::markerVariables() const
{
    return markerVariablesFileContent(m_widget->variables());
}

QString MarkerVarEditorPage::loadProblem() const
{
    return m_loadProblem;
}

bool MarkerVarEditorPage::validatePage()
{
    return m_widget->confirmVariables();
}
