#include "helper/helperactions.h"
#include "helper/requestids.h"

#include "helpertestroot.h"
#include "recordingcommandrunner.h"

#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

Q_DECLARE_METATYPE(CommandRunner::Outcome)

namespace
{
const QString Restart = QStringLiteral("systemctl restart cups");

bool anyUserExists(const QString &)
{
    return true;
}
}

class TestHelperActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void updateWritesTemplateAsRootFileAndRestarts();
    void updateWritesFilesBeforeGroupChanges();
    void updateRunsGroupCommandsInKeyAndListOrder();
    void updateSkipsUnknownKeys_data();
    void updateSkipsUnknownKeys();
    void updateWithEmptyMapOnlyRestarts();
    void updateReportsFailedRestart_data();
    void updateReportsFailedRestart();
    void updateStopsAtFirstUnwritableFile();
    void updateReplacesSymlinkInsteadOfFollowingIt();
    void updateReportsFailedWriteAndKeepsOldFile();

    void installFontMovesCharsetThenFontsInOrder();
    void installFontWithoutFontsInstallsOnlyCharset();
    void installFontKeepsEarlierMovesWhenOneFails();
    void installFontReplacesExistingFile();
    void installFontReplacesSymlinkInsteadOfFollowingIt();
    void installFontRefusesDirectoryAtTarget();
    void installFontReportsUnfinishedMove();
    void installFontReportsMoveErrorUpToNul();

    void runnerIgnoresInheritedPath();
    void runnerStopsCommandAtTimeLimit();

private:
    HelperActions actions() const;
    QString installed(QLatin1String dir, const QString &name) const;
    void stage(const QStringList &names);
    void verifyInstalledFile(const QString &path, const QByteArray &content);

    std::unique_ptr<HelperTestRoot> m_root;
    std::unique_ptr<RecordingCommandRunner> m_runner;
};

void TestHelperActions::init()
{
    m_root = std::make_unique<HelperTestRoot>();
    m_runner = std::make_unique<RecordingCommandRunner>();
}

void TestHelperActions::cleanup()
{
    m_runner.reset();
    m_root.reset();
}

HelperActions TestHelperActions::actions() const
{
    return HelperActions(m_root->root(), *m_runner, anyUserExists);
}

QString TestHelperActions::installed(QLatin1String dir, const QString &name) const
{
    return m_root->path(dir) + QLatin1Char('/') + name;
}

void TestHelperActions::stage(const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(HelperTestRoot::write(m_root->staged(name), "staged " + name.toUtf8()));
}

void TestHelperActions::verifyInstalledFile(const QString &path, const QByteArray &content)
{
    const struct stat st = HelperTestRoot::status(path);
    QVERIFY2(S_ISREG(st.st_mode), qPrintable(path + QStringLiteral(" is not a regular file")));
    QCOMPARE(HelperTestRoot::read(path), content);
    QCOMPARE(st.st_mode & 07777, mode_t(0644));
    if (::geteuid() == 0)
        QCOMPARE(st.st_uid, uid_t(0));
}

void TestHelperActions::updateWritesTemplateAsRootFileAndRestarts()
{
    const QString target = m_root->path(RequestIds::MarkerTemplateKey);
    QVERIFY(HelperTestRoot::write(target, "old"));
    ::chmod(QFile::encodeName(target).constData(), 0600);
    const mode_t oldMask = ::umask(077);
    const HelperResult result = actions().update({{RequestIds::MarkerTemplateKey, QByteArray("new template\n")}});
    ::umask(oldMask);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    verifyInstalledFile(target, "new template\n");
    QCOMPARE(m_runner->commands, QStringList{Restart});
}

void TestHelperActions::updateWritesFilesBeforeGroupChanges()
{
    const QString cupsd = m_root->path(RequestIds::CupsdConfKey);
    bool writtenBeforeGroupChange = false;
    m_runner->observer = [&](const QString &command) {
        if (command.startsWith(QLatin1String("/usr/sbin/adduser")))
            writtenBeforeGroupChange = HelperTestRoot::read(cupsd) == "conf";
    };
    const HelperResult result = actions().update({{RequestIds::LpmacAddKey, QStringList{QStringLiteral("anna")}}, {RequestIds::CupsdConfKey, QByteArray("conf")}});
    QVERIFY(result.ok);
    QVERIFY2(writtenBeforeGroupChange, "the group was changed before cupsd.conf was written");
}

void TestHelperActions::updateRunsGroupCommandsInKeyAndListOrder()
{
    const HelperResult result = actions().update({
        {RequestIds::LpmacRemoveKey, QStringList{QStringLiteral("dora")}},
        {RequestIds::LpadminRemoveKey, QStringList{QStringLiteral("clara")}},
        {RequestIds::LpadminAddKey, QStringList{QStringLiteral("anna"), QStringLiteral("boris")}},
    });
    QVERIFY(result.ok);
    const QStringList expected{
        QStringLiteral("/usr/sbin/adduser -- anna lpadmin"),
        QStringLiteral("/usr/sbin/adduser -- boris lpadmin"),
        QStringLiteral("/usr/sbin/delgroup -- clara lpadmin"),
        QStringLiteral("/usr/sbin/delgroup -- dora lpmac"),
        Restart,
    };
    QCOMPARE(m_runner->commands, expected);
}

void TestHelperActions::updateSkipsUnknownKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("other cups file") << QStringLiteral("/etc/cups/printers.conf") << QVariant(QByteArray("x"));
    QTest::newRow("other case") << QStringLiteral("/etc/cups/Marker.template") << QVariant(QByteArray("x"));
    QTest::newRow("unknown operation") << QStringLiteral("lpadmin:purge") << QVariant(QStringList{QStringLiteral("anna")});
    QTest::newRow("unknown group") << QStringLiteral("wheel:add") << QVariant(QStringList{QStringLiteral("anna")});
    QTest::newRow("relative path") << QStringLiteral("etc/cups/marker.template") << QVariant(QByteArray("x"));
}

void TestHelperActions::updateSkipsUnknownKeys()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const QStringList before = m_root->snapshot();
    const HelperResult result = actions().update({{key, value}});
    QVERIFY(result.ok);
    QCOMPARE(m_root->snapshot(), before);
    QCOMPARE(m_runner->commands, QStringList{Restart});
}

void TestHelperActions::updateWithEmptyMapOnlyRestarts()
{
    const QStringList before = m_root->snapshot();
    QVERIFY(actions().update({}).ok);
    QCOMPARE(m_root->snapshot(), before);
    QCOMPARE(m_runner->commands, QStringList{Restart});
}

void TestHelperActions::updateReportsFailedRestart_data()
{
    QTest::addColumn<CommandRunner::Outcome>("outcome");

    CommandRunner::Outcome crashed = RecordingCommandRunner::finishedWith(0);
    crashed.crashed = true;
    QTest::newRow("non-zero exit") << RecordingCommandRunner::finishedWith(1);
    QTest::newRow("crash") << crashed;
    QTest::newRow("not started") << CommandRunner::Outcome();
}

void TestHelperActions::updateReportsFailedRestart()
{
    QFETCH(CommandRunner::Outcome, outcome);
    m_runner->scripted.insert(QStringLiteral("systemctl"), outcome);
    const HelperResult result = actions().update({{RequestIds::MarkerTemplateKey, QByteArray("t")}});
    QVERIFY(!result.ok);
    QCOMPARE(result.errorText, QStringLiteral("Unable to restart CUPS"));
    QVERIFY(result.fileName.isEmpty());
    QCOMPARE(HelperTestRoot::read(m_root->path(RequestIds::MarkerTemplateKey)), QByteArray("t"));
}

void TestHelperActions::updateStopsAtFirstUnwritableFile()
{
    // A directory in its place cannot be opened for writing, not even by root.
    const QString variables = m_root->path(RequestIds::MarkerVariablesKey);
    QVERIFY(QDir().mkpath(variables));
    const HelperResult result = actions().update({
        {RequestIds::CupsdConfKey, QByteArray("conf")},
        {RequestIds::MarkerVariablesKey, QByteArray("vars")},
        {RequestIds::LpadminAddKey, QStringList{QStringLiteral("anna")}},
    });
    QVERIFY(!result.ok);
    QVERIFY(!result.errorText.isEmpty());
    QCOMPARE(result.fileName, variables);
    QVERIFY2(!QFile::exists(m_root->path(RequestIds::CupsdConfKey)), "a file after the failing one was written");
    QCOMPARE(m_runner->commands, QStringList());
}

void TestHelperActions::updateReplacesSymlinkInsteadOfFollowingIt()
{
    const QString outside = m_root->path(QStringLiteral("/outside"));
    QVERIFY(HelperTestRoot::write(outside, "secret"));
    const QString target = m_root->path(RequestIds::MarkerTemplateKey);
    QVERIFY(QFile::link(outside, target));
    QVERIFY(actions().update({{RequestIds::MarkerTemplateKey, QByteArray("new")}}).ok);
    QCOMPARE(HelperTestRoot::read(outside), QByteArray("secret"));
    verifyInstalledFile(target, "new");
}

void TestHelperActions::updateReportsFailedWriteAndKeepsOldFile()
{
    const QString target = m_root->path(RequestIds::CupsdConfKey);
    QVERIFY(HelperTestRoot::write(target, "old conf"));
    // A file size limit makes the write fail the way a full disk would.
    struct rlimit oldLimit;
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit smallLimit = oldLimit;
    smallLimit.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &smallLimit);
    const HelperResult result = actions().update({{RequestIds::CupsdConfKey, QByteArray(64 * 1024, 'x')}});
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY2(!result.ok, "a failed write was reported as success");
    QVERIFY(!result.errorText.isEmpty());
    QCOMPARE(result.fileName, target);
    QCOMPARE(HelperTestRoot::read(target), QByteArray("old conf"));
    QCOMPARE(m_runner->commands, QStringList());
}

void TestHelperActions::installFontMovesCharsetThenFontsInOrder()
{
    stage({QStringLiteral("utf-8.Demo"), QStringLiteral("regular.t42"), QStringLiteral("heavy.t42")});
    const HelperResult result = actions().installFont(
        {{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}, {RequestIds::FontsKey, QStringList{QStringLiteral("regular.t42"), QStringLiteral("heavy.t42")}}},
        ::getuid());
    QVERIFY2(result.ok, qPrintable(result.errorText));
    verifyInstalledFile(installed(QLatin1String("/usr/share/cups/charsets"), QStringLiteral("utf-8.Demo")), "staged utf-8.Demo");
    verifyInstalledFile(installed(QLatin1String("/usr/share/cups/fonts"), QStringLiteral("regular.t42")), "staged regular.t42");
    verifyInstalledFile(installed(QLatin1String("/usr/share/cups/fonts"), QStringLiteral("heavy.t42")), "staged heavy.t42");
    const QStringList expected{
        QStringLiteral("mv -T -- %1 %2").arg(m_root->staged(QStringLiteral("utf-8.Demo")), installed(QLatin1String("/usr/share/cups/charsets"), QStringLiteral("utf-8.Demo"))),
        QStringLiteral("mv -T -- %1 %2").arg(m_root->staged(QStringLiteral("regular.t42")), installed(QLatin1String("/usr/share/cups/fonts"), QStringLiteral("regular.t42"))),
        QStringLiteral("mv -T -- %1 %2").arg(m_root->staged(QStringLiteral("heavy.t42")), installed(QLatin1String("/usr/share/cups/fonts"), QStringLiteral("heavy.t42"))),
    };
    QCOMPARE(m_runner->commands, expected);
}

void TestHelperActions::installFontWithoutFontsInstallsOnlyCharset()
{
    stage({QStringLiteral("utf-8.Demo")});
    QVERIFY(actions().installFont({{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}}, ::getuid()).ok);
    verifyInstalledFile(installed(QLatin1String("/usr/share/cups/charsets"), QStringLiteral("utf-8.Demo")), "staged utf-8.Demo");
    QCOMPARE(m_runner->commands.size(), 1);
}

void TestHelperActions::installFontKeepsEarlierMovesWhenOneFails()
{
    stage({QStringLiteral("utf-8.Demo"), QStringLiteral("same.t42")});
    const HelperResult result = actions().installFont(
        {{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}, {RequestIds::FontsKey, QStringList{QStringLiteral("same.t42"), QStringLiteral("same.t42")}}},
        ::getuid());
    QVERIFY(!result.ok);
    QCOMPARE(result.fileName, m_root->staged(QStringLiteral("same.t42")));
    QVERIFY2(result.errorText.contains(QLatin1String("cannot stat")), qPrintable(result.errorText));
    verifyInstalledFile(installed(QLatin1String("/usr/share/cups/charsets"), QStringLiteral("utf-8.Demo")), "staged utf-8.Demo");
    verifyInstalledFile(installed(QLatin1String("/usr/share/cups/fonts"), QStringLiteral("same.t42")), "staged same.t42");
}

void TestHelperActions::installFontReplacesExistingFile()
{
    const QString target = installed(QLatin1String("/usr/share/cups/fonts"), QStringLiteral("regular.t42"));
    QVERIFY(HelperTestRoot::write(target, "old font"));
    stage({QStringLiteral("utf-8.Demo"), QStringLiteral("regular.t42")});
    QVERIFY(actions().installFont({{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}, {RequestIds::FontsKey, QStringList{QStringLiteral("regular.t42")}}}, ::getuid()).ok);
    verifyInstalledFile(target, "staged regular.t42");
}

void TestHelperActions::installFontReplacesSymlinkInsteadOfFollowingIt()
{
    const QString outside = m_root->path(QStringLiteral("/outside"));
    QVERIFY(HelperTestRoot::write(outside, "secret"));
    const QString target = installed(QLatin1String("/usr/share/cups/charsets"), QStringLiteral("utf-8.Demo"));
    QVERIFY(QFile::link(outside, target));
    stage({QStringLiteral("utf-8.Demo")});
    QVERIFY(actions().installFont({{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}}, ::getuid()).ok);
    QCOMPARE(HelperTestRoot::read(outside), QByteArray("secret"));
    verifyInstalledFile(target, "staged utf-8.Demo");
}

void TestHelperActions::installFontRefusesDirectoryAtTarget()
{
    const QString target = installed(QLatin1String("/usr/share/cups/charsets"), QStringLiteral("utf-8.Demo"));
    QVERIFY(QDir().mkpath(target));
    stage({QStringLiteral("utf-8.Demo")});
    const HelperResult result = actions().installFont({{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}}, ::getuid());
    QVERIFY(!result.ok);
    QCOMPARE(result.fileName, m_root->staged(QStringLiteral("utf-8.Demo")));
    QVERIFY2(QDir(target).isEmpty(), "the directory at the target swallowed the charset file");
    QVERIFY(QFile::exists(m_root->staged(QStringLiteral("utf-8.Demo"))));
}

void TestHelperActions::installFontReportsUnfinishedMove()
{
    CommandRunner::Outcome hanging;
    hanging.started = true;
    m_runner->scripted.insert(QStringLiteral("mv"), hanging);
    stage({QStringLiteral("utf-8.Demo"), QStringLiteral("regular.t42")});
    const HelperResult result = actions().installFont(
        {{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}, {RequestIds::FontsKey, QStringList{QStringLiteral("regular.t42")}}}, ::getuid());
    QVERIFY2(!result.ok, "a move that did not finish was reported as success");
    QCOMPARE(result.errorText, QStringLiteral("Moving %1 did not finish within 30 seconds").arg(m_root->staged(QStringLiteral("utf-8.Demo"))));
    QCOMPARE(result.fileName, m_root->staged(QStringLiteral("utf-8.Demo")));
    QCOMPARE(m_runner->commands.size(), 1);
}

void TestHelperActions::installFontReportsMoveErrorUpToNul()
{
    m_runner->scripted.insert(QStringLiteral("mv"), RecordingCommandRunner::finishedWith(1, QByteArray("mv: broken\0tail", 15)));
    stage({QStringLiteral("utf-8.Demo")});
    const HelperResult result = actions().installFont({{RequestIds::NameKey, QStringLiteral("utf-8.Demo")}}, ::getuid());
    QVERIFY(!result.ok);
    QCOMPARE(result.errorText, QStringLiteral("mv: broken"));
}

void TestHelperActions::runnerIgnoresInheritedPath()
{
    QTemporaryDir planted;
    QVERIFY(HelperTestRoot::write(planted.filePath(QStringLiteral("systemctl")), "#!/bin/sh\n"));
    ::chmod(QFile::encodeName(planted.filePath(QStringLiteral("systemctl"))).constData(), 0755);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(planted.path()));
    const QString resolved = ProcessCommandRunner::resolve(QStringLiteral("sh"));
    const QString plantedResolved = ProcessCommandRunner::resolve(QStringLiteral("systemctl"));
    const CommandRunner::Outcome outcome = ProcessCommandRunner().run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo \"$PATH\" >&2")});
    qputenv("PATH", oldPath);
    QVERIFY2(!resolved.isEmpty(), "sh was not found in the fixed search path");
    QVERIFY2(!plantedResolved.startsWith(planted.path()), "a program from the inherited PATH was chosen");
    QVERIFY(outcome.succeeded());
    QCOMPARE(outcome.standardError.trimmed(), QByteArray(ProcessCommandRunner::SearchPath.data()));
}

void TestHelperActions::runnerStopsCommandAtTimeLimit()
{
    const CommandRunner::Outcome outcome = ProcessCommandRunner().run(QStringLiteral("sleep"), {QStringLiteral("60")}, 100);
    QVERIFY(outcome.started);
    QVERIFY2(!outcome.finished, "a command over its time limit counted as finished");
    QVERIFY(!outcome.succeeded());
}


QTEST_GUILESS_MAIN(TestHelperActions)

#include "tst_helperactions.moc"
