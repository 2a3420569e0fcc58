/*
 * Tests the programmed-time list, which starts countdowns on the selected station. The local
 * startedConsole selects station 1 of two and shows the list, so every choice made through
 * setListIndex, LstMinSleep_ItemClick or Enter in the fraction box acts on station 1. The first
 * twelve items are quarter-hour steps, kFraccion takes its minutes from the box, kSeparador does
 * nothing and kTarjeta goes through the lock check and the card window. checkCountdown holds the
 * expected end state of a newly started countdown.
 */
#include "timekeeping/programmedtime.h"

#include "consolefixture.h"

#include <QTest>

using namespace timekeeping;
using namespace fixture;

class TestProgrammedTime : public QObject
{
    Q_OBJECT

private:
    // Owns the console, tables, clock and stub services; it is rebuilt for each test in init.
    std::unique_ptr<ConsoleFixture> m_t;

    // Station 1 selected.
    Console &startedConsole(const RegistroCronometro &station)
    {
        // The second station gives the move-source tests an existing station 2 for
        // CronometroOrigen.
        Console &c = m_t->startedConsole({ station, estacion(30) });
        c.state().CronometroSeleccionado = 1;
        // The list starts visible so tests can check whether a choice hid it.
        c.state().ventana.LstMinSleepVisible = true;
        return c;
    }
    ProgrammedTime &list() { return m_t->console->programmedTime(); }
    ConsoleState &state() { return m_t->console->state(); }
    StationDetails &details() { return m_t->tables->details; }

    // A started countdown has Tiempo -1, the chosen Limite, a running state and the Programado
    // colour. The list is hidden and the function label is back to the date.
    void checkCountdown(qint64 limitSeconds)
    {
        const RegistroCronometro &r = state().cronometro(1);
        QCOMPARE(r.Tiempo, span(-1));
        QCOMPARE(r.Limite, span(limitSeconds));
        QCOMPARE(r.Detenido, 0);
        QCOMPARE(state().boton(1).BackColor, colores::Programado);
        QVERIFY(!state().ventana.LstMinSleepVisible);
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("lunes, 14 de diciembre de 2026"));
    }

private slots:
    void init() { m_t = newFixture(); }
    void cleanup() { m_t.reset(); }

    // The fifteen items are twelve time steps, the fraction entry, a separator and the prepaid
    // card. Nothing is selected at first, and the box holds "5".
    void startUpFillsTheList()
    {
        m_t->startedConsole({});
        const QStringList items = list().LstMinSleep();
        QCOMPARE(items.size(), 15);
        QCOMPARE(items.at(0), QStringLiteral("  15 Minutos"));
        QCOMPARE(items.at(4), QStringLiteral("  1 Hora, 15 Minutos"));
        QCOMPARE(items.at(11), QStringLiteral("  3 Horas"));
        QCOMPARE(items.at(12), QStringLiteral("  Fracción (Min)"));
        QCOMPARE(items.at(13), QStringLiteral("  ----------------"));
        QCOMPARE(items.at(14), QStringLiteral("  Tarjeta Prepago"));
        QCOMPARE(list().ListIndex(), -1);
        QCOMPARE(list().TxtFraccion(), QStringLiteral("5"));
    }

    void eachItemStartsItsCountdown_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("minutos");
        // Item k is 15 * (k + 1) minutes, so item 3 is one hour and item 11, the last step, is 180
        // minutes ("3 Horas").
        for (int k = 0; k < 12; ++k)
            QTest::addRow("item %d", k) << k << 15 * (k + 1);
    }
    void eachItemStartsItsCountdown()
    {
        QFETCH(int, item);
        QFETCH(int, minutos);
        startedConsole(estacion(1200, std::nullopt, -1));
        RegistroDetalle notas;
        notas.Bonus = -1;
        notas.Detalle = shared::FixedText(QStringLiteral("nota"));
        notas.ValorExtras = shared::Currency::fromUnits(5);
        // Marks, a note and extras are set so the test can see that a new countdown blanks them.
        details().detalle(1) = notas;
        list().setListIndex(item);
        checkCountdown(qint64(minutos) * 60);
        QCOMPARE(details().detalle(1), RegistroDetalle::blank());
        QVERIFY(!m_t->lastEntry(1)); // a stopped station writes nothing
    }

    // A running station is charged before its new countdown. Its 1200 s shows as "00:20" in the
    // history limit, with "%" added when it ran on a card, and that card is closed and the slot
    // emptied.
    void aRunningSessionIsChargedFirst_data()
    {
        QTest::addColumn<qint32>("tarjeta");
        QTest::addColumn<QString>("entry");
        QTest::newRow("unlimited") << -1 << "00:20";
        QTest::newRow("prepaid card") << 35 << "00:20%";
    }
    void aRunningSessionIsChargedFirst()
    {
        QFETCH(qint32, tarjeta);
        QFETCH(QString, entry);
        startedConsole(estacion(1200));
        details().cardSession(1) = fixture::tarjeta("T7", tarjeta);
        // Item 2 is 45 minutes.
        list().setListIndex(2);
        checkCountdown(45 * 60);
        QCOMPARE(m_t->lastEntry(1)->Limite.text(), entry);
        QCOMPARE(m_t->cardSessionClosing.closedStations,
                 tarjeta == -1 ? QList<int>() : QList<int>({ 1 }));
        QCOMPARE(details().cardSession(1).MinutosDisponibles, -1);
    }

    // Empty or all-zero text becomes 1 minute and the box is rewritten to "1". Other text keeps
    // its leading zeros in the box but counts as its number, so "010" is 10 minutes.
    void fractionItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("minutos");
        QTest::newRow("empty") << ""
                               << "1" << 1;
        QTest::newRow("120") << "120"
                             << "120" << 120;
        QTest::newRow("leading zeros") << "007"
                                       << "007" << 7;
        QTest::newRow("999") << "999"
                             << "999" << 999;
        QTest::newRow("0") << "0"
                           << "1" << 1;
        QTest::newRow("00") << "00"
                            << "1" << 1;
        QTest::newRow("000") << "000"
                             << "1" << 1;
        QTest::newRow("010") << "010"
                             << "010" << 10;
    }
    void fractionItem()
    {
        QFETCH(QString, text);
        QFETCH(QString, box);
        QFETCH(int, minutos);
        startedConsole(estacion(100, std::nullopt, -1));
        QVERIFY(list().setTxtFraccion(text));
        // Enter (13) is consumed, returning 0, and selects the fraction item, which starts the
        // countdown.
        QCOMPARE(list().TxtFraccion_KeyPress(13), 0);
        QCOMPARE(list().ListIndex(), ProgrammedTime::kFraccion);
        QCOMPARE(list().TxtFraccion(), box);
        checkCountdown(qint64(minutos) * 60);
    }

    // From the list through the clock's passes to the history, with the default rate lines.
    void anHourRunsOutAndIsCharged()
    {
        Console &c = startedConsole(estacion(100, std::nullopt, -1));
        list().setListIndex(3);
        // Makes 3601 passes of one second each, so the hour runs out inside the loop. The station
        // stops at 3600 s, its value is charged from the default rate lines, and the stop is
        // written to the history.
        for (int second = 0; second <= 3600; ++second) {
            m_t->clock.advanceSeconds(1);
            c.TmrContador_Timer();
        }
        const RegistroCronometro &r = state().cronometro(1);
        QCOMPARE(r.Detenido, -1);
        QCOMPARE(r.Tiempo, span(3600));
        QCOMPARE(r.Valor, shared::Currency::fromUnits(4000));
        const RegistroCronometro entry = *m_t->lastEntry(1);
        QCOMPARE(entry.Tiempo.text(), QStringLiteral("14-DIC-26 -- 10:30"));
        QCOMPARE(entry.Limite.text(), QStringLiteral("01:00"));
        QCOMPARE(entry.Valor, shared::Currency::fromUnits(4000));
    }

    // The first Enter applies 20 minutes. The second Enter, with the add-time flag set, finds
    // kFraccion already selected and applies it again through the Click: the limit goes from 20 to
    // 40 minutes, and Tiempo goes from 600 to 599.
    void enterAppliesTheFractionOnce()
    {
        startedConsole(estacion(100, std::nullopt, -1));
        list().setTxtFraccion(QStringLiteral("20"));
        list().TxtFraccion_KeyPress(13);
        QCOMPARE(state().cronometro(1).Limite, span(20 * 60));
        // Already selected: Enter applies it again, through the Click itself.
        state().boton(1).Tag = true;
        state().cronometro(1).Tiempo = span(600);
        list().TxtFraccion_KeyPress(13);
        QCOMPARE(state().cronometro(1).Limite, span(40 * 60));
        QCOMPARE(state().cronometro(1).Tiempo, span(599));
    }

    // The box takes at most three ASCII digits, and an empty text is accepted. A refused text
    // leaves the box at "5", including a digit from another script.
    void fractionBoxTakesDigitsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digits") << "45" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("four digits") << "1234" << false;
        QTest::newRow("pasted letter") << "1a" << false;
        QTest::newRow("sign") << "-5" << false;
        QTest::newRow("blank") << " 5" << false;
        QTest::newRow("other script digit") << QStringLiteral("\u0665") << false;
    }
    void fractionBoxTakesDigitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        m_t->startedConsole({});
        QCOMPARE(list().setTxtFraccion(text), accepted);
        QCOMPARE(list().TxtFraccion(), accepted ? text : QStringLiteral("5"));
    }

    // Digits and backspace (8) come back unchanged. Any other key returns 0, beeps once and leaves
    // the station as it was.
    void keysOfTheFractionBox_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digit") << int('7') << int('7') << 0;
        QTest::newRow("backspace") << 8 << 8 << 0;
        QTest::newRow("letter") << int('a') << 0 << 1;
        QTest::newRow("point") << int('.') << 0 << 1;
    }
    void keysOfTheFractionBox()
    {
        QFETCH(int, tecla);
        QFETCH(int, result);
        QFETCH(int, beeps);
        startedConsole(estacion(100, std::nullopt, -1));
        QCOMPARE(list().TxtFraccion_KeyPress(tecla), result);
        QCOMPARE(m_t->beep.count(), beeps);
        QCOMPARE(state().cronometro(1).Detenido, -1);
    }

    // In add-time mode the limit becomes the elapsed time plus the chosen minutes when the station
    // has no limit, and the old limit plus the minutes when it has one. So 600 + 1800 = 2400 for
    // item 1, 1800 + 900 = 2700 for item 0, and 3600 + 900 = 4500 for the ended countdown. Tiempo
    // becomes the elapsed time minus one.
    void addTime_data()
    {
        QTest::addColumn<RegistroCronometro>("registro");
        QTest::addColumn<int>("item");
        QTest::addColumn<qint64>("tiempo");
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<bool>("cancels");
        QTest::newRow("running unlimited")
            << estacion(600) << 1 << qint64(599) << qint64(2400) << false;
        QTest::newRow("running countdown")
            << estacion(600, 1800) << 0 << qint64(599) << qint64(2700) << false;
        QTest::newRow("ended countdown")
            << estacion(3600, std::nullopt, -1) << 0 << qint64(3599) << qint64(4500) << true;
    }
    void addTime()
    {
        QFETCH(RegistroCronometro, registro);
        QFETCH(int, item);
        QFETCH(qint64, tiempo);
        QFETCH(qint64, limite);
        QFETCH(bool, cancels);
        startedConsole(registro);
        // The stop wrote this entry.
        m_t->console->histories().RegistrarHistorial(1);
        m_t->console->histories().commitCharges();
        const RegistroCronometro written = *m_t->lastEntry(1);
        RegistroDetalle notas;
        notas.Bonus = -1;
        notas.Detalle = shared::FixedText(QStringLiteral("se queda"));
        details().detalle(1) = notas;
        // The add-time flag and a pending move source are set so the test can see which of them
        // the choice clears.
        state().boton(1).Tag = true;
        state().CronometroOrigen = 2;

        list().setListIndex(item);
        const RegistroCronometro &r = state().cronometro(1);
        QCOMPARE(r.Tiempo, span(tiempo));
        QCOMPARE(r.Limite, span(limite));
        QCOMPARE(r.Detenido, 0);
        QVERIFY(!state().boton(1).Tag);
        // Only restarting an ended countdown clears the move source, and only that case rewrites
        // the last history entry's limit to "00:00".
        QCOMPARE(state().CronometroOrigen, cancels ? 0 : 2);
        QCOMPARE(m_t->lastEntry(1)->Limite.text(),
                 cancels ? QStringLiteral("00:00") : written.Limite.text());
        // Added time keeps the notes, unlike a fresh countdown.
        QCOMPARE(details().detalle(1), notas);
        QCOMPARE(details().cardSession(1).MinutosDisponibles, -1);
        QVERIFY(m_t->cardSessionClosing.closedStations.isEmpty());
    }

    void addTimeIsRefusedWithACard_data()
    {
        QTest::addColumn<RegistroCronometro>("registro");
        QTest::addColumn<int>("item");
        // A 60-minute card stopped after 20 minutes keeps its 40 minutes left in the slot.
        QTest::newRow("stopped card station") << estacion(1200, 3600, -1) << 0;
        QTest::newRow("running card station")
            << estacion(600, 3600) << int(ProgrammedTime::kFraccion);
    }
    // In add-time mode with a card in the slot, a choice is refused as the function bar refuses
    // the mode: the card's closed entry stays charged, the station stays as it was and the card
    // is not closed again.
    void addTimeIsRefusedWithACard()
    {
        QFETCH(RegistroCronometro, registro);
        QFETCH(int, item);
        startedConsole(registro);
        // Puts a card with 40 minutes in the slot, which is what makes add-time refuse the choice.
        details().cardSession(1) = tarjeta("K", 40);
        m_t->console->histories().RegistrarHistorial(1);
        m_t->console->histories().commitCharges();
        const RegistroCronometro written = *m_t->lastEntry(1);
        state().boton(1).Tag = true;
        const RegistroCronometro before = state().cronometro(1);

        list().setListIndex(item);
        QCOMPARE(state().cronometro(1), before);
        QVERIFY(state().ventana.LstMinSleepVisible);
        QCOMPARE(m_t->lastEntry(1)->Limite.text(), written.Limite.text());
        QCOMPARE(details().cardSession(1), tarjeta("K", 40));
        QCOMPARE(list().TxtFraccion(), QStringLiteral("5"));
        QVERIFY(m_t->cardSessionClosing.closedStations.isEmpty());
    }

    // The answer is the minutes the card window returns, and -1 means it applied nothing. The
    // window opens only for a stopped station outside add-time mode when the lock allows it. A
    // 40000-minute answer gives a limit of 40000 * 60 s with no 16-bit loss.
    void cardItem_data()
    {
        QTest::addColumn<qint16>("detenido");
        QTest::addColumn<bool>("sumar");
        QTest::addColumn<bool>("permitida");
        QTest::addColumn<qint32>("answer");
        QTest::addColumn<int>("windows");
        QTest::addColumn<qint64>("limite"); // -1: nothing changes
        QTest::newRow("stopped station") << qint16(-1) << false << true << 90 << 1 << qint64(5400);
        QTest::newRow("more minutes than 16 bits hold")
            << qint16(-1) << false << true << 40000 << 1 << qint64(40000) * 60;
        QTest::newRow("window applied nothing")
            << qint16(-1) << false << true << -1 << 1 << qint64(-1);
        QTest::newRow("running station") << qint16(0) << false << true << 90 << 0 << qint64(-1);
        QTest::newRow("add-time mode") << qint16(-1) << true << true << 90 << 0 << qint64(-1);
        QTest::newRow("locked") << qint16(-1) << false << false << 90 << 0 << qint64(-1);
    }
    void cardItem()
    {
        QFETCH(qint16, detenido);
        QFETCH(bool, sumar);
        QFETCH(bool, permitida);
        QFETCH(qint32, answer);
        QFETCH(int, windows);
        QFETCH(qint64, limite);
        startedConsole(estacion(300, std::nullopt, detenido));
        state().FuncionesBloqueadas[13] = u'1';
        state().EstadoTurno = -1;
        state().boton(1).Tag = sumar;
        m_t->functionLocks.permitir = permitida;
        // The window stub replays this answer the one time it is shown.
        m_t->cardWindow.answers = { answer };
        // What the window puts in the slot when it applies a card.
        const RegistroTarjeta applied = tarjeta("AB", answer, 4);
        details().cardSession(1) = applied;
        const RegistroCronometro before = state().cronometro(1);

        list().setListIndex(ProgrammedTime::kTarjeta);
        // The lock flag is asked with no work-shift bypass.
        QCOMPARE(m_t->functionLocks.asked,
                 (QList<QPair<quint8, qint16>>({ { quint8(1), qint16(0) } })));
        QCOMPARE(m_t->cardWindow.shown, windows);
        // Rows where nothing should change check that the record is untouched and the list stays
        // open.
        if (limite < 0) {
            QCOMPARE(state().cronometro(1), before);
            QVERIFY(state().ventana.LstMinSleepVisible);
            return;
        }
        checkCountdown(limite);
        QCOMPARE(details().cardSession(1), applied);
        QVERIFY(m_t->cardSessionClosing.closedStations.isEmpty());
    }

    // The separator, and any item while no station is selected, leave the station table untouched
    // and the list open.
    void nothingHappens_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("item");
        QTest::newRow("separator") << 1 << int(ProgrammedTime::kSeparador);
        QTest::newRow("no station selected") << 0 << 3;
    }
    void nothingHappens()
    {
        QFETCH(int, selected);
        QFETCH(int, item);
        startedConsole(estacion(100, std::nullopt, -1));
        state().CronometroSeleccionado = quint8(selected);
        const QList<RegistroCronometro> before = state().TablaCronometros();
        list().setListIndex(item);
        QCOMPARE(state().TablaCronometros(), before);
        QVERIFY(state().ventana.LstMinSleepVisible);
    }

    // A click reapplies the item even when it is already selected. Setting the index to its
    // current value fires no Click, so Tiempo stays 120 until the explicit click restarts the
    // countdown at -1.
    void clickOnTheSelectedItemAppliesItAgain()
    {
        startedConsole(estacion(100, std::nullopt, -1));
        list().LstMinSleep_ItemClick(3);
        QCOMPARE(state().cronometro(1).Limite, span(3600));
        state().cronometro(1).Tiempo = span(120);
        list().setListIndex(3); // no change of selection: no Click
        QCOMPARE(state().cronometro(1).Tiempo, span(120));
        list().LstMinSleep_ItemClick(3);
        QCOMPARE(state().cronometro(1).Tiempo, span(-1));
    }
};

QTEST_MAIN(TestProgrammedTime)
#include "tst_programmedtime.moc"
