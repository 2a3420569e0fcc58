/*
 * Keeps the information panel's control state (m_controls) and updates the window controls held in
 * the shared ConsoleState. everyTick animates: it moves the amount label and the sliding function
 * labels one step per tick toward their out or in positions. everySecond rewrites the panel texts,
 * prefixes and borders for the selected station, or shows the clock when no station is selected.
 * moving tells whether the tick still has work. The click and pointer handlers clear or set
 * selection, tags and hints, and printing passes through the function locks first.
 */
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

void InformationPanel::showDateHint()
{
    m_estado.showDateHint(m_services.clock.now().date());
}

void InformationPanel::everyTick()
{
    // A selected station of 0 means that none is selected.
    const int s = m_estado.selectedStation();
    if (s != 0)
        tickWithStation(s);
    else
        tickWithoutStation();
}

void InformationPanel::tickWithStation(int s)
{
    PanelControls &c = m_controls;
    const shared::RegistroCronometro &r = m_estado.cronometro(s);
    const RegistroDetalle &detalle = m_services.details.detalle(s);
    // The add label is hidden while the station has a card session.
    c.AddLabelVisible = !m_services.details.hasCardSession(s);
    // When the sum of time value and extras yields no value, the label keeps its previous amount.
    if (const std::optional<shared::Currency> total = r.Valor.plus(detalle.ValorExtras)) {
        c.LblInfoDer
            = QString(m_services.tarifas.SimboloMoneda) + u' ' + shared::amountText(*total) + u' ';
    }
    // The amount label moves one kRightStep per tick while the station is stopped (-1) and moves
    // back while it runs (0); other values of Detenido leave it still. The limit is tested before
    // each step, so the last step can pass the limit.
    if (r.Detenido == -1 && c.LblInfoDerLeft < PanelControls::kRightOut)
        c.LblInfoDerLeft += PanelControls::kRightStep;
    else if (r.Detenido == 0 && c.LblInfoDerLeft > PanelControls::kRightIn)
        c.LblInfoDerLeft -= PanelControls::kRightStep;
    if (c.LblFuncionTop > PanelControls::kFunctionOut)
        c.LblFuncionTop -= PanelControls::kFunctionStep;

    WindowControls &v = m_estado.ventana;
    const StationButton &boton = m_estado.boton(s);
    // A hidden button also hides the selection frame.
    if (!boton.Visible) {
        v.LblSelPCVisible = false;
    } else if (!v.LblSelPCVisible && !v.dragging) {
        v.LblSelPCLeft = boton.Left - kFrameBorder;
        v.LblSelPCTop = boton.Top - kFrameBorder;
        v.LblSelPCVisible = true;
    }
}

void InformationPanel::tickWithoutStation()
{
    PanelControls &c = m_controls;
    if (c.LblInfoDerLeft > PanelControls::kRightIn)
        c.LblInfoDerLeft -= PanelControls::kRightStep;
    if (c.LblFuncionTop < PanelControls::kFunctionIn)
        c.LblFuncionTop += PanelControls::kFunctionStep;
    m_estado.ventana.LblSelPCVisible = false;
}

bool InformationPanel::moving() const
{
    const PanelControls &c = m_controls;
    const WindowControls &v = m_estado.ventana;
    // True while anything is still to animate: a selection, a drag, a visible frame, or a label
    // that is not yet back in its rest position.
    return m_estado.selectedStation() != 0 || v.dragging || v.LblSelPCVisible
        || c.LblInfoDerLeft > PanelControls::kRightIn
        || c.LblFuncionTop < PanelControls::kFunctionIn;
}

void InformationPanel::everySecond()
{
    const int s = m_estado.selectedStation();
    if (s != 0)
        secondWithStation(s);
    else
        secondWithoutStation();
    // The borders copy the tags once a second, so after pointerMoved clears the tags the borders
    // go off at the next second.
    PanelControls &c = m_controls;
    c.ImgImpresoraBorder = c.ImgImpresoraTag;
    c.ImgAlarmaBorder = c.ImgAlarmaTag[0] || c.ImgAlarmaTag[1];
}

void InformationPanel::secondWithStation(int s)
{
    PanelControls &c = m_controls;
    const shared::RegistroCronometro &r = m_estado.cronometro(s);
    RegistroDetalle &detalle = m_services.details.detalle(s);
    const RegistroTarjeta &tarjeta = m_services.details.cardSession(s);
    // MinutosDisponibles -1 means there is no card session.
    const bool withCard = tarjeta.MinutosDisponibles != -1;
    const QString label = stationLabel(s) + QStringLiteral("   ");

    // A member that holds no time (a damaged record) leaves the line as it was.
    const std::optional<qint64> tiempo = shared::spanSeconds(r.Tiempo.date());
    // Without a limit the line shows elapsed time. With a limit it shows the remainder: a
    // 1800-second limit with 600 seconds elapsed shows 1200 seconds followed by " CR".
    if (!r.Limite.isDate()) {
        c.LblInfoCR.clear();
        if (r.Tiempo.isDate() || r.Tiempo.isEmpty())
            c.LblInfo = label + shared::spanText(r.Tiempo.date());
    } else {
        if (!withCard)
            c.LblInfoCR = shared::shortSpanText(r.Limite.date());
        const std::optional<qint64> limite = shared::spanSeconds(r.Limite.date());
        if (tiempo && limite) {
            c.LblInfo = label + shared::spanText(shared::spanFromSeconds(*limite - *tiempo))
                + QStringLiteral(" CR");
        }
    }

    WindowControls &v = m_estado.ventana;
    // The hint line turns opaque when the station's button is tagged or a timer origin is set; a
    // set origin takes precedence and shows the M- prompt.
    if (!m_estado.boton(s).Tag && m_estado.CronometroOrigen == 0) {
        v.LblFuncion3Opaque = false;
        c.LblInfoIzq.clear();
    } else {
        v.LblFuncion3Opaque = true;
        if (m_estado.CronometroOrigen != 0) {
            v.LblFuncion3 = QStringLiteral("Seleccione Destino Cronómetro");
            c.LblInfoIzq = QStringLiteral("M-");
        } else {
            v.LblFuncion3 = QStringLiteral("Seleccione Tiempo Programado");
            c.LblInfoIzq = QStringLiteral("M+");
        }
    }
    // The prefixes are prepended in order, so the final text reads "+symbol     BONUS     PREPAGO
    // M+". A card session also replaces the CR line with the card's points.
    if (withCard) {
        c.LblInfoIzq.prepend(QStringLiteral("PREPAGO     "));
        c.LblInfoCR = QStringLiteral("PUNTOS ") + QString::number(tarjeta.Puntos);
    }
    if (detalle.Bonus == -1)
        c.LblInfoIzq.prepend(QStringLiteral("BONUS     "));
    // The trimmed notes are stored back only when trimming changed them, so an unchanged record is
    // not rewritten every second.
    const QString notas = shared::trimSpaces(detalle.Detalle.value());
    if (detalle.Detalle.isAssigned() && notas != detalle.Detalle.value())
        detalle.Detalle = shared::FixedText(notas);
    c.NotesLabelRed = !notas.isEmpty();
    if (detalle.ValorExtras > shared::Currency())
        c.LblInfoIzq.prepend(u'+' + QString(m_services.tarifas.SimboloMoneda)
                             + QStringLiteral("     "));
    // The invoice border follows Detenido -1 or 0; any other value keeps the previous border.
    if (r.Detenido == -1)
        c.ImgFacturaBorder = true;
    else if (r.Detenido == 0)
        c.ImgFacturaBorder = false;
}

void InformationPanel::secondWithoutStation()
{
    PanelControls &c = m_controls;
    c.ImgFacturaBorder = false;
    m_estado.ventana.LblFuncion3Opaque = false;
    c.LblInfoIzq.clear();
    c.LblInfoCR.clear();
    // With no station selected, the info line shows the 12-hour clock time.
    c.LblInfo = shared::clockText12(m_services.clock.now().time());
}

void InformationPanel::Form_Click()
{
    // A click on the window background clears the selection and puts the date back in the hint
    // line.
    m_estado.CronometroSeleccionado = 0;
    showDateHint();
}

void InformationPanel::Form_DblClick()
{
    // Lock flag 2 and the shift state pass through the gate; when the function is locked, the gate
    // has already shown its message and nothing is printed.
    if (m_services.functionLocks.ExisteFuncion(m_estado.bloqueo(2), m_estado.EstadoTurno))
        m_services.panelReports.ImprimirValorTotal();
}

void InformationPanel::PctInfo_DblClick()
{
    const int s = m_estado.CronometroSeleccionado;
    // Nothing is printed without a selected station; lock flag 3 guards this report.
    if (s == 0)
        return;
    if (m_services.functionLocks.ExisteFuncion(m_estado.bloqueo(3), m_estado.EstadoTurno))
        m_services.panelReports.ImprimirRegistroPC(s);
}

void InformationPanel::pointerMoved()
{
    WindowControls &v = m_estado.ventana;
    // The date replaces the hint only when the hint line is not opaque, so a selection prompt
    // stays visible.
    if (!v.LblFuncion3Opaque)
        showDateHint();
    // Any pointer move hides the programmed-time list and clears the printer and alarm tags.
    v.LstMinSleepVisible = false;
    m_controls.ImgImpresoraTag = false;
    m_controls.ImgAlarmaTag = {};
}

void InformationPanel::Form_MouseMove()
{
    pointerMoved();
    // A deleted slot stays hidden: its button would run a station that no longer exists.
    const int s = m_estado.selectedStation();
    if (s != 0 && !m_estado.cronometro(s).Tiempo.isText(u"DEL"))
        m_estado.boton(s).Visible = true;
}

void InformationPanel::PctInfo_MouseMove()
{
    pointerMoved();
}

void InformationPanel::LblAutor_MouseMove()
{
    // Only the hint text changes; opacity and tags are left as they are.
    m_estado.ventana.LblFuncion3 = QStringLiteral("Actualizar Kronel");
}

} // namespace timekeeping
