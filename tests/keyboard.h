#pragma once

// Keys as a real keyboard sends them: the window system hands each key to the window, and the
// window to whatever has its focus. A key sent straight to a widget skips that path, and with it
// what the path does: an editable combo box, for one, hands its keys to its editor past the
// editor's event filters.

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace keyboard {

inline QWindow *windowOf(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    if (window == nullptr)
        qFatal("keys need a shown window");
    return window;
}

// One key pressed and released in the window of `widget`.
inline void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(windowOf(widget), key, modifiers);
}

// Types `text` into the window of `widget`, Spanish letters too: "\r" is Enter, "\b" Backspace
// and "\x1b" Esc.
inline void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\r':
            press(widget, Qt::Key_Return);
            break;
        case u'\b':
            press(widget, Qt::Key_Backspace);
            break;
        case 0x1b:
            press(widget, Qt::Key_Escape);
            break;
        default:
            QTest::sendKeyEvent(
                QTest::Click, windowOf(widget), Qt::Key(c.toUpper().unicode()), c, {});
        }
    }
}

// Gives `box` the focus, as a click or the Tab key would, then types into its window.
inline void typeInto(QWidget *box, const QString &text)
{
    box->setFocus(Qt::OtherFocusReason);
    type(box, text);
}

} // namespace keyboard
