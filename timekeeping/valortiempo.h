#pragma once

#include "registrotarifa.h"

#include "shared/currency.h"

#include <QList>

namespace timekeeping {

// The price of an elapsed time E (a span in days) by the first rate line whose bracket holds it;
// 0 when none does. Each line examined is stored back trimmed of its blanks.
//
// A bracket line is "M = P": M minutes (the first four characters, rounded halves to even for
// the bracket test), P the price (the first nine characters, a decimal comma accepted); a "*" in
// the line makes P the price of the whole bracket, else the price goes by the minutes. Seconds of
// E are ignored, and E and M count within one day.
shared::Currency CalcularValorTiempo(double E, QList<RegistroTarifa> &LineasTiempos);

} // namespace timekeeping
