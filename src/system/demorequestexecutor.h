#pragma once

#include "system/privilegedrequest.h"

class FileReplacement;

/**
 * Answers privileged requests inside the demo system without root.
 *
 * Replaces the file keys of `update` below the sysroot and installs staged
 * fonts into the sysroot's CUPS font folders the way the helper does: every
 * file written beside its target, synced and renamed into place, all files of
 * one request or none. Group changes and the CUPS restart are never run,
 * because the demo must never touch the real machine; the administrator is
 * told what the helper would have run instead.
 */
class DemoRequestExecutor
{
    Q_DECLARE_TR_FUNCTIONS(DemoRequestExecutor)

public:
    DemoRequestExecutor(const QString &sysroot, const QString &stagingDir);

    PrivilegedRequest::Result execute(const QString &action, const QVariantMap &arguments) const;
    /// `execute`, and after a request that succeeded one information box lists what the helper would have run.
    PrivilegedRequest::Result executeShowingCommands(const QString &action, const QVariantMap &arguments) const;

    /// The commands the root helper runs for a request: each group change, in key and list order, then the CUPS restart.
    static QStringList helperCommands(const QString &action, const QVariantMap &arguments);

    /// The staging folder the font installer fills: the caller's own, below the sysroot.
    static QString stagingDir();

private:
    PrivilegedRequest::Result update(const QVariantMap &arguments) const;
    PrivilegedRequest::Result installFont(const QVariantMap &arguments) const;
    bool stageFile(FileReplacement &replacement, const QString &key, const QVariant &value, QString *errorText) const;
    bool stageFont(FileReplacement &replacement, const QString &name, QLatin1String targetDir, QString *errorText) const;

    QString m_sysroot;
    QString m_stagingDir;
};
