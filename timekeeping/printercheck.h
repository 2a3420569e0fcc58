#pragma once

namespace timekeeping {

// The printer counter as the console's 5-second save and its exit reach it.
class PrinterCheck
{
public:
    virtual ~PrinterCheck() = default;
    // The printer counter is on: the main window shows its icon `ImgImpresora`.
    virtual bool ImgImpresoraVisible() const = 0;
    // Keeps the printer-counter program running.
    virtual void EjecutarImpresora() = 0;
    // Deletes the marker "Recursos\Kronel.LPT" at the console's exit.
    virtual void removeMarker() = 0;
};

} // namespace timekeeping
