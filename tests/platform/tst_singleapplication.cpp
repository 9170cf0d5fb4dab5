/*
 * Tests SingleApplication. The test process itself is the first instance, and probe processes
 * started from PROBE_PATH act as later instances or as first instances of other ids. main points
 * XDG_RUNTIME_DIR at a temporary folder before the application exists, so socketPathFor finds each
 * socket there under the name serverName builds from id, user and session. Probes print "ready" as
 * a first instance and exit with 1 after handing a message over. The serverName rows check that
 * each input changes the name and that the id is made fit for a file name.
 */
#include "platform/singleapplication.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString uniqueId(const char *name)
{
    // The pid keeps ids of parallel test runs apart, e.g. keld-test-stale-4242.
    return QStringLiteral("keld-test-%1-%2").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
}

QString socketPathFor(const QString &id)
{
    // The runtime folder, then the server name for the real uid and the current session: the path
    // the instance is expected to listen on.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/')
        + SingleApplication::serverName(id, ::getuid(), SingleApplication::currentSession());
}

void startProbe(QProcess &probe, const QString &id, const QString &message = QString())
{
    QStringList arguments{id};
    // A null message starts the probe with only the id, so as a later instance it sends its
    // default "raise". An empty string would still be passed.
    if (!message.isNull())
        arguments << message;
    probe.start(QStringLiteral(PROBE_PATH), arguments);
    QVERIFY2(probe.waitForStarted(), qPrintable(probe.errorString()));
}

void expectReady(QProcess &probe)
{
    QVERIFY2(probe.waitForReadyRead(10000), "the probe never became the first instance");
    // Only the first line is read; later output such as "received ..." is left for the caller.
    QCOMPARE(probe.readLine().trimmed(), QByteArray("ready"));
}
}

class TestSingleApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstInstanceIsNotRunning();
    void socketIsOnlyForTheOwnUser();
    void secondProcessRaisesFirstAndExitsWithOne();
    void laterStartHandsItsMessageToFirst();
    void staleSocketOfCrashedInstanceIsTakenOver();
    void otherDisplaySessionGetsItsOwnInstance();
    void serverNameSeparatesUsersAndSessions_data();
    void serverNameSeparatesUsersAndSessions();
    void serverNameIsASafeFileName();
    void serverNameReplacesWhatAFileNameCannotHold_data();
    void serverNameReplacesWhatAFileNameCannotHold();
};

void TestSingleApplication::firstInstanceIsNotRunning()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    QVERIFY(!app->isRunning());
    QVERIFY2(QFileInfo::exists(socketPathFor(app->id())), "the first instance does not listen");
    // Being the first instance, it has nobody else to send to, so sendMessage must report failure.
    QVERIFY(!app->sendMessage(QStringLiteral("raise"), 100));
}

void TestSingleApplication::socketIsOnlyForTheOwnUser()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(socketPathFor(app->id())).constData(), &status), 0);
    QVERIFY(S_ISSOCK(status.st_mode));
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
    QCOMPARE(status.st_uid, ::getuid());
}

void TestSingleApplication::secondProcessRaisesFirstAndExitsWithOne()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    QWidget window;
    // The window starts hidden; after the message it must be shown and then activated.
    app->setActivationWindow(&window, true);
    QSignalSpy received(app, &SingleApplication::messageReceived);

    QProcess second;
    startProbe(second, app->id(), QStringLiteral("raise"));
    // The probe blocks in sendMessage until this process's event loop, run by QTRY, handles its
    // message.
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString(), QStringLiteral("raise"));
    QVERIFY2(window.isVisible(), "the activation window was not shown on the message");
    QTRY_VERIFY2(window.isActiveWindow(), "the activation window was not activated");
    // Resetting keeps the window, a local about to be destroyed, out of later tests.
    app->setActivationWindow(nullptr);
}

void TestSingleApplication::laterStartHandsItsMessageToFirst()
{
    QProcess first;
    const QString id = uniqueId("deliver");
    startProbe(first, id);
    expectReady(first);

    QProcess second;
    startProbe(second, id, QStringLiteral("hello world"));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(first.waitForFinished(10000));
    // visible=1 shows the probe's own activation window was shown before its handler printed.
    QCOMPARE(first.readAll().trimmed(), QByteArray("received hello world visible=1"));
    QCOMPARE(first.exitCode(), 0);
}

void TestSingleApplication::staleSocketOfCrashedInstanceIsTakenOver()
{
    const QString id = uniqueId("stale");
    QProcess crashed;
    startProbe(crashed, id);
    expectReady(crashed);
    // kill sends SIGKILL, so the instance gets no chance to remove its socket file, as the next
    // check expects.
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    QVERIFY2(QFileInfo::exists(socketPathFor(id)), "a killed instance should leave its socket behind");

    QProcess next;
    // The next probe must still become the first instance, taking over the leftover socket instead
    // of treating it as a live one.
    startProbe(next, id);
    expectReady(next);
    QProcess later;
    startProbe(later, id, QStringLiteral("raise"));
    QVERIFY(later.waitForFinished(10000));
    QCOMPARE(later.exitCode(), 1);
    QVERIFY(next.waitForFinished(10000));
    QVERIFY(next.readAll().startsWith("received raise"));
}

void TestSingleApplication::otherDisplaySessionGetsItsOwnInstance()
{
    auto *app = qobject_cast<SingleApplication *>(qApp);
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Appending 7 to DISPLAY gives a different session string, so the same id maps to another
    // socket. The probe therefore becomes a first instance although this process runs.
    environment.insert(QStringLiteral("DISPLAY"), environment.value(QStringLiteral("DISPLAY")) + QStringLiteral("7"));
    other.setProcessEnvironment(environment);
    startProbe(other, app->id());
    expectReady(other);
    other.kill();
    other.waitForFinished();
}

void TestSingleApplication::serverNameSeparatesUsersAndSessions_data()
{
    QTest::addColumn<QString>("otherId");
    QTest::addColumn<uint>("otherUid");
    QTest::addColumn<QString>("otherSession");
    QTest::addColumn<bool>("same");

    // The session string holds DISPLAY, WAYLAND_DISPLAY and XDG_SESSION_ID. Each other row changes
    // one part, or the uid or the id, and must change the name.
    const QString session = QStringLiteral("DISPLAY=:0;WAYLAND_DISPLAY=;XDG_SESSION_ID=3");
    QTest::newRow("same everything") << QStringLiteral("app") << 1000u << session << true;
    QTest::newRow("other user") << QStringLiteral("app") << 1001u << session << false;
    QTest::newRow("other display") << QStringLiteral("app") << 1000u << QStringLiteral("DISPLAY=:1;WAYLAND_DISPLAY=;XDG_SESSION_ID=3") << false;
    QTest::newRow("other wayland display") << QStringLiteral("app") << 1000u << QStringLiteral("DISPLAY=:0;WAYLAND_DISPLAY=wayland-0;XDG_SESSION_ID=3") << false;
    QTest::newRow("other login session") << QStringLiteral("app") << 1000u << QStringLiteral("DISPLAY=:0;WAYLAND_DISPLAY=;XDG_SESSION_ID=4") << false;
    QTest::newRow("other application") << QStringLiteral("app2") << 1000u << session << false;
}

void TestSingleApplication::serverNameSeparatesUsersAndSessions()
{
    QFETCH(QString, otherId);
    QFETCH(uint, otherUid);
    QFETCH(QString, otherSession);
    QFETCH(bool, same);
    const QString name = SingleApplication::serverName(QStringLiteral("app"), 1000, QStringLiteral("DISPLAY=:0;WAYLAND_DISPLAY=;XDG_SESSION_ID=3"));
    QCOMPARE(SingleApplication::serverName(otherId, otherUid, otherSession) == name, same);
}

void TestSingleApplication::serverNameIsASafeFileName()
{
    // The id holds path separators, a space and 200 extra letters, yet the name must stay one
    // short file name.
    const QString name = SingleApplication::serverName(QStringLiteral("../../etc/x y") + QString(200, QLatin1Char('a')), 0, QStringLiteral("DISPLAY=:0"));
    QVERIFY2(!name.contains(QLatin1Char('/')), qPrintable(name));
    QVERIFY2(!name.contains(QLatin1Char(' ')), qPrintable(name));
    QVERIFY2(name.size() < 80, qPrintable(name));
}

void TestSingleApplication::serverNameReplacesWhatAFileNameCannotHold_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("safe");

    QTest::newRow("letters, digits, _ . -") << QStringLiteral("Keld_Admin-2.0") << QStringLiteral("Keld_Admin-2.0");
    QTest::newRow("path and spaces") << QStringLiteral("../a b/c") << QStringLiteral(".._a_b_c");
    // ü and ß fall outside the kept set, and each becomes one underscore.
    QTest::newRow("Latin-1 letter") << QStringLiteral("grüße") << QStringLiteral("gr__e");
    // U+1F600 is one character although it takes two UTF-16 units, so it becomes a single
    // underscore.
    QTest::newRow("character beyond the BMP is one character") << QStringLiteral("a\U0001F600b") << QStringLiteral("a_b");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << QStringLiteral("a_b_c");
}

void TestSingleApplication::serverNameReplacesWhatAFileNameCannotHold()
{
    QFETCH(QString, appId);
    QFETCH(QString, safe);
    const QString name = SingleApplication::serverName(appId, 1000, QStringLiteral("DISPLAY=:0"));
    // section(..., 0, -3) drops the last two dash-separated parts, so the name must end in two
    // such parts after the cleaned id. This also leaves dashes inside the id, as in
    // Keld_Admin-2.0.
    QCOMPARE(name.section(QLatin1Char('-'), 0, -3), safe);
}

int main(int argc, char **argv)
{
    // Sockets and locks of this run, including those of killed probes, go with it.
    QTemporaryDir runtime;
    // Set before the application is made, which already listens there, as the first test checks.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // This process is the first instance for the main id; the tests reach it through qApp.
    SingleApplication app(argc, argv, uniqueId("main"));
    TestSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
