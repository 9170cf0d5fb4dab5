/*
 * Runs the built program as separate processes, each test inside its own temporary session. init
 * copies the demo sysroot and creates an owner-only runtime folder. It points KELD_MARKER_SYSROOT,
 * XDG_RUNTIME_DIR, XDG_CONFIG_HOME and HOME into the session and selects the offscreen platform.
 * waitUntilListening polls for the single-instance socket, whose name
 * SingleApplication::serverName builds from the program name, the user id and the current session.
 * cleanup kills the first process after each case.
 */
#include "platform/singleapplication.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

/// Starts the real program twice in one private session, as a user would.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondStartExitsWithOneAndLeavesFirstRunning();
    void startInOtherSessionRuns();
    void quitAfterStartClosesWindowNormally();
    void checkNeedsNoDisplay();

private:
    void start(QProcess &process, const QStringList &arguments, const QProcessEnvironment &environment);
    bool waitUntilListening() const;

    // A new folder is made for each case in init, so sockets, settings and copied files from an
    // earlier case never carry over.
    QScopedPointer<QTemporaryDir> m_session;
    QProcessEnvironment m_environment;
    QProcess m_first;
};

void TestStartup::init()
{
    m_session.reset(new QTemporaryDir);
    QVERIFY(m_session->isValid());
    const QString demo = m_session->filePath(QStringLiteral("demo-root"));
    QVERIFY(QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), QStringLiteral(KELD_SOURCE_DIR "/data/demo-root"), demo}) == 0);
    QVERIFY(QDir(m_session->path()).mkdir(QStringLiteral("runtime")));
    QFile::setPermissions(m_session->filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_environment.insert(QStringLiteral("KELD_MARKER_SYSROOT"), demo);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_session->filePath(QStringLiteral("runtime")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_session->filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("HOME"), m_session->path());
}

void TestStartup::cleanup()
{
    m_first.kill();
    m_first.waitForFinished();
}

void TestStartup::start(QProcess &process, const QStringList &arguments, const QProcessEnvironment &environment)
{
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PROGRAM_PATH), arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
}

bool TestStartup::waitUntilListening() const
{
    // The program inherits this test's display session.
    const QString socket = m_session->filePath(QStringLiteral("runtime/"))
        + SingleApplication::serverName(QStringLiteral("keld-admin-marker"), ::getuid(), SingleApplication::currentSession());
    return QTest::qWaitFor([&socket] {
        return QFileInfo::exists(socket);
    }, 20000);
}

void TestStartup::secondStartExitsWithOneAndLeavesFirstRunning()
{
    start(m_first, {}, m_environment);
    QVERIFY2(waitUntilListening(), "the first start never listened for later ones");

    QProcess second;
    // The second start names a file that does not exist; it must still exit normally with code 1
    // while the first instance keeps running.
    start(second, {QStringLiteral("/nonexistent/other.template")}, m_environment);
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(m_first.state(), QProcess::Running);
}

void TestStartup::startInOtherSessionRuns()
{
    start(m_first, {}, m_environment);
    QVERIFY(waitUntilListening());

    QProcessEnvironment otherSession = m_environment;
    // Appending "9" yields a session id that differs from the inherited one, even when that one is
    // empty.
    otherSession.insert(QStringLiteral("XDG_SESSION_ID"), m_environment.value(QStringLiteral("XDG_SESSION_ID")) + QStringLiteral("9"));
    QProcess other;
    start(other, {}, otherSession);
    // The program is treated as a separate instance if it is still running after one second; it is
    // then killed.
    QVERIFY2(!other.waitForFinished(1000), "a start in another session was taken for a second instance");
    other.kill();
    other.waitForFinished();
}

// The window closes through its close button's path: the event loop ends with 0
// and the window stores its settings, which only a normal close does.
void TestStartup::quitAfterStartClosesWindowNormally()
{
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("KELD_MARKER_QUIT_AFTER_START"), QStringLiteral("1"));
    start(m_first, {}, environment);
    QVERIFY(m_first.waitForFinished(20000));
    QCOMPARE(m_first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_first.exitCode(), 0);
    // The settings file lies under the session's XDG_CONFIG_HOME, so what the child wrote can be
    // read here directly.
    QSettings settings(m_session->filePath(QStringLiteral("config/keld-admin-marker/keld-admin-marker.conf")), QSettings::IniFormat);
    QVERIFY(settings.contains(QStringLiteral("MainWindow/Size")));
    // Started without arguments, the program records the demo sysroot's system template as its
    // last file.
    QCOMPARE(settings.value(QStringLiteral("MainWindow/LastFile")).toString(), m_session->filePath(QStringLiteral("demo-root/etc/cups/marker.template")));
}

// A GUI application would abort here: the X11 platform is asked for and there is no display.
void TestStartup::checkNeedsNoDisplay()
{
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString bad = m_session->filePath(QStringLiteral("bad.template"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("first:normal:10::F:middle:x\n") > 0);
    file.close();
    QProcess check;
    // The demo template is valid and the bad one uses the unknown position 'middle'. Only the bad
    // file must be reported, on standard output as path:line, with nothing on standard error and
    // exit code 1.
    start(check, {QStringLiteral("--check"), m_session->filePath(QStringLiteral("demo-root/etc/cups/marker.template")), bad}, environment);
    QVERIFY(check.waitForFinished(20000));
    QCOMPARE(check.readAllStandardError(), QByteArray());
    QCOMPARE(check.readAllStandardOutput(), QFile::encodeName(bad) + ":1: Unknown position 'middle'!\n");
    QCOMPARE(check.exitCode(), 1);
}

QTEST_GUILESS_MAIN(TestStartup)

#include "tst_startup.moc"
