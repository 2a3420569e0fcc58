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

} // namespace timekeeping
