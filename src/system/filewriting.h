#pragma once

#include <QString>

#include <functional>

class QIODevice;

/**
 * Writing files so that they are either whole and on disk, or untouched.
 *
 * A full disk does not make `write` fail: it returns a short count and the
 * device keeps no error, so every write here compares the count, and a reason
 * that the device does not know is taken from the system (errno).
 */
namespace FileWriting
{
/// The system's own sentence for an error number, such as "No space left on device".
QString systemErrorText(int errorNumber);

/// Writes all of `bytes`. On a short or failed write `errorText` (when given) receives the reason.
bool writeAll(QIODevice &device, const QByteArray &bytes, QString *errorText);

/**
 * Writes all `size` bytes to the descriptor `fd`, going on after short writes
 * and interrupting signals. On failure errno holds the reason; a write that
 * takes nothing without one counts as a full disk (ENOSPC).
 */
bool writeAll(int fd, const char *data, qint64 size);

/// Writes the content of a whole file into an open device; false with a reason when a write fails.
using ContentWriter = std::function<bool(QIODevice &device, QString *errorText)>;

/**
 * Why `path` cannot be replaced in one step by this user: the folder the file
 * lives in lets nobody but others create files there, and without a new file
 * beside it the old one could only be overwritten in place, where a failed
 * write leaves half a file. Empty when a replacement is possible.
 */
QString replaceRefusal(const QString &path);

/**
 * Replaces the file at `path` whole or not at all: `write` fills a save file
 * beside it, which is synced and renamed over the name, then the folder is
 * synced. A link at `path` stays and its target is replaced. On failure the
 * old file is as it was and no temporary file is left.
 */
bool replaceFile(const QString &path, const ContentWriter &write, QString *errorText);

/// Makes the entries of `folder` durable, so a rename in it survives a power cut.
bool syncFolder(const QString &folder, QString *errorText);
}
