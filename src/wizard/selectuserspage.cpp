#include "wizard/selectuserspage.h"

#include <QListWidget>
#include <QVBoxLayout>

SelectUsersPage::SelectUsersPage(const QVector<RegularUser> &users, int group, const QString &fieldPrefix, QWidget *parent)
    : QWizardPage(parent)
    , m_list(new QListWidget(this))
{
    // A server may have thousands of accounts: rows of one height are laid out without measuring each.
    m_list->setUniformItemSizes(true);
    for (const RegularUser &user : users) {
        const bool member = user.isMemberOf(group);
        auto *item = new QListWidgetItem(user.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(member ? Qt::Checked : Qt::Unchecked);
        m_list->addItem(item);
        if (member)
            m_members.append(user.name);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);

    registerField(fieldPrefix + QLatin1String(":usersToAdd"), this, "usersToAdd");
    registerField(fieldPrefix + QLatin1String(":usersToRemove"), this, "usersToRemove");
}

QStringList SelectUsersPage::usersToAdd() const
{
    return usersWhoseCheckIs(true);
}

QStringList SelectUsersPage::usersToRemove() const
{
    return usersWhoseCheckIs(false);
}

QStringList SelectUsersPage::members() const
{
    return m_members;
}

QStringList SelectUsersPage::usersWhoseCheckIs(bool checked) const
{
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if ((item->checkState() == Qt::Checked) == checked)
            names.append(item->text());
    }
    return names;
}
