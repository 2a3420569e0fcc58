#pragma once

#include "recordcodec.h"

namespace shared {

// One print job in the print log "Recursos\Kronel.MPR", which the printer-counter program fills,
// newest first; the log ends at the first record whose Paginas is -1.
struct RegistroImpresion
{
    static constexpr int kLength = 87;
    static constexpr int kRecords = 5000;

    FixedText FechaHora; // 18: "DD-MMM-YY -- hh:mm"
    FixedText Equipo; // 20
    FixedText Impresora; // 30
    FixedText Usuario; // 15
    qint32 Paginas = -1; // -1: no job

    // The record of an empty slot.
    static RegistroImpresion blank();

    std::optional<QByteArray> encode() const;
    bool decode(QByteArrayView bytes);

    friend bool operator==(const RegistroImpresion &, const RegistroImpresion &) = default;
};

} // namespace shared
