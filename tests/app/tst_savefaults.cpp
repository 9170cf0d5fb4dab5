#include "app/mainwindow.h"
#include "model/markertemplate.h"
#include "platform/keldintegration.h"
#include "system/systempaths.h"

#include "modalanswerer.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
const QString Title = QStringLiteral("[*] - Vozuzi Vedivo");

enum class Fault {
    FullDisk, ///< the new template is larger than the room left
    NearlyFullDisk, ///< a small template that fits Qt's write buffer and fails only when flushed
    LinkOnFullDisk, ///< the template is a link; its target must stay whole
    ReadOnlyFolder, ///< a writable template in a folder its owner may not create files in
};

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush();
}

// A template of `lines` lines of about 80 bytes each.
QByteArray templateText(int lines, const char *word)
{
    QByteArray text = "charset=utf-8\n\n";
    for (int line = 0; line < lines; ++line)
        text += "first:normal:10::PT Onyra Serif:top-left:" + QByteArray(word) + ' ' + QByteArray::number(line) + " of a template on a small disk\n";
    return text;
}

QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

bool chownTo(const QString &path, uid_t uid, gid_t gid)
{
    return ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
}
}

Q_DECLARE_METATYPE(Fault)

/**
 * Saving on a filesystem that runs full, through a link, and into a folder the
 * user may not create files in, for a template of the user's own and for the
 * system template (through the request layer, answered by the demo executor
 * inside a sysroot). The filesystem is a 64 KiB tmpfs mounted in a private
 * mount namespace, so only root can run this; CI does.
 */
class TestSaveFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void failedSaveKeepsTheOldFileWhole_data();
    void failedSaveKeepsTheOldFileWhole();

private:
    QString prepare(bool system, Fault fault, QString *kept);

    QTemporaryDir m_mount;
    bool m_mounted = false;
};

void TestSaveFaults::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root to unshare a mount namespace and mount a 64 KiB tmpfs; CI runs the suite as root");
    QVERIFY(m_mount.isValid());
    if (::unshare(CLONE_NEWNS) != 0)
        QSKIP(qPrintable(QStringLiteral("cannot unshare a mount namespace here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))));
    QVERIFY2(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, std::strerror(errno));
    QVERIFY2(::mount("tmpfs", QFile::encodeName(m_mount.path()).constData(), "tmpfs", 0, "size=64k,mode=0755") == 0, std::strerror(errno));
    m_mounted = true;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    keldInit(QStringLiteral("3.3.4"), QStringLiteral("Page marker setup utility for Keld"));
}

void TestSaveFaults::init()
{
    QSettings().clear();
    for (const QString &entry : QDir(m_mount.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = m_mount.filePath(entry);
        QVERIFY(QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path));
    }
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_mount.filePath(QStringLiteral("root"))));
}

void TestSaveFaults::cleanup()
{
    QVERIFY(::seteuid(0) == 0);
    qunsetenv("KELD_MARKER_SYSROOT");
}

void TestSaveFaults::cleanupTestCase()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mount.path()).constData(), MNT_DETACH);
}

void TestSaveFaults::failedSaveKeepsTheOldFileWhole_data()
{
    QTest::addColumn<bool>("system");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");

    const QString full = QStringLiteral("No space left on device");
    QTest::newRow("own template, full disk") << false << Fault::FullDisk << full;
    QTest::newRow("own template, nearly full disk") << false << Fault::NearlyFullDisk << full;
    QTest::newRow("own template through a link, full disk") << false << Fault::LinkOnFullDisk << full;
    QTest::newRow("own template, read-only folder") << false << Fault::ReadOnlyFolder << QStringLiteral("half a file");
    QTest::newRow("system template, full disk") << true << Fault::FullDisk << full;
    QTest::newRow("system template, nearly full disk") << true << Fault::NearlyFullDisk << full;
    QTest::newRow("system template as a link, full disk") << true << Fault::LinkOnFullDisk << full;
    QTest::newRow("system template, read-only folder") << true << Fault::ReadOnlyFolder << QStringLiteral("Permission denied");
}

// Lays out the template to save and returns its path; `kept` receives the file whose bytes must survive.
QString TestSaveFaults::prepare(bool system, Fault fault, QString *kept)
{
    const QString folder = system ? SystemPaths::resolve(QStringLiteral("/etc/cups")) : m_mount.filePath(QStringLiteral("home"));
    const QString path = system ? SystemPaths::resolve(SystemPaths::SystemTemplate) : folder + QStringLiteral("/mine.template");
    if (!QDir().mkpath(folder))
        return QString();
    // About 12.5 KB on a 64 KiB filesystem.
    const QByteArray old = templateText(150, "old");
    *kept = path;
    if (fault == Fault::LinkOnFullDisk) {
        *kept = folder + QStringLiteral("/linked.template");
        if (!writeFile(*kept, old) || !QFile::link(*kept, path))
            return QString();
    } else if (!writeFile(path, old)) {
        return QString();
    }
    if (fault == Fault::NearlyFullDisk) {
        // Fill the disk to its last few kilobytes, whatever the tmpfs keeps for itself.
        QFile filler(m_mount.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return QString();
        const QByteArray block(4096, 'x');
        int blocks = 0;
        while (filler.write(block) == block.size())
            ++blocks;
        filler.close();
        // Leave room for less than the new template, more than nothing.
        filler.resize(qint64(blocks - 1) * block.size());
    }
    if (fault == Fault::ReadOnlyFolder) {
        if (!chownTo(folder, Nobody, NoGroup) || !chownTo(path, Nobody, NoGroup)
            || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther))
            return QString();
    }
    return path;
}

void TestSaveFaults::failedSaveKeepsTheOldFileWhole()
{
    QFETCH(bool, system);
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    QString kept;
    const QString path = prepare(system, fault, &kept);
    QVERIFY2(!path.isEmpty(), "could not lay out the files on the small disk");
    const QByteArray old = fileContents(kept);
    const QStringList entries = entriesBelow(m_mount.path());

    // Opened at start-up, as the last file, so that no system template needs to be there.
    QSettings().setValue(QStringLiteral("MainWindow/LastFile"), path);
    // Root may create files anywhere; the owner of the folder may not.
    if (fault == Fault::ReadOnlyFolder)
        QVERIFY(::seteuid(Nobody) == 0);
    MainWindow window;
    QCOMPARE(window.windowTitle(), path + Title);
    // Larger than the whole filesystem, or, on the nearly full one, than what is left of it.
    QBuffer larger;
    larger.setData(templateText(fault == Fault::NearlyFullDisk ? 150 : 1200, "new"));
    larger.open(QIODevice::ReadOnly);
    MarkerTemplate::instance().clear();
    MarkerTemplate::instance().load(larger);
    window.setWindowModified(true);

    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    const bool offersSaveAs = !system && fault == Fault::ReadOnlyFolder;
    if (offersSaveAs)
        answerer.cancelFileDialog();
    window.findChild<QAction *>(QStringLiteral("action_Save"))->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    const Seen box = answerer.seen().first();
    QVERIFY2(box.text.contains(reason), qPrintable(box.text));
    QVERIFY2(box.text.contains(offersSaveAs ? QFileInfo(path).path() : path), qPrintable(box.text));
    if (offersSaveAs)
        QCOMPARE(answerer.seen().at(1).title, QStringLiteral("Save Marker File As..."));
    QVERIFY(window.isWindowModified());

    QVERIFY(::seteuid(0) == 0);
    QCOMPARE(fileContents(kept), old);
    if (fault == Fault::LinkOnFullDisk)
        QCOMPARE(QFileInfo(path).symLinkTarget(), kept);
    QCOMPARE(entriesBelow(m_mount.path()), entries);
}

QTEST_MAIN(TestSaveFaults)

#include "tst_savefaults.moc"
