#pragma once

#include <QString>

namespace platform {
class Clock;
} // namespace platform

namespace reports {
class InvoiceSettings;
class PrintedPagesReports;
class StationReceipt;
} // namespace reports

namespace timekeeping {
class ConsoleState;
class FunctionLocks;
class InformationPanel;
} // namespace timekeeping

namespace commands {

class PrinterCounter;

// The main window's status icons: the alarm's sound switch, the invoice icon that prints the
// selected stopped station's receipt, and the printer icon that opens the print log's detail.
class StatusIcons
{
public:
    struct Services
    {
        timekeeping::InformationPanel &panel;
        timekeeping::FunctionLocks &functionLocks;
        reports::InvoiceSettings &facturas;
        reports::StationReceipt &receipt;
        reports::PrintedPagesReports &printedPages;
        const PrinterCounter &printerCounter;
    };

    // The tool tip that either alarm element gets once the pointer moved over one of them.
    static inline const QString kImgAlarmaToolTip = QStringLiteral(" Alarma de Seguridad ");
    static inline const QString kImgImpresoraToolTip = QStringLiteral(" Contador de Impresiones ");

    StatusIcons(timekeeping::ConsoleState &estado, Services services);

    bool ImgFacturaVisible() const;
    bool ImgImpresoraVisible() const;

    // `Index` 1 is the sound-on element, 0 the sound-off one.
    void ImgAlarma_Click(int Index);
    void ImgAlarma_MouseMove(int Index);
    void ImgFactura_Click();
    // Returns the icon's tool tip: the saved invoice printer's name.
    QString ImgFactura_MouseMove();
    void ImgImpresora_Click();
    void ImgImpresora_MouseMove();

private:
    bool stationStopped() const;

    timekeeping::ConsoleState &m_estado;
    Services m_services;
};

} // namespace commands
