#pragma once

#include <functional>
#include <vector>

namespace timekeeping {

// The files a charge writes (the history entry, the card's minutes, the card use log) wait until
// the station table that shows the station stopped is saved. A console killed at any moment then
// restarts with the stopped station, or with the session still running and nothing charged yet:
// never with a session both charged and running, which the restart would charge again. A kill
// between the save and the writes loses the charge rather than taking it twice.
class ChargeWrites
{
public:
    // A write of a charge just decided; the writes run in the order they came.
    void add(std::function<void()> write);
    // A charge voided on disk as the session goes on: the running station follows it to disk at
    // the next commit, since a restart would otherwise find it stopped and charged nothing.
    void markVoided();
    bool pending() const { return m_voided || !m_writes.empty(); }

    // Called once the stations' new states are set: when anything is pending, saves the station
    // table and the card sessions with `saveStations`, then runs the writes.
    void commit(const std::function<void()> &saveStations);
    // Runs the pending writes right after a save of the station table made by the caller.
    void writeSaved();

private:
    std::vector<std::function<void()>> m_writes;
    bool m_voided = false;
};

} // namespace timekeeping
