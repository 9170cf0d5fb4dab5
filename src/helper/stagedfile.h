#pragma once

#include "helper/helperresult.h"
#include "helper/requestcheck.h"

#include <QString>

#include <sys/types.h>

/// Owns one open file descriptor and closes it when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1);
    ~FileDescriptor();
    FileDescriptor(FileDescriptor &&other) noexcept;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const
    {
        return m_fd;
    }
    bool isValid() const
    {
        return m_fd >= 0;
    }

private:
    int m_fd;
};

/**
 * A file the caller left in the staging folder, held open since it was checked.
 *
 * The caller owns the staging folder and may swap any name in it at any time;
 * only the descriptor still names the file that passed the checks.
 */
struct StagedFile {
    QString name;
    QString sourcePath;
    qint64 maxSize = 0;
    FileDescriptor fd;
};

/// The caller's staging folder, opened without following links and checked on the open descriptor.
class StagingFolder
{
public:
    RequestCheck::Problem open(const QString &path, uint ownerUid);
    RequestCheck::Problem openEntry(const QString &name, qint64 maxSize, uint ownerUid, StagedFile *file) const;
    /// Removes the staged name once its content is installed; a failure only leaves the caller's copy behind.
    void removeEntry(const StagedFile &file) const;

private:
    QString m_path;
    FileDescriptor m_fd;
};

/// A root-owned folder that receives copies, never the caller's own inodes.
class TargetFolder
{
public:
    /// Opens the existing folder at `path`; `forSource` is the first staged file that needs it.
    RequestCheck::Problem open(const QString &path, const QString &forSource);
    /// Copies `file` into a fresh root-owned 0644 file and renames that over the entry of the same name.
    HelperResult install(const StagedFile &file) const;

    QString path() const
    {
        return m_path;
    }

private:
    FileDescriptor createTemporary(const QByteArray &name, QByteArray *tempName) const;
    QString fillRootOwned(int fd, const StagedFile &file) const;

    QString m_path;
    FileDescriptor m_fd;
};
