#include "model/lineproblem.h"

#include <QByteArray>

QString lineEncodingProblem(const QByteArray &line)
{
    const int end = line.indexOf('\0');
    if (end >= 0 && !line.mid(end).trimmed().replace('\0', QByteArray()).isEmpty())
        return QStringLiteral("The line holds a NUL byte; what follows it is dropped");
    QByteArray text = end < 0 ? line : line.left(end);
    // Decoding drops a byte order mark, and nothing is lost with it.
    if (text.startsWith("\xef\xbb\xbf"))
        text.remove(0, 3);
    if (QString::fromUtf8(text).toUtf8() != text)
        return QStringLiteral("The line is not valid UTF-8; the invalid bytes are read as replacement characters");
    return QString();
}
