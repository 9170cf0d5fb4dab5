#pragma once

#include <QByteArrayList>
#include <QString>
#include <QVector>

class UserDirectory;

/// An account a person logs in with, and which of the asked-for groups it belongs to.
struct RegularUser {
    QByteArray name; ///< as the user database holds it; only shown decoded, never sent decoded
    quint32 memberships = 0; ///< bit i: a member of the i-th group asked for

    bool isMemberOf(int group) const
    {
        return memberships & (quint32(1) << group);
    }
};

/**
 * The regular accounts of `directory` (user ID above 999, except 65534) in
 * database order, each with its membership of every one of `groups` (at most
 * 32); the primary group counts as a membership.
 */
QVector<RegularUser> regularUsers(const UserDirectory &directory, const QByteArrayList &groups);

/// A user name from the database as the user reads it, in the locale's encoding.
QString userDisplayName(const QByteArray &name);
