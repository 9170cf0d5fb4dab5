/*
 * Implements UserDirectory over the C library's password and group databases, and hands out one
 * shared instance that is created on first use. Accounts come from a full getpwent walk, group
 * lists from getgrouplist, and group names from getgrgid.
 */
#include "wizard/userdirectory.h"

#include <grp.h>
#include <pwd.h>

namespace
{
class SystemUserDirectory : public UserDirectory
{
public:
    QVector<Account> accounts() const override
    {
        QVector<Account> result;
        // setpwent rewinds the walk, so each call starts at the first entry.
        setpwent();
        while (const passwd *entry = getpwent())
            result.append({QByteArray(entry->pw_name), uint(entry->pw_uid), uint(entry->pw_gid)});
        endpwent();
        return result;
    }

    QVector<uint> groupsOf(const QByteArray &name, uint gid) const override
    {
        // The first call only counts; the database may grow between the calls, so ask until the buffer fits.
        int count = 0;
        // With a count of 0 the call fails, but it sets count to the number of groups needed.
        getgrouplist(name.constData(), gid_t(gid), nullptr, &count);
        QVector<gid_t> groups(count);
        // While the buffer is too small, getgrouplist returns -1 and sets count to the size it
        // needs. The loop resizes and asks again.
        while (getgrouplist(name.constData(), gid_t(gid), groups.data(), &count) < 0)
            groups.resize(count);
        // Shrinks the buffer to the count actually filled in.
        groups.resize(count);
        return QVector<uint>(groups.cbegin(), groups.cend());
    }

    std::optional<QByteArray> groupName(uint gid) const override
    {
        const group *entry = getgrgid(gid_t(gid));
        if (!entry)
            return std::nullopt;
        return QByteArray(entry->gr_name);
    }
};
}

const UserDirectory &UserDirectory::system()
{
    // A function-local static, built on the first call and shared by every later call.
    static const SystemUserDirectory directory;
    return directory;
}
