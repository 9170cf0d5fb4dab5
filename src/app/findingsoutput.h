#pragma once

#include <functional>

class QTextStream;

/// A command-line mode that writes its findings and results to `out`, what went wrong to `err`, and returns the exit status.
using FindingsCommand = std::function<int(QTextStream &out, QTextStream &err)>;

/**
 * Runs `command` on standard output and standard error as UTF-8 text, with
 * the readers' own log lines silenced: a mode that checks files prints every
 * line they would log as a finding already. Needs the application object.
 */
int runWithFindingsOutput(const FindingsCommand &command);
