/*
 * Checks a scheduler configuration by running `cupsd -t` on it inside a temporary folder.
 * runCupsdParser writes the configuration and a generated files configuration into the folder,
 * then collects what the parser prints. cupsdParserProblems drops the lines every marking
 * configuration causes and pulls line numbers out of the rest. cupsdConfOrigin reads the wizard's
 * answers back from the file and compares the file with what the wizard writes for those answers.
 * checkCupsdConf prints both results.
 */
#include "check/cupsdconfcheck.h"

#include "wizard/answeroptions.h"
#include "wizard/cupsdconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <utility>

const QString DefaultCupsdPath = QStringLiteral("/usr/sbin/cupsd");

namespace
{
// The sandbox's file settings: every folder of the scheduler below `root`, every log on standard error.
QByteArray sandboxFilesConf(const QString &root, QString *failure)
{
    QByteArray files = "ServerRoot " + QFile::encodeName(root) + '\n';
    for (const char *dir : {"StateDir", "CacheDir", "RequestRoot", "TempDir"}) {
        // For example, "StateDir" becomes root + "/statedir".
        const QString path = root + QLatin1Char('/') + QString::fromLatin1(dir).toLower();
        if (!QDir().mkpath(path)) {
            *failure = QCoreApplication::translate("CupsdConfCheck", "cannot create %1").arg(path);
            // An empty result with `failure` set; the caller tests `failure`, not the array.
            return {};
        }
        files += dir + QByteArray(" ") + QFile::encodeName(path) + '\n';
    }
    // Logging to standard error is what lets runCupsdParser collect the parser's findings from
    // that stream.
    return files + "Printcap " + QFile::encodeName(root) + "/printcap\n"
                   "ErrorLog stderr\nAccessLog stderr\nPageLog stderr\n"
                   "SystemGroup root lpadmin\nFatalErrors none\n";
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *failure)
{
    QFile file(path);
    // A short write or a failed flush counts as a failure too, reported with the file's error
    // text.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    *failure = path + QStringLiteral(": ") + file.errorString();
    return false;
}

int firstDifferentLine(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> left = a.split('\n');
    const QList<QByteArray> right = b.split('\n');
    int line = 0;
    while (line < left.size() && line < right.size() && left.at(line) == right.at(line))
        ++line;
    // One-based. "a\nb" against "a\nc" stops after the first line and returns 2; when one text is
    // a prefix of the other, it returns the line after the shorter one ends.
    return line + 1;
}
}

CupsdParserRun runCupsdParser(const QByteArray &conf, const QString &cupsd)
{
    CupsdParserRun run;
    // Tested before the sandbox exists, so a missing scheduler creates no folder.
    if (!QFileInfo(cupsd).isExecutable()) {
        run.failure = QCoreApplication::translate("CupsdConfCheck", "%1 is not installed (Debian's package cups-daemon)").arg(cupsd);
        return run;
    }
    // QTemporaryDir removes the folder when it goes out of scope, so every return below cleans up.
    QTemporaryDir sandbox;
    if (!sandbox.isValid()) {
        run.failure = QCoreApplication::translate("CupsdConfCheck", "no sandbox folder: %1").arg(sandbox.errorString());
        return run;
    }
    const QString confPath = sandbox.filePath(QStringLiteral("cupsd.conf"));
    const QString filesPath = sandbox.filePath(QStringLiteral("cups-files.conf"));
    const QByteArray files = sandboxFilesConf(sandbox.path(), &run.failure);
    // The folders and files configuration come first; the first failure stops the run and keeps
    // its reason.
    if (!run.failure.isEmpty() || !writeFile(confPath, conf, &run.failure) || !writeFile(filesPath, files, &run.failure))
        return run;

    QProcess parser;
    // -t only tests the configuration, -c names the configuration, and -s names the files
    // configuration.
    parser.start(cupsd, {QStringLiteral("-t"), QStringLiteral("-c"), confPath, QStringLiteral("-s"), filesPath});
    // Waits at most 60 seconds; a crash counts as not finishing. kill and the second wait end the
    // process before the sandbox is removed.
    if (!parser.waitForFinished(60000) || parser.exitStatus() != QProcess::NormalExit) {
        run.failure = QCoreApplication::translate("CupsdConfCheck", "%1 -t did not finish: %2").arg(cupsd, parser.errorString());
        parser.kill();
        parser.waitForFinished();
        return run;
    }
    run.ran = true;
    run.exitCode = parser.exitCode();
    run.output = QString::fromLocal8Bit(parser.readAllStandardOutput());
    const QString sandboxPath = sandbox.path() + QLatin1Char('/');
    for (QString line : QString::fromLocal8Bit(parser.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        run.lines << line.replace(sandboxPath, QString());
    return run;
}

bool isMarkingParserLine(const QString &line)
{
    // The pattern must match the whole line; a directive outside the listed marking ones is still
    // reported.
    static const QRegularExpression expected(QStringLiteral(
        "^(?:"
        "(?:Unknown directive|Unknown Policy Limit directive|Unknown Location directive|Missing <Limit ops> directive before)"
        " (?:MacEnable|MacDuplicate|MacJournal|MacDuplex|MacHighIntAdmin|MacSelectFont|MacAdmin) on line \\d+ of .+\\."
        "|Bad IPP operation name \"MAC-[A-Za-z-]+\" on line \\d+ of .+\\."
        "|cupsdLoadBanners: Unable to open banner directory \".+\": No such file or directory"
        ")$"));
    return expected.match(line).hasMatch();
}

LineProblems cupsdParserProblems(const CupsdParserRun &run)
{
    // onLine keeps the message before " on line N of FILE.".
    static const QRegularExpression onLine(QStringLiteral("^(.*) on line (\\d+) of .*\\.$"));
    static const QRegularExpression atLine(QStringLiteral("^(.*) at line (\\d+)(.*?)\\.?$"));
    LineProblems problems;
    for (const QString &line : run.lines) {
        if (isMarkingParserLine(line))
            continue;
        QRegularExpressionMatch match = onLine.match(line);
        if (!match.hasMatch())
            match = atLine.match(line);
        if (match.hasMatch())
            problems << LineProblem{match.captured(2).toInt(), match.captured(1) + match.captured(3)};
        else
            problems << LineProblem{0, line};
    }
    // A nonzero exit whose lines were all expected still yields a finding. A parser that never ran
    // yields none.
    if (run.ran && run.exitCode != 0 && problems.isEmpty())
        problems << LineProblem{0, QCoreApplication::translate("CupsdConfCheck", "cupsd -t failed with exit status %1").arg(run.exitCode)};
    return problems;
}

LineProblems cupsdConfProblems(const QByteArray &conf, const QString &cupsd)
{
    return cupsdParserProblems(runCupsdParser(conf, cupsd));
}

QString cupsdConfOrigin(const QByteArray &conf)
{
    const std::optional<WizardAnswers> answers = answersFromCupsdConf(conf);
    if (!answers)
        return QCoreApplication::translate("CupsdConfCheck", "not written by the marking setup wizard: it has no MacEnable directive");
    const QString options = wizardAnswerOptions(*answers).join(QLatin1Char(' '));
    const QByteArray written = cupsdConfFor(*answers);
    // A byte-for-byte comparison, so even a changed blank line counts as a change.
    if (written == conf)
        return QCoreApplication::translate("CupsdConfCheck", "written by the marking setup wizard with the answers: %1").arg(options);
    return QCoreApplication::translate("CupsdConfCheck", "marking set up as the wizard's answers %1 give, but changed from what the wizard writes for them from line %2 on")
        .arg(options)
        .arg(firstDifferentLine(conf, written));
}

bool checkCupsdConf(const QString &path, const QByteArray &conf, QTextStream &out, QTextStream &err, const QString &cupsd)
{
    // Runs the parser only once; the same run feeds the note on err and the findings.
    const CupsdParserRun run = runCupsdParser(conf, cupsd);
    if (!run.ran)
        err << path << ": " << QCoreApplication::translate("CupsdConfCheck", "the scheduler's own check is left out: %1").arg(run.failure) << '\n';
    const LineProblems problems = cupsdParserProblems(run);
    for (const LineProblem &problem : problems) {
        out << path;
        if (problem.lineNumber > 0)
            out << ':' << problem.lineNumber;
        out << ": " << problem.message << '\n';
    }
    out << path << ": " << cupsdConfOrigin(conf) << '\n';
    // The origin line is always printed but never counts as a finding.
    return !problems.isEmpty();
}
