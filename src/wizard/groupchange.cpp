#include "groupchange.h"

#include <QSet>

bool GroupChange::isEmpty() const
{
    return added.isEmpty() && removed.isEmpty();
}

GroupChange GroupChange::between(const QStringList &members, const QStringList &usersToAdd, const QStringList &usersToRemove)
{
    const QSet<QString> before(members.cbegin(), members.cend());
    GroupChange change;
    for (const QString &user : usersToAdd) {
        if (!before.contains(user))
            change.added << user;
    }
    for (const QString &user : usersToRemove) {
        if (before.contains(user))
            change.removed << user;
    }
    return change;
}
