/*
 * Checks the functions that read and expand a single marker string. markerFont builds a QFont from
 * the first four fields, markerText returns the fifth, expandMarkerString replaces named elements
 * with values and may split the result into several lines, and markerStringProblem says why a
 * string is unusable. expandMarkerString reads the replace_underscore setting from the
 * MarkerTemplate singleton. For that reason init clears the singleton before each row, and each
 * expansion row sets the flag it needs.
 */
#include "model/markerstring.h"
#include "model/markertemplate.h"

#include <QGuiApplication>
#include <QTest>

using ValueMap = QMap<QString, QString>;

class TestMarkerString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void markerFont_data();
    void markerFont();
    void shortStringTakesApplicationFont_data();
    void shortStringTakesApplicationFont();
    void markerText_data();
    void markerText();
    void expandMarkerString_data();
    void expandMarkerString();
    void markerStringProblem_data();
    void markerStringProblem();
};

void TestMarkerString::init()
{
    // Starts each row from an empty template so that settings left by an earlier row cannot leak
    // in.
    MarkerTemplate::instance().clear();
}

void TestMarkerString::markerFont_data()
{
    QTest::addColumn<QString>("markerString");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    QTest::newRow("bolditalic underlined") << QStringLiteral("bolditalic:14:underline:PT Onyra Serif:x") << QStringLiteral("PT Onyra Serif") << 14
                                           << int(QFont::Bold) << true << true;
    QTest::newRow("italic") << QStringLiteral("italic:10::F:x") << QStringLiteral("F") << 10 << int(QFont::Normal) << true << false;
    // Fields after the fifth belong to the text and do not affect the font.
    QTest::newRow("bold") << QStringLiteral("bold:9::F:x:y") << QStringLiteral("F") << 9 << int(QFont::Bold) << false << false;
    QTest::newRow("normal") << QStringLiteral("normal:40::Serif:") << QStringLiteral("Serif") << 40 << int(QFont::Normal) << false << false;
    // Style matching is case sensitive: 'Bold' is unknown and gives normal weight.
    QTest::newRow("unknown style") << QStringLiteral("Bold:12::F:x") << QStringLiteral("F") << 12 << int(QFont::Normal) << false << false;
    // Four fields are enough for the font; the text is not needed.
    QTest::newRow("four fields") << QStringLiteral("bold:11:underline:F") << QStringLiteral("F") << 11 << int(QFont::Bold) << false << true;
    // Only the lowercase word turns underline on.
    QTest::newRow("underline exact") << QStringLiteral("normal:12:Underline:F:x") << QStringLiteral("F") << 12 << int(QFont::Normal) << false
                                     << false;
    // An unreadable or negative size gives 12 points.
    QTest::newRow("size not a number") << QStringLiteral("normal:big::F:x") << QStringLiteral("F") << 12 << int(QFont::Normal) << false << false;
    QTest::newRow("size negative") << QStringLiteral("normal:-3::F:x") << QStringLiteral("F") << 12 << int(QFont::Normal) << false << false;
}

void TestMarkerString::markerFont()
{
    QFETCH(QString, markerString);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    const QFont font = ::markerFont(markerString);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), pointSize);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
}

void TestMarkerString::shortStringTakesApplicationFont_data()
{
    QTest::addColumn<QString>("markerString");
    QTest::newRow("two fields") << QStringLiteral("bold:12");
    QTest::newRow("three fields") << QStringLiteral("bold:12:underline");
    QTest::newRow("empty") << QString();
}

void TestMarkerString::shortStringTakesApplicationFont()
{
    QFETCH(QString, markerString);
    // A family and size that no marker string here names, so equality shows the application font
    // was returned unchanged.
    const QFont applicationFont(QStringLiteral("Application Test Family"), 31);
    // Sets the application-wide font, which markerFont returns whole when it gets fewer than four
    // fields.
    QGuiApplication::setFont(applicationFont);
    QCOMPARE(::markerFont(markerString), applicationFont);
}

void TestMarkerString::markerText_data()
{
    QTest::addColumn<QString>("markerString");
    QTest::addColumn<QString>("text");
    // The text is everything after the fourth colon, including any further colons.
    QTest::newRow("colon in text") << QStringLiteral("normal:12::F:a:b") << QStringLiteral("a:b");
    QTest::newRow("empty text") << QStringLiteral("normal:12::F:") << QString();
    // Missing text, whether the field is empty or absent, gives an empty string.
    QTest::newRow("four fields") << QStringLiteral("normal:12::F") << QString();
    QTest::newRow("no fields") << QStringLiteral("plain") << QString();
}

void TestMarkerString::markerText()
{
    QFETCH(QString, markerString);
    QFETCH(QString, text);
    QCOMPARE(::markerText(markerString), text);
}

void TestMarkerString::expandMarkerString_data()
{
    QTest::addColumn<QString>("markerString");
    QTest::addColumn<ValueMap>("values");
    QTest::addColumn<bool>("replaceUnderscore");
    QTest::addColumn<QStringList>("lines");

    const ValueMap values{
        {QStringLiteral("CURRENT_PAGE"), QStringLiteral("1")},
        {QStringLiteral("LEVEL_NAME"), QStringLiteral("Level_1")},
        {QStringLiteral("mac-job-mac-level-name"), QStringLiteral("Top_secret")},
        {QStringLiteral("job-name"), QStringLiteral("my_job")},
        {QStringLiteral("LABEL_NAME"), QStringLiteral("a^b^c")},
        {QStringLiteral("N"), QStringLiteral("14")},
        {QStringLiteral("A{B}"), QStringLiteral("nested")},
    };
    // A name with no value is printed as the bare name, without its braces.
    QTest::newRow("missing value gives name") << QStringLiteral("normal:12::F:{CURRENT_PAGE}/{NUM_PAGES}") << values << false
                                              << QStringList{QStringLiteral("normal:12::F:1/NUM_PAGES")};
    QTest::newRow("underscores kept") << QStringLiteral("normal:12::F:{LEVEL_NAME}") << values << false
                                      << QStringList{QStringLiteral("normal:12::F:Level_1")};
    // With replace_underscore set, the values of LEVEL_NAME and mac-job-mac-level-name lose their
    // underscores, but the value of job-name keeps its own.
    QTest::newRow("underscores replaced") << QStringLiteral("normal:12::F:{LEVEL_NAME} {mac-job-mac-level-name} {job-name}") << values << true
                                          << QStringList{QStringLiteral("normal:12::F:Level 1 Top secret my_job")};
    // A multi-line element splits its value at each caret, and each part becomes its own line with
    // the same first four fields.
    QTest::newRow("multi-line") << QStringLiteral("normal:12::F:[LABEL_NAME]") << values << false
                                << QStringList{QStringLiteral("normal:12::F:a"), QStringLiteral("normal:12::F:b"), QStringLiteral("normal:12::F:c")};
    // Once a line holds a multi-line element, a caret in its plain text splits the line too.
    QTest::newRow("plain caret splits too") << QStringLiteral("bold:9:underline:F:x^[CURRENT_PAGE]") << values << false
                                            << QStringList{QStringLiteral("bold:9:underline:F:x"), QStringLiteral("bold:9:underline:F:1")};
    // A single-line element keeps the carets in its value.
    QTest::newRow("caret in single line") << QStringLiteral("normal:12::F:{LABEL_NAME}") << values << false
                                          << QStringList{QStringLiteral("normal:12::F:a^b^c")};
    // The value 14 leaves the size field of the same number untouched.
    QTest::newRow("prefix keeps its size") << QStringLiteral("bold:14::F:[N]") << values << false << QStringList{QStringLiteral("bold:14::F:14")};
    // Colons in the plain text before a multi-line element stay in that line's text.
    QTest::newRow("colon in multi-line text") << QStringLiteral("normal:12::F:a:[N]") << values << false << QStringList{QStringLiteral("normal:12::F:a:14")};
    QTest::newRow("nested name") << QStringLiteral("normal:12::F:{A{B}}") << values << false << QStringList{QStringLiteral("normal:12::F:nested")};
    // An unclosed element is left out of the output, just as splitting drops it.
    QTest::newRow("unclosed not printed") << QStringLiteral("normal:12::F:x{CURRENT_PAGE") << values << false << QStringList{QStringLiteral("normal:12::F:x")};
    QTest::newRow("stray closing is text") << QStringLiteral("normal:12::F:a}{CURRENT_PAGE}") << values << false
                                           << QStringList{QStringLiteral("normal:12::F:a}1")};
    // Without the five fields there is no prefix to copy, and the test expects the value followed
    // by a colon.
    QTest::newRow("multi-line without fields") << QStringLiteral("[N]") << values << false << QStringList{QStringLiteral("14:")};
}

void TestMarkerString::expandMarkerString()
{
    QFETCH(QString, markerString);
    QFETCH(ValueMap, values);
    QFETCH(bool, replaceUnderscore);
    QFETCH(QStringList, lines);
    // Set on every row, since init has cleared the template and this flag decides whether
    // underscores are replaced.
    MarkerTemplate::instance().setValue(QStringLiteral("replace_underscore"), replaceUnderscore);
    QCOMPARE(::expandMarkerString(markerString, values), lines);
}

void TestMarkerString::markerStringProblem_data()
{
    QTest::addColumn<QString>("markerString");
    QTest::addColumn<QString>("problem");
    // Expected reasons, shared by the rows that should fail.
    const QString fields = QStringLiteral("it has fewer than the five fields style:size:underline:family:text");
    const QString lineBreak = QStringLiteral("it holds a line break");
    QTest::newRow("five fields") << QStringLiteral("normal:12::PT Onyra Serif:Page {CURRENT_PAGE}") << QString();
    QTest::newRow("empty text") << QStringLiteral("normal:12::F:") << QString();
    QTest::newRow("colons in the text") << QStringLiteral("normal:12::F:a:b=c") << QString();
    QTest::newRow("plain text") << QStringLiteral("hello world") << fields;
    QTest::newRow("four fields") << QStringLiteral("normal:12::F") << fields;
    QTest::newRow("empty") << QString() << fields;
    // Line feed, carriage return and NUL all count as a line break.
    QTest::newRow("line feed") << QStringLiteral("normal:12::F:a\nb") << lineBreak;
    QTest::newRow("carriage return") << QStringLiteral("normal:12::F:a\rb") << lineBreak;
    QTest::newRow("NUL") << QStringLiteral("normal:12::F:a") + QChar(0) + QStringLiteral("b") << lineBreak;
}

void TestMarkerString::markerStringProblem()
{
    QFETCH(QString, markerString);
    QFETCH(QString, problem);
    // An empty result means the string is usable.
    QCOMPARE(::markerStringProblem(markerString), problem);
}

QTEST_MAIN(TestMarkerString)
#include "tst_markerstring.moc"
