#pragma once

#include <QByteArray>
#include <QVector>

#include <optional>

/**
 * The user and group databases of the system, behind a small interface so
 * that tests and benchmarks can bring a database of their own.
 */
class UserDirectory
{
public:
    struct Account {
        QByteArray name;
        uint uid = 0;
        uint gid = 0; ///< the primary group
    };

    virtual ~UserDirectory() = default;

    /// Every entry of the password database, in its own order.
    virtual QVector<Account> accounts() const = 0;
    /// The IDs of the groups `name` belongs to, its primary group `gid` among them.
    virtual QVector<uint> groupsOf(const QByteArray &name, uint gid) const = 0;
    /// The name of a group; nothing when the ID does not resolve.
    virtual std::optional<QByteArray> groupName(uint gid) const = 0;

    /// The databases of this system: getpwent, getgrouplist and getgrgid.
    static const UserDirectory &system();
};
