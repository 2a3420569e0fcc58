/*
 * Builds the stopwatch register report from per-station history files and a daily log written into
 * a temporary program folder. Its lines are compared with an expected text assembled from helpers
 * for the header, station lines, today's section, month totals and closing. The helpers reproduce
 * a fixed layout where every amount's currency symbol sits at index 43, which golden also checks
 * line by line. Rows cover which history entries count as today, how marks and the shift state
 * limit them, how log records end, repeat or group by month, and how the grand total is chosen.
 * Further tests cover the wrapped closing time, a full log and printing to a file the launcher
 * opens.
 */
#include "reports/stopwatchregisterreport.h"

#include "platform/fake/fakeclock.h"
#include "shared/ansitext.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include "tests/reports/reportsfixture.h"
#include "tests/testfiles.h"

#include <QRegularExpression>
#include <QTest>

using namespace testfiles;
using reports::StopwatchRegisterReport;
using shared::Currency;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// A space and 49 equals signs, 50 characters in all, used for every rule line.
const QString kRule = u' ' + QString(49, u'=');
// Ten spaces where a date would stand, then -- 00:00.
const QString kBlankStamp = QStringLiteral("          -- 00:00");

// A record of a history or of the daily log, tail zero-filled. `posX` is the station in a history
// and the closing hour in the log.
QByteArray record(const QString &tiempo,
                  const QString &limite,
                  qint64 valorRaw,
                  qint16 posX,
                  qint16 posY = 0,
                  qint16 detenido = 0)
{
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(tiempo);
    r.Limite = RecordVariant::fromText(limite);
    r.Valor = Currency::fromRaw(valorRaw);
    r.PosX = posX;
    r.PosY = posY;
    r.Detenido = detenido;
    // The fixed-length bytes of one record; concatenating these builds a history or log file.
    return shared::encodeWholeRecord(r).value();
}

QByteArray blank()
{
    // A record with a blank date and limit and zero value. In the log it ends the days read, so
    // records after it, such as 30-DIC-26 in golden_data, are not shown.
    return record(kBlankStamp, QStringLiteral("     "), 0, 0);
}

QStringList frame(QChar symbol)
{
    // The header text before the symbol is 43 characters, so the symbol lands at index 43, the
    // column every amount aligns to.
    return { QString(),
             QStringLiteral(" Kronel 9.24"),
             QStringLiteral(" REGISTRO CRONÓMETROS"),
             QString(),
             QString(),
             kRule,
             QStringLiteral(" FECHA      HORAINI  HORAFIN    TIEMPO     ") + symbol
                 + QStringLiteral(" VALOR"),
             kRule,
             QString() };
}

// The station lines, with the amounts of the stations given and 0 for the others.
QStringList stationLines(const QMap<int, QString> &amounts)
{
    QStringList lines;
    // For all 15 stations, 28 spaces plus EQ #nn ------- make 43 characters, so each amount starts
    // at index 43; stations not in the map show $ 0.
    for (int n = 1; n <= 15; ++n) {
        lines << QString(28, u' ')
                + QStringLiteral("EQ #%1 ------- ").arg(n, 2, 10, QLatin1Char('0'))
                + amounts.value(n, QStringLiteral("$ 0"));
    }
    return lines;
}

QStringList daySection(const QString &line)
{
    // Today's line between blank lines, closed by two rules.
    return { QString(), line, QString(), QString(), kRule, kRule, QString() };
}

QStringList total(const char *label, const QString &amount)
{
    // 33 spaces, a five-letter label and " --- " also put the amount at index 43.
    return { QString(),
             QString(33, u' ') + QString::fromLatin1(label) + QStringLiteral(" --- ") + amount,
             QString(),
             QString() };
}

QStringList closing(const QString &grandTotal)
{
    // The grand total framed by double rules.
    return QStringList { QString(), kRule, kRule } + total("TOTAL", grandTotal)
        + QStringList { kRule, kRule };
}

using Histories = QMap<int, QByteArray>;

} // namespace

class TestStopwatchRegisterReport : public QObject
{
    Q_OBJECT

private:
    struct Fixture : ReportsFixture
    {
        // report takes clock, so clock must stay declared above report; members are built in
        // declaration order after the ReportsFixture base.
        explicit Fixture(const QString &folder)
            : ReportsFixture(folder)
            , report(file, clock, estado, tarifas)
        {
        }

        // 17:40 on 3 January 2027 makes 03-ENE-27 today. The day line's closing hour comes from
        // opening plus running time, not from this clock.
        platform::FakeClock clock { QDateTime(QDate(2027, 1, 3), QTime(17, 40)) };
        StopwatchRegisterReport report;
    };

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Fixture> m_t;

    QString history(int station) const
    {
        return m_dir->filePath(
            QStringLiteral("Recursos/Historial/EQ #%1.DAT").arg(station, 2, 10, QLatin1Char('0')));
    }
    QString dailyLog() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.ACM")); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = newProgramFolder(QStringLiteral("Recursos/Historial"));
        QVERIFY(m_dir);
        m_t = std::make_unique<Fixture>(m_dir->path());
        // 08:15 plus 555 minutes (9 h 15 min) gives the 17:30 closing on the day lines below.
        m_t->estado.HoraApertura = QStringLiteral("08:15");
        m_t->estado.TiempoApertura = 555;
    }

    void golden_data()
    {
        QTest::addColumn<Histories>("histories");
        QTest::addColumn<QByteArray>("log"); // null: no daily log
        QTest::addColumn<qint16>("estadoTurno");
        QTest::addColumn<QStringList>("body");

        // Station 3's newest three entries are today's. 25000000 + 5000 raw show as $ 2500,5, the
        // zero-valued 00:30* entry adds nothing but its * puts (+BONUS) on today's line, and the
        // 02-ENE entry is left out.
        const Histories today {
            { 3,
              record(QStringLiteral("03-ENE-27 -- 17:10"), QStringLiteral("01:15"), 25000000, 3)
                  + record(QStringLiteral("03-ENE-27 -- 16:00"), QStringLiteral("00:30*"), 0, 3)
                  + record(QStringLiteral("03-ENE-27 -- 12:00"), QStringLiteral("00:20"), 5000, 3)
                  + record(
                      QStringLiteral("02-ENE-27 -- 22:00"), QStringLiteral("02:00"), 80000, 3) },
            // a card session alone adds nothing and marks nothing
            { 5, record(QStringLiteral("03-ENE-27 -- 15:00"), QStringLiteral("00:45%"), 0, 5) },
            // yesterday's newest entry: nothing today
            { 7, record(QStringLiteral("02-ENE-27 -- 21:00"), QStringLiteral("01:00"), 15000, 7) },
            // an entry of another station is not this one's
            { 9, record(QStringLiteral("03-ENE-27 -- 11:00"), QStringLiteral("01:00"), 15000, 4) },
        };
        const QStringList todayLines = stationLines({ { 3, QStringLiteral("$ 2500,5") } })
            + daySection(QStringLiteral(
                " 03-ENE-27 -- 08:15 -- 17:30 --- 09:15 --- $ 2500,5 (+BONUS)"));

        // Log records run newest first, and PosX and PosY are the closing hour and minute. So
        // 09:00 with 14 and 10 closes at 14:10, and a * on the limit adds (+BONUS).
        const QByteArray twoMonths
            = record(QStringLiteral("02-ENE-27 -- 08:00"), QStringLiteral("10:00"), 20000000, 18)
            + record(
                  QStringLiteral("01-ENE-27 -- 09:00"), QStringLiteral("05:10*"), 15000000, 14, 10)
            // an earlier close of the same date: shown, not counted
            + record(QStringLiteral("01-ENE-27 -- 00:00"), QStringLiteral("00:00"), 7000000, 0)
            + record(QStringLiteral("31-DIC-26 -- 08:00"), QStringLiteral("12:00*"), 30005000, 20)
            + blank()
            + record(QStringLiteral("30-DIC-26 -- 08:00"), QStringLiteral("12:00"), 10000, 20);
        // The repeated 01-ENE record shows with its date blanked and its amount in parentheses,
        // and January totals 2000 + 1500 = 3500 without its 700. December stands alone because the
        // blank record ends the log before 30-DIC.
        const QStringList twoMonthsLines
            = QStringList {
                  QStringLiteral(" 02-ENE-27 -- 08:00 -- 18:00 --- 10:00 --- $ 2000"),
                  QStringLiteral(" 01-ENE-27 -- 09:00 -- 14:10 --- 05:10 --- $ 1500 (+BONUS)"),
                  QStringLiteral("           -- 00:00 -- 00:00 --- 00:00 -- ($ 700)"),
              }
            + total("T/MES", QStringLiteral("$ 3500"))
            + QStringList {
                  QStringLiteral(" 31-DIC-26 -- 08:00 -- 20:00 --- 12:00 --- $ 3000,5 (+BONUS)") }
            + total("T/MES", QStringLiteral("$ 3000,5"));

        // With a log present the grand total is the months' sum, 3500 + 3000,5 = 6500,5, without
        // today's 2500,5.
        QTest::newRow("today, two months, a repeated date")
            << today << twoMonths << qint16(0)
            << todayLines + twoMonthsLines + closing(QStringLiteral("$ 6500,5"));

        // Without a log the grand total is today's.
        QTest::newRow("no daily log") << today << QByteArray() << qint16(0)
                                      << todayLines + closing(QStringLiteral("$ 2500,5"));
        // With no entries, today's line shows $ 0 and no bonus.
        QTest::newRow("nothing at all") << Histories() << QByteArray() << qint16(0)
                                        << stationLines({})
                + daySection(QStringLiteral(" 03-ENE-27 -- 08:15 -- 17:30 --- 09:15 --- $ 0"))
                + closing(QStringLiteral("$ 0"));
        // A log whose newest record is its end holds no days: the total is 0, not today's.
        QTest::newRow("blank daily log") << today << blank() + blank() << qint16(0)
                                         << todayLines + closing(QStringLiteral("$ 0"));

        // Zero bytes where an older console's control record left a gap: no days.
        QTest::newRow("zero-filled gap")
            << today
            << record(QStringLiteral("02-ENE-27 -- 08:00"), QStringLiteral("10:00"), 20000000, 18)
                + QByteArray(qsizetype(3) * RegistroCronometro::kLength, '\0')
            << qint16(0)
            << todayLines
                + QStringList { QStringLiteral(
                    " 02-ENE-27 -- 08:00 -- 18:00 --- 10:00 --- $ 2000") }
                + total("T/MES", QStringLiteral("$ 2000")) + closing(QStringLiteral("$ 2000"));

        // A shift open across midnight: today's entries since the marks, and the days closed
        // since the mark on the log.
        const Histories marked {
            { 3,
              record(QStringLiteral("03-ENE-27 -- 17:10"), QStringLiteral("01:15"), 25000000, 3)
                  + record(
                      QStringLiteral("03-ENE-27 -- 16:00"), QStringLiteral("00:30*"), 0, 3, 0, -1)
                  + record(
                      QStringLiteral("03-ENE-27 -- 12:00"), QStringLiteral("00:20"), 5000, 3) },
        };
        // The 16:00 history entry and the 01-ENE log record carry Detenido -1 as marks.
        const QByteArray markedLog
            = record(QStringLiteral("02-ENE-27 -- 08:00"), QStringLiteral("10:00"), 20000000, 18)
            + record(QStringLiteral("01-ENE-27 -- 09:00"),
                     QStringLiteral("05:10"),
                     15000000,
                     14,
                     10,
                     -1);
        // With EstadoTurno -1 only what is newer than each mark counts. The 17:10 entry alone
        // gives $ 2500 with no bonus, and only 02-ENE of the log remains, total 2000.
        QTest::newRow("shift open") << marked << markedLog << qint16(-1)
                                    << stationLines({ { 3, QStringLiteral("$ 2500") } })
                + daySection(QStringLiteral(" 03-ENE-27 -- 08:15 -- 17:30 --- 09:15 --- $ 2500"))
                + QStringList { QStringLiteral(
                    " 02-ENE-27 -- 08:00 -- 18:00 --- 10:00 --- $ 2000") }
                + total("T/MES", QStringLiteral("$ 2000")) + closing(QStringLiteral("$ 2000"));
        // With EstadoTurno 0 the same files read as unmarked: today is $ 2500,5 (+BONUS) and both
        // log days give 3500.
        QTest::newRow("no shift, the marks mean nothing")
            << marked << markedLog << qint16(0)
            << stationLines({ { 3, QStringLiteral("$ 2500,5") } })
                + daySection(
                    QStringLiteral(" 03-ENE-27 -- 08:15 -- 17:30 --- 09:15 --- $ 2500,5 (+BONUS)"))
                + QStringList { QStringLiteral(" 02-ENE-27 -- 08:00 -- 18:00 --- 10:00 --- $ 2000"),
                                QStringLiteral(
                                    " 01-ENE-27 -- 09:00 -- 14:10 --- 05:10 --- $ 1500") }
                + total("T/MES", QStringLiteral("$ 3500")) + closing(QStringLiteral("$ 3500"));
    }
    void golden()
    {
        QFETCH(Histories, histories);
        QFETCH(QByteArray, log);
        QFETCH(qint16, estadoTurno);
        QFETCH(QStringList, body);
        // Only the stations in the map get a history file.
        for (auto it = histories.cbegin(); it != histories.cend(); ++it)
            writeBytes(history(it.key()), it.value());
        // A null array means no log file at all; any other value, blank records included, is
        // written.
        if (!log.isNull())
            writeBytes(dailyLog(), log);
        m_t->estado.EstadoTurno = estadoTurno;

        const QStringList lines = m_t->report.text();
        // The whole text is compared, with the header built with $ as its symbol.
        QCOMPARE(lines, frame(u'$') + body);
        // Every amount has its symbol in column 44, under the header's.
        for (const QString &line : lines) {
            // Catches any line whose amount drifts from the header's column.
            if (line.contains(QStringLiteral("$ ")))
                QCOMPARE(line.indexOf(QStringLiteral("$ ")), 43);
        }
    }

    // The closing time of the open day wraps at midnight; whole days of its running time are
    // dropped.
    void dayLine_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<qint32>("minutos");
        QTest::addColumn<QString>("times");
        // 20:00 plus 330 minutes passes midnight and closes at 01:30.
        QTest::newRow("past midnight") << "20:00" << 330 << "20:00 -- 01:30 --- 05:30";
        // 1441 minutes are a day and a minute; the day is dropped, so 09:00 closes at 09:01 after
        // 00:01.
        QTest::newRow("a day and a minute") << "09:00" << 1441 << "09:00 -- 09:01 --- 00:01";
    }
    void dayLine()
    {
        QFETCH(QString, opening);
        QFETCH(qint32, minutos);
        QFETCH(QString, times);
        m_t->estado.HoraApertura = opening;
        m_t->estado.TiempoApertura = minutos;
        // The 9 header lines, 15 station lines and the blank line opening today's section put
        // today's line at header size plus 16.
        QCOMPARE(m_t->report.text().value(frame(u'$').size() + 16),
                 QStringLiteral(" 03-ENE-27 -- ") + times + QStringLiteral(" --- $ 0"));
    }

    // Every record in use: the oldest month still gets its total and is part of the grand total;
    // records beyond the log's 1000 (the control record) are not days.
    void fullLog()
    {
        QByteArray log;
        QStringList months;
        // Records k = 1 to 1001 step back one day each from 2 January 2027, each worth $ 1 with
        // closing hour 9.
        for (int k = 1; k <= 1001; ++k) {
            const QDate date = QDate(2027, 1, 2).addDays(1 - k);
            log += record(shared::dateText(date) + QStringLiteral(" -- 08:00"),
                          QStringLiteral("01:00"),
                          10000,
                          9);
        }
        writeBytes(dailyLog(), log);
        const QStringList lines = m_t->report.text();
        // 1000 days back from 2 January 2027 reach 8 April 2024.
        QCOMPARE(lines.filter(QStringLiteral(" -- 08:00 -- 09:00 --- 01:00 --- $ 1")).size(), 1000);
        // April 2024 through January 2027 is 9 + 12 + 12 + 1 = 34 months, each with its own T/MES
        // line.
        QCOMPARE(lines.filter(QStringLiteral("T/MES")).size(), 34);
        // The oldest month, 8 to 30 April 2024, holds 23 days at $ 1. It still gets its total
        // although no older record follows.
        QCOMPARE(lines.filter(QStringLiteral("T/MES")).last(),
                 QString(33, u' ') + QStringLiteral("T/MES --- $ 23"));
        QCOMPARE(lines.filter(QStringLiteral("TOTAL")).last(),
                 QString(33, u' ') + QStringLiteral("TOTAL --- $ 1000"));
        // The 1001st record, dated 7 April 2024, is past the 1000 days and appears nowhere.
        QVERIFY(lines.filter(QStringLiteral("07-ABR-24")).isEmpty());
    }

    void printWritesAndOpensTheRegister()
    {
        m_t->report.ImprimirValorTotal();
        const QString report = m_dir->filePath(QStringLiteral("Recursos/Kronel.RGT"));
        // The .RGT file holds the report's lines as shared::ansi::encodeLines encodes them, and
        // the launcher gets that path as its only argument.
        QCOMPARE(fileBytes(report), shared::ansi::encodeLines(m_t->report.text()));
        QCOMPARE(m_t->launcher.starts().size(), 1);
        QCOMPARE(m_t->launcher.starts().first().arguments, QStringList({ report }));
        // No message box on success.
        QVERIFY(m_t->boxes.calls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStopwatchRegisterReport)
#include "tst_stopwatchregisterreport.moc"
