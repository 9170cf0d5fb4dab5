#include "wizard/cupsdconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(WizardAnswers)

using Mode = WizardAnswers::MarkingMode;
using Duplex = WizardAnswers::DuplexMode;

namespace
{
const QString Cupsd = QStringLiteral("/usr/sbin/cupsd");

/**
 * Whether one line of `cupsd -t` output is expected from a configuration for
 * the marking scheduler: Debian's scheduler knows neither the marking
 * directives nor the MAC operations, and a sandbox has no banner folder.
 * Anything else is a real fault of the configuration.
 */
bool isExpectedParserLine(const QString &line)
{
    static const QRegularExpression expected(QStringLiteral(
        "^(?:"
        "(?:Unknown directive|Unknown Policy Limit directive|Unknown Location directive|Missing <Limit ops> directive before)"
        " (?:MacEnable|MacDuplicate|MacJournal|MacDuplex|MacHighIntAdmin|MacSelectFont|MacAdmin) on line \\d+ of .+\\."
        "|Bad IPP operation name \"MAC-[A-Za-z-]+\" on line \\d+ of .+\\."
        "|cupsdLoadBanners: Unable to open banner directory \".+\": No such file or directory"
        ")$"));
    return expected.match(line).hasMatch();
}

struct ParserResult {
    int exitCode = -1;
    QString output; ///< standard output
    QStringList problems; ///< standard error, line by line
};

/**
 * Runs the real parser on a configuration inside a throw-away folder. A bare
 * `cupsd -t` run as root fixes owners and creates folders of the live system,
 * so every folder the scheduler knows of is moved into the sandbox, and with
 * FatalErrors none every problem is reported instead of stopping the check.
 */
ParserResult runCupsdCheck(const QByteArray &conf)
{
    ParserResult result;
    QTemporaryDir sandbox;
    if (!sandbox.isValid()) {
        result.problems << QStringLiteral("no sandbox: ") + sandbox.errorString();
        return result;
    }
    const QString root = sandbox.path();
    const QString confPath = root + QStringLiteral("/cupsd.conf");
    const QString filesPath = root + QStringLiteral("/cups-files.conf");
    QByteArray files;
    files += "ServerRoot " + QFile::encodeName(root) + '\n';
    for (const char *dir : {"StateDir", "CacheDir", "RequestRoot", "TempDir"}) {
        const QString path = root + QLatin1Char('/') + QString::fromLatin1(dir).toLower();
        if (!QDir().mkpath(path)) {
            result.problems << QStringLiteral("cannot create ") + path;
            return result;
        }
        files += dir + QByteArray(" ") + QFile::encodeName(path) + '\n';
    }
    files += "Printcap " + QFile::encodeName(root) + "/printcap\n"
             "ErrorLog stderr\nAccessLog stderr\nPageLog stderr\n"
             "SystemGroup root lpadmin\nFatalErrors none\n";
    for (const auto &[path, bytes] : {std::pair{confPath, conf}, std::pair{filesPath, files}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            result.problems << path + QStringLiteral(": ") + file.errorString();
            return result;
        }
    }

    QProcess cupsd;
    cupsd.start(Cupsd, {QStringLiteral("-t"), QStringLiteral("-c"), confPath, QStringLiteral("-s"), filesPath});
    if (!cupsd.waitForFinished(60000)) {
        result.problems << QStringLiteral("cupsd did not finish: ") + cupsd.errorString();
        return result;
    }
    result.exitCode = cupsd.exitStatus() == QProcess::NormalExit ? cupsd.exitCode() : -1;
    result.output = QString::fromLocal8Bit(cupsd.readAllStandardOutput());
    result.problems = QString::fromLocal8Bit(cupsd.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return result;
}

QStringList unexpectedLines(const QStringList &lines)
{
    QStringList unexpected;
    for (const QString &line : lines) {
        if (!isExpectedParserLine(line))
            unexpected << line;
    }
    return unexpected;
}

QString describe(const WizardAnswers &answers)
{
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
    void filterAllowsOnlyMarkingLines_data();
    void filterAllowsOnlyMarkingLines();
    void parserReportsAFault();
    void parserAcceptsGeneratedConfiguration_data();
    void parserAcceptsGeneratedConfiguration();
};

void TestCupsdParser::initTestCase()
{
    QVERIFY2(QFileInfo(Cupsd).isExecutable(), "/usr/sbin/cupsd is missing: tools/install-deps installs cups-daemon");
}

void TestCupsdParser::filterAllowsOnlyMarkingLines_data()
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
    row("marking name as a prefix", "Unknown directive MacEnabled on line 25 of /tmp/x/cupsd.conf.", false);
    row("missing limit before a standard directive", "Missing <Limit ops> directive before Order on line 9 of /tmp/x/cupsd.conf.", false);
    row("anything else", "Unknown default policy \"varnel\".", false);
}

void TestCupsdParser::filterAllowsOnlyMarkingLines()
{
    QFETCH(QString, line);
    QFETCH(bool, expected);
    QCOMPARE(isExpectedParserLine(line), expected);
}

void TestCupsdParser::parserReportsAFault()
{
    // The check is only worth something if a real fault reaches its output.
    QByteArray conf = cupsdConfFor(WizardAnswers());
    conf.replace("\nBrowsing ", "\nBrowsng ");
    const ParserResult result = runCupsdCheck(conf);
    QVERIFY2(result.exitCode == 0, qPrintable(result.problems.join(QLatin1Char('\n'))));
    const QStringList unexpected = unexpectedLines(result.problems);
    QCOMPARE(unexpected.size(), 1);
    QVERIFY2(unexpected.first().startsWith(QLatin1String("Unknown directive Browsng ")), qPrintable(unexpected.first()));
}

void TestCupsdParser::parserAcceptsGeneratedConfiguration_data()
{
    QTest::addColumn<WizardAnswers>("answers");

    WizardAnswers disabled;
    disabled.markingMode = Mode::Disabled;
    QTest::newRow(qPrintable(describe(disabled))) << disabled;
    for (Mode mode : {Mode::Standard, Mode::AllowUserToMark, Mode::AllowUserToSetAttrs}) {
        for (Duplex duplex : {Duplex::Disabled, Duplex::MarkerOnTheOtherSide, Duplex::FonarikOnTheOtherSide}) {
            for (bool domain : {false, true}) {
                for (bool extras : {false, true}) {
                    WizardAnswers answers;
                    answers.markingMode = mode;
                    answers.duplexMode = duplex;
                    answers.domain = domain;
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
    const ParserResult result = runCupsdCheck(cupsdConfFor(answers));
    QVERIFY2(result.exitCode == 0, qPrintable(result.problems.join(QLatin1Char('\n'))));
    QVERIFY2(result.output.contains(QLatin1String("cupsd.conf\" is OK")), qPrintable(result.output));
    // The parser really read this file: it stumbles over the first marking directive.
    QVERIFY2(result.problems.filter(QStringLiteral("Unknown directive MacEnable")).size() == 1,
             qPrintable(result.problems.join(QLatin1Char('\n'))));
    const QStringList unexpected = unexpectedLines(result.problems);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCupsdParser)
#include "tst_cupsdparser.moc"
