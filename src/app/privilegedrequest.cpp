/*
 * Runs a named administrative action with its arguments and reports success with an error text.
 * execute picks the route in a fixed order: an executor stored through setExecutor takes every
 * request; otherwise, when SystemPaths::sysroot() is non-empty, a DemoRequestExecutor serves it
 * under that root; otherwise a KAuth action named after the helper id and the action goes to the
 * privileged helper. run makes sure no failure reaches the caller without text, and errorTextFor
 * gives a message for each KAuth error code when the helper sent no string.
 */
#include "app/privilegedrequest.h"

#include "app/demorequestexecutor.h"
#include "app/systempaths.h"
#include "helper/requestids.h"

#include <KAuth/Action>
#include <KAuth/ActionReply>
#include <KAuth/ExecuteJob>

namespace
{
// The reply only arrives after polkit has asked for a password and the helper
// has restarted CUPS; the D-Bus default of 25 s would cut off a slow typist.
constexpr int HelperTimeoutMs = 10 * 60 * 1000;

// A function-local static, so setExecutor and execute share one executor; it stays empty until
// setExecutor stores one.
PrivilegedRequest::Executor &testExecutor()
{
    static PrivilegedRequest::Executor executor;
    return executor;
}

PrivilegedRequest::Result runThroughKAuth(const QString &action, const QVariantMap &arguments)
{
    KAuth::Action kauthAction(QStringLiteral("%1.%2").arg(RequestIds::HelperId, action));
    kauthAction.setHelperId(RequestIds::HelperId);
    kauthAction.setArguments(arguments);
    kauthAction.setTimeout(HelperTimeoutMs);
    KAuth::ExecuteJob *job = kauthAction.execute();
    // exec() blocks until the helper replies or the timeout runs out.
    if (job->exec())
        return {true, QString()};
    return {false, PrivilegedRequest::errorTextFor(job->error(), job->errorString())};
}

PrivilegedRequest::Result execute(const QString &action, const QVariantMap &arguments)
{
    // An empty executor tests false, so only a stored one takes over, ahead of both the demo and
    // the real route.
    if (testExecutor())
        return testExecutor()(action, arguments);
    const QString sysroot = SystemPaths::sysroot();
    if (!sysroot.isEmpty())
        return DemoRequestExecutor(sysroot, DemoRequestExecutor::stagingDir()).execute(action, arguments);
    return runThroughKAuth(action, arguments);
}
}

bool PrivilegedRequest::run(const QString &action, const QVariantMap &arguments, QString *errorText)
{
    Result result = execute(action, arguments);
    // A failure without text gets the default message, which carries NoError's code.
    if (!result.ok && result.errorText.isEmpty())
        result.errorText = errorTextFor(KAuth::ActionReply::NoError, QString());
    // errorText may be null, and the caller then gets only the result.
    if (errorText)
        *errorText = result.errorText;
    return result.ok;
}

void PrivilegedRequest::setExecutor(Executor executor)
{
    // Storing an empty executor brings back the demo and KAuth routes.
    testExecutor() = std::move(executor);
}

QString PrivilegedRequest::errorTextFor(int errorCode, const QString &errorString)
{
    // A string from the job wins, so the code is only used when the job gave no string.
    if (!errorString.isEmpty())
        return errorString;
    switch (errorCode) {
    case KAuth::ActionReply::AuthorizationDeniedError:
        return tr("Authorisation was refused: this account may not change the print system configuration.");
    case KAuth::ActionReply::UserCancelledError:
        return tr("Authorisation was cancelled.");
    case KAuth::ActionReply::NoSuchActionError:
    case KAuth::ActionReply::InvalidActionError:
        return tr("The administrative action is not installed on this system, or its privileged helper is missing.");
    case KAuth::ActionReply::NoResponderError:
    case KAuth::ActionReply::DBusError:
    case KAuth::ActionReply::BackendError:
        return tr("The privileged helper could not be reached or started, or it did not answer in time.");
    case KAuth::ActionReply::HelperBusyError:
    case KAuth::ActionReply::AlreadyStartedError:
        return tr("The privileged helper is busy with another request. Try again later.");
    default:
        return tr("The privileged helper failed without giving a reason (error code %1).").arg(errorCode);
    }
}
