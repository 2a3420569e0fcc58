// Costs of the file work that runs inside operator commands and on the 5 s save.
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace shared;

namespace {

// Builds a history-style record whose time text varies only in its minutes, i mod 60 with two
// digits: i = 7 gives "05-SEP-24 -- 18:07" and i = 75 gives "18:15". Its value is i units.
RegistroCronometro historyEntry(int i)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(
        QStringLiteral("05-SEP-24 -- 18:%1").arg(i % 60, 2, 10, QChar('0')));
    r.Limite = RecordVariant::fromText(QStringLiteral("01:15%"));
    r.Valor = Currency::fromUnits(i);
    return r;
}

// Each record is encoded whole and appended, and the file is written in a single save rather than
// one insert at a time.
void fillLog(const QString &path, int records)
{
    QByteArray data;
    for (int i = 0; i < records; ++i)
        data += *encodeWholeRecord(historyEntry(i));
    saveWholeFile(path, data);
}

void addOneEntryToFullHistory(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EQ #01.DAT"));
    // The file starts with exactly as many records as the limit passed to insertNewestFirst below,
    // so the first insert already runs against a full history.
    fillLog(path, 1000);
    const RegistroCronometro entry = historyEntry(7);
    for (auto _ : state) {
        // A failed insert marks the run as an error instead of timing work that did nothing.
        if (!insertNewestFirst(path, 1000, entry, RegistroCronometro()))
            state.SkipWithError("insert failed");
    }
}
BENCHMARK(addOneEntryToFullHistory)->Unit(benchmark::kMillisecond);

void addThreeEntriesToFullExtrasLog(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kronel.EXT"));
    fillLog(path, 5002); // the log and the two administrator records after it
    const RegistroCronometro sale[] = { historyEntry(1), historyEntry(2), historyEntry(3) };
    for (auto _ : state) {
        // All three sale records go in through one call, against a limit of 5000.
        if (!insertNewestFirst(
                path, 5000, std::span<const RegistroCronometro>(sale), RegistroCronometro()))
            state.SkipWithError("insert failed");
    }
}
BENCHMARK(addThreeEntriesToFullExtrasLog)->Unit(benchmark::kMillisecond);

void writeFifteenStationFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kronel.DAT"));
    QList<RegistroCronometro> stations(15);
    for (int i = 0; i < 15; ++i) {
        // Each station gets distinct time and position values, so the 15 records are not
        // identical.
        stations[i].Tiempo = RecordVariant::fromDate(i / 24.0);
        stations[i].Limite = RecordVariant::fromText(QStringLiteral("OFF"));
        stations[i].PosX = qint16(i * 700);
    }
    for (auto _ : state) {
        // The whole 15-record file is written again in every iteration.
        if (!saveRecords(path, std::span<const RegistroCronometro>(stations)))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(writeFifteenStationFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
