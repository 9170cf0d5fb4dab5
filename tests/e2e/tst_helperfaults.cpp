/*
 * Drives HelperActions against tiny filesystems that run out of space. initTestCase moves the
 * process into a mount namespace of its own with private propagation. init then mounts a 64 KiB
 * tmpfs over the root's /etc/cups and fonts folder, and cleanup detaches both before it drops the
 * root. Each test writes the existing files, lets fill take the free blocks and calls update or
 * installFont. It then compares snapshots, with the filler files left out, to show that nothing
 * changed. The recording runner replays scripted command outcomes and calls an observer that can
 * fill the disk in the middle of a request.
 */
#include "helper/helperactions.h"
#include "protocol/requestids.h"

#include "helpertestroot.h"
#include "recordingcommandrunner.h"

#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
constexpr QLatin1String CupsDir{"/etc/cups"};
constexpr QLatin1String FontsDir{"/usr/share/cups/fonts"};
// Taken from strerror, so it matches the wording the helper's error texts end with in the current
// locale.
const QString NoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

// How the update request meets the full filesystem.
enum class Fault {
    FullDisk,            // no block left for the new file
    FullDiskSymlinked,   // the same, with cupsd.conf a link to the site's own file
    SecondFileDoesNotFit // the variables file fits, the template after it does not
};

// Accepts every user name, so no user check can stop a request.
bool anyUserExists(const QByteArray &)
{
    return true;
}

// Reads errno when it is called, so it must follow the failing call before anything else changes
// errno.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Takes every free block of the filesystem at `dir` in 4 KiB files, then gives back `keepFreeKiB`.
bool fill(const QString &dir, int keepFreeKiB = 0)
{
    const QByteArray block(4096, 'f');
    auto fillerName = [&dir](int i) { return QFile::encodeName(dir + QStringLiteral("/.fill%1").arg(i)); };
    int count = 0;
    // Makes .fill0, .fill1 and so on until a write comes up short; count then ends one past the
    // last file. Example: if five files fit and the sixth is short, count is 6. With keepFreeKiB
    // 16, the loop below runs five times and deletes files 5 down to 1, which frees the short file
    // plus 16 KiB.
    for (bool room = true; room; ++count) {
        const int fd = ::open(fillerName(count).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        // Fillers made before a failed open stay in place.
        if (fd < 0)
            return false;
        room = ::write(fd, block.constData(), size_t(block.size())) == block.size();
        ::close(fd);
    }
    // The last filler did not fit whole; it and the ones to give back go.
    for (int freed = 0; freed <= keepFreeKiB / 4 && count > 0; ++freed)
        ::unlink(fillerName(--count).constData());
    return true;
}

QStringList withoutFillers(QStringList entries)
{
    // Drops every entry whose name contains ".fill", so snapshots taken before and after filling
    // can be compared.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const QString &entry) { return entry.contains(QLatin1String(".fill")); }), entries.end());
    return entries;
}
}

// Required so that Fault can serve as a QTest data column.
Q_DECLARE_METATYPE(Fault)

/**
 * The helper's own actions on real small filesystems: each test gets 64 KiB
 * tmpfs folders as /etc/cups and the fonts folder of its root, mounted in a
 * mount namespace of its own, and fills them up.
 */
class TestHelperFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void updateOnFullDiskChangesNothing_data();
    void updateOnFullDiskChangesNothing();
    void failedRestartRestoresOnFullDisk_data();
    void failedRestartRestoresOnFullDisk();
    void installFontOnFullFontsFolderKeepsOldFont();

private:
    HelperActions actions();
    QString path(const QString &logicalPath) const
    {
        return m_root->path(logicalPath);
    }

    // A fresh one is made in each init, so no test sees files from another.
    std::unique_ptr<HelperTestRoot> m_root;
    std::unique_ptr<RecordingCommandRunner> m_runner;
    // Only the mounts that succeeded are listed, so cleanup detaches just those.
    QStringList m_mounts;
};

void TestHelperFaults::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root: it mounts small filesystems in a mount namespace of its own");
    // Mounts made after this reach only this process and its children.
    if (::unshare(CLONE_NEWNS) != 0) {
        const QString reason = QStringLiteral("cannot create a mount namespace (unshare(CLONE_NEWNS): %1)").arg(systemError());
        QSKIP(qPrintable(reason));
    }
    // Private propagation keeps the tmpfs mounts below out of the namespace this process came
    // from.
    QVERIFY2(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, qPrintable(systemError()));
}

void TestHelperFaults::init()
{
    m_root = std::make_unique<HelperTestRoot>();
    m_runner = std::make_unique<RecordingCommandRunner>();
    for (const QLatin1String dir : {CupsDir, FontsDir}) {
        const QByteArray target = QFile::encodeName(path(dir));
        // size=64k makes the disk fill up after a few dozen KiB.
        QVERIFY2(::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0, qPrintable(systemError()));
        m_mounts << path(dir);
    }
}

void TestHelperFaults::cleanup()
{
    for (const QString &mount : qAsConst(m_mounts))
        ::umount2(QFile::encodeName(mount).constData(), MNT_DETACH);
    m_mounts.clear();
    // Reset after unmounting, since the mounts sit inside the root's folders.
    m_root.reset();
}

HelperActions TestHelperFaults::actions()
{
    // A new HelperActions for each call, over the current root and runner; the last callback
    // returns no value for any input.
    return HelperActions(m_root->root(), *m_runner, anyUserExists, [](const QByteArray &, const QString &) { return std::nullopt; });
}

void TestHelperFaults::updateOnFullDiskChangesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("failing");

    // The second column names the file whose write must fail with ENOSPC.
    QTest::newRow("full disk") << Fault::FullDisk << QString(RequestIds::CupsdConfKey);
    QTest::newRow("full disk, symlinked cupsd.conf") << Fault::FullDiskSymlinked << QString(RequestIds::CupsdConfKey);
    QTest::newRow("second file does not fit") << Fault::SecondFileDoesNotFit << QString(RequestIds::MarkerTemplateKey);
}

void TestHelperFaults::updateOnFullDiskChangesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(QString, failing);
    QVERIFY(HelperTestRoot::write(path(RequestIds::MarkerVariablesKey), QByteArray(1000, 'v')));
    QVERIFY(HelperTestRoot::write(path(RequestIds::MarkerTemplateKey), QByteArray(8000, 't')));
    if (fault == Fault::FullDiskSymlinked) {
        // The link target is relative and in the same folder, and the snapshot below must still
        // show the link.
        QVERIFY(HelperTestRoot::write(path(QStringLiteral("/etc/cups/cupsd.conf.site")), QByteArray(12500, 'c')));
        QVERIFY(QFile::link(QStringLiteral("cupsd.conf.site"), path(RequestIds::CupsdConfKey)));
    } else {
        QVERIFY(HelperTestRoot::write(path(RequestIds::CupsdConfKey), QByteArray(12500, 'c')));
    }
    const bool secondFails = fault == Fault::SecondFileDoesNotFit;
    // Existing files take 21500 bytes. With 16 KiB left, the 2000-byte variables file fits but the
    // 48000-byte template does not; with none left, the 20000-byte cupsd.conf is the first to
    // fail.
    QVERIFY2(fill(path(CupsDir), secondFails ? 16 : 0), qPrintable(systemError()));
    const QStringList before = withoutFillers(m_root->snapshot());

    // Key order: the variables file, cupsd.conf, the template.
    const QVariantMap request = secondFails
        ? QVariantMap{{RequestIds::MarkerVariablesKey, QByteArray(2000, 'V')}, {RequestIds::MarkerTemplateKey, QByteArray(48000, 'T')}}
        : QVariantMap{{RequestIds::CupsdConfKey, QByteArray(20000, 'C')}, {RequestIds::MarkerTemplateKey, QByteArray(100, 'T')}};
    const HelperResult result = actions().update(request);

    QVERIFY2(!result.ok, "a write on a full disk was reported as success");
    QCOMPARE(result.errorText, QStringLiteral("Unable to write %1: %2").arg(path(failing), NoSpace));
    QCOMPARE(result.fileName, path(failing));
    // Same names, kinds, modes, owners and bytes: no cut-off file, no lost link, no temporary file.
    QCOMPARE(withoutFillers(m_root->snapshot()), before);
    // Nothing was written, so no restart or other command may run.
    QCOMPARE(m_runner->commands, QStringList());
}

void TestHelperFaults::failedRestartRestoresOnFullDisk_data()
{
    QTest::addColumn<int>("failedRestarts");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("outcome");

    // One failure lets the second restart succeed; two failures leave CUPS down even though the
    // old files are back.
    QTest::newRow("fails once") << 1 << true << QStringLiteral("The previous configuration was restored and CUPS runs again.");
    QTest::newRow("fails twice") << 2 << false << QStringLiteral("The previous configuration was restored, but CUPS did not start again.");
}

// Putting the old files back must not need space: the disk may have filled up while CUPS failed.
void TestHelperFaults::failedRestartRestoresOnFullDisk()
{
    QFETCH(int, failedRestarts);
    QFETCH(bool, restored);
    QFETCH(QString, outcome);
    QVERIFY(HelperTestRoot::write(path(RequestIds::CupsdConfKey), QByteArray(12500, 'c')));
    QVERIFY(HelperTestRoot::write(path(RequestIds::MarkerTemplateKey), QByteArray(8000, 't')));
    const QStringList before = m_root->snapshot();
    QList<CommandRunner::Outcome> restarts;
    for (int i = 0; i < failedRestarts; ++i)
        restarts << RecordingCommandRunner::finishedWith(1, "Job for cups.service failed.\n");
    // The scripted outcomes are used in order; a final success goes after the failures, and with
    // two failures it is never reached.
    m_runner->scripted.insert(QStringLiteral("systemctl"), restarts << RecordingCommandRunner::finishedWith(0));
    bool filled = false;
    // The observer runs on each command; the first fill happens once the new files are written, so
    // putting the old ones back must need no free block. Once filled is true, the short-circuit
    // skips fill.
    m_runner->observer = [&](const QString &) { filled = filled || fill(path(CupsDir)); };

    const HelperResult result = actions().update({{RequestIds::CupsdConfKey, QByteArray(20000, 'C')}, {RequestIds::MarkerTemplateKey, QByteArray(100, 'T')}});

    QVERIFY(filled);
    QVERIFY(!result.ok);
    QCOMPARE(result.errorText,
             QStringLiteral("Unable to restart CUPS (systemctl restart cups failed with exit code 1 (Job for cups.service failed.)). %1").arg(outcome));
    QCOMPARE(result.restored, std::optional<bool>(restored));
    // The snapshot before was taken before any filler existed, so only the one after needs
    // filtering.
    QCOMPARE(withoutFillers(m_root->snapshot()), before);
    // Exactly two restarts: one for the new files and one after the old ones are put back.
    QCOMPARE(m_runner->commands, (QStringList{QStringLiteral("systemctl restart cups"), QStringLiteral("systemctl restart cups")}));
}

void TestHelperFaults::installFontOnFullFontsFolderKeepsOldFont()
{
    const QString charset = QStringLiteral("utf-8.Demo");
    const QString font = QStringLiteral("regular.t42");
    const QString installedFont = path(FontsDir) + QLatin1Char('/') + font;
    // The old 8000-byte font sits in the fonts folder before the folder is filled.
    QVERIFY(HelperTestRoot::write(installedFont, QByteArray(8000, 'o')));
    QVERIFY(m_root->stage(charset, "charset"));
    // At 20000 bytes, the new font cannot fit into the filled folder.
    QVERIFY(m_root->stage(font, QByteArray(20000, 'n')));
    // Only the fonts folder is filled; the charsets folder keeps its room.
    QVERIFY2(fill(path(FontsDir)), qPrintable(systemError()));

    const HelperResult result = actions().installFont({{RequestIds::NameKey, charset}, {RequestIds::FontsKey, QStringList{font}}}, ::getuid());

    QVERIFY2(!result.ok, "a font was reported installed on a full disk");
    // The error names both the staged source and the target it could not replace.
    QCOMPARE(result.errorText, QStringLiteral("Unable to install %1 as %2: %3").arg(m_root->staged(font), installedFont, NoSpace));
    QCOMPARE(result.fileName, m_root->staged(font));
    QCOMPARE(HelperTestRoot::read(installedFont), QByteArray(8000, 'o'));
    // No hidden temporary file may be left in the fonts folder.
    QCOMPARE(withoutFillers(HelperTestRoot::hiddenEntries(path(FontsDir))), QStringList());
    // A failed install must not consume the staged file.
    QVERIFY2(QFile::exists(m_root->staged(font)), "the staged font that was not installed is gone");
    // The charset file came first and had room; what was installed before the failure stays installed.
    QCOMPARE(HelperTestRoot::read(path(QStringLiteral("/usr/share/cups/charsets/")) + charset), QByteArray("charset"));
}

QTEST_GUILESS_MAIN(TestHelperFaults)

#include "tst_helperfaults.moc"
