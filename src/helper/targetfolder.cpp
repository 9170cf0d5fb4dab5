#include "helper/targetfolder.h"

#include "keldmarkerlog.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t InstalledMode = 0644;
constexpr int CopyChunkSize = 64 * 1024;
constexpr int MaxHiddenNameAttempts = 100;
// ".", the stem, "." and six random characters must stay within NAME_MAX.
constexpr int MaxHiddenStemBytes = 240;

QByteArray hiddenName(const QByteArray &name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, Qt::Uninitialized);
    for (char &c : suffix)
        c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return '.' + name.left(MaxHiddenStemBytes) + '.' + suffix;
}

// A short write is retried for the rest; a write that takes nothing is a failure with the system's reason.
QString writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return systemErrorText(errno);
        if (written == 0)
            return systemErrorText(ENOSPC);
        data += written;
        size -= written;
    }
    return QString();
}

// pread keeps the staged descriptor's offset out of play; the cap holds even if the caller grows the file now.
QString copyContent(const StagedFile &file, int to)
{
    QByteArray buffer(CopyChunkSize, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const ssize_t got = ::pread(file.fd.get(), buffer.data(), size_t(buffer.size()), copied);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemErrorText(errno);
        if (got == 0)
            return QString();
        copied += got;
        if (copied > file.maxSize)
            return helperText("larger than %1 bytes").arg(file.maxSize);
        const QString problem = writeAll(to, buffer.constData(), got);
        if (!problem.isEmpty())
            return problem;
    }
}

// Root created the file, so only the group can differ (a set-group-ID folder); that is no reason to fail.
QString makeRootOwnedAndSync(int fd, const QString &path)
{
    if (::fchown(fd, 0, 0) != 0) {
        const QString reason = systemErrorText(errno);
        qCWarning(KELD_MARKER) << "cannot give" << path << "to root:" << reason;
    }
    if (::fchmod(fd, InstalledMode) != 0 || ::fsync(fd) != 0)
        return systemErrorText(errno);
    return QString();
}
}

RequestCheck::Problem TargetFolder::open(const QString &path, const QString &forSource)
{
    m_path = path;
    m_fd = FileDescriptor(::open(QFile::encodeName(path).constData(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC));
    const int openError = errno;
    if (m_fd.isValid())
        return std::nullopt;
    return HelperResult::failure(helperText("Unable to open the folder %1: %2").arg(path, systemErrorText(openError)), forSource);
}

HelperResult TargetFolder::install(const StagedFile &file) const
{
    const QString problem = replace(QFile::encodeName(file.name), [&file](int fd) { return copyContent(file, fd); });
    if (problem.isEmpty())
        return HelperResult::success();
    return HelperResult::failure(helperText("Unable to install %1 as %2: %3").arg(file.sourcePath, pathOf(file.name), problem), file.sourcePath);
}

QString TargetFolder::write(const QString &name, const QByteArray &content) const
{
    return replace(QFile::encodeName(name), [&content](int fd) { return writeAll(fd, content.constData(), content.size()); });
}

// The new content is complete and on disk before its name changes; until then the old entry stays untouched.
QString TargetFolder::replace(const QByteArray &name, const std::function<QString(int fd)> &fill) const
{
    QByteArray tempName;
    const FileDescriptor temp = createTemporary(name, &tempName);
    if (!temp.isValid())
        return systemErrorText(errno);
    QString problem = fill(temp.get());
    if (problem.isEmpty())
        problem = makeRootOwnedAndSync(temp.get(), pathOf(QFile::decodeName(name)));
    // renameat replaces a link itself and refuses a directory, so nothing else at the target is ever touched.
    if (problem.isEmpty() && ::renameat(m_fd.get(), tempName.constData(), m_fd.get(), name.constData()) != 0)
        problem = systemErrorText(errno);
    if (!problem.isEmpty()) {
        ::unlinkat(m_fd.get(), tempName.constData(), 0);
        return problem;
    }
    return syncFolder();
}

FileDescriptor TargetFolder::createTemporary(const QByteArray &name, QByteArray *tempName) const
{
    for (int attempt = 0; attempt < MaxHiddenNameAttempts; ++attempt) {
        *tempName = hiddenName(name);
        const int fd = ::openat(m_fd.get(), tempName->constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return FileDescriptor(fd);
    }
    errno = EEXIST;
    return FileDescriptor();
}

// A rename is only durable once the folder that holds the names is on disk too.
QString TargetFolder::syncFolder() const
{
    if (::fsync(m_fd.get()) != 0)
        return systemErrorText(errno);
    return QString();
}

QString TargetFolder::keep(const QString &name, KeptEntry *kept) const
{
    kept->name = QFile::encodeName(name);
    kept->keptName.clear();
    struct stat status;
    if (::fstatat(m_fd.get(), kept->name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : systemErrorText(errno);
    // A folder cannot be replaced by a file; say so rather than why it cannot get a second name.
    if (S_ISDIR(status.st_mode))
        return systemErrorText(EISDIR);
    for (int attempt = 0; attempt < MaxHiddenNameAttempts; ++attempt) {
        const QByteArray candidate = hiddenName(kept->name);
        // Without AT_SYMLINK_FOLLOW a link gets the second name itself, not what it points at.
        if (::linkat(m_fd.get(), kept->name.constData(), m_fd.get(), candidate.constData(), 0) == 0) {
            kept->keptName = candidate;
            return QString();
        }
        if (errno != EEXIST)
            return systemErrorText(errno);
    }
    return systemErrorText(EEXIST);
}

QString TargetFolder::restore(const KeptEntry &kept) const
{
    if (kept.keptName.isEmpty()) {
        if (::unlinkat(m_fd.get(), kept.name.constData(), 0) != 0 && errno != ENOENT)
            return systemErrorText(errno);
        return syncFolder();
    }
    if (::renameat(m_fd.get(), kept.keptName.constData(), m_fd.get(), kept.name.constData()) != 0)
        return systemErrorText(errno);
    // When the name was never replaced both are names of one inode, and rename leaves both in place.
    discard(kept);
    return syncFolder();
}

void TargetFolder::discard(const KeptEntry &kept) const
{
    if (kept.keptName.isEmpty() || ::unlinkat(m_fd.get(), kept.keptName.constData(), 0) == 0 || errno == ENOENT)
        return;
    const QString reason = systemErrorText(errno);
    qCWarning(KELD_MARKER) << "cannot remove the kept copy" << pathOf(QFile::decodeName(kept.keptName)) << ":" << reason;
}
