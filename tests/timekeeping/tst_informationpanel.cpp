/*
 * Tests the information panel of a console built by a ConsoleFixture. Each test starts a console
 * with chosen station records and sets the selection, button and detail state. It then drives the
 * panel with everyTick for label slides and frame placement, with everySecond for text refresh, or
 * with the click, double-click and pointer-move handlers, and reads back PanelControls and window
 * state. Call order matters: text labels change only after everySecond, and positions change only
 * after everyTick.
 */
#include "timekeeping/informationpanel.h"

#include "consolefixture.h"

#include <QTest>

using namespace timekeeping;
using namespace fixture;

class TestInformationPanel : public QObject
{
    Q_OBJECT

private:
    // Owns the console, tables, clock and stub services; init builds a new one for each test and
    // cleanup drops it, so no state carries between tests.
    std::unique_ptr<ConsoleFixture> m_t;

    // These accessors go through the fixture on every call, so they reach whatever console the
    // last startedConsole built.
    InformationPanel &panel() { return m_t->console->panel(); }
    const PanelControls &controls() { return m_t->console->panel().controls(); }
    ConsoleState &state() { return m_t->console->state(); }
    StationDetails &details() { return m_t->tables->details; }

    // Station 3 of three selected, with its button at 2000, 1000.
    void selected(const RegistroCronometro &registro)
    {
        // Works on a copy so the row's record stays untouched; the button at 2000, 1000 lets the
        // frame test expect 1985, 985, which is 15 to the left and 15 above.
        RegistroCronometro r = registro;
        r.PosX = 2000;
        r.PosY = 1000;
        m_t->startedConsole({ estacion(10), estacion(20), r });
        // Selection is by station number, and 3 is the record placed last in the list above.
        state().CronometroSeleccionado = 3;
    }
    // Runs n frame steps, one everyTick call each.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            panel().everyTick();
    }

private slots:
    void init() { m_t = newFixture(); }
    void cleanup() { m_t.reset(); }

    // A minutosTarjeta of -1 sets no card minutes. In "unlimited", 727 s shows as 00:12:07. In
    // "countdown", 1200 s of a 3600 s limit leaves 00:40:00 with CR, and the limit shows as 01:00.
    // With card minutes, the CR label shows the card's 17 points and the add label hides. In "long
    // countdown", 40000 minutes is 666 h 40 min, and the expected 18:40:00 is 666 mod 24.
    void largeLine_data()
    {
        QTest::addColumn<RegistroCronometro>("registro");
        QTest::addColumn<qint32>("minutosTarjeta");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("cr");
        QTest::addColumn<bool>("sumar");
        QTest::newRow("unlimited") << estacion(727) << -1 << "EQ #03   00:12:07"
                                   << "" << true;
        QTest::newRow("countdown") << estacion(1200, 3600) << -1 << "EQ #03   00:40:00 CR"
                                   << "01:00" << true;
        QTest::newRow("card countdown") << estacion(1200, 3600) << 60 << "EQ #03   00:40:00 CR"
                                        << "PUNTOS 17" << false;
        QTest::newRow("just started") << estacion(-1) << -1 << "EQ #03   00:00:01"
                                      << "" << true;
        QTest::newRow("long countdown") << estacion(0, 40000 * 60) << -1 << "EQ #03   18:40:00 CR"
                                        << "18:40" << true;
    }
    void largeLine()
    {
        QFETCH(RegistroCronometro, registro);
        QFETCH(qint32, minutosTarjeta);
        QFETCH(QString, line);
        QFETCH(QString, cr);
        QFETCH(bool, sumar);
        selected(registro);
        // The third argument, 17, is the point count that appears as "PUNTOS 17" in the card row.
        details().cardSession(3) = tarjeta("P", minutosTarjeta, 17);
        // AddLabelVisible is settled by a tick, while the text labels wait for the everySecond
        // below.
        panel().everyTick();
        QCOMPARE(controls().AddLabelVisible, sumar);
        panel().everySecond();
        QCOMPARE(controls().LblInfo, line);
        QCOMPARE(controls().LblInfoCR, cr);
    }

    // The left label joins marks in this order: "+$" for extras, BONUS, PREPAGO for a card in the
    // slot, and M+ for the add-time flag. A pending move source gives "M-". The hint column is the
    // expected function label, and an empty hint means the label is left alone.
    void marks_data()
    {
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<bool>("tarjeta");
        QTest::addColumn<int>("extras");
        QTest::addColumn<bool>("sumar");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("hint");
        QTest::newRow("none") << false << false << 0 << false << 0 << ""
                              << "";
        QTest::newRow("every mark")
            << true << true << 5 << true << 0 << "+$     BONUS     PREPAGO     M+"
            << "Seleccione Tiempo Programado";
        QTest::newRow("move pending") << false << false << 0 << true << 2 << "M-"
                                      << "Seleccione Destino Cronómetro";
        QTest::newRow("extras only") << false << false << 2 << false << 0 << "+$     "
                                     << "";
    }
    void marks()
    {
        QFETCH(bool, bonus);
        QFETCH(bool, tarjeta);
        QFETCH(int, extras);
        QFETCH(bool, sumar);
        QFETCH(int, source);
        QFETCH(QString, left);
        QFETCH(QString, hint);
        selected(estacion(100, 3600));
        // The detail flags use -1 for set and 0 for clear.
        details().detalle(3).Bonus = bonus ? -1 : 0;
        details().detalle(3).ValorExtras = shared::Currency::fromUnits(extras);
        if (tarjeta)
            details().cardSession(3) = fixture::tarjeta("Q", 30, 2);
        // The button Tag is the flag these rows call sumar.
        state().boton(3).Tag = sumar;
        state().CronometroOrigen = quint8(source);
        // A known text here shows whether the panel overwrote the function label or left it as it
        // was.
        state().ventana.LblFuncion3 = QStringLiteral("antes");
        panel().everySecond();
        QCOMPARE(controls().LblInfoIzq, left);
        QCOMPARE(state().ventana.LblFuncion3Opaque, !hint.isEmpty());
        QCOMPARE(state().ventana.LblFuncion3, hint.isEmpty() ? QStringLiteral("antes") : hint);
    }

    void amountAndItsSlide_data()
    {
        // Amounts are raw ten-thousandths, and the label shows value plus extras: 100000 + 25000 =
        // 125000 shows as "12,5", with a comma as the decimal mark.
        QTest::addColumn<qint64>("valor"); // ten-thousandths
        QTest::addColumn<qint64>("extras");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << qint64(40000000) << qint64(0) << "$ 4000 ";
        QTest::newRow("decimals") << qint64(100000) << qint64(25000) << "$ 12,5 ";
        QTest::newRow("nothing") << qint64(0) << qint64(0) << "$ 0 ";
    }
    // A stopped, selected station slides the amount label out by 471 per tick: 3696, 4167, 4638,
    // 5109, 5580, then it holds at 5580. Once the station runs (Detenido 0), the label slides back
    // by the same steps. Four ticks bring it to 3696, and two more bring it to 3225, the rest
    // position.
    void amountAndItsSlide()
    {
        QFETCH(qint64, valor);
        QFETCH(qint64, extras);
        QFETCH(QString, text);
        selected(estacion(100, std::nullopt, -1));
        state().cronometro(3).Valor = shared::Currency::fromRaw(valor);
        details().detalle(3).ValorExtras = shared::Currency::fromRaw(extras);
        QList<int> lefts;
        for (int i = 0; i < 6; ++i) {
            panel().everyTick();
            lefts.append(controls().LblInfoDerLeft);
        }
        QCOMPARE(controls().LblInfoDer, text);
        QCOMPARE(lefts, QList<int>({ 3696, 4167, 4638, 5109, 5580, 5580 }));
        state().cronometro(3).Detenido = 0;
        ticks(4);
        QCOMPARE(controls().LblInfoDerLeft, 3696);
        ticks(2);
        QCOMPARE(controls().LblInfoDerLeft, 3225);
    }

    // The function labels rise by 50 per tick from 6220 to 5970 and then hold. The selection frame
    // sits 15 units up and left of the selected button.
    void functionLabelsAndFrameFollowTheSelection()
    {
        selected(estacion(100));
        QList<int> tops;
        for (int i = 0; i < 7; ++i) {
            panel().everyTick();
            tops.append(controls().LblFuncionTop);
        }
        QCOMPARE(tops, QList<int>({ 6220, 6170, 6120, 6070, 6020, 5970, 5970 }));
        const WindowControls &v = state().ventana;
        QVERIFY(v.LblSelPCVisible);
        QCOMPARE(QPoint(v.LblSelPCLeft, v.LblSelPCTop), QPoint(1985, 985));
        // Once shown, the frame stays where it is until something hides it.
        state().boton(3).Left = 3000;
        panel().everyTick();
        QCOMPARE(v.LblSelPCLeft, 1985);

        // Stopped and deselected halfway through the amount's slide: it turns back.
        state().cronometro(3).Detenido = -1;
        ticks(2);
        // Two ticks put the slide at its second step, 4167.
        QCOMPARE(controls().LblInfoDerLeft, 4167);
        panel().Form_Click();
        QCOMPARE(state().CronometroSeleccionado, 0);
        // Deselecting puts the date text back in the function label at once, without waiting for a
        // tick.
        QCOMPARE(v.LblFuncion3, QStringLiteral("lunes, 14 de diciembre de 2026"));
        panel().everyTick();
        QVERIFY(!v.LblSelPCVisible);
        // After deselection the amount slide reverses from 4167 to 3696 on the very next tick.
        QCOMPARE(controls().LblInfoDerLeft, 3696);
        ticks(5);
        // Five more ticks bring the function labels down to 6270 and the amount back to its rest
        // at 3225.
        QCOMPARE(controls().LblFuncionTop, 6270);
        QCOMPARE(controls().LblInfoDerLeft, 3225);
    }

    // The panel needs every tick while a station is selected, a button is dragged or a slide is
    // under way, and none once the labels are back at rest.
    void movesUntilTheSlidesEnd()
    {
        m_t->startedConsole({ estacion(10, std::nullopt, -1) });
        // An unselected station is at rest after a single tick, so the panel reports no motion.
        panel().everyTick();
        QVERIFY(!panel().moving());
        state().ventana.dragging = true;
        QVERIFY(panel().moving());
        state().ventana.dragging = false;

        state().CronometroSeleccionado = 1;
        QVERIFY(panel().moving());
        ticks(10); // stopped: the amount slides out, the function labels come up
        QVERIFY(panel().moving());
        // After deselection, moving stays true for five ticks while the labels return, and turns
        // false on the sixth.
        panel().Form_Click();
        QList<bool> moving;
        for (int i = 0; i < 6; ++i) {
            panel().everyTick();
            moving.append(panel().moving());
        }
        QCOMPARE(moving, QList<bool>({ true, true, true, true, true, false }));
    }

    // The frame appears only when no button is being dragged and the selected button is visible.
    void frameWaitsForTheDrag_data()
    {
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("frame");
        QTest::newRow("shown") << false << true << true;
        QTest::newRow("while dragging") << true << true << false;
        QTest::newRow("hidden button") << false << false << false;
    }
    void frameWaitsForTheDrag()
    {
        QFETCH(bool, dragging);
        QFETCH(bool, visible);
        QFETCH(bool, frame);
        selected(estacion(100));
        state().ventana.dragging = dragging;
        state().boton(3).Visible = visible;
        panel().everyTick();
        QCOMPARE(state().ventana.LblSelPCVisible, frame);
    }

    // A selected, stopped countdown with a bonus shows the invoice border and left marks.
    // Deselecting switches LblInfo to the fixture clock's time in 12-hour form, so 14:05:09 shows
    // as "2:05:09 PM", and it clears the marks, the CR text, the border and the opaque hint.
    void noSelectionShowsTheTimeOfDay()
    {
        selected(estacion(100, 3600, -1));
        details().detalle(3).Bonus = -1;
        panel().everySecond();
        QVERIFY(controls().ImgFacturaBorder);
        QVERIFY(!controls().LblInfoIzq.isEmpty());
        state().CronometroSeleccionado = 0;
        m_t->clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(14, 5, 9)));
        panel().everySecond();
        QCOMPARE(controls().LblInfo, QStringLiteral("2:05:09 PM"));
        QVERIFY(controls().LblInfoIzq.isEmpty());
        QVERIFY(controls().LblInfoCR.isEmpty());
        QVERIFY(!controls().ImgFacturaBorder);
        QVERIFY(!state().ventana.LblFuncion3Opaque);
    }

    // everySecond trims the stored note in place, not only its display, and turns the notes label
    // red. A blank detail clears the red mark.
    void notesAreTrimmedAndMarked()
    {
        selected(estacion(100));
        details().detalle(3).Detalle = shared::FixedText(QStringLiteral("  Pizza  "));
        panel().everySecond();
        QCOMPARE(details().detalle(3).Detalle.value(), QStringLiteral("Pizza"));
        QVERIFY(controls().NotesLabelRed);
        details().detalle(3) = RegistroDetalle::blank();
        panel().everySecond();
        QVERIFY(!controls().NotesLabelRed);
    }

    // The form's double-click opens the register total, and the panel's double-click opens the
    // selected station's history. Each asks the lock stub first. With nothing selected, the panel
    // asks nothing and opens nothing, and a refused lock opens no report.
    void doubleClicksOpenReports_data()
    {
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("permitida");
        QTest::addColumn<QStringList>("panelReports");
        QTest::addColumn<int>("position"); // the lock asked, 0 none
        QTest::newRow("register") << false << 0 << true << QStringList { "ValorTotal" } << 2;
        QTest::newRow("register locked") << false << 0 << false << QStringList() << 2;
        QTest::newRow("station history")
            << true << 3 << true << QStringList { "RegistroPC 3" } << 3;
        QTest::newRow("history locked") << true << 3 << false << QStringList() << 3;
        QTest::newRow("panel, nothing selected") << true << 0 << true << QStringList() << 0;
    }
    void doubleClicksOpenReports()
    {
        QFETCH(bool, inPanel);
        QFETCH(int, selected);
        QFETCH(bool, permitida);
        QFETCH(QStringList, panelReports);
        QFETCH(int, position);
        m_t->startedConsole({ estacion(1), estacion(2), estacion(3) });
        state().CronometroSeleccionado = quint8(selected);
        state().FuncionesBloqueadas = QStringLiteral("010100000000000000");
        // The shift state is passed on to the lock question as its second value, which is why the
        // expected pair carries -1.
        state().EstadoTurno = -1;
        m_t->functionLocks.permitir = permitida;
        if (inPanel)
            panel().PctInfo_DblClick();
        else
            panel().Form_DblClick();
        QCOMPARE(m_t->panelReports.calls, panelReports);
        using Questions = QList<QPair<quint8, qint16>>;
        // The stub records each question as a flag and a shift value; the register asks with flag
        // 1 and the station history with flag 0.
        const quint8 flag = position == 2 ? 1 : 0;
        QCOMPARE(m_t->functionLocks.asked,
                 position == 0 ? Questions() : Questions({ { flag, qint16(-1) } }));
    }

    // A move over the window shows the hidden selected button again; a move over the panel leaves
    // it hidden.
    void pointerMovesClearTheIconHovers_data()
    {
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<bool>("buttonShown");
        QTest::newRow("window") << false << true;
        QTest::newRow("panel") << true << false;
    }
    void pointerMovesClearTheIconHovers()
    {
        QFETCH(bool, inPanel);
        QFETCH(bool, buttonShown);
        selected(estacion(100));
        PanelControls &c = panel().controls();
        // Hover tags set by hand stand for the pointer resting on the alarm and printer icons; the
        // next everySecond draws their borders.
        c.ImgAlarmaTag[1] = true;
        c.ImgImpresoraTag = true;
        panel().everySecond();
        QVERIFY(c.ImgAlarmaBorder);
        QVERIFY(c.ImgImpresoraBorder);
        state().ventana.LstMinSleepVisible = true;
        state().boton(3).Visible = false;
        state().ventana.LblFuncion3 = QStringLiteral("Eliminar Cronómetro");
        if (inPanel)
            panel().PctInfo_MouseMove();
        else
            panel().Form_MouseMove();
        // Either pointer move hides the time list and puts the date back in the function label.
        QVERIFY(!state().ventana.LstMinSleepVisible);
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("lunes, 14 de diciembre de 2026"));
        QCOMPARE(state().boton(3).Visible, buttonShown);
        QVERIFY(c.ImgAlarmaBorder); // until the next second
        panel().everySecond();
        QVERIFY(!c.ImgAlarmaBorder);
        QVERIFY(!c.ImgImpresoraBorder);
    }

    // With the add-time flag set, the "Seleccione Tiempo Programado" hint that everySecond put up
    // survives a pointer move instead of giving way to the date.
    void pointerKeepsAPendingModeHint()
    {
        selected(estacion(100));
        state().boton(3).Tag = true;
        panel().everySecond();
        panel().Form_MouseMove();
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("Seleccione Tiempo Programado"));
    }
};

QTEST_MAIN(TestInformationPanel)
#include "tst_informationpanel.moc"
