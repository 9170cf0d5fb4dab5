#pragma once

#include "model/lineproblem.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class QTextStream;

enum class MarkerFileKind {
    Template,
    Variables,
    CupsdConf, ///< the scheduler's configuration, checked by cupsdconfcheck
};

/**
 * Whether a file is a marker template, a marker variables file or a
 * scheduler configuration: a name ending in "cupsd.conf" or
 * "cupsd.conf.default" makes a scheduler configuration, one ending in
 * ".template" a template, one ending in ".conf" or ".conf.default" a
 * variables file. Any other file is a template when its first line that is
 * neither blank nor a "#" comment is a setting (key=value, without ":" in the
 * key) or begins with a page type key and ":", a scheduler configuration when
 * that line begins with a directive (a word, then a blank or the line's end)
 * or a "<" section, and a variables file otherwise.
 */
MarkerFileKind markerFileKind(const QString &fileName, const QByteArray &content);

/**
 * What reading `content` as a file of `kind` drops or changes, and the
 * marker lines the rules refuse, in line order. With `knownVariables`, a
 * template's variable element naming none of them is a warning.
 */
LineProblems markerFileProblems(MarkerFileKind kind, const QByteArray &content, const QSet<QString> *knownVariables = nullptr);

/// The exit statuses of the check: every file clean, problems found, a file unreadable.
enum MarkerFileCheckStatus {
    CheckClean = 0,
    CheckProblems = 1,
    CheckUnreadable = 2,
};

/**
 * Checks every file of `paths` and writes one line "FILE:LINE: MESSAGE" to
 * `out` for every problem, "FILE:LINE: warning: MESSAGE" for every variable
 * a template names that is neither built in nor requested in the system's
 * variables file or a variables file among `paths`, and "FILE: MESSAGE" to
 * `err` for a file that cannot be read. Returns CheckUnreadable when any file
 * could not be read, otherwise CheckProblems when any problem was found,
 * otherwise CheckClean: warnings alone leave the status clean.
 */
int checkMarkerFiles(const QStringList &paths, QTextStream &out, QTextStream &err);
