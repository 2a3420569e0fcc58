#pragma once

#include "registrotarjeta.h"

#include "shared/registrocronometro.h"

#include <QList>
#include <QString>

namespace timekeeping {

// Station button colours, as the platform writes them (&H00BBGGRR).
namespace colores {
constexpr quint32 Ilimitado = 0x00F000; // running, unlimited time
constexpr quint32 Programado = 0x00DFFF; // running a countdown or a prepaid card
constexpr quint32 Detenido = 0xFFFF00; // stopped and charged
constexpr quint32 Terminado = 0xFFFFC0; // countdown ended while another station was selected
constexpr quint32 Alarma = 0x8080FF; // the network alarm cannot reach the station
} // namespace colores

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
    quint8 CronometroOrigen = 0;       // source of a pending move, 0 = none
    // The card in the card window and the working record of the card files; after the window
    // closes, its MinutosDisponibles are the minutes applied to the selected station (-1 none).
    RegistroTarjeta TarjetaActual;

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
    const BotonEstacion &boton(int station) const { return CmdPC[station - 1]; }
};

// Stops and charges a station's session: the clock at the end of a countdown, the station
// commands and shutdown call it; the histories implement it.
class RegistroSesiones
{
public:
    virtual ~RegistroSesiones() = default;
    // Writes the running session of `station` into its history with its charge and closes a
    // prepaid-card session; does nothing for a stopped station. Leaves Detenido, colour and
    // caption to the caller.
    virtual void RegistrarSesion(int station) = 0;
};

} // namespace timekeeping
