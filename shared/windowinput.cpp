/*
 * Makes Return and Enter click a focused push button, and rolls a plain-text box back to its
 * earlier text. pressFocusedButtonsOnEnter installs one shared EnterPressesButton filter on each
 * focusable push button that the window already has. Buttons added afterwards get no filter.
 * refuseEdit restores the box without emitting change signals.
 */
#include "windowinput.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace shared {

namespace {

class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

    // Return, or keypad Enter, with no modifier other than the keypad flag is swallowed even when
    // the button is disabled or hidden, so the dialog never sees it. Every other event passes on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The cast holds because the filter is only installed on QPushButtons.
        auto *button = static_cast<QAbstractButton *>(watched);
        if (button->isEnabled() && button->isVisible())
            button->click();
        return true;
    }
};

} // namespace

void pressFocusedButtonsOnEnter(QWidget *window)
{
    // One filter serves every button. It is parented to the window, so it is deleted with it.
    auto *filter = new EnterPressesButton(window);
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->focusPolicy() != Qt::NoFocus)
            button->installEventFilter(filter);
    }
}

// The caret goes back by the number of characters the edit added. For example, previous "abc"
// becomes "abXYc" with the caret at 4, so the caret lands at 2.
void refuseEdit(QPlainTextEdit *box, const QString &previous)
{
    // The caret goes back by what the refused edit added.
    const int caret = std::max(
        0, box->textCursor().position() - int(box->toPlainText().size() - previous.size()));
    // Without the blocker, setPlainText would emit textChanged and re-enter the caller's length
    // check.
    const QSignalBlocker blocker(box);
    box->setPlainText(previous);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(std::min(caret, int(previous.size())));
    box->setTextCursor(cursor);
}

} // namespace shared
