#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstring>
#include <optional>

/// What one helper action answers: success, or an error text and the path that failed.
struct HelperResult {
    bool ok = true;
    QString errorText;
    QString fileName;
    /// Sentences about parts that failed without failing the request (group changes).
    QStringList warnings;
    /// After a failed CUPS restart: whether the previous files are back and CUPS runs again.
    std::optional<bool> restored;

    static HelperResult success()
    {
        return {};
    }
    static HelperResult failure(const QString &errorText, const QString &fileName = QString())
    {
        return {false, errorText, fileName, {}, std::nullopt};
    }
};

/// A text of the helper, translated in the helper's own context.
inline QString helperText(const char *text)
{
    return QCoreApplication::translate("KeldAdminMarkerHelper", text);
}

/// The system's words for an errno value.
inline QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
