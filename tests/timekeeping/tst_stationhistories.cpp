/*
 * Exercises StationHistories against real files in a temporary program folder. Each test builds a
 * Fixture that wires a ConsoleState of three stations, station details, rate tables, a spying card
 * closer and a fake clock into one StationHistories. The test then drives RegistrarSesion,
 * RegistrarSeleccionado or AnularHistorial, followed by commitCharges. Nothing reaches disk until
 * commitCharges, so tests check both that a history is absent before it and its exact bytes after.
 * Expected files are built byte by byte with historyRecord and compared record by record across
 * the 1000 slots of a history.
 */
#include "timekeeping/cardsessionclosing.h"
#include "timekeeping/chargewrites.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationdetails.h"
#include "timekeeping/stationhistories.h"

#include "platform/fake/fakeclock.h"
#include "shared/datetext.h"
#include "shared/recordfile.h"

#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace testfiles;
using namespace timekeeping;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// Encodes text as the records hold it: a little-endian 16-bit value 8, then the 16-bit length,
// then the bytes; "00:16" takes 2 + 2 + 5 = 9 bytes.
QByteArray textVariant(const QByteArray &text)
{
    return littleEndian<qint16>(8) + littleEndian<qint16>(qint16(text.size())) + text;
}

// A history record as the files hold it, tail zero-filled.
QByteArray historyRecord(const QByteArray &tiempo,
                         const QByteArray &limite,
                         qint64 valorRaw,
                         qint16 station,
                         qint16 detenido = 0,
                         char comando = 0)
{
    // Field order as stored: stamp, limit, Detenido, the 64-bit raw value, the station, a zero
    // 16-bit field and the one Comando byte.
    QByteArray r = textVariant(tiempo) + textVariant(limite) + littleEndian<qint16>(detenido)
        + littleEndian<qint64>(valorRaw) + littleEndian<qint16>(station) + littleEndian<qint16>(0)
        + QByteArray(1, comando);
    // With an 18-character stamp and a 5-character limit the fields take 22 + 9 + 2 + 8 + 2 + 2 +
    // 1 = 46 bytes, so one zero pads the record to 47.
    return r + QByteArray(47 - r.size(), '\0');
}

// An entry voided: "00:00", nothing to charge, and the void's mark in Comando, which tells it from
// a session recorded at 00:00 with nothing to charge.
QByteArray voidedRecord(const QByteArray &tiempo, qint16 station, qint16 detenido = 0)
{
    // Comando 1 is the mark; the stamp and Detenido passed in are those the void keeps.
    return historyRecord(tiempo, "00:00", 0, station, detenido, 1);
}

QByteArray blankRecord(qint16 station)
{
    // The filler of every slot past the entries written: a stamp of blanks with a zero time, a
    // five-blank limit, nothing charged, and the station.
    return historyRecord("          -- 00:00", "     ", 0, station);
}

QByteArray recordOf(const QByteArray &file, int k)
{
    // Record k counted from 1, newest first: record 1 is bytes 0 to 46, record 1000 bytes 46953 to
    // 46999.
    return file.mid((k - 1) * 47, 47);
}

// Writes a marker where the card would be written, after the session's entry.
class CardClosingSpy : public CardSessionClosing
{
public:
    CardClosingSpy(ChargeWrites &charges, QString marker)
        : m_charges(charges)
        , m_marker(std::move(marker))
    {
    }
    // Queues a one-record ReplaceRecord of the station number on the marker file in the same
    // ChargeWrites as the history, so it lands in the same commit; the fixture's interruption hook
    // watches for that file.
    void RegistrarConsumoTarjeta(int station) override
    {
        calls.append(station);
        ChargeStep marker;
        marker.kind = ChargeStep::Kind::ReplaceRecord;
        marker.path = m_marker;
        marker.recordLength = 1;
        marker.number = 1;
        marker.limit = 1;
        marker.records = { QByteArray::number(station) };
        m_charges.add(std::move(marker));
    }
    // Claims a session on every station, so the call counts below depend only on when
    // StationHistories chooses to close one.
    bool cardHoldsSession(int /*station*/) const override { return true; }

    // Stations passed to RegistrarConsumoTarjeta, in call order.
    QList<int> calls;

private:
    ChargeWrites &m_charges;
    QString m_marker;
};

} // namespace

class TestStationHistories : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order: cards needs charges, and histories, declared last,
    // takes the rest by reference while its lambdas capture this.
    struct Fixture
    {
        explicit Fixture(const QString &folder)
            : details(folder)
            , tarifas(folder)
            , charges(folder)
            , cards(charges, folder + QStringLiteral("/card"))
            , clock(QDateTime(QDate(2024, 9, 5), QTime(17, 42, 10)))
            , histories(
                  estado,
                  details,
                  tarifas,
                  cards,
                  charges,
                  [this, folder] {
                      // The table save StationHistories asks for before its charges land: it
                      // counts the saves and commits a table file holding that count and the card
                      // session bytes.
                      ++saves;
                      charges.commit({ folder + QStringLiteral("/table"),
                                       QByteArray::number(saves),
                                       details.cardSessionPath(),
                                       details.cardSessionBytes() });
                  },
                  clock,
                  folder)
        {
            // What the history held when the card was written.
            charges.setInterruption([this, folder] {
                // Snapshots once, the first time the card marker exists: the newest 47-byte record
                // of station 2's history at that moment.
                if (newestAtClose.isEmpty() && QFile::exists(folder + QStringLiteral("/card")))
                    newestAtClose = fileBytes(histories.historyPath(2)).left(47);
                return true;
            });
            // The default time lines, under which 16 minutes prices at 2000 and 1 minute at 1000.
            tarifas.LineasTiempos = RateTables::defaultLines(RateTables::Tiempos);
            // Three stations at zero time with limit OFF; the tests use stations 1 to 3, and 0 and
            // 4 lie outside.
            for (int i = 0; i < 3; ++i) {
                RegistroCronometro r;
                r.Tiempo = RecordVariant::fromDate(shared::spanFromSeconds(0));
                r.Limite = RecordVariant::fromText(QStringLiteral("OFF"));
                estado.addStation(r, StationButton());
            }
        }
        // Sets only the elapsed time, in seconds; Detenido and Valor stay as they were.
        void run(int station, int seconds)
        {
            estado.cronometro(station).Tiempo
                = RecordVariant::fromDate(shared::spanFromSeconds(seconds));
        }
        // A stop as its callers make it: charged, stopped, committed.
        void stop(int station)
        {
            histories.RegistrarSesion(station);
            // The guard lets stop(0) and stop(4) run on stations that do not exist.
            if (estado.hasStation(station))
                estado.cronometro(station).Detenido = -1;
            histories.commitCharges();
        }

        ConsoleState estado;
        StationDetails details;
        RateTables tarifas;
        int saves = 0; // of the station table, before the charges land
        ChargeWrites charges;
        CardClosingSpy cards;
        // Empty until the card marker first appears.
        QByteArray newestAtClose;
        platform::FakeClock clock;
        StationHistories histories;
    };

    QString history(int station) const
    {
        // Station 2 gives Recursos/Historial/EQ #02.DAT, the number zero-padded to two digits.
        return m_dir->filePath(
            QStringLiteral("Recursos/Historial/EQ #%1.DAT").arg(station, 2, 10, QLatin1Char('0')));
    }

    // A new folder for each test, so no history carries over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        // Any warning fails the test unless declared beforehand, as expectFileFailure does.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = newProgramFolder(QStringLiteral("Recursos/Historial"));
        QVERIFY(m_dir);
    }

    void registrarSesion_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<qint16>("bonus");
        QTest::addColumn<qint32>("cardMinutes");
        QTest::addColumn<QByteArray>("limite");
        QTest::addColumn<qint64>("valor");

        // 16 min 30 s lies in the 16-minute bracket of the defaults: 2000 in units, raw 2000 ×
        // 10000, limit shown as whole minutes.
        QTest::newRow("charged") << 16 * 60 + 30 << qint16(0) << -1 << QByteArray("00:16")
                                 << qint64(2000 * 10000);
        // Bonus -1 charges nothing and marks the duration with '*'.
        QTest::newRow("free time")
            << 90 * 60 << qint16(-1) << -1 << QByteArray("01:30*") << qint64(0);
        // Card minutes other than -1 charge nothing and mark the duration with '%'.
        QTest::newRow("prepaid card")
            << 45 * 60 << qint16(0) << 120 << QByteArray("00:45%") << qint64(0);
        QTest::newRow("free time wins")
            << 45 * 60 << qint16(-1) << 120 << QByteArray("00:45*") << qint64(0);
    }

    void registrarSesion()
    {
        QFETCH(int, elapsed);
        QFETCH(qint16, bonus);
        QFETCH(qint32, cardMinutes);
        QFETCH(QByteArray, limite);
        QFETCH(qint64, valor);

        Fixture f(m_dir->path());
        f.run(2, elapsed);
        f.details.detalle(2).Bonus = bonus;
        f.details.cardSession(2).MinutosDisponibles = cardMinutes;
        // Valor is set at once, but Detenido is left at 0 for the caller.
        f.histories.RegistrarSesion(2);
        QCOMPARE(f.estado.cronometro(2).Valor.raw(), valor);
        QCOMPARE(f.estado.cronometro(2).Detenido, qint16(0));
        // Nothing lands before the caller has stopped the station and the table is saved.
        QVERIFY(!QFile::exists(history(2)));
        // Only after the caller stops the station does commitCharges save the table once and then
        // write the history.
        f.estado.cronometro(2).Detenido = -1;
        f.histories.commitCharges();
        QCOMPARE(f.saves, 1);

        // The fake clock's time stamped to the minute, its seconds dropped.
        const QByteArray entry = historyRecord("05-SEP-24 -- 17:42", limite, valor, 2);
        const QByteArray file = fileBytes(history(2));
        // The first entry creates the whole 1000-record file, with blanks after the entry.
        QCOMPARE(file.size(), 1000 * 47);
        QCOMPARE(recordOf(file, 1), entry);
        QCOMPARE(recordOf(file, 2), blankRecord(2));
        QCOMPARE(recordOf(file, 1000), blankRecord(2));
        QCOMPARE(f.estado.cronometro(2).Valor.raw(), valor);
        // The card session is closed after the entry, which therefore carries its mark.
        QCOMPARE(f.cards.calls, QList { 2 });
        QCOMPARE(f.newestAtClose, entry);
    }

    void stoppedStationRecordsNothing()
    {
        Fixture f(m_dir->path());
        f.run(1, 600);
        // Already stopped with a value of 7: stopping again must not record, close a card or
        // recompute the value.
        f.estado.cronometro(1).Detenido = -1;
        f.estado.cronometro(1).Valor = shared::Currency::fromUnits(7);
        f.stop(1);
        QVERIFY(!QFile::exists(history(1)));
        QVERIFY(f.cards.calls.isEmpty());
        QCOMPARE(f.estado.cronometro(1).Valor, shared::Currency::fromUnits(7));

        f.stop(0);
        f.stop(4); // beyond the stations created
        QVERIFY(f.cards.calls.isEmpty());
        // With nothing charged the table waits for its own save.
        QCOMPARE(f.saves, 0);
    }

    // Entry 1001 drops the oldest; every other entry moves one place on.
    void thousandAndFirstEntry()
    {
        // Each stamp is its index zero-padded to 18 characters and each value is the index, so any
        // shift shows.
        QByteArray full;
        for (int i = 1; i <= 1000; ++i)
            full += historyRecord(QByteArray::number(i).rightJustified(18, '0'), "00:01", i, 3);
        writeBytes(history(3), full);

        Fixture f(m_dir->path());
        f.run(3, 60);
        f.stop(3);
        const QByteArray file = fileBytes(history(3));
        QCOMPARE(file.size(), 1000 * 47);
        // One minute at the defaults is charged 1000.
        QCOMPARE(recordOf(file, 1), historyRecord("05-SEP-24 -- 17:42", "00:01", 1000 * 10000, 3));
        // The old record 1000 is gone; old records 1 to 999 now sit at 2 to 1000.
        QCOMPARE(file.mid(47), full.left(999 * 47));
    }

    // Without its folder the history is not written, but the charge is set and the card closed.
    void missingHistoryFolder()
    {
        // With the folder gone, the history save fails with the one warning declared below.
        QVERIFY(QDir(m_dir->filePath("Recursos/Historial")).removeRecursively());
        Fixture f(m_dir->path());
        f.run(1, 20 * 60);
        warnings::expectFileFailure("save", QStringLiteral("EQ #01.DAT"));
        f.stop(1);
        // 20 minutes is charged 2000 all the same.
        QCOMPARE(f.estado.cronometro(1).Valor, shared::Currency::fromUnits(2000));
        QCOMPARE(f.cards.calls, QList { 1 });
        QVERIFY(!QFile::exists(history(1)));
    }

    void registrarSeleccionado_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<qint16>("detenido");
        QTest::addColumn<bool>("recorded");

        QTest::newRow("running") << 2 << qint16(0) << true;
        QTest::newRow("stopped") << 2 << qint16(-1) << false;
        QTest::newRow("none selected") << 0 << qint16(0) << false;
    }

    void registrarSeleccionado()
    {
        QFETCH(int, selected);
        QFETCH(qint16, detenido);
        QFETCH(bool, recorded);

        Fixture f(m_dir->path());
        f.run(2, 10 * 60);
        f.estado.cronometro(2).Detenido = detenido;
        f.estado.boton(2).Tag = true;
        f.estado.CronometroSeleccionado = quint8(selected);
        f.estado.CronometroOrigen = 3;
        // Acts on CronometroSeleccionado; 0 selects nothing.
        f.histories.RegistrarSeleccionado();
        QVERIFY(!QFile::exists(history(2)));
        f.histories.commitCharges();

        // Cleared on every row.
        QCOMPARE(f.estado.CronometroOrigen, quint8(0));
        // The selected station's button loses its Tag; with nothing selected it keeps it.
        QCOMPARE(f.estado.boton(2).Tag, selected == 0);
        QCOMPARE(QFile::exists(history(2)), recorded);
        // Unlike the fixture's stop, this path leaves Detenido as it found it.
        QCOMPARE(f.estado.cronometro(2).Detenido, detenido);
        QCOMPARE(f.saves, recorded ? 1 : 0);
        // No card is closed on this path, even when a running station is recorded.
        QVERIFY(f.cards.calls.isEmpty());
    }

    // A voided entry keeps its stamp and shift mark; its duration and charge go.
    void anularHistorial()
    {
        Fixture f(m_dir->path());
        f.run(1, 90 * 60);
        f.details.detalle(1).Bonus = -1;
        f.stop(1);
        f.details.detalle(1).Bonus = 0;
        f.run(1, 30 * 60);
        // The first stop left Detenido at -1; clearing it lets the second stop record.
        f.estado.cronometro(1).Detenido = 0;
        f.stop(1);
        {
            // The shift mark of the newest entry.
            shared::RecordFile file(47);
            QVERIFY(file.open(history(1)));
            RegistroCronometro newest;
            QCOMPARE(file.read(1, newest), shared::ReadResult::Read);
            // Writes Detenido straight into the newest record, so the void can be seen to keep it.
            newest.Detenido = -1;
            QVERIFY(file.write(1, newest));
        }

        f.histories.AnularHistorial(1);
        f.histories.commitCharges();
        const QByteArray file = fileBytes(history(1));
        QCOMPARE(recordOf(file, 1), voidedRecord("05-SEP-24 -- 17:42", 1, -1));
        // The older free-time entry is untouched.
        QCOMPARE(recordOf(file, 2), historyRecord("05-SEP-24 -- 17:42", "01:30*", 0, 1));
        QCOMPARE(file.size(), 1000 * 47);
        // Voiding changes the file only; the station's Valor stays as the second stop set it.
        QCOMPARE(f.estado.cronometro(1).Valor, shared::Currency::fromUnits(2000));
    }

    // A write-protected history is made writable by the void as by the entry that follows it, so
    // that a session that goes on is charged once.
    void writeProtectedHistoryChargesOnce()
    {
        writeBytes(history(1),
                   historyRecord("04-SEP-24 -- 10:00", "00:20", qint64(2000) * 10000, 1));
        // A one-record history that the owner and group may only read.
        QVERIFY(QFile::setPermissions(history(1), QFile::ReadOwner | QFile::ReadGroup));
        Fixture f(m_dir->path());
        f.estado.cronometro(1).Detenido = -1;
        f.histories.AnularHistorial(1);
        f.histories.commitCharges();
        // The void leaves the file writable for the next entry.
        QVERIFY(QFileInfo(history(1)).permissions().testFlag(QFile::WriteOwner));
        QCOMPARE(recordOf(fileBytes(history(1)), 1), voidedRecord("04-SEP-24 -- 10:00", 1));

        f.run(1, 25 * 60);
        f.estado.cronometro(1).Detenido = 0;
        // The next session lands as a new entry above the voided one.
        f.stop(1);
        const QByteArray file = fileBytes(history(1));
        QCOMPARE(recordOf(file, 1),
                 historyRecord("05-SEP-24 -- 17:42", "00:25", qint64(2000) * 10000, 1));
        QCOMPARE(recordOf(file, 2), voidedRecord("04-SEP-24 -- 10:00", 1));
    }

    void anularHistorialOfANewHistory_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }
    // The new history replaces the empty file whole: a reader holding the old one open never sees
    // it half filled.
    void anularHistorialOfANewHistory()
    {
        QFETCH(bool, exists);
        QFile held(history(2));
        // With "empty", an open handle keeps the zero-length file; it still reads zero size
        // afterwards, so the history arrived as a new file.
        if (exists)
            QVERIFY(held.open(QIODevice::ReadWrite));
        Fixture f(m_dir->path());
        f.histories.AnularHistorial(2);
        f.histories.commitCharges();
        const QByteArray file = fileBytes(history(2));
        QCOMPARE(file.size(), 1000 * 47);
        // Even a history without entries gets a voided first record, carrying the blank stamp.
        QCOMPARE(recordOf(file, 1), voidedRecord("          -- 00:00", 2));
        for (int k = 2; k <= 1000; ++k)
            QCOMPARE(recordOf(file, k), blankRecord(2));
        if (exists)
            QCOMPARE(held.size(), 0);
    }

    // A history cut short (a copy broken off, say) is a full history again after the next entry.
    void shortHistoryGrowsToItsCapacity()
    {
        // Two records only, where a full history holds 1000.
        const QByteArray two = historyRecord("04-SEP-24 -- 10:00", "00:30", 2000 * 10000, 1)
            + historyRecord("03-SEP-24 -- 09:00", "00:15", 1000 * 10000, 1);
        writeBytes(history(1), two);
        Fixture f(m_dir->path());
        f.run(1, 60);
        f.stop(1);
        const QByteArray file = fileBytes(history(1));
        QCOMPARE(file.size(), 1000 * 47);
        QCOMPARE(recordOf(file, 1), historyRecord("05-SEP-24 -- 17:42", "00:01", 1000 * 10000, 1));
        // The two older records move to slots 2 and 3 unchanged.
        QCOMPARE(file.mid(47, 2 * 47), two);
        for (int k = 4; k <= 1000; ++k)
            QCOMPARE(recordOf(file, k), blankRecord(1));
    }

    // Records past the history's thousandth are no part of it and are not kept.
    void oversizedHistory()
    {
        QByteArray big;
        for (int i = 1; i <= 1005; ++i)
            big += historyRecord(QByteArray::number(i).rightJustified(18, '0'), "00:01", i, 1);
        writeBytes(history(1), big);
        Fixture f(m_dir->path());
        f.run(1, 60);
        f.stop(1);
        const QByteArray file = fileBytes(history(1));
        QCOMPARE(file.size(), 1000 * 47);
        // Old records 1000 to 1005 are dropped; 1 to 999 move one place on.
        QCOMPARE(file.mid(47), big.left(999 * 47));
    }

    // A newest record that cannot be read is not overwritten with anything else.
    void anularHistorialOfADamagedHistory()
    {
        // Bytes that do not decode as record 1.
        const QByteArray damaged("\x09\x00garbage", 9);
        writeBytes(history(1), damaged);
        Fixture f(m_dir->path());
        warnings::expectFileFailure("decode record 1 of", QStringLiteral("EQ #01.DAT"));
        f.histories.AnularHistorial(1);
        f.histories.commitCharges();
        // Byte for byte as before, after both the void and the commit.
        QCOMPARE(fileBytes(history(1)), damaged);
    }
};

QTEST_GUILESS_MAIN(TestStationHistories)
#include "tst_stationhistories.moc"
