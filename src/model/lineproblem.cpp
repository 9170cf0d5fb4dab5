/*
 * Builds LineProblem records whose message is the English sentence with its arguments filled in.
 * The untranslated source and arguments are kept as well, so translatedLineProblem can later fill
 * the translated sentence the same way. lineEncodingProblem reports what decoding one raw line as
 * UTF-8 loses.
 */
#include "model/lineproblem.h"

#include <QByteArray>
#include <QCoreApplication>

namespace
{
// Fills up to three arguments; any argument after the third is ignored.
QString filled(const QString &sentence, const QStringList &arguments)
{
    switch (arguments.size()) {
    case 0:
        return sentence;
    case 1:
        return sentence.arg(arguments.at(0));
    case 2:
        return sentence.arg(arguments.at(0), arguments.at(1));
    default:
        return sentence.arg(arguments.at(0), arguments.at(1), arguments.at(2));
    }
}
}

LineProblem lineProblem(int lineNumber, const char *source, const QStringList &arguments, bool dropped)
{
    return LineProblem{lineNumber, filled(QString::fromUtf8(source), arguments), dropped, source, arguments};
}

QString translatedLineProblem(const LineProblem &problem)
{
    // A problem without a source falls back to its stored message.
    return problem.source ? filled(QCoreApplication::translate("LineProblem", problem.source), problem.arguments) : problem.message;
}

namespace
{
LineProblem damagedLine(int lineNumber, const char *source)
{
    LineProblem problem = lineProblem(lineNumber, source);
    problem.damaged = true;
    return problem;
}
}

std::optional<LineProblem> lineEncodingProblem(int lineNumber, const QByteArray &line)
{
    const int end = line.indexOf('\0');
    // A NUL followed only by NULs and whitespace loses nothing: "abc\0\0 " passes, while "abc\0x"
    // is reported.
    if (end >= 0 && !line.mid(end).trimmed().replace('\0', QByteArray()).isEmpty())
        return damagedLine(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "The line holds a NUL byte; what follows it is dropped"));
    QByteArray text = end < 0 ? line : line.left(end);
    // Decoding drops a byte order mark, and nothing is lost with it.
    if (text.startsWith("\xef\xbb\xbf"))
        text.remove(0, 3);
    // A round trip shows lost bytes, because invalid sequences decode to U+FFFD, which encodes
    // back to different bytes.
    if (QString::fromUtf8(text).toUtf8() != text)
        return damagedLine(lineNumber, QT_TRANSLATE_NOOP("LineProblem", "The line is not valid UTF-8; the invalid bytes are read as replacement characters"));
    return std::nullopt;
}
