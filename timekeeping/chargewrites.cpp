#include "timekeeping/chargewrites.h"

#include <utility>

namespace timekeeping {

void ChargeWrites::add(std::function<void()> write)
{
    m_writes.push_back(std::move(write));
}

void ChargeWrites::markVoided()
{
    m_voided = true;
}

void ChargeWrites::commit(const std::function<void()> &saveStations)
{
    if (!pending())
        return;
    // A save that fails does not hold the charge back: the history and the card are kept all
    // the same, as for any failed step.
    if (saveStations)
        saveStations();
    writeSaved();
}

void ChargeWrites::writeSaved()
{
    // Taken first, so that no write runs twice.
    std::vector<std::function<void()>> writes;
    writes.swap(m_writes);
    m_voided = false;
    for (const std::function<void()> &write : writes)
        write();
}

} // namespace timekeeping
