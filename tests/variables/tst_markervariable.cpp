/*
 * Tests the reading, writing, checking and labelling of marker variables, each one a line of four
 * colon-separated fields: attribute, name, default value and type. The read and written helpers
 * run readMarkerVariables and writeMarkerVariables against an in-memory QBuffer, so most rows
 * compare bytes with lists and never touch a file. checkAgreesWithRoundTrip ties
 * checkMarkerVariable to that round trip: a variable must be reported as a problem exactly when
 * writing and reading it back does not give it again. The remaining tests pin the factory file,
 * the type labels and the built-in attribute names.
 */
#include "variables/markervariable.h"

#include "../system/fulldevice.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

// Registered so that QTest::addColumn and QFETCH can carry single variables and whole lists as row
// data.
Q_DECLARE_METATYPE(MarkerVariable)
Q_DECLARE_METATYPE(MarkerVariableList)

namespace QTest
{
// Lets QCOMPARE print a failing variable as a tuple of its four fields instead of an opaque value.
template<>
char *toString(const MarkerVariable &variable)
{
    // The three string fields go through one arg() call and the int type through a second, so a
    // "%" inside a field is never taken for a placeholder of the type.
    return toString(QStringLiteral("(\"%1\", \"%2\", \"%3\", %4)").arg(variable.attribute, variable.name, variable.defaultValue).arg(variable.type));
}
}

class TestMarkerVariable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsVariables_data();
    void readsVariables();
    void writesVariables_data();
    void writesVariables();
    void writeReportsADeviceThatTakesLess();
    void readsFactoryFile();
    void checkAgreesWithRoundTrip_data();
    void checkAgreesWithRoundTrip();
    void checkNamesFieldAndCharacter_data();
    void checkNamesFieldAndCharacter();
    void labelsTypes();
    void knowsDefaultNames();

private:
    // Parses text exactly as if it were the content of a variables file.
    static MarkerVariableList read(const QByteArray &text);
    // Returns the bytes that writeMarkerVariables puts on a device for this list.
    static QByteArray written(const MarkerVariableList &variables);
};

MarkerVariableList TestMarkerVariable::read(const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return readMarkerVariables(buffer);
}

QByteArray TestMarkerVariable::written(const MarkerVariableList &variables)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeMarkerVariables(variables, buffer);
    return buffer.data();
}

// Builds a variable from UTF-8 literals, so the Cyrillic and section-sign rows compare against
// decoded strings.
static MarkerVariable variable(const char *attribute, const char *name, const char *defaultValue, int type)
{
    return MarkerVariable{QString::fromUtf8(attribute), QString::fromUtf8(name), QString::fromUtf8(defaultValue), type};
}

void TestMarkerVariable::readsVariables_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<MarkerVariableList>("variables");

    // Fields are taken in order as attribute, name, default value and type, and "1" reads as
    // Regular.
    QTest::newRow("plain line") << QByteArray("mac-inv-num:Inventory number:001/X:1\n")
                                << MarkerVariableList{variable("mac-inv-num", "Inventory number", "001/X", MarkerVariable::Regular)};
    // A backslash before a colon keeps that colon inside the field, and the backslash is dropped.
    QTest::newRow("escaped colons") << QByteArray("a:a\\:b:SCRIPT\\:/usr/bin/x:2")
                                    << MarkerVariableList{variable("a", "a:b", "SCRIPT:/usr/bin/x", MarkerVariable::Optional)};
    // Only the exact digits 0, 1 and 2 keep their value. The values 3, empty, " 1" (with a leading
    // blank) and "x" all read as 0, and a lone blank default such as the one in "f" stays a blank.
    QTest::newRow("types") << QByteArray("a:::0\nb:::1\nc:::2\nd:::3\ne:::\nf:: : 1\ng:::x\n")
                           << MarkerVariableList{variable("a", "", "", 0), variable("b", "", "", 1), variable("c", "", "", 2), variable("d", "", "", 0),
                                                 variable("e", "", "", 0), variable("f", "", " ", 0), variable("g", "", "", 0)};
    // A "#" ends the useful part of a line. "d:e#f:g:1" is cut to "d:e", which has only two
    // fields, so the whole line is dropped instead of being read with a shortened name.
    QTest::newRow("comments") << QByteArray("# head\n   # indented\na:b:c:1 # note\nd:e#f:g:1\n")
                              << MarkerVariableList{variable("a", "b", "c", MarkerVariable::Regular)};
    // Lines with three or five fields and blank lines are skipped without stopping the read, and
    // the valid lines keep their file order.
    QTest::newRow("wrong field counts keep order") << QByteArray("x:1:2\nfirst:::1\n\ny:1:2:3:4\nsecond:n:d:2\n")
                                                   << MarkerVariableList{variable("first", "", "", 1), variable("second", "n", "d", 2)};
    // In the attribute a backslash stays as written. In the name and default every backslash is
    // removed, so "d\\x" (two backslashes) gives "dx".
    QTest::newRow("backslashes removed") << QByteArray("a\\b:n\\a\\m\\e:d\\\\x:0\n")
                                         << MarkerVariableList{variable("a\\b", "name", "dx", 0)};
    // On reading, an empty attribute is accepted, although writing skips such entries.
    QTest::newRow("leading colon") << QByteArray(":x:y:1\n") << MarkerVariableList{variable("", "x", "y", 1)};
    // Blanks at both ends of the line and the CR before LF are cut, while blanks inside a field
    // such as " n " are kept.
    QTest::newRow("crlf and blanks") << QByteArray("  a: n :d:1 \r\n") << MarkerVariableList{variable("a", " n ", "d", 1)};
    // The explicit length of 11 keeps the NUL inside the data. Everything after it up to the
    // newline is ignored, so ":x" does not become a fifth field.
    QTest::newRow("nul ends line") << QByteArray("a:b:c:1\0:x\n", 11) << MarkerVariableList{variable("a", "b", "c", 1)};
    QTest::newRow("utf-8") << QByteArray("a:\xd0\x98\xd0\xbc\xd1\x8f:\xc2\xa7:1") << MarkerVariableList{variable("a", "\xd0\x98\xd0\xbc\xd1\x8f", "\xc2\xa7", 1)};
}

void TestMarkerVariable::readsVariables()
{
    QFETCH(QByteArray, text);
    QFETCH(MarkerVariableList, variables);
    QCOMPARE(read(text), variables);
}

void TestMarkerVariable::writesVariables_data()
{
    QTest::addColumn<MarkerVariableList>("variables");
    QTest::addColumn<QByteArray>("text");

    // An empty list writes nothing at all, not even a newline.
    QTest::newRow("empty list") << MarkerVariableList() << QByteArray();
    // Colons in the name and default are escaped with a backslash, and every written line ends
    // with LF.
    QTest::newRow("escapes colons only") << MarkerVariableList{variable("a", "a:b", "SCRIPT:/usr/bin/x", 2)} << QByteArray("a:a\\:b:SCRIPT\\:/usr/bin/x:2\n");
    QTest::newRow("empty fields") << MarkerVariableList{variable("mac-owner-phone", "", "", 0)} << QByteArray("mac-owner-phone:::0\n");
    // The entry with an empty attribute is left out, and the ones around it keep their order.
    QTest::newRow("empty attribute skipped") << MarkerVariableList{variable("a", "n", "%1", 1), variable("", "x", "y", 1), variable("b", "", "", 2)}
                                             << QByteArray("a:n:%1:1\nb:::2\n");
    QTest::newRow("utf-8") << MarkerVariableList{variable("a", "\xd0\x98\xd0\xbc\xd1\x8f", "", 1)} << QByteArray("a:\xd0\x98\xd0\xbc\xd1\x8f::1\n");
}

void TestMarkerVariable::writesVariables()
{
    QFETCH(MarkerVariableList, variables);
    QFETCH(QByteArray, text);
    QCOMPARE(written(variables), text);
    // markerVariablesFileContent must give byte for byte what the device write gives.
    QCOMPARE(markerVariablesFileContent(variables), text);
}

void TestMarkerVariable::writeReportsADeviceThatTakesLess()
{
    // The line written here is 35 bytes long: "mac-inv-num:Inventory number:001:1" plus its
    // newline.
    const MarkerVariableList variables{variable("mac-inv-num", "Inventory number", "001", MarkerVariable::Regular)};
    FullDevice device(10);
    QString errorText;
    // The write must report failure and fill errorText, not pass silently when the device stops
    // taking bytes before the line ends.
    QVERIFY(!writeMarkerVariables(variables, device, &errorText));
    QVERIFY2(errorText.contains(QLatin1String("bytes could be written")), qPrintable(errorText));
}

void TestMarkerVariable::readsFactoryFile()
{
    // KELD_SOURCE_DIR points the test at the default file kept in the source tree, so no installed
    // copy is needed.
    QFile file(QStringLiteral(KELD_SOURCE_DIR "/data/demo-root/usr/share/cups/cups-marker-vars.conf.default"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const MarkerVariableList variables = readMarkerVariables(file);
    // Equal counts plus the membership loop below make the factory file list as many variables as
    // there are known attributes, each of them one of those attributes.
    QCOMPARE(variables.size(), knownVariableAttributes().size());
    for (const MarkerVariable &variable : variables) {
        QVERIFY2(knownVariableAttributes().contains(variable.attribute), qPrintable(variable.attribute));
    }
    // The factory content must survive a write and a read unchanged.
    QCOMPARE(read(written(variables)), variables);
}

void TestMarkerVariable::checkAgreesWithRoundTrip_data()
{
    QTest::addColumn<MarkerVariable>("variable");

    QTest::newRow("ordinary") << variable("mac-inv-num", "Inventory number", "{LEVEL_NAME}-001", 1);
    // Colons in free text are escaped on writing, so they are expected to survive.
    QTest::newRow("colons in free text") << variable("a", ":a:b:", "SCRIPT:/usr/bin/x:", 2);
    QTest::newRow("blanks inside") << variable("a b", " n ", " d ", 0);
    // Rows like this one and the backslash, hash, line-break, blank and NUL rows below probe the
    // characters that the reader strips, cuts at or splits on. The test itself decides whether
    // each one survives.
    QTest::newRow("escaped colon in attribute") << variable("a\\:b", "", "", 0);
    QTest::newRow("backslash inside attribute") << variable("a\\b", "", "", 0);
    QTest::newRow("backslash in name") << variable("a", "C:\\path", "", 0);
    QTest::newRow("backslash before colon in name") << variable("a", "x\\:y", "", 0);
    QTest::newRow("trailing backslash in default") << variable("a", "", "x\\", 0);
    QTest::newRow("hash in name") << variable("a", "No. #1", "", 0);
    QTest::newRow("hash in default") << variable("a", "", "a#b", 0);
    QTest::newRow("hash in attribute") << variable("a#", "", "", 0);
    QTest::newRow("colon in attribute") << variable("a:b", "", "", 0);
    QTest::newRow("leading colon in attribute") << variable(":a", "", "", 0);
    QTest::newRow("trailing backslash in attribute") << variable("a\\", "", "", 0);
    QTest::newRow("leading blank in attribute") << variable(" a", "", "", 0);
    QTest::newRow("line feed in name") << variable("a", "x\ny", "", 0);
    QTest::newRow("carriage return in name") << variable("a", "x\ry", "", 0);
    // 3 is written as is but reads back as 0, so this variable must not survive.
    QTest::newRow("type out of range") << variable("a", "", "", 3);
    // Built by hand because a NUL cannot pass through the const char * helper, which would end the
    // string there.
    QTest::newRow("nul in default") << MarkerVariable{QStringLiteral("a"), QString(), QStringLiteral("x") + QChar() + QStringLiteral("y"), 0};
}

// The check is worth only as much as its agreement with what the file really keeps.
void TestMarkerVariable::checkAgreesWithRoundTrip()
{
    QFETCH(MarkerVariable, variable);
    // survives is true only when the single variable comes back equal in all four fields.
    const bool survives = read(written({variable})) == MarkerVariableList{variable};
    const auto problem = checkMarkerVariable(variable);
    // A variable that comes back equal must get no problem, and one that changes must get a
    // problem. The message shown depends on which way the two disagree.
    QVERIFY2(survives == !problem, problem ? qPrintable(problem->message) : "no problem reported for a variable that does not survive");
}

void TestMarkerVariable::checkNamesFieldAndCharacter_data()
{
    QTest::addColumn<MarkerVariable>("variable");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("message");

    // Besides the message, a problem names the field by its member name and gives the offending
    // character.
    QTest::newRow("hash in default") << variable("a", "", "a#b", 0) << QStringLiteral("defaultValue") << QChar(QLatin1Char('#'))
                                     << QStringLiteral("The default value \"a#b\" cannot contain \"#\"");
    QTest::newRow("backslash in name") << variable("a", "x\\y", "", 0) << QStringLiteral("name") << QChar(QLatin1Char('\\'))
                                       << QStringLiteral("The name \"x\\y\" cannot contain \"\\\"");
    QTest::newRow("colon in attribute") << variable("a:b", "", "", 0) << QStringLiteral("attribute") << QChar(QLatin1Char(':'))
                                        << QStringLiteral("The attribute \"a:b\" cannot contain \":\"");
    // The message shows a line feed as the two characters backslash and n, not as a raw line
    // break.
    QTest::newRow("line feed in name") << variable("a", "x\ny", "", 0) << QStringLiteral("name") << QChar(QLatin1Char('\n'))
                                       << QStringLiteral("The name \"x\ny\" cannot contain \"\\n\"");
    // Both the attribute and the name hold "#", yet the attribute is reported, so fields are
    // checked attribute first.
    QTest::newRow("attribute before name") << variable("a#", "#", "", 0) << QStringLiteral("attribute") << QChar(QLatin1Char('#'))
                                           << QStringLiteral("The attribute \"a#\" cannot contain \"#\"");
    // A type problem carries no character, so the column holds a null QChar.
    QTest::newRow("type") << variable("a", "", "", -1) << QStringLiteral("type") << QChar()
                          << QStringLiteral("The request type -1 is none of Hidden, Regular and Optional");
}

void TestMarkerVariable::checkNamesFieldAndCharacter()
{
    QFETCH(MarkerVariable, variable);
    QFETCH(QString, field);
    QFETCH(QChar, character);
    QFETCH(QString, message);
    const auto problem = checkMarkerVariable(variable);
    QVERIFY(problem);
    QCOMPARE(problem->field, field);
    QCOMPARE(problem->character, character);
    QCOMPARE(problem->message, message);
}

void TestMarkerVariable::labelsTypes()
{
    QCOMPARE(markerVariableTypeLabel(MarkerVariable::Hidden), QStringLiteral("Hidden"));
    QCOMPARE(markerVariableTypeLabel(MarkerVariable::Regular), QStringLiteral("Regular"));
    QCOMPARE(markerVariableTypeLabel(MarkerVariable::Optional), QStringLiteral("Optional"));
    // A type outside the three known ones has an empty label rather than a number.
    QCOMPARE(markerVariableTypeLabel(3), QString());
    // A default-constructed variable is Hidden.
    QCOMPARE(MarkerVariable().type, int(MarkerVariable::Hidden));
}

void TestMarkerVariable::knowsDefaultNames()
{
    // The order matters: knownVariableAttributes must return exactly this list in this order, and
    // names is matched to it by index.
    const QStringList attributes{QStringLiteral("mac-distribution"),       QStringLiteral("mac-inv-num"),
                                 QStringLiteral("mac-owner-phone"),        QStringLiteral("mac-workplace-id"),
                                 QStringLiteral("mac-job-mac-level-name"), QStringLiteral("mac-job-mac-level-reason"),
                                 QStringLiteral("mac-job-user-full-name"), QStringLiteral("mac-job-originating-user-full-name")};
    const QStringList names{QStringLiteral("Distribution list, addresses separated by '^'"),
                            QStringLiteral("Inventory number"),
                            QStringLiteral("Job owner phone"),
                            QStringLiteral("Workplace ID"),
                            QStringLiteral("Level name"),
                            QStringLiteral("Privacy reason"),
                            QStringLiteral("Marker user full name"),
                            QStringLiteral("Job user full name")};
    QCOMPARE(knownVariableAttributes(), attributes);
    for (int i = 0; i < attributes.size(); ++i) {
        QCOMPARE(defaultVariableName(attributes.at(i)), names.at(i));
    }
    // Attributes not in the list give an empty name.
    QCOMPARE(defaultVariableName(QStringLiteral("job-name")), QString());
    // Lookup is case-sensitive, so an upper-case spelling of a known attribute gives an empty
    // name.
    QCOMPARE(defaultVariableName(QStringLiteral("MAC-INV-NUM")), QString());
}

QTEST_GUILESS_MAIN(TestMarkerVariable)
#include "tst_markervariable.moc"
