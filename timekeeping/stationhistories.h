#pragma once

#include "consolestate.h"

#include "shared/registrocronometro.h"

#include <QString>

#include <functional>

namespace platform {
class Clock;
}

namespace timekeeping {

class CardSessionClosing;
class ChargeWrites;
class RateTables;
class StationDetails;

// Stops and charges a station's session: the clock at the end of a countdown, the station
// commands and shutdown call it; the histories implement it.
class SessionRecorder
{
public:
    virtual ~SessionRecorder() = default;
    // Charges the running session of `station` (its history entry and charge, and the close of
    // a prepaid-card session); does nothing for a stopped station. Leaves Detenido, colour and
    // caption to the caller, and the files to commitCharges.
    virtual void RegistrarSesion(int station) = 0;
    // Once the caller has set the stations' new states: saves the station table that shows
    // them, then writes the charges into their files.
    virtual void commitCharges() = 0;
};

// Stops and charges sessions: each recorded session becomes the newest entry of its station's
// history "Recursos\Historial\EQ #nn.DAT" (1000 entries, newest first) and sets the station's
// charge. None of these changes a station's Detenido, colour or caption; the entries reach the
// histories at commitCharges.
class StationHistories : public SessionRecorder
{
public:
    static constexpr qint64 kCapacity = 1000;

    StationHistories(ConsoleState &estado,
                     StationDetails &details,
                     RateTables &tarifas,
                     CardSessionClosing &cards,
                     ChargeWrites &charges,
                     std::function<void()> saveStations,
                     const platform::Clock &clock,
                     QString programFolder);

    void RegistrarSesion(int station) override;
    void commitCharges() override;
    // Records the selected station's running session before it is replaced; the station keeps
    // running, a pending move is dropped and the add-time mode goes off.
    void RegistrarSeleccionado();
    void RegistrarHistorial(int station);
    // Voids the newest entry when a stopped session goes on, so that it is charged once: the
    // entry not written yet when there is one, else the history's newest. The void lands with
    // the charges, behind the save that shows the session running.
    void AnularHistorial(int station);
    // True when the station's newest entry, landed or waiting, is one that a void wrote; a session
    // recorded at "00:00" with nothing to charge is not. A stopped station whose stop's charge
    // stands has a newest entry that is not: a voided one means that its session was moved to
    // another station and is charged there.
    bool newestVoided(int station);

    QString historyPath(int station) const;
    // "Recursos\Historial\EQ #nn.DAT" of a program folder.
    static QString historyPath(const QString &programFolder, int station);
    // Walks the history at `path` newest first, up to its capacity, while `visit` returns true.
    // A short file ends at its end; a damaged entry is passed over, since reading on would show
    // the entry before it again. False when there is no history to read.
    static bool
    readNewestFirst(const QString &path,
                    const std::function<bool(const shared::RegistroCronometro &)> &visit);
    // The record that fills a new history: a blank stamp and duration, PosX = the station.
    static shared::RegistroCronometro blankEntry(int station);

private:
    ConsoleState &m_estado;
    StationDetails &m_details;
    RateTables &m_tarifas;
    CardSessionClosing &m_cards;
    ChargeWrites &m_charges;
    // Saves the station table and the card sessions before the charges reach their files.
    std::function<void()> m_saveStations;
    const platform::Clock &m_clock;
    QString m_programFolder;
};

} // namespace timekeeping
