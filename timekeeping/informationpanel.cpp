#include "timekeeping/informationpanel.h"

#include "timekeeping/ratetables.h"
#include "timekeeping/stationdetails.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/values.h"

namespace timekeeping {

InformationPanel::InformationPanel(ConsoleState &estado, Services services)
    : m_estado(estado)
    , m_services(services)
{
}

int InformationPanel::estacionSeleccionada() const
{
    const int s = m_estado.CronometroSeleccionado;
    return m_estado.hasStation(s) ? s : 0;
}

void InformationPanel::showDateHint()
{
    m_estado.showDateHint(m_services.clock.now().date());
}

void InformationPanel::everyTick()
{
    const int s = estacionSeleccionada();
    if (s != 0)
        tickConEstacion(s);
    else
        tickSinEstacion();
}

void InformationPanel::tickConEstacion(int s)
{
    ControlesPanel &c = m_controles;
    const shared::RegistroCronometro &r = m_estado.cronometro(s);
    const RegistroDetalle &detalle = m_services.details.detalle(s);
    c.SumarVisible = !m_services.details.tieneSesionTarjeta(s);
    if (const std::optional<shared::Currency> total = r.Valor.plus(detalle.ValorExtras)) {
        c.LblInfoDer
            = QString(m_services.tarifas.SimboloMoneda) + u' ' + shared::amountText(*total) + u' ';
    }
    if (r.Detenido == -1 && c.LblInfoDerLeft < ControlesPanel::kDerFuera)
        c.LblInfoDerLeft += ControlesPanel::kDerPaso;
    else if (r.Detenido == 0 && c.LblInfoDerLeft > ControlesPanel::kDerDentro)
        c.LblInfoDerLeft -= ControlesPanel::kDerPaso;
    if (c.LblFuncionTop > ControlesPanel::kFuncionFuera)
        c.LblFuncionTop -= ControlesPanel::kFuncionPaso;

    ControlesVentana &v = m_estado.ventana;
    const BotonEstacion &boton = m_estado.boton(s);
    if (!boton.Visible) {
        v.LblSelPCVisible = false;
    } else if (!v.LblSelPCVisible && !v.arrastrando) {
        v.LblSelPCLeft = boton.Left - kMarcoBorde;
        v.LblSelPCTop = boton.Top - kMarcoBorde;
        v.LblSelPCVisible = true;
    }
}

void InformationPanel::tickSinEstacion()
{
    ControlesPanel &c = m_controles;
    if (c.LblInfoDerLeft > ControlesPanel::kDerDentro)
        c.LblInfoDerLeft -= ControlesPanel::kDerPaso;
    if (c.LblFuncionTop < ControlesPanel::kFuncionDentro)
        c.LblFuncionTop += ControlesPanel::kFuncionPaso;
    m_estado.ventana.LblSelPCVisible = false;
}

bool InformationPanel::moving() const
{
    const ControlesPanel &c = m_controles;
    const ControlesVentana &v = m_estado.ventana;
    return estacionSeleccionada() != 0 || v.arrastrando || v.LblSelPCVisible
        || c.LblInfoDerLeft > ControlesPanel::kDerDentro
        || c.LblFuncionTop < ControlesPanel::kFuncionDentro;
}

void InformationPanel::everySecond()
{
    const int s = estacionSeleccionada();
    if (s != 0)
        segundoConEstacion(s);
    else
        segundoSinEstacion();
    ControlesPanel &c = m_controles;
    c.ImgImpresoraBorde = c.ImgImpresoraTag;
    c.ImgAlarmaBorde = c.ImgAlarmaTag[0] || c.ImgAlarmaTag[1];
}

void InformationPanel::segundoConEstacion(int s)
{
    ControlesPanel &c = m_controles;
    const shared::RegistroCronometro &r = m_estado.cronometro(s);
    RegistroDetalle &detalle = m_services.details.detalle(s);
    const RegistroTarjeta &tarjeta = m_services.details.sesionTarjeta(s);
    const bool conTarjeta = tarjeta.MinutosDisponibles != -1;
    const QString etiqueta = etiquetaEstacion(s) + QStringLiteral("   ");

    // A member that holds no time (a damaged record) leaves the line as it was.
    const std::optional<qint64> tiempo = shared::spanSeconds(r.Tiempo.date());
    if (!r.Limite.isDate()) {
        c.LblInfoCR.clear();
        if (r.Tiempo.isDate() || r.Tiempo.isEmpty())
            c.LblInfo = etiqueta + shared::spanText(r.Tiempo.date());
    } else {
        if (!conTarjeta)
            c.LblInfoCR = shared::shortSpanText(r.Limite.date());
        const std::optional<qint64> limite = shared::spanSeconds(r.Limite.date());
        if (tiempo && limite) {
            c.LblInfo = etiqueta + shared::spanText(shared::spanFromSeconds(*limite - *tiempo))
                + QStringLiteral(" CR");
        }
    }

    ControlesVentana &v = m_estado.ventana;
    if (!m_estado.boton(s).Tag && m_estado.CronometroOrigen == 0) {
        v.LblFuncion3Opaco = false;
        c.LblInfoIzq.clear();
    } else {
        v.LblFuncion3Opaco = true;
        if (m_estado.CronometroOrigen != 0) {
            v.LblFuncion3 = QStringLiteral("Seleccione Destino Cronómetro");
            c.LblInfoIzq = QStringLiteral("M-");
        } else {
            v.LblFuncion3 = QStringLiteral("Seleccione Tiempo Programado");
            c.LblInfoIzq = QStringLiteral("M+");
        }
    }
    if (conTarjeta) {
        c.LblInfoIzq.prepend(QStringLiteral("PREPAGO     "));
        c.LblInfoCR = QStringLiteral("PUNTOS ") + QString::number(tarjeta.Puntos);
    }
    if (detalle.Bonus == -1)
        c.LblInfoIzq.prepend(QStringLiteral("BONUS     "));
    const QString notas = shared::trimSpaces(detalle.Detalle.value());
    if (detalle.Detalle.isAssigned() && notas != detalle.Detalle.value())
        detalle.Detalle = shared::FixedText(notas);
    c.NotasRojas = !notas.isEmpty();
    if (detalle.ValorExtras > shared::Currency())
        c.LblInfoIzq.prepend(u'+' + QString(m_services.tarifas.SimboloMoneda)
                             + QStringLiteral("     "));
    if (r.Detenido == -1)
        c.ImgFacturaBorde = true;
    else if (r.Detenido == 0)
        c.ImgFacturaBorde = false;
}

void InformationPanel::segundoSinEstacion()
{
    ControlesPanel &c = m_controles;
    c.ImgFacturaBorde = false;
    m_estado.ventana.LblFuncion3Opaco = false;
    c.LblInfoIzq.clear();
    c.LblInfoCR.clear();
    c.LblInfo = shared::clockText12(m_services.clock.now().time());
}

void InformationPanel::Form_Click()
{
    m_estado.CronometroSeleccionado = 0;
    showDateHint();
}

void InformationPanel::Form_DblClick()
{
    if (m_services.functionLocks.ExisteFuncion(m_estado.bloqueo(2), m_estado.EstadoTurno))
        m_services.panelReports.ImprimirValorTotal();
}

void InformationPanel::PctInfo_DblClick()
{
    const int s = m_estado.CronometroSeleccionado;
    if (s == 0)
        return;
    if (m_services.functionLocks.ExisteFuncion(m_estado.bloqueo(3), m_estado.EstadoTurno))
        m_services.panelReports.ImprimirRegistroPC(s);
}

void InformationPanel::puntero()
{
    ControlesVentana &v = m_estado.ventana;
    if (!v.LblFuncion3Opaco)
        showDateHint();
    v.LstMinSleepVisible = false;
    m_controles.ImgImpresoraTag = false;
    m_controles.ImgAlarmaTag = {};
}

void InformationPanel::Form_MouseMove()
{
    puntero();
    // A deleted slot stays hidden: its button would run a station that no longer exists.
    const int s = estacionSeleccionada();
    if (s != 0 && !m_estado.cronometro(s).Tiempo.isText(u"DEL"))
        m_estado.boton(s).Visible = true;
}

void InformationPanel::PctInfo_MouseMove()
{
    puntero();
}

void InformationPanel::LblAutor_MouseMove()
{
    m_estado.ventana.LblFuncion3 = QStringLiteral("Actualizar Kronel");
}

} // namespace timekeeping
