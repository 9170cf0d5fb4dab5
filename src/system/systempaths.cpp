/*
 * Maps logical system paths onto the prefix from KELD_MARKER_SYSROOT and back, reading the
 * variable anew on every call, so resolve and logical always agree with the current environment.
 */
#include "system/systempaths.h"

#include <QDir>

QString SystemPaths::sysroot()
{
    QString root = qEnvironmentVariable("KELD_MARKER_SYSROOT");
    if (root.isEmpty())
        return root;
    root = QDir::cleanPath(QDir(root).absolutePath());
    return root == QLatin1String("/") ? QString() : root;
}

QString SystemPaths::resolve(QLatin1String logicalPath)
{
    return resolve(QString(logicalPath));
}

QString SystemPaths::resolve(const QString &logicalPath)
{
    return sysroot() + logicalPath;
}

QString SystemPaths::logical(const QString &path)
{
    const QString root = sysroot();
    if (root.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        return path;
    // Only a path strictly below the root loses the prefix: with root /tmp/demo, /tmp/demo/etc/x
    // becomes /etc/x, while /tmp/demoX stays as it is.
    return path.mid(root.size());
}
