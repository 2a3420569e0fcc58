/*
 * Opens the extras window for a sale or for a station's notes. `CargarValorExtra` builds a fresh
 * `ExtrasSale` and loads it from the rate tables; `showSale` needs that call first and does
 * nothing without it. `showNotes` works on a local `ExtrasSale` that is dropped afterwards, so
 * notes never touch the loaded sale.
 */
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
    m_sale = std::make_unique<ExtrasSale>(m_services);
    return m_sale->cargar(m_tarifas.LineasExtras);
}

void ExtrasSaleWindow::showSale(const QStringList &CboEquipo, int chosenStation)
{
    if (!m_sale)
        return;
    Form2 ventana(*m_sale, m_services.details, m_parent);
    ventana.showSale(CboEquipo, chosenStation);
    ventana.exec();
}

void ExtrasSaleWindow::showNotes(int station, const Notas &notas)
{
    ExtrasSale noSale(m_services);
    Form2 ventana(noSale, m_services.details, m_parent);
    ventana.showNotes(station, notas);
    ventana.exec();
}

} // namespace sales
