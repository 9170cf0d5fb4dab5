#pragma once

#include <QByteArrayList>

/**
 * Who really joins and who really leaves one group, by the names the user
 * database holds. A user page has every listed user checked or not; only the
 * difference to the members before is a change to send or to show.
 */
struct GroupChange {
    QByteArrayList added;
    QByteArrayList removed;

    bool isEmpty() const;

    /// `members`: the users in the group now; `checked` and `unchecked`: the users of a page by their check.
    static GroupChange between(const QByteArrayList &members, const QByteArrayList &checked, const QByteArrayList &unchecked);
};
