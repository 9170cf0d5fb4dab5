/*
 * Builds and reads the messages sent to a running instance: "raise" when no file is given,
 * otherwise "open", a newline, and the cleaned path resolved against the starting folder.
 */
#include "app/instancemessage.h"

#include <QDir>

namespace
{
const QString Raise = QStringLiteral("raise");
const QString OpenLine = QStringLiteral("open\n");
}

QString InstanceMessage::forArguments(const QStringList &arguments, const QString &currentDir)
{
    // As at the first start, only the first argument counts.
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return Raise;
    return OpenLine + QDir::cleanPath(QDir(currentDir).absoluteFilePath(arguments.at(1)));
}

QString InstanceMessage::fileToOpen(const QString &message)
{
    return message.startsWith(OpenLine) ? message.mid(OpenLine.size()) : QString();
}
