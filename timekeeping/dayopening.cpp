#include "timekeeping/dayopening.h"

#include "timekeeping/logging.h"
#include "timekeeping/stationhistories.h"

#include "shared/datetext.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <span>

namespace timekeeping {

using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

constexpr qsizetype kLength = RegistroCronometro::kLength;
// The head, the log's newest day, and per station a count and its entries.
constexpr qsizetype kMostRecords = 2 + ConsoleState::MaxCronometros * (1 + DayOpening::kEntries);

// The head's check of the records after it: a file changed by anything but a save of its own
// must not pass for an opening, or the closing would count a whole history as new.
qint64 checkOf(QByteArrayView records)
{
    const QByteArray hash = QCryptographicHash::hash(records, QCryptographicHash::Sha256);
    return qFromLittleEndian<qint64>(hash.constData());
}

// The record before a station's entries: the station and how many follow.
RegistroCronometro countRecord(int station, const QList<RegistroCronometro> &entries)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(QString());
    r.Limite = RecordVariant::fromText(QString());
    r.PosX = qint16(station);
    r.PosY = qint16(entries.size());
    return r;
}

std::optional<RegistroCronometro> recordAt(const QByteArray &bytes, qsizetype k)
{
    RegistroCronometro r;
    if ((k + 1) * kLength > bytes.size()
        || !r.decode(QByteArrayView(bytes).sliced(k * kLength, kLength)))
        return std::nullopt;
    return r;
}

std::optional<DayOpening> decodeOpening(const QByteArray &bytes)
{
    if (bytes.size() % kLength != 0)
        return std::nullopt;
    const std::optional<RegistroCronometro> head = recordAt(bytes, 0);
    if (!head || !head->Tiempo.isDate() || head->PosX != ConsoleState::MaxCronometros
        || head->PosY != DayOpening::kEntries
        || head->Valor.raw() != checkOf(QByteArrayView(bytes).sliced(kLength)))
        return std::nullopt;
    const std::optional<QDateTime> moment = shared::momentFromSerial(head->Tiempo.date());
    const std::optional<RegistroCronometro> newest = recordAt(bytes, 1);
    if (!moment || !newest)
        return std::nullopt;
    DayOpening opening { moment->date(), *newest, {} };
    qsizetype k = 2;
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        const std::optional<RegistroCronometro> count = recordAt(bytes, k++);
        if (!count || count->PosX != n || count->PosY < 0 || count->PosY > DayOpening::kEntries)
            return std::nullopt;
        for (int i = 0; i < count->PosY; ++i) {
            const std::optional<RegistroCronometro> entry = recordAt(bytes, k++);
            if (!entry)
                return std::nullopt;
            opening.histories[n - 1].append(*entry);
        }
    }
    if (k * kLength != bytes.size())
        return std::nullopt;
    return opening;
}

} // namespace

QList<RegistroCronometro> DayOpening::newestEntries(const QString &historyPath, qsizetype most)
{
    QList<RegistroCronometro> entries;
    StationHistories::readNewestFirst(historyPath, [&](const RegistroCronometro &entry) {
        entries.append(entry);
        return entries.size() < most;
    });
    return entries;
}

DayOpening::Histories DayOpening::readHistories(const QString &programFolder)
{
    Histories histories;
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n)
        histories[n - 1] = newestEntries(StationHistories::historyPath(programFolder, n), kEntries);
    return histories;
}

// The fewest that leave the older ones in `before`'s order. The newest entry of `before` may have
// been voided or marked for a work shift since; it keeps its stamp and station. A history that no
// longer holds `before` is all new.
qsizetype DayOpening::newEntries(const QList<RegistroCronometro> &before,
                                 const QList<RegistroCronometro> &now)
{
    const auto same = [&](qsizetype k, qsizetype i) {
        const RegistroCronometro &a = before.at(i);
        const RegistroCronometro &b = now.at(k + i);
        return a.Tiempo == b.Tiempo && a.PosX == b.PosX
            && (i == 0 || (a.Limite == b.Limite && a.Valor == b.Valor));
    };
    if (before.isEmpty())
        return now.size();
    for (qsizetype k = 0; k < now.size(); ++k) {
        bool matches = true;
        for (qsizetype i = 0; i < before.size() && k + i < now.size() && matches; ++i)
            matches = same(k, i);
        if (matches)
            return k;
    }
    return now.size();
}

bool DayOpening::opened(const QDate &openDay, const RegistroCronometro &logNewest) const
{
    // A work shift started since marks the log's newest day; that day is still the same.
    RegistroCronometro seen = newestDay;
    seen.Detenido = logNewest.Detenido;
    return day == openDay && seen == logNewest;
}

shared::Status DayOpening::save(const QString &path) const
{
    RegistroCronometro head;
    head.Tiempo = RecordVariant::fromDate(shared::daySerial(QDateTime(day, QTime(0, 0))));
    head.Limite = RecordVariant::fromText(QString());
    head.PosX = ConsoleState::MaxCronometros;
    head.PosY = kEntries;
    QList<RegistroCronometro> records { head, newestDay };
    for (int n = 1; n <= ConsoleState::MaxCronometros; ++n) {
        const QList<RegistroCronometro> entries
            = histories[n - 1].first(std::min(histories[n - 1].size(), kEntries));
        records.append(countRecord(n, entries));
        records += entries;
    }
    QByteArray checked;
    for (qsizetype k = 1; k < records.size(); ++k) {
        const std::optional<QByteArray> bytes = shared::encodeWholeRecord(records.at(k));
        if (!bytes)
            return shared::fileStepFailed("save", path, shared::kUnencodable);
        checked += *bytes;
    }
    records.first().Valor = shared::Currency::fromRaw(checkOf(checked));
    return shared::saveRecords(path, std::span<const RegistroCronometro>(records));
}

std::optional<DayOpening> DayOpening::load(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const shared::Result<QByteArray> bytes
        = shared::readWholeFile(path, kMostRecords * kLength + 1);
    // A file that could not be read at all was noted by the read.
    if (!bytes)
        return std::nullopt;
    std::optional<DayOpening> opening = decodeOpening(*bytes);
    if (!opening)
        qCWarning(lcTimekeeping) << "A damaged record of a day's opening is not used:" << path;
    return opening;
}

} // namespace timekeeping
