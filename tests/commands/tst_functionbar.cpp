/*
 * Tests the FunctionBar's label clicks and mouse-over hints on a console started by
 * CommandsFixture, without a GUI. Each case fires bar handlers directly and then checks console
 * state (button tags, CronometroOrigen, the hint line LblFuncion3) and the fixture's log of the
 * dialogs opened. Covered here: Sumar and Mover as toggles that cancel each other, Extras offering
 * only live stations, Notas needing a selected station, and the hint text chosen for each label.
 */
#include "commandsfixture.h"

#include "commands/functionbar.h"
#include "timekeeping/stationdetails.h"

#include <QTest>

using namespace fixture;
using commands::FunctionBar;

class TestFunctionBar : public QObject
{
    Q_OBJECT

private slots:
    // Steps: a digit selects that station, "S" clicks "Sumar", "M" clicks "Mover".
    void addTimeAndMoveSequences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("card"); // station 2 runs a prepaid card
        QTest::addColumn<QList<bool>>("tags"); // of stations 1 to 4
        // The CronometroOrigen expected after all steps. It is 0 when no move is pending.
        QTest::addColumn<int>("source");

        const QList<bool> none { false, false, false, false };
        // Sumar on station 2 tags button 2 only.
        QTest::newRow("Sumar") << QStringList { "2", "S" } << false
                               << QList<bool> { false, true, false, false } << 0;
        // A second Sumar removes the tag.
        QTest::newRow("Sumar twice") << QStringList { "2", "S", "S" } << false << none << 0;
        // With a prepaid card running on station 2, Sumar tags nothing.
        QTest::newRow("Sumar with a card") << QStringList { "2", "S" } << true << none << 0;
        QTest::newRow("Sumar cancels a move") << QStringList { "2", "M", "S" } << false
                                              << QList<bool> { false, true, false, false } << 0;
        // Mover records station 2 as the origin without tagging any button.
        QTest::newRow("Mover") << QStringList { "2", "M" } << false << none << 2;
        QTest::newRow("Mover with a card") << QStringList { "2", "M" } << true << none << 2;
        // A second Mover clears the origin.
        QTest::newRow("Mover twice") << QStringList { "2", "M", "M" } << false << none << 0;
        QTest::newRow("Mover ends add time") << QStringList { "2", "S", "M" } << false << none << 2;
        // Selecting station 4 and pressing Mover while a move from 2 is pending cancels the move,
        // leaving origin 0.
        QTest::newRow("Mover on another station cancels")
            << QStringList { "2", "M", "4", "M" } << false << none << 0;
        // Station 0 means no selection, so neither button has any effect.
        QTest::newRow("without a station") << QStringList { "0", "S", "M" } << false << none << 0;
    }
    void addTimeAndMoveSequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, card);
        QFETCH(QList<bool>, tags);
        QFETCH(int, source);
        CommandsFixture f;
        timekeeping::Console &c
            = f.startConsole({ estacion(60), estacion(60), estacion(60), estacion(60) });
        // The card session is set before any step, so station 2 runs on a prepaid card throughout.
        if (card)
            f.t->tables->details.cardSession(2) = tarjeta("123", 30);
        FunctionBar &bar = *f.bar;

        for (const QString &step : steps) {
            if (step == u'S')
                bar.LblFuncion_Click(FunctionBar::kSumar);
            else if (step == u'M')
                bar.LblFuncion_Click(FunctionBar::kMover);
            else
                c.state().CronometroSeleccionado = quint8(step.toInt());
        }

        // Button i is compared with column entry i - 1.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(c.state().boton(i).Tag, tags.at(i - 1));
        QCOMPARE(int(c.state().CronometroOrigen), source);
    }

    void extrasWithoutArticlesTryOnceMoreThroughTheKey()
    {
        CommandsFixture f;
        f.startConsole({ estacion(60) });

        // With no articles, CargarValorExtra runs a second time through the key, and the failed
        // attempt beeps once.
        f.bar->LblFuncion_Click(FunctionBar::kExtras);

        QCOMPARE(f.log, (QStringList { "CargarValorExtra", "CargarValorExtra" }));
        QCOMPARE(f.t->beep.count(), 1);
    }

    void extrasOfferTheLiveStations_data()
    {
        QTest::addColumn<bool>("factura");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("equipos");
        QTest::addColumn<int>("chosen");

        // Deleted station 2 is never offered. With the invoice generator on, "Otro/Factura"
        // follows "Otro", so selected station 3 lands at index 3. With it off and nothing
        // selected, index 0 is chosen.
        QTest::newRow("generator off")
            << false << 0 << QStringList { "Otro", "EQ #01", "EQ #03" } << 0;
        QTest::newRow("generator on, station 3")
            << true << 3 << QStringList { "Otro", "Otro/Factura", "EQ #01", "EQ #03" } << 3;
    }
    void extrasOfferTheLiveStations()
    {
        QFETCH(bool, factura);
        QFETCH(int, selected);
        QFETCH(QStringList, equipos);
        QFETCH(int, chosen);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole({ estacion(60), deletedStation(), estacion(60) });
        f.invoices->ImgFacturaVisible = factura;
        f.extras.articles = true;
        c.state().CronometroSeleccionado = quint8(selected);
        // A leftover hint is set first. After Extras, the line shows the fixture's date text.
        c.state().ventana.LblFuncion3 = QStringLiteral("Registrar Extras");

        f.bar->LblFuncion_Click(FunctionBar::kExtras);

        QCOMPARE(f.log, (QStringList { "CargarValorExtra", "Venta" }));
        QCOMPARE(f.extras.equipos, equipos);
        QCOMPARE(f.extras.chosenStation, chosen);
        QCOMPARE(c.state().ventana.LblFuncion3, QStringLiteral("lunes, 14 de diciembre de 2026"));
    }

    void notesOfTheSelectedStation()
    {
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole({ estacion(60), estacion(60) });
        FunctionBar &bar = *f.bar;
        // Notes are stored padded to 1000 characters with leading blanks, and the dialog gets them
        // trimmed.
        f.t->tables->details.detalle(2).Detalle
            = shared::FixedText(QStringLiteral("  pagó la mitad").leftJustified(1000));

        // With no station selected, Notas opens nothing.
        bar.LblFuncion_Click(FunctionBar::kNotas);
        QCOMPARE(f.log, QStringList());

        c.state().CronometroSeleccionado = 2;
        bar.LblFuncion_Click(FunctionBar::kNotas);
        QCOMPARE(f.log, QStringList { "Notas 2" });
        QCOMPARE(f.extras.notas.Caption, QStringLiteral("Kronel  -  Notas Cronómetro"));
        QCOMPARE(f.extras.notas.TxtDetalle, QStringLiteral("pagó la mitad"));
        // The button caption names the station with two digits.
        QCOMPARE(f.extras.notas.CmdRegistrar, QStringLiteral("GUARDAR NOTAS EQ #02"));
    }

    void hints_data()
    {
        QTest::addColumn<int>("index");
        // Sets LblFuncion3Opaque, which marks a mode waiting for a destination.
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<QString>("hint");

        const QString date = QStringLiteral("lunes, 14 de diciembre de 2026");
        QTest::newRow("Menú") << 0 << false << "Abrir Menú de Funciones";
        QTest::newRow("Sumar") << 1 << false << "Sumar Tiempo Programado";
        QTest::newRow("Mover") << 2 << true << "Mover Cronómetro";
        // Hovering the hint line shows the fixture's date text outside a mode, and keeps the
        // prompt while a mode is active.
        QTest::newRow("hint line") << 3 << false << date;
        QTest::newRow("hint line in a mode") << 3 << true << "Seleccione Destino Cronómetro";
        QTest::newRow("Extras") << 4 << false << "Registrar Extras";
        QTest::newRow("Notas") << 5 << false << "Escribir Notas";
    }
    void hints()
    {
        QFETCH(int, index);
        QFETCH(bool, opaque);
        QFETCH(QString, hint);
        CommandsFixture f;
        timekeeping::Console &c = f.startConsole({ estacion(60) });
        c.state().ventana.LblFuncion3Opaque = opaque;
        c.state().ventana.LblFuncion3 = QStringLiteral("Seleccione Destino Cronómetro");

        f.bar->LblFuncion_MouseMove(index);

        QCOMPARE(c.state().ventana.LblFuncion3, hint);
    }
};

QTEST_GUILESS_MAIN(TestFunctionBar)
#include "tst_functionbar.moc"
