#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// How the programs' windows take keys and text where Qt's own ways differ from what the
// operator's keyboard habits expect.
namespace shared {

// Enter on a push button of `window` that has the focus presses it, as Space does; a dialog's
// buttons otherwise leave Enter to the dialog. For the buttons the window has when it is called.
void pressFocusedButtonsOnEnter(QWidget *window);

// Takes back the edit just made in `box`, which made its text too long for its limit: the box
// shows `previous` again, with the caret where the edit began, and signals no change.
void refuseEdit(QPlainTextEdit *box, const QString &previous);

} // namespace shared
