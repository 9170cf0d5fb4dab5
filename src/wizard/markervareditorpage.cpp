#include "wizard/markervareditorpage.h"

#include "variables/markervareditorwidget.h"

#include <QVBoxLayout>

MarkerVarEditorPage::MarkerVarEditorPage(QWidget *parent)
    : QWizardPage(parent)
    , m_widget(new MarkerVarEditorWidget(this))
{
    setTitle(tr("Marker Variables"));
    setSubTitle(tr("Variable request settings<br><b>Attention!</b> After changing marker variable list, you will also need to customize the marker template"));
    // Without either file the table stays empty; the administrator can still build the list here.
    m_widget->load();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
    registerField(QStringLiteral("MarkerVarEditorPage:markerVariables"), this, "markerVariables");
}

QByteArray MarkerVarEditorPage::markerVariables() const
{
    return markerVariablesFileContent(m_widget->variables());
}

bool MarkerVarEditorPage::validatePage()
{
    return m_widget->confirmVariables();
}
