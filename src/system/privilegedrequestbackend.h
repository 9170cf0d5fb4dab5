#pragma once

#include <QString>
#include <QVariantMap>
#include <QtPlugin>

/**
 * Sends one privileged request to the root helper for real.
 *
 * It lives in a module that is loaded on the first request, so the program
 * starts without KAuth, D-Bus and their libraries, which it needs only when
 * the administrator saves to the system. The module knows nothing of the
 * program; it reports KAuth's own error code and text.
 */
class PrivilegedRequestBackend
{
public:
    virtual ~PrivilegedRequestBackend() = default;

    /// Runs `action` of the helper with `arguments` and waits for the reply;
    /// `replyData` receives the data of a successful reply and, for any reply,
    /// the request token the helper announced with it, when it announced one.
    /// The reply may answer another client's request: KAuth hands every
    /// client of an action the next answer the helper gives to anybody.
    virtual bool execute(const QString &action, const QVariantMap &arguments, int *errorCode, QString *errorString, QVariantMap *replyData) = 0;
};

#define PrivilegedRequestBackend_iid "org.keld.adminmarker.PrivilegedRequestBackend/3"
Q_DECLARE_INTERFACE(PrivilegedRequestBackend, PrivilegedRequestBackend_iid)
