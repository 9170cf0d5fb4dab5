/*
 * Reduces a page's checks to the real joins and leaves of one group, measured against its members
 * before.
 */
#include "groupchange.h"

#include <QSet>

bool GroupChange::isEmpty() const
{
    return added.isEmpty() && removed.isEmpty();
}

GroupChange GroupChange::between(const QByteArrayList &members, const QByteArrayList &checked, const QByteArrayList &unchecked)
{
    // Checked users already in the group and unchecked users already out of it are dropped.
    const QSet<QByteArray> before(members.cbegin(), members.cend());
    GroupChange change;
    for (const QByteArray &user : checked) {
        if (!before.contains(user))
            change.added << user;
    }
    for (const QByteArray &user : unchecked) {
        if (before.contains(user))
            change.removed << user;
    }
    return change;
}
