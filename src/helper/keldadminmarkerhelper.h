#pragma once

#include "helper/answeredrequests.h"

#include <KAuth/ActionReply>

#include <QObject>

#include <functional>

/**
 * The KAuth face of the root helper: unpacks a request, hands it to the
 * actions on the real system and turns their result into a reply that
 * carries the caller's token.
 */
class KeldAdminMarkerHelper : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    KAuth::ActionReply update(const QVariantMap &args);
    KAuth::ActionReply installfont(const QVariantMap &args);

private:
    KAuth::ActionReply answer(const QVariantMap &args, const std::function<HelperResult()> &perform);

    AnsweredRequests m_answered;
};
