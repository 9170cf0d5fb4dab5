/*
 * Splits a marker text into plain-text runs and elements written inside {…} or […], and joins such
 * a list back into text. TextSplitter walks the text once, keeping the nesting depth, the current
 * element name and the current plain run. Each element's kind comes from the prefix of its name,
 * and the outermost bracket decides whether it spans several lines. isWritableElement accepts
 * plain text without opening characters or control characters, and names whose pairs balance and
 * that hold no control characters.
 */
#include "model/markerelement.h"

#include <algorithm>

namespace
{
// SCRIPT: is tested first, then FREEIPA:; any other name is a Variable.
MarkerElement::ElementType elementTypeOfName(const QString &name)
{
    if (name.startsWith(QLatin1String("SCRIPT:"))) {
        return MarkerElement::Script;
    }
    if (name.startsWith(QLatin1String("FREEIPA:"))) {
        return MarkerElement::FreeIpaAttribute;
    }
    return MarkerElement::Variable;
}

bool isOpening(QChar c)
{
    return c == QLatin1Char('{') || c == QLatin1Char('[');
}

bool isClosing(QChar c)
{
    return c == QLatin1Char('}') || c == QLatin1Char(']');
}

bool hasControlCharacter(const QString &text)
{
    // Anything below 0x20, tabs and newlines included, counts as a control character.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

// Inside the element's own pair, a name may nest pairs of its own but must never
// close the element early nor leave one open.
bool closesOnlyItself(const QString &name)
{
    // "a{b}c" returns to depth 0 and passes; "a}b" drops below 0 and fails; "a{b" ends at depth 1
    // and fails. Braces and brackets share one depth, so "{]" also passes.
    int depth = 0;
    for (const QChar c : name) {
        if (isOpening(c)) {
            ++depth;
        } else if (isClosing(c) && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

/// Walks a marker text once, keeping the state between its characters.
class TextSplitter
{
public:
    void take(QChar c)
    {
        // A closing character without an opening one is ordinary text: losing it,
        // and with it every later element, would garble the string on the next join.
        if (isOpening(c)) {
            open(c);
        } else if (isClosing(c) && m_depth > 0) {
            close(c);
        } else {
            (m_depth > 0 ? m_name : m_plain) += c;
        }
    }

    // A trailing plain run is flushed; an element still open at the end is not returned, so "a{b"
    // gives only "a".
    MarkerElementList finish()
    {
        flushPlain();
        return m_elements;
    }

private:
    // Only the outermost opening character is dropped; nested ones become part of the name.
    void open(QChar c)
    {
        if (++m_depth > 1) {
            m_name += c;
            return;
        }
        // Only the outermost pair decides between one line and several.
        m_multiLine = c == QLatin1Char('[');
        // The pending plain run is flushed first, so elements keep their order in the text.
        flushPlain();
        m_name.clear();
    }

    void close(QChar c)
    {
        // Nested closing characters stay in the name; only the one that returns the depth to 0
        // ends the element.
        if (--m_depth > 0) {
            m_name += c;
            return;
        }
        m_elements.append(MarkerElement{elementTypeOfName(m_name), m_name, m_multiLine});
        m_name.clear();
        m_multiLine = false;
    }

    void flushPlain()
    {
        if (!m_plain.isEmpty()) {
            m_elements.append(MarkerElement{MarkerElement::PlainText, m_plain, false});
            m_plain.clear();
        }
    }

    MarkerElementList m_elements;
    QString m_plain;
    QString m_name;
    int m_depth = 0;
    bool m_multiLine = false;
};
}

bool MarkerElement::operator==(const MarkerElement &other) const
{
    return m_type == other.m_type && m_text == other.m_text && m_multiLine == other.m_multiLine;
}

void registerMarkerElementType()
{
    qRegisterMetaType<MarkerElement::ElementType>("MarkerElement::ElementType");
}

MarkerElementList splitMarkerText(const QString &text)
{
    TextSplitter splitter;
    for (const QChar c : text) {
        splitter.take(c);
    }
    return splitter.finish();
}

QString joinMarkerElements(const MarkerElementList &elements)
{
    QString text;
    for (const MarkerElement &element : elements) {
        if (element.m_type == MarkerElement::PlainText) {
            text += element.m_text;
        } else if (element.m_multiLine) {
            text += QLatin1Char('[') + element.m_text + QLatin1Char(']');
        } else {
            text += QLatin1Char('{') + element.m_text + QLatin1Char('}');
        }
    }
    return text;
}

const QRegularExpression &plainTextPattern()
{
    // Matches a run with no '{', '[' or control character; closing characters are allowed, as take
    // treats an unmatched one as text.
    static const QRegularExpression pattern(QStringLiteral("[^{\\[\\x{0}-\\x{1f}]*"));
    return pattern;
}

bool isWritableElement(const MarkerElement &element)
{
    if (element.m_type == MarkerElement::PlainText) {
        // Anchored, so the whole text must match and not just a prefix.
        static const QRegularExpression whole(QRegularExpression::anchoredPattern(plainTextPattern().pattern()));
        return whole.match(element.m_text).hasMatch();
    }
    return closesOnlyItself(element.m_text) && !hasControlCharacter(element.m_text);
}
