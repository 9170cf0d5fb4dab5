#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class PrivilegedRequestBackend;
class QWidget;

/**
 * The one place that sends a request to the root helper.
 *
 * `run` hands the request to the KAuth module (loaded on first use), which
 * executes it synchronously (the caller waits in a local event loop), and
 * returns whether it succeeded; on failure
 * `errorText` receives a sentence fit for the caller's message box, never an
 * empty one. A request that succeeded may still bring warnings (group changes
 * the helper could not make); `runShowingWarnings` shows them to the user.
 * Tests swap the executor to record requests instead of sending them.
 *
 * KAuth hands every waiting client of an action the next answer the helper
 * gives to anybody, and a request the helper refuses as busy is never
 * answered at all. So each request carries a fresh token; only an answer
 * with that token is its own. Without one, the same token is sent again
 * after a short pause (the helper remembers its recent answers, so a request
 * is never performed twice), and after a few tries the request is withdrawn:
 * the helper then confirms that nothing of it was done, or hands back the
 * answer it gave while the caller was not listening.
 */
class PrivilegedRequest
{
    Q_DECLARE_TR_FUNCTIONS(PrivilegedRequest)

public:
    struct Result {
        Result(bool ok = false, const QString &errorText = QString(), const QStringList &warnings = QStringList())
            : ok(ok)
            , errorText(errorText)
            , warnings(warnings)
        {
        }

        bool ok;
        QString errorText;
        /// Sentences about parts of a successful request that did not take effect.
        QStringList warnings;
    };
    /// Receives the action name ("update", "installfont") and the argument map.
    using Executor = std::function<Result(const QString &action, const QVariantMap &arguments)>;

    static bool run(const QString &action, const QVariantMap &arguments, QString *errorText, QStringList *warnings = nullptr);

    /// `run`, and when the request succeeded with warnings, a warning box over `parent` lists them.
    static bool runShowingWarnings(QWidget *parent, const QString &action, const QVariantMap &arguments, QString *errorText);

    /// The warning box for a successful request whose reply carried warnings; nothing when there are none.
    static void showWarnings(QWidget *parent, const QStringList &warnings);

    /// Replaces the executor; an empty function restores the real KAuth one.
    static void setExecutor(Executor executor);

    /// Replaces the module that sends requests through KAuth; null restores the loaded one.
    static void setBackend(PrivilegedRequestBackend *backend);

    /// Whether a reply answers the request that carried `token`: a reply with a token answers
    /// that token's request; a success without one answers nobody's, nor does a busy refusal;
    /// any other failure without one is KAuth's own refusal of this request.
    static bool isOwnReply(bool ok, int errorCode, const QVariantMap &replyData, const QString &token);

    /// The text shown for a failed job: KAuth's own text, or a sentence for its error code when it gave none.
    /// An action that is not installed always gets the sentence that says how to install the helper.
    static QString errorTextFor(int errorCode, const QString &errorString);

    /// The warnings of a success reply's data.
    static QStringList warningsOf(const QVariantMap &replyData);
};
