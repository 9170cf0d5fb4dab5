/*
 * Builds the wizard's first page. It holds a fixed warning about what pressing Finish replaces,
 * changes and restarts, and below it a second label that stays empty until setOrigin fills it in.
 */
#include "wizard/warningpage.h"

#include <QLabel>
#include <QVBoxLayout>

WarningPage::WarningPage(QWidget *parent)
    : QWizardPage(parent)
    , m_origin(new QLabel(this))
{
    setTitle(tr("Warning!"));
    // The <p> and <b> tags take effect because a QLabel in its default text format treats text
    // that looks like markup as rich text.
    auto *label = new QLabel(tr("This wizard sets up page marking in the CUPS print server.<p>"
                                "When you press Finish, it replaces the scheduler configuration <b>/etc/cups/cupsd.conf</b> "
                                "and the marker variables file <b>/etc/cups/cups-marker-vars.conf</b>, changes the members "
                                "of the groups <b>lpadmin</b> and <b>lpmac</b>, and restarts CUPS. Jobs that are printing "
                                "at that moment may be interrupted.<p>"
                                "Nothing is changed before you press Finish."));
    label->setWordWrap(true);
    m_origin->setObjectName(QStringLiteral("originLabel"));
    m_origin->setWordWrap(true);
    // A reason the system gives is shown as it is, never taken for markup.
    m_origin->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_origin);
}

void WarningPage::setOrigin(const QString &sentence)
{
    // Each call replaces the sentence shown before.
    m_origin->setText(sentence);
}
