#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>

/**
 * A file nobody may write, or a folder nobody may create files in, not even
 * root: read-only for users, and for root (who ignores permission bits) also
 * immutable. Undone when it goes.
 */
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path)
        : m_path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | searchable());
        if (QFileInfo(path).isWritable())
            m_immutable = QProcess::execute(QStringLiteral("/usr/bin/chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("/usr/bin/chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | searchable());
    }
    bool isReadOnly() const
    {
        return !QFileInfo(m_path).isWritable();
    }

private:
    QFile::Permissions searchable() const
    {
        return QFileInfo(m_path).isDir() ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther : QFile::Permissions();
    }

    QString m_path;
    bool m_immutable = false;
};
