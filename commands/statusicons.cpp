/*
 * Routes clicks and pointer moves on the main window's status icons to the console state and the
 * report services. A click on the invoice icon only acts for a selected station whose stopwatch is
 * stopped. A click on the printer icon only acts when lock position 9 passes ExisteFuncion.
 * Pointer moves write a caption into the console's function label and set the icon's tag in the
 * information panel.
 */
#include "commands/statusicons.h"

#include "commands/printercounter.h"
#include "reports/invoicesettings.h"
#include "reports/printedpagesreports.h"
#include "reports/stationreceipt.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/functionlocks.h"
#include "timekeeping/informationpanel.h"

#include "shared/values.h"

namespace commands {

namespace {

// This is the position passed to bloqueo for the printer icon's lock check.
constexpr int kPrinterLockPosition = 9;

} // namespace

StatusIcons::StatusIcons(timekeeping::ConsoleState &estado, Services services)
    : m_estado(estado)
    , m_services(services)
{
}

bool StatusIcons::ImgFacturaVisible() const
{
    return m_services.facturas.ImgFacturaVisible;
}

bool StatusIcons::ImgImpresoraVisible() const
{
    return m_services.printerCounter.ImgImpresoraVisible();
}

bool StatusIcons::stationStopped() const
{
    const int s = m_estado.selectedStation();
    // Station 0 means none is selected, and the && keeps cronometro from being asked about it.
    return s != 0 && m_estado.cronometro(s).Detenido == -1;
}

void StatusIcons::ImgAlarma_Click(int Index)
{
    // A hidden element takes no click; only the sound switches, the alarm itself stays on.
    if ((Index != 0 && Index != 1) || !m_estado.ImgAlarma[std::size_t(Index)])
        return;
    // The clicked element hides and the other one shows: clicking 1 gives {true, false}.
    if (Index == 1)
        m_estado.ImgAlarma = { true, false };
    else
        m_estado.ImgAlarma = { false, true };
}

void StatusIcons::ImgAlarma_MouseMove(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    m_estado.ventana.LblFuncion3 = Index == 1 ? QStringLiteral("Desactivar Sonido Alarma")
                                              : QStringLiteral("Activar Sonido Alarma");
    m_services.panel.controls().ImgAlarmaTag[std::size_t(Index)] = true;
}

void StatusIcons::ImgFactura_Click()
{
    if (!stationStopped())
        return;
    m_services.facturas.CopiarFactura(0);
    m_services.receipt.ImprimirFacturaEquipo();
}

QString StatusIcons::ImgFactura_MouseMove()
{
    if (stationStopped())
        m_estado.ventana.LblFuncion3 = QStringLiteral("Imprimir Factura");
    // The tool tip pads the trimmed printer name with one space on each side, as the class's tool
    // tip constants are padded.
    return u' ' + shared::trimSpaces(m_services.facturas.FormatoFactura.Impresora.value()) + u' ';
}

void StatusIcons::ImgImpresora_Click()
{
    // No work-shift bypass: the print log is the administrator's.
    if (!m_services.functionLocks.ExisteFuncion(m_estado.bloqueo(kPrinterLockPosition), 0))
        return;
    m_services.printedPages.ImprimirContadorImpresora();
}

void StatusIcons::ImgImpresora_MouseMove()
{
    m_estado.ventana.LblFuncion3 = QStringLiteral("Abrir Detalle de Impresiones");
    m_services.panel.controls().ImgImpresoraTag = true;
}

} // namespace commands
