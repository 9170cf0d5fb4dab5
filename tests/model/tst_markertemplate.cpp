/*
 * Tests the shared MarkerTemplate document, which reads and writes a line-based text made of
 * key=value setting lines and colon-separated marker lines. Each marker line names a page type,
 * font fields, a position and a text, and is stored as a string under its page type and position.
 * Every test works on the one MarkerTemplate::instance(): init() clears it first, loaded() pushes
 * bytes through a QBuffer into load(), and saved() captures what save() writes. The tests cover
 * parsing and its warnings, snapshots, the order and form of saved output, a device that takes too
 * few bytes, typed setting access, page-type keys and reading points from fixed positions.
 */
#include "model/markertemplate.h"

#include "../system/fulldevice.h"

#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

// Every slot shares the single MarkerTemplate::instance(), so test order would leak state if
// init() did not clear it before each one.
class TestMarkerTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void emptyInputGivesDefaults_data();
    void emptyInputGivesDefaults();
    void readsMarkerLine_data();
    void readsMarkerLine();
    void dropsBadLineWithWarning_data();
    void dropsBadLineWithWarning();
    void reportsDroppedLinesByNumber();
    void snapshotRestoresTheWholeDocument();
    void readsSettingLine_data();
    void readsSettingLine();
    void logsAcceptedMarkerString();
    void keepsFileOrderAtOnePosition();
    void loadDoesNotEmptyMarkers();

    void savesFieldsInFileOrder();
    void savesSettingsThenEmptyLineThenSortedMarkers();
    void savesKeyOnlyForStringWithoutFontTag();
    void emptyListDeletesPosition();
    void savesOnlyKnownPageTypes();
    void setStringsIsNotRewritten();
    void roundTripKeepsNonAsciiText();
    void savesLargeDocumentWithoutLosingLines();
    void savesSettingsSortedWhateverTheirOrder();
    void saveReportsADeviceThatTakesLess_data();
    void saveReportsADeviceThatTakesLess();
    void demoTemplateIsFixedPoint();

    void setValueStoresByType_data();
    void setValueStoresByType();
    void readsTypedValues();

    void pageTypeKeys_data();
    void pageTypeKeys();
    void namedPositionsInFixedOrder();
    void fixedPositionPoint_data();
    void fixedPositionPoint();

private:
    static MarkerTemplate &loaded(const QByteArray &text);
    static QByteArray saved();
};

// Clears the shared document before loading, so the result holds only what this text adds plus the
// defaults that clear and load restore. It returns the singleton itself, which is why the
// reference stays valid after the local buffer is gone.
MarkerTemplate &TestMarkerTemplate::loaded(const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    // load reads from the device, so the buffer must be opened for reading first; an unopened
    // buffer would give no lines.
    buffer.open(QIODevice::ReadOnly);
    MarkerTemplate &document = MarkerTemplate::instance();
    document.clear();
    document.load(buffer);
    return document;
}

// Writes the current singleton into memory and returns the raw bytes; save's result is not checked
// here, so a failure would only show as short or missing output.
QByteArray TestMarkerTemplate::saved()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MarkerTemplate::instance().save(buffer);
    return buffer.data();
}

// The three settings that clear and load put back; any test comparing settings() against this hash
// expects no other keys to be present.
static QHash<QString, QString> defaults()
{
    return {
        {QStringLiteral("fonarik_boundary"), QStringLiteral("5")},
        {QStringLiteral("replace_underscore"), QStringLiteral("0")},
        {QStringLiteral("charset"), QStringLiteral("utf-8")},
    };
}

void TestMarkerTemplate::initTestCase()
{
    // Only clear and load bring the defaults in; a new document is empty.
    QVERIFY(MarkerTemplate::instance().settings().isEmpty());
    // No page type has positions until something is loaded or set.
    QVERIFY(MarkerTemplate::instance().strings(Markers::First).isEmpty());
}

void TestMarkerTemplate::init()
{
    // Restores defaults() and drops every marker, so each test starts from the same document
    // whatever ran before it.
    MarkerTemplate::instance().clear();
}

void TestMarkerTemplate::emptyInputGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    // Lines holding only blanks, tabs or a CR are skipped silently rather than reported as bad
    // marker lines.
    QTest::newRow("blank lines") << QByteArray("\n  \n\t\r\n\n");
}

void TestMarkerTemplate::emptyInputGivesDefaults()
{
    QFETCH(QByteArray, text);
    // The earlier charset is overwritten by the default, which shows that loading resets settings
    // instead of merging with them.
    MarkerTemplate::instance().setValue(QStringLiteral("charset"), QStringLiteral("koi8-r"));
    const MarkerTemplate &document = loaded(text);
    QCOMPARE(document.settings(), defaults());
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        QVERIFY(document.strings(pageType).isEmpty());
    }
}

void TestMarkerTemplate::readsMarkerLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("pageType");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("markerString");

    // Page type and position are removed and the remaining fields are joined with the text:
    // "first:bold:14:underline:PT Onyra Serif:top-left:Page {CURRENT_PAGE}" gives position
    // "top-left" and string "bold:14:underline:PT Onyra Serif:Page {CURRENT_PAGE}".
    QTest::newRow("full form") << QByteArray("first:bold:14:underline:PT Onyra Serif:top-left:Page {CURRENT_PAGE}") << int(Markers::First)
                               << QStringLiteral("top-left") << QStringLiteral("bold:14:underline:PT Onyra Serif:Page {CURRENT_PAGE}");
    // A six-field line lacks the underline field, so an empty one is inserted and the stored
    // string reads "normal:12::PT Onyra Serif:Text".
    QTest::newRow("older six fields") << QByteArray("last:normal:12:PT Onyra Serif:bottom-center:Text") << int(Markers::Last)
                                      << QStringLiteral("bottom-center") << QStringLiteral("normal:12::PT Onyra Serif:Text");
    // Only the field colons split the line; any colons after the position stay inside the text,
    // here "a:b:c".
    QTest::newRow("colons in text") << QByteArray("any:normal:12::F:top-right:a:b:c") << int(Markers::Any) << QStringLiteral("top-right")
                                    << QStringLiteral("normal:12::F:a:b:c");
    // A colon followed by nothing still counts as a text field, and the empty text is kept.
    QTest::newRow("empty text") << QByteArray("fonarik:normal:12::F:top-right:") << int(Markers::Fonarik) << QStringLiteral("top-right")
                                << QStringLiteral("normal:12::F:");
    // Older placeholder names in braces are renamed in the text ({LEV_NAME} to {LEVEL_NAME} and so
    // on), while the bare word LEV_NAME without braces is left alone.
    QTest::newRow("older names") << QByteArray("fonarik_gt_5:normal:12::F:top-left:{LEV_NAME} {ILEV_NAME} {CAT_NAME} LEV_NAME")
                                 << int(Markers::FonarikGt5) << QStringLiteral("top-left")
                                 << QStringLiteral("normal:12::F:{LEVEL_NAME} {ILEVEL_NAME} {CATEGORY_NAME} LEV_NAME");
    // Renaming applies to the text only; the same placeholder in the family field is kept as
    // written.
    QTest::newRow("older name in family stays") << QByteArray("any:normal:12::{LEV_NAME}:top-left:x") << int(Markers::Any)
                                                << QStringLiteral("top-left") << QStringLiteral("normal:12::{LEV_NAME}:x");
    // The whole line is trimmed at both ends, so the leading blanks and tab, the trailing blank
    // and the CR all go and the text becomes "x".
    QTest::newRow("crlf and blanks") << QByteArray("  \tfirst:normal:12::F:top-left:x \r\n") << int(Markers::First) << QStringLiteral("top-left")
                                     << QStringLiteral("normal:12::F:x");
    // Only the line as a whole is trimmed; blanks inside single fields stay part of the stored
    // string.
    QTest::newRow("fields not trimmed") << QByteArray("first: normal :12:: F :top-left: x") << int(Markers::First)
                                        << QStringLiteral("top-left") << QStringLiteral(" normal :12:: F : x");
    // A line in marker form is read as a marker even when its text holds one '='.
    QTest::newRow("one = in text") << QByteArray("first:normal:12::F:top-left:a=b") << int(Markers::First) << QStringLiteral("top-left")
                                   << QStringLiteral("normal:12::F:a=b");
    // Percent signs pass through literally and are not filled in as argument placeholders.
    QTest::newRow("percent signs") << QByteArray("first:%2:%1::%3:top-left:%1%") << int(Markers::First) << QStringLiteral("top-left")
                                   << QStringLiteral("%2:%1::%3:%1%");
    // A position in braces is used as the map key exactly as written, with no normalising of its
    // numbers.
    QTest::newRow("fixed") << QByteArray("last:normal:9::F:{10;20}:x") << int(Markers::Last) << QStringLiteral("{10;20}")
                           << QStringLiteral("normal:9::F:x");
    QTest::newRow("fixed mm") << QByteArray("last:normal:9::F:{10.5mm;20mm}:x") << int(Markers::Last) << QStringLiteral("{10.5mm;20mm}")
                              << QStringLiteral("normal:9::F:x");
    // A brace pair inside other characters is accepted, and the key keeps the surrounding
    // characters.
    QTest::newRow("fixed inside") << QByteArray("last:normal:9::F:x{1;2}y:x") << int(Markers::Last) << QStringLiteral("x{1;2}y")
                                  << QStringLiteral("normal:9::F:x");
    // A comma in a number is accepted when reading the line, although fixedPositionPoint later
    // reads that number as zero.
    QTest::newRow("fixed with comma") << QByteArray("last:normal:9::F:{10,5;20}:x") << int(Markers::Last) << QStringLiteral("{10,5;20}")
                                      << QStringLiteral("normal:9::F:x");
    QTest::newRow("utf-8") << QByteArray("any:normal:9::F:top-left:\xd0\x9b\xd0\xb8\xd1\x81\xd1\x82 1") << int(Markers::Any)
                           << QStringLiteral("top-left") << (QStringLiteral("normal:9::F:") + QString::fromUtf8("\xd0\x9b\xd0\xb8\xd1\x81\xd1\x82 1"));
    // The explicit length of 33 keeps the NUL byte and "def" in the array; the text stops at the
    // NUL and the trailing blank before it is trimmed, leaving "abc".
    QTest::newRow("nul ends text") << QByteArray("any:normal:9::F:top-left:abc \0def", 33) << int(Markers::Any) << QStringLiteral("top-left")
                                   << QStringLiteral("normal:9::F:abc");
}

void TestMarkerTemplate::readsMarkerLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, pageType);
    QFETCH(QString, position);
    QFETCH(QString, markerString);
    // A newline is appended so each row is read as one complete line; checking the page type's
    // size and the settings shows that the line added exactly one position and did not touch
    // settings.
    const MarkerTemplate &document = loaded(line + '\n');
    QCOMPARE(document.strings(pageType, position), QStringList{markerString});
    QCOMPARE(document.strings(pageType).size(), 1);
    QCOMPARE(document.settings(), defaults());
}

void TestMarkerTemplate::dropsBadLineWithWarning_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("warning");

    // Five fields are too few for a marker line, and a single field has no '=' to make it a
    // setting.
    QTest::newRow("five fields") << QByteArray("first:normal:12::F") << QStringLiteral("Incorrect marker format string 'first:normal:12::F'!");
    QTest::newRow("two =") << QByteArray("a=b=c") << QStringLiteral("Incorrect marker format string 'a=b=c'!");
    QTest::newRow("no = at all") << QByteArray("garbage") << QStringLiteral("Incorrect marker format string 'garbage'!");
    QTest::newRow("unknown key") << QByteArray("second:normal:12::F:top-left:x") << QStringLiteral("Unknown page type 'second'!");
    // Page-type keys are case-sensitive, so "First" is not "first".
    QTest::newRow("key case") << QByteArray("First:normal:12::F:top-left:x") << QStringLiteral("Unknown page type 'First'!");
    QTest::newRow("named position") << QByteArray("first:normal:12::F:middle:x") << QStringLiteral("Unknown position 'middle'!");
    QTest::newRow("position case") << QByteArray("first:normal:12::F:Top-Left:x") << QStringLiteral("Unknown position 'Top-Left'!");
    // A fixed position must hold numbers; letters between the braces make it an unknown position.
    QTest::newRow("letters in fixed") << QByteArray("first:normal:12::F:{a;2}:x") << QStringLiteral("Unknown position '{a;2}'!");
    // The leading bytes are not trimmed away, so they become part of the page-type key and the
    // line is dropped as an unknown page type.
    QTest::newRow("one = after a blank") << QByteArray("\xc2\xa0" "first:normal:12::F:top-left:a=b") << QString::fromUtf8("Unknown page type '\xc2\xa0" "first'!");
    // Both coordinates must use the same unit; millimetres on one side only is rejected.
    QTest::newRow("mixed units") << QByteArray("first:normal:12::F:{1mm;2}:x") << QStringLiteral("Unknown position '{1mm;2}'!");
}

void TestMarkerTemplate::dropsBadLineWithWarning()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, warning);
    // QTest fails the test if this exact warning is not emitted while loading.
    QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    // A valid line after the bad one proves only the bad line is dropped and loading carries on.
    const MarkerTemplate &document = loaded(line + "\nany:normal:12::F:top-left:kept\n");
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        // Only Any should hold anything, and only the kept line under top-left; every other page
        // type must stay empty.
        const PositionMap expected = pageType == Markers::Any ? PositionMap{{QStringLiteral("top-left"), {QStringLiteral("normal:12::F:kept")}}} : PositionMap();
        QCOMPARE(document.strings(pageType), expected);
    }
    QCOMPARE(document.settings(), defaults());
}

void TestMarkerTemplate::reportsDroppedLinesByNumber()
{
    // Three warnings of any text are absorbed; the texts and numbering are checked through the
    // problems list instead of the log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    QBuffer buffer;
    buffer.setData("charset=utf-8\n"
                   "\n"
                   "hello world\n"
                   "first:normal:12::F:top-left:kept\n"
                   "second:normal:12::F:top-left:x\n"
                   "  first:normal:12::F:middle:x  \r\n"
                   "any:normal:12:F:top-left:older\n");
    buffer.open(QIODevice::ReadOnly);
    // Lines are numbered from one over all text lines, blank ones included, so "hello world" is
    // third. The six-field line is reported with dropped false because it is still read, with an
    // empty underline field.
    LineProblems problems;
    MarkerTemplate::instance().load(buffer, &problems);
    const LineProblems expected{
        {3, QStringLiteral("Incorrect marker format string 'hello world'!"), true},
        {5, QStringLiteral("Unknown page type 'second'!"), true},
        {6, QStringLiteral("Unknown position 'middle'!"), true},
        {7, QStringLiteral("Older marker line without an underline field: read with an empty one"), false},
    };
    QCOMPARE(problems, expected);
    // The dropped flag is compared again entry by entry, so a mismatch in it is reported on its
    // own.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(problems.at(i).dropped, expected.at(i).dropped);
    // load here is called directly without a clear beyond init(), and the one valid marker line is
    // still stored.
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First, QStringLiteral("top-left")), QStringList{QStringLiteral("normal:12::F:kept")});
}

void TestMarkerTemplate::snapshotRestoresTheWholeDocument()
{
    MarkerTemplate &document = loaded("charset=koi8\nfirst:normal:12::F:top-left:a\nlast:normal:12::F:{1;2}:b\n");
    const QByteArray bytes = saved();
    // The snapshot is taken after loading; the two changes that follow must make it compare
    // unequal.
    const MarkerTemplate::Snapshot snapshot = document.snapshot();
    document.setStrings(Markers::Last, QStringLiteral("{1;2}"), QStringList());
    document.setValue(QStringLiteral("charset"), QStringLiteral("utf-8"));
    QVERIFY(document.snapshot() != snapshot);
    // Restoring must bring back both the removed fixed position and the old charset, shown by save
    // giving the same bytes as before.
    document.restore(snapshot);
    QCOMPARE(saved(), bytes);
    QVERIFY(document.snapshot() == snapshot);
    // A page type left without positions is no different from one that never had any.
    document.setStrings(Markers::Fonarik, QStringLiteral("top-left"), QStringList());
    QVERIFY(document.snapshot() == snapshot);
}

void TestMarkerTemplate::readsSettingLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // An empty value for a known key gives back its default, even after an earlier line set it to
    // 7.
    QTest::newRow("empty value takes default") << QByteArray("fonarik_boundary=7\nfonarik_boundary=") << QStringLiteral("fonarik_boundary")
                                               << QStringLiteral("5");
    QTest::newRow("unknown key kept") << QByteArray("unknown_key=abc") << QStringLiteral("unknown_key") << QStringLiteral("abc");
    // An unknown key with an empty value is still stored, so contains() is true while value() is
    // empty.
    QTest::newRow("unknown key empty") << QByteArray("unknown_key=") << QStringLiteral("unknown_key") << QString();
    // Key and value are both trimmed of blanks and tabs around the '='.
    QTest::newRow("trimmed") << QByteArray("  charset \t=  koi8-r ") << QStringLiteral("charset") << QStringLiteral("koi8-r");
    QTest::newRow("later line wins") << QByteArray("charset=a\ncharset=b") << QStringLiteral("charset") << QStringLiteral("b");
    QTest::newRow("colon in value") << QByteArray("note=a:b") << QStringLiteral("note") << QStringLiteral("a:b");
    // Without colons, "first=1" is a setting even though "first" is also a page-type key.
    QTest::newRow("page key without colon") << QByteArray("first=1") << QStringLiteral("first") << QStringLiteral("1");
}

void TestMarkerTemplate::readsSettingLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const MarkerTemplate &document = loaded(text + '\n');
    QCOMPARE(document.value(key), value);
    QVERIFY(document.settings().contains(key));
}

void TestMarkerTemplate::logsAcceptedMarkerString()
{
    // Debug output for the category is switched on for this test only; the debug message quotes
    // just the text field "a=b", and the rules are reset afterwards.
    QLoggingCategory::setFilterRules(QStringLiteral("keld-admin-marker.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "Added marker string 'a=b'");
    loaded("first:normal:12::F:top-left:a=b\n");
    QLoggingCategory::setFilterRules(QString());
}

void TestMarkerTemplate::keepsFileOrderAtOnePosition()
{
    // Lines for one page type and position keep their file order, not sorted order, and a line for
    // another page type in between does not disturb it.
    const MarkerTemplate &document = loaded(
        "first:normal:12::F:top-left:zeta\n"
        "last:normal:12::F:top-left:other\n"
        "first:normal:12::F:top-left:alpha\n"
        "first:normal:12::F:top-left:mid\n");
    QCOMPARE(document.strings(Markers::First, QStringLiteral("top-left")),
             (QStringList{QStringLiteral("normal:12::F:zeta"), QStringLiteral("normal:12::F:alpha"), QStringLiteral("normal:12::F:mid")}));
}

void TestMarkerTemplate::loadDoesNotEmptyMarkers()
{
    MarkerTemplate &document = MarkerTemplate::instance();
    // These values are set without loading, so load below must add to the existing marker rather
    // than replace it.
    document.setStrings(Markers::Any, QStringLiteral("top-left"), {QStringLiteral("normal:12::F:before")});
    document.setValue(QStringLiteral("charset"), QStringLiteral("koi8-r"));
    QBuffer buffer;
    buffer.setData("any:normal:12::F:top-left:after\n");
    buffer.open(QIODevice::ReadOnly);
    document.load(buffer);
    // The earlier string stays and the loaded one follows it, while the charset set above is reset
    // to its default: load appends markers but resets settings.
    QCOMPARE(document.strings(Markers::Any, QStringLiteral("top-left")), (QStringList{QStringLiteral("normal:12::F:before"), QStringLiteral("normal:12::F:after")}));
    QCOMPARE(document.value(QStringLiteral("charset")), QStringLiteral("utf-8"));
}

void TestMarkerTemplate::savesFieldsInFileOrder()
{
    // Saved output is the settings block, an empty line, then the markers; the part after the
    // first "\n\n" is the marker block.
    loaded("first:bold:14:underline:PT Onyra Serif:top-left:Page {CURRENT_PAGE}: of\n"
           "last:normal:12:PT Onyra Serif:{10.5mm;20mm}:Text\n");
    const QByteArray text = saved();
    const QByteArray markers = text.mid(text.indexOf("\n\n") + 2);
    // A six-field line is written back in seven-field form with the empty underline field, and the
    // colon inside the text survives.
    QCOMPARE(markers,
             QByteArray("first:bold:14:underline:PT Onyra Serif:top-left:Page {CURRENT_PAGE}: of\n"
                        "last:normal:12::PT Onyra Serif:{10.5mm;20mm}:Text\n"));
}

void TestMarkerTemplate::savesSettingsThenEmptyLineThenSortedMarkers()
{
    MarkerTemplate &document = MarkerTemplate::instance();
    // A bool true is stored as "1", which is what appears in the third setting line.
    document.setValue(QStringLiteral("replace_underscore"), true);
    const QStringList positions{QStringLiteral("{5;5}"), QStringLiteral("top-right"), QStringLiteral("bottom-left"), QStringLiteral("top-left"),
                                QStringLiteral("bottom-center")};
    // Page types are filled in reverse and positions out of order, so the checks below prove that
    // save sorts them.
    for (int pageType = Markers::PageTypeCount - 1; pageType >= 0; --pageType) {
        for (const QString &position : positions) {
            document.setStrings(pageType, position, {QStringLiteral("normal:12::F:1"), QStringLiteral("normal:12::F:0")});
        }
    }
    const QList<QByteArray> lines = saved().split('\n');
    // Three settings, one empty line, two strings for each of five positions in every page type,
    // and one empty piece after the final newline: for N page types, 3 + 1 + N·5·2 + 1.
    QCOMPARE(lines.size(), 3 + 1 + Markers::PageTypeCount * positions.size() * 2 + 1);
    QCOMPARE(lines.mid(0, 3), (QList<QByteArray>{"charset=utf-8", "fonarik_boundary=5", "replace_underscore=1"}));
    QCOMPARE(lines.at(3), QByteArray());
    // Positions sort as plain strings, and '{' comes after all lowercase letters, so "{5;5}" is
    // last; page types go in number order and the two strings keep their given order "1" then "0".
    const QStringList sortedPositions{QStringLiteral("bottom-center"), QStringLiteral("bottom-left"), QStringLiteral("top-left"),
                                      QStringLiteral("top-right"), QStringLiteral("{5;5}")};
    int index = 4;
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        for (const QString &position : sortedPositions) {
            const QString prefix = Markers::pageTypeKey(pageType) + QStringLiteral(":normal:12::F:") + position;
            QCOMPARE(QString::fromUtf8(lines.at(index++)), prefix + QStringLiteral(":1"));
            QCOMPARE(QString::fromUtf8(lines.at(index++)), prefix + QStringLiteral(":0"));
        }
    }
    QCOMPARE(lines.at(index), QByteArray());
}

void TestMarkerTemplate::savesKeyOnlyForStringWithoutFontTag()
{
    // "bold:14::x" has no font tag save can find, so save warns and writes only the page-type key
    // and a colon.
    MarkerTemplate::instance().setStrings(Markers::Fonarik, QStringLiteral("top-left"), {QStringLiteral("bold:14::x")});
    QTest::ignoreMessage(QtWarningMsg, "Font tag not found 'bold:14::x'!");
    QVERIFY2(saved().endsWith("\n\nfonarik:\n"), saved().constData());
}

void TestMarkerTemplate::emptyListDeletesPosition()
{
    MarkerTemplate &document = loaded("first:normal:12::F:top-left:a\nfirst:normal:12::F:top-right:b\n");
    // An empty list removes the position key itself, not just its strings, and it no longer
    // appears in the saved text.
    document.setStrings(Markers::First, QStringLiteral("top-left"), {});
    QCOMPARE(document.strings(Markers::First).keys(), QStringList{QStringLiteral("top-right")});
    QVERIFY(!saved().contains("top-left"));
}

void TestMarkerTemplate::savesOnlyKnownPageTypes()
{
    MarkerTemplate &document = MarkerTemplate::instance();
    // Page types outside 0 to PageTypeCount-1 may be stored, but save writes none of them, so the
    // output ends right after the settings block and its empty line.
    document.setStrings(Markers::PageTypeCount, QStringLiteral("top-left"), {QStringLiteral("normal:12::F:nowhere")});
    document.setStrings(-1, QStringLiteral("top-left"), {QStringLiteral("normal:12::F:nowhere")});
    QVERIFY(saved().endsWith("\n\n"));
}

void TestMarkerTemplate::setStringsIsNotRewritten()
{
    MarkerTemplate &document = MarkerTemplate::instance();
    // setStrings stores strings verbatim: no placeholder renaming, no format check on "odd", and
    // no check of the position "anywhere".
    const QStringList strings{QStringLiteral("normal:12::F:{LEV_NAME}"), QStringLiteral("odd")};
    document.setStrings(Markers::Last, QStringLiteral("anywhere"), strings);
    QCOMPARE(document.strings(Markers::Last, QStringLiteral("anywhere")), strings);
    QVERIFY(document.strings(Markers::First, QStringLiteral("anywhere")).isEmpty());
}

void TestMarkerTemplate::roundTripKeepsNonAsciiText()
{
    const QString title = QString::fromUtf8("\xd0\xa1\xd0\xb5\xd0\xba\xd1\x80\xd0\xb5\xd1\x82\xd0\xbd\xd0\xbe \xc2\xa7 \xe2\x84\x96");
    MarkerTemplate &document = MarkerTemplate::instance();
    document.setValue(QStringLiteral("title"), title);
    document.setStrings(Markers::Any, QStringLiteral("top-left"), {QStringLiteral("normal:12::F:") + title});
    // saved() runs as the argument before loaded() clears the document, so this saves first and
    // then loads that output.
    loaded(saved());
    QCOMPARE(document.value(QStringLiteral("title")), title);
    QCOMPARE(document.strings(Markers::Any, QStringLiteral("top-left")), QStringList{QStringLiteral("normal:12::F:") + title});
}

void TestMarkerTemplate::savesLargeDocumentWithoutLosingLines()
{
    // Several megabytes, so that saving hands the text over in more than one piece.
    QByteArray markerLines;
    // About 80 bytes are reserved per line for the 40000 lines built below.
    markerLines.reserve(40000 * 80);
    for (int line = 0; line < 40000; ++line) {
        // Every seventh line carries multi-byte UTF-8 text, so non-ASCII bytes are spread through
        // the whole output.
        const QByteArray text = line % 7 ? QByteArray("plain text") : QByteArray("\xd1\x82\xd0\xb5\xd0\xba\xd1\x81\xd1\x82");
        markerLines += "last:normal:12::PT Onyra Serif:bottom-left:" + QByteArray::number(line) + ' ' + text + " {CURRENT_PAGE} of {NUM_PAGES}\n";
    }
    // One debug line per marker line would drown the test log.
    QLoggingCategory::setFilterRules(QStringLiteral("keld-admin-marker.debug=false"));
    loaded("charset=utf-8\n\n" + markerLines);
    QLoggingCategory::setFilterRules(QString());
    const QByteArray text = saved();
    // All lines share one page type and position, and file order is kept, so the marker block must
    // equal the input byte for byte.
    QCOMPARE(text.mid(text.indexOf("\n\n") + 2), markerLines);
}

void TestMarkerTemplate::savesSettingsSortedWhateverTheirOrder()
{
    // Enough keys that the hash's own order differs from one filling to the next.
    QStringList keys;
    // Zero padding makes string order match number order, key_00 to key_39.
    for (int i = 0; i < 40; ++i)
        keys << QStringLiteral("key_%1").arg(i, 2, 10, QLatin1Char('0'));
    QByteArray first;
    // The first round fills keys forwards and the second in reverse; both saves must give
    // identical bytes.
    for (int round = 0; round < 2; ++round) {
        MarkerTemplate &document = MarkerTemplate::instance();
        document.clear();
        for (const QString &key : keys)
            document.setValue(key, key.toUpper());
        const QByteArray text = saved();
        if (round == 0)
            first = text;
        QCOMPARE(text, first);
        std::reverse(keys.begin(), keys.end());
    }
    // The settings block includes the defaults brought back by clear(), and all lines, defaults
    // and added keys alike, must already be in sorted order.
    QList<QByteArray> settingLines = first.left(first.indexOf("\n\n")).split('\n');
    QList<QByteArray> sorted = settingLines;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(settingLines, sorted);
}

void TestMarkerTemplate::saveReportsADeviceThatTakesLess_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<qint64>("room");

    QTest::newRow("small document, no room") << 3 << qint64(0);
    QTest::newRow("small document, half the room") << 3 << qint64(60);
    // With lines of about 90 bytes, 20000 of them come to roughly 1.8 MB, well above the room of
    // 1000000.
    QTest::newRow("several pieces, the last short") << 20000 << qint64(1000000);
}

void TestMarkerTemplate::saveReportsADeviceThatTakesLess()
{
    QFETCH(int, lines);
    QFETCH(qint64, room);
    MarkerTemplate &document = MarkerTemplate::instance();
    QStringList strings;
    for (int line = 0; line < lines; ++line)
        strings << QStringLiteral("normal:12::PT Onyra Serif:line %1 of a document too large for its device").arg(line);
    // All strings go under one page type and position, so their size alone decides how much save
    // must write.
    document.setStrings(Markers::First, QStringLiteral("top-left"), strings);
    FullDevice device(room);
    QString errorText;
    // save must return false and describe the shortfall in errorText when the device accepts fewer
    // bytes than offered.
    QVERIFY(!document.save(device, &errorText));
    QVERIFY2(errorText.contains(QLatin1String("bytes could be written")), qPrintable(errorText));
}

void TestMarkerTemplate::demoTemplateIsFixedPoint()
{
    // The demo template comes from the source tree; KELD_SOURCE_DIR must be defined by the build
    // for this path to exist.
    QFile file(QStringLiteral(KELD_SOURCE_DIR "/data/demo-root/usr/share/cups/marker.template"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    MarkerTemplate &document = loaded(file.readAll());
    QCOMPARE(document.value(QStringLiteral("replace_underscore")), QStringLiteral("1"));
    QVector<PositionMap> first;
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        first.append(document.strings(pageType));
        // The demo file must give every page type at least one position, so the round trip below
        // checks all of them.
        QVERIFY(!first.last().isEmpty());
    }
    const QHash<QString, QString> settings = document.settings();
    // Loading the saved output again must give the same markers and settings, so save and load are
    // a fixed point for this file.
    loaded(saved());
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        QCOMPARE(document.strings(pageType), first.at(pageType));
    }
    QCOMPARE(document.settings(), settings);
}

void TestMarkerTemplate::setValueStoresByType_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");

    // Strings are stored exactly as given, including blanks, bools as "1" or "0", and ints in
    // decimal. Doubles, byte arrays and invalid variants are ignored, leaving the default "5".
    QTest::newRow("string") << QVariant(QStringLiteral(" as is ")) << QStringLiteral(" as is ");
    QTest::newRow("bool true") << QVariant(true) << QStringLiteral("1");
    QTest::newRow("bool false") << QVariant(false) << QStringLiteral("0");
    QTest::newRow("int") << QVariant(-42) << QStringLiteral("-42");
    QTest::newRow("double ignored") << QVariant(2.5) << QStringLiteral("5");
    QTest::newRow("byte array ignored") << QVariant(QByteArray("7")) << QStringLiteral("5");
    QTest::newRow("invalid ignored") << QVariant() << QStringLiteral("5");
}

void TestMarkerTemplate::setValueStoresByType()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    MarkerTemplate &document = MarkerTemplate::instance();
    document.setValue(QStringLiteral("fonarik_boundary"), value);
    QCOMPARE(document.value(QStringLiteral("fonarik_boundary")), stored);
}

void TestMarkerTemplate::readsTypedValues()
{
    // boolValue is true only for "1", so "true" and an absent key both give false. intValue gives
    // 0 for "x12" and for an absent key; " 0012" is trimmed on load and reads as 12.
    const MarkerTemplate &document = loaded("a=true\nb=1\nc=12\nd=x12\ne= 0012\n");
    QVERIFY(!document.boolValue(QStringLiteral("a")));
    QVERIFY(document.boolValue(QStringLiteral("b")));
    QVERIFY(!document.boolValue(QStringLiteral("absent")));
    QCOMPARE(document.intValue(QStringLiteral("c")), 12);
    QCOMPARE(document.intValue(QStringLiteral("d")), 0);
    QCOMPARE(document.intValue(QStringLiteral("e")), 12);
    QCOMPARE(document.intValue(QStringLiteral("absent")), 0);
    QCOMPARE(document.value(QStringLiteral("absent")), QString());
}

void TestMarkerTemplate::pageTypeKeys_data()
{
    QTest::addColumn<int>("pageType");
    QTest::addColumn<QString>("key");
    QTest::newRow("first") << int(Markers::First) << QStringLiteral("first");
    QTest::newRow("last") << int(Markers::Last) << QStringLiteral("last");
    QTest::newRow("any") << int(Markers::Any) << QStringLiteral("any");
    QTest::newRow("fonarik") << int(Markers::Fonarik) << QStringLiteral("fonarik");
    QTest::newRow("fonarik_gt_5") << int(Markers::FonarikGt5) << QStringLiteral("fonarik_gt_5");
}

void TestMarkerTemplate::pageTypeKeys()
{
    QFETCH(int, pageType);
    QFETCH(QString, key);
    // pageTypeKey and pageTypeFromKey are inverses, and the uppercase key gives -1 because keys
    // are case-sensitive.
    QCOMPARE(Markers::pageTypeKey(pageType), key);
    QCOMPARE(Markers::pageTypeFromKey(key), pageType);
    QCOMPARE(Markers::pageTypeFromKey(key.toUpper()), -1);
}

void TestMarkerTemplate::namedPositionsInFixedOrder()
{
    // The named positions run across the top row and then the bottom row, left to right in each.
    QCOMPARE(markerPositions(),
             (QStringList{QStringLiteral("top-left"), QStringLiteral("top-center"), QStringLiteral("top-right"), QStringLiteral("bottom-left"),
                          QStringLiteral("bottom-center"), QStringLiteral("bottom-right")}));
}

void TestMarkerTemplate::fixedPositionPoint_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QPointF>("point");

    // Plain numbers are used as they stand. Millimetres are scaled: 37.6mm gives 100 and 3.76mm
    // gives 10, a factor of 10/3.76 per millimetre.
    QTest::newRow("plain") << QStringLiteral("{10;20}") << QPointF(10, 20);
    QTest::newRow("decimals") << QStringLiteral("{1.5;0.25}") << QPointF(1.5, 0.25);
    QTest::newRow("millimetres") << QStringLiteral("{37.6mm;0mm}") << QPointF(100, 0);
    QTest::newRow("millimetres both") << QStringLiteral("{3.76mm;7.52mm}") << QPointF(10, 20);
    // Each number is converted on its own, so the comma makes x zero while y still reads 20.
    QTest::newRow("comma reads as zero") << QStringLiteral("{10,5;20}") << QPointF(0, 20);
    QTest::newRow("inside other text") << QStringLiteral("x{1;2}y") << QPointF(1, 2);
    // When both a millimetre pair and a plain pair appear, the plain pair is used even though it
    // comes later.
    QTest::newRow("plain wins") << QStringLiteral("{1mm;1mm}{3;4}") << QPointF(3, 4);
    QTest::newRow("named") << QStringLiteral("top-left") << QPointF(0, 0);
    QTest::newRow("broken") << QStringLiteral("{1;2") << QPointF(0, 0);
    // The first complete brace pair is taken, here the inner {5;6}.
    QTest::newRow("first complete pair") << QStringLiteral("{1;{5;6}") << QPointF(5, 6);
    QTest::newRow("units mixed") << QStringLiteral("{1mm;2}") << QPointF(0, 0);
    QTest::newRow("millimetres inside other text") << QStringLiteral("at {3.76mm;3.76mm} here") << QPointF(10, 10);
    // An empty number fails the whole match and gives the origin, unlike the comma case that still
    // reads y.
    QTest::newRow("empty number") << QStringLiteral("{;2}") << QPointF(0, 0);
    QTest::newRow("non-ASCII digits") << QStringLiteral("{\u0661;2}") << QPointF(0, 0);
}

void TestMarkerTemplate::fixedPositionPoint()
{
    QFETCH(QString, position);
    QFETCH(QPointF, point);
    // The leading :: selects the free function, since the slot of the same name would otherwise
    // hide it.
    QCOMPARE(::fixedPositionPoint(position), point);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestMarkerTemplate)
#include "tst_markertemplate.moc"
