#pragma once

namespace commands {

// The invoice settings window `Form3`, showing the settings as the caller filled them.
class InvoiceSettingsWindow
{
public:
    virtual ~InvoiceSettingsWindow() = default;
    // Shows the window modal; returns when it has closed.
    virtual void Mostrar() = 0;
};

} // namespace commands
