#pragma once

namespace commands {

// The console's keyboard commands. Other procedures reach a command by the key that runs it:
// `KeyCode` is the key's code (letters and digits their capital ASCII code, F1 112 to F12 123,
// Space 32, Esc 27), `Shift` the modifiers added up (Shift 1, Ctrl 2, Alt 4).
class CommandBus
{
public:
    virtual ~CommandBus() = default;
    virtual void Form_KeyDown(int KeyCode, int Shift) = 0;
};

// The bus for a part built before the dispatcher that it calls: the function menu is, since the
// dispatcher opens it. Keys sent before the dispatcher is set do nothing.
class CommandBusRelay : public CommandBus
{
public:
    void setTarget(CommandBus &target) { m_target = &target; }
    void Form_KeyDown(int KeyCode, int Shift) override
    {
        if (m_target)
            m_target->Form_KeyDown(KeyCode, Shift);
    }

private:
    CommandBus *m_target = nullptr;
};

} // namespace commands
