/*
 * Resolves a bare program name only through the fixed search path, using an absolute path as
 * given. It runs the program with PATH as its sole environment variable and empty standard input,
 * and kills it once it outlives the time limit. The outcome tells an unstartable, hung, crashed or
 * failing command apart.
 */
#include "helper/processcommandrunner.h"

#include "keldmarkerlog.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

QString ProcessCommandRunner::resolve(const QString &program)
{
    if (program.startsWith(QLatin1Char('/')))
        return program;
    // QProcess would search the helper's own PATH, which is exactly what must not decide.
    return QStandardPaths::findExecutable(program, QString(SearchPath).split(QLatin1Char(':')));
}

CommandRunner::Outcome ProcessCommandRunner::run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    Outcome outcome;
    const QString executable = resolve(program);
    if (executable.isEmpty()) {
        // started stays false; this text takes the place of standard error so the failure message
        // can still give a reason.
        outcome.standardError = program.toLocal8Bit() + ": command not found";
        return outcome;
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), SearchPath);
    QProcess process;
    process.setProcessEnvironment(environment);
    // A program that asks a question would otherwise wait for an answer the helper never gives.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments);
    // Starting has no limit; timeoutMs bounds only the run itself.
    if (!process.waitForStarted(NoTimeLimit)) {
        outcome.standardError = process.errorString().toLocal8Bit();
        return outcome;
    }
    outcome.started = true;
    outcome.finished = process.waitForFinished(timeoutMs);
    if (!outcome.finished) {
        qCWarning(KELD_MARKER) << executable << arguments << "did not finish within" << timeoutMs << "ms; killing it";
        process.kill();
        // Waiting after the kill lets the exit status and standard error be read from a process
        // that has really ended.
        process.waitForFinished(NoTimeLimit);
    }
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.standardError = process.readAllStandardError();
    return outcome;
}
