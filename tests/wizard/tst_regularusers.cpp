/*
 * Checks regularUsers against one FakeUserDirectory filled in initTestCase and shared by every
 * test row, plus one check against the real system directory. The helper listed turns results into
 * plain name lists, optionally filtered by group index. The fake also counts lookups per gid,
 * which lets a test prove group names are resolved only once.
 */
#include "../teststrings.h"
#include "fakeuserdirectory.h"

#include "wizard/regularusers.h"

#include <QTest>

namespace
{
// Gid 999 is never registered, so resolving it fails; Lpadmin2 shows that a name merely starting
// with lpadmin does not count.
enum Gid : uint { Users = 100, Lpadmin = 120, Lpmac = 121, Lpadmin2 = 122, Unresolved = 999 };

// isMemberOf takes an index into this list, so 0 means lpadmin and 1 means lpmac.
const QByteArrayList Groups{QByteArrayLiteral("lpadmin"), QByteArrayLiteral("lpmac")};

// A negative group keeps every user; otherwise only members of Groups[group] remain, in returned
// order.
QStringList listed(const QVector<RegularUser> &users, int group = -1)
{
    QStringList names;
    for (const RegularUser &user : users) {
        if (group < 0 || user.isMemberOf(group))
            names << QString::fromLatin1(user.name);
    }
    return names;
}
}

class TestRegularUsers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_directory.addGroup(Users, "users");
        m_directory.addGroup(Lpadmin, "lpadmin");
        m_directory.addGroup(Lpmac, "lpmac");
        m_directory.addGroup(Lpadmin2, "lpadmin2");
        m_directory.addAccount("root", 0, 0);
        m_directory.addAccount("daemon", 999, Lpadmin);
        m_directory.addAccount("zoe", 1001, Users, {Lpmac});
        m_directory.addAccount("anna", 1000, Lpadmin);
        // The expected lists drop root, daemon and nobody yet keep boris at 65535.
        m_directory.addAccount("nobody", 65534, Users, {Lpadmin});
        // Mixes a lookalike group, an unresolvable gid and both wanted groups, so a failed lookup
        // must not stop later matches.
        m_directory.addAccount("boris", 65535, Users, {Lpadmin2, Unresolved, Lpadmin, Lpmac});
        m_directory.addAccount("clara", 20000, Users, {Lpadmin2});
    }

    void listsAccountsAboveTheSystemRangeInDatabaseOrder()
    {
        QCOMPARE(listed(regularUsers(m_directory, Groups)), strings({"zoe", "anna", "boris", "clara"}));
    }

    void membershipCountsPrimaryAndSupplementaryGroupsByExactName_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("members");
        // anna matches by primary gid, boris by supplementary ones; clara sits only in lpadmin2.
        QTest::newRow("lpadmin") << 0 << strings({"anna", "boris"});
        QTest::newRow("lpmac") << 1 << strings({"zoe", "boris"});
    }

    void membershipCountsPrimaryAndSupplementaryGroupsByExactName()
    {
        QFETCH(int, group);
        QFETCH(QStringList, members);
        QCOMPARE(listed(regularUsers(m_directory, Groups), group), members);
    }

    void looksUpEachGroupOnce()
    {
        FakeUserDirectory directory;
        directory.addGroup(Lpadmin, "lpadmin");
        for (uint uid = 1000; uid < 1100; ++uid)
            directory.addAccount(QByteArray("user" + QByteArray::number(uid)).constData(), uid, Users, {Lpadmin, Unresolved});
        const QVector<RegularUser> users = regularUsers(directory, Groups);
        QCOMPARE(users.size(), 100);
        QCOMPARE(listed(users, 0).size(), 100);
        QCOMPARE(directory.lookupsOf(Lpadmin), 1);
        // Failed resolutions are cached too, and Users is resolved once although it is not in
        // Groups.
        QCOMPARE(directory.lookupsOf(Unresolved), 1);
        QCOMPARE(directory.lookupsOf(Users), 1);
    }

    void systemDirectoryKnowsRoot()
    {
        const UserDirectory &system = UserDirectory::system();
        bool rootSeen = false;
        const QVector<UserDirectory::Account> accounts = system.accounts();
        for (const UserDirectory::Account &account : accounts)
            rootSeen = rootSeen || (account.name == "root" && account.uid == 0);
        QVERIFY2(rootSeen, "root is missing from the password database");
        QVERIFY(system.groupsOf(QByteArrayLiteral("root"), 0).contains(0));
        QCOMPARE(system.groupName(0), std::optional<QByteArray>(QByteArrayLiteral("root")));
        QCOMPARE(system.groupName(4000000000u), std::optional<QByteArray>());
    }

private:
    FakeUserDirectory m_directory;
};

QTEST_GUILESS_MAIN(TestRegularUsers)

#include "tst_regularusers.moc"
