#pragma once

#include <QDate>
#include <QtGlobal>

#include <optional>

// What the clock and the start and exit steps call in the parts of the console built on top of
// the station table. Each is implemented there and handed in by main.cpp.
namespace timekeeping {

// The prepaid-card sessions of the stations and their file.
class SesionesTarjeta
{
public:
    virtual ~SesionesTarjeta() = default;
    // The points of the card session of `station`; nothing when the station holds no card.
    virtual std::optional<qint32> Puntos(int station) const = 0;
    virtual void setPuntos(int station, qint32 puntos) = 0;
    // Writes every station's card session to its file.
    virtual void CopiarSesionTarjeta() = 0;
};

// The daily log: one line per day the console ran, with its takings.
class Acumulado
{
public:
    virtual ~Acumulado() = default;
    // Closes the open day under `dia`.
    virtual void RegistrarAcumulado(const QDate &dia) = 0;
    // 0 marks the day closed; -1 opens today, closing first a day an earlier run left open.
    virtual void ControlarAcumulado(int flag) = 0;
};

// The selected station's panel in the main window.
class PanelInformacion
{
public:
    virtual ~PanelInformacion() = default;
    // Slides and frames that follow every tick of the clock.
    virtual void PasoCadaTick() = 0;
    // The large line, the marks and the icon borders, after each per-second pass.
    virtual void PasoCadaSegundo() = 0;
};

// The function locks: the gate that each lockable function passes before it runs.
class BloqueoFunciones
{
public:
    virtual ~BloqueoFunciones() = default;
    // False, after the locked-function message, when the function whose flag is `Estado` (1
    // locked) is locked by the administrator; `Turno` -1 (an open work shift) lets it through.
    virtual bool ExisteFuncion(quint8 Estado, qint16 Turno) = 0;
};

// The prepaid-card window `Form5`.
class VentanaTarjeta
{
public:
    virtual ~VentanaTarjeta() = default;
    // Shows the window modal and returns when it closes. With a station selected, the answer is
    // the minutes of the card it applied to that station (the card is then in the station's
    // slot of `TablaSesionTarjeta`); -1 when it applied none.
    virtual qint32 Mostrar() = 0;
};

// The reports that the main window's double clicks open.
class Informes
{
public:
    virtual ~Informes() = default;
    virtual void ImprimirValorTotal() = 0; // the stopwatch register
    virtual void ImprimirRegistroPC(int station) = 0; // a station's history
};

// The stations' avatar pictures.
class Avatares
{
public:
    virtual ~Avatares() = default;
    // Gives the button of a newly created station its picture.
    virtual void MostrarAvatar(int station) = 0;
};

} // namespace timekeeping
