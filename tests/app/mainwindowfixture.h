#pragma once

#include "../testfiles.h"

#include "app/mainwindow.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"
#include "editor/markerwidget.h"
#include "platform/keldintegration.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

inline const QString Title = QStringLiteral("[*] - Vozuzi Vedivo");
inline const QString EditedLine = QStringLiteral("normal:10::PT Onyra Serif:Edited by the test");
inline const QString SavedEditedLine = QStringLiteral("first:normal:10::PT Onyra Serif:top-left:Edited by the test");
inline const QString MarkerFilter = QStringLiteral("Marker Template Files (*.template)");
inline const QString AllFilter = QStringLiteral("All Files (*)");

inline MarkerWidget *markerWidget(const MainWindow &window)
{
    return qobject_cast<MarkerWidget *>(window.centralWidget());
}

inline QAction *action(const MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

inline QMenu *menu(const MainWindow &window, const char *name)
{
    return window.findChild<QMenu *>(QLatin1String(name));
}

/// Object names of a menu's or toolbar's actions; "-" for a separator, the text for unnamed ones.
inline QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions)
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName().isEmpty() ? action->text() : action->objectName());
    return names;
}

/// The recent-file entries of the File menu: everything between Close's separator and Quit.
inline QStringList recentEntries(const MainWindow &window)
{
    const QStringList names = actionNames(menu(window, "menu_File")->actions());
    const int start = names.indexOf(QStringLiteral("action_Close")) + 2;
    return names.mid(start, names.indexOf(QStringLiteral("action_Quit")) - start);
}

/// Adds a first line at the top-left of the first page the way the line list does.
inline void editDocument(MainWindow &window)
{
    QAbstractItemModel *model = markerWidget(window)->findChild<QListView *>()->model();
    model->insertRow(0);
    model->setData(model->index(0, 0), EditedLine);
}

/**
 * A demo system below a fresh KELD_MARKER_SYSROOT, a folder for the user's own
 * templates, empty settings and a privileged request layer that records instead of sending.
 * Its slots run before and after each test of a test class built on it; a class that
 * prepares more declares its own and calls setUpOnce(), setUp() or tearDown() from them.
 */
class MainWindowFixture : public QObject
{
    Q_OBJECT

protected Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
    }
    void init()
    {
        setUp();
    }
    void cleanup()
    {
        tearDown();
    }

protected:
    void setUpOnce()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        keldInit(QStringLiteral("3.3.4"), QStringLiteral("Page marker setup utility for Keld"));
        PrivilegedRequest::setExecutor([this](const QString &action, const QVariantMap &arguments) {
            m_requests.append({action, arguments});
            return m_requestResult;
        });
    }

    void setUp()
    {
        QSettings().clear();
        qunsetenv("KELD_MARKER_MIC_LEVEL");
        m_requests.clear();
        m_requestResult = {true, QString()};
        m_root.reset(new QTemporaryDir);
        m_home.reset(new QTemporaryDir);
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root->path()));
        const QString demo = QStringLiteral(KELD_SOURCE_DIR "/data/demo-root");
        for (QLatin1String logical : {SystemPaths::SystemTemplate, SystemPaths::FactoryTemplate}) {
            QVERIFY(QDir().mkpath(QFileInfo(SystemPaths::resolve(logical)).path()));
            QVERIFY(QFile::copy(demo + logical, SystemPaths::resolve(logical)));
        }
    }

    void tearDown()
    {
        qunsetenv("KELD_MARKER_SYSROOT");
    }

    QString userFile(const QString &name, const QByteArray &contents = QByteArray("first:normal:10::PT Onyra Serif:top-left:User line\n"))
    {
        const QString path = m_home->filePath(name);
        writeFile(path, contents);
        return path;
    }

    static QString systemTemplate()
    {
        return SystemPaths::resolve(SystemPaths::SystemTemplate);
    }

    static QString factoryTemplate()
    {
        return SystemPaths::resolve(SystemPaths::FactoryTemplate);
    }

    QScopedPointer<QTemporaryDir> m_root;
    QScopedPointer<QTemporaryDir> m_home;
    QList<QPair<QString, QVariantMap>> m_requests;
    PrivilegedRequest::Result m_requestResult;
};
