#pragma once

#include "helper/processcommandrunner.h"

#include <QHash>

#include <functional>

/**
 * Records every command an action starts. Each succeeds without running,
 * unless a test has scripted the outcome for that program.
 */
class RecordingCommandRunner : public CommandRunner
{
public:
    QStringList commands;
    QHash<QString, Outcome> scripted;
    std::function<void(const QString &command)> observer;

    Outcome run(const QString &program, const QStringList &arguments, int) override
    {
        const QString command = (QStringList{program} + arguments).join(QLatin1Char(' '));
        commands << command;
        if (observer)
            observer(command);
        if (scripted.contains(program))
            return scripted.value(program);
        return finishedWith(0);
    }

    static Outcome finishedWith(int exitCode, const QByteArray &standardError = QByteArray())
    {
        Outcome outcome;
        outcome.started = true;
        outcome.finished = true;
        outcome.exitCode = exitCode;
        outcome.standardError = standardError;
        return outcome;
    }
};
