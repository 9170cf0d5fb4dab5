#include "system/kauthrequestbackend.h"

#include "protocol/requestids.h"

#include <KAuth/Action>
#include <KAuth/ExecuteJob>

namespace
{
// The reply only arrives after polkit has asked for a password and the helper
// has restarted CUPS; the D-Bus default of 25 s would cut off a slow typist.
constexpr int HelperTimeoutMs = 10 * 60 * 1000;
}

bool KAuthRequestBackend::execute(const QString &action, const QVariantMap &arguments, int *errorCode, QString *errorString, QVariantMap *replyData)
{
    KAuth::Action kauthAction(QStringLiteral("%1.%2").arg(RequestIds::HelperId, action));
    kauthAction.setHelperId(RequestIds::HelperId);
    kauthAction.setArguments(arguments);
    kauthAction.setTimeout(HelperTimeoutMs);
    KAuth::ExecuteJob *job = kauthAction.execute();
    // The helper names the token of each answer as progress data just before it.
    QVariant announcedToken;
    const QMetaObject::Connection announcement = QObject::connect(job, &KAuth::ExecuteJob::newData, job, [&announcedToken](const QVariantMap &data) {
        announcedToken = data.value(RequestIds::RequestTokenKey);
    });
    const bool ok = job->exec();
    // The finished job lingers until deleted, and more announcements would find this frame gone.
    QObject::disconnect(announcement);
    *replyData = ok ? job->data() : QVariantMap();
    if (announcedToken.isValid())
        replyData->insert(RequestIds::RequestTokenKey, announcedToken);
    if (ok)
        return true;
    *errorCode = job->error();
    *errorString = job->errorString();
    return false;
}
