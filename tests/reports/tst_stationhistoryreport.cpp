/*
 * Checks the report of one station's history. StationHistoryReport::text reads
 * Recursos/Historial/EQ #nn.DAT from its newest entry and groups the lines by day, each day closed
 * by a TOTAL line, inside the shared frame; ImprimirRegistroPC publishes those lines to Kronel.RGT
 * and opens them in the editor. The tests build history files byte by byte from whole encoded
 * RegistroCronometro records, set the currency symbol and shift state on the fixture's tarifas and
 * estado, and compare the full list of lines. Each test gets a fresh program folder and Fixture,
 * and the Spanish locale is the default for the whole case, so amounts use a comma.
 */
#include "reports/stationhistoryreport.h"

#include "shared/ansitext.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include "tests/reports/reportsfixture.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QTest>

using namespace testfiles;
using reports::StationHistoryReport;
using shared::Currency;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// The report's rule: one blank and 40 '='.
const QString kRule = u' ' + QString(40, u'=');

// One history entry as the files hold it, tail zero-filled.
QByteArray entry(const QString &tiempo,
                 const QString &limite,
                 qint64 valorRaw,
                 qint16 station,
                 qint16 detenido = 0)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(tiempo);
    r.Limite = RecordVariant::fromText(limite);
    r.Valor = Currency::fromRaw(valorRaw);
    r.PosX = station;
    r.Detenido = detenido;
    // Entries are joined end to end, so a file holds them in the order they are added, the first
    // read as the newest.
    return shared::encodeWholeRecord(r).value();
}

QByteArray blank(qint16 station)
{
    // An entry with no date: the report stops reading at it, as the rows with blank(7) show.
    return entry(QStringLiteral("          -- 00:00"), QStringLiteral("     "), 0, station);
}

QStringList frame(int station, QChar symbol)
{
    // The station number is padded to two digits, as 7 gives "EQ #07" and 15 gives "EQ #15"; the
    // header puts the symbol at column 35: six for " FECHA", then 9, 4, 4, 6 and 5 characters end
    // at 34.
    return {
        QString(),
        QStringLiteral(" Kronel 9.24"),
        QStringLiteral(" REGISTRO DETALLE CRONÓMETRO EQ #%1").arg(station, 2, 10, QLatin1Char('0')),
        QString(),
        QString(),
        kRule,
        QStringLiteral(" FECHA         HORA    TIEMPO     ") + symbol + QStringLiteral(" VALOR"),
        kRule,
        QString()
    };
}

// The TOTAL line is indented so its symbol lands at index 34: 24 blanks and "TOTAL --- " take 34
// characters.
QStringList dayTotal(const QString &amount)
{
    return { QString(),
             QStringLiteral("                        TOTAL --- ") + amount,
             QString(),
             QString() };
}

} // namespace

class TestStationHistoryReport : public QObject
{
    Q_OBJECT

private:
    // The report is built after the base, on the base's estado, tarifas and file, which therefore
    // already exist.
    struct Fixture : ReportsFixture
    {
        explicit Fixture(const QString &folder)
            : ReportsFixture(folder)
            , report(estado, tarifas, file)
        {
        }

        StationHistoryReport report;
    };

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Fixture> m_t;

    // The path of a station's history, its number padded to two digits.
    QString history(int station) const
    {
        return m_dir->filePath(
            QStringLiteral("Recursos/Historial/EQ #%1.DAT").arg(station, 2, 10, QLatin1Char('0')));
    }

private slots:
    // A Spanish default locale makes 15005000 raw read "1500,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void init()
    {
        warnings::failOnStray();
        m_dir = newProgramFolder(QStringLiteral("Recursos/Historial"));
        QVERIFY(m_dir);
        m_t = std::make_unique<Fixture>(m_dir->path());
    }

    void golden_data()
    {
        QTest::addColumn<int>("station");
        QTest::addColumn<QChar>("symbol");
        QTest::addColumn<qint16>("estadoTurno");
        // A null array writes no file; an empty one is never used.
        QTest::addColumn<QByteArray>("file"); // null: no history
        QTest::addColumn<QStringList>("body");

        const QString newest = QStringLiteral("05-SEP-24 -- 18:40");
        // Station 3's entry is listed with 00:00 and $ 0 and adds nothing; a zero-valued "00:30*"
        // reads BONUS and "00:45%" reads "00:45*" PREPAGO; the 05-SEP total is 25000000 / 10000 =
        // 2500; the blank entry ends the reading, so 01-SEP is not listed.
        QTest::newRow("two days, every kind of line")
            << 7 << QChar(u'$') << qint16(0)
            << entry(newest, QStringLiteral("01:15"), 25000000, 7)
                + entry(QStringLiteral("05-SEP-24 -- 17:10"), QStringLiteral("00:30*"), 0, 7)
                // an entry of station 3: not charged here
                + entry(QStringLiteral("05-SEP-24 -- 16:02"), QStringLiteral("00:20"), 10000000, 3)
                + entry(QStringLiteral("04-SEP-24 -- 22:05"), QStringLiteral("00:45%"), 0, 7)
                + entry(QStringLiteral("04-SEP-24 -- 21:00"), QStringLiteral("02:00"), 15005000, 7)
                + blank(7)
                + entry(QStringLiteral("01-SEP-24 -- 10:00"), QStringLiteral("09:00"), 90000, 7)
            << (QStringList { QStringLiteral(" 05-SEP-24 -- 18:40 --- 01:15 --- $ 2500"),
                              QStringLiteral(" 05-SEP-24 -- 17:10 --- 00:30* --   BONUS"),
                              QStringLiteral(" 05-SEP-24 -- 16:02 --- 00:00 --- $ 0") }
                + dayTotal(QStringLiteral("$ 2500"))
                + QStringList { QStringLiteral(" 04-SEP-24 -- 22:05 --- 00:45* --   PREPAGO"),
                                QStringLiteral(" 04-SEP-24 -- 21:00 --- 02:00 --- $ 1500,5") }
                + dayTotal(QStringLiteral("$ 1500,5")));

        // A blank newest entry leaves the body empty, though an entry follows it.
        QTest::newRow("blank newest entry")
            << 7 << QChar(u'$') << qint16(0)
            << blank(7) + entry(newest, QStringLiteral("01:00"), 10000, 7) << QStringList();
        QTest::newRow("no history")
            << 7 << QChar(u'$') << qint16(0) << QByteArray() << QStringList();

        // The end of a short file ends the history: its last entry is not listed again.
        QTest::newRow("short file")
            << 15 << QChar(u'€') << qint16(0)
            << entry(newest, QStringLiteral("00:10"), 5000, 15)
                + entry(QStringLiteral("04-SEP-24 -- 09:00"), QStringLiteral("00:05"), 2500, 15)
            << (QStringList { QStringLiteral(" 05-SEP-24 -- 18:40 --- 00:10 --- € 0,5") }
                + dayTotal(QStringLiteral("€ 0,5"))
                + QStringList { QStringLiteral(" 04-SEP-24 -- 09:00 --- 00:05 --- € 0,25") }
                + dayTotal(QStringLiteral("€ 0,25")));

        // A damaged entry is left out, neither listed nor summed, and the reading goes on.
        QByteArray damaged = entry(newest, QStringLiteral("00:10"), 10000, 7)
            + entry(QStringLiteral("05-SEP-24 -- 18:00"), QStringLiteral("00:20"), 20000, 7)
            + entry(QStringLiteral("05-SEP-24 -- 17:00"), QStringLiteral("00:30"), 40000, 7);
        // Spoils one byte of the file; the expected output and warning show it falls in the second
        // entry.
        damaged[47] = char(0x55); // an unknown variant tag
        // The 18:00 entry is neither listed nor summed: the day totals 1 + 4 = 5, and the warning
        // names record 2.
        QTest::newRow("damaged entry")
            << 7 << QChar(u'$') << qint16(0) << damaged
            << (QStringList { QStringLiteral(" 05-SEP-24 -- 18:40 --- 00:10 --- $ 1"),
                              QStringLiteral(" 05-SEP-24 -- 17:00 --- 00:30 --- $ 4") }
                + dayTotal(QStringLiteral("$ 5")));

        // The third entry, 17:00, carries the mark: Detenido -1.
        const QByteArray marked = entry(newest, QStringLiteral("00:10"), 10000, 7)
            + entry(QStringLiteral("05-SEP-24 -- 18:00"), QStringLiteral("00:20"), 20000, 7)
            + entry(QStringLiteral("05-SEP-24 -- 17:00"), QStringLiteral("00:30"), 40000, 7, -1)
            + entry(QStringLiteral("04-SEP-24 -- 17:00"), QStringLiteral("00:40"), 80000, 7);
        // With the shift open the reading stops at the marked entry: only 18:40 and 18:00 are
        // listed, 1 + 2 = 3, and the older day is gone.
        QTest::newRow("shift open, two sessions since the mark")
            << 7 << QChar(u'$') << qint16(-1) << marked
            << (QStringList { QStringLiteral(" 05-SEP-24 -- 18:40 --- 00:10 --- $ 1"),
                              QStringLiteral(" 05-SEP-24 -- 18:00 --- 00:20 --- $ 2") }
                + dayTotal(QStringLiteral("$ 3")));
        // With no shift every entry counts: 1 + 2 + 4 = 7 on 05-SEP and 8 on 04-SEP.
        QTest::newRow("no shift, the mark means nothing")
            << 7 << QChar(u'$') << qint16(0) << marked
            << (QStringList { QStringLiteral(" 05-SEP-24 -- 18:40 --- 00:10 --- $ 1"),
                              QStringLiteral(" 05-SEP-24 -- 18:00 --- 00:20 --- $ 2"),
                              QStringLiteral(" 05-SEP-24 -- 17:00 --- 00:30 --- $ 4") }
                + dayTotal(QStringLiteral("$ 7"))
                + QStringList { QStringLiteral(" 04-SEP-24 -- 17:00 --- 00:40 --- $ 8") }
                + dayTotal(QStringLiteral("$ 8")));
        // The newest entry carries the mark, so with the shift open nothing is listed, only the
        // frame.
        QTest::newRow("shift open, mark on the newest entry")
            << 7 << QChar(u'$') << qint16(-1)
            << entry(newest, QStringLiteral("00:10"), 10000, 7, -1)
                + entry(QStringLiteral("05-SEP-24 -- 18:00"), QStringLiteral("00:20"), 20000, 7)
            << QStringList();
    }
    void golden()
    {
        QFETCH(int, station);
        QFETCH(QChar, symbol);
        QFETCH(qint16, estadoTurno);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, body);
        // A null array stands for a station with no history file at all.
        if (!file.isNull())
            writeBytes(history(station), file);
        m_t->tarifas.SimboloMoneda = symbol;
        m_t->estado.EstadoTurno = estadoTurno;
        // Only the damaged row expects the decode failure on record 2 of EQ #07.DAT.
        if (QByteArrayView(QTest::currentDataTag()) == "damaged entry")
            warnings::expectFileFailure("decode record 2 of", QStringLiteral("EQ #07.DAT"));

        const QStringList lines = m_t->report.text(station);
        QCOMPARE(lines, frame(station, symbol) + body + QStringList({ kRule, kRule }));
        // Every amount, the totals' included, has its symbol in column 35 under the header's.
        for (const QString &line : lines) {
            // Entry lines hold " --- " and the symbol, total lines "TOTAL"; both have the symbol
            // at index 34.
            if (line.contains(QStringLiteral(" --- ") + symbol)
                || line.contains(QStringLiteral("TOTAL")))
                QCOMPARE(line.indexOf(symbol), 34);
        }
    }

    // Every entry in use: the oldest day still ends with its total, and records the file holds
    // beyond the history's 1000 are not part of it.
    void fullHistory()
    {
        QByteArray file;
        QStringList body;
        // 1001 entries of $ 1 each: 600 on 05-SEP, 400 on 04-SEP and one on 03-SEP past the 1000
        // that the history holds, so the last is never listed.
        for (int k = 1; k <= 1001; ++k) {
            const QString day = k <= 600 ? QStringLiteral("05-SEP-24")
                : k <= 1000              ? QStringLiteral("04-SEP-24")
                                         : QStringLiteral("03-SEP-24");
            file += entry(day + QStringLiteral(" -- 12:00"), QStringLiteral("00:01"), 10000, 3);
            // Only the first 1000 entries are expected in the body.
            if (k <= 1000)
                body << u' ' + day + QStringLiteral(" -- 12:00 --- 00:01 --- $ 1");
            if (k == 600)
                body += dayTotal(QStringLiteral("$ 600"));
        }
        // The oldest day read, 04-SEP, still closes with its 400 entries' total.
        body += dayTotal(QStringLiteral("$ 400"));
        writeBytes(history(3), file);
        QCOMPARE(m_t->report.text(3), frame(3, u'$') + body + QStringList({ kRule, kRule }));
    }

    void printWritesAndOpensTheReport()
    {
        writeBytes(
            history(7),
            entry(QStringLiteral("05-SEP-24 -- 18:40"), QStringLiteral("01:15"), 25000000, 7));
        m_t->report.ImprimirRegistroPC(7);
        const QString report = m_dir->filePath(QStringLiteral("Recursos/Kronel.RGT"));
        // The report file holds exactly the lines of text(7), encoded by ansi::encodeLines.
        QCOMPARE(fileBytes(report), shared::ansi::encodeLines(m_t->report.text(7)));
        QCOMPARE(m_t->launcher.starts().size(), 1);
        QCOMPARE(m_t->launcher.starts().first().arguments, QStringList({ report }));
        QVERIFY(m_t->boxes.calls().isEmpty());
    }

    // Nothing to show is still a report: the frame opens in the editor.
    void printWithoutHistory()
    {
        // Station 12 has no history file.
        m_t->report.ImprimirRegistroPC(12);
        const QString report = m_dir->filePath(QStringLiteral("Recursos/Kronel.RGT"));
        QCOMPARE(shared::ansi::decodeLines(fileBytes(report)),
                 frame(12, u'$') + QStringList({ kRule, kRule }));
        QCOMPARE(m_t->launcher.starts().size(), 1);
    }

    void printIntoWriteProtectedFolder()
    {
        // A folder named as the report keeps it from being written.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Recursos/Kronel.RGT")));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.RGT"));
        writeBytes(
            history(7),
            entry(QStringLiteral("05-SEP-24 -- 18:40"), QStringLiteral("01:15"), 25000000, 7));
        m_t->report.ImprimirRegistroPC(7);
        QCOMPARE(m_t->boxes.calls().size(), 1);
        QCOMPARE(m_t->boxes.calls().first().title,
                 QStringLiteral("Kronel - Imposible Abrir Registro"));
        // A failed save shows one box and opens nothing.
        QVERIFY(m_t->launcher.starts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStationHistoryReport)
#include "tst_stationhistoryreport.moc"
