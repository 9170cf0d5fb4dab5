#pragma once

#include <QString>

#include <functional>
#include <optional>

/**
 * Membership in the group database as it is at the time of a request, so
 * the helper starts a group command only for a change that changes something.
 */
namespace GroupMembership
{
/// Whether `user` (the user database's own bytes) is in `group`, its primary group included; nothing when either is unknown.
using Lookup = std::function<std::optional<bool>(const QByteArray &user, const QString &group)>;

/// Asks the system's databases (getpwnam, getgrnam, getgrouplist), so domain accounts count too.
std::optional<bool> systemLookup(const QByteArray &user, const QString &group);
}
