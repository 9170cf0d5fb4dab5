#pragma once

#include "helper/filedescriptor.h"
#include "helper/helperresult.h"
#include "helper/requestcheck.h"

#include <QString>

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
