#pragma once

// Generation n of the shared station file as the test writer saves it: every member of every
// station's record carries n, so a read that mixes two saves cannot pass for either of them.

#include "shared/datetext.h"
#include "shared/registrocronometro.h"

namespace stationgeneration {

inline shared::RegistroCronometro record(qint64 n)
{
    shared::RegistroCronometro r;
    r.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(n));
    // The limit alternates between a text and a date, so the members after it move between
    // one save and the next.
    r.Limite = n % 2 != 0 ? shared::RecordVariant::fromDate(shared::spanFromSeconds(n + 3600))
                          : shared::RecordVariant::fromText(QStringLiteral("OFF"));
    r.Detenido = 0;
    r.Valor = shared::Currency::fromRaw(n * 10001);
    r.PosX = qint16(n % 1000);
    r.PosY = qint16(n / 1000 % 1000);
    r.Comando = quint8(n % 7);
    return r;
}

} // namespace stationgeneration
