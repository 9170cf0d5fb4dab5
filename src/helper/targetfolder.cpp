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
constexpr int MaxTemporaryAttempts = 100;
// ".", the stem, "." and six random characters must stay within NAME_MAX.
constexpr int MaxTemporaryStemBytes = 240;

QByteArray randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, Qt::Uninitialized);
    for (char &c : suffix)
        c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return suffix;
}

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
        if (!writeAll(to, buffer.constData(), got))
            return systemErrorText(errno);
    }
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
    const QByteArray name = QFile::encodeName(file.name);
    const QString target = m_path + QLatin1Char('/') + file.name;
    QByteArray tempName;
    const FileDescriptor temp = createTemporary(name, &tempName);
    const int createError = errno;
    if (!temp.isValid())
        return HelperResult::failure(helperText("Unable to install %1 as %2: %3").arg(file.sourcePath, target, systemErrorText(createError)), file.sourcePath);
    QString problem = fillRootOwned(temp.get(), file);
    // renameat replaces a link itself and refuses a directory, so nothing else at the target is ever touched.
    if (problem.isEmpty() && ::renameat(m_fd.get(), tempName.constData(), m_fd.get(), name.constData()) == 0)
        return HelperResult::success();
    if (problem.isEmpty())
        problem = systemErrorText(errno);
    ::unlinkat(m_fd.get(), tempName.constData(), 0);
    return HelperResult::failure(helperText("Unable to install %1 as %2: %3").arg(file.sourcePath, target, problem), file.sourcePath);
}

FileDescriptor TargetFolder::createTemporary(const QByteArray &name, QByteArray *tempName) const
{
    for (int attempt = 0; attempt < MaxTemporaryAttempts; ++attempt) {
        *tempName = '.' + name.left(MaxTemporaryStemBytes) + '.' + randomSuffix();
        const int fd = ::openat(m_fd.get(), tempName->constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return FileDescriptor(fd);
    }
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
        const QString reason = systemErrorText(errno);
        qCWarning(KELD_MARKER) << "cannot give" << m_path << file.name << "to root:" << reason;
    }
    if (::fchmod(fd, InstalledMode) != 0 || ::fsync(fd) != 0)
        return systemErrorText(errno);
    return QString();
}
