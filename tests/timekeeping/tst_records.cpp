/*
 * Checks the fixed binary layouts of the timekeeping records. A RegistroTarjeta encodes to 183
 * bytes: little-endian integers, FixedText fields that are cut or space-padded to their width, and
 * 30 zero bytes for each text field never assigned. Decoding accepts only a buffer of the full
 * record length. The data-driven test pins the encoded length of each record type, including the
 * 100-byte rate line.
 */
#include "timekeeping/registrodetalle.h"
#include "timekeeping/registrotarifa.h"
#include "timekeeping/registrotarjeta.h"

#include "shared/recordfile.h"

#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using namespace timekeeping;
using shared::FixedText;

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // Any warning fails a test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Each member at its offset; texts cut or padded to their length.
    void registroTarjetaLayout()
    {
        RegistroTarjeta r;
        // Distinct bytes make a wrong byte order or offset show up in the check at offset 0.
        r.NumeroTarjeta = 0x01020304;
        r.Fecha = FixedText(QStringLiteral("05-SEP-24"));
        r.MinutosCarga = 300;
        // This text has 34 characters and must be cut to the 30-byte field.
        r.Documento = FixedText(QStringLiteral("1234567890123456789012345678901234"));
        r.Nombre = FixedText(QStringLiteral("Ana"));
        r.Celular = FixedText(QStringLiteral("#$%"));
        r.MinutosDisponibles = -1;
        r.Valor = shared::Currency::fromRaw(150000000);
        r.Puntos = 42;

        // Offsets add up as 4 + 9 + 4 + 5 × 30 + 4 + 8 + 4 = 183.
        const QByteArray b = *shared::encodeWholeRecord(r);
        QCOMPARE(b.size(), 183);
        QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 0), 0x01020304);
        QCOMPARE(b.mid(4, 9), QByteArray("05-SEP-24"));
        QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 13), 300);
        QCOMPARE(b.mid(17, 30), QByteArray("123456789012345678901234567890"));
        QCOMPARE(b.mid(47, 30), QByteArray("Ana").leftJustified(30, ' '));
        // The field at 77 is never assigned, so it encodes as zero bytes instead of spaces; the
        // same holds for the field at 137.
        QCOMPARE(b.mid(77, 30), QByteArray(30, '\0'));
        QCOMPARE(b.mid(107, 30), QByteArray("#$%").leftJustified(30, ' '));
        QCOMPARE(b.mid(137, 30), QByteArray(30, '\0'));
        QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 167), -1);
        // The currency value is stored as its raw 64-bit integer.
        QCOMPARE(qFromLittleEndian<qint64>(b.constData() + 171), 150000000);
        QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 179), 42);

        RegistroTarjeta back;
        QVERIFY(back.decode(b));
        QCOMPARE(back.Documento.value(), QStringLiteral("123456789012345678901234567890"));
        QCOMPARE(back.Puntos, 42);
        // A buffer one byte short of a whole record fails to decode.
        QVERIFY(!back.decode(b.left(182)));
    }

    void fixedLengths_data()
    {
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<int>("length");

        QTest::newRow("blank detail") << *RegistroDetalle::blank().encode() << 1010;
        QTest::newRow("empty card") << *RegistroTarjeta().encode() << 183;
        // Text of 120 characters still encodes to exactly one 100-byte record.
        QTest::newRow("rate line") << *RegistroTarifa::fromText(QString(120, u'x')).encode() << 100;
        QTest::newRow("never-assigned line") << *RegistroTarifa().encode() << 100;
    }

    void fixedLengths()
    {
        QFETCH(QByteArray, encoded);
        QFETCH(int, length);
        QCOMPARE(encoded.size(), length);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
