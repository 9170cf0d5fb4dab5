#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// A line of a file that reading drops or reads differently from what it says.
struct LineProblem {
    int lineNumber = 0; ///< counted from 1
    QString message; ///< the reader's own sentence in English, as the log and --check show it
    bool dropped = false; ///< the line is left out, rather than read differently
    const char *source = nullptr; ///< the sentence before its arguments, translatable in the context "LineProblem"
    QStringList arguments = QStringList(); ///< what fills %1 to %3 of `source`
    bool damaged = false; ///< bytes of the line's own text are lost (no UTF-8, text after a NUL)
    bool warning = false; ///< worth a look, but reading neither drops nor changes anything

    bool operator==(const LineProblem &other) const
    {
        return lineNumber == other.lineNumber && message == other.message;
    }
};

using LineProblems = QList<LineProblem>;

class QByteArray;

/// The problem of a line whose sentence `source`, marked with QT_TRANSLATE_NOOP("LineProblem", ...), takes up to three arguments.
LineProblem lineProblem(int lineNumber, const char *source, const QStringList &arguments = {}, bool dropped = false);

/// The problem's sentence in the user's language.
QString translatedLineProblem(const LineProblem &problem);

/**
 * What decoding one raw line as UTF-8 changes: a NUL byte ends its text, and
 * bytes that are no UTF-8 become replacement characters.
 */
std::optional<LineProblem> lineEncodingProblem(int lineNumber, const QByteArray &line);
