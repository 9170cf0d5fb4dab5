#pragma once

#include "wizard/userdirectory.h"

#include <QHash>
#include <QMultiHash>

/// A user and group database in memory; counts how often each group ID is looked up.
class FakeUserDirectory : public UserDirectory
{
public:
    void addGroup(uint gid, const char *name)
    {
        m_groupNames.insert(gid, QByteArray(name));
    }

    /// An account whose primary group is `gid` and who is listed in the groups `supplementary`.
    void addAccount(const char *name, uint uid, uint gid, const QVector<uint> &supplementary = {})
    {
        m_accounts.append({QByteArray(name), uid, gid});
        m_supplementary.insert(QByteArray(name), supplementary);
    }

    QVector<Account> accounts() const override
    {
        return m_accounts;
    }

    QVector<uint> groupsOf(const QByteArray &name, uint gid) const override
    {
        return QVector<uint>{gid} + m_supplementary.value(name);
    }

    std::optional<QByteArray> groupName(uint gid) const override
    {
        ++m_lookups[gid];
        const auto found = m_groupNames.constFind(gid);
        if (found == m_groupNames.cend())
            return std::nullopt;
        return *found;
    }

    int lookupsOf(uint gid) const
    {
        return m_lookups.value(gid);
    }

private:
    QVector<Account> m_accounts;
    QHash<QByteArray, QVector<uint>> m_supplementary;
    QHash<uint, QByteArray> m_groupNames;
    mutable QHash<uint, int> m_lookups;
};
