/*
 * Exercises diffLineKind, which sorts one rendered diff line into a DiffLineKind, and unifiedDiff,
 * which compares old and new bytes under a path label, writes the diff text to an output string
 * and reports failure through an error string. The classification table pins down ambiguous
 * prefixes; the other cases fix the header format, empty input and a missing final line break.
 */
#include "wizard/unifieddiff.h"

#include <QTest>

// Lets QTest::addColumn and QFETCH carry the enum in a data table.
Q_DECLARE_METATYPE(DiffLineKind)

class TestUnifiedDiff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classifiesLines_data();
    void classifiesLines();
    void equalTextsGiveNoDiff();
    void showsChangedLinesWithTheirNames();
    void addsAWholeNewFile();
    void notesAMissingLastLineBreak();
};

void TestUnifiedDiff::classifiesLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<DiffLineKind>("kind");

    // A header needs the marker followed by a space; a bare "---" below is a removed line and
    // "++x" an added one.
    QTest::newRow("old file") << QStringLiteral("--- /etc/cups/cupsd.conf (current)") << DiffLineKind::FileHeader;
    QTest::newRow("new file") << QStringLiteral("+++ /etc/cups/cupsd.conf (new)") << DiffLineKind::FileHeader;
    QTest::newRow("hunk") << QStringLiteral("@@ -1,3 +1,4 @@") << DiffLineKind::Hunk;
    QTest::newRow("added") << QStringLiteral("+MacEnable on") << DiffLineKind::Added;
    QTest::newRow("added line starting with ++") << QStringLiteral("++x") << DiffLineKind::Added;
    QTest::newRow("removed") << QStringLiteral("-MacEnable off") << DiffLineKind::Removed;
    QTest::newRow("removed comment line of dashes") << QStringLiteral("---") << DiffLineKind::Removed;
    QTest::newRow("added empty line") << QStringLiteral("+") << DiffLineKind::Added;
    QTest::newRow("context") << QStringLiteral(" LogLevel warn") << DiffLineKind::Context;
    // An empty string has no prefix and falls to context.
    QTest::newRow("empty context") << QString() << DiffLineKind::Context;
    QTest::newRow("no newline note") << QStringLiteral("\\ No newline at end of file") << DiffLineKind::Note;
}

void TestUnifiedDiff::classifiesLines()
{
    QFETCH(QString, line);
    QFETCH(DiffLineKind, kind);
    QCOMPARE(diffLineKind(line), kind);
}

void TestUnifiedDiff::equalTextsGiveNoDiff()
{
    // Preset to non-empty text so the test proves matching inputs clear the output rather than
    // leave it untouched.
    QString diff = QStringLiteral("stale");
    QString error;
    QVERIFY2(unifiedDiff("a\nb\n", "a\nb\n", QStringLiteral("/x"), &diff, &error), qPrintable(error));
    QVERIFY(diff.isEmpty());
}

void TestUnifiedDiff::showsChangedLinesWithTheirNames()
{
    QString diff;
    QString error;
    QVERIFY2(unifiedDiff("LogLevel warn\nMacEnable off\nMaxLogSize 0\n", "LogLevel warn\nMacEnable on\nMaxLogSize 0\n",
                         QStringLiteral("/etc/cups/cupsd.conf"), &diff, &error),
             qPrintable(error));
    // Both labels are the same path tagged (current) and (new); three lines with one changed give
    // a hunk of 1,3 on each side.
    QCOMPARE(diff,
             QStringLiteral("--- /etc/cups/cupsd.conf (current)\n"
                            "+++ /etc/cups/cupsd.conf (new)\n"
                            "@@ -1,3 +1,3 @@\n"
                            " LogLevel warn\n"
                            "-MacEnable off\n"
                            "+MacEnable on\n"
                            " MaxLogSize 0\n"));
}

void TestUnifiedDiff::addsAWholeNewFile()
{
    QString diff;
    QString error;
    // An empty old text counts as zero lines, so the old range is 0,0 and both new lines are
    // added.
    QVERIFY2(unifiedDiff(QByteArray(), "a\nb\n", QStringLiteral("/x"), &diff, &error), qPrintable(error));
    QVERIFY2(diff.endsWith(QLatin1String("@@ -0,0 +1,2 @@\n+a\n+b\n")), qPrintable(diff));
}

void TestUnifiedDiff::notesAMissingLastLineBreak()
{
    QString diff;
    QString error;
    // Only the new text lacks a final line break, and the note must stand on a line of its own.
    QVERIFY2(unifiedDiff("a\n", "a", QStringLiteral("/x"), &diff, &error), qPrintable(error));
    QVERIFY2(diff.contains(QLatin1String("\n\\ No newline at end of file\n")), qPrintable(diff));
}

QTEST_GUILESS_MAIN(TestUnifiedDiff)
#include "tst_unifieddiff.moc"
