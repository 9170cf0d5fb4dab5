/*
 * Checks marker strings of the form style:size:underline:family:text against one set of rules and
 * reports each refusal as a LineProblem with line number 0. problems() splits off the four font
 * fields at the fourth colon, checks each field, then passes the rest to textProblems(), which
 * follows the nesting of element brackets. size(), isStyle() and isUnderline() are the single
 * tests behind those checks. previewFont() reuses size() to clamp a refused size for drawing, and
 * firstProblem() translates the first problem found.
 */
#include "model/markerlinerules.h"

#include "model/markerelement.h"
#include "model/markerstring.h"

#include <algorithm>

namespace
{
// Non-empty and made of ASCII digits only, so "+12", " 12" and "1.5" are refused while "0012"
// passes.
bool isDecimal(const QString &field)
{
    return !field.isEmpty() && std::all_of(field.cbegin(), field.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Either opening character starts an element and either closing one ends it, so "{a]" counts as
// closed.
bool isOpening(QChar c)
{
    return c == QLatin1Char('{') || c == QLatin1Char('[');
}

bool isClosing(QChar c)
{
    return c == QLatin1Char('}') || c == QLatin1Char(']');
}

/// The four font fields of a marker string, or nothing when it has fewer than five fields.
std::optional<QStringList> fontFields(const QString &markerString)
{
    const int end = markerFontEnd(markerString);
    if (end < 0)
        return std::nullopt;
    // left(end) stops before the fourth colon, so the split gives exactly four fields and no colon
    // of the text reaches them.
    return markerString.left(end).split(QLatin1Char(':'));
}

void addFontProblems(const QStringList &fields, LineProblems &problems)
{
    const QString &style = fields.at(0);
    const QString &sizeField = fields.at(1);
    if (!MarkerLineRules::isStyle(style))
        problems.append(lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Style '%1' is none of normal, bold, italic and bolditalic"), {style}));
    // A size that is not digits gets only the "not a number" problem; the range message is for
    // digits alone, so "50" reports the sizes 8 to 40.
    if (!isDecimal(sizeField))
        problems.append(lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Size '%1' is not a number"), {sizeField}));
    else if (!MarkerLineRules::size(sizeField))
        problems.append(lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Size %1 is outside the sizes %2 to %3"),
                                    {sizeField, QString::number(MarkerLineRules::MinimumSize), QString::number(MarkerLineRules::MaximumSize)}));
    if (!MarkerLineRules::isUnderline(fields.at(2)))
        problems.append(lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Underline '%1' is neither empty nor 'underline'"), {fields.at(2)}));
    // A family of blanks only counts as empty.
    if (fields.at(3).trimmed().isEmpty())
        problems.append(lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "The font family is empty")));
}
}

const QStringList &MarkerLineRules::styles()
{
    static const QStringList words{QStringLiteral("normal"), QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("bolditalic")};
    return words;
}

bool MarkerLineRules::isStyle(const QString &style)
{
    return styles().contains(style);
}

std::optional<int> MarkerLineRules::size(const QString &field)
{
    // Digits only: a sign or blanks would read as a number here and as something else elsewhere.
    bool number = false;
    // toLongLong clears number when the digits overflow, so a twenty-digit field is refused like
    // one out of range; "12" gives 12, while "7" and "41" give nothing.
    const qlonglong points = isDecimal(field) ? field.toLongLong(&number) : 0;
    if (!number || points < MinimumSize || points > MaximumSize)
        return std::nullopt;
    return int(points);
}

QString MarkerLineRules::underlineWord()
{
    return QStringLiteral("underline");
}

bool MarkerLineRules::isUnderline(const QString &field)
{
    return field.isEmpty() || field == underlineWord();
}

LineProblems MarkerLineRules::problems(const QString &markerString)
{
    const std::optional<QStringList> fields = fontFields(markerString);
    // Without a fourth colon the fields cannot be told apart, so this one problem is returned and
    // nothing else is checked.
    if (!fields)
        return {lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "The line has fewer than the five fields style:size:underline:family:text"))};
    LineProblems found;
    addFontProblems(*fields, found);
    found += textProblems(markerText(markerString));
    return found;
}

LineProblems MarkerLineRules::textProblems(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "The line has no text"))};
    LineProblems found;
    // depth counts the open elements; opened keeps the index of the outermost opening, where a
    // reported element starts.
    int depth = 0;
    int opened = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isOpening(c)) {
            if (depth++ == 0)
                opened = i;
            continue;
        }
        // A closing character without an opening one reads as plain text everywhere.
        if (!isClosing(c) || depth == 0 || --depth > 0)
            continue;
        // Only the outermost element of a nest is checked: "x{ }y" reports "{ }", while "{a{}}"
        // holds "a{}" and gives no problem.
        if (text.midRef(opened + 1, i - opened - 1).trimmed().isEmpty())
            found.append(lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Element '%1' names no variable"), {text.mid(opened, i - opened + 1)}));
    }
    // The text ended inside an element, so everything from its outermost opening on is reported;
    // "ab{cd" reports "{cd".
    if (depth > 0)
        found.append(lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Element '%1' is never closed; the preview leaves it out"), {text.mid(opened)}));
    return found;
}

QString MarkerLineRules::firstProblem(const QString &markerString)
{
    const LineProblems found = problems(markerString);
    return found.isEmpty() ? QString() : translatedLineProblem(found.first());
}

QStringList MarkerLineRules::variableNames(const QString &text)
{
    QStringList names;
    for (const MarkerElement &element : splitMarkerText(text)) {
        // An element naming nothing has its own problem; it names no variable.
        if (element.m_type == MarkerElement::Variable && !element.m_text.trimmed().isEmpty())
            names.append(element.m_text);
    }
    return names;
}

QFont MarkerLineRules::previewFont(const QString &markerString)
{
    QFont font = markerFont(markerString);
    const std::optional<QStringList> fields = fontFields(markerString);
    // Only a digit-only size that size() refuses is clamped; any other size stays as markerFont()
    // read it.
    if (fields && isDecimal(fields->at(1)) && !size(fields->at(1))) {
        // Digits too many for a number are a size far beyond the largest.
        bool number = false;
        const qlonglong points = fields->at(1).toLongLong(&number);
        // An overflowing field leaves number false and draws at MaximumSize; "3" and "0" draw at
        // 8, "50" at 40.
        font.setPointSize(number && points < MinimumSize ? MinimumSize : MaximumSize);
    }
    return font;
}
