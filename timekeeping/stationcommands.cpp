#include "timekeeping/stationcommands.h"

#include "timekeeping/cardsessionclosing.h"
#include "timekeeping/stationdetails.h"
#include "timekeeping/stationhistories.h"

#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "shared/datetext.h"
#include "shared/values.h"

namespace timekeeping {

using shared::RecordVariant;

void startSession(ConsoleState &estado,
                  StationDetails &details,
                  int station,
                  const RecordVariant &Limite)
{
    shared::RegistroCronometro &r = estado.cronometro(station);
    r.Tiempo = RecordVariant::fromDate(shared::spanFromSeconds(-1));
    r.Limite = Limite;
    r.Detenido = 0;
    details.detalle(station) = RegistroDetalle::blank();
    // The session it replaces may have been charged just now: its extras go with that charge.
    details.saveDetailWithCharges(station);
}

void releaseCard(ConsoleState &estado,
                 StationDetails &details,
                 CardSessionClosing &cards,
                 int station)
{
    RegistroTarjeta &sesion = details.cardSession(station);
    if (estado.cronometro(station).Detenido == 0 && sesion.MinutosDisponibles != -1)
        cards.RegistrarConsumoTarjeta(station);
    sesion.MinutosDisponibles = -1;
}

bool ExisteUsuario(const ConsoleState &estado,
                   const StationDetails &details,
                   const QString &Documento)
{
    for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
        const RegistroTarjeta &sesion = details.cardSession(i);
        if (sesion.MinutosDisponibles != -1
            && shared::trimSpaces(sesion.Documento.value()) == Documento && estado.isLive(i)
            && estado.cronometro(i).Detenido == 0)
            return true;
    }
    return false;
}

void tellSessionMovedOff(platform::MessageBoxes &messageBoxes, int station, MovedOffCommand command)
{
    const QString label = stationLabel(station);
    QString refused;
    QString title;
    switch (command) {
    case MovedOffCommand::Continue:
        refused = QStringLiteral("no puede continuar en ") + label;
        title = QStringLiteral("Kronel - Continuar Cronómetro");
        break;
    case MovedOffCommand::Move:
        refused = QStringLiteral("no se puede mover otra vez desde ") + label;
        title = QStringLiteral("Kronel - Mover Cronómetro");
        break;
    case MovedOffCommand::AddTime:
        refused = QStringLiteral("no se le puede sumar tiempo en ") + label;
        title = QStringLiteral("Kronel - Sumar Tiempo");
        break;
    }
    messageBoxes.show(QStringLiteral("La sesión de ") + label
                          + QStringLiteral(" se movió a otro cronómetro y se cobra allí: ")
                          + refused + QStringLiteral(". Para usar ") + label
                          + QStringLiteral(" de nuevo, inicie una sesión nueva."),
                      title,
                      platform::MessageBoxes::Icon::Exclamation);
}

StationCommands::StationCommands(ConsoleState &estado, Services services)
    : m_estado(estado)
    , m_services(services)
{
}

bool StationCommands::stoppedSessionMayGoOn(int station, MovedOffCommand command)
{
    // A closed card session keeps its minutes left in the slot and has given them back to the
    // card. Once it has ended or moved away, the document that the slot keeps names no session
    // here: a card taken away by a move leaves its stop's entry voided, below.
    if (m_services.details.hasCardSession(station))
        return false;
    // A session moved off the station is charged where it went.
    if (m_services.histories.newestVoided(station)) {
        tellSessionMovedOff(m_services.messageBoxes, station, command);
        return false;
    }
    return true;
}

void StationCommands::CmdNew_Click()
{
    const int alive = m_estado.CronometrosCreados() - m_estado.CronometrosEliminados;
    if (alive >= ConsoleState::MaxCronometros)
        return;
    int s = 0;
    if (m_estado.CronometrosEliminados > 0) {
        for (int i = 1; i <= m_estado.CronometrosCreados() && s == 0; ++i) {
            if (m_estado.cronometro(i).Tiempo.isText(u"DEL"))
                s = i;
        }
    }
    if (s != 0) {
        // A revived slot keeps its number, caption, picture and place.
        StationButton &boton = m_estado.boton(s);
        boton.BackColor = colores::Ilimitado;
        boton.Tag = false;
        boton.Visible = true;
        --m_estado.CronometrosEliminados;
    } else {
        const int last = m_estado.CronometrosCreados();
        StationButton boton;
        boton.BackColor = colores::Ilimitado;
        const int previous = last == 0 ? room::kTemplateLeft : m_estado.boton(last).Left;
        boton.Left = previous + room::kButtonWidth;
        if (boton.Left > room::kWrapLeft)
            boton.Left = room::kTemplateLeft + room::kButtonWidth;
        boton.Top = room::kTemplateTop;
        s = m_estado.addStation(shared::RegistroCronometro(), boton);
        if (s == 0)
            return;
        m_services.avatars.MostrarAvatar(s);
    }
    m_estado.cronometro(s).Valor = {};
    m_estado.cronometro(s).Comando = 0;
    // Whatever card the slot held belongs to no station: a slot never created, or one set aside
    // at start-up, may still hold the card session of a console that ended, and reviving it
    // would run that card here beside wherever it runs now.
    m_services.details.cardSession(s) = StationDetails::noSession();
    startSession(m_estado, m_services.details, s, RecordVariant::fromText(QStringLiteral("OFF")));
    // The slot's detail lands with the table that shows its new station.
    m_services.histories.commitCharges();
}

void StationCommands::CmdDel_Click()
{
    const int s = m_estado.selectedStation();
    if (s == 0)
        return;
    const QString pregunta = QStringLiteral("¿Desea realmente eliminar el cronómetro \"")
        + stationLabel(s) + QStringLiteral("\"?");
    if (m_services.messageBoxes.ask(pregunta,
                                    QStringLiteral("Kronel - Eliminar Cronómetro"),
                                    platform::MessageBoxes::Icon::Exclamation,
                                    platform::MessageBoxes::Answer::No)
        != platform::MessageBoxes::Answer::Yes)
        return;
    m_services.histories.RegistrarSesion(s);
    m_services.details.cardSession(s).MinutosDisponibles = -1;
    m_estado.boton(s).Visible = false;
    m_estado.cronometro(s).Tiempo = RecordVariant::fromText(QStringLiteral("DEL"));
    ++m_estado.CronometrosEliminados;
    m_estado.CronometroSeleccionado = 0;
    m_estado.CronometroOrigen = 0;
    m_services.histories.commitCharges();
}

void StationCommands::CmdPause_Click()
{
    const int s = m_estado.selectedStation();
    if (s == 0)
        return;
    shared::RegistroCronometro &r = m_estado.cronometro(s);
    if (r.Detenido == 0) {
        m_services.histories.RegistrarSesion(s);
        m_estado.boton(s).BackColor = colores::Detenido;
        r.Detenido = -1;
        m_services.histories.commitCharges();
        return;
    }
    if (!stoppedSessionMayGoOn(s, MovedOffCommand::Continue))
        return;
    m_services.histories.RegistrarSeleccionado();
    m_services.histories.AnularHistorial(s);
    m_estado.boton(s).BackColor = runningColor(r.Limite);
    r.Detenido = 0;
    m_services.histories.commitCharges();
}

void StationCommands::CmdReset_Click()
{
    const int s = m_estado.selectedStation();
    if (s == 0)
        return;
    m_services.histories.RegistrarSeleccionado();
    releaseCard(m_estado, m_services.details, m_services.cards, s);
    m_estado.boton(s).BackColor = colores::Ilimitado;
    startSession(m_estado, m_services.details, s, RecordVariant::fromText(QStringLiteral("OFF")));
    m_services.histories.commitCharges();
}

bool StationCommands::CmdSleep_Click()
{
    if (m_estado.CronometroSeleccionado != 0) {
        m_estado.ventana.LstMinSleepVisible = true;
        return true;
    }
    // The flag is read as it stands: no message, and neither password nor work shift counts.
    if (m_estado.CronometrosCreados() != m_estado.CronometrosEliminados
        && m_estado.bloqueo(14) == 0)
        m_services.cardWindow.Mostrar();
    return false;
}

void StationCommands::CmdPC_Click(int station)
{
    if (!m_estado.isLive(station))
        return;
    const int s = station;
    m_estado.CronometroSeleccionado = quint8(s);
    StationButton &boton = m_estado.boton(s);
    if (boton.BackColor == colores::Ended) {
        boton.Caption = stationLabel(s);
        boton.BackColor = colores::Detenido;
    }
    const int o = m_estado.CronometroOrigen;
    if (o != 0 && o != s) {
        // A source deleted meanwhile has no session to give, and a stopped one moves only when
        // it could continue where it is.
        if (m_estado.cronometro(s).Detenido != 0 && m_estado.isLive(o)
            && (m_estado.cronometro(o).Detenido == 0
                || stoppedSessionMayGoOn(o, MovedOffCommand::Move)))
            moveSession(o, s);
        else
            m_estado.CronometroOrigen = 0;
    }
    m_estado.showDateHint(m_services.clock.now().date());
}

void StationCommands::moveSession(int o, int s)
{
    StationDetails &details = m_services.details;
    details.cardSession(s) = details.cardSession(o);
    details.cardSession(o).MinutosDisponibles = -1;
    shared::RegistroCronometro &source = m_estado.cronometro(o);
    if (source.Detenido == 0) {
        m_services.histories.RegistrarSesion(o);
        m_estado.boton(o).BackColor = colores::Detenido;
        source.Detenido = -1;
    }
    m_services.histories.AnularHistorial(o);
    m_estado.boton(s).BackColor = runningColor(source.Limite);
    shared::RegistroCronometro &destino = m_estado.cronometro(s);
    destino.Tiempo = source.Tiempo;
    destino.Limite = source.Limite;
    // The charge, the extras and their notes went with the session, and its entry here is
    // voided: the station it left has nothing to collect or to list, on its button or its
    // receipt. Both details land with the void, so that a kill leaves the session and its extras
    // on one station, once.
    details.detalle(s) = details.detalle(o);
    details.saveDetailWithCharges(s);
    source.Valor = {};
    details.detalle(o) = RegistroDetalle::blank();
    details.saveDetailWithCharges(o);
    m_services.histories.RegistrarSeleccionado();
    destino.Detenido = 0;
    m_services.histories.commitCharges();
}

void StationCommands::CmdPC_MouseDown(int station)
{
    if (m_estado.ImgIndicador[2] || !m_estado.isLive(station))
        return;
    m_grabX = m_x;
    m_grabY = m_y;
    m_estado.ventana.dragging = true;
    m_estado.ventana.LblSelPCVisible = false;
}

void StationCommands::CmdPC_MouseMove(int station, int x, int y)
{
    if (m_estado.ImgIndicador[2] || !m_estado.isLive(station))
        return;
    m_x = x;
    m_y = y;
    if (!m_estado.ventana.dragging)
        return;
    StationButton &boton = m_estado.boton(station);
    boton.Left += x - m_grabX;
    boton.Top += y - m_grabY;
    m_estado.ventana.LblSelPCVisible = false;
}

void StationCommands::CmdPC_MouseUp(int station)
{
    m_estado.ventana.dragging = false;
    m_estado.ventana.LblSelPCVisible = false;
    if (!m_estado.isLive(station))
        return;
    StationButton &boton = m_estado.boton(station);
    boton.keepInRoom();
}

QString StationCommands::ToolTipText(int station) const
{
    if (!m_estado.hasStation(station))
        return {};
    const shared::RegistroCronometro &r = m_estado.cronometro(station);
    const std::optional<qint64> tiempo = shared::spanSeconds(r.Tiempo.date());
    if (!r.Limite.isDate())
        return u' ' + shared::spanText(r.Tiempo.date()) + u' ';
    const std::optional<qint64> limite = shared::spanSeconds(r.Limite.date());
    if (!tiempo || !limite)
        return {};
    return u' ' + shared::spanText(shared::spanFromSeconds(*limite - *tiempo))
        + QStringLiteral(" CR ");
}

void StationCommands::CmdNew_MouseMove()
{
    const int alive = m_estado.CronometrosCreados() - m_estado.CronometrosEliminados;
    m_estado.ventana.LblFuncion3
        = QStringLiteral("Crear Cronómetro (%1/%2)").arg(alive).arg(ConsoleState::MaxCronometros);
}

void StationCommands::CmdDel_MouseMove()
{
    m_estado.ventana.LblFuncion3 = QStringLiteral("Eliminar Cronómetro");
}

void StationCommands::CmdPause_MouseMove()
{
    m_estado.ventana.LblFuncion3 = QStringLiteral("Detener (Tarifar) / Continuar");
}

void StationCommands::CmdReset_MouseMove()
{
    m_estado.ventana.LblFuncion3 = QStringLiteral("Tiempo Ilimitado");
    m_estado.ventana.LstMinSleepVisible = false;
}

void StationCommands::CmdSleep_MouseMove()
{
    m_estado.ventana.LblFuncion3 = QStringLiteral("Tiempo Programado / Prepago");
}

} // namespace timekeeping
