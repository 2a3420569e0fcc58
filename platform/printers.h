#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The installed printers and the current printer, which receives the print jobs. The current
// printer is the system's default until the program makes another one current, and stays so for
// the rest of the run.
class Printers
{
public:
    virtual ~Printers() = default;

    // Device names, in the order in which the platform lists them.
    virtual QStringList installedPrinters() const = 0;
    // The system's default printer; empty when there is none.
    virtual QString defaultPrinter() const = 0;

    // Empty when there is no printer at all.
    virtual QString currentPrinter() const = 0;
    virtual void setCurrentPrinter(const QString &deviceName) = 0;

    // Prints the text on the current printer as one job that ends at once: each line break starts
    // a new line, in the first installed of the font families at the given size in points. False
    // when nothing was printed (no printer, or the job failed).
    virtual bool printText(const QString &text, const QStringList &fontFamilies, int points) = 0;
};

} // namespace platform
