#pragma once

#include "helper/commandrunner.h"
#include "helper/helperresult.h"
#include "helper/requestcheck.h"

#include <QVariantMap>

struct FontInstall;

/**
 * The two root-side actions, acting below a filesystem root.
 *
 * Production uses "/" and real programs; tests use a temporary folder and a
 * runner that records. Each action checks the whole request first, so a
 * refused request writes, installs and runs nothing.
 */
class HelperActions
{
public:
    HelperActions(const QString &root, CommandRunner &runner, RequestCheck::UserExists userExists = RequestCheck::systemUserExists);

    /// Replaces the three CUPS files, changes group memberships and restarts CUPS.
    HelperResult update(const QVariantMap &arguments) const;
    /// Installs root-owned copies of the charset file and fonts `callerUid` staged, then removes the staged files.
    HelperResult installFont(const QVariantMap &arguments, uint callerUid) const;

    /// The staging directory below the root, as the font installer fills it.
    QString stagingDir() const;

private:
    QString path(const QString &logicalPath) const;
    HelperResult writeFile(const QString &logicalPath, const QByteArray &content) const;
    void changeGroup(const QString &key, const QStringList &users) const;
    HelperResult restartCups() const;
    RequestCheck::Problem prepareInstall(const QVariantMap &arguments, uint callerUid, FontInstall *install) const;

    QString m_root;
    CommandRunner &m_runner;
    RequestCheck::UserExists m_userExists;
};
