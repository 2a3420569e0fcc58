// Costs of the reports, which read whole logs inside an operator's double click or key.
#include "reports/reportfile.h"
#include "reports/stationhistoryreport.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include <QDir>
#include <QTemporaryDir>

#include <array>

#include <benchmark/benchmark.h>

using namespace shared;

namespace {

// A history with every entry in use: 1000 sessions over 50 days, charged, free and card ones.
struct FullHistory
{
    FullHistory()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Recursos/Historial"));
        QList<RegistroCronometro> entries;
        for (int i = 0; i < 1000; ++i) {
            RegistroCronometro r;
            r.Tiempo = RecordVariant::fromText(QStringLiteral("%1-SEP-24 -- %2:%3")
                                                   .arg(50 - i / 20, 2, 10, QLatin1Char('0'))
                                                   .arg(23 - i % 20, 2, 10, QLatin1Char('0'))
                                                   .arg(i % 60, 2, 10, QLatin1Char('0')));
            const std::array<const char *, 4> limits { "01:15", "00:30*", "00:45%", "02:00" };
            r.Limite = RecordVariant::fromText(QString::fromLatin1(limits.at(i % 4)));
            r.Valor = i % 4 == 0 || i % 4 == 3 ? Currency::fromRaw(15005000 + i) : Currency();
            r.PosX = 7;
            entries.append(r);
        }
        saveRecords(dir.filePath(QStringLiteral("Recursos/Historial/EQ #07.DAT")),
                    std::span<const RegistroCronometro>(entries));
    }

    QTemporaryDir dir;
    timekeeping::ConsoleState estado;
    timekeeping::RateTables tarifas { dir.path() };
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    reports::ReportFile file { dir.path(), boxes, launcher };
    reports::StationHistoryReport report { estado, tarifas, file };
};

// Reading the history and laying out its lines.
void stationHistoryText(benchmark::State &state)
{
    FullHistory history;
    for (auto _ : state) {
        const QStringList lines = history.report.text(7);
        if (lines.size() != 9 + 1000 + 4 * 50 + 2)
            state.SkipWithError("wrong report");
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(stationHistoryText)->Unit(benchmark::kMillisecond);

// The whole report: its text, the report file written and synced, the editor started (a fake).
void stationHistoryReport(benchmark::State &state)
{
    FullHistory history;
    for (auto _ : state)
        history.report.ImprimirRegistroPC(7);
    if (history.launcher.starts().size() != qsizetype(state.iterations()))
        state.SkipWithError("report not written");
}
BENCHMARK(stationHistoryReport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
