#pragma once

#include "registrotarjeta.h"

#include "shared/registrocronometro.h"
#include "shared/values.h"

#include <QList>
#include <QString>

#include <array>

namespace timekeeping {

// Station button colours, as the platform writes them (&H00BBGGRR).
namespace colores {
constexpr quint32 Ilimitado = 0x00F000; // running, unlimited time
constexpr quint32 Programado = 0x00DFFF; // running a countdown or a prepaid card
constexpr quint32 Detenido = 0xFFFF00; // stopped and charged
constexpr quint32 Terminado = 0xFFFFC0; // countdown ended while another station was selected
constexpr quint32 Alarma = 0x8080FF; // the network alarm cannot reach the station
} // namespace colores

// The colour of a running station's button by its limit.
inline quint32 colorEnMarcha(const shared::RecordVariant &Limite)
{
    return Limite.isText(u"OFF") ? colores::Ilimitado : colores::Programado;
}

// A station's label, as its button and the panel show it: "EQ #05".
inline QString etiquetaEstacion(int station)
{
    return QStringLiteral("EQ #") + shared::zeroPadded(station, 2);
}

// What a station button `CmdPC`(i) keeps of its station: the window shows it, the rules change it.
struct BotonEstacion
{
    quint32 BackColor = colores::Detenido;
    QString Caption;
    bool Tag = false; // the add-time mode is armed ("True")
    bool Visible = true;
    int Left = 0; // twips
    int Top = 0; // twips

    friend bool operator==(const BotonEstacion &, const BotonEstacion &) = default;
};

// The main window's controls that the station commands, the programmed-time list and the
// information panel all set (places in twips).
struct ControlesVentana
{
    QString LblFuncion3; // the hint line
    bool LblFuncion3Opaco = false; // a mode (add time, move) is pending
    bool LblSelPCVisible = false; // the red frame behind the selected station's button
    int LblSelPCLeft = 0;
    int LblSelPCTop = 0;
    bool LstMinSleepVisible = false; // `TxtFraccion` shows and hides with the list
    bool arrastrando = false; // a station button is being dragged

    friend bool operator==(const ControlesVentana &, const ControlesVentana &) = default;
};

// The station table and the buttons' state, shared by every part of the console.
struct EstadoConsola
{
    static constexpr int MaxCronometros = 15;

    // Element i - 1 is station i; both lists have CronometrosCreados elements, deleted slots
    // included.
    QList<shared::RegistroCronometro> TablaCronometros;
    QList<BotonEstacion> CmdPC;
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
    ControlesVentana ventana;

    // The wall clock's second at the end of the last per-second pass; 60 until the clock has run,
    // which also tells the exit steps that there is nothing to stop or save.
    quint8 UltimoSegundo = 60;
    // The console's day in the daily log: when it began ("hh:mm") and how long the console has
    // run in it (a span).
    QString HoraApertura;
    double TiempoApertura = 0.0;

    int CronometrosCreados() const { return int(TablaCronometros.size()); }
    shared::RegistroCronometro &cronometro(int station) { return TablaCronometros[station - 1]; }
    const shared::RegistroCronometro &cronometro(int station) const
    {
        return TablaCronometros[station - 1];
    }
    BotonEstacion &boton(int station) { return CmdPC[station - 1]; }
    // The flag of lockable function `posicion` (1 to 18) as the gate takes it: 1 locked, else 0.
    quint8 bloqueo(int posicion) const
    {
        return posicion >= 1 && posicion <= FuncionesBloqueadas.size()
                && FuncionesBloqueadas.at(posicion - 1) == u'1'
            ? 1
            : 0;
    }
    // A station of the table whose button shows (not deleted).
    bool esVisible(int station) const
    {
        return station >= 1 && station <= CronometrosCreados() && station <= CmdPC.size()
            && boton(station).Visible;
    }
    const BotonEstacion &boton(int station) const { return CmdPC[station - 1]; }
};

} // namespace timekeeping
