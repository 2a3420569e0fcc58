#include "sales/cardwindowopener.h"

#include "timekeeping/consolestate.h"

namespace sales {

CardWindowOpener::CardWindowOpener(QString programFolder, Form5Services services)
    : m_programFolder(std::move(programFolder))
    , m_services(services)
{
}

void CardWindowOpener::bind(timekeeping::ConsoleState &estado,
                            timekeeping::StationDetails &details,
                            const timekeeping::RateTables &tarifas,
                            std::function<bool()> facturaVisible,
                            CardReceipt &factura,
                            QWidget *parent)
{
    m_estado = &estado;
    m_details = &details;
    m_tarifas = &tarifas;
    m_facturaVisible = std::move(facturaVisible);
    m_factura = &factura;
    m_parent = parent;
}

qint32 CardWindowOpener::Mostrar()
{
    if (m_estado == nullptr)
        return -1;
    Form5 form(m_programFolder,
               *m_estado,
               *m_details,
               *m_tarifas,
               m_services,
               m_facturaVisible && m_facturaVisible() ? m_factura : nullptr,
               m_parent);
    form.exec();
    const qint32 minutos = form.respuesta();
    if (m_estado->hasStation(m_estado->CronometroSeleccionado)) {
        m_estado->TarjetaActual = form.editor().TarjetaActual;
        m_estado->TarjetaActual.MinutosDisponibles = minutos;
    }
    return minutos;
}

} // namespace sales
