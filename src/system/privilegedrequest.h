#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVariantMap>

#include <functional>

/**
 * The one place that sends a request to the root helper.
 *
 * `run` hands the request to the KAuth module (loaded on first use), which
 * executes it synchronously (the caller waits in a local event loop), and
 * returns whether it succeeded; on failure
 * `errorText` receives a sentence fit for the caller's message box, never an
 * empty one. Tests swap the executor to record requests instead of sending them.
 */
class PrivilegedRequest
{
    Q_DECLARE_TR_FUNCTIONS(PrivilegedRequest)

public:
    struct Result {
        bool ok = false;
        QString errorText;
    };
    /// Receives the action name ("update", "installfont") and the argument map.
    using Executor = std::function<Result(const QString &action, const QVariantMap &arguments)>;

    static bool run(const QString &action, const QVariantMap &arguments, QString *errorText);

    /// Replaces the executor; an empty function restores the real KAuth one.
    static void setExecutor(Executor executor);

    /// The text shown for a failed job: KAuth's own text, or a sentence for its error code when it gave none.
    static QString errorTextFor(int errorCode, const QString &errorString);
};
