#pragma once

#include <QString>

namespace timekeeping {

// The work-shift marks: the point in each log from which the shift reports read.
class WorkShiftMarks
{
public:
    virtual ~WorkShiftMarks() = default;
    // Marks the newest entry of every log that the shift reports read, as a shift starts.
    virtual void IniciarTurno() = 0;
};

// The work-shift limit: while a shift is open (`EstadoTurno` not 0), a record whose stopped flag
// holds a mark is the newest entry from before the shift, where the shift's reports stop. With no
// shift open the marks mean nothing.
inline bool EnTurno(qint16 EstadoTurno, qint16 Detenido)
{
    return EstadoTurno != 0 && Detenido != 0;
}

// The card sales log has no stopped flag: its mark is this text in the holder's phone number.
inline const QString kCardShiftMark = QStringLiteral("#$%");

// Sets the stopped flag of record 1 of an existing newest-first log of the console's 47-byte
// records, leaving every other byte of the file as it was. False when nothing was marked, a log
// longer than `limit` bytes (more than its format holds) included.
bool markNewestEntry(const QString &path, qint64 limit);
// Puts the card mark into the last whole record of an existing card sales log, which is appended
// and so holds its newest sale last. False when nothing was marked (an empty log included, and
// one longer than the card logs' limit).
bool markLastCardSale(const QString &path);

} // namespace timekeeping
