/*
 * Data-driven Qt test checking that GroupChange::between reduces the page's lists of users to add
 * and remove to only the changes that alter the current member list. Each row gives the members,
 * both page lists and the expected added and removed lists, and the test slot builds the change
 * and compares both lists and isEmpty.
 */
#include "../teststrings.h"

#include "wizard/groupchange.h"

#include <QTest>

class TestGroupChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsOnlyRealChanges_data();
    void keepsOnlyRealChanges();
};

void TestGroupChange::keepsOnlyRealChanges_data()
{
    QTest::addColumn<QByteArrayList>("members");
    QTest::addColumn<QByteArrayList>("usersToAdd");
    QTest::addColumn<QByteArrayList>("usersToRemove");
    QTest::addColumn<QByteArrayList>("added");
    QTest::addColumn<QByteArrayList>("removed");

    const QByteArrayList none;
    // ann is already a member and bob and eve never were, so both expected lists are empty.
    QTest::newRow("page untouched") << userNames({"ann"}) << userNames({"ann"}) << userNames({"bob", "eve"}) << none << none;
    QTest::newRow("one joins, one leaves") << userNames({"ann"}) << userNames({"bob"}) << userNames({"ann", "eve"})
                                           << userNames({"bob"}) << userNames({"ann"});
    // A member missing from both page lists is left in the group, and removing a non-member yields
    // nothing.
    QTest::newRow("member not listed on the page stays") << userNames({"sys"}) << none << userNames({"bob"}) << none << none;
    // The expected added list keeps the usersToAdd order rather than sorting it.
    QTest::newRow("empty group, everyone checked, list order kept")
        << none << userNames({"zoe", "ann"}) << none << userNames({"zoe", "ann"}) << none;
    // The two byte sequences count as different names, so one is added and the other removed.
    QTest::newRow("names compared as the database's bytes") << userNames({"j\xc3\xa9r\xc3\xb4me"}) << userNames({"j\xe9r\xf4me"})
                                                          << userNames({"j\xc3\xa9r\xc3\xb4me"}) << userNames({"j\xe9r\xf4me"})
                                                          << userNames({"j\xc3\xa9r\xc3\xb4me"});
}

void TestGroupChange::keepsOnlyRealChanges()
{
    QFETCH(QByteArrayList, members);
    QFETCH(QByteArrayList, usersToAdd);
    QFETCH(QByteArrayList, usersToRemove);
    QFETCH(QByteArrayList, added);
    QFETCH(QByteArrayList, removed);
    const GroupChange change = GroupChange::between(members, usersToAdd, usersToRemove);
    QCOMPARE(change.added, added);
    QCOMPARE(change.removed, removed);
    // isEmpty must be true exactly when both expected lists are empty.
    QCOMPARE(change.isEmpty(), added.isEmpty() && removed.isEmpty());
}

QTEST_GUILESS_MAIN(TestGroupChange)
#include "tst_groupchange.moc"
