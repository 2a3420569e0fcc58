#include "timekeeping/programmedtime.h"

#include "consolefixture.h"

#include <QTest>

using namespace timekeeping;
using namespace fixture;

class TestProgrammedTime : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConsoleFixture> m_t;

    // Station 1 selected.
    Console &arrancada(const RegistroCronometro &station)
    {
        Console &c = m_t->arrancada({ station, estacion(30) });
        c.state().CronometroSeleccionado = 1;
        c.state().ventana.LstMinSleepVisible = true;
        return c;
    }
    ProgrammedTime &lista() { return m_t->consola->programmedTime(); }
    ConsoleState &state() { return m_t->consola->state(); }
    StationDetails &detalles() { return m_t->tables->details; }

    void verificarCuenta(qint64 limiteSegundos)
    {
        const RegistroCronometro &r = state().cronometro(1);
        QCOMPARE(r.Tiempo, span(-1));
        QCOMPARE(r.Limite, span(limiteSegundos));
        QCOMPARE(r.Detenido, 0);
        QCOMPARE(state().boton(1).BackColor, colores::Programado);
        QVERIFY(!state().ventana.LstMinSleepVisible);
        QCOMPARE(state().ventana.LblFuncion3, QStringLiteral("lunes, 14 de diciembre de 2026"));
    }

private slots:
    void init() { m_t = nuevaPrueba(); }
    void cleanup() { m_t.reset(); }

    void startUpFillsTheList()
    {
        m_t->arrancada({});
        const QStringList items = lista().LstMinSleep();
        QCOMPARE(items.size(), 15);
        QCOMPARE(items.at(0), QStringLiteral("  15 Minutos"));
        QCOMPARE(items.at(4), QStringLiteral("  1 Hora, 15 Minutos"));
        QCOMPARE(items.at(11), QStringLiteral("  3 Horas"));
        QCOMPARE(items.at(12), QStringLiteral("  Fracción (Min)"));
        QCOMPARE(items.at(13), QStringLiteral("  ----------------"));
        QCOMPARE(items.at(14), QStringLiteral("  Tarjeta Prepago"));
        QCOMPARE(lista().ListIndex(), -1);
        QCOMPARE(lista().TxtFraccion(), QStringLiteral("5"));
    }

    void eachItemStartsItsCountdown_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("minutos");
        for (int k = 0; k < 12; ++k)
            QTest::addRow("item %d", k) << k << 15 * (k + 1);
    }
    void eachItemStartsItsCountdown()
    {
        QFETCH(int, item);
        QFETCH(int, minutos);
        arrancada(estacion(1200, std::nullopt, -1));
        RegistroDetalle notas;
        notas.Bonus = -1;
        notas.Detalle = shared::FixedText(QStringLiteral("nota"));
        notas.ValorExtras = shared::Currency::fromUnits(5);
        detalles().detalle(1) = notas;
        lista().setListIndex(item);
        verificarCuenta(qint64(minutos) * 60);
        QCOMPARE(detalles().detalle(1), RegistroDetalle::blank());
        QVERIFY(!m_t->ultimaEntrada(1)); // a stopped station writes nothing
    }

    void aRunningSessionIsChargedFirst_data()
    {
        QTest::addColumn<qint32>("tarjeta");
        QTest::addColumn<QString>("entrada");
        QTest::newRow("unlimited") << -1 << "00:20";
        QTest::newRow("prepaid card") << 35 << "00:20%";
    }
    void aRunningSessionIsChargedFirst()
    {
        QFETCH(qint32, tarjeta);
        QFETCH(QString, entrada);
        arrancada(estacion(1200));
        detalles().sesionTarjeta(1) = fixture::tarjeta("T7", tarjeta);
        lista().setListIndex(2);
        verificarCuenta(45 * 60);
        QCOMPARE(m_t->ultimaEntrada(1)->Limite.text(), entrada);
        QCOMPARE(m_t->cardSessionClosing.cerradas,
                 tarjeta == -1 ? QList<int>() : QList<int>({ 1 }));
        QCOMPARE(detalles().sesionTarjeta(1).MinutosDisponibles, -1);
    }

    void fractionItem_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("caja");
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
        QFETCH(QString, texto);
        QFETCH(QString, caja);
        QFETCH(int, minutos);
        arrancada(estacion(100, std::nullopt, -1));
        QVERIFY(lista().setTxtFraccion(texto));
        QCOMPARE(lista().TxtFraccion_KeyPress(13), 0);
        QCOMPARE(lista().ListIndex(), ProgrammedTime::kFraccion);
        QCOMPARE(lista().TxtFraccion(), caja);
        verificarCuenta(qint64(minutos) * 60);
    }

    // From the list through the clock's passes to the history, with the default rate lines.
    void anHourRunsOutAndIsCharged()
    {
        Console &c = arrancada(estacion(100, std::nullopt, -1));
        lista().setListIndex(3);
        for (int second = 0; second <= 3600; ++second) {
            m_t->clock.advanceSeconds(1);
            c.TmrContador_Timer();
        }
        const RegistroCronometro &r = state().cronometro(1);
        QCOMPARE(r.Detenido, -1);
        QCOMPARE(r.Tiempo, span(3600));
        QCOMPARE(r.Valor, shared::Currency::fromUnits(4000));
        const RegistroCronometro entrada = *m_t->ultimaEntrada(1);
        QCOMPARE(entrada.Tiempo.text(), QStringLiteral("14-DIC-26 -- 10:30"));
        QCOMPARE(entrada.Limite.text(), QStringLiteral("01:00"));
        QCOMPARE(entrada.Valor, shared::Currency::fromUnits(4000));
    }

    void enterAppliesTheFractionOnce()
    {
        arrancada(estacion(100, std::nullopt, -1));
        lista().setTxtFraccion(QStringLiteral("20"));
        lista().TxtFraccion_KeyPress(13);
        QCOMPARE(state().cronometro(1).Limite, span(20 * 60));
        // Already selected: Enter applies it again, through the Click itself.
        state().boton(1).Tag = true;
        state().cronometro(1).Tiempo = span(600);
        lista().TxtFraccion_KeyPress(13);
        QCOMPARE(state().cronometro(1).Limite, span(40 * 60));
        QCOMPARE(state().cronometro(1).Tiempo, span(599));
    }

    void fractionBoxTakesDigitsOnly_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceptado");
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
        QFETCH(QString, texto);
        QFETCH(bool, aceptado);
        m_t->arrancada({});
        QCOMPARE(lista().setTxtFraccion(texto), aceptado);
        QCOMPARE(lista().TxtFraccion(), aceptado ? texto : QStringLiteral("5"));
    }

    void keysOfTheFractionBox_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("pitidos");
        QTest::newRow("digit") << int('7') << int('7') << 0;
        QTest::newRow("backspace") << 8 << 8 << 0;
        QTest::newRow("letter") << int('a') << 0 << 1;
        QTest::newRow("point") << int('.') << 0 << 1;
    }
    void keysOfTheFractionBox()
    {
        QFETCH(int, tecla);
        QFETCH(int, resultado);
        QFETCH(int, pitidos);
        arrancada(estacion(100, std::nullopt, -1));
        QCOMPARE(lista().TxtFraccion_KeyPress(tecla), resultado);
        QCOMPARE(m_t->beep.count(), pitidos);
        QCOMPARE(state().cronometro(1).Detenido, -1);
    }

    void addTime_data()
    {
        QTest::addColumn<RegistroCronometro>("registro");
        QTest::addColumn<int>("item");
        QTest::addColumn<qint64>("tiempo");
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<bool>("anula");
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
        QFETCH(bool, anula);
        arrancada(registro);
        // The stop wrote this entry.
        m_t->consola->histories().RegistrarHistorial(1);
        m_t->consola->histories().commitCharges();
        const RegistroCronometro escrita = *m_t->ultimaEntrada(1);
        RegistroDetalle notas;
        notas.Bonus = -1;
        notas.Detalle = shared::FixedText(QStringLiteral("se queda"));
        detalles().detalle(1) = notas;
        detalles().sesionTarjeta(1) = tarjeta("K", 50);
        state().boton(1).Tag = true;
        state().CronometroOrigen = 2;

        lista().setListIndex(item);
        const RegistroCronometro &r = state().cronometro(1);
        QCOMPARE(r.Tiempo, span(tiempo));
        QCOMPARE(r.Limite, span(limite));
        QCOMPARE(r.Detenido, 0);
        QVERIFY(!state().boton(1).Tag);
        QCOMPARE(state().CronometroOrigen, anula ? 0 : 2);
        QCOMPARE(m_t->ultimaEntrada(1)->Limite.text(),
                 anula ? QStringLiteral("00:00") : escrita.Limite.text());
        QCOMPARE(detalles().detalle(1), notas);
        QCOMPARE(detalles().sesionTarjeta(1).MinutosDisponibles, 50);
        QVERIFY(m_t->cardSessionClosing.cerradas.isEmpty());
    }

    void cardItem_data()
    {
        QTest::addColumn<qint16>("detenido");
        QTest::addColumn<bool>("sumar");
        QTest::addColumn<bool>("permitida");
        QTest::addColumn<qint32>("respuesta");
        QTest::addColumn<int>("ventanas");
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
        QFETCH(qint32, respuesta);
        QFETCH(int, ventanas);
        QFETCH(qint64, limite);
        arrancada(estacion(300, std::nullopt, detenido));
        state().FuncionesBloqueadas[13] = u'1';
        state().EstadoTurno = -1;
        state().boton(1).Tag = sumar;
        m_t->functionLocks.permitir = permitida;
        m_t->cardWindow.respuestas = { respuesta };
        // What the window puts in the slot when it applies a card.
        const RegistroTarjeta aplicada = tarjeta("AB", respuesta, 4);
        detalles().sesionTarjeta(1) = aplicada;
        const RegistroCronometro antes = state().cronometro(1);

        lista().setListIndex(ProgrammedTime::kTarjeta);
        // The lock flag is asked with no work-shift bypass.
        QCOMPARE(m_t->functionLocks.preguntas,
                 (QList<QPair<quint8, qint16>>({ { quint8(1), qint16(0) } })));
        QCOMPARE(m_t->cardWindow.mostrada, ventanas);
        if (limite < 0) {
            QCOMPARE(state().cronometro(1), antes);
            QVERIFY(state().ventana.LstMinSleepVisible);
            return;
        }
        verificarCuenta(limite);
        QCOMPARE(detalles().sesionTarjeta(1), aplicada);
        QVERIFY(m_t->cardSessionClosing.cerradas.isEmpty());
    }

    void nothingHappens_data()
    {
        QTest::addColumn<int>("seleccionada");
        QTest::addColumn<int>("item");
        QTest::newRow("separator") << 1 << int(ProgrammedTime::kSeparador);
        QTest::newRow("no station selected") << 0 << 3;
    }
    void nothingHappens()
    {
        QFETCH(int, seleccionada);
        QFETCH(int, item);
        arrancada(estacion(100, std::nullopt, -1));
        state().CronometroSeleccionado = quint8(seleccionada);
        const QList<RegistroCronometro> antes = state().TablaCronometros();
        lista().setListIndex(item);
        QCOMPARE(state().TablaCronometros(), antes);
        QVERIFY(state().ventana.LstMinSleepVisible);
    }

    void clickOnTheSelectedItemAppliesItAgain()
    {
        arrancada(estacion(100, std::nullopt, -1));
        lista().LstMinSleep_ItemClick(3);
        QCOMPARE(state().cronometro(1).Limite, span(3600));
        state().cronometro(1).Tiempo = span(120);
        lista().setListIndex(3); // no change of selection: no Click
        QCOMPARE(state().cronometro(1).Tiempo, span(120));
        lista().LstMinSleep_ItemClick(3);
        QCOMPARE(state().cronometro(1).Tiempo, span(-1));
    }
};

QTEST_MAIN(TestProgrammedTime)
#include "tst_programmedtime.moc"
