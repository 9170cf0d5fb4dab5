/*
 * Stages several file replacements and commits them as a group, using POSIX calls. stage writes
 * each new content into a unique hidden file beside its target, syncs and closes it, and records
 * an Entry. commit renames the entries in order, first keeping a hard link to each old file; on
 * the first failure, putBack undoes every entry already replaced. After all the renames the
 * folders are synced and the hard links dropped. The destructor unlinks staged files that were
 * never renamed.
 */
#include "system/filereplacement.h"

#include "keldmarkerlog.h"
#include "system/filewriting.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// System calls take the name in the local file-name encoding.
QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}
}

// Entries that were replaced no longer have a file under their staged name, and putBack clears the
// staged name of those it undid.
FileReplacement::~FileReplacement()
{
    for (const Entry &entry : qAsConst(m_entries)) {
        if (!entry.replaced && !entry.staged.isEmpty())
            ::unlink(encoded(entry.staged).constData());
    }
}

bool FileReplacement::stage(const QString &path, const QByteArray &content, QString *errorText)
{
    const QFileInfo info(path);
    // For /etc/cups/cupsd.conf the template is /etc/cups/.cupsd.conf.XXXXXX. mkostemp fills in the
    // Xs within `staged` itself, and keeping the file in the same folder lets the later rename
    // stay within one file system.
    QByteArray staged = encoded(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(staged.data(), O_CLOEXEC);
    if (fd < 0) {
        *errorText = tr("Unable to write %1: %2").arg(path, FileWriting::systemErrorText(errno));
        return false;
    }
    // Configuration files of the print system are readable by everyone, as the helper leaves them.
    const bool written = ::fchmod(fd, 0644) == 0 && FileWriting::writeAll(fd, content.constData(), content.size()) && ::fsync(fd) == 0;
    // errno is saved here because close may overwrite it.
    const int errorNumber = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(staged.constData());
        *errorText = tr("Unable to write %1: %2").arg(path, FileWriting::systemErrorText(written ? errno : errorNumber));
        return false;
    }
    m_entries.append({path, QFile::decodeName(staged), QString(), false});
    return true;
}

bool FileReplacement::commit(QString *errorText)
{
    // Entries are replaced in staging order. After a failure the earlier entries are put back and
    // the failing entry's error is returned.
    for (Entry &entry : m_entries) {
        if (!replace(entry, errorText)) {
            putBack();
            return false;
        }
    }
    // The renames are synced before the second names of the old files are removed.
    syncFolders();
    for (const Entry &entry : qAsConst(m_entries)) {
        if (!entry.previous.isEmpty())
            ::unlink(encoded(entry.previous).constData());
    }
    return true;
}

// lstat is used so that a symbolic link at the path is itself replaced. A folder is refused with
// EISDIR. A missing target (ENOENT) is simply created, with `previous` left empty.
bool FileReplacement::replace(Entry &entry, QString *errorText)
{
    const QByteArray path = encoded(entry.path);
    struct stat status;
    int errorNumber = 0;
    if (::lstat(path.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            errorNumber = EISDIR;
        } else {
            // A second name for the old file (a link stays a link): putting it back is one rename.
            const QString previous = entry.staged + QStringLiteral(".previous");
            if (::link(path.constData(), encoded(previous).constData()) == 0)
                entry.previous = previous;
            else
                errorNumber = errno;
        }
    } else if (errno != ENOENT) {
        errorNumber = errno;
    }
    if (errorNumber == 0 && ::rename(encoded(entry.staged).constData(), path.constData()) != 0)
        errorNumber = errno;
    if (errorNumber != 0) {
        *errorText = tr("Unable to replace %1: %2").arg(entry.path, FileWriting::systemErrorText(errorNumber));
        // The failing entry gives up its own second name, because putBack only looks at entries
        // marked as replaced.
        if (!entry.previous.isEmpty())
            ::unlink(encoded(entry.previous).constData());
        entry.previous.clear();
        return false;
    }
    entry.replaced = true;
    return true;
}

// An entry with a second name gets its old file renamed back; one without one was a new file and
// is unlinked. A failure here is only logged, and every replaced entry is still visited.
void FileReplacement::putBack()
{
    for (Entry &entry : m_entries) {
        if (!entry.replaced)
            continue;
        const QByteArray path = encoded(entry.path);
        const bool restored = entry.previous.isEmpty() ? ::unlink(path.constData()) == 0
                                                       : ::rename(encoded(entry.previous).constData(), path.constData()) == 0;
        if (!restored)
            qCWarning(KELD_MARKER, "Could not put back %s: %s", path.constData(), qUtf8Printable(FileWriting::systemErrorText(errno)));
        entry.replaced = false;
        entry.previous.clear();
        // The staged name is gone with the rename; nothing is left to remove.
        entry.staged.clear();
    }
    syncFolders();
}

// The QSet syncs a folder only once, even when several targets share it. A failing sync is logged
// but fails nothing.
void FileReplacement::syncFolders() const
{
    QSet<QString> folders;
    for (const Entry &entry : m_entries)
        folders.insert(QFileInfo(entry.path).absolutePath());
    for (const QString &folder : qAsConst(folders)) {
        QString problem;
        if (!FileWriting::syncFolder(folder, &problem))
            qCWarning(KELD_MARKER, "Could not sync %s: %s", qUtf8Printable(folder), qUtf8Printable(problem));
    }
}
