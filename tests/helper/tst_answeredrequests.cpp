/*
 * Tests AnsweredRequests, which remembers the result of each request by its token. answer() runs
 * the given action only the first time a token is seen and returns the stored result on every
 * later call. withdraw() before an answer stores a failure, so a later answer() with that token
 * returns it without running the action. withdraw() after an answer returns that answer. Only
 * Capacity tokens are kept, and the oldest is dropped first.
 */
#include "helper/answeredrequests.h"

#include <QTest>

namespace
{
QString tokenOf(int request)
{
    // The request number as 32 zero-padded hex digits: 1 becomes 31 zeros then "1", and 255 ends
    // in "ff".
    return QStringLiteral("%1").arg(request, 32, 16, QLatin1Char('0'));
}
}

class TestAnsweredRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void performsEachTokenOnce();
    void withdrawnRequestIsNeverPerformed();
    void withdrawalAfterTheAnswerGetsThatAnswer();
    void forgetsTheOldestBeyondItsCapacity();
};

// A caller sends its token again while it waits; the request it already made must not run twice.
void TestAnsweredRequests::performsEachTokenOnce()
{
    AnsweredRequests answered;
    int performed = 0;
    const auto failing = [&performed] {
        ++performed;
        return HelperResult::failure(QStringLiteral("Unable to restart CUPS"));
    };
    QCOMPARE(answered.answer(tokenOf(1), failing).errorText, QStringLiteral("Unable to restart CUPS"));
    // The same token again: the stored failure comes back and the action does not run again.
    const HelperResult again = answered.answer(tokenOf(1), failing);
    QVERIFY(!again.ok);
    QCOMPARE(again.errorText, QStringLiteral("Unable to restart CUPS"));
    QCOMPARE(performed, 1);
    // A new token is a new request, so its action runs and the count reaches 2.
    QVERIFY(answered.answer(tokenOf(2), [&performed] {
        ++performed;
        return HelperResult::success();
    }).ok);
    QCOMPARE(performed, 2);
}

// A request still queued when its caller gave up arrives after the withdrawal: it must do nothing.
void TestAnsweredRequests::withdrawnRequestIsNeverPerformed()
{
    AnsweredRequests answered;
    // Nothing has been answered for this token yet, so the withdrawal itself is stored as a
    // failure.
    const HelperResult withdrawn = answered.withdraw(tokenOf(1));
    QVERIFY(!withdrawn.ok);
    QVERIFY2(withdrawn.errorText.contains(QLatin1String("nothing of this one was saved")), qPrintable(withdrawn.errorText));
    bool performed = false;
    // Arrives after the withdrawal: the stored failure is returned and the action never runs.
    const HelperResult late = answered.answer(tokenOf(1), [&performed] {
        performed = true;
        return HelperResult::success();
    });
    QVERIFY2(!performed, "a withdrawn request was performed");
    QVERIFY(!late.ok);
    QCOMPARE(late.errorText, withdrawn.errorText);
}

// The caller missed the answer while it paused; withdrawing must tell it the change was made.
void TestAnsweredRequests::withdrawalAfterTheAnswerGetsThatAnswer()
{
    AnsweredRequests answered;
    HelperResult performed = HelperResult::success();
    performed.warnings << QStringLiteral("Unable to add anna to the group lpadmin: refused.");
    // The warnings are part of the stored result and must survive into the later withdrawal.
    answered.answer(tokenOf(1), [&performed] { return performed; });
    const HelperResult withdrawn = answered.withdraw(tokenOf(1));
    QVERIFY(withdrawn.ok);
    QCOMPARE(withdrawn.warnings, performed.warnings);
}

void TestAnsweredRequests::forgetsTheOldestBeyondItsCapacity()
{
    AnsweredRequests answered;
    int performed = 0;
    const auto perform = [&performed] {
        ++performed;
        return HelperResult::success();
    };
    // Tokens 0 through Capacity make Capacity + 1 entries, one more than is kept, so token 0 is
    // dropped.
    for (int request = 0; request <= AnsweredRequests::Capacity; ++request)
        answered.answer(tokenOf(request), perform);
    QCOMPARE(performed, AnsweredRequests::Capacity + 1);
    // The newest token is still remembered, so its action does not run again.
    answered.answer(tokenOf(AnsweredRequests::Capacity), perform);
    QCOMPARE(performed, AnsweredRequests::Capacity + 1);
    // Token 0 was forgotten, so it counts as new and its action runs a second time.
    answered.answer(tokenOf(0), perform);
    QCOMPARE(performed, AnsweredRequests::Capacity + 2);
}

QTEST_GUILESS_MAIN(TestAnsweredRequests)

#include "tst_answeredrequests.moc"
