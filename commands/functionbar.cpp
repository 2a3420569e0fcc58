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

int FunctionBar::estacionSeleccionada() const
{
    const int s = m_estado.CronometroSeleccionado;
    return m_estado.hasStation(s) ? s : 0;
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
    const int s = estacionSeleccionada();
    // Time is never added to a session that a prepaid card pays.
    if (s == 0 || m_services.details.tieneSesionTarjeta(s))
        return;
    m_estado.CronometroOrigen = 0;
    timekeeping::BotonEstacion &boton = m_estado.boton(s);
    boton.Tag = !boton.Tag;
}

void FunctionBar::mover()
{
    const int s = estacionSeleccionada();
    if (s == 0)
        return;
    m_estado.boton(s).Tag = false;
    m_estado.CronometroOrigen = m_estado.CronometroOrigen != 0 ? 0 : quint8(s);
}

QStringList FunctionBar::CboEquipo(int *elegido) const
{
    QStringList items { QStringLiteral("Otro") };
    if (m_services.invoices.ImgFacturaVisible)
        items.append(QStringLiteral("Otro/Factura"));
    int indice = 0;
    for (int i = 1; i <= m_estado.CronometrosCreados(); ++i) {
        if (!m_estado.isLive(i))
            continue;
        if (i == m_estado.CronometroSeleccionado)
            indice = int(items.size());
        items.append(timekeeping::etiquetaEstacion(i));
    }
    if (elegido != nullptr)
        *elegido = indice;
    return items;
}

void FunctionBar::extras()
{
    if (!m_services.extras.CargarValorExtra()) {
        // One more try, through the key, as the table may have been written meanwhile.
        if (!m_reintentando) {
            const QScopedValueRollback reintento(m_reintentando, true);
            emit commandKey(kKeyE, kCtrl);
        }
        return;
    }
    showDateHint();
    int elegido = 0;
    const QStringList equipos = CboEquipo(&elegido);
    m_services.extras.MostrarVenta(equipos, elegido);
}

void FunctionBar::notas()
{
    const int s = estacionSeleccionada();
    if (s == 0)
        return;
    showDateHint();
    const ExtrasWindow::Notas notas {
        QStringLiteral("Kronel  -  Notas Cronómetro"),
        shared::trimSpaces(m_services.details.detalle(s).Detalle.value()),
        QStringLiteral("GUARDAR NOTAS ") + timekeeping::etiquetaEstacion(s),
    };
    m_services.extras.MostrarNotas(s, notas);
}

void FunctionBar::LblFuncion_MouseMove(int index)
{
    QString &pista = m_estado.ventana.LblFuncion3;
    switch (index) {
    case kMenu:
        pista = QStringLiteral("Abrir Menú de Funciones");
        break;
    case kSumar:
        pista = QStringLiteral("Sumar Tiempo Programado");
        break;
    case kMover:
        pista = QStringLiteral("Mover Cronómetro");
        break;
    case kPista:
        if (!m_estado.ventana.LblFuncion3Opaco)
            showDateHint();
        break;
    case kExtras:
        pista = QStringLiteral("Registrar Extras");
        break;
    case kNotas:
        pista = QStringLiteral("Escribir Notas");
        break;
    default:
        break;
    }
}

} // namespace commands
