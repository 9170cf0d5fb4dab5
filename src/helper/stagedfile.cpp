/*
 * Lets the root helper install copies of files that a caller left in its own staging folder into a
 * root-owned folder. StagingFolder opens the folder, and then each entry relative to it, without
 * following a final link, and checks what fstat reports on the open descriptors. Each StagedFile
 * keeps the descriptor of the file that passed those checks, so later name swaps by the caller do
 * not change what is read. TargetFolder::install copies that content into a fresh hidden temporary
 * file, makes it root-owned 0644, syncs it and renames it over the target name, unlinking the
 * temporary on any failure. StagingFolder::open must come before openEntry, and TargetFolder::open
 * before install.
 */
#include "helper/stagedfile.h"

#include "keldmarkerlog.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Mode that fillRootOwned gives every installed file: the owner may read and write, everyone else
// may only read.
constexpr mode_t InstalledMode = 0644;
constexpr int CopyChunkSize = 64 * 1024;
// createTemporary gives up after this many name collisions and reports EEXIST.
constexpr int MaxTemporaryAttempts = 100;
// ".", the stem, "." and six random characters must stay within NAME_MAX.
constexpr int MaxTemporaryStemBytes = 240;

// Translates a helper sentence in the context "KeldAdminMarkerHelper"; the %1 and %2 markers are
// filled by the caller afterwards.
QString helperText(const char *text)
{
    return QCoreApplication::translate("KeldAdminMarkerHelper", text);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// Draws each of the six characters from the table with the system random generator; sizeof letters
// - 1 leaves out the terminating NUL, so it is never picked.
QByteArray randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, Qt::Uninitialized);
    for (char &c : suffix)
        c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return suffix;
}

// Retries on EINTR and moves past short writes until every byte is taken; an error, or a write
// that takes nothing, returns false.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// pread keeps the staged descriptor's offset out of play; the cap holds even if the caller grows the file now.
QString copyContent(const StagedFile &file, int to)
{
    QByteArray buffer(CopyChunkSize, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        // Reads at offset `copied`, so a 150 KiB file takes reads of 64, 64 and 22 KiB, and then a
        // read of 0 ends the copy with an empty result.
        const ssize_t got = ::pread(file.fd.get(), buffer.data(), size_t(buffer.size()), copied);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errorText(errno);
        if (got == 0)
            return QString();
        copied += got;
        // The cap is checked before each chunk is written: with maxSize 100000, a 131072-byte file
        // passes the first 65536-byte chunk and fails on the second, so that chunk is never
        // written.
        if (copied > file.maxSize)
            return helperText("larger than %1 bytes").arg(file.maxSize);
        if (!writeAll(to, buffer.constData(), got))
            return errorText(errno);
    }
}

// Fills %1 with the path and %2 with the system's reason, and reports the failure against that
// path.
RequestCheck::Problem openProblem(const char *text, const QString &path, int error)
{
    return HelperResult::failure(helperText(text).arg(path, errorText(error)), path);
}
}

FileDescriptor::FileDescriptor(int fd)
    : m_fd(fd)
{
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Leaves the source at -1, so only one object ever closes the descriptor.
FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

// The self-move guard keeps a descriptor from being closed and then kept; otherwise the held
// descriptor is closed before the new one is taken.
FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

RequestCheck::Problem StagingFolder::open(const QString &path, uint ownerUid)
{
    m_path = path;
    m_fd = FileDescriptor(::open(QFile::encodeName(path).constData(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC));
    // errno is saved at once, before fstat or building a message can overwrite it.
    const int openError = errno;
    struct stat status;
    // O_NOFOLLOW|O_DIRECTORY fails on a link or a file alike: neither is the caller's folder.
    if (!m_fd.isValid() && (openError == ENOTDIR || openError == ELOOP))
        return HelperResult::failure(helperText("Refused staging directory %1: not a directory").arg(path), path);
    if (!m_fd.isValid())
        return openProblem("Refused staging directory %1: %2", path, openError);
    if (::fstat(m_fd.get(), &status) != 0)
        return openProblem("Refused staging directory %1: %2", path, errno);
    // The checks run on the held descriptor, so they apply to the very directory that openEntry
    // later resolves names in.
    return RequestCheck::checkStagingDirStatus(path, status, ownerUid);
}

// Fills the name, path and cap into `file` before opening, so every failure message and the later
// copy can name the source path.
RequestCheck::Problem StagingFolder::openEntry(const QString &name, qint64 maxSize, uint ownerUid, StagedFile *file) const
{
    file->name = name;
    file->sourcePath = m_path + QLatin1Char('/') + name;
    file->maxSize = maxSize;
    // O_NONBLOCK: a lease the caller holds on its own file must not stall the root helper.
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // openat resolves the name relative to the checked folder descriptor rather than the path, and
    // O_NOFOLLOW refuses a final link with ELOOP.
    file->fd = FileDescriptor(::openat(m_fd.get(), QFile::encodeName(name).constData(), flags));
    const int openError = errno;
    struct stat status;
    if (!file->fd.isValid() && openError == ELOOP)
        return HelperResult::failure(helperText("Refused staged file %1: not a regular file, a symbolic link").arg(file->sourcePath), file->sourcePath);
    if (!file->fd.isValid())
        return openProblem("Refused staged file %1: %2", file->sourcePath, openError);
    if (::fstat(file->fd.get(), &status) != 0)
        return openProblem("Refused staged file %1: %2", file->sourcePath, errno);
    // On success `file->fd` stays open on this checked inode, and copyContent reads from it later.
    return RequestCheck::checkStagedFileStatus(file->sourcePath, status, ownerUid, maxSize);
}

// A failure is only logged; the install it follows has already succeeded.
void StagingFolder::removeEntry(const StagedFile &file) const
{
    if (::unlinkat(m_fd.get(), QFile::encodeName(file.name).constData(), 0) == 0)
        return;
    // Taken before logging, which may change errno.
    const QString reason = errorText(errno);
    qCWarning(KELD_MARKER) << "installed but cannot remove the staged" << file.sourcePath << ":" << reason;
}

// No ownership check happens here; a failure is reported for `forSource`, so the user sees which
// staged file needed the folder.
RequestCheck::Problem TargetFolder::open(const QString &path, const QString &forSource)
{
    m_path = path;
    m_fd = FileDescriptor(::open(QFile::encodeName(path).constData(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC));
    const int openError = errno;
    if (m_fd.isValid())
        return std::nullopt;
    return HelperResult::failure(helperText("Unable to open the folder %1: %2").arg(path, errorText(openError)), forSource);
}

// Creates the temporary, fills it, then renames it onto `name`; on any failure the temporary is
// removed and the old target entry stays as it was.
HelperResult TargetFolder::install(const StagedFile &file) const
{
    const QByteArray name = QFile::encodeName(file.name);
    const QString target = m_path + QLatin1Char('/') + file.name;
    QByteArray tempName;
    const FileDescriptor temp = createTemporary(name, &tempName);
    // Saved before the message is built, which may overwrite errno.
    const int createError = errno;
    if (!temp.isValid())
        return HelperResult::failure(helperText("Unable to install %1 as %2: %3").arg(file.sourcePath, target, errorText(createError)), file.sourcePath);
    QString problem = fillRootOwned(temp.get(), file);
    // renameat replaces a link itself and refuses a directory, so nothing else at the target is ever touched.
    if (problem.isEmpty() && ::renameat(m_fd.get(), tempName.constData(), m_fd.get(), name.constData()) == 0)
        return HelperResult::success();
    // An empty problem here means the rename failed, so errno holds the reason from renameat.
    if (problem.isEmpty())
        problem = errorText(errno);
    ::unlinkat(m_fd.get(), tempName.constData(), 0);
    return HelperResult::failure(helperText("Unable to install %1 as %2: %3").arg(file.sourcePath, target, problem), file.sourcePath);
}

// Builds names such as ".cupsd.conf.Ab3xYz", using at most 240 bytes of the stem so the whole name
// stays at 248 bytes or fewer. O_EXCL retries only when a name already exists; any other error
// returns at once with errno set, and mode 0600 keeps the file private while it is filled.
FileDescriptor TargetFolder::createTemporary(const QByteArray &name, QByteArray *tempName) const
{
    for (int attempt = 0; attempt < MaxTemporaryAttempts; ++attempt) {
        *tempName = '.' + name.left(MaxTemporaryStemBytes) + '.' + randomSuffix();
        const int fd = ::openat(m_fd.get(), tempName->constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return FileDescriptor(fd);
    }
    // After every attempt collides, the caller reports EEXIST as the reason.
    errno = EEXIST;
    return FileDescriptor();
}

// Returns the reason the new file is unusable, or nothing.
QString TargetFolder::fillRootOwned(int fd, const StagedFile &file) const
{
    const QString copyProblem = copyContent(file, fd);
    if (!copyProblem.isEmpty())
        return copyProblem;
    // Root created the file, so only the group can differ (a set-group-ID folder); that is no reason to fail.
    if (::fchown(fd, 0, 0) != 0) {
        const QString reason = errorText(errno);
        qCWarning(KELD_MARKER) << "cannot give" << m_path << file.name << "to root:" << reason;
    }
    if (::fchmod(fd, InstalledMode) != 0 || ::fsync(fd) != 0)
        return errorText(errno);
    return QString();
}
