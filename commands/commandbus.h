#pragma once

namespace commands {

// The console's keyboard commands. Other procedures reach a command by the key that runs it:
// `KeyCode` is the key's code (letters and digits their capital ASCII code, F1 112 to F12 123,
// Space 32, Esc 27), `Shift` the modifiers added up (Shift 1, Ctrl 2, Alt 4). The parts that the
// dispatcher opens are built before it, so they send their keys as a `commandKey` signal, which
// the program connects to the dispatcher.
class CommandBus
{
public:
    virtual ~CommandBus() = default;
    virtual void Form_KeyDown(int KeyCode, int Shift) = 0;
};

} // namespace commands
