/*
 * Checks MarkerLineRules, which validates one marker string of the form
 * style:size:underline:family:text and reports each problem as a LineProblem carrying a message.
 * The tests cover the messages and their order, the checks on the size and underline fields alone,
 * the font used to preview a line, and the list of variable names a line uses. Expected lists are
 * built with strings() from the shared test header.
 */
#include "model/markerlinerules.h"
#include "../teststrings.h"

#include <QGuiApplication>
#include <QTest>

namespace
{
// Keeps only the messages, in order, so a row can compare the whole list at once.
QStringList messages(const LineProblems &problems)
{
    QStringList found;
    for (const LineProblem &problem : problems)
        found << problem.message;
    return found;
}
}

class TestMarkerLineRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void problemsOfAMarkerString_data()
    {
        QTest::addColumn<QString>("markerString");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("every style, the smallest and largest size")
            << "bolditalic:8:underline:PT Onyra Serif:x" << QStringList();
        QTest::newRow("largest size, family with a hyphen") << "italic:40::DejaVu-Sans:{DATE} [LABEL_NAME]" << QStringList();
        QTest::newRow("stray closing is plain text") << "bold:12::F:a}b]c" << QStringList();
        QTest::newRow("nested names") << "normal:12::F:{A{B}}" << QStringList();
        // A short line gives just this one message; the remaining fields are not checked.
        QTest::newRow("fewer than five fields") << "normal:12::F" << strings({"The line has fewer than the five fields style:size:underline:family:text"});
        QTest::newRow("size 0") << "normal:0::F:x" << strings({"Size 0 is outside the sizes 8 to 40"});
        QTest::newRow("size 7") << "normal:7::F:x" << strings({"Size 7 is outside the sizes 8 to 40"});
        QTest::newRow("size 41") << "normal:41::F:x" << strings({"Size 41 is outside the sizes 8 to 40"});
        // A size too large for an int is still reported as out of range with its digits, not as a
        // non-number.
        QTest::newRow("size beyond any number") << "normal:99999999999999999999::F:x"
                                                << strings({"Size 99999999999999999999 is outside the sizes 8 to 40"});
        // Only plain digits count as a number: a sign, a blank or nothing at all is refused.
        QTest::newRow("size with a sign") << "normal:+12::F:x" << strings({"Size '+12' is not a number"});
        QTest::newRow("size with a blank") << "normal: 12::F:x" << strings({"Size ' 12' is not a number"});
        QTest::newRow("empty size") << "normal:::F:x" << strings({"Size '' is not a number"});
        QTest::newRow("style in capitals") << "Bold:12::F:x" << strings({"Style 'Bold' is none of normal, bold, italic and bolditalic"});
        QTest::newRow("underline word") << "normal:12:Underline:F:x" << strings({"Underline 'Underline' is neither empty nor 'underline'"});
        QTest::newRow("empty family") << "normal:12:::x" << strings({"The font family is empty"});
        QTest::newRow("no text") << "normal:12::F:" << strings({"The line has no text"});
        QTest::newRow("blank text") << "normal:12::F:   " << strings({"The line has no text"});
        // A name inside brackets that holds only a blank counts as empty too.
        QTest::newRow("empty braces and brackets") << "normal:12::F:a{}b[ ]c"
                                                   << strings({"Element '{}' names no variable", "Element '[ ]' names no variable"});
        // The unclosed element is quoted from its opening brace to the end of the line; the closed
        // {DATE} before it gives no message.
        QTest::newRow("never closed") << "normal:12::F:{DATE} and {unclosed [x}"
                                      << strings({"Element '{unclosed [x}' is never closed; the preview leaves it out"});
        // Checks run in field order (style, size, underline, then elements), and every problem
        // found is reported, not just the first.
        QTest::newRow("everything at once") << "weird:99999:strike:F:{}"
                                            << strings({"Style 'weird' is none of normal, bold, italic and bolditalic",
                                                           "Size 99999 is outside the sizes 8 to 40",
                                                           "Underline 'strike' is neither empty nor 'underline'",
                                                           "Element '{}' names no variable"});
    }

    void problemsOfAMarkerString()
    {
        QFETCH(QString, markerString);
        QFETCH(QStringList, expected);
        const LineProblems found = MarkerLineRules::problems(markerString);
        QCOMPARE(messages(found), expected);
        // firstProblem must equal the first message, or an empty string when there is none, since
        // QStringList::value(0) returns a default QString for an empty list.
        QCOMPARE(MarkerLineRules::firstProblem(markerString), expected.value(0));
        // Problems of a lone marker string are plain errors: none is marked dropped or a warning,
        // and none carries a line number.
        for (const LineProblem &problem : found)
            QVERIFY2(!problem.dropped && !problem.warning && problem.lineNumber == 0, qPrintable(problem.message));
    }

    void sizesAreTakenOnlyInTheirRange()
    {
        QCOMPARE(MarkerLineRules::size(QStringLiteral("8")), std::optional<int>(8));
        // Leading zeros are accepted, so 040 reads as 40; the range 8 to 40 includes both ends.
        QCOMPARE(MarkerLineRules::size(QStringLiteral("040")), std::optional<int>(40));
        QCOMPARE(MarkerLineRules::size(QStringLiteral("7")), std::nullopt);
        QCOMPARE(MarkerLineRules::size(QStringLiteral("41")), std::nullopt);
        QCOMPARE(MarkerLineRules::size(QStringLiteral("-12")), std::nullopt);
        QVERIFY(MarkerLineRules::isUnderline(QString()));
        QVERIFY(MarkerLineRules::isUnderline(QStringLiteral("underline")));
        QVERIFY(!MarkerLineRules::isUnderline(QStringLiteral("strike")));
        QCOMPARE(MarkerLineRules::styles(), (strings({"normal", "bold", "italic", "bolditalic"})));
    }

    void previewDrawsARefusedSizeAtTheNearestLimit_data()
    {
        QTest::addColumn<QString>("markerString");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("in range") << "bold:20::F:x" << 20;
        // Where problems refuses a size, the preview still draws the line, clamped to 40 or 8,
        // rather than using some other default.
        QTest::newRow("too large") << "bold:99999::F:x" << 40;
        QTest::newRow("beyond any number") << "bold:99999999999999999999::F:x" << 40;
        QTest::newRow("zero") << "bold:0::F:x" << 8;
        QTest::newRow("too small") << "bold:6::F:x" << 8;
    }

    void previewDrawsARefusedSizeAtTheNearestLimit()
    {
        QFETCH(QString, markerString);
        QFETCH(int, pointSize);
        const QFont font = MarkerLineRules::previewFont(markerString);
        QCOMPARE(font.pointSize(), pointSize);
        QVERIFY(font.bold());
        QCOMPARE(font.family(), QStringLiteral("F"));
    }

    void variableNamesLeaveOutScriptsAttributesAndEmptyElements()
    {
        // The SCRIPT: and FREEIPA: elements, the empty {} and the unclosed {open are left out; a
        // nested name stays whole, and brackets count like braces.
        QCOMPARE(MarkerLineRules::variableNames(QStringLiteral("{A}x[B]{SCRIPT:/s}{FREEIPA:mail}{}{A{C}}{open")),
                 (strings({"A", "B", "A{C}"})));
    }
};

QTEST_MAIN(TestMarkerLineRules)
#include "tst_markerlinerules.moc"
