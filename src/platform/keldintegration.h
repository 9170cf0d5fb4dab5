#pragma once

#include <QMenu>
#include <QString>

/**
 * Start-up hook of the desktop integration: names the application and its
 * organisation "keld-admin-marker", sets the version and keeps the about text
 * for the help menu. Call it once, after the application object exists.
 */
void keldInit(const QString &version, const QString &aboutText);

/// The about text handed to `keldInit`; empty before the call.
QString keldAboutText();

/// The "&Help" menu: an About box with name, version and about text, and About Qt.
class KeldHelpMenu : public QMenu
{
    Q_OBJECT

public:
    explicit KeldHelpMenu(QWidget *parent = nullptr);

    QAction *aboutAction() const;
    QAction *aboutQtAction() const;

public Q_SLOTS:
    void showAbout();

private:
    QAction *m_aboutAction = nullptr;
    QAction *m_aboutQtAction = nullptr;
};
