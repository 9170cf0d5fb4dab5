#pragma once

#include "helper/helperactions.h"
#include "protocol/requestids.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

/**
 * A temporary filesystem root with the folders the helper writes to and a
 * staging directory owned by the test user, as the font installer leaves it.
 */
class HelperTestRoot
{
public:
    HelperTestRoot()
    {
        for (const char *dir : {"/etc/cups", "/usr/share/cups/charsets", "/usr/share/cups/fonts"})
            QDir().mkpath(path(QLatin1String(dir)));
        QDir().mkpath(stagingDir());
        ::chmod(QFile::encodeName(stagingDir()).constData(), 0755);
    }

    QString root() const
    {
        return m_dir.path();
    }
    QString path(const QString &logicalPath) const
    {
        return m_dir.path() + logicalPath;
    }
    QString stagingDir() const
    {
        return path(RequestIds::stagingDirFor(::getuid()));
    }
    QString staged(const QString &name) const
    {
        return stagingDir() + QLatin1Char('/') + name;
    }

    static bool write(const QString &filePath, const QByteArray &content)
    {
        QFile file(filePath);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    /// A staged file as the font installer writes it: readable and writable by its owner only.
    bool stage(const QString &name, const QByteArray &content) const
    {
        return write(staged(name), content) && ::chmod(QFile::encodeName(staged(name)).constData(), 0600) == 0;
    }
    static QByteArray read(const QString &filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static struct stat status(const QString &filePath)
    {
        struct stat result = {};
        ::lstat(QFile::encodeName(filePath).constData(), &result);
        return result;
    }

    /// Hidden entries of a folder: a temporary or kept file left there would be litter in a system folder.
    static QStringList hiddenEntries(const QString &dirPath)
    {
        return QDir(dirPath).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    /// Every entry below the root with its kind, mode, owner and content, links not followed.
    QStringList snapshot() const
    {
        QStringList entries;
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            const struct stat st = status(entry);
            const QByteArray content = S_ISREG(st.st_mode) ? read(entry) : QFile::symLinkTarget(entry).toUtf8();
            entries << QStringLiteral("%1 %2 %3 %4")
                           .arg(entry.mid(root().size()))
                           .arg(st.st_mode, 0, 8)
                           .arg(st.st_uid)
                           .arg(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
        }
        entries.sort();
        return entries;
    }

private:
    QTemporaryDir m_dir;
};
