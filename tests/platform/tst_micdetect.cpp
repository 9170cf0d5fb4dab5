/*
 * Checks that MICDetect::isCurrentProcessHasMaxMIC follows KELD_MARKER_MIC_LEVEL: unset and "high"
 * give true, and "low" gives false.
 */
#include "platform/micdetect.h"

#include <QTest>

class TestMicDetect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelFromEnvironment_data();
    void levelFromEnvironment();
};

void TestMicDetect::levelFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("level");
    QTest::addColumn<bool>("maximal");

    QTest::newRow("unset") << QByteArray() << true;
    QTest::newRow("low") << QByteArrayLiteral("low") << false;
    QTest::newRow("high") << QByteArrayLiteral("high") << true;
}

void TestMicDetect::levelFromEnvironment()
{
    QFETCH(QByteArray, level);
    QFETCH(bool, maximal);
    // A null level unsets the variable, so the unset row cannot inherit the value an earlier row
    // put.
    if (level.isNull())
        qunsetenv("KELD_MARKER_MIC_LEVEL");
    else
        qputenv("KELD_MARKER_MIC_LEVEL", level);
    QCOMPARE(MICDetect::isCurrentProcessHasMaxMIC(), maximal);
}

QTEST_GUILESS_MAIN(TestMicDetect)

#include "tst_micdetect.moc"
