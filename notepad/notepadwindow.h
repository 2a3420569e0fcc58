#pragma once

#include "document.h"

#include <QMainWindow>

class QAction;
class QPlainTextEdit;

namespace notepad {

class Prompts;

// A plain-text editor for one file, for the system's reports, notes and lists.
class NotepadWindow : public QMainWindow
{
    Q_OBJECT

public:
    NotepadWindow(Document document, Prompts &prompts, QWidget *parent = nullptr);

    // Loads the file into the editor. A file that exists but cannot be read is reported and gives
    // false: the window must not be shown, or a save would replace a file nobody has seen.
    bool open();

    // Writes the editor's text to the file. A failure is reported and keeps the edits.
    bool save();

    // Prints the text on the printer that the operator chooses; a failed print is reported.
    void print();

    QPlainTextEdit *editor() const { return m_editor; }
    QAction *saveAction() const { return m_save; }
    QAction *printAction() const { return m_print; }
    QAction *quitAction() const { return m_quit; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString editorText() const;

    Document m_document;
    Prompts &m_prompts;
    QPlainTextEdit *m_editor = nullptr;
    QAction *m_save = nullptr;
    QAction *m_print = nullptr;
    QAction *m_quit = nullptr;
};

} // namespace notepad
