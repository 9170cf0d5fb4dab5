/*
 * Tests the check of scheduler configurations, which has four parts. The first is a filter that
 * picks out parser messages caused only by marking directives. The second turns a parser run's
 * lines into numbered problems, and the third describes where a configuration came from. The
 * fourth is checkCupsdConf, which takes the path of a cupsd binary, writes 'path:line: message'
 * findings to one stream and notes to the other, and returns whether problems were found.
 * Configurations come from cupsdConfFor with chosen wizard answers and are damaged by replacing
 * bytes; each expected line number is counted from the newlines in front of the change. The last
 * cases check that the general marker-file check sorts such files as CupsdConf and reports them
 * the same way.
 */
#include "../testfiles.h"
#include "lineproblemprinting.h"

#include "check/cupsdconfcheck.h"
#include "check/markerfilecheck.h"
#include "wizard/cupsdconfig.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Needed so these types can serve as data-table columns and be read back with QFETCH.
Q_DECLARE_METATYPE(LineProblems)
Q_DECLARE_METATYPE(MarkerFileKind)

namespace
{
// The factory configuration shipped under the demo root in the source tree; it has no MacEnable
// directive, so its origin reads as not written by the wizard.
const QString Factory = QStringLiteral(KELD_SOURCE_DIR "/data/demo-root/usr/share/cups/cupsd.conf.default");

// Answers whose origin the checker renders as '--mode mark --duplex fonarik --journal'; most cases
// start from the configuration cupsdConfFor writes for them.
WizardAnswers markingAnswers()
{
    WizardAnswers answers;
    answers.markingMode = WizardAnswers::MarkingMode::AllowUserToMark;
    answers.duplexMode = WizardAnswers::DuplexMode::FonarikOnTheOtherSide;
    answers.journal = true;
    return answers;
}

// What one check produced: its return value, true when problems were found, and the text written
// to each of its two streams.
struct CheckOutput {
    bool problems = false;
    QString out;
    QString err;
};

// Runs checkCupsdConf on conf under the given name; path is only a label at the start of each
// output line, as 'site/cupsd.conf' shows, since the bytes are passed in. cupsd defaults to
// DefaultCupsdPath, the binary initTestCase requires.
CheckOutput check(const QString &path, const QByteArray &conf, const QString &cupsd = DefaultCupsdPath)
{
    CheckOutput result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.problems = checkCupsdConf(path, conf, out, err, cupsd);
    // QTextStream buffers what is written; flushing moves all of it into result's strings before
    // they are read.
    out.flush();
    err.flush();
    return result;
}
}

class TestCupsdConfCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filterAllowsOnlyMarkingLines_data();
    void filterAllowsOnlyMarkingLines();
    void parserLinesBecomeProblems_data();
    void parserLinesBecomeProblems();
    void originNamesTheWizardsAnswers_data();
    void originNamesTheWizardsAnswers();
    void checkNamesEveryFaultOfTheParser();
    void checkOfTheWizardsFileIsClean();
    void withoutCupsdOnlyTheRestIsChecked();
    void schedulerConfigurationKind_data();
    void schedulerConfigurationKind();
    void markerFileCheckTakesSchedulerConfigurations();
};

void TestCupsdConfCheck::initTestCase()
{
    // When initTestCase fails, QtTest runs no test function, so a missing scheduler is reported
    // once here and not as wrong parser output in every case.
    QVERIFY2(QFileInfo(DefaultCupsdPath).isExecutable(), "/usr/sbin/cupsd is missing: tools/install-deps installs cups-daemon");
}

// Rows marked true are parser complaints that only a marking directive, a MAC- operation name or
// the missing banner folder causes; rows marked false are real faults that must stay visible.
void TestCupsdConfCheck::filterAllowsOnlyMarkingLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("expected");

    const auto row = [](const char *name, const char *line, bool expected) {
        QTest::newRow(name) << QString::fromLatin1(line) << expected;
    };
    row("marking directive", "Unknown directive MacEnable on line 25 of /tmp/x/cupsd.conf.", true);
    row("marking limit directive", "Unknown Policy Limit directive MacAdmin on line 130 of /tmp/x/cupsd.conf.", true);
    row("marking location directive", "Unknown Location directive MacAdmin on line 3 of /tmp/x/cupsd.conf.", true);
    row("marking directive without a limit", "Missing <Limit ops> directive before MacAdmin on line 9 of /tmp/x/cupsd.conf.", true);
    row("MAC operation", "Bad IPP operation name \"MAC-Get-Journal\" on line 127 of /tmp/x/cupsd.conf.", true);
    row("banner folder", "cupsdLoadBanners: Unable to open banner directory \"/usr/share/cups/banners\": No such file or directory", true);
    row("misspelt directive", "Unknown directive Listen on line 40 of /tmp/x/cupsd.conf.", false);
    row("misspelt limit directive", "Unknown Policy Limit directive Requier on line 40 of /tmp/x/cupsd.conf.", false);
    row("misspelt operation", "Bad IPP operation name \"Print-Jbo\" on line 40 of /tmp/x/cupsd.conf.", false);
    // A directive that merely starts with a marking name is a misspelling, not a marking
    // directive.
    row("marking name as a prefix", "Unknown directive MacEnabled on line 25 of /tmp/x/cupsd.conf.", false);
    // The missing-Limit message counts as marking only when it names a marking directive.
    row("missing limit before a standard directive", "Missing <Limit ops> directive before Order on line 9 of /tmp/x/cupsd.conf.", false);
    row("anything else", "Unknown default policy \"varnel\".", false);
}

void TestCupsdConfCheck::filterAllowsOnlyMarkingLines()
{
    QFETCH(QString, line);
    QFETCH(bool, expected);
    QCOMPARE(isMarkingParserLine(line), expected);
}

void TestCupsdConfCheck::parserLinesBecomeProblems_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<LineProblems>("expected");

    QTest::newRow("marking lines only") << QStringList{QStringLiteral("Unknown directive MacEnable on line 25 of cupsd.conf."),
                                                       QStringLiteral("cupsdLoadBanners: Unable to open banner directory \"/b\": No such file or directory")}
                                        << 0 << LineProblems();
    QTest::newRow("on line") << QStringList{QStringLiteral("Unknown directive Browsng on line 2 of cupsd.conf."),
                                            QStringLiteral("Unknown directive MacJournal on line 3 of cupsd.conf."),
                                            QStringLiteral("Unknown Location directive Requier on line 5 of cupsd.conf.")}
                             << 0
                             << LineProblems{LineProblem{2, QStringLiteral("Unknown directive Browsng")},
                                             LineProblem{5, QStringLiteral("Unknown Location directive Requier")}};
    QTest::newRow("at line") << QStringList{QStringLiteral("Unexpected end-of-file at line 9 while reading location.")} << 0
                             << LineProblems{LineProblem{9, QStringLiteral("Unexpected end-of-file while reading location")}};
    QTest::newRow("no line") << QStringList{QStringLiteral("Unknown default policy \"varnel\".")} << 0
                             << LineProblems{LineProblem{0, QStringLiteral("Unknown default policy \"varnel\".")}};
    QTest::newRow("failed without a word") << QStringList() << 1
                                           << LineProblems{LineProblem{0, QStringLiteral("cupsd -t failed with exit status 1")}};
}

void TestCupsdConfCheck::parserLinesBecomeProblems()
{
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);
    QFETCH(LineProblems, expected);
    // A hand-built run marked as having happened, so only the conversion is tested and no
    // scheduler is started.
    CupsdParserRun run;
    run.ran = true;
    run.exitCode = exitCode;
    run.lines = lines;
    QCOMPARE(cupsdParserProblems(run), expected);
}

// The origin names the answers whose output the configuration matches; for an edited file it also
// names the first line that differs.
void TestCupsdConfCheck::originNamesTheWizardsAnswers_data()
{
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<QString>("origin");

    const QByteArray written = cupsdConfFor(markingAnswers());
    QTest::newRow("as the wizard wrote it") << written
                                            << QStringLiteral("written by the marking setup wizard with the answers: --mode mark --duplex fonarik --journal");
    WizardAnswers disabled;
    disabled.markingMode = WizardAnswers::MarkingMode::Disabled;
    QTest::newRow("disabled") << cupsdConfFor(disabled) << QStringLiteral("written by the marking setup wizard with the answers: --mode disabled");
    QByteArray edited = written;
    // With k newlines before the '\n' that precedes ErrorPolicy, that '\n' ends line k+1 and
    // ErrorPolicy stands on line k+2, the first line that differs after the edit.
    const int line = written.left(written.indexOf("\nErrorPolicy ")).count('\n') + 2;
    edited.replace("\nErrorPolicy abort-job", "\nErrorPolicy retry-job");
    QTest::newRow("changed by hand")
        << edited
        << QStringLiteral("marking set up as the wizard's answers --mode mark --duplex fonarik --journal give, but changed from what the wizard writes for them from line %1 on")
               .arg(line);
    QTest::newRow("factory configuration") << fileContents(Factory) << QStringLiteral("not written by the marking setup wizard: it has no MacEnable directive");
}

void TestCupsdConfCheck::originNamesTheWizardsAnswers()
{
    QFETCH(QByteArray, conf);
    QFETCH(QString, origin);
    QCOMPARE(cupsdConfOrigin(conf), origin);
}

// Two faults are put into the wizard's file. The expected output shows each problem line prefixed
// with the path and its line number, followed by the origin line.
void TestCupsdConfCheck::checkNamesEveryFaultOfTheParser()
{
    QByteArray conf = cupsdConfFor(markingAnswers());
    // Same count as for ErrorPolicy: the matched newline ends the line before Browsing.
    const int browsing = conf.left(conf.indexOf("\nBrowsing ")).count('\n') + 2;
    conf.replace("\nBrowsing ", "\nBrowsng ");
    // This match starts at the directive itself, so its line is one more than the newlines before
    // it.
    const int require = conf.indexOf("Require valid-user");
    const int requireLine = conf.left(require).count('\n') + 1;
    // 18 is the length of 'Require valid-user', which becomes 'Require valid-usr'. The offset is
    // taken after the Browsing edit, so it still points at the match.
    conf.replace(require, 18, "Require valid-usr");
    const CheckOutput result = check(QStringLiteral("site/cupsd.conf"), conf);
    QVERIFY(result.problems);
    QCOMPARE(result.err, QString());
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The bad Require is reported twice on one line, once for its type and once as a Policy Limit
    // directive; that is three problem lines plus the origin line.
    QVERIFY2(lines.size() == 4, qPrintable(result.out));
    QCOMPARE(lines.at(0), QStringLiteral("site/cupsd.conf:%1: Unknown directive Browsng").arg(browsing));
    QCOMPARE(lines.at(1), QStringLiteral("site/cupsd.conf:%1: Unknown Require type valid-usr").arg(requireLine));
    QCOMPARE(lines.at(2), QStringLiteral("site/cupsd.conf:%1: Unknown Policy Limit directive Require").arg(requireLine));
    QVERIFY2(lines.at(3).startsWith(QLatin1String("site/cupsd.conf: marking set up as the wizard's answers --mode mark --duplex fonarik --journal give")),
             qPrintable(lines.at(2)));
}

// The wizard's own output passes the parser and the origin check, so the result is false and the
// only output is its origin line.
void TestCupsdConfCheck::checkOfTheWizardsFileIsClean()
{
    const CheckOutput result = check(QStringLiteral("cupsd.conf"), cupsdConfFor(markingAnswers()));
    QVERIFY2(!result.problems, qPrintable(result.out));
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out, QStringLiteral("cupsd.conf: written by the marking setup wizard with the answers: --mode mark --duplex fonarik --journal\n"));
}

void TestCupsdConfCheck::withoutCupsdOnlyTheRestIsChecked()
{
    QByteArray conf = cupsdConfFor(markingAnswers());
    conf.replace("\nBrowsing ", "\nBrowsng ");
    // With no scheduler at that path the misspelt Browsng goes unreported and the result stays
    // false. The skipped check is noted on the error stream, while the origin still reports the
    // file as changed.
    const CheckOutput result = check(QStringLiteral("cupsd.conf"), conf, QStringLiteral("/nonexistent/cupsd"));
    QVERIFY(!result.problems);
    QCOMPARE(result.err, QStringLiteral("cupsd.conf: the scheduler's own check is left out: /nonexistent/cupsd is not installed (Debian's package cups-daemon)\n"));
    QVERIFY2(result.out.startsWith(QLatin1String("cupsd.conf: marking set up as the wizard's answers --mode mark")), qPrintable(result.out));
}

// A telling name decides the kind whatever the content. Otherwise the first line that is neither
// blank nor a comment decides, as the anonymous 'tmp1' rows show.
void TestCupsdConfCheck::schedulerConfigurationKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<MarkerFileKind>("kind");

    const QByteArray variables("mac-inv-num:Inventory number:001:1\n");
    QTest::newRow("by name") << QStringLiteral("cupsd.conf") << variables << MarkerFileKind::CupsdConf;
    QTest::newRow("site's copy by name") << QStringLiteral("site-a-cupsd.conf") << variables << MarkerFileKind::CupsdConf;
    QTest::newRow("factory file by name") << QStringLiteral("cupsd.conf.default") << variables << MarkerFileKind::CupsdConf;
    // A variables file name wins over content that looks like a scheduler directive.
    QTest::newRow("variables file stays") << QStringLiteral("cups-marker-vars.conf") << QByteArray("LogLevel warn\n") << MarkerFileKind::Variables;
    QTest::newRow("directive first") << QStringLiteral("tmp1") << QByteArray("# comment\n\nLogLevel warn\n") << MarkerFileKind::CupsdConf;
    QTest::newRow("section first") << QStringLiteral("tmp1") << QByteArray("<Location />\n</Location>\n") << MarkerFileKind::CupsdConf;
    QTest::newRow("directive without value") << QStringLiteral("tmp1") << QByteArray("PageLogFormat\n") << MarkerFileKind::CupsdConf;
    QTest::newRow("variable line first") << QStringLiteral("tmp1") << variables << MarkerFileKind::Variables;
    // Blanks around '=' make the line a template setting rather than a directive.
    QTest::newRow("setting with blanks") << QStringLiteral("tmp1") << QByteArray("charset = utf-8\n") << MarkerFileKind::Template;
}

void TestCupsdConfCheck::schedulerConfigurationKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(MarkerFileKind, kind);
    QCOMPARE(markerFileKind(name, content), kind);
}

// A file with a meaningless name is still treated as a scheduler configuration by its content, so
// checkMarkerFiles runs the scheduler check and the origin check on it.
void TestCupsdConfCheck::markerFileCheckTakesSchedulerConfigurations()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A validating copy of configuration management has no telling name.
    const QString anonymous = dir.filePath(QStringLiteral("tmpk3j2x"));
    QByteArray conf = cupsdConfFor(WizardAnswers());
    conf.replace("\nBrowsing ", "\nBrowsng ");
    QVERIFY(writeFile(anonymous, conf));
    QCOMPARE(markerFileKind(QStringLiteral("tmpk3j2x"), conf), MarkerFileKind::CupsdConf);

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The Browsng line makes the combined status CheckProblems; the output follows the order of
    // the paths.
    QCOMPARE(checkMarkerFiles({Factory, anonymous}, outStream, errStream), int(CheckProblems));
    QCOMPARE(err, QString());
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), Factory + QStringLiteral(": not written by the marking setup wizard: it has no MacEnable directive"));
    QVERIFY2(lines.at(1).startsWith(anonymous + QLatin1Char(':')) && lines.at(1).endsWith(QLatin1String(": Unknown directive Browsng")), qPrintable(lines.at(1)));
    // Default WizardAnswers are rendered as '--mode standard --duplex off'.
    QVERIFY2(lines.at(2).startsWith(anonymous + QStringLiteral(": marking set up as the wizard's answers --mode standard --duplex off give")), qPrintable(lines.at(2)));
    // Through markerFileProblems the same content gives one problem, matching the single
    // line-numbered finding above.
    QCOMPARE(markerFileProblems(MarkerFileKind::CupsdConf, conf).size(), 1);
}

QTEST_GUILESS_MAIN(TestCupsdConfCheck)
#include "tst_cupsdconfcheck.moc"
