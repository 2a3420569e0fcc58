/*
 * Checks the byte layout of the receipt settings record and the texts its accessors give. Layout
 * saves one RegistroFactura with shared::saveRecords into Recursos/Kronel.FCT in a fresh program
 * folder, checks every member at its offset, and reads the record back through RecordFile. The
 * other tests build a record in memory and check how prefijo, impresora, encabezado and piePagina
 * trim the padded fixed-width fields. Any warning fails a test, so a read or decode that logs one
 * does not pass.
 */
#include "reports/registrofactura.h"

#include "shared/recordfile.h"

#include "../testfiles.h"

#include <QRegularExpression>
#include <QTest>

using reports::RegistroFactura;
using shared::FixedText;

class TestRegistroFactura : public QObject
{
    Q_OBJECT

private slots:
    // The pattern "." matches any nonempty message, so every warning logged during a test fails
    // it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Every member at its offset, every byte of the 2117 written, and back.
    void layout()
    {
        RegistroFactura r;
        r.Impresora = FixedText(QStringLiteral("Caja"));
        r.DimFuente = 12;
        r.Encabezado = FixedText(QStringLiteral("AÑO\r\n"));
        // The prefix ends with the record's own end mark, so the eight bytes at 1101 are "FAC",
        // the mark and four blanks.
        r.Prefijo = FixedText(QStringLiteral("FAC") + RegistroFactura::kPrefixEnd);
        r.NumeroFactura = -1;
        r.Impuesto = 16.5f;
        // The text has 1200 characters but the field takes 1000: the check at offset 1117 shows
        // only the first 1000 reach the file.
        r.PiePagina = FixedText(QString(1200, u'x'));

        auto dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(dir);
        const QString path = dir->filePath(QStringLiteral("Recursos/Kronel.FCT"));
        QVERIFY(shared::saveRecords(path, std::span<const RegistroFactura>(&r, 1)));
        const QByteArray b = testfiles::fileBytes(path);

        // The offsets add up to the size: 100 printer, 1 font size, 1000 header, 8 prefix, 4
        // number, 4 tax and 1000 footer give 2117.
        QCOMPARE(b.size(), 2117);
        QCOMPARE(b.mid(0, 100), QByteArray("Caja").leftJustified(100, ' '));
        QCOMPARE(quint8(b.at(100)), quint8(12));
        // Ñ is written as the single byte 0xD1, so the header takes five bytes and blanks fill the
        // rest of its 1000.
        QCOMPARE(b.mid(101, 1000), QByteArray("A\xD1O\r\n").leftJustified(1000, ' '));
        QCOMPARE(b.mid(1101, 8), QByteArray("FAC\x1B    "));
        QCOMPARE(b.mid(1109, 4), testfiles::littleEndian<qint32>(-1));
        QCOMPARE(b.mid(1113, 4), testfiles::littleEndian<float>(16.5f));
        QCOMPARE(b.mid(1117, 1000), QByteArray(1000, 'x'));

        shared::RecordFile file(RegistroFactura::kLength);
        QVERIFY(file.open(path));
        RegistroFactura back;
        QCOMPARE(file.read(1, back), shared::ReadResult::Read);
        QCOMPARE(back.impresora(), QStringLiteral("Caja"));
        QCOMPARE(back.encabezado(), QStringLiteral("AÑO\r\n"));
        QCOMPARE(back.prefijo(), QStringLiteral("FAC"));
        QCOMPARE(back.NumeroFactura, -1);
        QCOMPARE(back.Impuesto, 16.5f);
        // One byte short of a whole record does not decode.
        QVERIFY(!back.decode(b.left(2116)));
    }

    void prefijo_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("prefix");

        // prefijo cuts the field at the mark and drops what follows it; with no mark, trailing
        // blanks go but leading ones stay, as " AB     " gives " AB".
        QTest::newRow("with its mark") << "FACTURA\x1B"
                                       << "FACTURA";
        QTest::newRow("mark alone") << "\x1B       "
                                    << "";
        QTest::newRow("text after the mark") << "AB\x1B"
                                                "CD   "
                                             << "AB";
        QTest::newRow("no mark, full") << "ABCDEFGH"
                                       << "ABCDEFGH";
        QTest::newRow("no mark, blanks") << " AB     "
                                         << " AB";
    }

    void prefijo()
    {
        QFETCH(QString, field);
        QFETCH(QString, prefix);
        RegistroFactura r;
        r.Prefijo = FixedText(field);
        QCOMPARE(r.prefijo(), prefix);
    }

    // The texts that the receipts use: blanks trimmed where the record pads them.
    void texts()
    {
        RegistroFactura r;
        // A default record gives empty texts, not blanks.
        QCOMPARE(r.prefijo(), QString());
        QCOMPARE(r.encabezado(), QString());
        r.Impresora = FixedText(QStringLiteral("  HP LaserJet  ").leftJustified(100));
        r.Encabezado = FixedText(QStringLiteral("  K r o n e l\r\n").leftJustified(1000));
        r.PiePagina = FixedText(QStringLiteral("GRACIAS  ").leftJustified(1000));
        QCOMPARE(r.impresora(), QStringLiteral("HP LaserJet"));
        // The header keeps its leading blanks and its CR LF; only the padding after it is trimmed,
        // while the printer name is trimmed on both sides.
        QCOMPARE(r.encabezado(), QStringLiteral("  K r o n e l\r\n"));
        QCOMPARE(r.piePagina(), QStringLiteral("GRACIAS"));
    }
};

QTEST_GUILESS_MAIN(TestRegistroFactura)
#include "tst_registrofactura.moc"
