#pragma once

#include <QList>
#include <QString>

/// A line of a file that reading drops or reads differently from what it says.
struct LineProblem {
    int lineNumber = 0; ///< counted from 1
    QString message; ///< the reader's own sentence, naming what it drops or changes
    bool dropped = false; ///< the line is left out, rather than read differently

    bool operator==(const LineProblem &other) const
    {
        return lineNumber == other.lineNumber && message == other.message;
    }
};

using LineProblems = QList<LineProblem>;

class QByteArray;

/**
 * What decoding one raw line as UTF-8 changes: a NUL byte ends its text, and
 * bytes that are no UTF-8 become replacement characters. Empty when nothing.
 */
QString lineEncodingProblem(const QByteArray &line);
