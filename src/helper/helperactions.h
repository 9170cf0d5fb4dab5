#pragma once

#include "helper/commandrunner.h"
#include "helper/helperresult.h"
#include "helper/requestcheck.h"

#include <QVariantMap>

/**
 * The two root-side actions, acting below a filesystem root.
 *
 * Production uses "/" and real programs; tests use a temporary folder and a
 * runner that records. Each action checks the whole request first, so a
 * refused request writes, moves and runs nothing.
 */
class HelperActions
{
public:
    static constexpr int MoveTimeoutMs = 30000;

    HelperActions(const QString &root, CommandRunner &runner, RequestCheck::UserExists userExists = RequestCheck::systemUserExists);

    /// Replaces the three CUPS files, changes group memberships and restarts CUPS.
    HelperResult update(const QVariantMap &arguments) const;
    /// Moves the staged charset file and fonts of `callerUid` into the CUPS font folders.
    HelperResult installFont(const QVariantMap &arguments, uint callerUid) const;

    /// The staging directory below the root, as the font installer fills it.
    QString stagingDir() const;

private:
    QString path(const QString &logicalPath) const;
    HelperResult writeFile(const QString &logicalPath, const QByteArray &content) const;
    void changeGroup(const QString &key, const QStringList &users) const;
    HelperResult restartCups() const;
    HelperResult moveIntoPlace(const QString &name, QLatin1String logicalDir) const;

    QString m_root;
    CommandRunner &m_runner;
    RequestCheck::UserExists m_userExists;
};
