#pragma once

#include "registrocronometro.h"

#include <QString>

// The extras sales log, records 1 to 5000 of "Recursos\Kronel.EXT", newest first; the two records
// after it belong to the administrator. The sale window writes it, the reports, the resets and
// the function locks read or keep it.
namespace shared::extraslog {

inline const QString kFile = QStringLiteral("Recursos\\Kronel.EXT");
inline constexpr int kCapacity = 5000;
inline constexpr int kAdministratorRecords = 2;
// The longest file that a rewrite of one of its records reads whole.
inline constexpr qint64 kFileLimit
    = qint64(kCapacity + kAdministratorRecords) * RegistroCronometro::kLength;

// A record of no sale: blank date and name, PosX -1, which the readers take as the log's end.
inline RegistroCronometro blank()
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(QString(9, u' '));
    r.Limite = RecordVariant::fromText(QString(15, u' '));
    r.PosX = -1;
    return r;
}

} // namespace shared::extraslog
