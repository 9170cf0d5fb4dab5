#pragma once

#include "model/lineproblem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextStream;

/// Debian's scheduler, whose own parser checks a cupsd.conf.
extern const QString DefaultCupsdPath;

/// What `cupsd -t` said about a configuration.
struct CupsdParserRun {
    bool ran = false; ///< the parser was started and finished
    QString failure; ///< why it did not run: not installed, no sandbox, no exit
    int exitCode = -1;
    QString output; ///< standard output: the parser's verdict on each file it read
    QStringList lines; ///< standard error, line by line: every finding of the parser, file names relative to the sandbox
};

/**
 * Runs `cupsd -t` on `conf` inside a throw-away folder. A bare `cupsd -t` run
 * as root fixes owners and creates folders of the live system, so every folder
 * the scheduler knows of is moved into the sandbox, and with FatalErrors none
 * every problem is reported instead of stopping the check.
 */
CupsdParserRun runCupsdParser(const QByteArray &conf, const QString &cupsd = DefaultCupsdPath);

/**
 * Whether one line of `cupsd -t` is expected from any configuration for the
 * marking scheduler: Debian's scheduler knows neither the marking directives
 * nor the MAC operations, and the sandbox has no banner folder.
 */
bool isMarkingParserLine(const QString &line);

/**
 * The parser's findings other than the expected ones, each at the line it
 * names ("on line N of", "at line N"; 0 when it names none), its sentence
 * without the sandbox's file name. A parser that failed without a word is a
 * finding too.
 */
LineProblems cupsdParserProblems(const CupsdParserRun &run);

/// The findings of `cupsd` about `conf`; none when it could not run.
LineProblems cupsdConfProblems(const QByteArray &conf, const QString &cupsd = DefaultCupsdPath);

/**
 * Whether the marking setup wizard wrote `conf`, as a sentence: with which
 * answers (as the options of "--cupsd-conf"), and whether the file is still
 * exactly what the wizard writes for them.
 */
QString cupsdConfOrigin(const QByteArray &conf);

/**
 * Checks the scheduler configuration `path` holding `conf`: one line
 * "FILE:LINE: MESSAGE" (or "FILE: MESSAGE") to `out` for every finding of
 * `cupsd -t`, then "FILE: " and cupsdConfOrigin. Without `cupsd` it says so
 * on `err` and checks only the rest. Returns whether there were findings.
 */
bool checkCupsdConf(const QString &path, const QByteArray &conf, QTextStream &out, QTextStream &err, const QString &cupsd = DefaultCupsdPath);
