/*
 * Tests HelperActions against a temporary root folder and a RecordingCommandRunner, both rebuilt
 * for every test. update() writes configuration files, runs group membership commands and then
 * restarts CUPS. When a write or the restart fails, it puts the earlier files back. installFont()
 * copies a caller's staged charset and fonts into the system folders, going through StagingFolder,
 * StagedFile and TargetFolder, which some tests drive directly to swap files between the check and
 * the install. The last tests run real commands through ProcessCommandRunner. m_groups is the
 * group database the actions consult.
 */
#include "../teststrings.h"

#include "helper/helperactions.h"
#include "protocol/requestids.h"

#include "helpertestroot.h"
#include "recordingcommandrunner.h"

#include "helper/targetfolder.h"

#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

// Lets Outcome be a QTest data column.
Q_DECLARE_METATYPE(CommandRunner::Outcome)

namespace
{
// Written the way the recorder joins program and arguments with blanks.
const QString Restart = QStringLiteral("systemctl restart cups");
// Used both as the staged file name and as the installed name in the charsets folder.
const QString Charset = QStringLiteral("utf-8.Demo");
constexpr QLatin1String CharsetsDir("/usr/share/cups/charsets");
constexpr QLatin1String FontsDir("/usr/share/cups/fonts");

// What lies at the target path before the install.
enum class AtTarget { Nothing, File, SymlinkToFile, SymlinkToDirectory, DanglingSymlink, Directory };

// What the caller puts in place of its staged file after the helper checked it.
enum class Swap { StagingDirForSymlink, EntryForHardLink, EntryForSymlink, EntryForDirectory };

// How a write of the update request fails: a file size limit fails it the way a full disk would.
enum class Target { PlainFile, SymlinkToFile };

// Accepts every user name, so only the fake group database decides which group changes run.
bool anyUserExists(const QByteArray &)
{
    return true;
}

QString indexedUser(int i)
{
    // Five zero-padded digits, for example 42 gives "user00042".
    return QStringLiteral("user%1").arg(i, 5, 10, QLatin1Char('0'));
}

CommandRunner::Outcome crashedOutcome()
{
    // Started and finished with exit code 0, yet flagged as crashed, so the crash must be judged
    // apart from the exit code.
    CommandRunner::Outcome crashed = RecordingCommandRunner::finishedWith(0);
    crashed.crashed = true;
    return crashed;
}

CommandRunner::Outcome overTimeLimitOutcome()
{
    // Started but not finished is how the runner reports a command stopped at its time limit, as
    // runnerStopsCommandAtTimeLimit shows.
    CommandRunner::Outcome hung;
    hung.started = true;
    return hung;
}

// Sets a file size limit for as long as it lives; writing past it then fails with EFBIG instead of a signal.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // The previous handler is kept so the destructor can put it back.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // A copy of the old limits, so only the soft limit is lowered and the hard limit stays.
        struct rlimit small = m_old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Restores the size limit before the handler, so no write can meet the small limit while the
    // default SIGXFSZ action is back.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    struct rlimit m_old;
    void (*m_oldHandler)(int);
};
}

// Lets the three enums be QTest data columns.
Q_DECLARE_METATYPE(AtTarget)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Swap)

class TestHelperActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new temporary root, a new recorder with no scripted outcomes, and an empty
    // group database.
    void init();
    // Deletes the recorder and then the temporary folder tree.
    void cleanup();

    void updateWritesTemplateAsRootFileAndRestarts();
    void updateWritesFilesBeforeGroupChanges();
    void updateRunsGroupCommandsInKeyAndListOrder();
    void updateSkipsUnknownKeys_data();
    void updateSkipsUnknownKeys();
    void updateWithEmptyMapOnlyRestarts();
    void updateRestoresPreviousFilesAfterFailedRestart_data();
    void updateRestoresPreviousFilesAfterFailedRestart();
    void updateSaysWhenCupsDoesNotStartAgain();
    void updateStopsAtFirstUnwritableFile();
    void updateReplacesSymlinkInsteadOfFollowingIt();
    void updateFailedWritePutsBackEarlierFiles_data();
    void updateFailedWritePutsBackEarlierFiles();
    void updateSkipsGroupChangesThatChangeNothing();
    void updateWithManyListedUsersRunsOnlyRealChanges();
    void updateReportsFailedGroupChangesAsWarnings();

    void installFontInstallsCharsetThenFontsAsCopies();
    void installFontWithoutFontsInstallsOnlyCharset();
    void installFontKeepsEarlierFilesWhenOneFails();
    void installFontHandlesWhatIsAtTarget_data();
    void installFontHandlesWhatIsAtTarget();
    void installFontIgnoresHandleCallerKeptOpen();
    void installUsesCheckedFileAfterSwap_data();
    void installUsesCheckedFileAfterSwap();
    void installStopsAtSizeCapWhenFileGrows();

    void runnerIgnoresInheritedPath();
    void runnerStopsCommandAtTimeLimit();
    void runnerGivesNoInput();

private:
    // Helper actions bound to the temporary root, the recorder and the fake databases, built again
    // on each call so they see the current m_groups.
    HelperActions actions() const;
    // Path of an installed file below the root's copy of the given system folder.
    QString installed(QLatin1String dir, const QString &name) const;
    // Each staged file holds "staged " followed by its name, for example "staged regular.t42", so
    // an installed file shows which source it came from.
    void stage(const QStringList &names);
    // An installed file must be a regular file with the given content and mode 0644. Ownership by
    // root is checked only when the test runs as root.
    void verifyInstalledFile(const QString &path, const QByteArray &content);
    void verifyNoTemporaryFiles();
    // Without fonts, the request carries an empty font list, which differs from a request lacking
    // the key.
    QVariantMap request(const QStringList &fonts = QStringList()) const;

    std::unique_ptr<HelperTestRoot> m_root;
    std::unique_ptr<RecordingCommandRunner> m_runner;
    // The fake group database: user to groups; a user not listed is unknown to it.
    QHash<QString, QSet<QString>> m_groups;
};

void TestHelperActions::init()
{
    m_root = std::make_unique<HelperTestRoot>();
    m_runner = std::make_unique<RecordingCommandRunner>();
    m_groups.clear();
}

void TestHelperActions::cleanup()
{
    m_runner.reset();
    m_root.reset();
}

HelperActions TestHelperActions::actions() const
{
    // Returns nullopt for a user missing from m_groups, meaning the membership cannot be judged.
    const auto isMember = [this](const QByteArray &name, const QString &group) -> std::optional<bool> {
        const QString user = QString::fromUtf8(name);
        if (!m_groups.contains(user))
            return std::nullopt;
        return m_groups.value(user).contains(group);
    };
    return HelperActions(m_root->root(), *m_runner, anyUserExists, isMember);
}

QString TestHelperActions::installed(QLatin1String dir, const QString &name) const
{
    return m_root->path(dir) + QLatin1Char('/') + name;
}

void TestHelperActions::stage(const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(m_root->stage(name, "staged " + name.toUtf8()));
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

// A temporary file left behind would be a half-written install or litter in a system folder.
void TestHelperActions::verifyNoTemporaryFiles()
{
    for (const QLatin1String dir : {CharsetsDir, FontsDir, QLatin1String("/etc/cups")}) {
        const QStringList hidden = HelperTestRoot::hiddenEntries(m_root->path(dir));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char(' '))));
    }
}

QVariantMap TestHelperActions::request(const QStringList &fonts) const
{
    return {{RequestIds::NameKey, Charset}, {RequestIds::FontsKey, fonts}};
}

void TestHelperActions::updateWritesTemplateAsRootFileAndRestarts()
{
    // The update key itself is the logical path of the file it writes.
    const QString target = m_root->path(RequestIds::MarkerTemplateKey);
    QVERIFY(HelperTestRoot::write(target, "old"));
    ::chmod(QFile::encodeName(target).constData(), 0600);
    // With the old file at 0600 and a 077 umask, a result of 0644 shows the helper sets the mode
    // itself instead of keeping the old mode or following the umask.
    const mode_t oldMask = ::umask(077);
    const HelperResult result = actions().update({{RequestIds::MarkerTemplateKey, QByteArray("new template\n")}});
    ::umask(oldMask);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    verifyInstalledFile(target, "new template\n");
    // No group keys were given, so the restart is the only command.
    QCOMPARE(m_runner->commands, QStringList{Restart});
}

void TestHelperActions::updateWritesFilesBeforeGroupChanges()
{
    const QString cupsd = m_root->path(RequestIds::CupsdConfKey);
    bool writtenBeforeGroupChange = false;
    // Runs as each command is recorded, so reading cupsd.conf at that moment shows whether it was
    // already written.
    m_runner->observer = [&](const QString &command) {
        if (command.startsWith(QLatin1String("/usr/sbin/adduser")))
            writtenBeforeGroupChange = HelperTestRoot::read(cupsd) == "conf";
    };
    const HelperResult result = actions().update({{RequestIds::LpmacAddKey, userNameList({"anna"})}, {RequestIds::CupsdConfKey, QByteArray("conf")}});
    QVERIFY(result.ok);
    QVERIFY2(writtenBeforeGroupChange, "the group was changed before cupsd.conf was written");
}

void TestHelperActions::updateRunsGroupCommandsInKeyAndListOrder()
{
    const HelperResult result = actions().update({
        {RequestIds::LpmacRemoveKey, userNameList({"dora"})},
        {RequestIds::LpadminRemoveKey, userNameList({"clara"})},
        {RequestIds::LpadminAddKey, userNameList({"anna", "boris"})},
    });
    QVERIFY(result.ok);
    // The group commands come in a fixed key order, not the order the map was written in, and each
    // list keeps its own order, with the restart last.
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

    // Each row must fail to match a known key exactly: another file, different case, an unknown
    // operation or group, or a relative path.
    QTest::newRow("other cups file") << QStringLiteral("/etc/cups/printers.conf") << QVariant(QByteArray("x"));
    QTest::newRow("other case") << QStringLiteral("/etc/cups/Marker.template") << QVariant(QByteArray("x"));
    QTest::newRow("unknown operation") << QStringLiteral("lpadmin:purge") << userNameList({"anna"});
    QTest::newRow("unknown group") << QStringLiteral("wheel:add") << userNameList({"anna"});
    QTest::newRow("relative path") << QStringLiteral("etc/cups/marker.template") << QVariant(QByteArray("x"));
}

void TestHelperActions::updateSkipsUnknownKeys()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Comparing snapshots shows no file below the root changed, while the restart still runs.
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

void TestHelperActions::updateRestoresPreviousFilesAfterFailedRestart_data()
{
    QTest::addColumn<CommandRunner::Outcome>("outcome");
    QTest::addColumn<QString>("reason");

    // Only the first line of standard error appears in the reason.
    QTest::newRow("non-zero exit") << RecordingCommandRunner::finishedWith(1, "Job for cups.service failed.\nSee the journal.\n")
                                   << QStringLiteral("systemctl restart cups failed with exit code 1 (Job for cups.service failed.)");
    QTest::newRow("crash") << crashedOutcome() << QStringLiteral("systemctl restart cups crashed");
    QTest::newRow("not started") << CommandRunner::Outcome() << QStringLiteral("systemctl restart cups could not be started");
    QTest::newRow("over the time limit") << overTimeLimitOutcome() << QStringLiteral("systemctl restart cups did not finish within 120 seconds");
}

// A configuration CUPS rejects must not leave printing dead until someone repairs /etc/cups by hand.
void TestHelperActions::updateRestoresPreviousFilesAfterFailedRestart()
{
    QFETCH(CommandRunner::Outcome, outcome);
    QFETCH(QString, reason);
    const QString templatePath = m_root->path(RequestIds::MarkerTemplateKey);
    const QString cupsdPath = m_root->path(RequestIds::CupsdConfKey);
    QVERIFY(HelperTestRoot::write(templatePath, "old template"));
    QVERIFY(::chmod(QFile::encodeName(templatePath).constData(), 0640) == 0);
    const struct stat before = HelperTestRoot::status(templatePath);
    // The first restart fails as scripted and the second, after the files are put back, succeeds,
    // so restored is true.
    m_runner->scripted.insert(QStringLiteral("systemctl"), {outcome, RecordingCommandRunner::finishedWith(0)});

    const HelperResult result = actions().update({{RequestIds::MarkerTemplateKey, QByteArray("new template")}, {RequestIds::CupsdConfKey, QByteArray("new conf")}});

    QVERIFY(!result.ok);
    QCOMPARE(result.errorText, QStringLiteral("Unable to restart CUPS (%1). The previous configuration was restored and CUPS runs again.").arg(reason));
    QCOMPARE(result.restored, std::optional<bool>(true));
    QVERIFY(result.fileName.isEmpty());
    QCOMPARE(HelperTestRoot::read(templatePath), QByteArray("old template"));
    // Same inode and mode: the old file itself is back, not a copy of it.
    QCOMPARE(HelperTestRoot::status(templatePath).st_ino, before.st_ino);
    QCOMPARE(HelperTestRoot::status(templatePath).st_mode, before.st_mode);
    // cupsd.conf did not exist before, so putting things back removes it.
    QVERIFY2(!QFileInfo::exists(cupsdPath), "a file that did not exist before is still there");
    verifyNoTemporaryFiles();
    QCOMPARE(m_runner->commands, (QStringList{Restart, Restart}));
}

void TestHelperActions::updateSaysWhenCupsDoesNotStartAgain()
{
    const QString templatePath = m_root->path(RequestIds::MarkerTemplateKey);
    QVERIFY(HelperTestRoot::write(templatePath, "old template"));
    // With a single scripted outcome, every restart fails, including the one after restoring, so
    // restored is false.
    m_runner->scripted.insert(QStringLiteral("systemctl"), {RecordingCommandRunner::finishedWith(1)});

    const HelperResult result = actions().update({{RequestIds::MarkerTemplateKey, QByteArray("new template")}});

    QVERIFY(!result.ok);
    QCOMPARE(result.errorText,
             QStringLiteral("Unable to restart CUPS (systemctl restart cups failed with exit code 1). The previous configuration was restored, but CUPS did not start again."));
    QCOMPARE(result.restored, std::optional<bool>(false));
    QCOMPARE(HelperTestRoot::read(templatePath), QByteArray("old template"));
    verifyNoTemporaryFiles();
    QCOMPARE(m_runner->commands, (QStringList{Restart, Restart}));
}

void TestHelperActions::updateStopsAtFirstUnwritableFile()
{
    // A directory in its place cannot be opened for writing, not even by root.
    const QString variables = m_root->path(RequestIds::MarkerVariablesKey);
    QVERIFY(QDir().mkpath(variables));
    const HelperResult result = actions().update({
        {RequestIds::CupsdConfKey, QByteArray("conf")},
        {RequestIds::MarkerVariablesKey, QByteArray("vars")},
        {RequestIds::LpadminAddKey, userNameList({"anna"})},
    });
    QVERIFY(!result.ok);
    // The error names the path and the system's text for EISDIR.
    QCOMPARE(result.errorText, QStringLiteral("Unable to write %1: %2").arg(variables, QString::fromLocal8Bit(std::strerror(EISDIR))));
    QCOMPARE(result.fileName, variables);
    QVERIFY2(!QFile::exists(m_root->path(RequestIds::CupsdConfKey)), "a file after the failing one was written");
    // A write failure stops everything: no group command and no restart.
    QCOMPARE(m_runner->commands, QStringList());
}

void TestHelperActions::updateReplacesSymlinkInsteadOfFollowingIt()
{
    const QString outside = m_root->path(QStringLiteral("/outside"));
    QVERIFY(HelperTestRoot::write(outside, "secret"));
    const QString target = m_root->path(RequestIds::MarkerTemplateKey);
    // The template path is a symlink to a file outside /etc/cups.
    QVERIFY(QFile::link(outside, target));
    QVERIFY(actions().update({{RequestIds::MarkerTemplateKey, QByteArray("new")}}).ok);
    // The link itself is replaced, so the file it pointed to keeps its content.
    QCOMPARE(HelperTestRoot::read(outside), QByteArray("secret"));
    verifyInstalledFile(target, "new");
    verifyNoTemporaryFiles();
}

void TestHelperActions::updateFailedWritePutsBackEarlierFiles_data()
{
    QTest::addColumn<Target>("target");

    QTest::newRow("plain file") << Target::PlainFile;
    QTest::newRow("symlink to a file") << Target::SymlinkToFile;
}

// A request stops halfway only with every file as it was: no mismatched set, no lost link.
void TestHelperActions::updateFailedWritePutsBackEarlierFiles()
{
    QFETCH(Target, target);
    const QString cupsdPath = m_root->path(RequestIds::CupsdConfKey);
    const QString templatePath = m_root->path(RequestIds::MarkerTemplateKey);
    const QString linkedTo = m_root->path(QStringLiteral("/etc/cups/marker.template.site"));
    QVERIFY(HelperTestRoot::write(cupsdPath, "old conf"));
    if (target == Target::SymlinkToFile) {
        QVERIFY(HelperTestRoot::write(linkedTo, "old template"));
        // A relative link, so the snapshot records its text and the failed update must bring back
        // the same link, not a regular file.
        QVERIFY(QFile::link(QStringLiteral("marker.template.site"), templatePath));
    } else {
        QVERIFY(HelperTestRoot::write(templatePath, "old template"));
    }
    const QStringList before = m_root->snapshot();
    HelperResult result;
    {
        // Limited to 1024 bytes inside this block only: "new conf" fits, the 64 KiB template fails
        // with EFBIG, and cupsd.conf, already written, must be put back.
        const FileSizeLimit limit(1024);
        result = actions().update({{RequestIds::CupsdConfKey, QByteArray("new conf")}, {RequestIds::MarkerTemplateKey, QByteArray(64 * 1024, 'x')}});
    }
    QVERIFY2(!result.ok, "a failed write was reported as success");
    QCOMPARE(result.errorText, QStringLiteral("Unable to write %1: %2").arg(templatePath, QString::fromLocal8Bit(std::strerror(EFBIG))));
    QCOMPARE(result.fileName, templatePath);
    // The snapshot also covers modes, owners and link targets, not only content.
    QCOMPARE(m_root->snapshot(), before);
    QCOMPARE(HelperTestRoot::read(cupsdPath), QByteArray("old conf"));
    QCOMPARE(HelperTestRoot::read(templatePath), QByteArray("old template"));
    QCOMPARE(m_runner->commands, QStringList());
}

void TestHelperActions::updateSkipsGroupChangesThatChangeNothing()
{
    m_groups.insert(QStringLiteral("anna"), {QStringLiteral("lpadmin")});
    m_groups.insert(QStringLiteral("boris"), {QStringLiteral("lpmac")});
    m_groups.insert(QStringLiteral("clara"), {});
    // anna is already in lpadmin, clara is not in it, and anna is not in lpmac, so those three
    // commands are skipped. boris gets both commands he needs.
    const HelperResult result = actions().update({
        {RequestIds::LpadminAddKey, userNameList({"anna", "boris", "eve"})},
        {RequestIds::LpadminRemoveKey, userNameList({"clara"})},
        {RequestIds::LpmacRemoveKey, userNameList({"anna", "boris", "eve"})},
    });
    QVERIFY(result.ok);
    // eve is unknown to the database: nothing can be judged, so the command decides.
    const QStringList expected{
        QStringLiteral("/usr/sbin/adduser -- boris lpadmin"),
        QStringLiteral("/usr/sbin/adduser -- eve lpadmin"),
        QStringLiteral("/usr/sbin/delgroup -- boris lpmac"),
        QStringLiteral("/usr/sbin/delgroup -- eve lpmac"),
        Restart,
    };
    QCOMPARE(m_runner->commands, expected);
}

// A caller may list every account of the server, checked or not.
void TestHelperActions::updateWithManyListedUsersRunsOnlyRealChanges()
{
    // Even indexes start in lpadmin and are listed to add; odd ones start outside and are listed
    // to remove.
    constexpr int UserCount = 20000;
    QStringList admins;
    QStringList others;
    for (int i = 0; i < UserCount; ++i) {
        const QString user = indexedUser(i);
        m_groups.insert(user, i % 2 == 0 ? QSet<QString>{QStringLiteral("lpadmin")} : QSet<QString>{});
        (i % 2 == 0 ? admins : others) << user;
    }
    // Three real changes: one new administrator, two leaving.
    const QString newcomer = indexedUser(1);
    // user00003 and user00005 are in lpadmin but stay in the remove list, so they must be removed.
    m_groups.insert(indexedUser(3), {QStringLiteral("lpadmin")});
    m_groups.insert(indexedUser(5), {QStringLiteral("lpadmin")});
    // user00001 moves from the remove list to the add list while it is still outside lpadmin, so
    // it must be added.
    admins << newcomer;
    others.removeOne(newcomer);

    const auto asNames = [](const QStringList &users) {
        QByteArrayList names;
        for (const QString &user : users)
            names << user.toUtf8();
        return QVariant::fromValue(names);
    };
    QVERIFY(actions().update({{RequestIds::LpadminAddKey, asNames(admins)}, {RequestIds::LpadminRemoveKey, asNames(others)}}).ok);

    const QStringList expected{
        QStringLiteral("/usr/sbin/adduser -- %1 lpadmin").arg(newcomer),
        QStringLiteral("/usr/sbin/delgroup -- %1 lpadmin").arg(indexedUser(3)),
        QStringLiteral("/usr/sbin/delgroup -- %1 lpadmin").arg(indexedUser(5)),
        Restart,
    };
    QCOMPARE(m_runner->commands, expected);
}

// A failed group change does not fail the request, but the administrator must hear of it.
void TestHelperActions::updateReportsFailedGroupChangesAsWarnings()
{
    // adduser fails with exit code 1, and delgroup runs past its time limit.
    m_runner->scripted.insert(QStringLiteral("/usr/sbin/adduser"), {RecordingCommandRunner::finishedWith(1, "adduser: The group `lpmac' does not exist.\n")});
    m_runner->scripted.insert(QStringLiteral("/usr/sbin/delgroup"), {overTimeLimitOutcome()});
    const HelperResult result = actions().update({
        {RequestIds::LpmacAddKey, userNameList({"anna"})},
        {RequestIds::LpadminRemoveKey, userNameList({"boris"})},
    });
    QVERIFY(result.ok);
    // The warnings follow the order the commands ran: the lpadmin removal before the lpmac
    // addition. The trailing newline of standard error is dropped.
    const QStringList expected{
        QStringLiteral("Unable to remove boris from the group lpadmin: /usr/sbin/delgroup -- boris lpadmin did not finish within 30 seconds."),
        QStringLiteral("Unable to add anna to the group lpmac: /usr/sbin/adduser -- anna lpmac failed with exit code 1 (adduser: The group `lpmac' does not exist.)."),
    };
    QCOMPARE(result.warnings, expected);
    // One time limit per command: two group commands, then the restart.
    QCOMPARE(m_runner->timeLimits, (QList<int>{HelperActions::GroupCommandTimeLimitMs, HelperActions::GroupCommandTimeLimitMs, HelperActions::RestartTimeLimitMs}));
}

void TestHelperActions::installFontInstallsCharsetThenFontsAsCopies()
{
    const QString regular = QStringLiteral("regular.t42");
    const QString heavy = QStringLiteral("heavy.t42");
    stage({Charset, regular, heavy});
    // The staged inode is kept to show below that the install made a new file rather than renaming
    // or linking the caller's file.
    const ino_t stagedInode = HelperTestRoot::status(m_root->staged(regular)).st_ino;
    const HelperResult result = actions().installFont(request({regular, heavy}), ::getuid());
    QVERIFY2(result.ok, qPrintable(result.errorText));
    verifyInstalledFile(installed(CharsetsDir, Charset), "staged utf-8.Demo");
    verifyInstalledFile(installed(FontsDir, regular), "staged regular.t42");
    verifyInstalledFile(installed(FontsDir, heavy), "staged heavy.t42");
    QVERIFY2(HelperTestRoot::status(installed(FontsDir, regular)).st_ino != stagedInode, "the caller's own inode was installed");
    // Each installed file is removed from the staging folder.
    for (const QString &name : {Charset, regular, heavy})
        QVERIFY2(!QFile::exists(m_root->staged(name)), qPrintable(name + QStringLiteral(" is still staged")));
    verifyNoTemporaryFiles();
    // Installing a font runs no command.
    QCOMPARE(m_runner->commands, QStringList());
}

void TestHelperActions::installFontWithoutFontsInstallsOnlyCharset()
{
    stage({Charset});
    // A request with no font key at all installs only the charset.
    QVERIFY(actions().installFont({{RequestIds::NameKey, Charset}}, ::getuid()).ok);
    verifyInstalledFile(installed(CharsetsDir, Charset), "staged utf-8.Demo");
    QVERIFY(QDir(m_root->path(FontsDir)).isEmpty());
    QCOMPARE(m_runner->commands, QStringList());

    // The fonts folder is not needed then, so its absence does not matter.
    QVERIFY(QDir(m_root->path(FontsDir)).removeRecursively());
    stage({Charset});
    // An empty font list, with the fonts folder gone.
    const HelperResult again = actions().installFont(request(), ::getuid());
    QVERIFY2(again.ok, qPrintable(again.errorText));
    QVERIFY(!QFile::exists(m_root->staged(Charset)));
}

void TestHelperActions::installFontKeepsEarlierFilesWhenOneFails()
{
    const QStringList fonts{QStringLiteral("first.t42"), QStringLiteral("second.t42"), QStringLiteral("third.t42")};
    stage(QStringList{Charset} + fonts);
    // A directory where the second font would go makes that install fail.
    QVERIFY(QDir().mkpath(installed(FontsDir, fonts.at(1))));
    const HelperResult result = actions().installFont(request(fonts), ::getuid());
    QVERIFY(!result.ok);
    // The error names the staged file, not the target.
    QCOMPARE(result.fileName, m_root->staged(fonts.at(1)));
    QVERIFY2(result.errorText.contains(QLatin1String("Is a directory")), qPrintable(result.errorText));
    verifyInstalledFile(installed(CharsetsDir, Charset), "staged utf-8.Demo");
    // Files installed before the failure stay in place.
    verifyInstalledFile(installed(FontsDir, fonts.at(0)), "staged first.t42");
    QVERIFY2(!QFile::exists(installed(FontsDir, fonts.at(2))), "a font after the failing one was installed");
    // Only the file that was installed leaves the staging folder; the failed one and the untried
    // one stay staged.
    QVERIFY(!QFile::exists(m_root->staged(fonts.at(0))));
    QVERIFY(QFile::exists(m_root->staged(fonts.at(1))));
    QVERIFY(QFile::exists(m_root->staged(fonts.at(2))));
    verifyNoTemporaryFiles();
}

void TestHelperActions::installFontHandlesWhatIsAtTarget_data()
{
    QTest::addColumn<AtTarget>("atTarget");
    QTest::addColumn<bool>("installs");

    QTest::newRow("nothing") << AtTarget::Nothing << true;
    QTest::newRow("existing file is replaced") << AtTarget::File << true;
    QTest::newRow("symlink to a file is replaced") << AtTarget::SymlinkToFile << true;
    QTest::newRow("symlink to a directory is replaced") << AtTarget::SymlinkToDirectory << true;
    QTest::newRow("dangling symlink is replaced") << AtTarget::DanglingSymlink << true;
    QTest::newRow("directory fails") << AtTarget::Directory << false;
}

void TestHelperActions::installFontHandlesWhatIsAtTarget()
{
    QFETCH(AtTarget, atTarget);
    QFETCH(bool, installs);
    const QString regular = QStringLiteral("regular.t42");
    const QString target = installed(FontsDir, regular);
    const QString outside = m_root->path(QStringLiteral("/outside"));
    const QString outsideDir = m_root->path(QStringLiteral("/outside.d"));
    const QString nowhere = m_root->path(QStringLiteral("/nowhere"));
    // A file with mode 0600 and, when running as root, another owner; none of the link cases below
    // may change it.
    QVERIFY(HelperTestRoot::write(outside, "secret"));
    QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0600) == 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(QFile::encodeName(outside).constData(), 65534, 65534) == 0);
    QVERIFY(QDir().mkpath(outsideDir));
    switch (atTarget) {
    case AtTarget::Nothing:
        break;
    case AtTarget::File:
        QVERIFY(HelperTestRoot::write(target, "old font"));
        break;
    case AtTarget::SymlinkToFile:
        QVERIFY(QFile::link(outside, target));
        break;
    case AtTarget::SymlinkToDirectory:
        QVERIFY(QFile::link(outsideDir, target));
        break;
    case AtTarget::DanglingSymlink:
        QVERIFY(QFile::link(nowhere, target));
        break;
    case AtTarget::Directory:
        QVERIFY(QDir().mkpath(target));
        break;
    }
    stage({Charset, regular});

    const HelperResult result = actions().installFont(request({regular}), ::getuid());

    // Whatever the target held, nothing outside the fonts folder may change.
    QCOMPARE(HelperTestRoot::read(outside), QByteArray("secret"));
    QCOMPARE(HelperTestRoot::status(outside).st_mode & 07777, mode_t(0600));
    if (root)
        QCOMPARE(HelperTestRoot::status(outside).st_uid, uid_t(65534));
    QVERIFY2(QDir(outsideDir).isEmpty(), "the font went into the directory a link points at");
    QVERIFY2(!QFileInfo::exists(nowhere), "the font was written where a dangling link points");
    verifyNoTemporaryFiles();
    if (installs) {
        QVERIFY2(result.ok, qPrintable(result.errorText));
        verifyInstalledFile(target, "staged regular.t42");
        QVERIFY(!QFile::exists(m_root->staged(regular)));
        return;
    }
    QVERIFY2(!result.ok, "a font was reported installed over a directory");
    QCOMPARE(result.fileName, m_root->staged(regular));
    QVERIFY2(QDir(target).isEmpty(), "the directory at the target took in the font");
    // The failed install leaves the fonts folder with the directory alone and no temporary file.
    QCOMPARE(QDir(m_root->path(FontsDir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{regular});
    QVERIFY(QFile::exists(m_root->staged(regular)));
}

void TestHelperActions::installFontIgnoresHandleCallerKeptOpen()
{
    const QString regular = QStringLiteral("regular.t42");
    stage({Charset, regular});
    QFile kept(m_root->staged(regular));
    // The caller keeps a read-write handle on its staged file across the install.
    QVERIFY(kept.open(QIODevice::ReadWrite));
    const ino_t stagedInode = HelperTestRoot::status(m_root->staged(regular)).st_ino;
    const HelperResult result = actions().installFont(request({regular}), ::getuid());
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QVERIFY2(HelperTestRoot::status(installed(FontsDir, regular)).st_ino != stagedInode, "the caller's own inode was installed");
    QVERIFY(kept.seek(0));
    // A write through the caller's handle after the install must not reach the installed copy.
    QVERIFY(kept.write("rewritten by the caller afterwards") > 0);
    QVERIFY(kept.flush());
    verifyInstalledFile(installed(FontsDir, regular), "staged regular.t42");
}

void TestHelperActions::installUsesCheckedFileAfterSwap_data()
{
    QTest::addColumn<Swap>("swap");

    QTest::newRow("staging folder swapped for a symlink") << Swap::StagingDirForSymlink;
    QTest::newRow("staged file swapped for a hard link") << Swap::EntryForHardLink;
    QTest::newRow("staged file swapped for a symlink") << Swap::EntryForSymlink;
    QTest::newRow("staged file swapped for a directory") << Swap::EntryForDirectory;
}

// The caller may change its staging folder at any moment between the check and the install.
void TestHelperActions::installUsesCheckedFileAfterSwap()
{
    QFETCH(Swap, swap);
    const QString regular = QStringLiteral("regular.t42");
    const QString staged = m_root->staged(regular);
    const QString victim = m_root->path(QStringLiteral("/victim.t42"));
    const QString decoy = m_root->path(QStringLiteral("/decoy"));
    QVERIFY(HelperTestRoot::write(victim, "victim"));
    QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0600) == 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(QFile::encodeName(victim).constData(), 65534, 65534) == 0);
    QVERIFY(QDir().mkpath(decoy));
    QVERIFY(HelperTestRoot::write(decoy + QLatin1Char('/') + regular, "decoy"));
    stage({regular});

    // Opens the staging folder and checks the entry as installFont would, each call testing false
    // on success, and then the caller swaps things before the install.
    StagingFolder staging;
    StagedFile file;
    QVERIFY(!staging.open(m_root->stagingDir(), ::getuid()));
    QVERIFY(!staging.openEntry(regular, RequestCheck::MaxFontFileSize, ::getuid(), &file));
    switch (swap) {
    case Swap::StagingDirForSymlink:
        // The real staging folder moves aside and a symlink to the decoy folder takes its name.
        QVERIFY(QDir().rename(m_root->stagingDir(), m_root->stagingDir() + QStringLiteral(".moved")));
        QVERIFY(QFile::link(decoy, m_root->stagingDir()));
        break;
    case Swap::EntryForHardLink:
        QVERIFY(QFile::remove(staged));
        // A hard link to the victim now stands under the staged name.
        QVERIFY(::link(QFile::encodeName(victim).constData(), QFile::encodeName(staged).constData()) == 0);
        break;
    case Swap::EntryForSymlink:
        QVERIFY(QFile::remove(staged));
        QVERIFY(QFile::link(victim, staged));
        break;
    case Swap::EntryForDirectory:
        QVERIFY(QFile::remove(staged));
        QVERIFY(QDir().mkdir(staged));
        break;
    }
    TargetFolder fonts;
    // The target folder is opened with the source path recorded at check time.
    QVERIFY(!fonts.open(m_root->path(FontsDir), file.sourcePath));
    const HelperResult result = fonts.install(file);
    // Removes the staged entry after the install, as installFont does.
    staging.removeEntry(file);

    QVERIFY2(result.ok, qPrintable(result.errorText));
    // The installed content is the file that was checked, whatever stands at its path now.
    verifyInstalledFile(installed(FontsDir, regular), "staged regular.t42");
    QCOMPARE(HelperTestRoot::read(victim), QByteArray("victim"));
    QCOMPARE(HelperTestRoot::status(victim).st_mode & 07777, mode_t(0600));
    if (root)
        QCOMPARE(HelperTestRoot::status(victim).st_uid, uid_t(65534));
    QCOMPARE(HelperTestRoot::read(decoy + QLatin1Char('/') + regular), QByteArray("decoy"));
    QCOMPARE(QDir(m_root->path(FontsDir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{regular});
}

void TestHelperActions::installStopsAtSizeCapWhenFileGrows()
{
    stage({Charset});
    StagingFolder staging;
    StagedFile file;
    QVERIFY(!staging.open(m_root->stagingDir(), ::getuid()));
    QVERIFY(!staging.openEntry(Charset, RequestCheck::MaxCharsetFileSize, ::getuid(), &file));
    // Grows the checked file one byte past the cap after the check.
    QVERIFY(::truncate(QFile::encodeName(m_root->staged(Charset)).constData(), RequestCheck::MaxCharsetFileSize + 1) == 0);
    TargetFolder charsets;
    QVERIFY(!charsets.open(m_root->path(CharsetsDir), file.sourcePath));
    const HelperResult result = charsets.install(file);
    QVERIFY2(!result.ok, "a file grown over the cap after the check was installed");
    // The size is enforced while copying, so the install stops and reports the cap.
    QVERIFY2(result.errorText.contains(QStringLiteral("larger than %1 bytes").arg(RequestCheck::MaxCharsetFileSize)), qPrintable(result.errorText));
    QCOMPARE(result.fileName, m_root->staged(Charset));
    QVERIFY(!QFileInfo::exists(installed(CharsetsDir, Charset)));
    verifyNoTemporaryFiles();
}

void TestHelperActions::runnerIgnoresInheritedPath()
{
    QTemporaryDir planted;
    // A fake systemctl in a folder that will be the only PATH entry.
    QVERIFY(HelperTestRoot::write(planted.filePath(QStringLiteral("systemctl")), "#!/bin/sh\n"));
    ::chmod(QFile::encodeName(planted.filePath(QStringLiteral("systemctl"))).constData(), 0755);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(planted.path()));
    const QString resolved = ProcessCommandRunner::resolve(QStringLiteral("sh"));
    const QString plantedResolved = ProcessCommandRunner::resolve(QStringLiteral("systemctl"));
    // Run with the default time limit; the shell prints its own PATH to standard error.
    const CommandRunner::Outcome outcome = ProcessCommandRunner().run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo \"$PATH\" >&2")});
    // PATH is restored before any check, so a failing QVERIFY cannot leave it changed.
    qputenv("PATH", oldPath);
    QVERIFY2(!resolved.isEmpty(), "sh was not found in the fixed search path");
    QVERIFY2(!plantedResolved.startsWith(planted.path()), "a program from the inherited PATH was chosen");
    QVERIFY(outcome.succeeded());
    // The child sees the runner's fixed search path, not the inherited one.
    QCOMPARE(outcome.standardError.trimmed(), QByteArray(ProcessCommandRunner::SearchPath.data()));
}

void TestHelperActions::runnerStopsCommandAtTimeLimit()
{
    // A 60-second sleep with a 100 ms limit: started, but stopped before it finished.
    const CommandRunner::Outcome outcome = ProcessCommandRunner().run(QStringLiteral("sleep"), {QStringLiteral("60")}, 100);
    QVERIFY(outcome.started);
    QVERIFY2(!outcome.finished, "a command over its time limit counted as finished");
    QVERIFY(!outcome.succeeded());
}

void TestHelperActions::runnerGivesNoInput()
{
    // cat waits for the end of its input; with a pipe from the helper it would never come.
    const CommandRunner::Outcome outcome = ProcessCommandRunner().run(QStringLiteral("cat"), {}, 10000);
    // Finishing within the ten-second limit shows cat met the end of its input at once.
    QVERIFY2(outcome.finished, "a program reading its input waited for the helper");
    QVERIFY(outcome.succeeded());
}

QTEST_GUILESS_MAIN(TestHelperActions)

#include "tst_helperactions.moc"
