#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/**
 * Starts an external program for a helper action and waits for it.
 *
 * An interface so that tests can record the commands an action would run
 * instead of changing groups or restarting CUPS on the test machine.
 */
class CommandRunner
{
public:
    static constexpr int NoTimeLimit = -1;

    struct Outcome {
        bool started = false;
        bool finished = false;
        bool crashed = false;
        int exitCode = -1;
        QByteArray standardError;

        bool succeeded() const
        {
            return started && finished && !crashed && exitCode == 0;
        }
    };

    virtual ~CommandRunner();

    /// Runs `program` with `arguments` as a list, never through a shell.
    virtual Outcome run(const QString &program, const QStringList &arguments, int timeoutMs = NoTimeLimit) = 0;
};
