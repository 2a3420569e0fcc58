/*
 * Carries out the main window's function bar. A click index is dispatched to the menu window or to
 * one of the station commands. A hover writes the matching hint into ConsoleState's hint line or
 * shows the date there. The station commands act on the selected station, where 0 means none and
 * makes them return at once. The extras command may re-enter itself through the commandKey signal,
 * and m_retrying keeps that to one extra try.
 */
#include "commands/functionbar.h"

#include "reports/invoicesettings.h"
#include "timekeeping/stationdetails.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/values.h"

#include <QScopedValueRollback>

namespace commands {

namespace {

constexpr int kKeyE = 69;
constexpr int kCtrl = 2;

} // namespace

FunctionBar::FunctionBar(timekeeping::ConsoleState &estado, Services services)
    : m_estado(estado)
    , m_services(services)
{
}

void FunctionBar::showDateHint()
{
    m_estado.showDateHint(m_services.clock.now().date());
}

void FunctionBar::LblFuncion_Click(int index)
{
    switch (index) {
    case kMenu:
        m_services.menu.Mostrar();
        break;
    case kSumar:
        sumar();
        break;
    case kMover:
        mover();
        break;
    case kExtras:
        extras();
        break;
    case kNotas:
        notas();
        break;
    default:
        break;
    }
}

void FunctionBar::sumar()
{
    const int s = m_estado.selectedStation();
    // Time is never added to a session that a prepaid card pays.
    if (s == 0 || m_services.details.hasCardSession(s))
        return;
    // Adding time cancels any pending move and then toggles the station's Tag.
    m_estado.CronometroOrigen = 0;
    timekeeping::StationButton &boton = m_estado.boton(s);
    boton.Tag = !boton.Tag;
}

void FunctionBar::mover()
{
    const int s = m_estado.selectedStation();
    if (s == 0)
        return;
    m_estado.boton(s).Tag = false;
    // A second press cancels the move: if an origin is set it goes back to 0, otherwise station s
    // becomes the origin, so with s = 3 the origin goes 0, then 3, then 0 again.
    m_estado.CronometroOrigen = m_estado.CronometroOrigen != 0 ? 0 : quint8(s);
}

QStringList FunctionBar::CboEquipo(int *chosen) const
{
    QStringList items { QStringLiteral("Otro") };
    if (m_services.invoices.ImgFacturaVisible)
        items.append(QStringLiteral("Otro/Factura"));
    // Index 0, "Otro", stays chosen when the selected station is not among the live ones.
    int index = 0;
    for (int i = 1; i <= m_estado.CronometrosCreados(); ++i) {
        if (!m_estado.isLive(i))
            continue;
        if (i == m_estado.CronometroSeleccionado)
            index = int(items.size());
        items.append(timekeeping::stationLabel(i));
    }
    if (chosen != nullptr)
        *chosen = index;
    return items;
}

void FunctionBar::extras()
{
    if (!m_services.extras.CargarValorExtra()) {
        // One more try, through the key, as the table may have been written meanwhile.
        if (!m_retrying) {
            // m_retrying is true only while the key is being handled. If handling it leads back
            // here and the load fails again, no second key is sent, and the flag resets when this
            // block ends.
            const QScopedValueRollback retry(m_retrying, true);
            emit commandKey(kKeyE, kCtrl);
        }
        return;
    }
    showDateHint();
    int chosen = 0;
    const QStringList equipos = CboEquipo(&chosen);
    m_services.extras.showSale(equipos, chosen);
}

void FunctionBar::notas()
{
    const int s = m_estado.selectedStation();
    if (s == 0)
        return;
    showDateHint();
    const ExtrasWindow::Notas notas {
        QStringLiteral("Kronel  -  Notas Cronómetro"),
        shared::trimSpaces(m_services.details.detalle(s).Detalle.value()),
        QStringLiteral("GUARDAR NOTAS ") + timekeeping::stationLabel(s),
    };
    m_services.extras.showNotes(s, notas);
}

void FunctionBar::LblFuncion_MouseMove(int index)
{
    QString &hint = m_estado.ventana.LblFuncion3;
    switch (index) {
    case kMenu:
        hint = QStringLiteral("Abrir Menú de Funciones");
        break;
    case kSumar:
        hint = QStringLiteral("Sumar Tiempo Programado");
        break;
    case kMover:
        hint = QStringLiteral("Mover Cronómetro");
        break;
    case kHintLabel:
        // Over the hint line itself, the date appears only while the line isn't held opaque;
        // otherwise its text stays as it is.
        if (!m_estado.ventana.LblFuncion3Opaque)
            showDateHint();
        break;
    case kExtras:
        hint = QStringLiteral("Registrar Extras");
        break;
    case kNotas:
        hint = QStringLiteral("Escribir Notas");
        break;
    default:
        break;
    }
}

} // namespace commands
