/*
 * Judges success by QFile's error state after open and readAll, so an empty file yields an empty
 * array rather than nothing.
 */
#include "system/filereading.h"

#include <QFile>

std::optional<QByteArray> readWholeFile(const QString &path, QString *errorText)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() == QFileDevice::NoError)
        return content;
    *errorText = file.errorString();
    return std::nullopt;
}
