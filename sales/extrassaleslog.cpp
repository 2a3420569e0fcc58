/*
 * Writes each extras sale into the sales log under the program folder. `registrar` resets the
 * file's attributes to normal, then hands at most `kCapacidad` records, a blank record and the
 * count of administrator records to the shared newest-first insert.
 */
#include "extrassaleslog.h"

#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"

#include <span>

namespace sales {

ExtrasSalesLog::ExtrasSalesLog(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

QString ExtrasSalesLog::path() const
{
    return shared::nativePath(shared::extraslog::kFile, m_programFolder);
}

shared::RegistroCronometro ExtrasSalesLog::blank()
{
    return shared::extraslog::blank();
}

bool ExtrasSalesLog::registrar(const QList<shared::RegistroCronometro> &saleRecords) const
{
    // An empty sale writes nothing and counts as logged.
    if (saleRecords.isEmpty())
        return true;
    const QString archivo = path();
    shared::setNormalAttributes(archivo);
    const std::span<const shared::RegistroCronometro> registros(
        saleRecords.constData(), std::min<std::size_t>(saleRecords.size(), kCapacidad));
    return shared::insertNewestFirst(archivo, kCapacidad, registros, blank(), kAdminRecords).done();
}

} // namespace sales
