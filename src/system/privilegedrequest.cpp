#include "system/privilegedrequest.h"

#include "system/demorequestexecutor.h"
#include "system/helpertexts.h"
#include "system/privilegedrequestbackend.h"
#include "system/systempaths.h"
#include "protocol/requestids.h"

#include <KAuth/ActionReply>

#include <QMessageBox>
#include <QPluginLoader>

namespace
{
const QLatin1String BackendName("keldadminmarker/keldmarkerkauth");

PrivilegedRequest::Executor &testExecutor()
{
    static PrivilegedRequest::Executor executor;
    return executor;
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

PrivilegedRequest::Result runThroughKAuth(const QString &action, const QVariantMap &arguments)
{
    QString problem;
    PrivilegedRequestBackend *backend = loadBackend(&problem);
    if (!backend)
        return {false, PrivilegedRequest::tr("The module that sends requests to the privileged helper could not be loaded: %1").arg(problem)};
    int errorCode = KAuth::ActionReply::NoError;
    QString errorString;
    QVariantMap replyData;
    // The helper writes English; its sentences are translated here, where they are shown.
    if (backend->execute(action, arguments, &errorCode, &errorString, &replyData)) {
        QStringList warnings = PrivilegedRequest::warningsOf(replyData);
        for (QString &warning : warnings)
            warning = translatedHelperText(warning);
        return {true, QString(), warnings};
    }
    return {false, PrivilegedRequest::errorTextFor(errorCode, translatedHelperText(errorString))};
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
