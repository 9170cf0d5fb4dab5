#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/**
 * The whole file at `path`, or nothing and in `errorText` the system's reason
 * (a missing file, a folder, a read that failed part way). A file that reads
 * only in part is never taken for the whole.
 */
std::optional<QByteArray> readWholeFile(const QString &path, QString *errorText);
