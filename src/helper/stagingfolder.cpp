/*
 * Opens the caller's staging folder, and each entry relative to it, for the root helper without
 * following a final symbolic link, then checks what fstat reports on the open descriptors. open
 * must succeed first, because openEntry resolves names through the held folder descriptor.
 * openEntry leaves a StagedFile whose descriptor still names the checked file even if the caller
 * later swaps names. removeEntry unlinks the staged name once its content has been installed.
 */
#include "helper/stagingfolder.h"

#include "keldmarkerlog.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Fills %1 with the path and %2 with the system's reason, and reports the failure against that
// path.
RequestCheck::Problem openProblem(const char *text, const QString &path, int error)
{
    return HelperResult::failure(helperText(text).arg(path, systemErrorText(error)), path);
}
}

RequestCheck::Problem StagingFolder::open(const QString &path, uint ownerUid)
{
    m_path = path;
    m_fd = FileDescriptor(::open(QFile::encodeName(path).constData(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC));
    // Saved at once, before fstat or building a message can overwrite errno.
    const int openError = errno;
    struct stat status;
    // O_NOFOLLOW|O_DIRECTORY fails on a link or a file alike: neither is the caller's folder.
    if (!m_fd.isValid() && (openError == ENOTDIR || openError == ELOOP))
        return HelperResult::failure(helperText("Refused staging directory %1: not a directory").arg(path), path);
    if (!m_fd.isValid())
        return openProblem("Refused staging directory %1: %2", path, openError);
    if (::fstat(m_fd.get(), &status) != 0)
        return openProblem("Refused staging directory %1: %2", path, errno);
    // Checked on the held descriptor, so the result covers the directory that later openat calls
    // use.
    return RequestCheck::checkStagingDirStatus(path, status, ownerUid);
}

RequestCheck::Problem StagingFolder::openEntry(const QString &name, qint64 maxSize, uint ownerUid, StagedFile *file) const
{
    file->name = name;
    file->sourcePath = m_path + QLatin1Char('/') + name;
    file->maxSize = maxSize;
    // O_NONBLOCK: a lease the caller holds on its own file must not stall the root helper.
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Resolves the name relative to the folder descriptor, not the path; O_NOFOLLOW makes a final
    // link fail with ELOOP.
    file->fd = FileDescriptor(::openat(m_fd.get(), QFile::encodeName(name).constData(), flags));
    const int openError = errno;
    struct stat status;
    if (!file->fd.isValid() && openError == ELOOP)
        return HelperResult::failure(helperText("Refused staged file %1: not a regular file, a symbolic link").arg(file->sourcePath), file->sourcePath);
    if (!file->fd.isValid())
        return openProblem("Refused staged file %1: %2", file->sourcePath, openError);
    if (::fstat(file->fd.get(), &status) != 0)
        return openProblem("Refused staged file %1: %2", file->sourcePath, errno);
    // The descriptor stays open in `file`, so a later copy reads the inode that passed these
    // checks.
    return RequestCheck::checkStagedFileStatus(file->sourcePath, status, ownerUid, maxSize);
}

// A failure is logged, not returned, since the install has already succeeded.
void StagingFolder::removeEntry(const StagedFile &file) const
{
    if (::unlinkat(m_fd.get(), QFile::encodeName(file.name).constData(), 0) == 0)
        return;
    // Taken before logging, which may change errno.
    const QString reason = systemErrorText(errno);
    qCWarning(KELD_MARKER) << "installed but cannot remove the staged" << file.sourcePath << ":" << reason;
}
