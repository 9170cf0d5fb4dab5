#pragma once

#include "model/lineproblem.h"

#include <QTest>

/// A problem as a failed comparison prints it: its line number and sentence.
namespace QTest
{
template<>
inline char *toString(const LineProblem &problem)
{
    return qstrdup(qUtf8Printable(QStringLiteral("%1: %2").arg(problem.lineNumber).arg(problem.message)));
}
}
