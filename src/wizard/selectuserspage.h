#pragma once

#include "wizard/regularusers.h"

#include <QStringList>
#include <QWizardPage>

class QListWidget;

/**
 * A checkable list of the regular users, checked where a user is a member of
 * the page's group. The answer is two complete lists: every listed user is
 * either to be added to the group or to be removed from it.
 */
class SelectUsersPage : public QWizardPage
{
    Q_OBJECT
    Q_PROPERTY(QStringList usersToAdd READ usersToAdd)
    Q_PROPERTY(QStringList usersToRemove READ usersToRemove)

public:
    /// The checked users, in list order.
    QStringList usersToAdd() const;
    /// The users that are not checked, in list order.
    QStringList usersToRemove() const;
    /// The users who were members of the group when the page was built.
    QStringList members() const;

protected:
    /// Lists `users` with their membership of group number `group`; the fields are "<fieldPrefix>:usersToAdd" and "<fieldPrefix>:usersToRemove".
    SelectUsersPage(const QVector<RegularUser> &users, int group, const QString &fieldPrefix, QWidget *parent);

private:
    QStringList usersWhoseCheckIs(bool checked) const;

    QListWidget *m_list;
    QStringList m_members;
};
