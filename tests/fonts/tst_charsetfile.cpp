/*
 * Tests the pure helpers of CharsetFile without touching the file system: turning a font name into
 * a charset name, turning a TrueType path into a Type 42 file name, the bytes of the charset text
 * with its column order and encoding, and the list of installed paths. Each test slot calls one
 * static helper and compares the result with a fixed expected value. The two _data slots supply
 * rows to the slot of the same name, as QTest's data-driven tests do.
 */
#include "fonts/charsetfile.h"

#include <QFile>
#include <QTest>

class TestCharsetFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void charsetNameHasOnePrefix_data();
    void charsetNameHasOnePrefix();
    void type42NameDropsOnlyTheLastSuffix_data();
    void type42NameDropsOnlyTheLastSuffix();
    void charsetTextHasCupsColumnOrder();
    void charsetTextKeepsFileNameBytes();
    void installedPathsAreCharsetThenStyles();
};

// The prefix check is exact and case-sensitive. Only a name that already starts with the full
// lower-case prefix, dot included, is left unchanged. An upper-case prefix, a prefix without its
// dot, or the prefix later in the name each get a second prefix, so "UTF-8.Demo" becomes
// "utf-8.UTF-8.Demo".
void TestCharsetFile::charsetNameHasOnePrefix_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<QString>("charsetName");

    QTest::newRow("plain name") << QStringLiteral("Demo") << QStringLiteral("utf-8.Demo");
    QTest::newRow("prefix typed") << QStringLiteral("utf-8.Demo") << QStringLiteral("utf-8.Demo");
    QTest::newRow("upper-case prefix is no prefix") << QStringLiteral("UTF-8.Demo") << QStringLiteral("utf-8.UTF-8.Demo");
    QTest::newRow("prefix without dot") << QStringLiteral("utf-8Demo") << QStringLiteral("utf-8.utf-8Demo");
    QTest::newRow("prefix inside") << QStringLiteral("Serif.utf-8.") << QStringLiteral("utf-8.Serif.utf-8.");
}

void TestCharsetFile::charsetNameHasOnePrefix()
{
    QFETCH(QString, fontName);
    QFETCH(QString, charsetName);
    QCOMPARE(CharsetFile::charsetName(fontName), charsetName);
}

// Only the file name survives, and only its final suffix, in any case, is replaced by .t42.
// "Sans.Bold.ttf" keeps its inner dot, dots in folder names play no part, "SANS.TTF" gives
// "SANS.t42", and a name with no suffix simply gains one.
void TestCharsetFile::type42NameDropsOnlyTheLastSuffix_data()
{
    QTest::addColumn<QString>("trueTypePath");
    QTest::addColumn<QString>("type42Name");

    QTest::newRow("plain") << QStringLiteral("/home/anna/regular.ttf") << QStringLiteral("regular.t42");
    QTest::newRow("dotted name") << QStringLiteral("/home/anna/Sans.Bold.ttf") << QStringLiteral("Sans.Bold.t42");
    QTest::newRow("dotted folder") << QStringLiteral("/home/anna.b/fonts.d/Sans.ttf") << QStringLiteral("Sans.t42");
    QTest::newRow("upper-case suffix") << QStringLiteral("/fonts/SANS.TTF") << QStringLiteral("SANS.t42");
    QTest::newRow("no suffix") << QStringLiteral("/fonts/Sans") << QStringLiteral("Sans.t42");
    QTest::newRow("relative") << QStringLiteral("fonts/Sans-Oblique.ttf") << QStringLiteral("Sans-Oblique.t42");
}

void TestCharsetFile::type42NameDropsOnlyTheLastSuffix()
{
    QFETCH(QString, trueTypePath);
    QFETCH(QString, type42Name);
    QCOMPARE(CharsetFile::type42FileName(trueTypePath), type42Name);
}

// Each argument has its own name, so a swap shows up: "italic.t42", passed second, appears third
// on every line, and "heavy.t42", passed third, appears second. There are twelve range lines, and
// every one ends in a newline, the last included.
void TestCharsetFile::charsetTextHasCupsColumnOrder()
{
    // Arguments in style order normal, oblique, bold, bold oblique; columns normal, bold, italic, bold italic.
    const QByteArray text = CharsetFile::charsetText(QStringLiteral("regular.t42"), QStringLiteral("italic.t42"), QStringLiteral("heavy.t42"),
                                                     QStringLiteral("heavyitalic.t42"));
    QCOMPARE(text,
             QByteArray("0000 00FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "0100 01FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "0200 02FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "0300 03FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "0400 04FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "1E00 1EFF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "2000 20FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "2100 21FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "2300 23FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "2400 24FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "2500 25FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"
                        "2600 26FF ltor single regular.t42 heavy.t42 italic.t42 heavyitalic.t42\n"));
}

// The same name fills all four styles. Only the first line's prefix is compared byte for byte; the
// rest is checked through the line count, since column order has its own test.
void TestCharsetFile::charsetTextKeepsFileNameBytes()
{
    // The filters open the fonts by these bytes; a Latin-1 conversion would write question marks.
    const QString cyrillic = QStringLiteral("Шрифт.t42");
    const QByteArray text = CharsetFile::charsetText(cyrillic, cyrillic, cyrillic, cyrillic);
    // The trailing space proves the whole encoded name is written and followed by the next column,
    // not cut short.
    QVERIFY2(text.startsWith("0000 00FF ltor single " + QFile::encodeName(cyrillic) + ' '), text.constData());
    // Twelve newlines mean no line was dropped or split by the non-ASCII name.
    QCOMPARE(text.count('\n'), 12);
}

// The charset file comes first, under the charsets folder, with the single-prefix name from
// charsetName. One .t42 path follows under the fonts folder for each font, in the order the fonts
// were given. Unlike charsetText, the bold and oblique entries are not swapped here.
void TestCharsetFile::installedPathsAreCharsetThenStyles()
{
    QCOMPARE(CharsetFile::installedPaths(QStringLiteral("Demo"),
                                         {QStringLiteral("/f/Sans.ttf"), QStringLiteral("/f/Sans.Oblique.ttf"), QStringLiteral("/f/Bold.ttf"),
                                          QStringLiteral("/f/Bold.Oblique.ttf")}),
             QStringList({QStringLiteral("/usr/share/cups/charsets/utf-8.Demo"), QStringLiteral("/usr/share/cups/fonts/Sans.t42"),
                          QStringLiteral("/usr/share/cups/fonts/Sans.Oblique.t42"), QStringLiteral("/usr/share/cups/fonts/Bold.t42"),
                          QStringLiteral("/usr/share/cups/fonts/Bold.Oblique.t42")}));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is enough because no widget is created.
QTEST_GUILESS_MAIN(TestCharsetFile)

#include "tst_charsetfile.moc"
