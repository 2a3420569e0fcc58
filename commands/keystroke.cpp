/*
 * Turns a Qt key event into the KeyStroke the command bus takes. keyCode picks the code:
 * upper-case letters, top-row digits by scan code, F1 to F12, Space and Esc. keyStroke then adds
 * the modifier sum.
 */
#include "commands/keystroke.h"

namespace commands {

namespace {

constexpr quint32 kScanDigit1 = 10; // X11 key codes of the top row: 1 to 9, then 0
constexpr quint32 kScanDigit0 = 19;

std::optional<int> keyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode)
{
    // The keypad's digits are other keys.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The scan code wins over qtKey, so Shift+1 still counts as '1' whatever the layout prints.
    // Scan 10 gives '1', 18 gives '9' and 19 gives '0'.
    if (!keypad && scanCode >= kScanDigit1 && scanCode <= kScanDigit0)
        return scanCode == kScanDigit0 ? '0' : int('1' + scanCode - kScanDigit1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (!keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // F1 gives 112 and F12 gives 123, the dispatcher's kF1 and kF12.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Space)
        return 32;
    if (qtKey == Qt::Key_Escape)
        return 27;
    return std::nullopt;
}

} // namespace

std::optional<KeyStroke> keyStroke(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode)
{
    const std::optional<int> code = keyCode(qtKey, modifiers, scanCode);
    if (!code)
        return std::nullopt;
    // Shift adds 1, Ctrl 2 and Alt 4, so Ctrl+Alt gives 6, the dispatcher's kCtrlAlt.
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift += 1;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift += 2;
    if (modifiers.testFlag(Qt::AltModifier))
        shift += 4;
    return KeyStroke { *code, shift };
}

} // namespace commands
