#pragma once

#include <QString>

class QPrinter;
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
    // Lets the operator choose the printer and its settings; false when the print is cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter &printer) = 0;
};

class MessageBoxPrompts : public Prompts
{
public:
    Answer askSaveChanges(QWidget *parent, const QString &fileName) override;
    void showError(QWidget *parent, const QString &text) override;
    // The standard print dialog of the print system.
    bool choosePrinter(QWidget *parent, QPrinter &printer) override;
};

} // namespace notepad
