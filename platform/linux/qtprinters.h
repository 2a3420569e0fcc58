#pragma once

#include "platform/printers.h"

class QPrinter;

namespace platform {

// The printers of Qt's print system (CUPS on Linux).
class QtPrinters : public Printers
{
public:
    QStringList installedPrinters() const override;
    QString defaultPrinter() const override;
    QString currentPrinter() const override;
    void setCurrentPrinter(const QString &deviceName) override;
    bool printText(const QString &text, const QStringList &fontFamilies, int points) override;

    // The job itself, on any printer (a PDF file in the tests): lines from the top left of the
    // printable area, a new page where a page is full.
    static bool printTextOn(QPrinter &printer,
                            const QString &text,
                            const QStringList &fontFamilies,
                            int points);

private:
    QString m_current; // empty: the default printer
};

} // namespace platform
