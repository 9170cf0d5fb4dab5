#include "mainwindowfixture.h"
#include "modalanswerer.h"

#include "app/startup.h"
#include "platform/singleapplication.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

/// What the running program showed once start-up had reached the event loop.
struct Started {
    bool shown = false;
    QString title;
    QStringList recentEntries;
    QStringList storedRecentFiles;
    QStringList menuTitles;
    QString standardCancel;
    /// The window's size and the screen's available size, and the toolbars reaching beyond the window.
    QSize size;
    QSize available;
    QStringList toolBarsCut;
    QList<Seen> boxes;
    QString boxProblems;
    int exitCode = -1;
};

/**
 * The program's start-up with files on its command line, run in this process.
 * Each case builds its own application object, since the arguments start-up
 * reads belong to it; so this test has no application of its own.
 */
class TestStartupFile : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onlyTheFirstOfTwoFilesIsOpened();
    void missingFileIsReportedAndSystemTemplateStays();
    void russianLocaleGetsTheProgramsAndQtsTranslations();
    void firstStartFitsTheScreen_data();
    void firstStartFitsTheScreen();

private:
    Started start(const QStringList &arguments, int expectedBoxes);

    QTemporaryDir m_runtime;
};

void TestStartupFile::initTestCase()
{
    // The instance lock and socket stay out of the user's session.
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    setUpOnce();
}

Started TestStartupFile::start(const QStringList &arguments, int expectedBoxes)
{
    QList<QByteArray> storage({QByteArrayLiteral("keld-admin-marker")});
    for (const QString &argument : arguments)
        storage << QFile::encodeName(argument);
    QVector<char *> argv;
    for (QByteArray &argument : storage)
        argv << argument.data();
    argv << nullptr;
    int argc = storage.size();

    SingleApplication app(argc, argv.data());
    Started started;
    if (app.isRunning())
        return started;
    ModalAnswerer answerer;
    for (int i = 0; i < expectedBoxes; ++i)
        answerer.messageBox(QMessageBox::Ok);

    // A failed load runs a message box loop before the window is shown, so wait for it to be visible.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &app, [&app, &started] {
        const auto *window = qobject_cast<MainWindow *>(app.activationWindow());
        if (!window || !window->isVisible() || QApplication::activeModalWidget())
            return;
        started.shown = true;
        started.title = window->windowTitle();
        started.recentEntries = recentEntries(*window);
        started.storedRecentFiles = QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList();
        for (const QAction *menu : window->menuBar()->actions())
            started.menuTitles << menu->text();
        started.standardCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        started.size = window->size();
        started.available = window->screen()->availableGeometry().size();
        for (const QToolBar *toolBar : window->findChildren<QToolBar *>()) {
            if (!window->rect().contains(toolBar->geometry()))
                started.toolBarsCut << toolBar->objectName();
        }
        app.exit(7);
    });
    check.start(10);
    QTimer::singleShot(20000, &app, [&app] {
        app.exit(-2);
    });

    started.exitCode = runMainWindow(app);
    started.boxes = answerer.seen();
    started.boxProblems = answerer.problems();
    return started;
}

void TestStartupFile::onlyTheFirstOfTwoFilesIsOpened()
{
    const QString first = userFile(QStringLiteral("first.template"));
    // Never created: any attempt to load it would show a failure box.
    const QString second = m_home->filePath(QStringLiteral("second.template"));

    const Started started = start({first, second}, 0);
    QVERIFY2(started.shown, "the main window was never shown");
    QCOMPARE(started.exitCode, 7);
    QVERIFY2(started.boxProblems.isEmpty(), qPrintable(started.boxProblems));
    QCOMPARE(started.title, first + Title);
    QCOMPARE(started.recentEntries, QStringList({systemTemplate(), QStringLiteral("-")}));
    QCOMPARE(started.storedRecentFiles, QStringList({systemTemplate()}));
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), QStringList({systemTemplate()}));
}

void TestStartupFile::missingFileIsReportedAndSystemTemplateStays()
{
    const QString missing = m_home->filePath(QStringLiteral("missing.template"));

    const Started started = start({missing}, 1);
    QVERIFY2(started.shown, "the main window was never shown");
    QCOMPARE(started.exitCode, 7);
    QVERIFY2(started.boxProblems.isEmpty(), qPrintable(started.boxProblems));
    QCOMPARE(started.boxes.first().title, QStringLiteral("Failed to load template!"));
    QCOMPARE(started.boxes.first().text, QStringLiteral("Failed to load template from file %1").arg(missing));
    QCOMPARE(started.title, systemTemplate() + Title);
    QCOMPARE(started.recentEntries, QStringList({systemTemplate(), QStringLiteral("-")}));
    QCOMPARE(started.storedRecentFiles, QStringList({systemTemplate()}));
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), QStringList({systemTemplate()}));
}

// The translation built beside the test is the one a program run from the build tree finds.
void TestStartupFile::russianLocaleGetsTheProgramsAndQtsTranslations()
{
    const QString qtTranslation = QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const Started started = start({}, 0);
    QLocale::setDefault(QLocale::c());
    QVERIFY2(started.shown, "the main window was never shown");
    QCOMPARE(started.menuTitles.mid(0, 4), QStringList({QStringLiteral("&Файл"), QStringLiteral("&Правка"), QStringLiteral("Вид"), QStringLiteral("&Настройки")}));
    if (!QFileInfo::exists(qtTranslation))
        QSKIP("Qt's own translations are not installed (tools/install-deps installs qttranslations5-l10n)");
    QCOMPARE(started.standardCancel, QStringLiteral("Отмена"));
}

void TestStartupFile::firstStartFitsTheScreen_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale::c();
    QTest::newRow("Russian, longer toolbar texts") << QLocale(QLocale::Russian, QLocale::Russia);
}

// The offscreen screen is smaller than the toolbars side by side and than a whole page preview.
void TestStartupFile::firstStartFitsTheScreen()
{
    QFETCH(QLocale, locale);
    QSettings().remove(QStringLiteral("MainWindow"));
    QLocale::setDefault(locale);
    const Started started = start({}, 0);
    QLocale::setDefault(QLocale::c());
    QVERIFY2(started.shown, "the main window was never shown");
    QVERIFY2(started.size.width() <= started.available.width() && started.size.height() <= started.available.height(),
             qPrintable(QStringLiteral("a %1 x %2 window on a %3 x %4 screen")
                            .arg(started.size.width())
                            .arg(started.size.height())
                            .arg(started.available.width())
                            .arg(started.available.height())));
    QVERIFY2(started.toolBarsCut.isEmpty(), qPrintable(started.toolBarsCut.join(QLatin1Char(' '))));
    // Not the old 400 rows: as tall as the screen lets the page preview be.
    QVERIFY2(started.size.height() > started.available.height() - 100, qPrintable(QString::number(started.size.height())));
}

QTEST_APPLESS_MAIN(TestStartupFile)

#include "tst_startupfile.moc"
