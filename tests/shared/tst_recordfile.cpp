/*
 * Tests the shared record layer: encoders and decoders for fixed-length binary records, RecordFile
 * for reading and writing records by number, and the helpers that insert, replace, append or edit
 * records by saving the whole file again. Rows check exact bytes, and that bad input leaves a
 * record as it was. They also cover how files of any length are handled, size limits past which a
 * file is refused, and failures noted once for each step and file. Other rows cover entries that
 * are not regular files and the owner-only mode of the one file name kept private. Each expected
 * failure line is announced with warnings::expectFileFailure; any other warning fails the case.
 */
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/registromensaje.h"

#include "tests/faildevice.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace testfiles;
using namespace shared;

namespace {

// One second as a fraction of a day, the unit fromDate takes: the one-hour row passes 1.0 / 24.
constexpr double kSecond = 1.0 / 86400.0;

// The byte rows split a record into several literals that the compiler joins into one hex text.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Sets only the two text members; every other member keeps its default.
RegistroCronometro entry(const QString &tiempo, const QString &limite)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(tiempo);
    r.Limite = RecordVariant::fromText(limite);
    return r;
}

// A record of one fixed text of five characters and a Long: the shape of the card and invoice
// records, small enough to read at a glance.
struct Sample
{
    // The members encode to 9 bytes (five of text and four of the Long), so each 12-byte slot ends
    // in 3 bytes of padding.
    static constexpr int kLength = 12;
    FixedText Nombre;
    qint32 Numero = 0;

    // Returns no value when any member did not fit. Otherwise it returns the members' bytes alone,
    // without the slot's padding.
    std::optional<QByteArray> encode() const
    {
        RecordEncoder e;
        e.fixedText(Nombre, 5);
        e.longInteger(Numero);
        return e.ok() ? std::optional(e.bytes()) : std::nullopt;
    }
    // The decoder reads the members in the same order and widths that encode writes them.
    bool decode(QByteArrayView bytes)
    {
        return decodeAllOrNothing(*this, bytes, [](Sample &s, RecordDecoder &d) {
            d.fixedText(s.Nombre, 5);
            d.longInteger(s.Numero);
        });
    }
};

} // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void stationRecordBytes_data()
    {
        QTest::addColumn<RegistroCronometro>("record");
        QTest::addColumn<QByteArray>("bytes");

        RegistroCronometro running;
        // One hour, as a fraction of a day.
        running.Tiempo = RecordVariant::fromDate(1.0 / 24);
        running.Limite = RecordVariant::fromText(QStringLiteral("OFF"));
        QTest::newRow("one hour unlimited") << running
                                            << hex("0700555555555555a53f"
                                                   "08000300"
                                                   "4f4646"
                                                   "0000"
                                                   "0000000000000000"
                                                   "0000"
                                                   "0000"
                                                   "00");

        RegistroCronometro stopped = running;
        stopped.Detenido = -1;
        // fromRaw sets the stored integer itself, with no scaling.
        stopped.Valor = Currency::fromRaw(5000);
        stopped.PosX = 1200;
        stopped.PosY = -15;
        stopped.Comando = 6;
        QTest::newRow("stopped, half a unit, position and command") << stopped
                                                                    << hex("0700555555555555a53f"
                                                                           "080003004f4646"
                                                                           "ffff"
                                                                           "8813000000000000"
                                                                           "b004"
                                                                           "f1ff"
                                                                           "06");

        RegistroCronometro starting;
        // A negative date, just before the zero point.
        starting.Tiempo = RecordVariant::fromDate(-kSecond);
        QTest::newRow("minus one second, empty limit") << starting
                                                       << hex("07002951cea0c845e8be"
                                                              "0000"
                                                              "0000"
                                                              "0000000000000000"
                                                              "0000"
                                                              "0000"
                                                              "00");
    }
    void stationRecordBytes()
    {
        QFETCH(RegistroCronometro, record);
        QFETCH(QByteArray, bytes);
        // value() throws if the record did not fit, so an encoding failure ends the case. The
        // bytes are then decoded back and compared whole, which checks both directions.
        QCOMPARE(record.encode().value(), bytes);
        RegistroCronometro back;
        QVERIFY(back.decode(bytes));
        QCOMPARE(back, record);
    }

    void historyEntriesFitTheRecord()
    {
        // The longest entry in use fills the record exactly; the blank entry is one byte short.
        const RegistroCronometro card
            = entry(QStringLiteral("05-SEP-24 -- 18:30"), QStringLiteral("01:15%"));
        // The longest entry in use gives the full 47 bytes of a station record; one character more
        // gives no encoding at all rather than a cut one.
        QCOMPARE(card.encode()->size(), 47);
        const RegistroCronometro blank
            = entry(QString(10, ' ') + QStringLiteral("-- 00:00"), QString(5, ' '));
        QCOMPARE(blank.encode()->size(), 46);
        const RegistroCronometro tooLong
            = entry(QStringLiteral("05-SEPT-24 -- 18:30"), QStringLiteral("01:15%"));
        QVERIFY(!tooLong.encode());
    }

    void messageRecordBytes()
    {
        RegistroMensaje m;
        // A CR LF, leading spaces and an accented letter check that text is copied byte for byte,
        // one byte per character.
        m.Mensaje = FixedText(QStringLiteral("\r\n  Mensaje Directo (M1) ñ"));
        const QByteArray bytes = m.encode().value();
        QCOMPARE(bytes.size(), RegistroMensaje::kLength);
        // 26 characters give 26 bytes: the ñ is a single byte.
        QCOMPARE(bytes.left(26), QByteArray("\r\n  Mensaje Directo (M1) \xf1"));
        // The rest of the record is padded with spaces, not zeros.
        QCOMPARE(bytes.mid(26), QByteArray(RegistroMensaje::kLength - 26, ' '));

        RegistroMensaje back;
        QVERIFY(back.decode(bytes));
        // Reading back gives the full fixed length, padding included, not a trimmed text.
        QCOMPARE(back.Mensaje.value().size(), RegistroMensaje::kLength);
        QVERIFY(back.Mensaje.value().startsWith(QStringLiteral("\r\n  Mensaje Directo (M1) ñ ")));
    }

    void fixedTextAndCurrency()
    {
        Sample s;
        // A default record encodes to zeros: a text never assigned is written as zero bytes.
        QCOMPARE(s.encode().value(),
                 hex("0000000000"
                     "00000000"));
        s.Nombre = FixedText(QStringLiteral("AB"));
        s.Numero = -2;
        // A short text is padded with spaces to its five bytes, and the Long is written
        // little-endian.
        QCOMPARE(s.encode().value(), QByteArray("AB   \xfe\xff\xff\xff", 9));
        s.Nombre = FixedText(QStringLiteral("Núñez Pérez"));
        // A longer text is cut to five bytes, each accented letter taking one.
        QCOMPARE(s.encode()->left(5),
                 QByteArray("N\xfa\xf1"
                            "ez"));

        Sample back;
        back.Nombre = FixedText(QStringLiteral("old"));
        // The old value is replaced: zero text bytes read back as never assigned.
        QVERIFY(back.decode(hex("0000000000"
                                "01000000")));
        QVERIFY(!back.Nombre.isAssigned()); // zero bytes read back as never assigned
        // Spaces read back are kept as part of the text.
        QVERIFY(back.decode(QByteArray("AB   \x01\0\0\0", 9)));
        QCOMPARE(back.Nombre.value(), QStringLiteral("AB   "));
    }

    void badBytesLeaveTheRecordAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row is refused as a whole, from an unknown tag to an empty array.
        QTest::newRow("unknown tag") << hex("0900"
                                            "0000"
                                            "0000");
        QTest::newRow("text runs past the record") << hex("0800"
                                                          "ff00"
                                                          "414243");
        QTest::newRow("date cut short") << hex("0700"
                                               "00000000");
        QTest::newRow("members cut short") << hex("0000"
                                                  "0000"
                                                  "ffff"
                                                  "0000");
        // The date bytes in this row are rejected as not a number.
        QTest::newRow("not a number") << hex("0700"
                                             "000000000000f87f"
                                             "0000"
                                             "0000"
                                             "0000000000000000"
                                             "0000"
                                             "0000"
                                             "00");
        QTest::newRow("nothing") << QByteArray();
    }
    void badBytesLeaveTheRecordAsItWas()
    {
        QFETCH(QByteArray, bytes);
        // Non-default members, so any member a failed decode touched would show in the comparison.
        RegistroCronometro r = entry(QStringLiteral("keep"), QStringLiteral("me"));
        r.Comando = 3;
        const RegistroCronometro before = r;
        QVERIFY(!r.decode(bytes));
        QCOMPARE(r, before);
    }

    void readAndWriteByNumber()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.DAT"));
        // A RecordFile is built with the length of its records and works in whole slots of that
        // length.
        RecordFile file(RegistroCronometro::kLength);
        QVERIFY(file.open(path)); // a missing file is created empty
        QVERIFY(QFile::exists(path));

        RegistroCronometro r = entry(QStringLiteral("x"), QStringLiteral("y"));
        // After clearVariants Tiempo holds no data; a read past the end returns End and Tiempo
        // still holds no data.
        r.clearVariants();
        QCOMPARE(file.read(1, r), ReadResult::End);
        QVERIFY(r.Tiempo.isNoData());

        RegistroCronometro third;
        third.Tiempo = RecordVariant::fromText(QStringLiteral("DEL"));
        QVERIFY(file.write(3, third)); // the gap before it is filled
        QCOMPARE(file.recordCount(), 3);
        // Three slots of 47 bytes: records 1 and 2 were written as blanks to reach record 3.
        QCOMPARE(QFileInfo(path).size(), 3 * 47);
        QCOMPARE(file.read(1, r), ReadResult::Read);
        // A gap record reads back as an empty text.
        QVERIFY(r.Tiempo.isEmpty());
        // readNext goes on from the record last read, giving records 2 and 3 and then End.
        QCOMPARE(file.readNext(r), ReadResult::Read);
        QCOMPARE(file.readNext(r), ReadResult::Read);
        QVERIFY(r.Tiempo.isText(u"DEL"));
        QCOMPARE(file.readNext(r), ReadResult::End);

        // An entry too long for the record is not written; the old bytes stay.
        const RegistroCronometro tooLong = entry(QString(30, 'x'), QString());
        // The refusal is noted once, naming the step with its record number and the file.
        warnings::expectFileFailure("write record 3 of", QStringLiteral("Kronel.DAT"));
        QVERIFY(!file.write(3, tooLong));
        QCOMPARE(file.read(3, r), ReadResult::Read);
        QVERIFY(r.Tiempo.isText(u"DEL"));

        Sample s;
        s.Nombre = FixedText(QStringLiteral("AB"));
        // append writes after the last record, so two appends give two records.
        RecordFile samples(Sample::kLength);
        QVERIFY(samples.open(dir.filePath(QStringLiteral("s.DAT"))));
        QVERIFY(samples.append(s));
        QVERIFY(samples.append(s));
        QCOMPARE(samples.recordCount(), 2);
    }

    void lastRecordMayEndWithItsMembers()
    {
        // Three stations whose last record's tail was never written.
        RegistroCronometro running;
        running.Tiempo = RecordVariant::fromDate(1.0 / 24);
        running.Limite = RecordVariant::fromText(QStringLiteral("OFF"));
        // encodeWholeRecord pads the members to the full record length.
        const QByteArray whole = encodeWholeRecord(running).value();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.DAT"));
        // The 32 bytes of the last record are as many as the members take in the first byte row
        // above, so 2 × 47 + 32 = 126.
        writeBytes(path, whole + whole + whole.left(32));
        QCOMPARE(QFileInfo(path).size(), 126);

        RecordFile file(RegistroCronometro::kLength);
        QVERIFY(file.open(path));
        // The short tail counts as a third record and reads back equal to the whole one.
        QCOMPARE(file.recordCount(), 3);
        RegistroCronometro r;
        QCOMPARE(file.read(3, r), ReadResult::Read);
        QCOMPARE(r, running);

        // A record cut inside its members is a failed read, not a crash.
        writeBytes(path, whole + whole.left(20));
        // The file is opened again, so the record count is taken from the new length.
        QVERIFY(file.open(path));
        r.Comando = 9;
        warnings::expectFileFailure("decode record 2 of", QStringLiteral("Kronel.DAT"));
        // Twenty bytes end inside the members: the read fails, leaves the record as it was, and
        // notes one decode line.
        QCOMPARE(file.read(2, r), ReadResult::Failed);
        QCOMPARE(r.Comando, quint8(9));
    }

    void openFailures()
    {
        QTemporaryDir dir;
        RecordFile file(47);
        // Each failure leaves its trace once: not again at the reads and writes after it.
        warnings::expectFileFailure("open", QStringLiteral("Kronel.DAT"));
        // A missing file is created on open (see above), but a missing parent folder makes the
        // open fail.
        QVERIFY(!file.open(dir.filePath(QStringLiteral("missing/Kronel.DAT"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        warnings::expectFileFailure("open", QStringLiteral("folder"));
        const Status opened = file.open(dir.filePath(QStringLiteral("folder")));
        QVERIFY(!opened);
        QCOMPARE(opened.reason(), QStringLiteral("It is a folder"));
        RegistroCronometro r;
        // After a failed open, reads fail, writes are refused and the count is zero, with no new
        // lines.
        QCOMPARE(file.read(1, r), ReadResult::Failed);
        QVERIFY(!file.write(1, r));
        QCOMPARE(file.recordCount(), 0);
    }

    void newestFirstLog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.ACM"));
        const RegistroCronometro blank = entry(QString(10, ' '), QString(5, ' '));

        // An empty log is first filled with blank records.
        const RegistroCronometro first = entry(QStringLiteral("1"), QString());
        // The file is created and filled with 1000 blank records, the new entry first.
        QVERIFY(insertNewestFirst(path, 1000, first, blank));
        QCOMPARE(QFileInfo(path).size(), 1000 * 47);

        // Fill it, and add a control record beyond the log's capacity.
        QByteArray data;
        // Records go from "1000" down to "1", newest first, so record 1000 holds "1".
        for (int i = 1000; i >= 1; --i)
            data += *encodeWholeRecord(entry(QString::number(i), QString()));
        const QByteArray control = *encodeWholeRecord(entry(QStringLiteral("control"), "x"));
        writeBytes(path, data + control);

        const RegistroCronometro newest = entry(QStringLiteral("1001"), QString());
        // The last argument keeps one record after the log: the control record stays, and the
        // oldest entry drops off the end.
        QVERIFY(insertNewestFirst(path, 1000, newest, blank, 1));
        const QByteArray after = fileBytes(path);
        QCOMPARE(after.size(), 1001 * 47);
        QCOMPARE(after.left(47), *encodeWholeRecord(newest));
        QCOMPARE(after.mid(47, 999 * 47), data.left(999 * 47)); // record 1000 ("1") dropped
        QCOMPARE(after.mid(1000 * 47), control);
    }

    void newestFirstLogSeveralEntries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.EXT"));
        QByteArray data;
        for (int i = 1; i <= 5; ++i)
            data += *encodeWholeRecord(entry(QString::number(i), QString()));
        writeBytes(path, data);

        const RegistroCronometro sale[] = { entry("c", ""), entry("b", ""), entry("a", "") };
        // Entries given in one call go in front in the order given. Only the first two old records
        // still fit in the log of five.
        QVERIFY(insertNewestFirst(
            path, 5, std::span<const RegistroCronometro>(sale), RegistroCronometro()));
        QByteArray expected;
        for (const RegistroCronometro &r : sale)
            expected += *encodeWholeRecord(r);
        QCOMPARE(fileBytes(path), expected + data.left(2 * 47));
    }

    // A log of four records and one record after it, as the file's length leaves it; "-" is the
    // blank record.
    void newestFirstLogOfAnyLength_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("entries"); // newest first
        QTest::addColumn<QStringList>("after");

        const auto records = [](const QStringList &texts) {
            QByteArray bytes;
            for (const QString &text : texts)
                bytes += *encodeWholeRecord(entry(text, QString()));
            return bytes;
        };
        const QStringList n { QStringLiteral("n") };
        // A missing or empty file becomes a full log: the new entry, then blank records up to the
        // capacity.
        QTest::newRow("missing") << false << QByteArray() << n
                                 << QStringList { "n", "-", "-", "-" };
        QTest::newRow("empty") << true << QByteArray() << n << QStringList { "n", "-", "-", "-" };
        QTest::newRow("one entry")
            << true << records({ "a" }) << n << QStringList { "n", "a", "-", "-" };
        // A last record holding only its members counts as an entry and is kept whole.
        QTest::newRow("last record without its tail")
            << true << records({ "a" }) + *entry(QStringLiteral("b"), QString()).encode() << n
            << QStringList { "n", "a", "b", "-" };
        QTest::newRow("one short of full")
            << true << records({ "a", "b", "c" }) << n << QStringList { "n", "a", "b", "c" };
        QTest::newRow("full") << true << records({ "a", "b", "c", "d" }) << n
                              << QStringList { "n", "a", "b", "c" };
        // The one record after the log is kept; in the oversized row, any records past it are
        // dropped.
        QTest::newRow("record after the log") << true << records({ "a", "b", "c", "d", "X" }) << n
                                              << QStringList { "n", "a", "b", "c", "X" };
        QTest::newRow("oversized") << true << records({ "a", "b", "c", "d", "X", "Y", "Z" }) << n
                                   << QStringList { "n", "a", "b", "c", "X" };
        QTest::newRow("two entries into one")
            << true << records({ "a" }) << QStringList { "n2", "n1" }
            << QStringList { "n2", "n1", "a", "-" };
    }
    void newestFirstLogOfAnyLength()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.ACM"));
        if (exists)
            writeBytes(path, before);

        QList<RegistroCronometro> added;
        for (const QString &text : entries)
            added.append(entry(text, QString()));
        // A log of four, "-" as the blank, and one record kept after it.
        QVERIFY(insertNewestFirst(path,
                                  4,
                                  std::span<const RegistroCronometro>(added),
                                  entry(QStringLiteral("-"), QString()),
                                  1));
        QByteArray expected;
        for (const QString &text : after)
            expected += *encodeWholeRecord(entry(text, QString()));
        QCOMPARE(fileBytes(path), expected);
    }

    // Two records after a log of three, as the file's length leaves it; "-" is the blank record.
    void recordsAfterALogOfAnyLength_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // A missing or short log is filled with blanks to its three records before the new records
        // follow.
        QTest::newRow("missing") << false << QStringList()
                                 << QStringList { "-", "-", "-", "P", "Q" };
        QTest::newRow("cut short")
            << true << QStringList { "a" } << QStringList { "a", "-", "-", "P", "Q" };
        QTest::newRow("log only") << true << QStringList { "a", "b", "c" }
                                  << QStringList { "a", "b", "c", "P", "Q" };
        // Records already after the log are replaced, not kept.
        QTest::newRow("old records after it")
            << true << QStringList { "a", "b", "c", "X", "Y", "Z" }
            << QStringList { "a", "b", "c", "P", "Q" };
    }
    void recordsAfterALogOfAnyLength()
    {
        QFETCH(bool, exists);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.EXT"));
        const auto records = [](const QStringList &texts) {
            QByteArray bytes;
            for (const QString &text : texts)
                bytes += *encodeWholeRecord(entry(text, QString()));
            return bytes;
        };
        if (exists)
            writeBytes(path, records(before));
        QVERIFY(replaceAfterLog(path,
                                3,
                                entry(QStringLiteral("-"), QString()),
                                QList { entry("P", ""), entry("Q", "") }));
        QCOMPARE(fileBytes(path), records(after));
    }

    void newestFirstLogFailures()
    {
        QTemporaryDir dir;
        const RegistroCronometro e = entry(QStringLiteral("x"), QString());
        warnings::expectFileFailure("save", QStringLiteral("log"));
        // A missing parent folder and a folder in the file's place both make the save fail with a
        // noted line.
        QVERIFY(!insertNewestFirst(dir.filePath(QStringLiteral("no/log")), 10, e, e));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("log")));
        warnings::expectFileFailure("save", QStringLiteral("log"));
        QVERIFY(!insertNewestFirst(dir.filePath(QStringLiteral("log")), 10, e, e));
    }

    void recordReplacedInAWholeFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<qint64>("k"); // 0 appends
        QTest::addColumn<QByteArray>("after"); // "" when refused, the file unchanged
        QTest::addColumn<qint64>("limit");
        // Whole records of 12 bytes each, padding included.
        const QByteArray a = *encodeWholeRecord(Sample { FixedText(QStringLiteral("A")), 1 });
        const QByteArray b = *encodeWholeRecord(Sample { FixedText(QStringLiteral("B")), 2 });
        const QByteArray n = *encodeWholeRecord(Sample { FixedText(QStringLiteral("NUEVO")), 9 });
        QTest::newRow("first of a new file") << QByteArray() << qint64(1) << n << kNoLimit;
        QTest::newRow("append to a new file") << QByteArray() << qint64(0) << n << kNoLimit;
        QTest::newRow("over the first") << a + b << qint64(1) << n + b << kNoLimit;
        QTest::newRow("over the last") << a + b << qint64(2) << a + n << kNoLimit;
        // One past the last record appends.
        QTest::newRow("after the last") << a + b << qint64(3) << a + b + n << kNoLimit;
        QTest::newRow("append") << a + b << qint64(0) << a + b + n << kNoLimit;
        // A record that ends with its members counts; it is completed before the next one.
        QTest::newRow("append after a short one")
            << a + b.left(9) << qint64(0) << a + b.left(9) + QByteArray(3, '\0') + n << kNoLimit;
        // One cut short of its members is what a write that never finished left: the new one
        // takes its place.
        QTest::newRow("append over a fragment") << a + b.left(5) << qint64(0) << a + n << kNoLimit;
        // Unlike RecordFile::write, a gap is refused rather than filled, and so is a number below
        // 1.
        QTest::newRow("a gap refused") << a << qint64(3) << QByteArray() << kNoLimit;
        QTest::newRow("no record before the first") << a << qint64(-1) << QByteArray() << kNoLimit;
        // A file longer than its format holds is neither read whole nor cut by the rewrite.
        const qint64 two = 2 * Sample::kLength;
        // The limit is checked against the file as found, so a file of exactly the limit can still
        // take an appended record.
        QTest::newRow("at the limit") << a + b << qint64(1) << n + b << two;
        QTest::newRow("append at the limit") << a + b << qint64(0) << a + b + n << two;
        // A file longer than the limit is refused and left as it is.
        QTest::newRow("past the limit") << a + b << qint64(1) << QByteArray() << two - 1;
        QTest::newRow("append past the limit") << a + b << qint64(0) << QByteArray() << two - 1;
    }
    void recordReplacedInAWholeFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(qint64, k);
        QFETCH(QByteArray, after);
        QFETCH(qint64, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.USR"));
        // An empty "before" means no file at all.
        if (!before.isEmpty())
            writeBytes(path, before);
        const Sample nuevo { FixedText(QStringLiteral("NUEVO")), 9 };
        // Every refusal is noted, a file past its limit (bad data, left as it is) too.
        if (after.isEmpty())
            warnings::expectFileFailure("save", QStringLiteral("Kronel.USR"));
        // k selects the step: 0 appends, anything else replaces record k.
        const bool written
            = (k == 0 ? appendRecord(path, nuevo, limit) : replaceRecord(path, k, nuevo, limit))
                  .done();
        QCOMPARE(written, !after.isEmpty());
        // A refusal leaves the file's bytes as they were.
        QCOMPARE(fileBytes(path), after.isEmpty() ? before : after);
        // Hidden files are listed too, so a leftover dot-named temporary file would show. A
        // refusal on a missing file must leave no file at all.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 before.isEmpty() && after.isEmpty() ? QStringList()
                                                     : QStringList { "Kronel.USR" });
    }

    // An edit of a file longer than its format holds leaves it as it is, and says why.
    void editRefusedPastTheLimit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.ACM"));
        const QByteArray a = *encodeWholeRecord(Sample { FixedText(QStringLiteral("A")), 1 });
        writeBytes(path, a + a);
        const std::function<void(Sample &)> edit = [](Sample &r) { r.Numero = 5; };
        warnings::expectFileFailure("save", QStringLiteral("Kronel.ACM"));
        const qint64 two = qint64(2) * Sample::kLength;
        // A limit one byte short of the file refuses the edit and keeps the bytes; a limit of
        // exactly its length lets the edit through.
        QVERIFY(!editRecord<Sample>(path, 1, edit, two - 1));
        QCOMPARE(fileBytes(path), a + a);
        QVERIFY(editRecord<Sample>(path, 1, edit, two));
    }

    void recordRefusedWhereNoFileCanBe()
    {
        QTemporaryDir dir;
        const Sample nuevo { FixedText(QStringLiteral("NUEVO")), 9 };
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        warnings::expectFileFailure("save", QStringLiteral("folder"));
        // A folder in the file's place and a missing parent folder are both refused.
        QVERIFY(!appendRecord(dir.filePath(QStringLiteral("folder")), nuevo, kNoLimit));
        warnings::expectFileFailure("save", QStringLiteral("x"));
        QVERIFY(!appendRecord(dir.filePath(QStringLiteral("missing/x")), nuevo, kNoLimit));
    }

    void wholeFileSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.EMP"));
        // The second save replaces the first, and no temporary file stays next to it.
        QVERIFY(saveWholeFile(path, "old"));
        QVERIFY(saveWholeFile(path, "new"));
        QCOMPARE(fileBytes(path), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "Kronel.EMP" });
        // A failure carries its reason and leaves a trace of it; a missing file, the way many
        // files start out, only the reason.
        warnings::expectFileFailure("save", QStringLiteral("x"));
        const Status noFolder = saveWholeFile(dir.filePath(QStringLiteral("missing/x")), "y");
        QVERIFY(!noFolder);
        // The reason is shown to be non-empty, not compared to a fixed text.
        QVERIFY(!noFolder.reason().isEmpty());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        warnings::expectFileFailure("save", QStringLiteral("folder"));
        QVERIFY(!saveWholeFile(dir.filePath(QStringLiteral("folder")), "y"));
        // A failed save leaves the folder where it was.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
        warnings::expectFileFailure("read", QStringLiteral("folder"));
        const Result<QByteArray> folder = readWholeFile(dir.filePath(QStringLiteral("folder")));
        QVERIFY(!folder);
        QCOMPARE(folder.reason(), QStringLiteral("It is a folder"));
        // A missing file fails without a line, since no failure is expected here.
        const Result<QByteArray> missing = readWholeFile(dir.filePath(QStringLiteral("missing")));
        QVERIFY(!missing);
        QVERIFY(!missing.reason().isEmpty());
    }

    // A save that fails at every tick leaves one line, not one a tick; once the file is saved
    // again, its next failure is noted anew.
    void repeatedFailureNotedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.DAT"));
        QVERIFY(QDir().mkdir(path));
        // One expectation covers all three failed saves, because only the first is noted.
        warnings::expectFileFailure("save", QStringLiteral("Kronel.DAT"));
        for (int tick = 0; tick < 3; ++tick)
            QVERIFY(!saveWholeFile(path, "x"));
        QVERIFY(QDir().rmdir(path));
        // A successful save clears the noted failure, so the next one is logged again.
        QVERIFY(saveWholeFile(path, "x"));
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.DAT"));
        QVERIFY(!saveWholeFile(path, "x"));
    }

    // A write cut short part-way (a full disk) keeps the old file whole and leaves no temporary
    // file behind.
    void wholeFileSaveCutShort_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing written") << qint64(0) << false;
        QTest::newRow("half written") << qint64(5) << false;
        QTest::newRow("one byte short") << qint64(9) << false;
        QTest::newRow("room for all") << qint64(10) << true;
    }
    void wholeFileSaveCutShort()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.EXT"));
        writeBytes(path, "old data");
        // The channel wraps the temporary file in a device that takes only `limit` bytes. The text
        // is 10 bytes, so 9 fails and 10 succeeds.
        const SaveChannel failing = [limit](QIODevice &temporary) {
            return std::make_unique<FailDevice>(temporary, limit);
        };
        if (!saved)
            warnings::expectFileFailure("save", QStringLiteral("Kronel.EXT"));
        QCOMPARE(saveWholeFile(path, "0123456789", failing).done(), saved);
        QCOMPARE(fileBytes(path), saved ? QByteArray("0123456789") : QByteArray("old data"));
        // Whether or not the save succeeded, only the target file remains.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "Kronel.EXT" });
    }

    // The file that holds the password's verifier is its owner's alone, whichever step makes or
    // rewrites it, also when an earlier run left it readable by every account; any other file
    // keeps the mode of a new file (every station reads the shared station file).
    void secretFileIsTheOwnersAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("existing"); // left readable by every account
        QTest::addColumn<int>("mode");
        const QStringList steps
            = { "open", "save", "replace", "append", "edit", "insert", "after" };
        for (const QString &step : steps) {
            for (const bool existing : { false, true }) {
                // Only a record that exists can be edited.
                if (step == QLatin1String("edit") && !existing)
                    continue;
                // Row names read like "save, new" or "edit, left open".
                const QByteArray tag = step.toLatin1() + (existing ? ", left open" : ", new");
                QTest::newRow(tag.constData())
                    << QStringLiteral("Kronel.EXT") << step << existing << 0600;
                QTest::newRow(("other file, " + tag).constData())
                    << QStringLiteral("Kronel.DAT") << step << existing << 0644;
            }
        }
    }
    void secretFileIsTheOwnersAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, step);
        QFETCH(bool, existing);
        QFETCH(int, mode);
        // The usual default, under which a new file is readable by every account.
        const mode_t umask = ::umask(022);
        // The guard restores the umask even when a check returns early.
        const auto restore = qScopeGuard([umask] { ::umask(umask); });
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const Sample sample { FixedText(QStringLiteral("ABCDE")), 7 };
        const QByteArray members = *sample.encode();
        if (existing) {
            // Three slots of members, each padded with zeros to the record length.
            writeBytes(path,
                       (members + QByteArray(Sample::kLength - members.size(), '\0')).repeated(3));
            QVERIFY(QFile::setPermissions(
                path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        RecordFile file(Sample::kLength);
        // Each step runs on the same path; insert and after use a log of two with one record after
        // it.
        const QMap<QString, std::function<bool()>> steps = {
            { "open", [&] { return file.open(path).done(); } },
            { "save", [&] { return saveWholeFile(path, members).done(); } },
            { "replace", [&] { return replaceRecord(path, 1, sample, kNoLimit).done(); } },
            { "append", [&] { return appendRecord(path, sample, kNoLimit).done(); } },
            { "edit",
              [&] {
                  return editRecord<Sample>(
                             path, 1, [](Sample &s) { s.Numero = 9; }, kNoLimit)
                      .done();
              } },
            { "insert", [&] { return insertNewestFirst(path, 2, sample, Sample {}, 1).done(); } },
            { "after",
              [&] {
                  return replaceAfterLog(path, 2, Sample {}, QList<Sample> { sample }).done();
              } },
        };
        QVERIFY(steps.value(step)());
        // The RecordFile is closed before the mode is read.
        file.close();
        QCOMPARE(fileMode(path), mode);
        // No temporary file is left beside the result.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { name });
    }

    // Not even for a moment: the new content lands in a file that is the owner's alone from its
    // start, and a save that fails leaves no file where there was none.
    void secretFileNeverWiderWhileSaved_data()
    {
        QTest::addColumn<bool>("existing"); // left readable by every account
        QTest::addColumn<bool>("saved");
        QTest::newRow("new") << false << true;
        QTest::newRow("left open") << true << true;
        QTest::newRow("new, disk full") << false << false;
    }
    void secretFileNeverWiderWhileSaved()
    {
        QFETCH(bool, existing);
        QFETCH(bool, saved);
        // The usual default, under which a new file is readable by every account.
        const mode_t umask = ::umask(022);
        const auto restore = qScopeGuard([umask] { ::umask(umask); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.EXT"));
        if (existing) {
            writeBytes(path, "old data");
            QVERIFY(QFile::setPermissions(
                path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        std::optional<QFile::Permissions> whileWritten;
        // The channel notes the temporary file's permissions as soon as it is opened, before any
        // content is written into it.
        const SaveChannel watching = [&](QIODevice &temporary) {
            whileWritten = static_cast<QFileDevice &>(temporary).permissions();
            // kNoLimit lets every byte through; 0 fails at the first one.
            return std::make_unique<FailDevice>(temporary, saved ? kNoLimit : 0);
        };
        if (!saved)
            warnings::expectFileFailure("save", QStringLiteral("Kronel.EXT"));
        QCOMPARE(saveWholeFile(path, "new data", watching).done(), saved);
        // The temporary file is the owner's alone from the start, even when the old file was
        // readable by all.
        QCOMPARE(whileWritten, std::optional(QFile::ReadOwner | QFile::WriteOwner));
        // fileMode gives -1 for a missing file: a failed save of a new file leaves none.
        QCOMPARE(fileMode(path), existing || saved ? 0600 : -1);
    }

    // A read up to the limit, and a read of the whole file or nothing, for a file that is to be
    // written back.
    void wholeFileReadStopsAtItsLimit_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("whole"); // read whole within the limit
        // readWholeFile returns at most `limit` bytes. readWholeFileWithin returns the whole file
        // only when it fits within the limit, and nothing otherwise. A limit of 0 gives an empty
        // read and no whole one.
        QTest::newRow("no limit") << kNoLimit << QByteArray("12345") << true;
        QTest::newRow("beyond the end") << qint64(6) << QByteArray("12345") << true;
        QTest::newRow("at the end") << qint64(5) << QByteArray("12345") << true;
        QTest::newRow("inside") << qint64(2) << QByteArray("12") << false;
        QTest::newRow("one byte short") << qint64(4) << QByteArray("1234") << false;
        QTest::newRow("nothing") << qint64(0) << QByteArray("") << false;
    }
    void wholeFileReadStopsAtItsLimit()
    {
        QFETCH(qint64, limit);
        QFETCH(QByteArray, read);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.DAT"));
        writeBytes(path, "12345");
        QCOMPARE(readWholeFile(path, limit), std::optional(read));
        QCOMPARE(std::optional<QByteArray>(readWholeFileWithin(path, limit)),
                 whole ? std::optional(QByteArray("12345")) : std::nullopt);
    }

    // A pipe, a socket or a device in a file's place is no file: every way of opening a file
    // refuses it at once, where the open of a pipe would wait for good for a program to write into
    // it, and leaves one line however often it is met. What lies there stays as it is.
    void noFileIsWaitedFor_data()
    {
        QTest::addColumn<NotAFile>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe") << NotAFile::Pipe << QStringLiteral("It is a pipe, not a file");
        QTest::newRow("socket") << NotAFile::Socket << QStringLiteral("It is a socket, not a file");
        QTest::newRow("device") << NotAFile::Device << QStringLiteral("It is a device, not a file");
    }
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void noFileIsWaitedFor()
    {
        QFETCH(NotAFile, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.OPN"));
        // A pipe, socket or device node is placed where the file would be.
        QVERIFY(putNotAFile(path, kind));

        // One line covers both ticks and both readers, which share the read step for this file.
        warnings::expectFileFailure("read", QStringLiteral("Kronel.OPN"));
        for (int tick = 0; tick < 2; ++tick) {
            const Result<QByteArray> read = readWholeFile(path, 100);
            QVERIFY(!read);
            QCOMPARE(read.reason(), reason);
            QVERIFY(!readWholeFileWithin(path, 100));
        }
        // Each tick uses a new RecordFile, yet only one open line is expected, so a failure
        // already noted is not noted again by a new object.
        warnings::expectFileFailure("open", QStringLiteral("Kronel.OPN"));
        for (int tick = 0; tick < 2; ++tick) {
            RecordFile file(47);
            const Status opened = file.open(path);
            QVERIFY(!opened);
            QCOMPARE(opened.reason(), reason);
        }
        // openFile refuses every mode, including ones that would create or empty a file, and
        // leaves the QFile closed.
        for (const QIODevice::OpenMode mode : { QIODevice::OpenMode(QIODevice::ReadOnly),
                                                QIODevice::OpenMode(QIODevice::WriteOnly),
                                                QIODevice::ReadWrite | QIODevice::Truncate,
                                                QIODevice::WriteOnly | QIODevice::Append,
                                                QIODevice::WriteOnly | QIODevice::ExistingOnly }) {
            QFile file(path);
            const Status opened = openFile(file, mode);
            QVERIFY(!opened);
            QCOMPARE(opened.reason(), reason);
            QVERIFY(!file.isOpen());
        }
        // The entry is still there and is still not a regular file.
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!QFileInfo(path).isFile());
    }

    // A plain file opens in every mode as QFile::open opens it.
    void plainFileOpensAsQFileOpens_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("before"); // null: missing
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QByteArray>("after"); // once "xy" is written where it can be
        const QByteArray missing;
        const QByteArray old("12345");
        // The mode is stored as an int so it fits a plain column, and is rebuilt with fromInt in
        // the case.
        const auto row = [](const char *tag, QIODevice::OpenMode mode) -> QTestData & {
            return QTest::newRow(tag) << int(mode.toInt());
        };
        row("read only", QIODevice::ReadOnly) << old << true << old;
        row("read only, missing", QIODevice::ReadOnly) << missing << false << missing;
        row("write only empties", QIODevice::WriteOnly) << old << true << QByteArray("xy");
        row("write only makes", QIODevice::WriteOnly) << missing << true << QByteArray("xy");
        // ReadWrite keeps the old bytes: "xy" overwrites only the first two.
        row("read and write keeps the rest", QIODevice::ReadWrite)
            << old << true << QByteArray("xy345");
        row("read and write makes", QIODevice::ReadWrite) << missing << true << QByteArray("xy");
        row("truncated", QIODevice::ReadWrite | QIODevice::Truncate)
            << old << true << QByteArray("xy");
        row("appended", QIODevice::WriteOnly | QIODevice::Append)
            << old << true << QByteArray("12345xy");
        row("existing only", QIODevice::WriteOnly | QIODevice::ExistingOnly)
            << old << true << QByteArray("xy");
        row("existing only, missing", QIODevice::WriteOnly | QIODevice::ExistingOnly)
            << missing << false << missing;
        row("new only", QIODevice::WriteOnly | QIODevice::NewOnly)
            << missing << true << QByteArray("xy");
        // NewOnly refuses a file that exists and leaves its bytes as they were.
        row("new only, existing", QIODevice::WriteOnly | QIODevice::NewOnly) << old << false << old;
    }
    void plainFileOpensAsQFileOpens()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, before);
        QFETCH(bool, opens);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.LPT"));
        if (!before.isNull())
            writeBytes(path, before);
        QFile file(path);
        const Status opened = openFile(file, QIODevice::OpenMode::fromInt(mode));
        QCOMPARE(opened.done(), opens);
        // A reason is given exactly when the open fails.
        QCOMPARE(opened.reason().isEmpty(), opens);
        // A writable file gets "xy"; a file open only for reading must give back its old bytes.
        if (file.isWritable())
            QCOMPARE(file.write("xy"), qint64(2));
        else if (file.isReadable())
            QCOMPARE(file.readAll(), before);
        file.close();
        // A null "after" means no file may be left, as when a failed open had nothing to create.
        QCOMPARE(QFileInfo::exists(path), !after.isNull());
        QCOMPARE(fileBytes(path), after.isNull() ? QByteArray() : after);
    }
};

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
