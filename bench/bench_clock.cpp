// Costs of the console's clock: the work every 10 ms tick does, and the per-second pass over 15
// running stations.
#include "timekeeping/clockloop.h"
#include "timekeeping/dailylog.h"
#include "timekeeping/functionlocks.h"
#include "timekeeping/informationpanel.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationdetails.h"

#include "platform/fake/fakeclock.h"
#include "platform/fake/fakesound.h"
#include "platform/linux/eventlooppendingevents.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace timekeeping;

namespace {

struct Console
{
    QTemporaryDir dir;
    ConsoleState estado;
    platform::FakeClock clock { QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0)) };
    platform::EventLoopPendingEvents pendingEvents;
    platform::FakeSound sound;
    // No countdown ends in these runs, so nothing is charged.
    struct : SessionRecorder
    {
        void RegistrarSesion(int) override { }
        void commitCharges() override { }
    } sessions;
    StationDetails cards { dir.path() };
    // The clock never reaches midnight here, so no day is closed.
    struct : DailyLog
    {
        void RegistrarAcumulado(const QDate &) override { }
        void ControlarAcumulado(int) override { }
    } log;
    RateTables tarifas { dir.path() };
    // No password is set: every function is open.
    struct : FunctionLocks
    {
        bool ExisteFuncion(quint8, qint16) override { return true; }
        void CargarContraseña() override { }
    } functionLocks;
    // The clock never opens a report.
    struct : PanelReports
    {
        void ImprimirValorTotal() override { }
        void ImprimirRegistroPC(int) override { }
    } panelReports;
    // Station 1 selected: the panel does its full work at every tick.
    InformationPanel panel {
        estado, InformationPanel::Services { clock, cards, tarifas, functionLocks, panelReports }
    };
    ClockLoop clockLoop { estado,
                          dir.path(),
                          ClockLoop::Services {
                              clock, pendingEvents, sound, sessions, cards, log, panel } };

    Console()
    {
        for (int i = 1; i <= ConsoleState::MaxCronometros; ++i) {
            shared::RegistroCronometro r;
            // Countdowns far from their end: the pass does all its tests and no charge.
            r.Tiempo = shared::RecordVariant::fromDate(0.0);
            r.Limite = shared::RecordVariant::fromDate(1000.0);
            estado.addStation(r, StationButton());
        }
        estado.CronometroSeleccionado = 1;
    }
};

void everyTickWork(benchmark::State &state)
{
    Console c;
    c.clockLoop.TmrContador_Timer(true); // the pass of this second has run
    for (auto _ : state)
        benchmark::DoNotOptimize(c.clockLoop.TmrContador_Timer(true));
}
BENCHMARK(everyTickWork);

void passOverFifteenRunningStations(benchmark::State &state)
{
    Console c;
    for (auto _ : state) {
        c.clock.advanceSeconds(1);
        benchmark::DoNotOptimize(c.clockLoop.TmrContador_Timer(true));
    }
}
BENCHMARK(passOverFifteenRunningStations)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the pass hands control to this event loop
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
