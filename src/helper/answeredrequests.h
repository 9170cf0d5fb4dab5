#pragma once

#include "helper/helperresult.h"

#include <QHash>
#include <QQueue>
#include <QString>

#include <functional>

/**
 * The answers the helper gave lately, by the caller's request token.
 *
 * KAuth refuses a request that arrives while the helper is busy without telling its caller,
 * and that caller then takes another caller's answer for its own; so a caller sends the same
 * token again until the answer with its token reaches it. A request performed while its caller
 * was not listening must then not be performed twice, and one its caller gave up on must not
 * be performed afterwards: both get the answer remembered here.
 */
class AnsweredRequests
{
public:
    /// Plenty for the callers that can wait on one helper at once; the oldest answer goes first.
    static constexpr int Capacity = 64;

    /// The answer given before to `token`, or, for a new token, what `perform` returns.
    HelperResult answer(const QString &token, const std::function<HelperResult()> &perform);

    /// The caller gives `token` up: the answer given before, else a refusal that stands for it from now on.
    HelperResult withdraw(const QString &token);

private:
    void remember(const QString &token, const HelperResult &result);

    QHash<QString, HelperResult> m_answers;
    QQueue<QString> m_order;
};
