#pragma once

#include "reports/registrofactura.h"

#include <QString>

namespace platform {
class Printers;
} // namespace platform

namespace reports {

// Prints a receipt's text and keeps it in the invoice history, newest first. Every step that
// fails is skipped without a message and the next one runs.
class ReceiptPrinter
{
public:
    ReceiptPrinter(QString programFolder, platform::Printers &printers);

    // Prints the text, then puts it into the history whether it printed or not.
    void imprimir(const RegistroFactura &formato, const QString &text);

    // On the printer of the settings while it is installed (which then becomes the current
    // printer), else on the current one. False when nothing was printed.
    bool print(const RegistroFactura &formato, const QString &text);
    // Puts the text in front of the history. A history that exists but cannot be read is left
    // as it is, never replaced by the new receipt alone; a failed write keeps the old one whole.
    bool addToHistory(const QString &text);

    QString historyPath() const;

private:
    QString m_programFolder;
    platform::Printers &m_printers;
};

} // namespace reports
