#pragma once

#include "wizard/groupchange.h"
#include "wizard/regularusers.h"

#include <QWizardPage>

class QListWidget;

/**
 * A checkable list of the regular users, checked where a user is a member of
 * the page's group. The answer is the change only: the users who join and the
 * users who leave, by the names the user database holds, so an account whose
 * membership stays is never sent anywhere.
 */
class SelectUsersPage : public QWizardPage
{
    Q_OBJECT
    Q_PROPERTY(QByteArrayList usersToAdd READ usersToAdd)
    Q_PROPERTY(QByteArrayList usersToRemove READ usersToRemove)

public:
    /// The checked users who are not members yet, in list order.
    QByteArrayList usersToAdd() const;
    /// The members who are no longer checked, in list order.
    QByteArrayList usersToRemove() const;
    /// Who joins and who leaves.
    GroupChange change() const;
    /// The users who were members of the group when the page was built.
    QByteArrayList members() const;

protected:
    /// Lists `users` with their membership of group number `group`; the fields are "<fieldPrefix>:usersToAdd" and "<fieldPrefix>:usersToRemove".
    SelectUsersPage(const QVector<RegularUser> &users, int group, const QString &fieldPrefix, QWidget *parent);

private:
    QByteArrayList usersWhoseCheckIs(bool checked) const;

    QListWidget *m_list;
    QByteArrayList m_members;
};
