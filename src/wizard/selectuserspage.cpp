/*
 * Implements the checkable user list. The constructor adds one item per user, checked from that
 * user's membership bit, keeps the first members in m_members, and registers two wizard fields
 * that are read through Qt properties. Each field read works out the change again, comparing the
 * current check states with m_members through GroupChange::between. The answer therefore follows
 * the list as it stands when the wizard reads it.
 */
#include "wizard/selectuserspage.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace
{
// The item shows the name decoded; the database's own bytes travel with it.
const int NameRole = Qt::UserRole;
}

SelectUsersPage::SelectUsersPage(const QVector<RegularUser> &users, int group, const QString &fieldPrefix, QWidget *parent)
    : QWizardPage(parent)
    , m_list(new QListWidget(this))
{
    // A server may have thousands of accounts: rows of one height are laid out without measuring each.
    m_list->setUniformItemSizes(true);
    for (const RegularUser &user : users) {
        const bool member = user.isMemberOf(group);
        auto *item = new QListWidgetItem(userDisplayName(user.name));
        // The item shows the decoded name but carries the database's raw bytes, and it is these
        // bytes that the answers report.
        item->setData(NameRole, user.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(member ? Qt::Checked : Qt::Unchecked);
        m_list->addItem(item);
        // m_members is filled once, here, so later checking and unchecking never changes what
        // counts as the starting membership.
        if (member)
            m_members.append(user.name);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);

    registerField(fieldPrefix + QLatin1String(":usersToAdd"), this, "usersToAdd");
    registerField(fieldPrefix + QLatin1String(":usersToRemove"), this, "usersToRemove");
}

QByteArrayList SelectUsersPage::usersToAdd() const
{
    return change().added;
}

QByteArrayList SelectUsersPage::usersToRemove() const
{
    return change().removed;
}

GroupChange SelectUsersPage::change() const
{
    return GroupChange::between(m_members, usersWhoseCheckIs(true), usersWhoseCheckIs(false));
}

QByteArrayList SelectUsersPage::members() const
{
    return m_members;
}

QByteArrayList SelectUsersPage::usersWhoseCheckIs(bool checked) const
{
    QByteArrayList names;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        // Comparing the check with the wanted state lets one loop serve both lists. A partially
        // checked item counts as unchecked.
        if ((item->checkState() == Qt::Checked) == checked)
            names.append(item->data(NameRole).toByteArray());
    }
    return names;
}
