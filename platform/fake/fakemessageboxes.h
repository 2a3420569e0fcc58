#pragma once

#include "platform/messageboxes.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace platform {

// Records every box and answers questions from a queue filled in advance; with the queue empty a
// question gets its default button.
class FakeMessageBoxes : public MessageBoxes
{
public:
    struct Call
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
        Answer defaultButton;
        Answer answer;
    };

    void show(const QString &text, const QString &title, Icon icon) override;
    Answer ask(const QString &text, const QString &title, Icon icon, Answer defaultButton) override;

    void setNextAnswer(Answer answer) { m_answers.enqueue(answer); }
    // Runs while the next question is open, as the events that a real box lets through would.
    void setWhileAsking(std::function<void()> event) { m_whileAsking = std::move(event); }
    // Runs while the next message is open.
    void setWhileShowing(std::function<void()> event) { m_whileShowing = std::move(event); }
    const QList<Call> &calls() const { return m_calls; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    QQueue<Answer> m_answers;
    QList<Call> m_calls;
    std::function<void()> m_whileAsking;
    std::function<void()> m_whileShowing;
};

} // namespace platform
