/*
 * Turns WizardAnswers into a list of command-line options and parses such a list back into
 * answers. The Switch table links each flag to the bool member it stands for. Writing, parsing and
 * the unknown-option message all share that table. "--mode" and "--duplex" take a word from
 * markingModeWords or duplexModeWords. A word's index in its list is cast straight to the enum, so
 * each list must keep its enum's order.
 */
#include "wizard/answeroptions.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
const QString ModeOption = QStringLiteral("--mode");
const QString DuplexOption = QStringLiteral("--duplex");

// A pointer-to-member lets the same entry read the flag when writing options and set it when
// parsing.
struct Switch {
    QString option;
    bool WizardAnswers::*answer;
};

const QList<Switch> &switches()
{
    // Static, so every caller walks the same list. Its order is the order in which the switches
    // are written.
    static const QList<Switch> table{
        {QStringLiteral("--journal"), &WizardAnswers::journal},
        {QStringLiteral("--duplicate"), &WizardAnswers::duplicate},
        {QStringLiteral("--high-integrity"), &WizardAnswers::highIntegrity},
        {QStringLiteral("--select-font"), &WizardAnswers::selectFont},
        {QStringLiteral("--domain"), &WizardAnswers::domain},
    };
    return table;
}

QString allOptions()
{
    // Used only in the unknown-option error, so that it lists every option the parser accepts.
    QStringList names{ModeOption, DuplexOption};
    for (const Switch &entry : switches())
        names << entry.option;
    return names.join(QStringLiteral(", "));
}

// The index of `value` among `words`, or an error naming the option and what it allows.
std::optional<int> choice(const QString &option, const std::optional<QString> &value, const QStringList &words, QString *error)
{
    const QString allowed = words.join(QStringLiteral(", "));
    if (!value) {
        *error = QCoreApplication::translate("WizardAnswerOptions", "Option %1 needs a value, one of: %2").arg(option, allowed);
        return std::nullopt;
    }
    // The returned index is cast to an enum by the caller. For example, "mark" has index 2 and
    // becomes MarkingMode(2).
    const int index = words.indexOf(*value);
    if (index < 0) {
        *error = QCoreApplication::translate("WizardAnswerOptions", "Wrong value '%1' for %2; allowed are: %3").arg(*value, option, allowed);
        return std::nullopt;
    }
    return index;
}
}

QStringList markingModeWords()
{
    return {QStringLiteral("disabled"), QStringLiteral("standard"), QStringLiteral("mark"), QStringLiteral("set-attrs")};
}

QStringList duplexModeWords()
{
    return {QStringLiteral("off"), QStringLiteral("marker"), QStringLiteral("fonarik")};
}

QStringList wizardAnswerOptions(const WizardAnswers &answers)
{
    // Returning here keeps RestoreDefault, which has no word, away from the at() call below.
    if (answers.markingMode == WizardAnswers::MarkingMode::RestoreDefault)
        return {};
    QStringList options{ModeOption, markingModeWords().at(int(answers.markingMode))};
    // A mode that does not mark ignores duplex and the switches, so none of them are written.
    if (!answers.marks())
        return options;
    options << DuplexOption << duplexModeWords().at(int(answers.duplexMode));
    for (const Switch &entry : switches()) {
        if (answers.*entry.answer)
            options << entry.option;
    }
    return options;
}

std::optional<WizardAnswers> wizardAnswersFromOptions(const QStringList &options, QString *error)
{
    WizardAnswers answers;
    for (int i = 0; i < options.size(); ++i) {
        QString option = options.at(i);
        std::optional<QString> value;
        const int equals = option.indexOf(QLatin1Char('='));
        // "--mode=mark" splits into option "--mode" and value "mark". "--journal=" gives an empty
        // value, which is still a value and is rejected further down.
        if (option.startsWith(QLatin1String("--")) && equals > 0) {
            value = option.mid(equals + 1);
            option.truncate(equals);
        }
        if (option == ModeOption || option == DuplexOption) {
            // The next argument counts as the value only if it is not itself an option. With
            // "--mode --journal" the value stays missing and choice reports it. Taking the next
            // argument advances i, so {"--mode","standard","--journal"} reads Standard and then
            // sets journal.
            if (!value && i + 1 < options.size() && !options.at(i + 1).startsWith(QLatin1String("--")))
                value = options.at(++i);
            const bool mode = option == ModeOption;
            // A later "--mode" or "--duplex" overwrites an earlier one.
            const std::optional<int> index = choice(option, value, mode ? markingModeWords() : duplexModeWords(), error);
            if (!index)
                return std::nullopt;
            if (mode)
                answers.markingMode = WizardAnswers::MarkingMode(*index);
            else
                answers.duplexMode = WizardAnswers::DuplexMode(*index);
            continue;
        }
        const auto entry = std::find_if(switches().cbegin(), switches().cend(), [&option](const Switch &candidate) {
            return candidate.option == option;
        });
        if (entry == switches().cend()) {
            *error = QCoreApplication::translate("WizardAnswerOptions", "Unknown option '%1'; the options are: %2").arg(option, allOptions());
            return std::nullopt;
        }
        // Switches are bare flags: "--journal=yes" fails here.
        if (value) {
            *error = QCoreApplication::translate("WizardAnswerOptions", "Option %1 takes no value").arg(option);
            return std::nullopt;
        }
        // Switches are only ever set to true, so a switch that is absent keeps the value from the
        // default-constructed WizardAnswers.
        answers.*entry->answer = true;
    }
    return answers;
}
