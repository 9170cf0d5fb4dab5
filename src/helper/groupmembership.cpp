/*
 * Answers group membership from the account and group databases: it resolves the user's primary
 * gid and the group's gid, then searches the user's full group list, primary group included, for
 * that gid.
 */
#include "helper/groupmembership.h"

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <vector>

std::optional<bool> GroupMembership::systemLookup(const QByteArray &userName, const QString &group)
{
    const struct passwd *account = ::getpwnam(userName.constData());
    if (!account)
        return std::nullopt;
    const gid_t primaryGid = account->pw_gid;
    const struct group *entry = ::getgrnam(group.toLocal8Bit().constData());
    if (!entry)
        return std::nullopt;
    const gid_t groupGid = entry->gr_gid;
    std::vector<gid_t> gids(64);
    int count = int(gids.size());
    // getgrouplist says how many there are when the buffer is too small; the second call then fits.
    for (int attempt = 0; ::getgrouplist(userName.constData(), primaryGid, gids.data(), &count) < 0; ++attempt) {
        // A second failure, or a failure that does not ask for a larger buffer than the one tried,
        // means the list cannot be read, so the answer is unknown.
        if (attempt > 0 || count <= int(gids.size()))
            return std::nullopt;
        gids.resize(std::size_t(count));
    }
    gids.resize(std::size_t(count));
    return std::find(gids.begin(), gids.end(), groupGid) != gids.end();
}
