#include "model/markertemplate.h"

#include "keldmarkerlog.h"
#include "model/lineproblem.h"
#include "model/markerlinerules.h"
#include "model/markerstring.h"
#include "system/filewriting.h"

#include <QIODevice>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <optional>

namespace
{
const std::array<QString, Markers::PageTypeCount> &pageTypeKeys()
{
    static const std::array<QString, Markers::PageTypeCount> keys{
        QStringLiteral("first"),
        QStringLiteral("last"),
        QStringLiteral("any"),
        QStringLiteral("fonarik"),
        QStringLiteral("fonarik_gt_5"),
    };
    return keys;
}

int pageTypeOfKey(const QStringRef &key)
{
    const auto &keys = pageTypeKeys();
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        if (key == keys[pageType]) {
            return pageType;
        }
    }
    return -1;
}

const QStringList &namedPositions()
{
    static const QStringList positions{
        QStringLiteral("top-left"),
        QStringLiteral("top-center"),
        QStringLiteral("top-right"),
        QStringLiteral("bottom-left"),
        QStringLiteral("bottom-center"),
        QStringLiteral("bottom-right"),
    };
    return positions;
}

// The digits, commas and dots starting at `from`; `from` moves past them.
QStringRef numberAt(const QString &text, int &from)
{
    const int start = from;
    while (from < text.size()) {
        const char16_t c = text.at(from).unicode();
        if (!((c >= u'0' && c <= u'9') || c == u',' || c == u'.'))
            break;
        ++from;
    }
    return text.midRef(start, from - start);
}

// Whether `text` holds `expected` at `from`; `from` moves past it when it does.
bool skip(const QString &text, int &from, const QString &expected)
{
    if (text.midRef(from, expected.size()) != expected)
        return false;
    from += expected.size();
    return true;
}

// The first "{x<unit>;y<unit>}" anywhere in `position`, x and y made of digits, commas and dots.
// A scanner rather than a regular expression: the page preview asks for every fixed marker
// it draws, and loading the expression engine alone costs the program's start-up more.
bool findFixedPair(const QString &position, QLatin1String unit, QStringRef *x, QStringRef *y)
{
    const QString separator = unit + QLatin1Char(';');
    const QString end = unit + QLatin1Char('}');
    for (int open = position.indexOf(QLatin1Char('{')); open >= 0; open = position.indexOf(QLatin1Char('{'), open + 1)) {
        int at = open + 1;
        *x = numberAt(position, at);
        if (x->isEmpty() || !skip(position, at, separator))
            continue;
        *y = numberAt(position, at);
        if (!y->isEmpty() && skip(position, at, end))
            return true;
    }
    return false;
}

const QHash<QString, QString> &defaultSettings()
{
    static const QHash<QString, QString> defaults{
        {QStringLiteral("fonarik_boundary"), QStringLiteral("5")},
        {QStringLiteral("replace_underscore"), QStringLiteral("0")},
        {QStringLiteral("charset"), QStringLiteral("utf-8")},
    };
    return defaults;
}

// Hands out the shared copy of a named position, so that a large file does not
// allocate one string per line for the same six words.
std::optional<QString> acceptedPosition(const QStringRef &position)
{
    for (const QString &named : namedPositions()) {
        if (position == named) {
            return named;
        }
    }
    const QString text = position.toString();
    QStringRef x;
    QStringRef y;
    if (findFixedPair(text, QLatin1String(""), &x, &y) || findFixedPair(text, QLatin1String("mm"), &x, &y)) {
        return text;
    }
    return std::nullopt;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A NUL ends the text before white space is stripped, so that what we store
// never ends in white space that a second reading would strip away.
QString decodedLine(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    int end = int(qstrnlen(data, uint(bytes.size())));
    int begin = 0;
    while (begin < end && isAsciiSpace(data[begin])) {
        ++begin;
    }
    while (end > begin && isAsciiSpace(data[end - 1])) {
        --end;
    }
    return QString::fromUtf8(data + begin, end - begin);
}

using Rename = std::pair<QString, QString>;

// Older templates used shorter names for three variables; only the text,
// from textStart on, is looked at. Returns the renames it made.
QList<Rename> renameOlderVariables(QString &markerString, int textStart)
{
    static const std::array<Rename, 3> renames{{
        {QStringLiteral("{LEV_NAME}"), QStringLiteral("{LEVEL_NAME}")},
        {QStringLiteral("{ILEV_NAME}"), QStringLiteral("{ILEVEL_NAME}")},
        {QStringLiteral("{CAT_NAME}"), QStringLiteral("{CATEGORY_NAME}")},
    }};
    QList<Rename> made;
    if (markerString.indexOf(QLatin1String("_NAME}"), textStart) < 0) {
        return made;
    }
    QString text = markerString.mid(textStart);
    for (const auto &rename : renames) {
        if (text.contains(rename.first)) {
            text.replace(rename.first, rename.second);
            made.append(rename);
        }
    }
    markerString.truncate(textStart);
    markerString += text;
    return made;
}

struct Setting {
    QString key;
    QString value;
    bool defaulted; ///< the line had no value and the key's default took its place
};

// The first field decides: a line that starts with a page type key and ":" is
// a marker line even when its text holds exactly one "=".
std::optional<Setting> parseSettingLine(const QString &line)
{
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.indexOf(QLatin1Char('='), equals + 1) >= 0) {
        return std::nullopt;
    }
    const QString key = line.left(equals).trimmed();
    const int colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0 && pageTypeOfKey(key.leftRef(colon)) >= 0) {
        return std::nullopt;
    }
    QString value = line.mid(equals + 1).trimmed();
    const bool defaulted = value.isEmpty() && defaultSettings().contains(key);
    if (defaulted) {
        value = defaultSettings().value(key);
    }
    return Setting{key, value, defaulted};
}

struct MarkerLine {
    int pageType;
    QString position;
    QString markerString;
    bool olderForm;
    QList<Rename> renames;
};

/// The ":"-separated fields of a marker line; the text is everything after the position.
class MarkerLineFields
{
public:
    explicit MarkerLineFields(const QString &line)
        : m_line(line)
    {
        int from = 0;
        while (m_colonCount < MaxColons) {
            const int colon = line.indexOf(QLatin1Char(':'), from);
            if (colon < 0) {
                break;
            }
            m_colons[++m_colonCount] = colon;
            from = colon + 1;
        }
    }

    /// At least the six fields of the older form.
    bool isComplete() const
    {
        return m_colonCount >= MaxColons - 1;
    }
    /// The older form has no underline field.
    bool isOlderForm() const
    {
        return m_colonCount == MaxColons - 1;
    }
    QStringRef field(int index) const
    {
        return m_line.midRef(m_colons[index] + 1, m_colons[index + 1] - m_colons[index] - 1);
    }
    QStringRef rest(int afterField) const
    {
        return m_line.midRef(m_colons[afterField + 1] + 1);
    }

private:
    static constexpr int MaxColons = 6;
    const QString &m_line;
    std::array<int, MaxColons + 1> m_colons{-1};
    int m_colonCount = 0;
};

// On failure, `dropped` says why the line is dropped.
std::optional<MarkerLine> parseMarkerLine(const QString &line, LineProblem *dropped)
{
    const MarkerLineFields fields(line);
    if (!fields.isComplete()) {
        *dropped = lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Incorrect marker format string '%1'!"), {line}, true);
        return std::nullopt;
    }
    const bool older = fields.isOlderForm();
    const QStringRef key = fields.field(0);
    const int pageType = pageTypeOfKey(key);
    if (pageType < 0) {
        *dropped = lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Unknown page type '%1'!"), {key.toString()}, true);
        return std::nullopt;
    }
    const QStringRef positionField = fields.field(older ? 4 : 5);
    std::optional<QString> position = acceptedPosition(positionField);
    if (!position) {
        *dropped = lineProblem(0, QT_TRANSLATE_NOOP("LineProblem", "Unknown position '%1'!"), {positionField.toString()}, true);
        return std::nullopt;
    }
    static const QString noUnderline;
    const QStringRef underline = older ? QStringRef(&noUnderline) : fields.field(3);
    const QStringRef family = fields.field(older ? 3 : 4);
    const QStringRef text = fields.rest(older ? 4 : 5);
    const QChar colon = QLatin1Char(':');
    QString markerString = fields.field(1) % colon % fields.field(2) % colon % underline % colon % family % colon % text;
    const int textStart = markerString.size() - text.size();
    QList<Rename> renames = renameOlderVariables(markerString, textStart);
    qCDebug(KELD_MARKER, "Added marker string '%s'", qUtf8Printable(markerString.mid(textStart)));
    return MarkerLine{pageType, std::move(*position), std::move(markerString), older, std::move(renames)};
}

/// Collects what reading changes in the lines of one file; a reader without a report skips all of it.
class ReadReport
{
public:
    ReadReport(LineProblems *problems, bool checkRules, const QSet<QString> *knownVariables)
        : m_problems(problems)
        , m_checkRules(checkRules)
        , m_knownVariables(knownVariables)
    {
    }

    bool isWanted() const
    {
        return m_problems;
    }
    void add(const LineProblem &problem)
    {
        if (m_problems)
            m_problems->append(problem);
    }
    void addSetting(int lineNumber, const Setting &setting)
    {
        if (!m_problems)
            return;
        if (setting.defaulted)
            add(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Setting '%1' has no value and is read as its default '%2'"), {setting.key, setting.value}));
        const auto earlier = m_settingLines.constFind(setting.key);
        if (earlier != m_settingLines.cend())
            add(lineProblem(*earlier, QT_TRANSLATE_NOOP("LineProblem", "Setting '%1' is set again in line %2, whose value replaces this one"),
                            {setting.key, QString::number(lineNumber)}));
        m_settingLines.insert(setting.key, lineNumber);
        addSettingValue(lineNumber, setting);
    }
    void addMarkerLine(int lineNumber, const MarkerLine &marker)
    {
        if (!m_problems)
            return;
        if (marker.olderForm)
            add(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Older marker line without an underline field: read with an empty one")));
        for (const Rename &rename : marker.renames)
            add(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Older variable name '%1' is read as '%2'"), {rename.first, rename.second}));
        if (!m_checkRules)
            return;
        for (LineProblem problem : MarkerLineRules::problems(marker.markerString)) {
            problem.lineNumber = lineNumber;
            add(problem);
        }
        if (m_knownVariables)
            addUnknownVariables(lineNumber, markerText(marker.markerString));
    }
    /// Problems in line order; a setting's earlier line is only known to be overridden later.
    void finish()
    {
        if (m_problems)
            std::stable_sort(m_problems->begin(), m_problems->end(), [](const LineProblem &a, const LineProblem &b) {
                return a.lineNumber < b.lineNumber;
            });
    }

private:
    // The two settings read as numbers take anything, and a word reads as 0.
    void addSettingValue(int lineNumber, const Setting &setting)
    {
        if (setting.key == QLatin1String("fonarik_boundary")) {
            bool number = false;
            setting.value.toInt(&number);
            if (!number)
                add(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Setting '%1' value '%2' is not a number and is read as 0"), {setting.key, setting.value}));
        } else if (setting.key == QLatin1String("replace_underscore") && setting.value != QLatin1String("0") && setting.value != QLatin1String("1")) {
            add(lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Setting '%1' value '%2' is neither 0 nor 1 and is read as 0 (off)"), {setting.key, setting.value}));
        }
    }

    void addUnknownVariables(int lineNumber, const QString &text)
    {
        const QStringList names = MarkerLineRules::variableNames(text);
        for (const QString &name : names) {
            if (m_knownVariables->contains(name))
                continue;
            LineProblem problem = lineProblem(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "Variable '%1' is neither built in nor requested in the variables file"), {name});
            problem.warning = true;
            add(problem);
        }
    }

    LineProblems *m_problems;
    const bool m_checkRules;
    const QSet<QString> *m_knownVariables;
    QHash<QString, int> m_settingLines;
};

// Copies ASCII text to bytes; true when every character was ASCII. The blocks
// of a fixed size and the __restrict let the compiler use vector instructions
// at -O2, which it does not do for a loop of unknown length.
bool narrowAscii(const ushort *__restrict source, int size, char *__restrict target)
{
    constexpr int block = 16;
    ushort all = 0;
    int i = 0;
    for (; i + block <= size; i += block) {
        for (int j = 0; j < block; ++j) {
            all |= source[i + j];
            target[i + j] = char(source[i + j]);
        }
    }
    for (; i < size; ++i) {
        all |= source[i];
        target[i] = char(source[i]);
    }
    return all < 0x80;
}

// The strings of one position were read among those of all the others and lie
// far apart in memory; asking for the next ones early hides the wait for them.
constexpr int prefetchDistance = 4;
void prefetchString(const QString &string)
{
    // data_ptr() does not detach. The header and the text after it are one
    // block, and five cache lines hold a line of usual length wherever it starts.
    const char *block = reinterpret_cast<const char *>(const_cast<QString &>(string).data_ptr());
    constexpr int cacheLine = 64;
    for (int offset = 0; offset < 5 * cacheLine; offset += cacheLine) {
        __builtin_prefetch(block + offset);
    }
}

// Writes straight into the output: ASCII, nearly all of a template, needs no
// temporary string and one resize per line; anything else goes through Qt's encoder.
void appendMarkerLine(const QByteArray &keyPrefix, const QByteArray &position, const QString &markerString, QByteArray &out)
{
    const int familyEnd = markerFontEnd(markerString);
    if (familyEnd < 0) {
        qCWarning(KELD_MARKER, "Font tag not found '%s'!", qUtf8Printable(markerString));
        out += keyPrefix;
        out += '\n';
        return;
    }
    const int fontSize = familyEnd + 1;
    const int textSize = markerString.size() - fontSize;
    const int start = out.size();
    out.resize(start + keyPrefix.size() + fontSize + position.size() + 1 + textSize + 1);
    const ushort *source = reinterpret_cast<const ushort *>(markerString.constData());
    char *target = std::copy_n(keyPrefix.constData(), keyPrefix.size(), out.data() + start);
    const bool asciiFont = narrowAscii(source, fontSize, target);
    target = std::copy_n(position.constData(), position.size(), target + fontSize);
    *target++ = ':';
    const bool asciiText = narrowAscii(source + fontSize, textSize, target);
    target[textSize] = '\n';
    if (!asciiFont || !asciiText) {
        out.resize(start);
        out += keyPrefix + markerString.leftRef(fontSize).toUtf8() + position + ':' + markerString.midRef(fontSize).toUtf8() + '\n';
    }
}
}

QString Markers::pageTypeKey(int pageType)
{
    return pageType >= 0 && pageType < PageTypeCount ? pageTypeKeys()[pageType] : QString();
}

int Markers::pageTypeFromKey(const QString &key)
{
    return pageTypeOfKey(QStringRef(&key));
}

MarkerTemplate &MarkerTemplate::instance()
{
    static MarkerTemplate document;
    return document;
}

void MarkerTemplate::clear()
{
    m_settings = defaultSettings();
    m_markers.clear();
}

bool MarkerTemplate::load(QIODevice &device, LineProblems *problems, const ReadProgress &progress)
{
    return read(device, problems, false, nullptr, progress);
}

LineProblems MarkerTemplate::readProblems(QIODevice &device, const QSet<QString> *knownVariables)
{
    LineProblems problems;
    MarkerTemplate scratch;
    scratch.read(device, &problems, true, knownVariables);
    return problems;
}

bool MarkerTemplate::read(QIODevice &device, LineProblems *problems, bool checkRules, const QSet<QString> *knownVariables,
                          const ReadProgress &progress)
{
    constexpr int progressLines = 512;
    m_settings = defaultSettings();
    ReadReport report(problems, checkRules, knownVariables);
    int lineNumber = 0;
    while (!device.atEnd()) {
        if (progress && lineNumber % progressLines == 0 && !progress(device.pos()))
            return false;
        const QByteArray bytes = device.readLine();
        ++lineNumber;
        if (report.isWanted()) {
            if (const std::optional<LineProblem> encoding = lineEncodingProblem(lineNumber, bytes))
                report.add(*encoding);
        }
        const QString line = decodedLine(bytes);
        if (line.isEmpty()) {
            continue;
        }
        LineProblem dropped;
        if (const std::optional<Setting> setting = parseSettingLine(line)) {
            report.addSetting(lineNumber, *setting);
            m_settings.insert(setting->key, setting->value);
        } else if (std::optional<MarkerLine> marker = parseMarkerLine(line, &dropped)) {
            report.addMarkerLine(lineNumber, *marker);
            m_markers[marker->pageType][marker->position].append(std::move(marker->markerString));
        } else {
            qCWarning(KELD_MARKER, "%s", qUtf8Printable(dropped.message));
            dropped.lineNumber = lineNumber;
            report.add(dropped);
        }
    }
    report.finish();
    return true;
}

bool MarkerTemplate::save(QIODevice &device, QString *errorText) const
{
    // Lines are gathered in a buffer of bounded size and handed to the device
    // whenever it fills up, so a large document is never held twice.
    constexpr int chunkSize = 256 * 1024;
    QByteArray out;
    out.reserve(chunkSize + 1024);
    // Settings are UTF-8 like the marker lines, so that a value outside
    // Latin-1 reads back as it was written. Sorted by key, so that saving one
    // document twice gives the same bytes and a diff of /etc shows only changes.
    QStringList keys = m_settings.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString &key : qAsConst(keys)) {
        out += key.toUtf8() + '=' + m_settings.value(key).toUtf8() + '\n';
    }
    out += '\n';
    // Only the five page types have a key to write a line under.
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        const QByteArray keyPrefix = Markers::pageTypeKey(pageType).toLatin1() + ':';
        const PositionMap positions = m_markers.value(pageType);
        for (auto position = positions.cbegin(); position != positions.cend(); ++position) {
            const QByteArray positionBytes = position.key().toUtf8();
            const QStringList &strings = position.value();
            for (int i = 0; i < strings.size(); ++i) {
                if (i + prefetchDistance < strings.size()) {
                    prefetchString(strings.at(i + prefetchDistance));
                }
                appendMarkerLine(keyPrefix, positionBytes, strings.at(i), out);
                if (out.size() >= chunkSize) {
                    if (!FileWriting::writeAll(device, out, errorText)) {
                        return false;
                    }
                    out.resize(0);
                }
            }
        }
    }
    return FileWriting::writeAll(device, out, errorText);
}

PositionMap MarkerTemplate::strings(int pageType) const
{
    return m_markers.value(pageType);
}

QStringList MarkerTemplate::strings(int pageType, const QString &position) const
{
    return m_markers.value(pageType).value(position);
}

void MarkerTemplate::setStrings(int pageType, const QString &position, const QStringList &strings)
{
    PositionMap &positions = m_markers[pageType];
    positions.remove(position);
    if (!strings.isEmpty()) {
        positions.insert(position, strings);
    }
}

QString MarkerTemplate::value(const QString &key) const
{
    return m_settings.value(key);
}

bool MarkerTemplate::boolValue(const QString &key) const
{
    return value(key) == QLatin1String("1");
}

int MarkerTemplate::intValue(const QString &key) const
{
    return value(key).toInt();
}

void MarkerTemplate::setValue(const QString &key, const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        m_settings.insert(key, value.toString());
        break;
    case QMetaType::Bool:
        m_settings.insert(key, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case QMetaType::Int:
        m_settings.insert(key, QString::number(value.toInt()));
        break;
    default:
        break;
    }
}

QHash<QString, QString> MarkerTemplate::settings() const
{
    return m_settings;
}

// A page type left without positions is the same content as a page type that was never added.
bool MarkerTemplate::Snapshot::operator==(const Snapshot &other) const
{
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        if (markers.value(pageType) != other.markers.value(pageType)) {
            return false;
        }
    }
    return settings == other.settings;
}

bool MarkerTemplate::Snapshot::operator!=(const Snapshot &other) const
{
    return !(*this == other);
}

MarkerTemplate::Snapshot MarkerTemplate::snapshot() const
{
    return Snapshot{m_markers, m_settings};
}

void MarkerTemplate::restore(const Snapshot &snapshot)
{
    m_markers = snapshot.markers;
    m_settings = snapshot.settings;
}

QStringList markerPositions()
{
    return namedPositions();
}

QPointF fixedPositionPoint(const QString &position)
{
    // One page unit is 0.376 mm.
    constexpr double millimetresPerUnit = 0.376;
    QStringRef x;
    QStringRef y;
    double divisor = 1.0;
    if (!findFixedPair(position, QLatin1String(""), &x, &y)) {
        if (!findFixedPair(position, QLatin1String("mm"), &x, &y))
            return QPointF();
        divisor = millimetresPerUnit;
    }
    return QPointF(x.toDouble() / divisor, y.toDouble() / divisor);
}
