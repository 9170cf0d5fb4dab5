#pragma once

#include <QString>
#include <QStringList>

/**
 * What a later start of the program hands to the running instance: "raise",
 * or, when it was given a file, "open", a line break and the file's absolute
 * path. The later start resolves a relative path itself, since the running
 * instance works in another folder.
 */
namespace InstanceMessage
{
/// The message for a start with `arguments` (the program first) in the folder `currentDir`.
QString forArguments(const QStringList &arguments, const QString &currentDir);
/// The file a message asks to open; empty for "raise" and anything else.
QString fileToOpen(const QString &message);
}
