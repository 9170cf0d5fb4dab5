#include "system/privilegedrequest.h"

#include "system/demorequestexecutor.h"
#include "system/helpertexts.h"
#include "system/privilegedrequestbackend.h"
#include "system/systempaths.h"
#include "protocol/requestids.h"

#include <KAuth/ActionReply>

#include <QEventLoop>
#include <QMessageBox>
#include <QPluginLoader>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace
{
const QLatin1String BackendName("keldadminmarker/keldmarkerkauth");

// Tries with the request itself, then with its withdrawal: enough to outlast another
// caller's CUPS restart, short enough that a waiting administrator hears about it. A
// withdrawal changes nothing, so it may try longer: each try ends at the next answer the
// helper gives anybody, and every other waiting caller's answer comes before this one's.
constexpr int RequestTries = 5;
constexpr int WithdrawalTries = 12;
constexpr int FirstPauseMs = 100;
constexpr int LongestPauseMs = 800;

PrivilegedRequest::Executor &testExecutor()
{
    static PrivilegedRequest::Executor executor;
    return executor;
}

PrivilegedRequestBackend *&testBackend()
{
    static PrivilegedRequestBackend *backend = nullptr;
    return backend;
}

// Qt's plugin folders and the program's own folder (the build tree) first,
// then the folder this program was installed with.
PrivilegedRequestBackend *loadBackend(QString *problem)
{
    static QPluginLoader loader;
    if (!loader.isLoaded()) {
        const QStringList names{BackendName, QString(QStringLiteral(KELD_PLUGIN_INSTALL_DIR "/") + BackendName)};
        for (const QString &name : names) {
            loader.setFileName(name);
            if (loader.load())
                break;
        }
    }
    auto *backend = qobject_cast<PrivilegedRequestBackend *>(loader.instance());
    if (!backend)
        *problem = loader.errorString();
    return backend;
}

QString newRequestToken()
{
    quint64 halves[2];
    QRandomGenerator::system()->fillRange(halves);
    return QStringLiteral("%1%2").arg(halves[0], 16, 16, QLatin1Char('0')).arg(halves[1], 16, 16, QLatin1Char('0'));
}

// Callers that met each other at a busy helper would meet again if they paused alike.
void pauseBeforeTry(int tries)
{
    const int pauseMs = std::min(FirstPauseMs << std::min(tries - 1, 4), LongestPauseMs);
    QEventLoop loop;
    QTimer::singleShot(pauseMs / 2 + QRandomGenerator::global()->bounded(pauseMs), &loop, &QEventLoop::quit);
    loop.exec();
}

/// One reply as the backend gave it.
struct BackendReply {
    bool ok = false;
    int errorCode = KAuth::ActionReply::NoError;
    QString errorString;
    QVariantMap data;
};

// Sends `arguments` up to `tries` times until the reply that answers `token` arrives.
std::optional<BackendReply> ownReply(PrivilegedRequestBackend &backend, const QString &action, const QVariantMap &arguments, int tries)
{
    const QString token = arguments.value(RequestIds::RequestTokenKey).toString();
    for (int tried = 0; tried < tries; ++tried) {
        if (tried > 0)
            pauseBeforeTry(tried);
        BackendReply reply;
        reply.ok = backend.execute(action, arguments, &reply.errorCode, &reply.errorString, &reply.data);
        if (PrivilegedRequest::isOwnReply(reply.ok, reply.errorCode, reply.data, token))
            return reply;
    }
    return std::nullopt;
}

PrivilegedRequest::Result resultOf(const BackendReply &reply)
{
    // The helper writes English; its sentences are translated here, where they are shown.
    if (reply.ok) {
        QStringList warnings = PrivilegedRequest::warningsOf(reply.data);
        for (QString &warning : warnings)
            warning = translatedHelperText(warning);
        return {true, QString(), warnings};
    }
    return {false, PrivilegedRequest::errorTextFor(reply.errorCode, translatedHelperText(reply.errorString))};
}

PrivilegedRequest::Result runThroughBackend(PrivilegedRequestBackend &backend, const QString &action, const QVariantMap &arguments)
{
    QVariantMap request = arguments;
    const QString token = newRequestToken();
    request.insert(RequestIds::RequestTokenKey, token);
    if (const std::optional<BackendReply> reply = ownReply(backend, action, request, RequestTries))
        return resultOf(*reply);
    // The last try may still wait in the helper's queue; only the helper can say what became of it.
    const QVariantMap withdrawal{{RequestIds::RequestTokenKey, token}, {RequestIds::WithdrawKey, true}};
    if (const std::optional<BackendReply> reply = ownReply(backend, action, withdrawal, WithdrawalTries))
        return resultOf(*reply);
    return {false, PrivilegedRequest::tr("The privileged helper is busy with another change and did not say whether this one was saved. "
                                         "Look at the system files before you try again.")};
}

PrivilegedRequest::Result runThroughKAuth(const QString &action, const QVariantMap &arguments)
{
    if (testBackend())
        return runThroughBackend(*testBackend(), action, arguments);
    QString problem;
    PrivilegedRequestBackend *backend = loadBackend(&problem);
    if (!backend)
        return {false, PrivilegedRequest::tr("The module that sends requests to the privileged helper could not be loaded: %1").arg(problem)};
    return runThroughBackend(*backend, action, arguments);
}

PrivilegedRequest::Result execute(const QString &action, const QVariantMap &arguments)
{
    if (testExecutor())
        return testExecutor()(action, arguments);
    const QString sysroot = SystemPaths::sysroot();
    if (!sysroot.isEmpty())
        return DemoRequestExecutor(sysroot, DemoRequestExecutor::stagingDir()).executeShowingCommands(action, arguments);
    return runThroughKAuth(action, arguments);
}
}

bool PrivilegedRequest::run(const QString &action, const QVariantMap &arguments, QString *errorText, QStringList *warnings)
{
    Result result = execute(action, arguments);
    if (!result.ok && result.errorText.isEmpty())
        result.errorText = errorTextFor(KAuth::ActionReply::NoError, QString());
    if (errorText)
        *errorText = result.errorText;
    if (warnings)
        *warnings = result.ok ? result.warnings : QStringList();
    return result.ok;
}

bool PrivilegedRequest::runShowingWarnings(QWidget *parent, const QString &action, const QVariantMap &arguments, QString *errorText)
{
    QStringList warnings;
    if (!run(action, arguments, errorText, &warnings))
        return false;
    showWarnings(parent, warnings);
    return true;
}

void PrivilegedRequest::showWarnings(QWidget *parent, const QStringList &warnings)
{
    if (warnings.isEmpty())
        return;
    QMessageBox::warning(parent, tr("Warning"), tr("The changes were saved, but not everything took effect:\n%1").arg(warnings.join(QLatin1Char('\n'))));
}

QStringList PrivilegedRequest::warningsOf(const QVariantMap &replyData)
{
    return replyData.value(RequestIds::WarningsKey).toStringList();
}

void PrivilegedRequest::setExecutor(Executor executor)
{
    testExecutor() = std::move(executor);
}

void PrivilegedRequest::setBackend(PrivilegedRequestBackend *backend)
{
    testBackend() = backend;
}

bool PrivilegedRequest::isOwnReply(bool ok, int errorCode, const QVariantMap &replyData, const QString &token)
{
    if (replyData.contains(RequestIds::RequestTokenKey))
        return replyData.value(RequestIds::RequestTokenKey).toString() == token;
    return !ok && errorCode != KAuth::ActionReply::HelperBusyError && errorCode != KAuth::ActionReply::AlreadyStartedError;
}

QString PrivilegedRequest::errorTextFor(int errorCode, const QString &errorString)
{
    // KAuth says "Tried to start an invalid action" when polkit does not know
    // the action, which is what a missing helper looks like from here.
    const bool notInstalled = errorCode == KAuth::ActionReply::NoSuchActionError || errorCode == KAuth::ActionReply::InvalidActionError
        || errorString.startsWith(QLatin1String("Tried to start an invalid action"));
    if (notInstalled)
        return tr("The privileged helper of keld-admin-marker is not installed on this system, so system files cannot be changed. "
                  "Install the package keld-admin-marker, or, for a build of your own, run \"cmake --install\" on the build folder as root.");
    if (!errorString.isEmpty())
        return errorString;
    switch (errorCode) {
    case KAuth::ActionReply::AuthorizationDeniedError:
        return tr("Authorisation was refused: this account may not change the print system configuration.");
    case KAuth::ActionReply::UserCancelledError:
        return tr("Authorisation was cancelled.");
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
