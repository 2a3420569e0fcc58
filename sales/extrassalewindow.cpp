#include "extrassalewindow.h"

#include "form2.h"

#include "timekeeping/ratetables.h"

namespace sales {

ExtrasSaleWindow::ExtrasSaleWindow(ExtrasSale::Services services,
                                   const timekeeping::RateTables &tarifas,
                                   QWidget *parent)
    : m_services(std::move(services))
    , m_tarifas(tarifas)
    , m_parent(parent)
{
}

ExtrasSaleWindow::~ExtrasSaleWindow() = default;

bool ExtrasSaleWindow::CargarValorExtra()
{
    m_venta = std::make_unique<ExtrasSale>(m_services);
    return m_venta->cargar(m_tarifas.LineasExtras);
}

void ExtrasSaleWindow::MostrarVenta(const QStringList &CboEquipo, int equipoElegido)
{
    if (!m_venta)
        return;
    Form2 ventana(*m_venta, m_services.details, m_parent);
    ventana.mostrarVenta(CboEquipo, equipoElegido);
    ventana.exec();
}

void ExtrasSaleWindow::MostrarNotas(int station, const Notas &notas)
{
    ExtrasSale sinVenta(m_services);
    Form2 ventana(sinVenta, m_services.details, m_parent);
    ventana.mostrarNotas(station, notas);
    ventana.exec();
}

} // namespace sales
