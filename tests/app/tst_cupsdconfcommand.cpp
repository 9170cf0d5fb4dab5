/*
 * Tests the --cupsd-conf command both inside the test process and as the built program started
 * without any display. It checks that every answer combination gives the same configuration the
 * wizard writes, and that wrong options exit with status 2 and a single message on standard error.
 * It also checks that a full standard output is refused, and that --from reads the options back
 * out of a written file, so that passing them in again rebuilds the same bytes. runInProcess and
 * runProgram both return a CommandResult, so the data-driven tests compare both ways of running
 * against one expectation.
 */
#include "../testfiles.h"
#include "../wizard/answercombinations.h"
#include "nodisplay.h"

#include "app/cupsdconfcommand.h"
#include "wizard/answeroptions.h"
#include "wizard/cupsdconfig.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Lets WizardAnswers be a QTest data column; QFETCH reads it back through QVariant.
Q_DECLARE_METATYPE(WizardAnswers)

using Duplex = WizardAnswers::DuplexMode;

namespace
{
// The exit status and both output streams of one run. status stays -1 when the program did not
// finish normally, and no expected status matches -1.
struct CommandResult {
    int status = -1;
    QByteArray out;
    QString err;
};

// Runs the command on in-memory streams: standard output is kept as bytes in result.out and
// standard error as text in result.err.
CommandResult runInProcess(const QStringList &arguments)
{
    CommandResult result;
    QBuffer out(&result.out);
    out.open(QIODevice::WriteOnly);
    QTextStream err(&result.err);
    result.status = cupsdConfCommand(arguments, out, err);
    // QTextStream buffers its text, so err is flushed before result is returned; otherwise the end
    // of a message could still be missing.
    err.flush();
    return result;
}

CommandResult runProgram(const QStringList &arguments)
{
    QProcess program;
    // The xcb platform with neither DISPLAY nor WAYLAND_DISPLAY set, so a command that tried to
    // open a display would not produce the expected output.
    program.setProcessEnvironment(environmentWithoutDisplay());
    program.start(QStringLiteral(PROGRAM_PATH), QStringList{QStringLiteral("--cupsd-conf")} + arguments);
    CommandResult result;
    // A run that is still going after 20 seconds, or that crashed, returns the default result with
    // status -1.
    if (!program.waitForFinished(20000) || program.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = program.exitCode();
    result.out = program.readAllStandardOutput();
    result.err = QString::fromUtf8(program.readAllStandardError());
    return result;
}

// Every option spelt out, also those "Disabled" ignores, as a fleet's playbook may well pass them.
QStringList allOptionsOf(const WizardAnswers &answers)
{
    // Example: for answers whose words are mark and marker, with only the journal switch on, the
    // options are --mode mark --duplex=marker --journal. They use both the separate form and the
    // equals form of a value.
    QStringList options{QStringLiteral("--mode"), markingModeWords().at(int(answers.markingMode)),
                        QStringLiteral("--duplex=") + duplexModeWords().at(int(answers.duplexMode))};
    const QList<std::pair<bool, const char *>> switches{{answers.journal, "--journal"},
                                                         {answers.duplicate, "--duplicate"},
                                                         {answers.highIntegrity, "--high-integrity"},
                                                         {answers.selectFont, "--select-font"},
                                                         {answers.domain, "--domain"}};
    // Switches are added in a fixed order and only when they are on; a switch that is off is
    // simply left out.
    for (const auto &[on, option] : switches) {
        if (on)
            options << QString::fromLatin1(option);
    }
    return options;
}
}

class TestCupsdConfCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCombinationIsTheWizardsConfiguration();
    void programWritesTheWizardsConfiguration_data();
    void programWritesTheWizardsConfiguration();
    void wrongOptionsExitWithTwo_data();
    void wrongOptionsExitWithTwo();
    void fullOutputIsRefused();
    void everyConfigurationReadsBackItsOptions();
    void programReadsTheOptionsOfAFile();
    void fromRefusals_data();
    void fromRefusals();
};

void TestCupsdConfCommand::everyCombinationIsTheWizardsConfiguration()
{
    const QVector<WizardAnswers> all = everyAnswerCombination();
    // 4 marking modes times 3 duplex modes times 2^5 settings of the five switches gives 384
    // combinations.
    QCOMPARE(all.size(), 4 * 3 * 32);
    for (const WizardAnswers &answers : all) {
        const QStringList options = allOptionsOf(answers);
        const CommandResult result = runInProcess(options);
        // The failure message carries the options and standard error, so the failing combination
        // can be named and run again.
        QVERIFY2(result.status == 0, qPrintable(options.join(QLatin1Char(' ')) + QLatin1Char('\n') + result.err));
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        // Byte-for-byte equality with cupsdConfFor ties the command's output to the configuration
        // the wizard builds.
        QVERIFY2(result.out == cupsdConfFor(answers), qPrintable(options.join(QLatin1Char(' '))));
    }
}

void TestCupsdConfCommand::programWritesTheWizardsConfiguration_data()
{
    QTest::addColumn<WizardAnswers>("answers");

    const QVector<WizardAnswers> all = everyAnswerCombination();
    // Each mode and duplex mode, each switch alone and all of them together.
    for (const WizardAnswers &answers : all) {
        // The booleans add up as 0 or 1 each, so switches counts how many switches are on, from 0
        // to 5.
        const int switches = answers.journal + answers.duplicate + answers.highIntegrity + answers.selectFont + answers.domain;
        // Keeps every row with duplex off, 4 × 32 = 128, and for each other duplex mode only the
        // all-off and all-on rows, 4 × 2 × 2 = 16. That makes 144 rows, each of which starts the
        // program once.
        if (answers.duplexMode == Duplex::Disabled || switches == 5 || (switches == 0))
            QTest::newRow(qPrintable(allOptionsOf(answers).join(QLatin1Char(' ')))) << answers;
    }
}

void TestCupsdConfCommand::programWritesTheWizardsConfiguration()
{
    QFETCH(WizardAnswers, answers);
    const CommandResult result = runProgram(allOptionsOf(answers));
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QCOMPARE(result.err, QString());
    QVERIFY(result.out == cupsdConfFor(answers));
}

void TestCupsdConfCommand::wrongOptionsExitWithTwo_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    QTest::newRow("wrong mode") << QStringList{QStringLiteral("--mode"), QStringLiteral("on")}
                                << QStringLiteral("keld-admin-marker --cupsd-conf: Wrong value 'on' for --mode; allowed are: disabled, standard, mark, set-attrs\n");
    QTest::newRow("wrong duplex") << QStringList{QStringLiteral("--duplex=yes")}
                                  << QStringLiteral("keld-admin-marker --cupsd-conf: Wrong value 'yes' for --duplex; allowed are: off, marker, fonarik\n");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--journals")}
                                    << QStringLiteral("keld-admin-marker --cupsd-conf: Unknown option '--journals'; the options are: --mode, --duplex, "
                                                      "--journal, --duplicate, --high-integrity, --select-font, --domain\n");
}

void TestCupsdConfCommand::wrongOptionsExitWithTwo()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    // Both runs happen before the loop starts. Each must give status 2, nothing on standard
    // output, and exactly the expected message.
    for (const CommandResult &result : {runInProcess(options), runProgram(options)}) {
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.err, message);
    }
}

void TestCupsdConfCommand::fullOutputIsRefused()
{
    QProcess program;
    // Every write to /dev/full fails for lack of space, so the command has to notice its failed
    // write and exit with 2 and the system's reason.
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(PROGRAM_PATH), {QStringLiteral("--cupsd-conf")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("keld-admin-marker --cupsd-conf: cannot write the configuration: No space left on device\n"));
}

// What --from prints is what gives the same file again: a fleet can reproduce each server's configuration.
void TestCupsdConfCommand::everyConfigurationReadsBackItsOptions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cupsd.conf"));
    for (const WizardAnswers &answers : everyAnswerCombination()) {
        const QByteArray conf = cupsdConfFor(answers);
        QVERIFY(writeFile(path, conf));
        // --from prints the options on one line, separated by spaces and ending in a newline.
        const CommandResult read = runInProcess({QStringLiteral("--from"), path});
        QVERIFY2(read.status == 0, qPrintable(read.err));
        QCOMPARE(read.out, wizardAnswerOptions(answers).join(QLatin1Char(' ')).toUtf8() + '\n');
        // Splitting on spaces leaves the newline on the last word; replaceInStrings removes it
        // before the words go back in as arguments.
        const CommandResult again = runInProcess(QString::fromUtf8(read.out).split(QLatin1Char(' ')).replaceInStrings(QStringLiteral("\n"), QString()));
        QVERIFY2(again.status == 0, qPrintable(again.err));
        // The configuration rebuilt from the printed options must match the file that was read,
        // byte for byte.
        QVERIFY2(again.out == conf, read.out.constData());
    }
}

void TestCupsdConfCommand::programReadsTheOptionsOfAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cupsd.conf"));
    // The equals form --mode=mark is accepted here, while --from prints the separate form --mode
    // mark --duplex marker.
    const CommandResult written = runProgram({QStringLiteral("--mode=mark"), QStringLiteral("--duplex=marker"), QStringLiteral("--domain")});
    QCOMPARE(written.status, 0);
    QVERIFY(writeFile(path, written.out));
    // Both spellings of --from must read the same file and print the same line.
    for (const QStringList &from : {QStringList{QStringLiteral("--from"), path}, QStringList{QStringLiteral("--from=") + path}}) {
        const CommandResult read = runProgram(from);
        QCOMPARE(read.err, QString());
        QCOMPARE(read.status, 0);
        QCOMPARE(read.out, QByteArray("--mode mark --duplex marker --domain\n"));
    }
}

void TestCupsdConfCommand::fromRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString factory = QStringLiteral(KELD_SOURCE_DIR "/data/demo-root/usr/share/cups/cupsd.conf.default");
    // A file without MacEnable is refused with status 1, while a file that cannot be read and
    // wrong use of --from give status 2.
    QTest::newRow("factory configuration") << QStringList{QStringLiteral("--from"), factory} << 1
                                           << QStringLiteral("keld-admin-marker --cupsd-conf: %1: not written by the marking setup wizard: it has no MacEnable directive\n").arg(factory);
    QTest::newRow("missing file") << QStringList{QStringLiteral("--from"), QStringLiteral("/nonexistent/cupsd.conf")} << 2
                                  << QStringLiteral("keld-admin-marker --cupsd-conf: /nonexistent/cupsd.conf: cannot be read: No such file or directory\n");
    // A directory fails at the read step with status 2, like a missing file, and its reason
    // follows the path.
    QTest::newRow("folder") << QStringList{QStringLiteral("--from"), QStringLiteral("/tmp")} << 2
                            << QStringLiteral("keld-admin-marker --cupsd-conf: /tmp: cannot be read: file to open is a directory\n");
    QTest::newRow("no file") << QStringList{QStringLiteral("--from")} << 2
                             << QStringLiteral("keld-admin-marker --cupsd-conf: --from takes one file and no other option\n");
    // --from accepts no other option, whether it comes first or last and in either spelling.
    QTest::newRow("after equals with answers") << QStringList{QStringLiteral("--from=") + factory, QStringLiteral("--domain")} << 2
                                               << QStringLiteral("keld-admin-marker --cupsd-conf: --from takes one file and no other option\n");
    QTest::newRow("with answers") << QStringList{QStringLiteral("--journal"), QStringLiteral("--from"), factory} << 2
                                  << QStringLiteral("keld-admin-marker --cupsd-conf: --from takes one file and no other option\n");
}

void TestCupsdConfCommand::fromRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Each refusal is checked both in the test process and in the built program, with standard
    // output empty both times.
    for (const CommandResult &result : {runInProcess(arguments), runProgram(arguments)}) {
        QCOMPARE(result.err, message);
        QCOMPARE(result.status, status);
        QCOMPARE(result.out, QByteArray());
    }
}

// Runs the tests under a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestCupsdConfCommand)
#include "tst_cupsdconfcommand.moc"
