#pragma once

#include "helper/commandrunner.h"
#include "helper/groupmembership.h"
#include "helper/helperresult.h"
#include "helper/requestcheck.h"

#include <QByteArrayList>
#include <QVariantMap>

#include <vector>

struct FontInstall;
struct Replacement;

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
    // A hung command must not keep the helper busy after the program has given up waiting.
    static constexpr int RestartTimeLimitMs = 120 * 1000;
    static constexpr int GroupCommandTimeLimitMs = 30 * 1000;

    HelperActions(const QString &root, CommandRunner &runner, RequestCheck::UserExists userExists = RequestCheck::systemUserExists,
                  GroupMembership::Lookup isMember = GroupMembership::systemLookup);

    /**
     * Replaces the three CUPS files, changes group memberships and restarts CUPS.
     *
     * What stood at each replaced name is kept until CUPS has restarted: a
     * failed write or a failed restart puts it all back. Failed group changes
     * do not fail the request; they come back as warnings.
     */
    HelperResult update(const QVariantMap &arguments) const;
    /// Installs root-owned copies of the charset file and fonts `callerUid` staged, then removes the staged files.
    HelperResult installFont(const QVariantMap &arguments, uint callerUid) const;

    /// The staging directory of `callerUid` below the root, as the font installer fills it.
    QString stagingDir(uint callerUid) const;

private:
    QString path(const QString &logicalPath) const;
    HelperResult replaceFile(const QString &logicalPath, const QByteArray &content, std::vector<Replacement> *replaced) const;
    QStringList changeGroup(const QString &key, const QByteArrayList &users) const;
    QString restartProblem() const;
    HelperResult restartCups(const std::vector<Replacement> &replaced) const;
    RequestCheck::Problem prepareInstall(const QVariantMap &arguments, uint callerUid, FontInstall *install) const;

    QString m_root;
    CommandRunner &m_runner;
    RequestCheck::UserExists m_userExists;
    GroupMembership::Lookup m_isMember;
};
