#pragma once

#include "helper/filedescriptor.h"
#include "helper/helperresult.h"
#include "helper/requestcheck.h"
#include "helper/stagingfolder.h"

#include <QByteArray>
#include <QString>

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
