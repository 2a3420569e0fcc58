#pragma once

#include <QString>

class QWidget;

namespace notepad {

// The editor's questions and messages; tests answer them in advance.
class Prompts
{
public:
    enum class Answer { Save, Discard, Cancel };

    virtual ~Prompts() = default;
    virtual Answer askSaveChanges(QWidget *parent, const QString &fileName) = 0;
    virtual void showError(QWidget *parent, const QString &text) = 0;
};

class MessageBoxPrompts : public Prompts
{
public:
    Answer askSaveChanges(QWidget *parent, const QString &fileName) override;
    void showError(QWidget *parent, const QString &text) override;
};

} // namespace notepad
