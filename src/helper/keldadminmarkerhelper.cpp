#include "helper/keldadminmarkerhelper.h"

#include "helper/helperactions.h"
#include "helper/processcommandrunner.h"
#include "helper/requestids.h"

#include <KAuth/HelperSupport>

namespace
{
KAuth::ActionReply replyFor(const HelperResult &result)
{
    if (result.ok)
        return KAuth::ActionReply::SuccessReply();
    KAuth::ActionReply reply = KAuth::ActionReply::HelperErrorReply();
    reply.setErrorDescription(result.errorText);
    if (!result.fileName.isEmpty())
        reply.addData(RequestIds::FileNameKey, result.fileName);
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
