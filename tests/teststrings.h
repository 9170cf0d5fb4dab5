#pragma once

#include <QByteArrayList>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

/// A string list from UTF-8 literals, so that test tables stay short.
inline QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result << QString::fromUtf8(text);
    return result;
}

/// User names as the user database holds them, from UTF-8 literals (or any bytes).
inline QByteArrayList userNames(std::initializer_list<const char *> names)
{
    QByteArrayList result;
    for (const char *name : names)
        result << QByteArray(name);
    return result;
}

/// The same, as the value of a group key of a request.
inline QVariant userNameList(std::initializer_list<const char *> names)
{
    return QVariant::fromValue(userNames(names));
}
