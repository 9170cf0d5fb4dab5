#include "system/filewriting.h"

#include "keldmarkerlog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
QString translated(const char *text)
{
    return QCoreApplication::translate("FileWriting", text);
}

// Qt's file engine reports a write that came up short as an error without a
// reason; errno, read right after the call, still holds the system's.
QString failureReason(const QIODevice &device, int errorNumber, const QString &lastResort)
{
    const QString text = device.errorString();
    const bool meaningful = !text.isEmpty() && text != QCoreApplication::translate("QIODevice", "Unknown error");
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    if (meaningful && (!file || file->error() != QFileDevice::NoError))
        return text;
    if (errorNumber != 0)
        return FileWriting::systemErrorText(errorNumber);
    return lastResort;
}

// Where a save file really goes: beside the target of a link, as QSaveFile writes there.
QString realFolder(const QString &path)
{
    const QFileInfo info(path);
    const QString target = info.exists() ? info.canonicalFilePath() : QString();
    return QFileInfo(target.isEmpty() ? info.absoluteFilePath() : target).absolutePath();
}
}

QString FileWriting::systemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool FileWriting::writeAll(QIODevice &device, const QByteArray &bytes, QString *errorText)
{
    errno = 0;
    const qint64 written = device.write(bytes);
    const int errorNumber = errno;
    if (written == bytes.size())
        return true;
    if (errorText)
        *errorText = failureReason(device, errorNumber, translated(QT_TRANSLATE_NOOP("FileWriting", "only %1 of %2 bytes could be written")).arg(qMax<qint64>(written, 0)).arg(bytes.size()));
    return false;
}

bool FileWriting::writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error would loop for ever.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QString FileWriting::replaceRefusal(const QString &path)
{
    const QString folder = realFolder(path);
    // The effective ids decide, as they do for the rename that a replacement needs.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return QString();
    const int errorNumber = errno;
    // A missing folder is no question of rights; opening the file reports it.
    if (errorNumber != EACCES && errorNumber != EPERM && errorNumber != EROFS)
        return QString();
    return translated(QT_TRANSLATE_NOOP("FileWriting", "The folder %1 does not let you create files (%2). %3 could only be overwritten in place there, "
                      "and a failed write would leave half a file, so it is not saved. Save the template under another name."))
        .arg(folder, systemErrorText(errorNumber), QFileInfo(path).fileName());
}

bool FileWriting::replaceFile(const QString &path, const ContentWriter &write, QString *errorText)
{
    const QString refusal = replaceRefusal(path);
    if (!refusal.isEmpty()) {
        *errorText = refusal;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *errorText = file.errorString();
        return false;
    }
    QString reason;
    if (!write(file, &reason)) {
        file.cancelWriting();
        *errorText = reason.isEmpty() ? translated(QT_TRANSLATE_NOOP("FileWriting", "the file could not be written")) : reason;
        return false;
    }
    // Flushed here, so that what the buffer still holds fails while the save can be cancelled.
    errno = 0;
    if (!file.flush()) {
        *errorText = failureReason(file, errno, translated(QT_TRANSLATE_NOOP("FileWriting", "the file could not be written")));
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        *errorText = failureReason(file, errno, translated(QT_TRANSLATE_NOOP("FileWriting", "the file could not be put in place")));
        return false;
    }
    QString syncProblem;
    if (!syncFolder(realFolder(path), &syncProblem))
        qCWarning(KELD_MARKER, "%s is saved, but its folder could not be synced: %s", qUtf8Printable(path), qUtf8Printable(syncProblem));
    return true;
}

bool FileWriting::syncFolder(const QString &folder, QString *errorText)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *errorText = systemErrorText(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}
