/*
 * Tests the two halves of InstanceMessage. forArguments turns a later start's command line and
 * working folder into the text it sends to the running instance. fileToOpen reads the file name
 * back out of such text. Both tests are data-driven, with one row per case.
 */
#include "app/instancemessage.h"

#include <QTest>

/// The message a later start hands to the running instance, and what the instance reads from it.
class TestInstanceMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void laterStartNamesItsFileAbsolutely_data();
    void laterStartNamesItsFileAbsolutely();
    void onlyAnOpenMessageNamesAFile_data();
    void onlyAnOpenMessageNamesAFile();
};

// A bare program name or an empty first argument gives "raise". A relative path is resolved
// against the folder passed in and cleaned, so "sub/../a.template" from /home/u/work becomes
// /home/u/work/a.template. Only the first file argument is used.
void TestInstanceMessage::laterStartNamesItsFileAbsolutely_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString program = QStringLiteral("keld-admin-marker");
    QTest::newRow("no file") << QStringList{program} << QStringLiteral("raise");
    QTest::newRow("empty argument") << QStringList{program, QString()} << QStringLiteral("raise");
    QTest::newRow("relative path, from the later start's folder") << QStringList{program, QStringLiteral("sub/../a.template")}
                                                                  << QStringLiteral("open\n/home/u/work/a.template");
    QTest::newRow("absolute path") << QStringList{program, QStringLiteral("/etc/cups/marker.template")} << QStringLiteral("open\n/etc/cups/marker.template");
    QTest::newRow("only the first of two") << QStringList{program, QStringLiteral("a.template"), QStringLiteral("b.template")}
                                           << QStringLiteral("open\n/home/u/work/a.template");
}

void TestInstanceMessage::laterStartNamesItsFileAbsolutely()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The folder is passed in rather than read from the process, so the expected absolute paths
    // stay fixed wherever the test runs.
    QCOMPARE(InstanceMessage::forArguments(arguments, QStringLiteral("/home/u/work")), message);
}

// Only "open" followed by a line break names a file, so "open /x" with a space yields an empty
// name. Everything after that first line break is the name, including any further line breaks.
void TestInstanceMessage::onlyAnOpenMessageNamesAFile_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("file");
    QTest::newRow("raise") << QStringLiteral("raise") << QString();
    QTest::newRow("anything else") << QStringLiteral("open /x") << QString();
    QTest::newRow("open") << QStringLiteral("open\n/home/u/a.template") << QStringLiteral("/home/u/a.template");
    QTest::newRow("a line break in the name") << QStringLiteral("open\n/home/u/a\nb.template") << QStringLiteral("/home/u/a\nb.template");
}

void TestInstanceMessage::onlyAnOpenMessageNamesAFile()
{
    QFETCH(QString, message);
    QFETCH(QString, file);
    QCOMPARE(InstanceMessage::fileToOpen(message), file);
}

// Only string functions are exercised, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestInstanceMessage)

#include "tst_instancemessage.moc"
