/*
 * Tests ConsoleState: that its station table fills to MaxCronometros and then refuses more, and
 * how hasStation, isLive and selectedStation judge a slot number. Each test builds a fresh
 * ConsoleState and adds stations through the fixture helpers before comparing.
 */
#include "timekeeping/consolestate.h"

#include "fixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace timekeeping;
using namespace fixture;

class TestConsoleState : public QObject
{
    Q_OBJECT

private slots:
    // Any warning fails the test, since the pattern "." matches every message.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void aFullTableTakesNoMoreStations()
    {
        ConsoleState estado;
        // addStation returns the 1-based slot it filled, so the i-th add returns i.
        for (int i = 1; i <= ConsoleState::MaxCronometros; ++i)
            QCOMPARE(estado.addStation(estacion(i), StationButton()), i);

        // With every slot taken, addStation returns 0 and the created count stays at the maximum.
        QCOMPARE(estado.addStation(estacion(99), StationButton()), 0);
        QCOMPARE(estado.CronometrosCreados(), ConsoleState::MaxCronometros);
        QCOMPARE(estado.CmdPC().size(), estado.TablaCronometros().size());
        QCOMPARE(estado.boton(15).Caption, QStringLiteral("EQ #15"));
    }

    void whichStationsExist_data()
    {
        QTest::addColumn<int>("station");
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<bool>("live");

        QTest::newRow("none selected") << 0 << false << false;
        QTest::newRow("running") << 1 << true << true;
        QTest::newRow("deleted") << 2 << true << false;
        QTest::newRow("stopped") << 3 << true << true;
        QTest::newRow("past the table") << 4 << false << false;
        QTest::newRow("negative") << -1 << false << false;
    }
    void whichStationsExist()
    {
        QFETCH(int, station);
        QFETCH(bool, inTable);
        QFETCH(bool, live);
        ConsoleState estado;
        addStation(estado, estacion(10));
        // The deleted station still takes slot 2, so it is in the table but not live.
        addStation(estado, deletedStation());
        addStation(estado, estacion(10, std::nullopt, -1));

        QCOMPARE(estado.CronometrosEliminados, 1);
        QCOMPARE(estado.hasStation(station), inTable);
        QCOMPARE(estado.isLive(station), live);
        // As the selection, a slot counts whether its button shows or not.
        estado.CronometroSeleccionado = quint8(station);
        // A slot outside the table selects nothing: -1 becomes quint8 255, past the table, so the
        // result is 0.
        QCOMPARE(estado.selectedStation(), inTable ? station : 0);
    }
};

QTEST_APPLESS_MAIN(TestConsoleState)
#include "tst_consolestate.moc"
