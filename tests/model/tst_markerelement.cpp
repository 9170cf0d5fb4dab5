/*
 * Checks how marker text is cut into elements and put back together: splitMarkerText turns a
 * string into a MarkerElementList, and joinMarkerElements writes a list back as text. Braces mark
 * single-line names and brackets multi-line ones, while the SCRIPT: and FREEIPA: prefixes pick the
 * Script and FreeIpaAttribute kinds. Each data function fills a table whose columns the matching
 * test fetches by name. The last test writes each element that isWritableElement accepts and reads
 * it back, which shows the two functions agree.
 */
#include "model/markerelement.h"

#include <QTest>
#include <QVariant>

// Both types must be known to the meta-type system before addColumn can use them as column types
// and QFETCH can read them back.
Q_DECLARE_METATYPE(MarkerElementList)
Q_DECLARE_METATYPE(MarkerElement)

namespace QTest
{
// Lets QCOMPARE print a differing MarkerElement as (type number, "text", multi-line flag) instead
// of only saying the values differ; QTest frees the returned string.
template<>
char *toString(const MarkerElement &element)
{
    return toString(QStringLiteral("(%1, \"%2\", %3)").arg(int(element.m_type)).arg(element.m_text).arg(element.m_multiLine));
}
}

class TestMarkerElement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsText_data();
    void splitsText();
    void joinsElements_data();
    void joinsElements();
    void joinUndoesSplit_data();
    void joinUndoesSplit();
    void typeTravelsInVariant();
    void tellsWritableElements_data();
    void tellsWritableElements();
};

// This helper always passes false for the multi-line flag.
static MarkerElement plain(const char *text)
{
    return MarkerElement{MarkerElement::PlainText, QString::fromUtf8(text), false};
}

// Names default to the single-line, braced form.
static MarkerElement named(MarkerElement::ElementType type, const char *text, bool multiLine = false)
{
    return MarkerElement{type, QString::fromUtf8(text), multiLine};
}

void TestMarkerElement::splitsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MarkerElementList>("elements");

    QTest::newRow("plain and variables") << QStringLiteral("Page {CURRENT_PAGE} of [LABEL_NAME]")
                                         << MarkerElementList{plain("Page "), named(MarkerElement::Variable, "CURRENT_PAGE"), plain(" of "),
                                                              named(MarkerElement::Variable, "LABEL_NAME", true)};
    // The prefix stays part of the element text; only the kind changes.
    QTest::newRow("script keeps prefix") << QStringLiteral("{SCRIPT:/usr/bin/x}") << MarkerElementList{named(MarkerElement::Script, "SCRIPT:/usr/bin/x")};
    QTest::newRow("freeipa") << QStringLiteral("[FREEIPA:mail]x") << MarkerElementList{named(MarkerElement::FreeIpaAttribute, "FREEIPA:mail", true), plain("x")};
    // Prefixes match only in capitals, so these stay ordinary variables.
    QTest::newRow("prefix case") << QStringLiteral("{script:x}{FreeIPA:y}")
                                 << MarkerElementList{named(MarkerElement::Variable, "script:x"), named(MarkerElement::Variable, "FreeIPA:y")};
    // Braces nest: the inner pair belongs to the name, and the outer closing brace ends the
    // element.
    QTest::newRow("nested") << QStringLiteral("{A{B}}") << MarkerElementList{named(MarkerElement::Variable, "A{B}")};
    QTest::newRow("nested in multi-line") << QStringLiteral("[A{B}]") << MarkerElementList{named(MarkerElement::Variable, "A{B}", true)};
    // The opening character alone decides the kind: '[' closed by '}' gives a multi-line A, and
    // '{' closed by ']' gives a single-line B.
    QTest::newRow("mixed pair") << QStringLiteral("[A}{B]") << MarkerElementList{named(MarkerElement::Variable, "A", true), named(MarkerElement::Variable, "B")};
    QTest::newRow("empty name") << QStringLiteral("a{}b")
                                << MarkerElementList{plain("a"), named(MarkerElement::Variable, ""), plain("b")};
    // An element that is never closed yields nothing, not even its opening character as text.
    QTest::newRow("unclosed dropped") << QStringLiteral("a{B") << MarkerElementList{plain("a")};
    // A closing character with no element open is kept as plain text.
    QTest::newRow("stray closing is text") << QStringLiteral("a}b{C}") << MarkerElementList{plain("a}b"), named(MarkerElement::Variable, "C")};
    QTest::newRow("empty") << QString() << MarkerElementList();
}

void TestMarkerElement::splitsText()
{
    QFETCH(QString, text);
    QFETCH(MarkerElementList, elements);
    QCOMPARE(splitMarkerText(text), elements);
}

void TestMarkerElement::joinsElements_data()
{
    QTest::addColumn<MarkerElementList>("elements");
    QTest::addColumn<QString>("text");

    QTest::newRow("variable") << MarkerElementList{named(MarkerElement::Variable, "DATE")} << QStringLiteral("{DATE}");
    QTest::newRow("every kind") << MarkerElementList{plain("%1 "), named(MarkerElement::Script, "SCRIPT:/x", true),
                                                     named(MarkerElement::FreeIpaAttribute, "FREEIPA:cn"), plain(":")}
                                << QStringLiteral("%1 [SCRIPT:/x]{FREEIPA:cn}:");
    // Plain text is written as it stands, with no brackets even when its flag is set.
    QTest::newRow("plain ignores flag") << MarkerElementList{named(MarkerElement::PlainText, "t", true)} << QStringLiteral("t");
    QTest::newRow("none") << MarkerElementList() << QString();
}

void TestMarkerElement::joinsElements()
{
    QFETCH(MarkerElementList, elements);
    QFETCH(QString, text);
    QCOMPARE(joinMarkerElements(elements), text);
}

void TestMarkerElement::joinUndoesSplit_data()
{
    QTest::addColumn<QString>("text");
    // Every row holds only closed elements, because splitting drops an unclosed one and the join
    // could not give it back.
    QTest::newRow("demo line") << QStringLiteral("Registry stamp {SCRIPT:/usr/lib/cups/marker/registry-stamp} [mac-distribution]");
    QTest::newRow("nested multi-line") << QStringLiteral("x[A{B}]y");
    QTest::newRow("stray closing") << QStringLiteral("a]b}{C}");
}

void TestMarkerElement::joinUndoesSplit()
{
    QFETCH(QString, text);
    QCOMPARE(joinMarkerElements(splitMarkerText(text)), text);
}

void TestMarkerElement::typeTravelsInVariant()
{
    // Called twice to show that registering again does no harm and keeps the same id.
    registerMarkerElementType();
    registerMarkerElementType();
    // The lookup by name works only if registration used this exact type name.
    const int id = QMetaType::type("MarkerElement::ElementType");
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, qMetaTypeId<MarkerElement::ElementType>());
    const QVariant value = QVariant::fromValue(MarkerElement::FreeIpaAttribute);
    QCOMPARE(value.value<MarkerElement::ElementType>(), MarkerElement::FreeIpaAttribute);
}

void TestMarkerElement::tellsWritableElements_data()
{
    QTest::addColumn<MarkerElement>("element");
    QTest::addColumn<bool>("writable");

    // These rows refuse plain text that holds an opening brace or bracket, a line feed or a tab,
    // and accept colons, equals signs and stray closings.
    QTest::newRow("plain with colon and equals") << plain("a:b = c") << true;
    QTest::newRow("plain with stray closings") << plain("a}b]") << true;
    QTest::newRow("plain opening brace") << plain("a{b") << false;
    QTest::newRow("plain opening bracket") << plain("[x") << false;
    QTest::newRow("plain line feed") << plain("a\nb") << false;
    QTest::newRow("plain tab") << plain("a\tb") << false;
    QTest::newRow("empty plain") << plain("") << true;
    QTest::newRow("variable") << named(MarkerElement::Variable, "CURRENT_PAGE") << true;
    QTest::newRow("empty name") << named(MarkerElement::Variable, "", true) << true;
    // A name is accepted when its inner braces and brackets pair up, so splitting reads it back as
    // one element; a closing that ends it early, an opening left unclosed or a line feed makes it
    // unwritable.
    QTest::newRow("nested name") << named(MarkerElement::Variable, "A{B}[C]") << true;
    QTest::newRow("name closes early") << named(MarkerElement::Variable, "A}B") << false;
    QTest::newRow("name closes then opens") << named(MarkerElement::Variable, "A}{B") << false;
    QTest::newRow("name left open") << named(MarkerElement::FreeIpaAttribute, "FREEIPA:{x", true) << false;
    QTest::newRow("name with line feed") << named(MarkerElement::Variable, "A\nB") << false;
}

void TestMarkerElement::tellsWritableElements()
{
    QFETCH(MarkerElement, element);
    QFETCH(bool, writable);
    QCOMPARE(isWritableElement(element), writable);
    if (writable) {
        // What is writable reads back as itself, empty plain text being no element at all.
        const MarkerElementList read = splitMarkerText(joinMarkerElements({element}));
        QCOMPARE(read, element.m_type == MarkerElement::PlainText && element.m_text.isEmpty() ? MarkerElementList() : MarkerElementList{element});
    }
}

QTEST_GUILESS_MAIN(TestMarkerElement)
#include "tst_markerelement.moc"
