/*
 * Runs each configuration that cupsdConfFor generates through the cupsd parser and checks what the
 * parser prints. A data row holds one WizardAnswers, runCupsdParser returns the exit code, the
 * whole output and its split lines, and unexpectedLines keeps only the lines that
 * isMarkingParserLine does not accept. parserReportsAFault first shows that a misspelt directive
 * does appear among those lines, so an empty list in the data-driven test means something.
 */
#include "check/cupsdconfcheck.h"
#include "wizard/cupsdconfig.h"

#include <QFileInfo>
#include <QTest>

Q_DECLARE_METATYPE(WizardAnswers)

using Mode = WizardAnswers::MarkingMode;
using Duplex = WizardAnswers::DuplexMode;

namespace
{
// Keeps the rejected lines in their original order; an empty input gives an empty list.
QStringList unexpectedLines(const QStringList &lines)
{
    QStringList unexpected;
    for (const QString &line : lines) {
        if (!isMarkingParserLine(line))
            unexpected << line;
    }
    return unexpected;
}

QString describe(const WizardAnswers &answers)
{
    // Both tables are indexed by the enum's int value, so their order must follow the enumerators;
    // each combination gives a different row name.
    static const char *const modes[] = {"disabled", "standard", "user marks", "user sets attributes", "restore default"};
    static const char *const duplexModes[] = {"no duplex", "marker on the back", "fonarik on the back"};
    return QStringLiteral("%1, %2, extras %3, domain %4")
        .arg(QLatin1String(modes[int(answers.markingMode)]), QLatin1String(duplexModes[int(answers.duplexMode)]),
             QLatin1String(answers.journal ? "on" : "off"), QLatin1String(answers.domain ? "yes" : "no"));
}
}

class TestCupsdParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parserReportsAFault();
    void parserAcceptsGeneratedConfiguration_data();
    void parserAcceptsGeneratedConfiguration();
};

void TestCupsdParser::initTestCase()
{
    QVERIFY2(QFileInfo(DefaultCupsdPath).isExecutable(), "/usr/sbin/cupsd is missing: tools/install-deps installs cups-daemon");
}

void TestCupsdParser::parserReportsAFault()
{
    // The check is only worth something if a real fault reaches its output.
    QByteArray conf = cupsdConfFor(WizardAnswers());
    // The leading newline limits the change to a line that starts with "Browsing "; if no such
    // line existed, the count of one below would fail.
    conf.replace("\nBrowsing ", "\nBrowsng ");
    const CupsdParserRun result = runCupsdParser(conf);
    // The parser exits with 0 even on an unknown directive, so only its output shows the fault.
    QVERIFY2(result.exitCode == 0, qPrintable(result.lines.join(QLatin1Char('\n'))));
    const QStringList unexpected = unexpectedLines(result.lines);
    QCOMPARE(unexpected.size(), 1);
    QVERIFY2(unexpected.first().startsWith(QLatin1String("Unknown directive Browsng ")), qPrintable(unexpected.first()));
}

void TestCupsdParser::parserAcceptsGeneratedConfiguration_data()
{
    QTest::addColumn<WizardAnswers>("answers");

    WizardAnswers disabled;
    disabled.markingMode = Mode::Disabled;
    QTest::newRow(qPrintable(describe(disabled))) << disabled;
    // 3 marking modes × 3 duplex modes × 2 domain values × 2 extras values give 36 rows; with the
    // single disabled row, 37 in all.
    for (Mode mode : {Mode::Standard, Mode::AllowUserToMark, Mode::AllowUserToSetAttrs}) {
        for (Duplex duplex : {Duplex::Disabled, Duplex::MarkerOnTheOtherSide, Duplex::FonarikOnTheOtherSide}) {
            for (bool domain : {false, true}) {
                for (bool extras : {false, true}) {
                    WizardAnswers answers;
                    answers.markingMode = mode;
                    answers.duplexMode = duplex;
                    answers.domain = domain;
                    // The four optional features are switched on and off together, so one flag
                    // covers them.
                    answers.journal = answers.duplicate = answers.highIntegrity = answers.selectFont = extras;
                    QTest::newRow(qPrintable(describe(answers))) << answers;
                }
            }
        }
    }
}

void TestCupsdParser::parserAcceptsGeneratedConfiguration()
{
    QFETCH(WizardAnswers, answers);
    const CupsdParserRun result = runCupsdParser(cupsdConfFor(answers));
    QVERIFY2(result.exitCode == 0, qPrintable(result.lines.join(QLatin1Char('\n'))));
    QVERIFY2(result.output.contains(QLatin1String("cupsd.conf\" is OK")), qPrintable(result.output));
    // The parser really read this file: it stumbles over the first marking directive.
    QVERIFY2(result.lines.filter(QStringLiteral("Unknown directive MacEnable")).size() == 1,
             qPrintable(result.lines.join(QLatin1Char('\n'))));
    // Any line besides the accepted marking lines fails the row, and the whole list is printed.
    const QStringList unexpected = unexpectedLines(result.lines);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCupsdParser)
#include "tst_cupsdparser.moc"
