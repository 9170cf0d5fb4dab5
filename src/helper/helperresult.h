#pragma once

#include <QString>

/// What one helper action answers: success, or an error text and the path that failed.
struct HelperResult {
    bool ok = true;
    QString errorText;
    QString fileName;

    static HelperResult success()
    {
        return {};
    }
    static HelperResult failure(const QString &errorText, const QString &fileName = QString())
    {
        return {false, errorText, fileName};
    }
};
