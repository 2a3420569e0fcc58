#pragma once

#include "registrotarjeta.h"

#include "shared/datetext.h"
#include "shared/registrocronometro.h"
#include "shared/values.h"

#include <QDate>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>

namespace timekeeping {

// Station button colours, as the platform writes them (&H00BBGGRR).
namespace colores {
constexpr quint32 Ilimitado = 0x00F000; // running, unlimited time
constexpr quint32 Programado = 0x00DFFF; // running a countdown or a prepaid card
constexpr quint32 Detenido = 0xFFFF00; // stopped and charged
constexpr quint32 Ended = 0xFFFFC0; // countdown ended while another station was selected
constexpr quint32 Alarma = 0x8080FF; // the network alarm cannot reach the station
} // namespace colores

// The colour of a running station's button by its limit.
inline quint32 runningColor(const shared::RecordVariant &Limite)
{
    return Limite.isText(u"OFF") ? colores::Ilimitado : colores::Programado;
}

// A station's label, as its button and the panel show it: "EQ #05".
inline QString stationLabel(int station)
{
    return QStringLiteral("EQ #") + shared::zeroPadded(station, 2);
}

// The room plan the station buttons stand in, in twips.
namespace room {
constexpr int kMaxLeft = 8760; // a button's place stays inside the room
constexpr int kMaxTop = 4020;
constexpr int kTemplateLeft = -540; // `CmdPC`(0), the hidden template
constexpr int kTemplateTop = 0;
constexpr int kButtonWidth = 615;
constexpr int kButtonHeight = 825;
constexpr int kWrapLeft = 8700; // a new button further right starts a new row
} // namespace room

// What a station button `CmdPC`(i) keeps of its station: the window shows it, the rules change it.
struct StationButton
{
    quint32 BackColor = colores::Detenido;
    QString Caption;
    bool Tag = false; // the add-time mode is armed ("True")
    bool Visible = true;
    int Left = 0; // twips
    int Top = 0; // twips
    int Avatar = 0; // the avatar number whose picture it shows; 0 the built-in picture

    // Brings the button back inside the room.
    void keepInRoom()
    {
        Left = std::clamp(Left, 0, room::kMaxLeft);
        Top = std::clamp(Top, 0, room::kMaxTop);
    }

    friend bool operator==(const StationButton &, const StationButton &) = default;
};

// The colour that shows a station's state on its button: running by its limit; stopped, in
// the paler cyan while its caption still marks a countdown that ended unseen.
inline quint32 stateColor(const shared::RegistroCronometro &registro, const StationButton &boton)
{
    if (registro.Detenido == 0)
        return runningColor(registro.Limite);
    return boton.Caption.contains(u'>') ? colores::Ended : colores::Detenido;
}

// The main window's controls that the station commands, the programmed-time list and the
// information panel all set (places in twips).
struct WindowControls
{
    QString LblFuncion3; // the hint line
    bool LblFuncion3Opaque = false; // a mode (add time, move) is pending
    bool LblSelPCVisible = false; // the red frame behind the selected station's button
    int LblSelPCLeft = 0;
    int LblSelPCTop = 0;
    bool LstMinSleepVisible = false; // `TxtFraccion` shows and hides with the list
    bool dragging = false; // a station button is being dragged

    friend bool operator==(const WindowControls &, const WindowControls &) = default;
};

// The station table and the buttons' state, shared by every part of the console.
class ConsoleState
{
public:
    static constexpr int MaxCronometros = 15;

    // Element i - 1 is station i; both lists have CronometrosCreados elements, deleted slots
    // included, and never more than MaxCronometros.
    const QList<shared::RegistroCronometro> &TablaCronometros() const { return m_table; }
    const QList<StationButton> &CmdPC() const { return m_cmdPC; }
    int CronometrosCreados() const { return int(m_table.size()); }

    // Station CronometrosCreados() + 1, with its record and its button, which shows the station's
    // label; a hidden button is a deleted station. The new station's number, or 0, with nothing
    // added, while the table is full.
    int addStation(const shared::RegistroCronometro &registro, StationButton boton)
    {
        if (CronometrosCreados() >= MaxCronometros)
            return 0;
        m_table.append(registro);
        boton.Caption = stationLabel(CronometrosCreados());
        if (!boton.Visible)
            ++CronometrosEliminados;
        m_cmdPC.append(boton);
        return CronometrosCreados();
    }

    // A slot of the table, its station deleted or not.
    bool hasStation(int station) const { return station >= 1 && station <= CronometrosCreados(); }
    // A station of the table that has not been deleted: its button shows.
    bool isLive(int station) const { return hasStation(station) && boton(station).Visible; }
    // CronometroSeleccionado when it names a slot of the table, else 0 (none). A slot whose
    // button is hidden still counts: the panel shows a hidden selected button again.
    int selectedStation() const
    {
        return hasStation(CronometroSeleccionado) ? CronometroSeleccionado : 0;
    }

    shared::RegistroCronometro &cronometro(int station) { return m_table[station - 1]; }
    const shared::RegistroCronometro &cronometro(int station) const { return m_table[station - 1]; }
    StationButton &boton(int station) { return m_cmdPC[station - 1]; }
    const StationButton &boton(int station) const { return m_cmdPC[station - 1]; }

    quint8 CronometrosEliminados = 0;
    quint8 CronometroSeleccionado = 0; // 0 = none
    quint8 CronometroOrigen = 0; // source of a pending move, 0 = none
    // The card in the card window and the working record of the card files; after the window
    // closes, its MinutosDisponibles are the minutes applied to the selected station (-1 none).
    RegistroTarjeta TarjetaActual;

    // One "0"/"1" flag per lockable function, padded with "0"; character p (from 1) is lock p.
    QString FuncionesBloqueadas = QString(18, u'0');
    qint16 EstadoTurno = 0; // -1 while a work shift is open
    // The main window's indicators: 0 locks armed, 1 work shift open, 2 icon lock on.
    std::array<bool, 3> ImgIndicador {};
    // The network alarm's icon: 0 on with its sound off, 1 on with its sound on; neither: off.
    std::array<bool, 2> ImgAlarma {};
    WindowControls ventana;

    // The hint line at rest: today's long date.
    void showDateHint(const QDate &today) { ventana.LblFuncion3 = shared::longDateText(today); }

    // The wall clock's second at the end of the last per-second pass; 60 until the clock has run,
    // which also tells the exit steps that there is nothing to stop or save.
    quint8 UltimoSegundo = 60;
    // The console's open day in the daily log: its date, when it began ("hh:mm") and how long
    // the console has run in it, in whole minutes.
    QDate openDay;
    QString HoraApertura;
    qint32 TiempoApertura = 0;

    // The flag of lockable function `position` (1 to 18) as the gate takes it: 1 locked, else 0.
    quint8 bloqueo(int position) const
    {
        return position >= 1 && position <= FuncionesBloqueadas.size()
                && FuncionesBloqueadas.at(position - 1) == u'1'
            ? 1
            : 0;
    }

private:
    QList<shared::RegistroCronometro> m_table;
    QList<StationButton> m_cmdPC;
};

} // namespace timekeeping
