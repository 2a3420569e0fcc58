/*
 * Drives the station commands of a started console through a fresh ConsoleFixture for each test,
 * covering creating, deleting, stopping and continuing, resetting, selecting, moving a session
 * between stations, dragging buttons, tooltips and the programmed-time list. Each test starts a
 * console from a list of station records and calls StationCommands' click and mouse handlers. It
 * then checks ConsoleState, StationDetails, the history entries the fixture reads back, the
 * message boxes it recorded and the files that were saved. A command acts on the station chosen
 * before it: CronometroSeleccionado must be set before a pause, reset or delete, and
 * CronometroOrigen before a click on a move target.
 */
#include "timekeeping/stationcommands.h"

#include "consolefixture.h"

#include <QTest>

using namespace timekeeping;
using namespace fixture;
using platform::MessageBoxes;

namespace {

// The Limite an unlimited-time station holds; creation and reset are checked against it.
const RecordVariant kOff = RecordVariant::fromText(QStringLiteral("OFF"));

// A detail that differs from a blank one in every field, so tests can see whether a command
// cleared it or carried it along with a moved session.
RegistroDetalle withNotes()
{
    RegistroDetalle d;
    d.Bonus = -1;
    // Padded to the 1000-character width the notes field has in the detail records.
    d.Detalle = shared::FixedText(QStringLiteral("Dos refrescos").leftJustified(1000));
    d.ValorExtras = shared::Currency::fromUnits(300);
    return d;
}

} // namespace

class TestStationCommands : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init before each test and dropped by cleanup, so no state carries from one test
    // to the next.
    std::unique_ptr<ConsoleFixture> m_t;

    Console &startedConsole(const QList<RegistroCronometro> &stations)
    {
        return m_t->startedConsole(stations);
    }
    StationCommands &stationCommands() { return m_t->console->commands(); }
    ConsoleState &state() { return m_t->console->state(); }
    StationDetails &details() { return m_t->tables->details; }

    // Station 1 stopped: its session moved to station 2, which has stopped since and charged it,
    // or stopped by itself within its first minute.
    void stopStationOne(bool movedOff, bool card)
    {
        // A card session on station 1 makes the charge it later receives a card-paid one, marked
        // with a trailing "%".
        if (card)
            details().cardSession(1) = tarjeta("C9", 40);
        // Origin 1 followed by a click on station 2 moves the session there, and the pause then
        // stops and charges station 2, not station 1.
        if (movedOff) {
            state().CronometroOrigen = 1;
            stationCommands().CmdPC_Click(2);
        } else {
            stationCommands().CmdPC_Click(1);
        }
        stationCommands().CmdPause_Click();
        // Station 2 ran the moved session for 1800 seconds, so its entry reads "00:30".
        if (movedOff)
            QCOMPARE(m_t->lastEntry(2)->Limite.text(),
                     card ? QStringLiteral("00:30%") : QStringLiteral("00:30"));
        // Either way its newest entry reads as a voided one.
        const RegistroCronometro stopped = *m_t->lastEntry(1);
        // Whether moved off or stopped after 40 seconds, station 1's newest entry is "00:00" with
        // no value, so the entry alone cannot tell the two cases apart.
        QCOMPARE(stopped.Limite.text(), QStringLiteral("00:00"));
        QCOMPARE(stopped.Valor, shared::Currency());
    }

    // Selects station 1 and tries `then` on it: "continue", "move" (to station 3) or "add time".
    void tryOnStationOne(const QString &then)
    {
        // Every branch selects station 1 first; pause on a stopped, selected station is the
        // continue command.
        stationCommands().CmdPC_Click(1);
        if (then == u"continue") {
            stationCommands().CmdPause_Click();
        } else if (then == u"move") {
            state().CronometroOrigen = 1;
            stationCommands().CmdPC_Click(3);
        } else {
            // The set Tag is the add-time mode; CmdSleep_Click returns true when a station is
            // selected and opens the list, and picking item 0 makes the choice.
            state().boton(1).Tag = true;
            QVERIFY(stationCommands().CmdSleep_Click());
            m_t->console->programmedTime().LstMinSleep_ItemClick(0);
            // Refused or not, the choice is made: the list and the mode go.
            QVERIFY(!state().ventana.LstMinSleepVisible);
            QVERIFY(!state().boton(1).Tag);
        }
    }

    // The title of every message box shown so far, in the order shown.
    QStringList titlesTold() const
    {
        QStringList titles;
        for (const auto &call : m_t->messageBoxes.calls())
            titles.append(call.title);
        return titles;
    }

private slots:
    void init() { m_t = newFixture(); }
    void cleanup() { m_t.reset(); }

    // Slots 3 and 5 are deleted; the first creation must revive slot 3 and the second slot 5,
    // before any new slot is made.
    void createRevivesTheLowestDeletedSlotFirst()
    {
        RegistroCronometro old3 = deletedStation();
        old3.PosX = 2000;
        old3.PosY = 1500;
        RegistroCronometro old5 = deletedStation();
        old5.PosX = 3000;
        startedConsole({ estacion(10, std::nullopt, 0, 75),
                         estacion(20, std::nullopt, 0, 690),
                         old3,
                         estacion(40, std::nullopt, 0, 1920),
                         old5 });
        // Leftovers in slot 3 (notes, an add-time Tag, a card session) and a card session in the
        // unused slot 6 must all be gone once those slots are created.
        details().detalle(3) = withNotes();
        state().boton(3).Tag = true;
        // Slots that hold the card session of an earlier run, which no station runs now.
        details().cardSession(3) = tarjeta("909", 60);
        details().cardSession(6) = tarjeta("909", 60);

        // Reviving slot 3 keeps its saved position (2000, 1500) and resets its time to unlimited,
        // its detail and its card session; CronometrosEliminados drops from 2 to 1 and nothing is
        // left selected.
        stationCommands().CmdNew_Click();
        const RegistroCronometro &r = state().cronometro(3);
        QCOMPARE(r.Tiempo, span(-1));
        QCOMPARE(r.Limite, kOff);
        QCOMPARE(r.Detenido, 0);
        QCOMPARE(state().boton(3).BackColor, colores::Ilimitado);
        QCOMPARE(state().boton(3).Caption, QStringLiteral("EQ #03"));
        QVERIFY(state().boton(3).Visible);
        QVERIFY(!state().boton(3).Tag);
        QCOMPARE(QPoint(state().boton(3).Left, state().boton(3).Top), QPoint(2000, 1500));
        QCOMPARE(details().detalle(3), RegistroDetalle::blank());
        QCOMPARE(details().cardSession(3), StationDetails::noSession());
        QCOMPARE(state().CronometrosEliminados, 1);
        QCOMPARE(state().CronometroSeleccionado, 0);

        // The second creation revives slot 5 at its saved Left of 3000, leaving no deleted slot.
        stationCommands().CmdNew_Click();
        QVERIFY(state().boton(5).Visible);
        QCOMPARE(state().boton(5).Left, 3000);
        QCOMPARE(state().CronometrosEliminados, 0);
        // A revived slot keeps the picture it got at the load.
        QCOMPARE(m_t->avatars.shownAvatars, QList<int>({ 1, 2, 3, 4, 5 }));

        // The sixth creation makes a new slot next to the fifth button.
        state().boton(5).Left = 75 + 4 * 615;
        stationCommands().CmdNew_Click();
        QCOMPARE(state().CronometrosCreados(), 6);
        QCOMPARE(state().boton(6).Left, 3150);
        QCOMPARE(state().boton(6).Caption, QStringLiteral("EQ #06"));
        // Slot 6 held a card session before it existed as a station; creating it clears that.
        QCOMPARE(details().cardSession(6), StationDetails::noSession());
        QCOMPARE(m_t->avatars.shownAvatars, QList<int>({ 1, 2, 3, 4, 5, 6 }));
    }

    // The new Left is the previous last button's Left plus 615 while the result is at most 8700,
    // and 75 otherwise or with no station: 8085 + 615 = 8700 still fits, while 8700 + 615 = 9315
    // wraps to 75, and 0 + 615 = 615.
    void createPlacesTheNewButton_data()
    {
        QTest::addColumn<int>("previousCount");
        QTest::addColumn<int>("previousLeft");
        QTest::addColumn<int>("left");
        QTest::newRow("first station after the template") << 0 << 0 << 75;
        QTest::newRow("next to the previous one") << 1 << 75 << 690;
        QTest::newRow("fifteenth still fits") << 14 << 8070 << 8685;
        QTest::newRow("exactly at the limit") << 3 << 8085 << 8700;
        QTest::newRow("dragged to 8700 wraps") << 14 << 8700 << 75;
        QTest::newRow("dragged far left") << 2 << 0 << 615;
    }
    void createPlacesTheNewButton()
    {
        QFETCH(int, previousCount);
        QFETCH(int, previousLeft);
        QFETCH(int, left);
        QList<RegistroCronometro> stations;
        for (int i = 0; i < previousCount; ++i)
            stations.append(estacion(0, std::nullopt, 0, 75, 600));
        if (previousCount > 0)
            stations.last().PosX = qint16(previousLeft);
        startedConsole(stations);
        stationCommands().CmdNew_Click();
        // The created station is the slot one past the loaded ones.
        const int s = previousCount + 1;
        QCOMPARE(state().CronometrosCreados(), s);
        QCOMPARE(QPoint(state().boton(s).Left, state().boton(s).Top), QPoint(left, 0));
    }

    // Fifteen live stations is the cap: creation then changes nothing in the station table.
    void createDoesNothingWithFifteenLiveStations()
    {
        startedConsole(QList<RegistroCronometro>(15, estacion(30)));
        const QList<RegistroCronometro> before = state().TablaCronometros();
        stationCommands().CmdNew_Click();
        QCOMPARE(state().TablaCronometros(), before);
        QCOMPARE(state().CronometrosCreados(), 15);
    }

    // Deleting asks first; a Yes on a running station charges it before it goes, while a stopped
    // one was charged when it stopped and gets no new entry.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::addColumn<qint16>("detenido");
        QTest::addColumn<bool>("historial");
        QTest::newRow("no") << MessageBoxes::Answer::No << qint16(0) << false;
        QTest::newRow("yes, running: charged first")
            << MessageBoxes::Answer::Yes << qint16(0) << true;
        QTest::newRow("yes, stopped") << MessageBoxes::Answer::Yes << qint16(-1) << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(qint16, detenido);
        QFETCH(bool, historial);
        // Station 2 is the one deleted; it is selected and station 1 is the move origin, so a
        // confirmed delete must clear both choices.
        Console &c = startedConsole({ estacion(10), estacion(1200, std::nullopt, detenido) });
        details().cardSession(2) = tarjeta("X1", 30);
        state().CronometroSeleccionado = 2;
        state().CronometroOrigen = 1;
        m_t->messageBoxes.setNextAnswer(answer);
        stationCommands().CmdDel_Click();

        // One confirmation box is shown whatever the answer; its texts, icon, buttons and No as
        // the default are checked below.
        QCOMPARE(m_t->messageBoxes.calls().size(), 1);
        const auto &call = m_t->messageBoxes.calls().first();
        QCOMPARE(call.text, QStringLiteral("¿Desea realmente eliminar el cronómetro \"EQ #02\"?"));
        QCOMPARE(call.title, QStringLiteral("Kronel - Eliminar Cronómetro"));
        QCOMPARE(call.icon, MessageBoxes::Icon::Exclamation);
        QCOMPARE(call.buttons, MessageBoxes::Buttons::YesNo);
        QCOMPARE(call.defaultButton, MessageBoxes::Answer::No);

        const bool si = answer == MessageBoxes::Answer::Yes;
        // A history entry and a closed card session appear only in the "yes, running" row.
        QCOMPARE(m_t->lastEntry(2).has_value(), historial);
        QCOMPARE(m_t->cardSessionClosing.closedStations,
                 historial ? QList<int>({ 2 }) : QList<int>());
        QCOMPARE(state().boton(2).Visible, !si);
        QCOMPARE(state().cronometro(2).Tiempo.isText(u"DEL"), si);
        // MinutosDisponibles -1 marks a slot with no card session, so a confirmed delete drops the
        // 30 minutes it held.
        QCOMPARE(details().cardSession(2).MinutosDisponibles, si ? -1 : 30);
        QCOMPARE(state().CronometrosEliminados, si ? 1 : 0);
        QCOMPARE(state().CronometroSeleccionado, si ? 0 : 2);
        QCOMPARE(state().CronometroOrigen, si ? 0 : 1);

        // The next save writes the slot as deleted.
        c.TmrSeguridad_Timer();
        shared::RecordFile file(RegistroCronometro::kLength);
        QVERIFY(file.open(c.stationFile().path()));
        RegistroCronometro saved;
        QCOMPARE(file.read(2, saved), shared::ReadResult::Read);
        QCOMPARE(saved.Tiempo.isText(u"DEL"), si);
    }

    // After the start nothing is selected, so delete, pause and reset must change no station and
    // show no box.
    void commandsWithoutSelectionDoNothing()
    {
        startedConsole({ estacion(10) });
        const QList<RegistroCronometro> before = state().TablaCronometros();
        stationCommands().CmdDel_Click();
        stationCommands().CmdPause_Click();
        stationCommands().CmdReset_Click();
        QCOMPARE(state().TablaCronometros(), before);
        QVERIFY(m_t->messageBoxes.calls().isEmpty());
    }

    // Station 1 has run 1200 of its 1800 seconds; the stop charges an entry of "00:20" and turns
    // the button to the stopped color.
    void stopThenContinueVoidsTheCharge()
    {
        startedConsole({ estacion(1200, 1800) });
        state().CronometroSeleccionado = 1;
        stationCommands().CmdPause_Click();
        QCOMPARE(state().cronometro(1).Detenido, -1);
        QCOMPARE(state().boton(1).BackColor, colores::Detenido);
        QCOMPARE(m_t->lastEntry(1)->Limite.text(), QStringLiteral("00:20"));

        // The add-time mode is switched on so the test can see that continuing switches it off.
        state().boton(1).Tag = true;
        stationCommands().CmdPause_Click();
        const RegistroCronometro &r = state().cronometro(1);
        // Continuing restores the 1200 seconds elapsed and the 1800-second limit, so the button
        // shows the programmed color again.
        QCOMPARE(r.Detenido, 0);
        QCOMPARE(r.Tiempo, span(1200));
        QCOMPARE(r.Limite, span(1800));
        QCOMPARE(state().boton(1).BackColor, colores::Programado);
        QVERIFY(!state().boton(1).Tag);
        // Continuing voids the stop's charge: the newest entry becomes "00:00" with no value.
        const RegistroCronometro entry = *m_t->lastEntry(1);
        QCOMPARE(entry.Limite.text(), QStringLiteral("00:00"));
        QCOMPARE(entry.Valor, shared::Currency());
    }

    // Station 1 is stopped and station 2 holds card ABC123; continuing is refused only in the row
    // where station 1's slot still has minutes, and with -1 whether station 2 runs or is stopped
    // does not matter.
    void continueIsRefused_data()
    {
        QTest::addColumn<qint32>("ownMinutes");
        QTest::addColumn<qint16>("otherStopped");
        QTest::addColumn<bool>("continua");
        QTest::newRow("own card session stopped") << 25 << qint16(-1) << false;
        // The slot keeps the holder of a card session that ended: it names no session here.
        QTest::newRow("an ended card's holder runs on another station") << -1 << qint16(0) << true;
        QTest::newRow("its card is stopped elsewhere") << -1 << qint16(-1) << true;
    }
    void continueIsRefused()
    {
        QFETCH(qint32, ownMinutes);
        QFETCH(qint16, otherStopped);
        QFETCH(bool, continua);
        startedConsole({ estacion(600, std::nullopt, -1), estacion(60, 3600, otherStopped) });
        // The leading spaces are kept in the card number on purpose; the rows show which slot's
        // minutes decide the outcome.
        details().cardSession(1) = tarjeta("  ABC123", ownMinutes);
        details().cardSession(2) = tarjeta("ABC123", 40);
        state().CronometroSeleccionado = 1;
        stationCommands().CmdPause_Click();
        QCOMPARE(state().cronometro(1).Detenido, continua ? 0 : -1);
        // A continued station with no countdown shows the unlimited color, since station 1 has no
        // Limite.
        QCOMPARE(state().boton(1).BackColor, continua ? colores::Ilimitado : colores::Detenido);
    }

    // Reset returns the card's minutes only while the station runs with a card; a stopped station
    // was already charged and gets no new entry.
    void resetStartsUnlimitedTime_data()
    {
        QTest::addColumn<qint16>("detenido");
        QTest::addColumn<qint32>("minutos");
        QTest::addColumn<QString>("entry"); // newest history entry's duration, "" none
        QTest::addColumn<bool>("returns");
        QTest::newRow("running card: minutes go back") << qint16(0) << 40 << "00:20%" << true;
        QTest::newRow("stopped card") << qint16(-1) << 40 << "" << false;
        QTest::newRow("running, no card") << qint16(0) << -1 << "00:20" << false;
    }
    void resetStartsUnlimitedTime()
    {
        QFETCH(qint16, detenido);
        QFETCH(qint32, minutos);
        QFETCH(QString, entry);
        QFETCH(bool, returns);
        // 1200 seconds elapsed gives the "00:20" entry of the running rows.
        startedConsole({ estacion(1200, 3600, detenido) });
        details().cardSession(1) = tarjeta("D1", minutos);
        details().detalle(1) = withNotes();
        // Bonus 0 leaves the notes and extras as the parts that the reset must blank.
        details().detalle(1).Bonus = 0;
        state().CronometroSeleccionado = 1;
        stationCommands().CmdReset_Click();

        QCOMPARE(m_t->cardSessionClosing.closedStations,
                 returns ? QList<int>({ 1 }) : QList<int>());
        const std::optional<RegistroCronometro> last = m_t->lastEntry(1);
        QCOMPARE(last ? last->Limite.text() : QString(), entry);
        // A card-paid entry, marked with "%", carries no cash value.
        if (entry.endsWith(u'%'))
            QCOMPARE(last->Valor, shared::Currency());
        // After a reset no card session is left on the station in any row.
        QCOMPARE(details().cardSession(1).MinutosDisponibles, -1);
        const RegistroCronometro &r = state().cronometro(1);
        QCOMPARE(r.Tiempo, span(-1));
        QCOMPARE(r.Limite, kOff);
        QCOMPARE(r.Detenido, 0);
        QCOMPARE(state().boton(1).BackColor, colores::Ilimitado);
        QCOMPARE(details().detalle(1), RegistroDetalle::blank());
    }

    // An ended station shows a "> n <" caption and the Ended color; selecting it brings back its
    // normal caption and the stopped color.
    void selectingClearsTheExpiredMark()
    {
        startedConsole({ estacion(10), estacion(3600, std::nullopt, -1) });
        state().boton(2).Caption = QStringLiteral("> 2 <");
        state().boton(2).BackColor = colores::Ended;
        stationCommands().CmdPC_Click(2);
        QCOMPARE(state().CronometroSeleccionado, 2);
        QCOMPARE(state().boton(2).Caption, QStringLiteral("EQ #02"));
        QCOMPARE(state().boton(2).BackColor, colores::Detenido);
        // Selecting also puts the long-form date on the function label.
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("lunes, 14 de diciembre de 2026"));
    }

    // The source's card session must travel to the target unchanged, whether it holds minutes or
    // none (-1).
    void moveToAStoppedStation_data()
    {
        QTest::addColumn<bool>("sourceStopped");
        QTest::addColumn<RegistroTarjeta>("card"); // the source's card session
        QTest::newRow("running source") << false << tarjeta("C9", 45, 3);
        QTest::newRow("source stopped earlier") << true << tarjeta("C9", -1);
    }
    void moveToAStoppedStation()
    {
        QFETCH(bool, sourceStopped);
        QFETCH(RegistroTarjeta, card);
        // Station 1 runs 900 of 2700 seconds and station 2 is stopped, so station 2 is a valid
        // move target.
        startedConsole({ estacion(900, 2700), estacion(5, std::nullopt, -1) });
        details().detalle(1) = withNotes();
        details().cardSession(1) = card;
        // The target's own Valor of 7 must survive the move.
        state().cronometro(2).Valor = shared::Currency::fromUnits(7);
        // This reproduces an earlier stop on station 1: stopped state, an entry written by
        // RegistrarHistorial and a charge of 9, which the move must void.
        if (sourceStopped) {
            // Its stop wrote the entry that the move voids, and charged it.
            state().cronometro(1).Detenido = -1;
            state().boton(1).BackColor = colores::Detenido;
            m_t->console->histories().RegistrarHistorial(1);
            state().cronometro(1).Valor = shared::Currency::fromUnits(9);
        }
        // Origin 1 followed by a click on station 2 is the move.
        state().CronometroOrigen = 1;
        stationCommands().CmdPC_Click(2);

        // The source ends stopped, with a voided newest entry and no card session.
        QCOMPARE(state().cronometro(1).Detenido, -1);
        QCOMPARE(state().boton(1).BackColor, colores::Detenido);
        QCOMPARE(m_t->lastEntry(1)->Limite.text(), QStringLiteral("00:00"));
        QCOMPARE(m_t->lastEntry(1)->Valor, shared::Currency());
        QCOMPARE(details().cardSession(1).MinutosDisponibles, -1);
        // Its charge, extras and notes went with the session: nothing is left to collect or to
        // list here.
        const RegistroDetalle left = RegistroDetalle::blank();
        QCOMPARE(state().cronometro(1).Valor, shared::Currency());
        QCOMPARE(details().detalle(1), left);

        // The target takes the source's 900 seconds and 2700-second limit, its detail and its card
        // session, writes no entry of its own and becomes the selection.
        const RegistroCronometro &r = state().cronometro(2);
        QCOMPARE(r.Detenido, 0);
        QCOMPARE(r.Tiempo, span(900));
        QCOMPARE(r.Limite, span(2700));
        QCOMPARE(r.Valor, shared::Currency::fromUnits(7));
        QCOMPARE(state().boton(2).BackColor, colores::Programado);
        QCOMPARE(details().detalle(2), withNotes());
        QCOMPARE(details().cardSession(2), card);
        QVERIFY(!m_t->lastEntry(2));
        QCOMPARE(state().CronometroOrigen, 0);
        QCOMPARE(state().CronometroSeleccionado, 2);

        // Both reach their files with the move.
        StationDetails saved(m_t->program());
        saved.CargarDetalle();
        QCOMPARE(saved.detalle(1), left);
        QCOMPARE(saved.detalle(2), withNotes());
        // Record 1 of the saved station table shows the source's cleared Valor on disk as well.
        shared::RecordFile table(RegistroCronometro::kLength);
        RegistroCronometro savedSource;
        QVERIFY(table.open(stationFile(m_t->program())));
        QCOMPARE(table.read(1, savedSource), shared::ReadResult::Read);
        QCOMPARE(savedSource.Valor, shared::Currency());
    }

    // A running target, or a source that is deleted while the target is stopped, cancels the move.
    void moveIsCancelled_data()
    {
        QTest::addColumn<RegistroCronometro>("source");
        QTest::addColumn<RegistroCronometro>("destino");
        QTest::newRow("running target") << estacion(900) << estacion(50, 600);
        QTest::newRow("source deleted meanwhile") << deletedStation() << estacion(50, 600, -1);
    }
    // A cancelled move leaves the station table as it was and writes no entry for the source, but
    // it still clears the origin and selects the clicked station.
    void moveIsCancelled()
    {
        QFETCH(RegistroCronometro, source);
        QFETCH(RegistroCronometro, destino);
        startedConsole({ source, destino });
        state().CronometroOrigen = 1;
        const QList<RegistroCronometro> before = state().TablaCronometros();
        stationCommands().CmdPC_Click(2);
        QCOMPARE(state().TablaCronometros(), before);
        QCOMPARE(state().CronometroOrigen, 0);
        QCOMPARE(state().CronometroSeleccionado, 2);
        QVERIFY(!m_t->lastEntry(1));
    }

    // A stopped session moves just when it could continue: a closed card session or a card that
    // runs elsewhere stays where it is, and the move is given up as for a running target.
    void moveOfAStoppedSession_data() { continueIsRefused_data(); }
    void moveOfAStoppedSession()
    {
        QFETCH(qint32, ownMinutes);
        QFETCH(qint16, otherStopped);
        QFETCH(bool, continua);
        // Station 3 is the stopped target; station 2 holds the same card as the source.
        startedConsole({ estacion(600, std::nullopt, -1),
                         estacion(60, 3600, otherStopped),
                         estacion(5, std::nullopt, -1) });
        details().cardSession(1) = tarjeta("  ABC123", ownMinutes);
        details().cardSession(2) = tarjeta("ABC123", 40);
        // When the move goes ahead only station 3's row changes, taking 600 seconds and running,
        // while the source's row stays stopped as it was.
        QList<RegistroCronometro> expected = state().TablaCronometros();
        if (continua) {
            expected[2].Tiempo = span(600);
            expected[2].Detenido = 0;
        }
        state().CronometroOrigen = 1;
        stationCommands().CmdPC_Click(3);

        QCOMPARE(state().TablaCronometros(), expected);
        // The origin is cleared and station 3 selected whether or not the move happened.
        QCOMPARE(QList({ int(state().CronometroOrigen), int(state().CronometroSeleccionado) }),
                 QList({ 0, 3 }));
        QCOMPARE(details().cardSession(1).MinutosDisponibles, continua ? -1 : ownMinutes);
        // A move voids the entry of the source's stop; a refused one leaves its history alone.
        QCOMPARE(m_t->lastEntry(1).has_value(), continua);
    }

    // A session moved off a station is charged where it went: the station it left has no session
    // to go on with, whether its target has stopped since, a card paid for it, or the console
    // started again in between, and the operator is told why. A session stopped within its first
    // minute, whose entry reads "00:00" and 0 as a voided one does, goes on like any other.
    void stoppedSessionGoesOnUnlessMovedOff_data()
    {
        QTest::addColumn<bool>("movedOff"); // else stopped in its first minute
        QTest::addColumn<QString>("then"); // what is tried on station 1
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("refusal"); // the title of the box that tells it, "" none
        const QString goOn = QStringLiteral("Kronel - Continuar Cronómetro");
        const QString move = QStringLiteral("Kronel - Mover Cronómetro");
        const QString add = QStringLiteral("Kronel - Sumar Tiempo");
        QTest::newRow("continue") << true << "continue" << false << false << goOn;
        QTest::newRow("continue, card") << true << "continue" << true << false << goOn;
        QTest::newRow("continue after a restart") << true << "continue" << false << true << goOn;
        QTest::newRow("move on") << true << "move" << false << false << move;
        QTest::newRow("add time") << true << "add time" << false << false << add;
        QTest::newRow("first minute: continue") << false << "continue" << false << false << "";
        QTest::newRow("first minute: continue after a restart")
            << false << "continue" << false << true << "";
        QTest::newRow("first minute: move") << false << "move" << false << false << "";
        QTest::newRow("first minute: add time") << false << "add time" << false << false << "";
    }
    void stoppedSessionGoesOnUnlessMovedOff()
    {
        QFETCH(bool, movedOff);
        QFETCH(QString, then);
        QFETCH(bool, card);
        QFETCH(bool, restart);
        QFETCH(QString, refusal);
        // 1800 seconds lets the moved session charge "00:30" at station 2; 40 seconds is a stop
        // inside the first minute.
        startedConsole({ estacion(movedOff ? 1800 : 40),
                         estacion(5, std::nullopt, -1),
                         estacion(5, std::nullopt, -1) });
        stopStationOne(movedOff, card);
        // Form_Load on the fixture's nueva() console reloads everything, to show that the outcome
        // after a restart is the same.
        if (restart)
            QVERIFY(m_t->nueva().Form_Load());

        tryOnStationOne(then);
        // The station that runs the session afterwards: none when refused.
        const int running = !refusal.isEmpty() ? 0 : then == u"move" ? 3 : 1;
        // Only the station that runs the session has Detenido 0; stations 1 and 3 are both -1 when
        // the command was refused.
        const QList<qint16> detenidos { qint16(running == 1 ? 0 : -1),
                                        qint16(running == 3 ? 0 : -1) };
        QCOMPARE(QList({ state().cronometro(1).Detenido, state().cronometro(3).Detenido }),
                 detenidos);
        // Neither path writes a new entry for station 1, and station 3 has none at all.
        QCOMPARE(m_t->lastEntry(1)->Limite.text(), QStringLiteral("00:00"));
        QVERIFY(!m_t->lastEntry(3));
        // A refusal shows exactly one box with the title of the command tried; otherwise no box is
        // shown.
        const QStringList told = refusal.isEmpty() ? QStringList() : QStringList { refusal };
        QCOMPARE(titlesTold(), told);
    }

    void dragMovesAndClampsTheButton_data()
    {
        QTest::addColumn<bool>("bloqueo");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QPoint>("final");
        // The button starts at (1000, 1000) and is clamped to 0..8760 across and 0..4020 down:
        // -300 becomes 0, 5000 becomes 4020, 10000 becomes 8760 and -500 becomes 0.
        QTest::newRow("inside the room") << false << QPoint(300, 200) << QPoint(1300, 1200);
        QTest::newRow("past the left and bottom")
            << false << QPoint(-1300, 4000) << QPoint(0, 4020);
        QTest::newRow("past the right and top") << false << QPoint(9000, -1500) << QPoint(8760, 0);
        QTest::newRow("icon lock on") << true << QPoint(300, 200) << QPoint(1000, 1000);
    }
    void dragMovesAndClampsTheButton()
    {
        QFETCH(bool, bloqueo);
        QFETCH(QPoint, offset);
        QFETCH(QPoint, final);
        startedConsole({ estacion(10, std::nullopt, 0, 1000, 1000) });
        // Indicator 2 is the icon lock: with it on, pressing starts no drag and the button stays
        // where it is.
        state().ImgIndicador[2] = bloqueo;
        state().ventana.LblSelPCVisible = true;
        // This first move records the pointer's position; the drag then shifts the button by the
        // pointer's offset from it.
        stationCommands().CmdPC_MouseMove(1, 100, 150);
        stationCommands().CmdPC_MouseDown(1);
        QCOMPARE(state().ventana.dragging, !bloqueo);
        QCOMPARE(state().ventana.LblSelPCVisible, bloqueo);
        stationCommands().CmdPC_MouseMove(1, 100 + offset.x(), 150 + offset.y());
        stationCommands().CmdPC_MouseUp(1);
        // Releasing the mouse ends any drag and hides the selection label, whether the lock was on
        // or off.
        QVERIFY(!state().ventana.dragging);
        QVERIFY(!state().ventana.LblSelPCVisible);
        QCOMPARE(QPoint(state().boton(1).Left, state().boton(1).Top), final);
    }

    // Unlimited time shows the elapsed seconds, 754 as 00:12:34; a countdown shows what is left
    // with "CR", 3600 - 888 = 2712 as 00:45:12 and 900 - (-1) = 901 as 00:15:01.
    void tooltipShowsTheTime_data()
    {
        QTest::addColumn<RegistroCronometro>("registro");
        QTest::addColumn<QString>("text");
        QTest::newRow("unlimited") << estacion(754) << " 00:12:34 ";
        QTest::newRow("countdown") << estacion(888, 3600) << " 00:45:12 CR ";
        QTest::newRow("just started") << estacion(-1, 900) << " 00:15:01 CR ";
    }
    void tooltipShowsTheTime()
    {
        QFETCH(RegistroCronometro, registro);
        QFETCH(QString, text);
        startedConsole({ registro });
        QCOMPARE(stationCommands().ToolTipText(1), text);
    }

    // The card window opens only when some station is live and lock flag 14, at index 13 of the
    // 18-character string, is off.
    void sleepWithoutSelectionOpensTheCardWindow_data()
    {
        QTest::addColumn<QList<RegistroCronometro>>("stationList");
        QTest::addColumn<QString>("functionLocks");
        QTest::addColumn<int>("opened");
        const QString allOpen(18, u'0');
        QString locked14 = allOpen;
        locked14[13] = u'1';
        QTest::newRow("a live station")
            << QList<RegistroCronometro> { estacion(5) } << allOpen << 1;
        QTest::newRow("flag 14 set") << QList<RegistroCronometro> { estacion(5) } << locked14 << 0;
        QTest::newRow("only deleted stations")
            << QList<RegistroCronometro> { deletedStation() } << allOpen << 0;
    }
    // Without a selection CmdSleep_Click returns false and may open the card window, but it never
    // asks about the function locks and never shows the minutes list.
    void sleepWithoutSelectionOpensTheCardWindow()
    {
        QFETCH(QList<RegistroCronometro>, stationList);
        QFETCH(QString, functionLocks);
        QFETCH(int, opened);
        startedConsole(stationList);
        state().FuncionesBloqueadas = functionLocks;
        QVERIFY(!stationCommands().CmdSleep_Click());
        QCOMPARE(m_t->cardWindow.shown, opened);
        QVERIFY(m_t->functionLocks.asked.isEmpty());
        QVERIFY(!state().ventana.LstMinSleepVisible);

        // With a selection it returns true and shows the list instead, leaving the card window
        // count as it was.
        state().CronometroSeleccionado = 1;
        QVERIFY(stationCommands().CmdSleep_Click());
        QVERIFY(state().ventana.LstMinSleepVisible);
        QCOMPARE(m_t->cardWindow.shown, opened);
    }

    void hints()
    {
        // Three of the four slots are live, hence the "3/15" in the create hint.
        startedConsole({ estacion(5), deletedStation(), estacion(7), estacion(9) });
        stationCommands().CmdNew_MouseMove();
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("Crear Cronómetro (3/15)"));
        stationCommands().CmdDel_MouseMove();
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("Eliminar Cronómetro"));
        stationCommands().CmdPause_MouseMove();
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("Detener (Tarifar) / Continuar"));
        stationCommands().CmdSleep_MouseMove();
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("Tiempo Programado / Prepago"));
        // Hovering over Reset also hides an open minutes list.
        state().ventana.LstMinSleepVisible = true;
        stationCommands().CmdReset_MouseMove();
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("Tiempo Ilimitado"));
        QVERIFY(!state().ventana.LstMinSleepVisible);
    }
};

QTEST_MAIN(TestStationCommands)
#include "tst_stationcommands.moc"
