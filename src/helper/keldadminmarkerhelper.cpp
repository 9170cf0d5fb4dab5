#include "helper/keldadminmarkerhelper.h"

#include "helper/helperactions.h"
#include "helper/processcommandrunner.h"
#include "helper/requestcheck.h"
#include "protocol/requestids.h"

#include <KAuth/HelperSupport>

namespace
{
KAuth::ActionReply replyFor(const HelperResult &result, const QString &token)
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
    if (!token.isEmpty())
        reply.addData(RequestIds::RequestTokenKey, token);
    return reply;
}
}

KAuth::ActionReply KeldAdminMarkerHelper::answer(const QVariantMap &args, const std::function<HelperResult()> &perform)
{
    const RequestCheck::Problem problem = RequestCheck::checkRequestToken(args);
    const QString token = problem ? QString() : args.value(RequestIds::RequestTokenKey).toString();
    HelperResult result;
    if (problem)
        result = *problem;
    else if (args.value(RequestIds::WithdrawKey, false).toBool())
        result = m_answered.withdraw(token);
    else
        result = m_answered.answer(token, perform);
    // Every waiting client of the action takes the next answer for its own; only this data, sent
    // just before the answer, tells them whose it is, since a failed reply reaches them without
    // data. A refused token is announced as none, which is nobody's.
    KAuth::HelperSupport::progressStep(QVariantMap{{RequestIds::RequestTokenKey, token}});
    return replyFor(result, token);
}

KAuth::ActionReply KeldAdminMarkerHelper::update(const QVariantMap &args)
{
    return answer(args, [&args] {
        ProcessCommandRunner runner;
        return HelperActions(QStringLiteral("/"), runner).update(args);
    });
}

KAuth::ActionReply KeldAdminMarkerHelper::installfont(const QVariantMap &args)
{
    return answer(args, [&args] {
        ProcessCommandRunner runner;
        return HelperActions(QStringLiteral("/"), runner).installFont(args, KAuth::HelperSupport::callerUid());
    });
}
