/*
 * Reads the font fields and text of marker strings and expands their variables for printing.
 * markerFontEnd() finds the fourth colon that every split here relies on, and markerFont() and
 * markerText() read the two halves around it. expandMarkerString() feeds each character of the
 * whole string to an Expander, which replaces each outermost element with its value. If any '['
 * was seen, it then splits the expanded text at '^' into several lines that carry the same font
 * fields. markerStringProblem() says whether a string can be stored as one template line.
 */
#include "model/markerstring.h"

#include "model/markertemplate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>
#include <QVector>

namespace
{
// Values of these names have their underscores turned into spaces when the template's
// replace_underscore setting is "1".
bool isUnderscoreVariable(const QString &name)
{
    static const QSet<QString> names{
        QStringLiteral("LEVEL_NAME"),
        QStringLiteral("LABEL_NAME"),
        QStringLiteral("LABEL_NAME_FULL"),
        QStringLiteral("ILEVEL_NAME"),
        QStringLiteral("CATEGORY_NAME"),
        QStringLiteral("mac-job-mac-level-name"),
    };
    return names.contains(name);
}

/// Replaces the variables of a marker string by their values, one character at a time.
class Expander
{
public:
    Expander(const QMap<QString, QString> &values, bool replaceUnderscore)
        : m_values(values)
        , m_replaceUnderscore(replaceUnderscore)
    {
    }

    void take(QChar c)
    {
        // As in the string editor, a closing character without an opening one is plain text.
        if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            // One '[' anywhere, even inside another element, makes the whole string multi-line.
            m_multiLine = m_multiLine || c == QLatin1Char('[');
            open(c);
        } else if ((c == QLatin1Char('}') || c == QLatin1Char(']')) && m_depth > 0) {
            close(c);
        } else {
            (m_depth > 0 ? m_name : m_output) += c;
        }
    }

    const QString &output() const
    {
        return m_output;
    }
    bool isMultiLine() const
    {
        return m_multiLine;
    }

private:
    void open(QChar c)
    {
        // Only the outermost opening starts a new name; nested openings become part of it.
        if (++m_depth == 1) {
            m_name.clear();
        } else {
            m_name += c;
        }
    }

    void close(QChar c)
    {
        if (--m_depth > 0) {
            m_name += c;
            return;
        }
        // A missing name and an empty value both fall back to the bare name, so "{X}" with no
        // value prints "X".
        QString value = m_values.value(m_name);
        if (m_replaceUnderscore && isUnderscoreVariable(m_name)) {
            // With LEVEL_NAME set to "top_secret" and replacing on, "{LEVEL_NAME}" prints "top
            // secret".
            value.replace(QLatin1Char('_'), QLatin1Char(' '));
        }
        m_output += value.isEmpty() ? m_name : value;
    }

    // Refers to the caller's map, so the Expander must not outlive it; expandMarkerString keeps it
    // within one call.
    const QMap<QString, QString> &m_values;
    const bool m_replaceUnderscore;
    QString m_output;
    QString m_name;
    int m_depth = 0;
    bool m_multiLine = false;
};

/// Fields 1 to 4 each with its ":"; a string with fewer fields gives all it has.
QString fontPrefix(const QString &markerString)
{
    const int end = markerFontEnd(markerString);
    // With no fourth colon the whole string plus one ':' becomes the prefix: "bold:12" gives
    // "bold:12:".
    return end < 0 ? markerString + QLatin1Char(':') : markerString.left(end + 1);
}
}

int markerFontEnd(const QString &markerString)
{
    int colons = 0;
    const QChar *const begin = markerString.constData();
    const QChar *const end = begin + markerString.size();
    for (const QChar *c = begin; c != end; ++c) {
        // Colons are counted from the start, so the result is the fourth one and colons in the
        // text never matter.
        if (*c == QLatin1Char(':') && ++colons == 4) {
            return int(c - begin);
        }
    }
    return -1;
}

QFont markerFont(const QString &markerString)
{
    const QVector<QStringRef> fields = markerString.splitRef(QLatin1Char(':'));
    // Four fields are enough here, one colon fewer than markerFontEnd() needs, so "bold:12::Sans"
    // gets its font; a size that is not a number becomes 0 through toInt.
    if (fields.size() < 4) {
        return QGuiApplication::font();
    }
    const QStringRef &style = fields.at(0);
    const bool bold = style == QLatin1String("bold") || style == QLatin1String("bolditalic");
    const bool italic = style == QLatin1String("italic") || style == QLatin1String("bolditalic");
    QFont font(fields.at(3).toString(), fields.at(1).toInt(), bold ? QFont::Bold : QFont::Normal, italic);
    font.setUnderline(fields.at(2) == QLatin1String("underline"));
    return font;
}

QString markerText(const QString &markerString)
{
    const int end = markerFontEnd(markerString);
    // Everything after the fourth colon, colons included; empty when there are fewer than five
    // fields.
    return end < 0 ? QString() : markerString.mid(end + 1);
}

QStringList expandMarkerString(const QString &markerString, const QMap<QString, QString> &values)
{
    Expander expander(values, MarkerTemplate::instance().boolValue(QStringLiteral("replace_underscore")));
    // Font fields go through the expander too, and an element never closed is left out of the
    // output.
    for (const QChar c : markerString) {
        expander.take(c);
    }
    const QString &output = expander.output();
    if (!expander.isMultiLine()) {
        return {output};
    }
    // The prefix comes from the expanded output, and every '^' in the text splits it, from a value
    // or plain text alike: "normal:10::Sans:[A]" with A = "x^y" gives lines ending in "x" and "y".
    const QString prefix = fontPrefix(output);
    QStringList lines;
    const QString text = markerText(output);
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('^'));
    for (const QStringRef &part : parts) {
        lines.append(prefix + part);
    }
    return lines;
}

QString markerStringProblem(const QString &markerString)
{
    // A template holds one marker line per line of text, and a NUL ends the text of a line.
    for (const QChar c : markerString) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.isNull())
            return QCoreApplication::translate("MarkerString", "it holds a line break");
    }
    if (markerFontEnd(markerString) < 0)
        return QCoreApplication::translate("MarkerString", "it has fewer than the five fields style:size:underline:family:text");
    return QString();
}
