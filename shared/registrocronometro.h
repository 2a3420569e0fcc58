#pragma once

#include "recordcodec.h"

namespace shared {

// The 47-byte record of the shared station file, the station histories, the daily log, the extras
// sales log with the administrator records, and the station client's work-hours log. What each
// member means depends on the file.
struct RegistroCronometro
{
    static constexpr int kLength = 47;

    RecordVariant Tiempo;
    RecordVariant Limite;
    qint16 Detenido = 0;
    Currency Valor;
    qint16 PosX = 0;
    qint16 PosY = 0;
    quint8 Comando = 0;

    // Readers empty both variants before a read, so a record past the end of a file reads as
    // "no data".
    void clearVariants()
    {
        Tiempo.clear();
        Limite.clear();
    }

    // False when Tiempo or Limite holds a date that no session reaches (datetext.h's
    // kMaxSpanDays): a station record so damaged reads as one that cannot be read.
    bool holdsStationSpans() const;

    std::optional<QByteArray> encode() const;
    bool decode(QByteArrayView bytes);

    friend bool operator==(const RegistroCronometro &, const RegistroCronometro &) = default;
};

} // namespace shared
