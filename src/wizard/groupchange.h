#pragma once

#include <QStringList>

/**
 * Who really joins and who really leaves one group. The wizard's user pages
 * list every user as "to add" or "to remove"; only the difference to the
 * members before is a change worth showing.
 */
struct GroupChange {
    QStringList added;
    QStringList removed;

    bool isEmpty() const;

    /// `members`: the users in the group now; the two lists as a user page gives them.
    static GroupChange between(const QStringList &members, const QStringList &usersToAdd, const QStringList &usersToRemove);
};
