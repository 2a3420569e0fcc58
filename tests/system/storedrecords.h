#pragma once

// The record files a program left on the disk, read whole, for the tests that kill it.

#include "shared/wholefile.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace storedrecords {

// The whole records of the file at `path`, each decoded; an error text when the file is missing,
// is not a whole number of records long, or holds a record that does not decode.
template<class R> QString readRecords(const QString &path, QList<R> &records)
{
    records.clear();
    const std::optional<QByteArray> bytes = shared::readWholeFile(path);
    if (!bytes)
        return QStringLiteral("cannot read ") + path;
    if (bytes->size() % R::kLength != 0)
        return QStringLiteral("%1 is %2 bytes long, not whole records of %3")
            .arg(path)
            .arg(bytes->size())
            .arg(R::kLength);
    for (qsizetype at = 0; at < bytes->size(); at += R::kLength) {
        R record;
        if (!record.decode(QByteArrayView(*bytes).sliced(at, R::kLength)))
            return QStringLiteral("%1: record %2 does not decode")
                .arg(path)
                .arg(at / R::kLength + 1);
        records.append(record);
    }
    return {};
}

inline QString historyPath(const QString &program, int station)
{
    return program
        + QStringLiteral("/Recursos/Historial/EQ #%1.DAT").arg(station, 2, 10, QLatin1Char('0'));
}

} // namespace storedrecords
