/*
 * Opens a new card window for each request and turns the window's answer into the console's
 * current card.
 */
#include "sales/cardwindowopener.h"

#include "timekeeping/consolestate.h"

#include <utility>

namespace sales {

CardWindowOpener::CardWindowOpener(QString programFolder,
                                   Form5Services services,
                                   Tables tables,
                                   std::function<bool()> invoiceOn,
                                   CardReceipt &factura)
    : m_programFolder(std::move(programFolder))
    , m_services(services)
    , m_tables(tables)
    , m_invoiceOn(std::move(invoiceOn))
    , m_factura(factura)
{
}

qint32 CardWindowOpener::Mostrar()
{
    timekeeping::ConsoleState &estado = m_tables.estado;
    // The receipt is offered only when an invoice check was given and it returns true; otherwise
    // the window gets none.
    Form5 form(m_programFolder,
               estado,
               m_tables.details,
               m_tables.charges,
               m_tables.tarifas,
               m_services,
               m_invoiceOn && m_invoiceOn() ? &m_factura : nullptr);
    emit windowOpening(&form);
    form.exec();
    const qint32 minutos = form.answer();
    // When a station is selected, the console takes the edited card, with its minutes set to the
    // window's answer.
    if (estado.selectedStation() != 0) {
        estado.TarjetaActual = form.editor().TarjetaActual;
        estado.TarjetaActual.MinutosDisponibles = minutos;
    }
    return minutos;
}

} // namespace sales
