/*
 * Both kinds of box run their one-shot hook before recording themselves, so a box that the hook
 * opens is recorded ahead of the box that was open.
 */
#include "platform/fake/fakemessageboxes.h"

#include <utility>

namespace platform {

void FakeMessageBoxes::show(const QString &text, const QString &title, Icon icon)
{
    // std::exchange empties the hook before calling it, so it fires once, and a box that the hook
    // opens does not run it again.
    if (m_whileShowing)
        std::exchange(m_whileShowing, {})();
    m_calls.append({ text, title, icon, Buttons::Ok, Answer::Ok, Answer::Ok });
}

MessageBoxes::Answer
FakeMessageBoxes::ask(const QString &text, const QString &title, Icon icon, Answer defaultButton)
{
    if (m_whileAsking)
        std::exchange(m_whileAsking, {})();
    const Answer answer = m_answers.isEmpty() ? defaultButton : m_answers.dequeue();
    m_calls.append({ text, title, icon, Buttons::YesNo, defaultButton, answer });
    return answer;
}

void FakeMessageBoxes::clear()
{
    m_answers.clear();
    m_calls.clear();
}

} // namespace platform
