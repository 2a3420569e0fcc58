#include "sales/extrassale.h"

#include "extras.h"

#include "shared/recordfile.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QTest>

using fixture::ExtrasSaleFixture;
using sales::ExtrasSale;
using testfiles::littleEndian;

namespace {

const QStringList kTabla { QStringLiteral(" ARTICULO = VALOR"),
                           QStringLiteral("CAFE = 1500"),
                           QStringLiteral("GASEOSA = 2000,50"),
                           QStringLiteral("FOTOCOPIA = 200"),
                           QStringLiteral("LUJO = 5000000") };

// A log record by hand: the date and the name as texts, then the numbers.
QByteArray registro(const QByteArray &fecha,
                    const QByteArray &nombre,
                    qint16 detenido,
                    qint64 valor,
                    qint16 posX,
                    qint16 posY)
{
    return littleEndian<quint16>(8) + littleEndian<quint16>(quint16(fecha.size())) + fecha
        + littleEndian<quint16>(8) + littleEndian<quint16>(quint16(nombre.size())) + nombre
        + littleEndian(detenido) + littleEndian(valor) + littleEndian(posX) + littleEndian(posY)
        + QByteArray(1, '\0');
}

const QByteArray kVacio = registro(QByteArray(9, ' '), QByteArray(15, ' '), 0, 0, -1, 0);

QByteArray record(const QByteArray &file, qint64 k)
{
    return file.mid((k - 1) * 47, 47);
}

} // namespace

class TestExtrasSale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void init() { warnings::failOnStray(); }

    void tickStartsAtOneAndUntickClears()
    {
        ExtrasSaleFixture f(kTabla);
        ExtrasSale &v = f.venta;
        v.ActualizarInfoForm2();
        QCOMPARE(v.fila(1).CboCantidad, QStringLiteral("0"));
        QVERIFY(!v.fila(1).habilitada);

        const ExtrasSale::Entrada e = v.ItemCheck(1, true);
        QCOMPARE(e.texto, QStringLiteral("1"));
        QVERIFY(e.seleccionar);
        QCOMPARE(v.TablaValorExtra()[1].Cantidad, qint16(1));
        QVERIFY(v.fila(1).habilitada);
        QCOMPARE(v.fila(1).TxtTotal, QStringLiteral("2000,5"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("2000,5"));

        v.CboCantidad_Change(1, QStringLiteral("3"));
        f.vender(0, QStringLiteral("1"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("7501,5"));

        QCOMPARE(v.ItemCheck(1, false).texto, QStringLiteral("0"));
        QCOMPARE(v.fila(1).TxtTotal, QStringLiteral("0"));
        QCOMPARE(v.TablaValorExtra()[1].Cantidad, qint16(0));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("1500"));
        QCOMPARE(f.beep.count(), 0);
    }

    void quantityEntry_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<int>("beeps");

        QTest::newRow("three digits")
            << 0 << QStringLiteral("125") << QStringLiteral("125") << 125 << 0;
        QTest::newRow("zero") << 0 << QStringLiteral("0") << QStringLiteral("0") << 0 << 0;
        QTest::newRow("emptied") << 0 << QString() << QStringLiteral("1") << 1 << 0;
        QTest::newRow("four digits pasted")
            << 0 << QStringLiteral("1234") << QStringLiteral("7") << 7 << 1;
        QTest::newRow("letters pasted")
            << 0 << QStringLiteral("2a") << QStringLiteral("7") << 7 << 1;
        QTest::newRow("sign pasted") << 0 << QStringLiteral("-1") << QStringLiteral("7") << 7 << 1;
        QTest::newRow("blank pasted") << 0 << QStringLiteral(" 5") << QStringLiteral("7") << 7 << 1;
        QTest::newRow("at the cap")
            << 3 << QStringLiteral("199") << QStringLiteral("199") << 199 << 0;
        QTest::newRow("past the cap")
            << 3 << QStringLiteral("200") << QStringLiteral("7") << 7 << 1;
    }
    void quantityEntry()
    {
        QFETCH(int, k);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, cantidad);
        QFETCH(int, beeps);

        ExtrasSaleFixture f(kTabla);
        ExtrasSale &v = f.venta;
        f.vender(k, QStringLiteral("7"));
        const ExtrasSale::Entrada e = v.CboCantidad_Change(k, typed);
        QCOMPARE(e.texto, shown);
        QCOMPARE(v.fila(k).CboCantidad, shown);
        QCOMPARE(v.TablaValorExtra()[k].Cantidad, qint16(cantidad));
        const shared::Currency monto = *v.TablaValorExtra()[k].Precio.times(cantidad);
        QCOMPARE(v.fila(k).TxtTotal, shared::amountText(monto));
        QCOMPARE(v.TxtTotal20(), shared::amountText(monto));
        QCOMPARE(f.beep.count(), beeps);
    }

    void chosenQuantityHasNoEmptyRule()
    {
        ExtrasSaleFixture f(kTabla);
        f.vender(0, QStringLiteral("4"));
        const ExtrasSale::Entrada e = f.venta.CboCantidad_Click(0, QString());
        QCOMPARE(e.texto, QString());
        QCOMPARE(f.venta.TablaValorExtra()[0].Cantidad, qint16(0));
        QCOMPARE(f.venta.CboCantidad_Click(0, QStringLiteral("50")).texto, QStringLiteral("50"));
        QCOMPARE(f.venta.fila(0).TxtTotal, QStringLiteral("75000"));
    }

    void keyPress_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<int>("largo");
        QTest::addColumn<ExtrasSale::Tecla>("tecla");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digit") << QChar(u'5') << 2 << ExtrasSale::Tecla::Pasa << 0;
        QTest::newRow("fourth digit") << QChar(u'5') << 3 << ExtrasSale::Tecla::Descarta << 0;
        QTest::newRow("backspace") << QChar(u'\b') << 3 << ExtrasSale::Tecla::Pasa << 0;
        QTest::newRow("enter") << QChar(u'\r') << 1 << ExtrasSale::Tecla::Registrar << 0;
        QTest::newRow("letter") << QChar(u'a') << 0 << ExtrasSale::Tecla::Descarta << 1;
        QTest::newRow("arabic digit") << QChar(u'\u0663') << 0 << ExtrasSale::Tecla::Descarta << 1;
    }
    void keyPress()
    {
        QFETCH(QChar, key);
        QFETCH(int, largo);
        QFETCH(ExtrasSale::Tecla, tecla);
        QFETCH(int, beeps);
        ExtrasSaleFixture f(kTabla);
        QCOMPARE(f.venta.CboCantidad_KeyPress(key, largo), tecla);
        QCOMPARE(f.beep.count(), beeps);
    }

    void articlesOutOfSightStillCount()
    {
        QStringList tabla;
        for (int k = 0; k < 25; ++k)
            tabla.append(QStringLiteral("ARTICULO %1 = %2").arg(k).arg(100 + k));
        ExtrasSaleFixture f(tabla);
        ExtrasSale &v = f.venta;
        v.ActualizarInfoForm2();
        f.vender(0, QStringLiteral("3"));

        v.Scroll(5);
        QCOMPARE(v.fila(0).CboCantidad, QStringLiteral("0")); // article 5
        f.vender(24, QStringLiteral("1"));
        QCOMPARE(v.fila(19).CboCantidad, QStringLiteral("1"));
        QCOMPARE(v.fila(19).TxtTotal, QStringLiteral("124"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("424"));

        v.Scroll(0);
        QCOMPARE(v.fila(0).CboCantidad, QStringLiteral("3"));
        QCOMPARE(v.fila(0).TxtTotal, QStringLiteral("300"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("424"));
    }

    void firstSaleCreatesTheLog_data()
    {
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<qint16>("posX");
        QTest::newRow("afternoon") << QTime(17, 42, 5) << qint16(1742);
        QTest::newRow("after midnight") << QTime(0, 7) << qint16(7);
        QTest::newRow("last minute") << QTime(23, 59, 59) << qint16(2359);
    }
    void firstSaleCreatesTheLog()
    {
        QFETCH(QTime, hora);
        QFETCH(qint16, posX);
        ExtrasSaleFixture f(kTabla);
        f.c.clock.setNow(QDateTime(QDate(2026, 3, 14), hora));
        f.venta.ActualizarInfoForm2();
        f.vender(1, QStringLiteral("2"));
        f.venta.RegistrarValorExtra();

        const QByteArray bytes = testfiles::fileBytes(f.logPath());
        QCOMPARE(bytes.size(), 235000);
        QCOMPARE(record(bytes, 1), registro("14-MAR-26", "GASEOSA        ", 0, 20005000, posX, 2));
        QCOMPARE(record(bytes, 2), kVacio);
        QCOMPARE(record(bytes, 5000), kVacio);
    }

    void saleMovesTheLogDown()
    {
        ExtrasSaleFixture f(kTabla);
        QByteArray antes;
        for (int j = 1; j <= 5000; ++j)
            antes
                += registro("01-MAR-26", "VIEJO          ", j == 1 ? -1 : 0, 10000, 900, qint16(j));
        const QByteArray administrador = QByteArray(47, '\x5a') + QByteArray(47, '\xa5');
        testfiles::writeBytes(f.logPath(), antes + administrador);

        ExtrasSale &v = f.venta;
        v.ActualizarInfoForm2();
        f.vender(0, QStringLiteral("2"));
        f.vender(2, QStringLiteral("0"));
        f.vender(3, QStringLiteral("1"));
        v.RegistrarValorExtra();

        const QByteArray bytes = testfiles::fileBytes(f.logPath());
        QCOMPARE(bytes.size(), 5002 * 47);
        QCOMPARE(record(bytes, 1), registro("14-MAR-26", "CAFE           ", 0, 15000000, 1742, 2));
        QCOMPARE(record(bytes, 2), registro("14-MAR-26", "FOTOCOPIA      ", 0, 2000000, 1742, 0));
        QCOMPARE(record(bytes, 3),
                 registro("14-MAR-26", "LUJO           ", 0, 50000000000, 1742, 1));
        // The shift mark travels with its record; the three oldest fall off record 5000.
        QCOMPARE(bytes.sliced(3 * 47, 4997 * 47), antes.first(4997 * 47));
        QCOMPARE(bytes.sliced(5000 * 47), administrador);
    }

    void shortLogMovesBlankRecords()
    {
        ExtrasSaleFixture f(kTabla);
        const QByteArray viejo = registro("01-MAR-26", "VIEJO          ", 0, 10000, 900, 1);
        testfiles::writeBytes(f.logPath(), viejo + viejo.first(30));
        f.venta.ActualizarInfoForm2();
        f.vender(0, QStringLiteral("1"));
        f.vender(2, QStringLiteral("1"));
        f.venta.RegistrarValorExtra();

        const QByteArray bytes = testfiles::fileBytes(f.logPath());
        QCOMPARE(bytes.size(), 235000);
        QCOMPARE(record(bytes, 3), viejo);
        QCOMPARE(record(bytes, 4), viejo.first(30) + QByteArray(17, '\0'));
        QCOMPARE(record(bytes, 5), kVacio);
        QCOMPARE(record(bytes, 5000), kVacio);
    }

    void buyers_data()
    {
        QTest::addColumn<QString>("comprador");
        QTest::addColumn<qint64>("extrasAntes"); // units
        QTest::addColumn<qint64>("extrasDespues");
        QTest::addColumn<bool>("lineas");
        QTest::addColumn<int>("recibos");
        QTest::addColumn<int>("beeps");

        QTest::newRow("station") << QStringLiteral("EQ #03") << qint64(1000) << qint64(8001) << true
                                 << 0 << 0;
        QTest::newRow("station past the cap")
            << QStringLiteral("EQ #03") << qint64(999995000) << qint64(999995000) << true << 0 << 0;
        QTest::newRow("walk-in with receipt")
            << QStringLiteral("Otro/Factura") << qint64(1000) << qint64(1000) << false << 1 << 0;
        QTest::newRow("walk-in") << QStringLiteral("Otro") << qint64(1000) << qint64(1000) << false
                                 << 0 << 1;
    }
    void buyers()
    {
        QFETCH(QString, comprador);
        QFETCH(qint64, extrasAntes);
        QFETCH(qint64, extrasDespues);
        QFETCH(bool, lineas);
        QFETCH(int, recibos);
        QFETCH(int, beeps);

        ExtrasSaleFixture f(kTabla);
        timekeeping::RegistroDetalle &d = f.c.details.detalle(3);
        d.ValorExtras = shared::Currency::fromUnits(qint32(extrasAntes));
        d.Detalle = shared::FixedText(QStringLiteral("NOTA\r\n").leftJustified(1000));
        f.c.details.CopiarDetalle(3);
        f.invoices.FormatoFactura.NumeroFactura = 41;

        ExtrasSale &v = f.venta;
        v.CboEquipo
            = { QStringLiteral("Otro"), QStringLiteral("Otro/Factura"), QStringLiteral("EQ #03") };
        v.equipo = int(v.CboEquipo.indexOf(comprador));
        v.ActualizarInfoForm2();
        f.vender(0, QStringLiteral("2"));
        f.vender(1, QStringLiteral("2"));
        f.vender(2, QStringLiteral("0"));
        v.RegistrarValorExtra();

        const QString detalle = QStringLiteral("CAFE            2       3000,00\r\n"
                                               "GASEOSA         2       4001,00\r\n"
                                               "FOTOCOPIA       0          0,00\r\n");
        QCOMPARE(d.ValorExtras, shared::Currency::fromUnits(qint32(extrasDespues)));
        const QString notas
            = lineas ? detalle + QStringLiteral("NOTA\r\n") : QStringLiteral("NOTA\r\n");
        QCOMPARE(d.Detalle.value(), notas.leftJustified(1000));
        // What the station shows is what its detail file holds.
        timekeeping::StationDetails leidos(f.c.dir->path());
        leidos.CargarDetalle();
        QCOMPARE(leidos.detalle(3), d);

        QCOMPARE(f.receipt.recibos.size(), recibos);
        QCOMPARE(f.invoices.FormatoFactura.NumeroFactura, recibos == 1 ? 42 : 41);
        if (recibos == 1) {
            QCOMPARE(f.receipt.recibos[0].total, shared::Currency::fromUnits(7001));
            QCOMPARE(f.receipt.recibos[0].detalle, detalle);
        }
        QCOMPARE(f.beep.count(), beeps);
        QCOMPARE(testfiles::fileBytes(f.logPath()).size(), 235000);
    }

    void nothingTickedRegistersNothing()
    {
        ExtrasSaleFixture f(kTabla);
        f.venta.CboEquipo = { QStringLiteral("Otro") };
        f.venta.ActualizarInfoForm2();
        f.venta.RegistrarValorExtra();
        QVERIFY(!QFile::exists(f.logPath()));
        QCOMPARE(f.beep.count(), 0);
    }

    void unwritableLogStillChargesTheStation()
    {
        ExtrasSaleFixture f(kTabla);
        QVERIFY(QDir().mkpath(f.logPath()));
        ExtrasSale &v = f.venta;
        v.CboEquipo = { QStringLiteral("Otro"), QStringLiteral("EQ #03") };
        v.equipo = 1;
        v.ActualizarInfoForm2();
        f.vender(0, QStringLiteral("1"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.EXT"));
        v.RegistrarValorExtra();
        QCOMPARE(f.c.details.detalle(3).ValorExtras, shared::Currency::fromUnits(1500));
        QVERIFY(f.c.details.detalle(3).Detalle.value().startsWith(u"CAFE            1 "));
        QVERIFY(QFileInfo(f.logPath()).isDir());
    }

    void detailLines_data()
    {
        QTest::addColumn<qint64>("importe"); // ten-thousandths
        QTest::addColumn<QString>("linea");
        QTest::newRow("widest") << qint64(999999999900)
                                << QStringLiteral("CAFE            999 99999999,99\r\n");
        QTest::newRow("longer keeps its digits")
            << qint64(9999999990000) << QStringLiteral("CAFE            999 999999999,00\r\n");
    }
    void detailLines()
    {
        QFETCH(qint64, importe);
        QFETCH(QString, linea);
        QCOMPARE(ExtrasSale::lineaDetalle(
                     QStringLiteral("CAFE"), 999, shared::Currency::fromRaw(importe)),
                 linea);
    }
};

QTEST_GUILESS_MAIN(TestExtrasSale)
#include "tst_extrassale.moc"
