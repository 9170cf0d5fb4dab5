#pragma once

#include <QStringList>

#include <initializer_list>

/// A string list from UTF-8 literals, so that test tables stay short.
inline QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result << QString::fromUtf8(text);
    return result;
}
