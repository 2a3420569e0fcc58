#pragma once

// The record files a program left on the disk, read whole, for the tests that kill it.

#include "timekeeping/registrotarjeta.h"

#include "shared/exchange.h"
#include "shared/recordcodec.h"
#include "shared/registrocronometro.h"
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

// A file of the program's "Recursos" folder.
inline QString programFile(const QString &program, const QString &relative)
{
    return program + QStringLiteral("/Recursos/") + relative;
}

inline QString historyPath(const QString &program, int station)
{
    return program
        + QStringLiteral("/Recursos/Historial/EQ #%1.DAT").arg(station, 2, 10, QLatin1Char('0'));
}

// Card `number` as the kill tests load it: 15 minutes on card 1, 60 on the others, none used.
inline timekeeping::RegistroTarjeta card(int number)
{
    timekeeping::RegistroTarjeta r;
    r.NumeroTarjeta = number;
    r.Fecha = shared::FixedText(QStringLiteral("14-DIC-26"));
    r.MinutosCarga = number == 1 ? 15 : 60;
    r.MinutosDisponibles = r.MinutosCarga;
    r.Documento = shared::FixedText(QString::number(number * 111).leftJustified(30));
    r.Nombre = shared::FixedText(QStringLiteral("Cliente %1").arg(number).leftJustified(30));
    return r;
}

// The entries of a history that charge a session: neither blank nor voided.
inline int charges(const QList<shared::RegistroCronometro> &history)
{
    int count = 0;
    for (const shared::RegistroCronometro &entry : history) {
        if (!entry.Tiempo.isText(shared::kBlankStamp) && !entry.Limite.isText(u"00:00"))
            ++count;
    }
    return count;
}

} // namespace storedrecords
