#pragma once

#include <Qt>
#include <QtGlobal>

#include <optional>

namespace commands {

// A key as the command bus takes it (see CommandBus).
struct KeyStroke
{
    int KeyCode = 0;
    int Shift = 0;

    friend bool operator==(const KeyStroke &, const KeyStroke &) = default;
};

// The key code and modifier state of a key pressed, for the keys that the console's commands
// use: letters, the digit row, F1 to F12, Space and Esc; nothing for any other key. A digit
// counts by its place on the top row, whatever Shift and the layout put on that key:
// `scanCode` is the platform's code of the physical key (X11's 10 to 19 for 1 to 0).
std::optional<KeyStroke> keyStroke(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode);

} // namespace commands
