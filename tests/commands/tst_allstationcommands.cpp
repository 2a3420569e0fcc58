/*
 * Tests the stop-all and enable-all commands of AllStationCommands on a started console from
 * CommandsFixture, with commandKey forwarded to the fixture's key handler. The cases cover a
 * console holding only deleted stations, which asks nothing, and a "No" answer, which changes
 * nothing. A "Yes" answer changes only live stations, charges running sessions to their history,
 * sets the busy pointer on then off, and resets the selection to 0. The Action enum lets
 * data-driven tests run the same check for both commands.
 */
#include "commands/allstationcommands.h"

#include "commandsfixture.h"

#include "timekeeping/stationdetails.h"
#include "timekeeping/stationhistories.h"

#include "shared/wholefile.h"

#include <QTest>

using namespace fixture;
using commands::AllStationCommands;
using platform::MessageBoxes;
using timekeeping::colores::Detenido;
using timekeeping::colores::Ilimitado;
using timekeeping::colores::Programado;

namespace {

// Registered with Q_DECLARE_METATYPE below, so a QTest data column can hold it.
enum class Action { Detener, Habilitar };

void ejecutar(AllStationCommands &all, Action action)
{
    if (action == Action::Detener)
        all.DetenerCronometros();
    else
        all.HabilitarCronometros();
}

// The stations of a started console with its dispatcher as the command bus.
struct AllFixture
{
    CommandsFixture f;
    std::unique_ptr<AllStationCommands> all;

    timekeeping::Console &startConsole(const QList<RegistroCronometro> &stations)
    {
        timekeeping::Console &c = f.startConsole(stations);
        // `all` is only set here, so startConsole must run before any call through `a.all`.
        all = std::make_unique<AllStationCommands>(
            c, AllStationCommands::Services { f.t->messageBoxes, f.pointer });
        QObject::connect(all.get(),
                         &AllStationCommands::commandKey,
                         [this](int KeyCode, int Shift) { f.key(KeyCode, Shift); });
        return c;
    }

    // True when the station's history holds a recorded session as its newest entry.
    bool charged(int station) const
    {
        // readNewestFirst hands entries newest first, and returning false stops after the first
        // one. Only the newest entry is therefore compared with blankEntry(station). An empty
        // history never calls the lambda, so the result stays false.
        bool recorded = false;
        timekeeping::StationHistories::readNewestFirst(
            timekeeping::StationHistories::historyPath(f.t->program(), station),
            [&](const RegistroCronometro &entry) {
                recorded = entry != timekeeping::StationHistories::blankEntry(station);
                return false;
            });
        return recorded;
    }
};

// Running unlimited, stopped, deleted while its record still says running, running a countdown.
QList<RegistroCronometro> mixed()
{
    // List order gives the station numbers 1 to 4 that the tests below address.
    return {
        estacion(600), estacion(300, std::nullopt, -1), deletedStation(0), estacion(100, 3600)
    };
}

} // namespace

// Needed for addColumn<Action> and QFETCH(Action, ...) to compile.
Q_DECLARE_METATYPE(Action)

class TestAllStationCommands : public QObject
{
    Q_OBJECT

private slots:
    void onlyDeletedStationsAskNothing_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("stop") << Action::Detener;
        QTest::newRow("enable") << Action::Habilitar;
    }
    void onlyDeletedStationsAskNothing()
    {
        QFETCH(Action, action);
        AllFixture a;
        // With no live station, neither command asks a question, shows the busy pointer or changes
        // the table.
        timekeeping::Console &c = a.startConsole({ deletedStation(0), deletedStation() });
        const QList<RegistroCronometro> before = c.state().TablaCronometros();

        ejecutar(*a.all, action);

        QVERIFY(a.f.t->messageBoxes.calls().isEmpty());
        QVERIFY(a.f.pointer.busyChanges().isEmpty());
        QCOMPARE(c.state().TablaCronometros(), before);
    }

    void theQuestionAndNoChangesNothing_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("stop") << Action::Detener
                              << QStringLiteral("¿Desea realmente detener la medición del tiempo "
                                                "en TODOS los cronómetros?")
                              << QStringLiteral("Kronel - Detener Cronómetros");
        QTest::newRow("enable") << Action::Habilitar
                                << QStringLiteral("¿Desea realmente habilitar TODOS los "
                                                  "cronómetros con tiempo ilimitado y gratuito?")
                                << QStringLiteral("Kronel - Habilitar Cronómetros");
    }
    void theQuestionAndNoChangesNothing()
    {
        QFETCH(Action, action);
        QFETCH(QString, text);
        QFETCH(QString, title);
        AllFixture a;
        timekeeping::Console &c = a.startConsole(mixed());
        // A selection of 2 that must still be 2 after the "No" answer.
        c.state().CronometroSeleccionado = 2;
        const QList<RegistroCronometro> before = c.state().TablaCronometros();
        a.f.t->messageBoxes.setNextAnswer(MessageBoxes::Answer::No);

        ejecutar(*a.all, action);

        QCOMPARE(a.f.t->messageBoxes.calls().size(), 1);
        const platform::FakeMessageBoxes::Call &call = a.f.t->messageBoxes.calls().constFirst();
        QCOMPARE(call.text, text);
        QCOMPARE(call.title, title);
        QCOMPARE(call.icon, MessageBoxes::Icon::Exclamation);
        // The question defaults to No, so only an explicit "Yes" acts.
        QCOMPARE(call.defaultButton, MessageBoxes::Answer::No);
        QCOMPARE(c.state().TablaCronometros(), before);
        QCOMPARE(c.state().CronometroSeleccionado, quint8(2));
        QVERIFY(a.f.pointer.busyChanges().isEmpty());
        // No station at all gets a session charged to its history.
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!a.charged(i));
    }

    void stopAllChargesOnlyTheRunningLiveStations()
    {
        AllFixture a;
        timekeeping::Console &c = a.startConsole(mixed());
        // Set to 1 so the expected 0 afterwards shows that the command cleared it.
        c.state().CronometroSeleccionado = 1;
        const RegistroCronometro stopped = c.state().cronometro(2);
        const RegistroCronometro deleted = c.state().cronometro(3);
        a.f.t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);

        a.all->DetenerCronometros();

        const timekeeping::ConsoleState &e = c.state();
        // Stations 1 and 4 were running and live, so each is stopped, coloured Detenido and
        // charged.
        for (int i : { 1, 4 }) {
            QCOMPARE(e.cronometro(i).Detenido, qint16(-1));
            QCOMPARE(e.boton(i).BackColor, Detenido);
            QVERIFY(a.charged(i));
        }
        // The stopped station 2 and the deleted station 3 keep their whole records unchanged.
        QCOMPARE(e.cronometro(2), stopped);
        QCOMPARE(e.cronometro(3), deleted);
        QVERIFY(!a.charged(2));
        QVERIFY(!a.charged(3));
        QCOMPARE(e.CronometroSeleccionado, quint8(0));
        // The busy pointer turns on exactly once and off exactly once.
        QCOMPARE(a.f.pointer.busyChanges(), QList<bool>({ true, false }));
        // The shared station file shows the stops already, so that a console killed now does not
        // count and charge the sessions again.
        QCOMPARE(shared::readWholeFile(stationFile(a.f.t->program())).value_or(QByteArray()),
                 bytesOf(e.TablaCronometros()));
    }

    void enableAllPutsEveryLiveStationOnFreeUnlimitedTime()
    {
        AllFixture a;
        timekeeping::Console &c = a.startConsole(mixed());
        timekeeping::ConsoleState &e = c.state();
        // The countdown station starts out as Programado, so the later Ilimitado check shows a
        // real change.
        QCOMPARE(e.boton(4).BackColor, Programado);
        const RegistroCronometro deleted = e.cronometro(3);
        a.f.t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);

        a.all->HabilitarCronometros();

        // Reloads the details from disk, proving Bonus -1 was saved and not only set in memory.
        timekeeping::StationDetails stored(a.f.t->program());
        stored.CargarDetalle();
        // Stations 1, 2 and 4, stopped or not, end up running with Limite "OFF", coloured
        // Ilimitado, and with Bonus -1 in memory and on disk.
        for (int i : { 1, 2, 4 }) {
            QCOMPARE(e.cronometro(i).Detenido, qint16(0));
            QVERIFY(e.cronometro(i).Limite.isText(u"OFF"));
            QCOMPARE(e.boton(i).BackColor, Ilimitado);
            QCOMPARE(a.f.t->tables->details.detalle(i).Bonus, qint16(-1));
            QCOMPARE(stored.detalle(i).Bonus, qint16(-1));
        }
        // Only the sessions that were running are charged before they start again.
        QVERIFY(a.charged(1));
        QVERIFY(!a.charged(2));
        QVERIFY(a.charged(4));
        QCOMPARE(e.cronometro(3), deleted);
        // The deleted station's Bonus stays 0.
        QCOMPARE(a.f.t->tables->details.detalle(3).Bonus, qint16(0));
        QCOMPARE(e.CronometroSeleccionado, quint8(0));
        QCOMPARE(a.f.pointer.busyChanges(), QList<bool>({ true, false }));
    }
};

QTEST_GUILESS_MAIN(TestAllStationCommands)
#include "tst_allstationcommands.moc"
