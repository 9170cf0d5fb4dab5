#pragma once

#include "helper/processcommandrunner.h"

#include <QHash>

#include <functional>

/**
 * Records every command an action starts with its time limit. Each succeeds
 * without running, unless a test has scripted the outcomes for that program:
 * one per call in turn, the last one for every call after it.
 */
class RecordingCommandRunner : public CommandRunner
{
public:
    QStringList commands;
    QList<int> timeLimits;
    QHash<QString, QList<Outcome>> scripted;
    std::function<void(const QString &command)> observer;

    Outcome run(const QString &program, const QStringList &arguments, int timeoutMs) override
    {
        const QString command = (QStringList{program} + arguments).join(QLatin1Char(' '));
        commands << command;
        timeLimits << timeoutMs;
        if (observer)
            observer(command);
        QList<Outcome> &outcomes = scripted[program];
        if (outcomes.isEmpty())
            return finishedWith(0);
        return outcomes.size() > 1 ? outcomes.takeFirst() : outcomes.constFirst();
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
