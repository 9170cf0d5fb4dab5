/*
 * Converts between WizardAnswers and a cupsd.conf in both directions. Forward, cupsdPlaceholders
 * maps the answers to values, and fillCupsdTemplate puts them into the built-in template resource.
 * Backward, CupsdConfReader walks a config line by line and keeps a stack of open blocks. It takes
 * answers from top-level Mac directives and from Require lines inside the limits of policy varnel.
 * The two directions are not exact inverses: the reader reads back only the Mac directives,
 * DefaultAuthType for the domain, and owner rights.
 */
#include "cupsdconfig.h"

#include "keldmarkerlog.h"

#include <QFile>
#include <QVector>

// The resource lives in a static library: nothing would pull its object file
// into the program unless something names its initialiser.
static void initCupsdResource()
{
    // Called by cupsdTemplate before every open of ":/cupsd.conf.template".
    Q_INIT_RESOURCE(cupsdconf);
}

bool WizardAnswers::marks() const
{
    // Only these three modes mark; Disabled and RestoreDefault do not.
    return markingMode == MarkingMode::Standard || markingMode == MarkingMode::AllowUserToMark
        || markingMode == MarkingMode::AllowUserToSetAttrs;
}

bool WizardAnswers::operator==(const WizardAnswers &other) const
{
    // Compares every answer, so answers read back from a file can be compared with the wizard's
    // own.
    return markingMode == other.markingMode && duplexMode == other.duplexMode && journal == other.journal
        && duplicate == other.duplicate && highIntegrity == other.highIntegrity && selectFont == other.selectFont
        && domain == other.domain;
}

static QByteArray onOff(bool on)
{
    return on ? QByteArrayLiteral("on") : QByteArrayLiteral("off");
}

static QByteArray duplexValue(WizardAnswers::DuplexMode mode)
{
    // Disabled, and any value not listed, falls through to "off".
    switch (mode) {
    case WizardAnswers::DuplexMode::MarkerOnTheOtherSide:
        return QByteArrayLiteral("marker");
    case WizardAnswers::DuplexMode::FonarikOnTheOtherSide:
        return QByteArrayLiteral("fonarik");
    case WizardAnswers::DuplexMode::Disabled:
        break;
    }
    return QByteArrayLiteral("off");
}

CupsdPlaceholders cupsdPlaceholders(const WizardAnswers &answers)
{
    const QByteArray operators = QByteArrayLiteral("@lpmac @lpmac_zel");
    const QByteArray operatorsAndOwner = operators + QByteArrayLiteral(" @OWNER");
    // A mode that does not mark fills the same placeholder names, with everything off and access
    // local only. The template is filled the same way either way, and an empty Allow or
    // ServerAlias leaves its line blank.
    if (!answers.marks()) {
        return {
            {"MacEnable", "off"},
            {"MacSetAttrsGroups", operators},
            {"MacMarkDocumentGroups", operators},
            {"MacDuplex", "off"},
            {"MacJournal", "off"},
            {"MacDuplicate", "off"},
            {"MacHighIntAdmin", "off"},
            {"MacSelectFont", "off"},
            {"Listen", "localhost:631"},
            {"Browsing", "No"},
            {"DefaultAuthType", "Basic"},
            {"DefaultPolicy", "default"},
            {"Allow", ""},
            {"ServerAlias", ""},
        };
    }
    const WizardAnswers::MarkingMode mode = answers.markingMode;
    // Standard gives the owner neither right. AllowUserToSetAttrs adds "@OWNER" to set-attributes
    // only, and AllowUserToMark adds it to both. For AllowUserToMark both groups become "@lpmac
    // @lpmac_zel @OWNER".
    const bool ownerSetsAttrs = mode != WizardAnswers::MarkingMode::Standard;
    const bool ownerMarks = mode == WizardAnswers::MarkingMode::AllowUserToMark;
    return {
        {"MacEnable", "on"},
        {"MacSetAttrsGroups", ownerSetsAttrs ? operatorsAndOwner : operators},
        {"MacMarkDocumentGroups", ownerMarks ? operatorsAndOwner : operators},
        {"MacDuplex", duplexValue(answers.duplexMode)},
        {"MacJournal", onOff(answers.journal)},
        {"MacDuplicate", onOff(answers.duplicate)},
        {"MacHighIntAdmin", onOff(answers.highIntegrity)},
        {"MacSelectFont", onOff(answers.selectFont)},
        {"Listen", answers.domain ? "0.0.0.0:631" : "localhost:631"},
        {"Browsing", answers.domain ? "Yes" : "No"},
        {"DefaultAuthType", answers.domain ? "Negotiate" : "Basic"},
        {"DefaultPolicy", "authenticated"},
        {"Allow", "Allow all"},
        {"ServerAlias", "ServerAlias *"},
    };
}

QByteArray fillCupsdTemplate(const QByteArray &templ, const CupsdPlaceholders &placeholders)
{
    QByteArray output;
    // Keeps an eighth extra for replacements longer than their names: a 8000-byte template
    // reserves 9000. Longer output still grows as needed.
    output.reserve(templ.size() + templ.size() / 8);
    QByteArray name;
    bool inPlaceholder = false;
    // Bytes between '{' and '}' are gathered as a name and never copied. "Listen {Listen}\n"
    // becomes "Listen localhost:631\n".
    for (const char byte : templ) {
        if (byte == '\n') {
            // A line break ends any placeholder: the lines of the file stay the lines of the template.
            inPlaceholder = false;
            output += byte;
        } else if (byte == '{') {
            // A second '{' before '}' restarts the name, dropping what was gathered.
            name.clear();
            inPlaceholder = true;
        } else if (byte == '}') {
            // A '}' outside a placeholder is dropped, not copied.
            if (inPlaceholder)
                output += placeholders.value(name);
            inPlaceholder = false;
        } else if (inPlaceholder) {
            name += byte;
        } else {
            output += byte;
        }
    }
    return output;
}

QByteArray cupsdTemplate()
{
    initCupsdResource();
    QFile file(QStringLiteral(":/cupsd.conf.template"));
    // A missing resource is logged and gives empty bytes, so cupsdConfFor then returns an empty
    // file.
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(KELD_MARKER) << "The built-in cupsd.conf template is missing:" << file.errorString();
        return {};
    }
    return file.readAll();
}

QByteArray cupsdConfFor(const WizardAnswers &answers)
{
    return fillCupsdTemplate(cupsdTemplate(), cupsdPlaceholders(answers));
}

namespace
{
/// One line of a cupsd.conf as the scheduler sees it: the directive in lower case and its value.
struct ConfDirective {
    QByteArray name;
    QByteArray value;
};

ConfDirective confDirective(QByteArray line)
{
    // A '#' anywhere ends the line, including one inside a value.
    const int comment = line.indexOf('#');
    if (comment >= 0)
        line.truncate(comment);
    line = line.simplified(); // blanks, tabs and a CR before the line break alike
    const int space = line.indexOf(' ');
    if (space < 0)
        return {line.toLower(), {}};
    // "MacEnable  On\r" gives name "macenable" and value "On". The value keeps its case for the
    // callers to fold.
    return {line.left(space).toLower(), line.mid(space + 1)};
}

bool confBoolean(const QByteArray &value)
{
    const QByteArray lower = value.toLower();
    // Anything else, including an empty value, reads as false.
    return lower == "on" || lower == "yes" || lower == "true";
}

WizardAnswers::DuplexMode confDuplex(const QByteArray &value)
{
    const QByteArray lower = value.toLower();
    if (lower == "marker")
        return WizardAnswers::DuplexMode::MarkerOnTheOtherSide;
    if (lower == "fonarik")
        return WizardAnswers::DuplexMode::FonarikOnTheOtherSide;
    // A value that is unknown or missing reads as Disabled.
    return WizardAnswers::DuplexMode::Disabled;
}

/// Whether a "Require user" value lets the job's owner in.
bool admitsOwner(const QByteArray &requireValue)
{
    const QByteArrayList words = requireValue.toLower().split(' ');
    // "User @OWNER @lpmac" gives words "user", "@owner" and "@lpmac", which admit the owner.
    // "valid-user" does not.
    return words.value(0) == "user" && words.contains("@owner");
}

/**
 * Reads the file line by line, keeping which blocks it is in. Only the
 * top-level directives and the two MAC limit blocks of policy "varnel" carry
 * answers.
 */
class CupsdConfReader
{
public:
    void read(const QByteArray &conf)
    {
        // Split on '\n' only; confDirective's simplified() removes a trailing CR.
        for (const QByteArray &line : conf.split('\n'))
            take(confDirective(line));
    }

    std::optional<WizardAnswers> answers() const
    {
        // A file with no top-level MacEnable gives no answers at all.
        if (!m_macEnable)
            return std::nullopt;
        WizardAnswers result = m_answers;
        // Owner marking ranks above owner attribute-setting, because AllowUserToMark grants both.
        // A file that grants both reads as AllowUserToMark.
        if (!confBoolean(*m_macEnable))
            result.markingMode = WizardAnswers::MarkingMode::Disabled;
        else if (m_ownerMarks)
            result.markingMode = WizardAnswers::MarkingMode::AllowUserToMark;
        else if (m_ownerSetsAttrs)
            result.markingMode = WizardAnswers::MarkingMode::AllowUserToSetAttrs;
        else
            result.markingMode = WizardAnswers::MarkingMode::Standard;
        return result;
    }

private:
    void take(const ConfDirective &directive)
    {
        const QByteArray &name = directive.name;
        if (name.startsWith("</")) {
            // An end tag pops the innermost block whatever its name; it is not matched against
            // that name.
            if (!m_blocks.isEmpty()) // a stray end tag closes nothing
                m_blocks.removeLast();
        } else if (name.startsWith('<')) {
            // For "<Policy varnel>" the name is "<policy" and the value is "varnel>". The '>' is
            // cut and the argument lowered, so the block becomes {"policy","varnel"}.
            QByteArray argument = directive.value.toLower();
            argument.chop(argument.endsWith('>') ? 1 : 0);
            m_blocks.append({name.mid(1), argument.trimmed()});
        } else if (!name.isEmpty() && m_blocks.isEmpty()) {
            takeTopLevelDirective(directive);
        } else if (!name.isEmpty()) {
            takeBlockDirective(directive);
        }
    }

    void takeTopLevelDirective(const ConfDirective &directive)
    {
        const QByteArray &name = directive.name;
        // A repeated directive overwrites the earlier one, so the last occurrence counts.
        if (name == "macenable")
            m_macEnable = directive.value;
        else if (name == "macduplex")
            m_answers.duplexMode = confDuplex(directive.value);
        else if (name == "macjournal")
            m_answers.journal = confBoolean(directive.value);
        else if (name == "macduplicate")
            m_answers.duplicate = confBoolean(directive.value);
        else if (name == "machighintadmin")
            m_answers.highIntegrity = confBoolean(directive.value);
        else if (name == "macselectfont")
            m_answers.selectFont = confBoolean(directive.value);
        else if (name == "defaultauthtype")
            m_answers.domain = directive.value.toLower() == "negotiate";
    }

    void takeBlockDirective(const ConfDirective &directive)
    {
        // Only a limit directly inside policy varnel counts; other policies and deeper nesting are
        // ignored.
        const bool inVarnelLimit = m_blocks.size() == 2 && m_blocks.at(0) == Block{"policy", "varnel"}
            && m_blocks.at(1).name == "limit";
        if (!inVarnelLimit || directive.name != "require")
            return;
        // The scheduler takes the first block that names an operation; so does the reader.
        const QByteArrayList operations = m_blocks.at(1).argument.split(' ');
        // The first Require under a limit naming the operation decides; later ones are skipped.
        if (operations.contains("mac-set-job-attributes") && !m_setAttrsSeen) {
            m_setAttrsSeen = true;
            m_ownerSetsAttrs = admitsOwner(directive.value);
        }
        if (operations.contains("mac-mark-document") && !m_markSeen) {
            m_markSeen = true;
            m_ownerMarks = admitsOwner(directive.value);
        }
    }

    /// An open block such as <Policy varnel> or <Limit All>, in lower case.
    struct Block {
        QByteArray name;
        QByteArray argument;
        bool operator==(const Block &other) const { return name == other.name && argument == other.argument; }
    };

    // Starts from the default-constructed answers. answers() overwrites markingMode; the other
    // fields change only when their directive appears.
    WizardAnswers m_answers;
    // Empty until a top-level MacEnable appears, which tells a missing directive apart from an
    // "off" one.
    std::optional<QByteArray> m_macEnable;
    QVector<Block> m_blocks;
    bool m_setAttrsSeen = false;
    bool m_markSeen = false;
    bool m_ownerSetsAttrs = false;
    bool m_ownerMarks = false;
};
} // namespace

std::optional<WizardAnswers> answersFromCupsdConf(const QByteArray &conf)
{
    CupsdConfReader reader;
    reader.read(conf);
    return reader.answers();
}
