/*
 * Checks the conversion between wizard answers and command-line option words in both directions.
 * readsOptions feeds word lists to wizardAnswersFromOptions and compares the result with
 * hand-built WizardAnswers, and writesOptions checks the exact words wizardAnswerOptions produces.
 * everyMarkingAnswerSurvivesItsOptions runs generated combinations through both functions.
 * refusesWrongOptions checks the exact error text returned through the out-parameter when parsing
 * fails. Each data slot fills columns with QTest::newRow and its test slot reads them back with
 * QFETCH, so the column names and types in the two must agree.
 */
#include "answercombinations.h"

#include "wizard/answeroptions.h"

#include <QTest>

// Lets WizardAnswers serve as a QTest data column; addColumn<WizardAnswers> and QFETCH need the
// type registered this way.
Q_DECLARE_METATYPE(WizardAnswers)

using Mode = WizardAnswers::MarkingMode;
using Duplex = WizardAnswers::DuplexMode;

namespace
{
// Splits on single spaces and drops empty pieces, so each option or value becomes one list
// element, as on a command line; "--duplex=fonarik" stays one word.
QStringList words(const char *line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}

class TestAnswerOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOptions_data();
    void readsOptions();
    void writesOptions_data();
    void writesOptions();
    void everyMarkingAnswerSurvivesItsOptions();
    void refusesWrongOptions_data();
    void refusesWrongOptions();
};

void TestAnswerOptions::readsOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<WizardAnswers>("expected");

    // No option at all are the answers the wizard opens with.
    QTest::newRow("none") << QStringList() << WizardAnswers();
    WizardAnswers disabled;
    disabled.markingMode = Mode::Disabled;
    QTest::newRow("disabled") << words("--mode disabled") << disabled;
    WizardAnswers mark;
    mark.markingMode = Mode::AllowUserToMark;
    mark.duplexMode = Duplex::FonarikOnTheOtherSide;
    mark.journal = mark.domain = true;
    // A value may be the word after its option; the row also shows that switches not named stay at
    // their initial false.
    QTest::newRow("values after the option") << words("--mode mark --duplex fonarik --journal --domain") << mark;
    // The same answers in another order and with "=" values, so neither option order nor value
    // syntax may change the result.
    QTest::newRow("values after equals") << words("--domain --duplex=fonarik --journal --mode=mark") << mark;
    WizardAnswers attrs;
    attrs.markingMode = Mode::AllowUserToSetAttrs;
    attrs.duplexMode = Duplex::MarkerOnTheOtherSide;
    attrs.duplicate = attrs.highIntegrity = attrs.selectFont = true;
    QTest::newRow("other switches") << words("--mode set-attrs --duplex marker --duplicate --high-integrity --select-font") << attrs;
    // A repeated option is expected to keep its later value: standard then set-attrs gives
    // set-attrs, and off then marker gives marker.
    QTest::newRow("last value wins") << words("--mode standard --mode set-attrs --duplex off --duplex marker --duplicate --high-integrity --select-font")
                                     << attrs;
}

void TestAnswerOptions::readsOptions()
{
    QFETCH(QStringList, options);
    QFETCH(WizardAnswers, expected);
    QString error;
    // The error string is only meaningful on failure; QVERIFY2 prints it so a failing row shows
    // the parser's own reason.
    const std::optional<WizardAnswers> answers = wizardAnswersFromOptions(options, &error);
    QVERIFY2(answers, qPrintable(error));
    QVERIFY(*answers == expected);
}

void TestAnswerOptions::writesOptions_data()
{
    QTest::addColumn<WizardAnswers>("answers");
    QTest::addColumn<QStringList>("expected");

    // The initial answers produce mode and duplex words but no switch words, so their defaults
    // must be mode standard, duplex off and every switch off.
    QTest::newRow("initial answers") << WizardAnswers() << words("--mode standard --duplex off");
    WizardAnswers disabled;
    disabled.markingMode = Mode::Disabled;
    disabled.journal = disabled.domain = true;
    disabled.duplexMode = Duplex::MarkerOnTheOtherSide;
    // Journal, domain and duplex are set, yet only the mode word is expected: with marking
    // disabled nothing else is written.
    QTest::newRow("disabled ignores the rest") << disabled << words("--mode disabled");
    WizardAnswers all;
    all.markingMode = Mode::AllowUserToSetAttrs;
    all.duplexMode = Duplex::FonarikOnTheOtherSide;
    all.journal = all.duplicate = all.highIntegrity = all.selectFont = all.domain = true;
    // QCOMPARE on the list checks order as well as content: mode, duplex, then the five switches
    // in this order.
    QTest::newRow("everything on") << all << words("--mode set-attrs --duplex fonarik --journal --duplicate --high-integrity --select-font --domain");
    WizardAnswers restore;
    restore.markingMode = Mode::RestoreDefault;
    // RestoreDefault writes nothing, and "restore" is refused as a mode further down, so this
    // answer cannot survive a round trip and is left out of it.
    QTest::newRow("restore default has no options") << restore << QStringList();
}

void TestAnswerOptions::writesOptions()
{
    QFETCH(WizardAnswers, answers);
    QFETCH(QStringList, expected);
    QCOMPARE(wizardAnswerOptions(answers), expected);
}

void TestAnswerOptions::everyMarkingAnswerSurvivesItsOptions()
{
    for (const WizardAnswers &answers : everyAnswerCombination()) {
        // "Disabled" gives no other option, so its other answers cannot come back.
        if (!answers.marks())
            continue;
        // everyAnswerCombination gives 4 modes × 3 duplex modes × 32 switch sets = 384 answers;
        // the 96 with marking disabled are skipped, leaving 288 that must come back field for
        // field.
        const QStringList options = wizardAnswerOptions(answers);
        QString error;
        const std::optional<WizardAnswers> read = wizardAnswersFromOptions(options, &error);
        QVERIFY2(read, qPrintable(error));
        // On a mismatch the joined option words name the failing combination.
        QVERIFY2(*read == answers, qPrintable(options.join(QLatin1Char(' '))));
    }
}

void TestAnswerOptions::refusesWrongOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("error");

    // These rows pin the exact message text, including the allowed values listed in a fixed order.
    QTest::newRow("wrong mode") << words("--mode marking")
                                << QStringLiteral("Wrong value 'marking' for --mode; allowed are: disabled, standard, mark, set-attrs");
    QTest::newRow("wrong duplex after equals") << words("--duplex=both")
                                               << QStringLiteral("Wrong value 'both' for --duplex; allowed are: off, marker, fonarik");
    // The RestoreDefault mode has no option value, so "restore" gets the ordinary wrong-value
    // message.
    QTest::newRow("restore default is no mode") << words("--mode restore")
                                                << QStringLiteral("Wrong value 'restore' for --mode; allowed are: disabled, standard, mark, set-attrs");
    QTest::newRow("case matters") << words("--mode Standard")
                                  << QStringLiteral("Wrong value 'Standard' for --mode; allowed are: disabled, standard, mark, set-attrs");
    // A value-taking option as the last word has no value at all.
    QTest::newRow("mode without value") << words("--mode")
                                        << QStringLiteral("Option --mode needs a value, one of: disabled, standard, mark, set-attrs");
    // A following word that starts with "--" is taken as the next option, not as the value of
    // --duplex.
    QTest::newRow("option instead of value") << words("--duplex --journal")
                                             << QStringLiteral("Option --duplex needs a value, one of: off, marker, fonarik");
    QTest::newRow("unknown option") << words("--mode mark --journey")
                                    << QStringLiteral("Unknown option '--journey'; the options are: --mode, --duplex, --journal, --duplicate, "
                                                      "--high-integrity, --select-font, --domain");
    // A word without leading dashes is reported as an unknown option, not as a misplaced value.
    QTest::newRow("stray word") << words("standard")
                                << QStringLiteral("Unknown option 'standard'; the options are: --mode, --duplex, --journal, --duplicate, "
                                                  "--high-integrity, --select-font, --domain");
    // Switches refuse any "=value", even one that reads like off.
    QTest::newRow("switch with a value") << words("--journal=off") << QStringLiteral("Option --journal takes no value");
}

void TestAnswerOptions::refusesWrongOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, error);
    QString given;
    // Only failure is checked here; any partial answers are not inspected.
    QVERIFY(!wizardAnswersFromOptions(options, &given));
    QCOMPARE(given, error);
}

QTEST_GUILESS_MAIN(TestAnswerOptions)
#include "tst_answeroptions.moc"
