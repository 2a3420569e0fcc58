#include "timekeeping/workshiftmarks.h"
#include "timekeeping/registrotarjeta.h"

#include "shared/helpers.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include <QFileInfo>

namespace timekeeping {

bool markNewestEntry(const QString &path, qint64 limit)
{
    if (!shared::Existe(path))
        return false;
    shared::setNormalAttributes(path);
    // A log of length 0 has no entry to mark, and writing one would put a stray record in it.
    return shared::editRecord<shared::RegistroCronometro>(
               path, 1, [](shared::RegistroCronometro &record) { record.Detenido = -1; }, limit)
        .done();
}

bool markLastCardSale(const QString &path)
{
    if (!shared::Existe(path))
        return false;
    shared::setNormalAttributes(path);
    // Only whole records count: a cut-off tail after the last sale is no sale of its own.
    const qint64 last = QFileInfo(path).size() / RegistroTarjeta::kLength;
    if (last < 1)
        return false;
    return shared::editRecord<RegistroTarjeta>(
               path,
               last,
               [](RegistroTarjeta &tarjeta) {
                   tarjeta.Celular = shared::FixedText(kCardShiftMark.leftJustified(30));
               },
               kCardLogLimit)
        .done();
}

} // namespace timekeeping
