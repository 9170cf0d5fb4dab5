#include "helper/keldadminmarkerhelper.h"

#include "helper/helperactions.h"
#include "helper/processcommandrunner.h"
#include "protocol/requestids.h"

#include <KAuth/HelperSupport>

namespace
{
KAuth::ActionReply replyFor(const HelperResult &result)
{
    KAuth::ActionReply reply = result.ok ? KAuth::ActionReply::SuccessReply() : KAuth::ActionReply::HelperErrorReply();
    if (!result.ok)
        reply.setErrorDescription(result.errorText);
    if (!result.fileName.isEmpty())
        reply.addData(RequestIds::FileNameKey, result.fileName);
    if (!result.warnings.isEmpty())
        reply.addData(RequestIds::WarningsKey, result.warnings);
    if (result.restored)
        reply.addData(RequestIds::RestoredKey, *result.restored);
    return reply;
}
}

KAuth::ActionReply KeldAdminMarkerHelper::update(const QVariantMap &args)
{
    ProcessCommandRunner runner;
    return replyFor(HelperActions(QStringLiteral("/"), runner).update(args));
}

KAuth::ActionReply KeldAdminMarkerHelper::installfont(const QVariantMap &args)
{
    ProcessCommandRunner runner;
    return replyFor(HelperActions(QStringLiteral("/"), runner).installFont(args, KAuth::HelperSupport::callerUid()));
}
