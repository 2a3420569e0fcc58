#pragma once

namespace commands {

// The outside printer-counter program, which fills the print log while it runs.
class PrinterCounter
{
public:
    virtual ~PrinterCounter() = default;
    // The printer counter is on: the main window shows its icon `ImgImpresora`.
    virtual bool ImgImpresoraVisible() const = 0;
};

} // namespace commands
