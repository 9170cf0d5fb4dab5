#pragma once

#include "helper/commandrunner.h"

/**
 * Runs real programs for the root helper.
 *
 * Programs are looked up only in a fixed minimal search path and get only
 * that path as their environment: the helper runs as root and must not let
 * anything it inherited decide which binary it starts.
 */
class ProcessCommandRunner : public CommandRunner
{
public:
    static constexpr QLatin1String SearchPath{"/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"};

    Outcome run(const QString &program, const QStringList &arguments, int timeoutMs = NoTimeLimit) override;

    /// The absolute path `program` resolves to in the search path; empty when there is none.
    static QString resolve(const QString &program);
};
