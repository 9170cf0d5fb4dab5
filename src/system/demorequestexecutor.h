#pragma once

#include "system/privilegedrequest.h"

/**
 * Answers privileged requests inside the demo system without root.
 *
 * Writes the file keys of `update` below the sysroot and moves staged fonts
 * into the sysroot's CUPS font folders, so saving works as it would on a
 * real server; group changes and the CUPS restart only go to the log,
 * because the demo must never touch the real machine.
 */
class DemoRequestExecutor
{
    Q_DECLARE_TR_FUNCTIONS(DemoRequestExecutor)

public:
    DemoRequestExecutor(const QString &sysroot, const QString &stagingDir);

    PrivilegedRequest::Result execute(const QString &action, const QVariantMap &arguments) const;

    /// The staging directory the font installer fills, below the system temporary directory.
    static QString stagingDir();

private:
    PrivilegedRequest::Result update(const QVariantMap &arguments) const;
    PrivilegedRequest::Result installFont(const QVariantMap &arguments) const;
    PrivilegedRequest::Result writeFile(const QString &key, const QVariant &value) const;
    PrivilegedRequest::Result moveStaged(const QString &name, QLatin1String targetDir) const;

    QString m_sysroot;
    QString m_stagingDir;
};
