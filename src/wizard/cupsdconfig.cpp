#include "cupsdconfig.h"

#include "keldmarkerlog.h"

#include <QFile>

// The resource lives in a static library: nothing would pull its object file
// into the program unless something names its initialiser.
static void initCupsdResource()
{
    Q_INIT_RESOURCE(cupsdconf);
}

bool WizardAnswers::marks() const
{
    return markingMode == MarkingMode::Standard || markingMode == MarkingMode::AllowUserToMark
        || markingMode == MarkingMode::AllowUserToSetAttrs;
}

static QByteArray onOff(bool on)
{
    return on ? QByteArrayLiteral("on") : QByteArrayLiteral("off");
}

static QByteArray duplexValue(WizardAnswers::DuplexMode mode)
{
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
    output.reserve(templ.size() + templ.size() / 8);
    QByteArray name;
    bool inPlaceholder = false;
    for (const char byte : templ) {
        if (byte == '\n') {
            // A line break ends any placeholder: the lines of the file stay the lines of the template.
            inPlaceholder = false;
            output += byte;
        } else if (byte == '{') {
            name.clear();
            inPlaceholder = true;
        } else if (byte == '}') {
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
