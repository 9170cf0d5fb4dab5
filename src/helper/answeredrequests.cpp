/*
 * Stores answers in a hash by token, while a queue keeps their order so the oldest is evicted once
 * more than Capacity are held.
 */
#include "helper/answeredrequests.h"

HelperResult AnsweredRequests::answer(const QString &token, const std::function<HelperResult()> &perform)
{
    const auto known = m_answers.constFind(token);
    if (known != m_answers.constEnd())
        return *known;
    const HelperResult result = perform();
    remember(token, result);
    return result;
}

HelperResult AnsweredRequests::withdraw(const QString &token)
{
    // The refusal is remembered like any answer, so a later request with this token gets it
    // instead of being performed.
    return answer(token, [] {
        return HelperResult::failure(helperText("The privileged helper is busy with another change, and nothing of this one was saved. Try again in a moment."));
    });
}

void AnsweredRequests::remember(const QString &token, const HelperResult &result)
{
    m_answers.insert(token, result);
    m_order.enqueue(token);
    while (m_order.size() > Capacity)
        m_answers.remove(m_order.dequeue());
}
