/*
 * Lists the accounts outside the system range as RegularUser values, each with a bitmask of which
 * of the asked-for groups it belongs to. regularUsers walks the directory's accounts once and asks
 * the directory for each account's group IDs. A GroupBits cache that lives for that one call turns
 * each ID into a bit, so a group shared by many accounts is resolved by name only once.
 */
#include "wizard/regularusers.h"

#include "wizard/userdirectory.h"

#include <QHash>

namespace
{
// Accounts with a user ID up to this value, and the one with NobodyUid, are left out of the list.
const uint LastSystemUid = 999;
const uint NobodyUid = 65534;

/// Which of the asked-for groups a group ID stands for, each ID looked up in the database only once.
class GroupBits
{
public:
    GroupBits(const UserDirectory &directory, const QByteArrayList &groups)
        : m_directory(directory)
        , m_groups(groups)
    {
    }

    quint32 of(uint gid)
    {
        // A cached 0 is a hit too, so a group that is not asked for, or that does not resolve, is
        // also looked up only once.
        const auto known = m_bits.constFind(gid);
        if (known != m_bits.cend())
            return *known;
        const quint32 bits = lookUp(gid);
        m_bits.insert(gid, bits);
        return bits;
    }

private:
    quint32 lookUp(uint gid) const
    {
        const std::optional<QByteArray> name = m_directory.groupName(gid);
        const int index = name ? m_groups.indexOf(*name) : -1;
        // Example: with groups {lpadmin, lpmac}, a gid named lpmac gives index 1 and so the bit
        // 0b10. A gid with no name, or one not in the list, gives 0.
        return index < 0 ? 0 : quint32(1) << index;
    }

    const UserDirectory &m_directory;
    const QByteArrayList &m_groups;
    QHash<uint, quint32> m_bits;
};
}

QVector<RegularUser> regularUsers(const UserDirectory &directory, const QByteArrayList &groups)
{
    // Each asked-for group takes one bit of a quint32, hence the limit of 32.
    Q_ASSERT(groups.size() <= 32);
    GroupBits bits(directory, groups);
    QVector<RegularUser> users;
    const QVector<UserDirectory::Account> accounts = directory.accounts();
    for (const UserDirectory::Account &account : accounts) {
        if (account.uid <= LastSystemUid || account.uid == NobodyUid)
            continue;
        RegularUser user{account.name, 0};
        // Bits from every group ID are OR-ed together, so an ID listed twice changes nothing.
        const QVector<uint> gids = directory.groupsOf(account.name, account.gid);
        for (uint gid : gids)
            user.memberships |= bits.of(gid);
        users.append(user);
    }
    return users;
}

QString userDisplayName(const QByteArray &name)
{
    return QString::fromLocal8Bit(name);
}
