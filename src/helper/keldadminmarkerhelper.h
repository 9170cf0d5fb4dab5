#pragma once

#include <KAuth/ActionReply>

#include <QObject>

/**
 * The KAuth face of the root helper: unpacks a request, hands it to the
 * actions on the real system and turns their result into a reply.
 */
class KeldAdminMarkerHelper : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    KAuth::ActionReply update(const QVariantMap &args);
    KAuth::ActionReply installfont(const QVariantMap &args);
};
