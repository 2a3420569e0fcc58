/*
 * Drives the extras-sale logic through ExtrasSaleFixture with no window: ticking articles, typing
 * or choosing quantities, pressing keys, scrolling, and registering the sale. ExtrasSale keeps one
 * quantity per article in TablaValorExtra and mirrors it into the rows on screen, with TxtTotal20
 * as the sum over every article, shown or not. RegistrarValorExtra writes the ticked articles at
 * the head of a log of 5000 records of 47 bytes. Depending on the buyer chosen in CboEquipo, it
 * also charges a station's detail record or prints a receipt. Each test builds its own fixture, so
 * no state carries from one test to the next.
 */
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

// The first line is a header, not an article: index 0 is CAFE, index 1 is GASEOSA at 2000,50 with
// a comma as decimal mark, and index 3 is LUJO at 5000000.
const QStringList kTable { QStringLiteral(" ARTICULO = VALOR"),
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
    // Each text is preceded by two 16-bit little-endian words, 8 and its length. With a 9-byte
    // date and a 15-byte name the record adds up to 4+9 + 4+15 + 2+8+2+2 + 1 = 47 bytes, the size
    // record() cuts by.
    return littleEndian<quint16>(8) + littleEndian<quint16>(quint16(fecha.size())) + fecha
        + littleEndian<quint16>(8) + littleEndian<quint16>(quint16(nombre.size())) + nombre
        + littleEndian(detenido) + littleEndian(valor) + littleEndian(posX) + littleEndian(posY)
        + QByteArray(1, '\0');
}

// A record as the log holds it where no sale was written: blank date and name, zero amounts and
// posX -1. Records the sale creates or pads out are filled with it.
const QByteArray kEmpty = registro(QByteArray(9, ' '), QByteArray(15, ' '), 0, 0, -1, 0);

QByteArray record(const QByteArray &file, qint64 k)
{
    // Record k counts from 1: record 1 is bytes 0 to 46 and record 5000 starts at 4999 * 47 =
    // 234953, so a full log is 235000 bytes.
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
        ExtrasSaleFixture f(kTable);
        ExtrasSale &v = f.sale;
        v.ActualizarInfoForm2();
        QCOMPARE(v.row(1).CboCantidad, QStringLiteral("0"));
        QVERIFY(!v.row(1).enabled);

        // Ticking sets the quantity to 1 and asks for its text to be selected, so that typing
        // replaces it. The row total 1 * 2000,50 is shown without its trailing zero.
        const ExtrasSale::Input e = v.ItemCheck(1, true);
        QCOMPARE(e.text, QStringLiteral("1"));
        QVERIFY(e.seleccionar);
        QCOMPARE(v.TablaValorExtra()[1].Cantidad, qint16(1));
        QVERIFY(v.row(1).enabled);
        QCOMPARE(v.row(1).TxtTotal, QStringLiteral("2000,5"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("2000,5"));

        // 3 * 2000,50 = 6001,5, plus 1 * 1500 for CAFE, gives the 7501,5 total.
        v.CboCantidad_Change(1, QStringLiteral("3"));
        f.sell(0, QStringLiteral("1"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("7501,5"));

        // Unticking zeroes both the quantity and the row total, leaving only CAFE's 1500 in the
        // sum.
        QCOMPARE(v.ItemCheck(1, false).text, QStringLiteral("0"));
        QCOMPARE(v.row(1).TxtTotal, QStringLiteral("0"));
        QCOMPARE(v.TablaValorExtra()[1].Cantidad, qint16(0));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("1500"));
        QCOMPARE(f.beep.count(), 0);
    }

    // Each row starts from a quantity of 7 on article k and types a whole new text; a refused text
    // brings the 7 back and beeps once. Up to three ASCII digits pass, and an emptied box becomes
    // 1. On LUJO, 199 gives 995000000, while 200 would reach 1000000000 and is refused.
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

        ExtrasSaleFixture f(kTable);
        ExtrasSale &v = f.sale;
        f.sell(k, QStringLiteral("7"));
        const ExtrasSale::Input e = v.CboCantidad_Change(k, typed);
        QCOMPARE(e.text, shown);
        QCOMPARE(v.row(k).CboCantidad, shown);
        QCOMPARE(v.TablaValorExtra()[k].Cantidad, qint16(cantidad));
        // The expected row total is the stored unit price times the quantity; only article k is
        // sold, so the sum equals it.
        const shared::Currency lineAmount = *v.TablaValorExtra()[k].Precio.times(cantidad);
        QCOMPARE(v.row(k).TxtTotal, shared::amountText(lineAmount));
        QCOMPARE(v.TxtTotal20(), shared::amountText(lineAmount));
        QCOMPARE(f.beep.count(), beeps);
    }

    void chosenQuantityHasNoEmptyRule()
    {
        ExtrasSaleFixture f(kTable);
        f.sell(0, QStringLiteral("4"));
        // Choosing from the list, unlike typing, leaves an empty text empty and the quantity at 0
        // instead of falling back to 1. Choosing 50 then gives 50 * 1500 = 75000.
        const ExtrasSale::Input e = f.sale.CboCantidad_Click(0, QString());
        QCOMPARE(e.text, QString());
        QCOMPARE(f.sale.TablaValorExtra()[0].Cantidad, qint16(0));
        QCOMPARE(f.sale.CboCantidad_Click(0, QStringLiteral("50")).text, QStringLiteral("50"));
        QCOMPARE(f.sale.row(0).TxtTotal, QStringLiteral("75000"));
    }

    void keyPress_data()
    {
        // length is the text already in the box. A digit passes up to three characters and is
        // dropped without a beep past them. Enter asks to register. Any other key, even a
        // non-ASCII digit such as U+0663, is dropped with a beep.
        QTest::addColumn<QChar>("key");
        QTest::addColumn<int>("length");
        QTest::addColumn<ExtrasSale::Tecla>("tecla");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digit") << QChar(u'5') << 2 << ExtrasSale::Tecla::Pass << 0;
        QTest::newRow("fourth digit") << QChar(u'5') << 3 << ExtrasSale::Tecla::Drop << 0;
        QTest::newRow("backspace") << QChar(u'\b') << 3 << ExtrasSale::Tecla::Pass << 0;
        QTest::newRow("enter") << QChar(u'\r') << 1 << ExtrasSale::Tecla::Registrar << 0;
        QTest::newRow("letter") << QChar(u'a') << 0 << ExtrasSale::Tecla::Drop << 1;
        QTest::newRow("arabic digit") << QChar(u'\u0663') << 0 << ExtrasSale::Tecla::Drop << 1;
    }
    void keyPress()
    {
        QFETCH(QChar, key);
        QFETCH(int, length);
        QFETCH(ExtrasSale::Tecla, tecla);
        QFETCH(int, beeps);
        ExtrasSaleFixture f(kTable);
        QCOMPARE(f.sale.CboCantidad_KeyPress(key, length), tecla);
        QCOMPARE(f.beep.count(), beeps);
    }

    void articlesOutOfSightStillCount()
    {
        QStringList table;
        // 25 articles priced 100 + k, more than the rows shown at once.
        for (int k = 0; k < 25; ++k)
            table.append(QStringLiteral("ARTICULO %1 = %2").arg(k).arg(100 + k));
        ExtrasSaleFixture f(table);
        ExtrasSale &v = f.sale;
        v.ActualizarInfoForm2();
        f.sell(0, QStringLiteral("3"));

        // After Scroll(5), row r shows article 5 + r, so article 24 lands in row 19. The sum 3 *
        // 100 + 124 = 424 still counts article 0, now out of sight.
        v.Scroll(5);
        QCOMPARE(v.row(0).CboCantidad, QStringLiteral("0")); // article 5
        f.sell(24, QStringLiteral("1"));
        QCOMPARE(v.row(19).CboCantidad, QStringLiteral("1"));
        QCOMPARE(v.row(19).TxtTotal, QStringLiteral("124"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("424"));

        // Scrolling back refills row 0 from the stored table, not from what the row showed before.
        v.Scroll(0);
        QCOMPARE(v.row(0).CboCantidad, QStringLiteral("3"));
        QCOMPARE(v.row(0).TxtTotal, QStringLiteral("300"));
        QCOMPARE(v.TxtTotal20(), QStringLiteral("424"));
    }

    void firstSaleCreatesTheLog_data()
    {
        // posX is the time of registering as hour * 100 + minute, with seconds dropped: 17:42:05
        // gives 1742 and 00:07 gives 7.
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
        ExtrasSaleFixture f(kTable);
        f.c.clock.setNow(QDateTime(QDate(2026, 3, 14), hora));
        f.sale.ActualizarInfoForm2();
        f.sell(1, QStringLiteral("2"));
        f.sale.RegistrarValorExtra();

        const QByteArray bytes = testfiles::fileBytes(f.logPath());
        QCOMPARE(bytes.size(), 235000);
        // With no log yet, registering creates all 5000 records, the sale at record 1 and kEmpty
        // after it. The amount is GASEOSA's unit price in ten-thousandths, 2000,50 * 10000 =
        // 20005000, and posY carries the quantity 2.
        QCOMPARE(record(bytes, 1), registro("14-MAR-26", "GASEOSA        ", 0, 20005000, posX, 2));
        QCOMPARE(record(bytes, 2), kEmpty);
        QCOMPARE(record(bytes, 5000), kEmpty);
    }

    void saleMovesTheLogDown()
    {
        ExtrasSaleFixture f(kTable);
        QByteArray before;
        // A full log of 5000 old records, the first with -1 in its detenido field, followed by two
        // 47-byte blocks past record 5000.
        for (int j = 1; j <= 5000; ++j)
            before
                += registro("01-MAR-26", "VIEJO          ", j == 1 ? -1 : 0, 10000, 900, qint16(j));
        const QByteArray administrador = QByteArray(47, '\x5a') + QByteArray(47, '\xa5');
        testfiles::writeBytes(f.logPath(), before + administrador);

        ExtrasSale &v = f.sale;
        v.ActualizarInfoForm2();
        // Articles 0, 2 and 3 are ticked, FOTOCOPIA with quantity 0, and GASEOSA is left out. Each
        // ticked article is logged even at 0, in table order.
        f.sell(0, QStringLiteral("2"));
        f.sell(2, QStringLiteral("0"));
        f.sell(3, QStringLiteral("1"));
        v.RegistrarValorExtra();

        const QByteArray bytes = testfiles::fileBytes(f.logPath());
        QCOMPARE(bytes.size(), 5002 * 47);
        // posX 1742 comes from the fixture's clock. LUJO's 5000000 becomes 50000000000
        // ten-thousandths, which needs the 64-bit field.
        QCOMPARE(record(bytes, 1), registro("14-MAR-26", "CAFE           ", 0, 15000000, 1742, 2));
        QCOMPARE(record(bytes, 2), registro("14-MAR-26", "FOTOCOPIA      ", 0, 2000000, 1742, 0));
        QCOMPARE(record(bytes, 3),
                 registro("14-MAR-26", "LUJO           ", 0, 50000000000, 1742, 1));
        // The shift mark travels with its record; the three oldest fall off record 5000.
        QCOMPARE(bytes.sliced(3 * 47, 4997 * 47), before.first(4997 * 47));
        // Bytes past record 5000 are left as they were.
        QCOMPARE(bytes.sliced(5000 * 47), administrador);
    }

    void shortLogMovesBlankRecords()
    {
        ExtrasSaleFixture f(kTable);
        const QByteArray old = registro("01-MAR-26", "VIEJO          ", 0, 10000, 900, 1);
        // One whole old record plus the first 30 bytes of a second.
        testfiles::writeBytes(f.logPath(), old + old.first(30));
        f.sale.ActualizarInfoForm2();
        f.sell(0, QStringLiteral("1"));
        f.sell(2, QStringLiteral("1"));
        f.sale.RegistrarValorExtra();

        const QByteArray bytes = testfiles::fileBytes(f.logPath());
        QCOMPARE(bytes.size(), 235000);
        QCOMPARE(record(bytes, 3), old);
        // Two new records push the old ones down to records 3 and 4. The cut record is padded with
        // 17 zero bytes to 47, and the log is filled out to 5000 records with kEmpty.
        QCOMPARE(record(bytes, 4), old.first(30) + QByteArray(17, '\0'));
        QCOMPARE(record(bytes, 5), kEmpty);
        QCOMPARE(record(bytes, 5000), kEmpty);
    }

    void buyers_data()
    {
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<qint64>("extrasBefore"); // units
        QTest::addColumn<qint64>("extrasAfter");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<int>("receipts");
        QTest::addColumn<int>("beeps");

        // Every case sells CAFE 2 (3000), GASEOSA 2 (4001) and FOTOCOPIA 0, 7001 in all. A station
        // adds 7001 to its extras, 1000 + 7001 = 8001, unless that would pass the cap, as from
        // 999995000; its detail lines go ahead of its notes either way. Otro/Factura charges no
        // station and prints one receipt. Otro charges nothing, prints nothing and beeps once.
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
        QFETCH(QString, buyer);
        QFETCH(qint64, extrasBefore);
        QFETCH(qint64, extrasAfter);
        QFETCH(bool, lines);
        QFETCH(int, receipts);
        QFETCH(int, beeps);

        ExtrasSaleFixture f(kTable);
        timekeeping::RegistroDetalle &d = f.c.details.detalle(3);
        d.ValorExtras = shared::Currency::fromUnits(qint32(extrasBefore));
        // The notes are a fixed 1000-character text padded with spaces. The new lines must push
        // them down without growing that size.
        d.Detalle = shared::FixedText(QStringLiteral("NOTA\r\n").leftJustified(1000));
        f.c.details.CopiarDetalle(3);
        f.invoices.FormatoFactura.NumeroFactura = 41;

        ExtrasSale &v = f.sale;
        v.CboEquipo
            = { QStringLiteral("Otro"), QStringLiteral("Otro/Factura"), QStringLiteral("EQ #03") };
        // equipo is the buyer's index in CboEquipo. EQ #03 charges the detail prepared as number
        // 3.
        v.equipo = int(v.CboEquipo.indexOf(buyer));
        v.ActualizarInfoForm2();
        f.sell(0, QStringLiteral("2"));
        f.sell(1, QStringLiteral("2"));
        f.sell(2, QStringLiteral("0"));
        v.RegistrarValorExtra();

        // Each detail line is the name padded to 16, the quantity left-aligned in 3, a space, and
        // the line total right-aligned in 11 with two decimals: 31 characters plus CR LF.
        const QString detalle = QStringLiteral("CAFE            2       3000,00\r\n"
                                               "GASEOSA         2       4001,00\r\n"
                                               "FOTOCOPIA       0          0,00\r\n");
        QCOMPARE(d.ValorExtras, shared::Currency::fromUnits(qint32(extrasAfter)));
        const QString notas
            = lines ? detalle + QStringLiteral("NOTA\r\n") : QStringLiteral("NOTA\r\n");
        QCOMPARE(d.Detalle.value(), notas.leftJustified(1000));
        // What the station shows is what its detail file holds.
        timekeeping::StationDetails reread(f.c.dir->path());
        reread.CargarDetalle();
        QCOMPARE(reread.detalle(3), d);

        QCOMPARE(f.receipt.receipts.size(), receipts);
        // Only the receipt case advances the invoice number, from 41 to 42.
        QCOMPARE(f.invoices.FormatoFactura.NumeroFactura, receipts == 1 ? 42 : 41);
        if (receipts == 1) {
            QCOMPARE(f.receipt.receipts[0].total, shared::Currency::fromUnits(7001));
            QCOMPARE(f.receipt.receipts[0].detalle, detalle);
        }
        QCOMPARE(f.beep.count(), beeps);
        // The log is written in full whichever buyer is chosen.
        QCOMPARE(testfiles::fileBytes(f.logPath()).size(), 235000);
    }

    void nothingTickedRegistersNothing()
    {
        ExtrasSaleFixture f(kTable);
        f.sale.CboEquipo = { QStringLiteral("Otro") };
        f.sale.ActualizarInfoForm2();
        f.sale.RegistrarValorExtra();
        // With nothing ticked, registering writes no log and, unlike a walk-in sale with articles,
        // gives no beep.
        QVERIFY(!QFile::exists(f.logPath()));
        QCOMPARE(f.beep.count(), 0);
    }

    void unwritableLogStillChargesTheStation()
    {
        ExtrasSaleFixture f(kTable);
        // A directory at the log's path makes saving the log fail. The expected warning is
        // announced beforehand so that it does not fail the test, and the station is still
        // charged.
        QVERIFY(QDir().mkpath(f.logPath()));
        ExtrasSale &v = f.sale;
        v.CboEquipo = { QStringLiteral("Otro"), QStringLiteral("EQ #03") };
        v.equipo = 1;
        v.ActualizarInfoForm2();
        f.sell(0, QStringLiteral("1"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.EXT"));
        v.RegistrarValorExtra();
        QCOMPARE(f.c.details.detalle(3).ValorExtras, shared::Currency::fromUnits(1500));
        QVERIFY(f.c.details.detalle(3).Detalle.value().startsWith(u"CAFE            1 "));
        QVERIFY(QFileInfo(f.logPath()).isDir());
    }

    void detailLines_data()
    {
        QTest::addColumn<qint64>("amount"); // ten-thousandths
        QTest::addColumn<QString>("line");
        // 99999999,99 fills the 11-character amount column exactly. 999999999,00 needs 12, so the
        // line grows by one instead of losing digits.
        QTest::newRow("widest") << qint64(999999999900)
                                << QStringLiteral("CAFE            999 99999999,99\r\n");
        QTest::newRow("longer keeps its digits")
            << qint64(9999999990000) << QStringLiteral("CAFE            999 999999999,00\r\n");
    }
    void detailLines()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, line);
        QCOMPARE(
            ExtrasSale::detailLine(QStringLiteral("CAFE"), 999, shared::Currency::fromRaw(amount)),
            line);
    }
};

QTEST_GUILESS_MAIN(TestExtrasSale)
#include "tst_extrassale.moc"
