#pragma once

#include "system/privilegedrequestbackend.h"

#include <QObject>

/// The module that sends privileged requests through KAuth, D-Bus and polkit.
class KAuthRequestBackend : public QObject, public PrivilegedRequestBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PrivilegedRequestBackend_iid)
    Q_INTERFACES(PrivilegedRequestBackend)

public:
    bool execute(const QString &action, const QVariantMap &arguments, int *errorCode, QString *errorString, QVariantMap *replyData) override;
};
