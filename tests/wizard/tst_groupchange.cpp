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
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QStringList>("usersToAdd");
    QTest::addColumn<QStringList>("usersToRemove");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");

    const QStringList none;
    QTest::newRow("page untouched") << strings({"ann"}) << strings({"ann"}) << strings({"bob", "eve"}) << none << none;
    QTest::newRow("one joins, one leaves") << strings({"ann"}) << strings({"bob"}) << strings({"ann", "eve"})
                                           << strings({"bob"}) << strings({"ann"});
    QTest::newRow("member not listed on the page stays") << strings({"sys"}) << none << strings({"bob"}) << none << none;
    QTest::newRow("empty group, everyone checked, list order kept")
        << none << strings({"zoe", "ann"}) << none << strings({"zoe", "ann"}) << none;
}

void TestGroupChange::keepsOnlyRealChanges()
{
    QFETCH(QStringList, members);
    QFETCH(QStringList, usersToAdd);
    QFETCH(QStringList, usersToRemove);
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);
    const GroupChange change = GroupChange::between(members, usersToAdd, usersToRemove);
    QCOMPARE(change.added, added);
    QCOMPARE(change.removed, removed);
    QCOMPARE(change.isEmpty(), added.isEmpty() && removed.isEmpty());
}

QTEST_GUILESS_MAIN(TestGroupChange)
#include "tst_groupchange.moc"
