/*
 * Reads and writes the marker variables file, one "attribute:name:default:type" line per variable,
 * and checks whether a variable would read back unchanged. readMarkerVariables strips comments,
 * splits on colons not preceded by a backslash and keeps only four-field lines. When asked, it
 * also collects line problems sorted by line number. writeMarkerVariables escapes colons in the
 * name and default value and leaves out rows without an attribute, and checkMarkerVariable refuses
 * the characters that such a write and read would lose. The known-attribute table supplies default
 * display names, translated in the "MarkerVarEditorWidget" context.
 */
#include "variables/markervariable.h"

#include "system/filewriting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <array>

namespace
{
struct KnownAttribute {
    const char *attribute;
    const char *name;
};

// Attributes are paired with untranslated source texts; QT_TRANSLATE_NOOP only marks them, and
// defaultVariableName translates them on lookup. Array order is the order knownVariableAttributes
// returns.
const std::array<KnownAttribute, 8> &knownAttributes()
{
    static const std::array<KnownAttribute, 8> attributes{{
        {"mac-distribution", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Distribution list, addresses separated by '^'")},
        {"mac-inv-num", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Inventory number")},
        {"mac-owner-phone", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Job owner phone")},
        {"mac-workplace-id", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Workplace ID")},
        {"mac-job-mac-level-name", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Level name")},
        {"mac-job-mac-level-reason", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Privacy reason")},
        {"mac-job-user-full-name", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Marker user full name")},
        {"mac-job-originating-user-full-name", QT_TRANSLATE_NOOP("MarkerVarEditorWidget", "Job user full name")},
    }};
    return attributes;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("MarkerVariable", text);
}

/// A ":" after a backslash belongs to the field; every other ":" starts the next one.
QStringList splitVariableLine(const QString &line)
{
    // Because the list starts with one empty field, an empty line gives one field and "a:b:c:d"
    // gives four. "a\:b:c" gives "a\:b" and "c", and the backslash is left for withoutBackslashes
    // to remove.
    QStringList fields{QString()};
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char(':') && (i == 0 || line.at(i - 1) != QLatin1Char('\\'))) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

QString withoutBackslashes(QString field)
{
    return field.remove(QLatin1Char('\\'));
}

int typeOfField(const QString &field)
{
    // Only the exact texts "1" and "2" are recognised; fields are not trimmed, so " 1" reads as
    // Hidden.
    if (field == QLatin1String("1")) {
        return MarkerVariable::Regular;
    }
    if (field == QLatin1String("2")) {
        return MarkerVariable::Optional;
    }
    return MarkerVariable::Hidden;
}

/// The line without its comment, or an empty string for a comment line.
QString contentOfLine(const QByteArray &bytes)
{
    // qstrnlen stops at the first NUL byte, so the rest of the line is dropped. After that, any
    // "#", even one inside a name, starts a comment, and both the whole line and the part kept are
    // trimmed.
    const QString line = QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size())))).trimmed();
    const int comment = line.indexOf(QLatin1Char('#'));
    return comment < 0 ? line : line.left(comment).trimmed();
}

QString escaped(QString field)
{
    // Only ":" is escaped; a backslash is written as it is, which is why checkFreeText refuses it.
    return field.replace(QLatin1Char(':'), QLatin1String("\\:"));
}

QString visibleCharacter(QChar c)
{
    if (c == QLatin1Char('\n')) {
        return QStringLiteral("\\n");
    }
    if (c.isNull()) {
        return QStringLiteral("\\0");
    }
    return QString(c);
}

MarkerVariableProblem problem(const char *field, QChar character, const char *sentence, const QString &value)
{
    // %1 receives the whole value and %2 the offending character, with line feed and NUL shown as
    // "\n" and "\0".
    return MarkerVariableProblem{QString::fromLatin1(field), character, translated(sentence).arg(value, visibleCharacter(character))};
}

// Reading removes every backslash; only the one before an escaped ":" was meant to go.
bool hasLostBackslash(const QString &field)
{
    for (int i = 0; i < field.size(); ++i) {
        // A backslash counts as lost unless a ":" follows it; for example, "a\:b" reports nothing,
        // while "a\b" reports a lost backslash.
        if (field.at(i) == QLatin1Char('\\') && (i + 1 == field.size() || field.at(i + 1) != QLatin1Char(':'))) {
            return true;
        }
    }
    return false;
}

void reportLine(int lineNumber, const QByteArray &bytes, const QString &content, const QStringList &fields, LineProblems &problems)
{
    // This is checked before the empty-content return, so comment and blank lines get encoding
    // reports too.
    if (const std::optional<LineProblem> encoding = lineEncodingProblem(lineNumber, bytes)) {
        problems.append(*encoding);
    }
    // Blank lines and comments are no variables and mean none.
    if (content.isEmpty()) {
        return;
    }
    // For example, "a:b:c" has 3 fields; readMarkerVariables drops such a line by the same count.
    if (fields.size() != 4) {
        problems.append(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Marker variable line with %1 fields instead of 4 is skipped: '%2'"),
                                    {QString::number(fields.size()), content}, true));
        return;
    }
    // Such a line is still read into the list; only saving drops it.
    if (fields.at(0).isEmpty()) {
        problems.append(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Marker variable without an attribute is left out when the list is saved: '%1'"), {content}));
    }
    if (hasLostBackslash(fields.at(1))) {
        problems.append(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "The backslash in the name '%1' is removed"), {fields.at(1)}));
    }
    if (hasLostBackslash(fields.at(2))) {
        problems.append(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "The backslash in the default value '%1' is removed"), {fields.at(2)}));
    }
    static const QStringList types{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    if (!types.contains(fields.at(3))) {
        problems.append(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Request type '%1' is none of 0, 1 and 2 and is read as 0 (Hidden)"), {fields.at(3)}));
    }
}

bool breaksAnyField(QChar c)
{
    // A line feed ends the line, a NUL ends its text and "#" starts a comment.
    return c == QLatin1Char('\n') || c.isNull() || c == QLatin1Char('#');
}

std::optional<MarkerVariableProblem> checkAttribute(const QString &attribute)
{
    const char *field = "attribute";
    // An empty attribute is how a row says it is not to be written at all.
    if (attribute.isEmpty()) {
        return std::nullopt;
    }
    // Each line is trimmed on reading, so a leading blank would vanish from this first field;
    // later blanks survive because a ":" follows them.
    if (attribute.at(0).isSpace()) {
        return problem(field, attribute.at(0), QT_TRANSLATE_NOOP("MarkerVariable", "The attribute \"%1\" cannot begin with a blank"), attribute);
    }
    for (int i = 0; i < attribute.size(); ++i) {
        const QChar c = attribute.at(i);
        // Attributes are written as they stand and read without removing backslashes, so "a\:b"
        // comes back unchanged, while a bare ":" would split the line.
        const bool separator = c == QLatin1Char(':') && (i == 0 || attribute.at(i - 1) != QLatin1Char('\\'));
        if (separator || breaksAnyField(c)) {
            return problem(field, c, QT_TRANSLATE_NOOP("MarkerVariable", "The attribute \"%1\" cannot contain \"%2\""), attribute);
        }
    }
    // A trailing backslash would escape the ":" written after the attribute, merging it with the
    // name.
    if (attribute.endsWith(QLatin1Char('\\'))) {
        return problem(field, QLatin1Char('\\'), QT_TRANSLATE_NOOP("MarkerVariable", "The attribute \"%1\" cannot end with \"%2\""), attribute);
    }
    return std::nullopt;
}

// Reading removes every backslash of a name or default value, so none may be there.
std::optional<MarkerVariableProblem> checkFreeText(const char *field, const QString &value, const char *sentence)
{
    // For example, the default value "x#y" is refused at "#", which the reader would take as the
    // start of a comment.
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || breaksAnyField(c)) {
            return problem(field, c, sentence, value);
        }
    }
    return std::nullopt;
}
}

bool MarkerVariable::operator==(const MarkerVariable &other) const
{
    return attribute == other.attribute && name == other.name && defaultValue == other.defaultValue && type == other.type;
}

namespace
{
void reportRepeatedAttributes(const MarkerVariableList &variables, const QList<int> &lineNumbers, LineProblems &problems)
{
    const QList<RepeatedAttribute> repeats = repeatedAttributes(variables);
    for (const RepeatedAttribute &repeat : repeats) {
        problems.append(lineProblem(lineNumbers.at(repeat.again), QT_TRANSLATE_NOOP("LineProblem", "Attribute '%1' is requested again; line %2 already requests it"),
                                    {variables.at(repeat.again).attribute, QString::number(lineNumbers.at(repeat.first))}));
    }
    // Repeats are appended after all per-line problems; the stable sort moves them in by line
    // number while keeping the order found within each line.
    std::stable_sort(problems.begin(), problems.end(), [](const LineProblem &a, const LineProblem &b) { return a.lineNumber < b.lineNumber; });
}
}

MarkerVariableList readMarkerVariables(QIODevice &device, LineProblems *problems)
{
    MarkerVariableList variables;
    QList<int> lineNumbers;
    int lineNumber = 0;
    // Every line read is counted, blank and comment lines too, so the numbers match the file.
    while (!device.atEnd()) {
        const QByteArray bytes = device.readLine();
        ++lineNumber;
        const QString content = contentOfLine(bytes);
        const QStringList fields = splitVariableLine(content);
        if (problems) {
            reportLine(lineNumber, bytes, content, fields, *problems);
        }
        if (fields.size() == 4) {
            variables.append(MarkerVariable{fields.at(0), withoutBackslashes(fields.at(1)), withoutBackslashes(fields.at(2)), typeOfField(fields.at(3))});
            lineNumbers.append(lineNumber);
        }
    }
    if (problems) {
        reportRepeatedAttributes(variables, lineNumbers, *problems);
    }
    return variables;
}

bool writeMarkerVariables(const MarkerVariableList &variables, QIODevice &device, QString *errorText)
{
    QByteArray out;
    for (const MarkerVariable &variable : variables) {
        if (variable.attribute.isEmpty()) {
            continue;
        }
        // For example, {"mac-inv-num", "A:B", "", 1} becomes "mac-inv-num:A\:B::1" followed by a
        // line feed.
        const QString line = variable.attribute + QLatin1Char(':') + escaped(variable.name) + QLatin1Char(':') + escaped(variable.defaultValue)
            + QLatin1Char(':') + QString::number(variable.type) + QLatin1Char('\n');
        out += line.toUtf8();
    }
    return FileWriting::writeAll(device, out, errorText);
}

QString markerVariableTypeLabel(int type)
{
    switch (type) {
    case MarkerVariable::Hidden:
        return translated(QT_TRANSLATE_NOOP("MarkerVariable", "Hidden"));
    case MarkerVariable::Regular:
        return translated(QT_TRANSLATE_NOOP("MarkerVariable", "Regular"));
    case MarkerVariable::Optional:
        return translated(QT_TRANSLATE_NOOP("MarkerVariable", "Optional"));
    default:
        return QString();
    }
}

QString defaultVariableName(const QString &attribute)
{
    for (const KnownAttribute &known : knownAttributes()) {
        if (attribute == QLatin1String(known.attribute)) {
            // Translated in the widget's context, which matches the context in which
            // knownAttributes marks the texts.
            return QCoreApplication::translate("MarkerVarEditorWidget", known.name);
        }
    }
    return QString();
}

QStringList knownVariableAttributes()
{
    QStringList attributes;
    for (const KnownAttribute &known : knownAttributes()) {
        attributes.append(QString::fromLatin1(known.attribute));
    }
    return attributes;
}

std::optional<MarkerVariableProblem> checkMarkerVariable(const MarkerVariable &variable)
{
    if (auto found = checkAttribute(variable.attribute)) {
        return found;
    }
    if (auto found = checkFreeText("name", variable.name, QT_TRANSLATE_NOOP("MarkerVariable", "The name \"%1\" cannot contain \"%2\""))) {
        return found;
    }
    const char *defaultValueSentence = QT_TRANSLATE_NOOP("MarkerVariable", "The default value \"%1\" cannot contain \"%2\"");
    if (auto found = checkFreeText("defaultValue", variable.defaultValue, defaultValueSentence)) {
        return found;
    }
    // Values outside 0 to 2 are refused with the number itself in the message; the character is
    // null because no single character is at fault.
    if (variable.type < MarkerVariable::Hidden || variable.type > MarkerVariable::Optional) {
        const char *sentence = QT_TRANSLATE_NOOP("MarkerVariable", "The request type %1 is none of Hidden, Regular and Optional");
        return MarkerVariableProblem{QStringLiteral("type"), QChar(), translated(sentence).arg(variable.type)};
    }
    return std::nullopt;
}

QByteArray markerVariablesFileContent(const MarkerVariableList &variables)
{
    // A buffer in memory takes every byte, so there is no short write to handle here.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeMarkerVariables(variables, buffer);
    return buffer.data();
}

QList<RepeatedAttribute> repeatedAttributes(const MarkerVariableList &variables)
{
    QList<RepeatedAttribute> repeats;
    // Only the first index per attribute is kept, so later repeats all pair with it; for example,
    // a, b, a, a gives {0, 2} and {0, 3}.
    QHash<QString, int> firstIndex;
    for (int i = 0; i < variables.size(); ++i) {
        const QString &attribute = variables.at(i).attribute;
        // Rows without an attribute are not written, so they request nothing.
        if (attribute.isEmpty())
            continue;
        const auto first = firstIndex.constFind(attribute);
        if (first == firstIndex.cend())
            firstIndex.insert(attribute, i);
        else
            repeats.append(RepeatedAttribute{*first, i});
    }
    return repeats;
}
