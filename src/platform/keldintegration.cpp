/*
 * Keeps the application name, version and about text set at start-up, and builds a Help menu whose
 * About action shows them in a message box beside the toolkit's About Qt box. keldInit has to run
 * before the menu is built, because the About label reads the application name once, in the
 * constructor.
 */
#include "keldintegration.h"

#include <QApplication>
#include <QMessageBox>

namespace
{
QString &storedAboutText()
{
    // A function-local static, so the text exists on first use, whatever order other static
    // objects are initialised in.
    static QString text;
    return text;
}
}

void keldInit(const QString &version, const QString &aboutText)
{
    QCoreApplication::setApplicationName(QStringLiteral("keld-admin-marker"));
    QCoreApplication::setOrganizationName(QStringLiteral("keld-admin-marker"));
    QCoreApplication::setApplicationVersion(version);
    storedAboutText() = aboutText;
}

QString keldAboutText()
{
    return storedAboutText();
}

KeldHelpMenu::KeldHelpMenu(QWidget *parent)
    : QMenu(tr("&Help"), parent)
{
    m_aboutAction = addAction(QIcon::fromTheme(QStringLiteral("help-about")), tr("&About %1").arg(QCoreApplication::applicationName()));
    m_aboutAction->setObjectName(QStringLiteral("action_About"));
    connect(m_aboutAction, &QAction::triggered, this, &KeldHelpMenu::showAbout);
    m_aboutQtAction = addAction(QIcon::fromTheme(QStringLiteral("qt")), tr("About &Qt"));
    m_aboutQtAction->setObjectName(QStringLiteral("action_About_Qt"));
    connect(m_aboutQtAction, &QAction::triggered, qApp, &QApplication::aboutQt);
}

QAction *KeldHelpMenu::aboutAction() const
{
    return m_aboutAction;
}

QAction *KeldHelpMenu::aboutQtAction() const
{
    return m_aboutQtAction;
}

void KeldHelpMenu::showAbout()
{
    const QString name = QCoreApplication::applicationName();
    // Name and version are HTML-escaped, but the about text goes in as given, so it may carry its
    // own markup.
    const QString text = tr("<h3>%1</h3><p>Version %2</p><p>%3</p>")
                             .arg(name.toHtmlEscaped(), QCoreApplication::applicationVersion().toHtmlEscaped(), keldAboutText());
    QMessageBox::about(parentWidget(), tr("About %1").arg(name), text);
}
