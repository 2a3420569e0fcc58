#pragma once

#include <QString>

namespace platform {

// Message boxes and Yes/No questions. Windows and models show them through this interface so
// that tests answer them in advance.
class MessageBoxes
{
public:
    enum class Icon { Information, Exclamation, Critical, Question };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~MessageBoxes() = default;

    // A message with only an OK button; returns when it is closed.
    virtual void show(const QString &text, const QString &title, Icon icon) = 0;

    // A question with Yes and No. Closing the box without choosing answers No.
    virtual Answer ask(const QString &text, const QString &title, Icon icon, Answer defaultButton)
        = 0;
};

} // namespace platform
