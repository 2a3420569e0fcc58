#pragma once

#include "timekeeping/registrotarjeta.h"

#include "shared/recordfile.h"

#include <QList>
#include <QString>

#include <span>

// Prepaid cards as the card file and the card logs hold them.
namespace cards {

inline shared::FixedText text(const QString &value, int n = 30)
{
    return shared::FixedText(value.leftJustified(n, u' '));
}

inline timekeeping::RegistroTarjeta
tarjeta(qint32 numero, const QString &documento, qint32 minutos = 0)
{
    timekeeping::RegistroTarjeta r;
    r.NumeroTarjeta = numero;
    r.Fecha = text(QStringLiteral("01-DIC-25"), 9);
    r.MinutosCarga = 180;
    r.Documento = text(documento);
    r.Nombre = text(QStringLiteral("TITULAR ") + documento);
    r.Correo = text(QStringLiteral("titular@correo.co"));
    r.Celular = text(QStringLiteral("3001234567"));
    r.Observacion = text(QStringLiteral("CLIENTE"));
    r.MinutosDisponibles = minutos;
    r.Valor = shared::Currency::fromUnits(10000);
    r.Puntos = 3;
    return r;
}

inline bool guardar(const QString &path, const QList<timekeeping::RegistroTarjeta> &records)
{
    return shared::saveRecords(path, std::span<const timekeeping::RegistroTarjeta>(records)).done();
}

// Every whole record of a card file or log; nothing for a record that does not read.
inline QList<timekeeping::RegistroTarjeta> load(const QString &path)
{
    QList<timekeeping::RegistroTarjeta> records;
    shared::RecordFile file(timekeeping::RegistroTarjeta::kLength);
    if (!file.open(path))
        return records;
    for (qint64 k = 1; k <= file.recordCount(); ++k) {
        timekeeping::RegistroTarjeta r;
        if (file.read(k, r) == shared::ReadResult::Read)
            records.append(r);
    }
    return records;
}

} // namespace cards
