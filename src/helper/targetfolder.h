#pragma once

#include "helper/filedescriptor.h"
#include "helper/helperresult.h"
#include "helper/requestcheck.h"
#include "helper/stagingfolder.h"

#include <QByteArray>
#include <QString>

#include <functional>

/**
 * What stood at a name before the helper replaced it, kept as a second hidden
 * name of the same inode: putting it back needs no free space and brings back
 * content, owner, mode, or a symbolic link exactly as they were.
 */
struct KeptEntry {
    QByteArray name;
    QByteArray keptName; // empty when nothing stood at the name
};

/// A root-owned folder that receives fresh root-owned files, never the caller's own inodes.
class TargetFolder
{
public:
    /// Opens the existing folder at `path`; `forSource` is the path a failure is reported for.
    RequestCheck::Problem open(const QString &path, const QString &forSource);
    /// Copies `file` into a fresh root-owned 0644 file and renames that over the entry of the same name.
    HelperResult install(const StagedFile &file) const;
    /// Replaces the entry `name` with a fresh root-owned 0644 file holding `content`; returns the reason it failed.
    QString write(const QString &name, const QByteArray &content) const;

    /// Keeps what stands at `name` under a hidden second name until it is restored or discarded.
    QString keep(const QString &name, KeptEntry *kept) const;
    /// Puts the kept entry back under its name, or removes the name when nothing stood there.
    QString restore(const KeptEntry &kept) const;
    void discard(const KeptEntry &kept) const;

    QString path() const
    {
        return m_path;
    }
    QString pathOf(const QString &name) const
    {
        return m_path + QLatin1Char('/') + name;
    }

private:
    QString replace(const QByteArray &name, const std::function<QString(int fd)> &fill) const;
    FileDescriptor createTemporary(const QByteArray &name, QByteArray *tempName) const;
    QString syncFolder() const;

    QString m_path;
    FileDescriptor m_fd;
};
