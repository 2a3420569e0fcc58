#pragma once

#include "shared/extraslog.h"

#include "shared/registrocronometro.h"

#include <QList>
#include <QString>

namespace sales {

// The extras sales log, records 1 to 5000 of "Recursos\Kronel.EXT": one record per article sold,
// newest first. Records 5001 and 5002 of the file hold the administrator's records and are never
// touched here.
class ExtrasSalesLog
{
public:
    static constexpr int kCapacidad = shared::extraslog::kCapacity;
    static constexpr int kAdminRecords = shared::extraslog::kAdministratorRecords;

    explicit ExtrasSalesLog(QString programFolder);

    QString path() const;

    // Puts the records, in their order, at the head of the log; the records after them move down
    // and the oldest drop off record 5000. Only the first 5000 of a longer list are logged.
    bool registrar(const QList<shared::RegistroCronometro> &saleRecords) const;

    // A record of no sale: blank date and name, PosX -1 (the end of the log for its readers).
    static shared::RegistroCronometro blank();

private:
    QString m_programFolder;
};

} // namespace sales
