#pragma once

#include "shared/recordcodec.h"

#include <QString>

namespace timekeeping {

// A prepaid card: in the card file, the card sales and use logs and the stations' card sessions.
struct RegistroTarjeta
{
    static constexpr int kLength = 183;
    // The `Documento` of a deleted card, whose slot a new card may take.
    static inline const QString kEliminado = QStringLiteral("ELIMINADO");

    qint32 NumeroTarjeta = 0;
    shared::FixedText Fecha; // 9
    qint32 MinutosCarga = 0;
    shared::FixedText Documento; // 30; "ELIMINADO" frees the slot
    shared::FixedText Nombre; // 30
    shared::FixedText Correo; // 30
    shared::FixedText Celular; // 30
    shared::FixedText Observacion; // 30
    qint32 MinutosDisponibles = 0; // in a card session, -1 = none
    shared::Currency Valor;
    qint32 Puntos = 0;

    std::optional<QByteArray> encode() const;
    bool decode(QByteArrayView bytes);

    friend bool operator==(const RegistroTarjeta &, const RegistroTarjeta &) = default;
};

// The card file (record k is card k) and the card logs that only grow, written by the card window
// and read by the reports.
inline const QString kCardFile = QStringLiteral("Recursos\\Kronel.USR");
// The cards that the six digits of a photo's name can number. Records past them are damage, and
// no reader of the card file goes there: an oversize file costs no more time than a full one.
inline constexpr qint64 kMaxCards = 999999;
inline const QString kCardSalesLog = QStringLiteral("Recursos\\Kronel.VTP");
inline const QString kCardUseLog = QStringLiteral("Recursos\\Kronel.CTP");
// The longest card file that a card save reads whole: every card that can be numbered.
inline constexpr qint64 kCardFileLimit = kMaxCards * RegistroTarjeta::kLength;
// The card logs only grow and their format sets them no end. An entry is added while a log holds
// at most a million records (decades of a shop's sales), the most that an append reads whole.
inline constexpr qint64 kCardLogLimit = qint64(1000000) * RegistroTarjeta::kLength;

} // namespace timekeeping
