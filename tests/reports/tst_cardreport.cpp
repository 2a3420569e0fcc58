/*
 * Tests the prepaid-card reports, card sales, card use and the e-mail export, by writing card
 * records into a fresh program folder and comparing the report text line by line with the expected
 * layout. Each test gets a new folder and a new Fixture in init, so no file or state carries over
 * between tests. The helpers build the records, the frame every report opens with and a day's
 * total block. The last tests drive a clock loop through the fake pending events, which the report
 * calls while it reads.
 */
#include "reports/cardreport.h"

#include "timekeeping/clockloop.h"
#include "timekeeping/registrotarjeta.h"

#include "platform/fake/fakeclock.h"
#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakepointer.h"
#include "platform/fake/fakesound.h"
#include "shared/recordfile.h"

#include "tests/reports/reportsfixture.h"
#include "tests/testfiles.h"
#include "tests/timekeeping/fixture.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTest>

using namespace testfiles;
using shared::Currency;
using shared::FixedText;
using timekeeping::RegistroTarjeta;

namespace {

// One card record's fields as a test fills them; the text fields are padded when encoded and the
// numbers pass through unchanged.
struct Card
{
    const char *observacion;
    const char *documento;
    const char *nombre;
    qint32 puntos = 0;
    // In the sale rows 120 minutes shows as "120" under MIN/CARGA, and in the use rows as "120"
    // under MIN/CONS.
    qint32 minutos = 0; // loaded in a sale, consumed in a use
    qint64 valorRaw = 0;
    qint32 disponibles = 0;
    // "#$%" here marks where the shift began, as the sales rows show.
    const char *celular = "";
    const char *correo = "";
};

// Encodes one card into the bytes of one whole record; .value() takes for granted that the
// encoding succeeds.
QByteArray record(const Card &c)
{
    RegistroTarjeta r;
    // leftJustified pads to 30 characters but does not cut a longer text.
    r.Observacion = FixedText(QString::fromUtf8(c.observacion).leftJustified(30));
    r.Documento = FixedText(QString::fromUtf8(c.documento).leftJustified(30));
    r.Nombre = FixedText(QString::fromUtf8(c.nombre).leftJustified(30));
    r.Correo = FixedText(QString::fromUtf8(c.correo).leftJustified(30));
    r.Celular = FixedText(QString::fromUtf8(c.celular).leftJustified(30));
    r.Fecha = FixedText(QString(9, u' '));
    r.Puntos = c.puntos;
    r.MinutosCarga = c.minutos;
    r.NumeroTarjeta = c.minutos;
    r.MinutosDisponibles = c.disponibles;
    r.Valor = Currency::fromRaw(c.valorRaw);
    return shared::encodeWholeRecord(r).value();
}

// Appended in order: the last is the newest.
QByteArray log(const QList<Card> &cards)
{
    QByteArray bytes;
    for (const Card &c : cards)
        bytes += record(c);
    return bytes;
}

// The nine lines every report opens with: a blank line, the program line, the title, two blanks,
// then the column header between two rules of the given width with a blank after.
QStringList frame(const char *title, int rule, const QString &header)
{
    const QString r = u' ' + QString(rule, u'=');
    return { QString(),
             QStringLiteral(" Kronel 9.24"),
             QString::fromUtf8(title),
             QString(),
             QString(),
             r,
             header,
             r,
             QString() };
}

// A day's total block: the amount after 68 spaces and "TOTAL --- ", with a blank line before and
// two after.
QStringList total(const char *amount)
{
    return { QString(),
             QString(68, u' ') + QStringLiteral("TOTAL --- ") + QString::fromUtf8(amount),
             QString(),
             QString() };
}

} // namespace

class TestCardReport : public QObject
{
    Q_OBJECT

private:
    // The report is declared after the pointer and the pending events, so both exist before the
    // report's constructor takes them.
    struct Fixture : ReportsFixture
    {
        explicit Fixture(const QString &folder)
            : ReportsFixture(folder)
            , report(file, estado, tarifas, pointer, pendingEvents)
        {
        }

        platform::FakePointer pointer;
        platform::FakePendingEvents pendingEvents;
        reports::CardReport report;
    };

    // A fresh folder and fixture per test, made in init.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Fixture> m_t;

    QString path(const char *name) const
    {
        return m_dir->filePath(QStringLiteral("Recursos/") + QString::fromLatin1(name));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    // Any warning fails the test unless the test expects it first, as the export failure test
    // does.
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        m_t = std::make_unique<Fixture>(m_dir->path());
    }

    void sales_data()
    {
        // A null array writes no file, while an empty but non-null one writes an empty file:
        // "empty log" lists only a zero total, and "no log" lists nothing between the header and
        // the rules.
        QTest::addColumn<QByteArray>("log"); // null: no log
        QTest::addColumn<qint16>("estadoTurno");
        QTest::addColumn<QStringList>("body");

        // Day 2 totals 50000 + 15000 + 255000 = 320000, shown as "$ 32"; the listing runs newest
        // first and each day ends with its total.
        const QList<Card> twoDays {
            { "01-ENE-27 -- 18:00", "123", "ANA", 2, 60, 30000 },
            { "02-ENE-27 -- 09:00", "1234567890", "MARIA JOSEFINA DE LA CRUZ", 10, 120, 50000 },
            // a deleted card's sale: not listed, still in the day's total
            { "02-ENE-27 -- 10:30", "ELIMINADO", "", 0, 30, 15000 },
            { "02-ENE-27 -- 11:45", "88776", "LUIS", 12345, 1500, 255000 },
        };
        const QStringList twoDaysLines
            = QStringList {
                  QStringLiteral(" 02-ENE-27 -- 11:45 --- 88776... --- LUIS            -- 12345 "
                                 "--- 1500    --- $ 25,5"),
                  QStringLiteral(" 02-ENE-27 -- 09:00 --- 12345... --- MARIA JOSEFINA  -- 10    "
                                 "--- 120     --- $ 5"),
              }
            + total("$ 32")
            + QStringList { QStringLiteral(" 01-ENE-27 -- 18:00 --- 123..... --- ANA             "
                                           "-- 2     --- 60      --- $ 3") }
            + total("$ 3");
        // EstadoTurno 0 is a closed shift: every record is listed.
        QTest::newRow("two days, a deleted card") << log(twoDays) << qint16(0) << twoDaysLines;

        // The shift began after the older day's sale and one of today's.
        QList<Card> marked = twoDays;
        marked[1].celular = "#$%";
        QTest::newRow("shift open, stops at the mark")
            << log(marked) << qint16(-1) << QStringList { twoDaysLines[0] } + total("$ 27");
        QTest::newRow("shift closed, the mark listed") << log(marked) << qint16(0) << twoDaysLines;

        QList<Card> newestMarked = twoDays;
        newestMarked.last().celular = "#$%";
        // The newest record carries the mark, so an open shift lists no sale and a zero total.
        QTest::newRow("shift open, nothing sold since")
            << log(newestMarked) << qint16(-1) << total("$ 0");

        QTest::newRow("empty log") << QByteArray("") << qint16(0) << total("$ 0");
        // A torn last record is no record.
        QTest::newRow("torn tail")
            << log(twoDays.mid(0, 1)) + QByteArray(100, 'x') << qint16(0) << twoDaysLines.mid(6);
        QTest::newRow("no log") << QByteArray() << qint16(0) << QStringList();
    }
    void sales()
    {
        QFETCH(QByteArray, log);
        QFETCH(qint16, estadoTurno);
        QFETCH(QStringList, body);
        if (!log.isNull())
            writeBytes(path("Kronel.VTP"), log);
        m_t->estado.EstadoTurno = estadoTurno;
        // The sales report's rules are 84 wide, two of them closing the text.
        const QString rule = u' ' + QString(84, u'=');
        const QStringList expected
            = frame(" REGISTRO TARJETAS PREPAGO",
                    84,
                    QStringLiteral(" FECHA         HORA     DOC-ID       NOMBRE/APELLIDO    "
                                   "PUNTOS    MIN/CARGA   $ VALOR"))
            + body + QStringList { rule, rule };
        QCOMPARE(m_t->report.salesText(), expected);
    }

    // Card use ignores shifts and has no totals.
    void use()
    {
        // The seventh field is the minutes available; the deleted card's record gives no line of
        // its own, and the mark on LUIS does not stop this listing even with the shift open.
        writeBytes(path("Kronel.CTP"),
                   log({ { "01-ENE-27 -- 18:00", "123", "ANA", 2, 45, 0, 15 },
                         { "02-ENE-27 -- 09:00", "ELIMINADO", "", 0, 10, 0, 0 },
                         { "02-ENE-27 -- 11:45", "1234567890", "LUIS", 7, 120, 0, 380, "#$%" } }));
        m_t->estado.EstadoTurno = -1;
        const QString rule = u' ' + QString(86, u'=');
        const QStringList expected
            = frame(" REGISTRO DETALLE TARJETAS PREPAGO",
                    86,
                    QStringLiteral(" FECHA         HORA     DOC-ID       NOMBRE/APELLIDO    "
                                   "PUNTOS    MIN/CONS     MIN/DISP"))
            + QStringList {
                  QStringLiteral(" 02-ENE-27 -- 11:45 --- 12345... --- LUIS            -- "
                                 "7     --- 120      --- 380"),
                  QString(),
                  QString(),
                  QStringLiteral(" 01-ENE-27 -- 18:00 --- 123..... --- ANA             -- "
                                 "2     --- 45       --- 15"),
                  QString(),
                  rule,
                  rule
              };
        QCOMPARE(m_t->report.useText(), expected);
    }

    void exportarCorreos_data()
    {
        QTest::addColumn<QByteArray>("cards"); // null: no card file
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<bool>>("hourglass"); // while the cards are read
        // Only holders with points and an address are exported, trimmed and joined by "; ": B has
        // no points and C no address.
        QTest::newRow("two holders with points and addresses")
            << log({ { "", "1", "A", 5, 0, 0, 0, "", "  ana@example.com " },
                     { "", "2", "B", 0, 0, 0, 0, "", "sin@puntos.com" },
                     { "", "3", "C", 3, 0, 0, 0, "", "" },
                     { "", "4", "D", 1, 0, 0, 0, "", "luis@example.com" } })
            << QStringLiteral("ana@example.com; luis@example.com") << QList { true, false };
        QTest::newRow("no holder matches")
            << log({ { "", "3", "C", 3, 0, 0, 0, "", "" } }) << QString() << QList { true, false };
        // With no card file the hourglass is never shown, and the export still writes an empty
        // line.
        QTest::newRow("no card file") << QByteArray() << QString() << QList<bool>();
    }
    void exportarCorreos()
    {
        QFETCH(QByteArray, cards);
        QFETCH(QString, line);
        QFETCH(QList<bool>, hourglass);
        if (!cards.isNull())
            writeBytes(path("Kronel.USR"), cards);
        m_t->report.ExportarCorreos();
        // The report file holds the single line ended by CR LF.
        QCOMPARE(fileBytes(m_t->file.path()), line.toLatin1() + "\r\n");
        // Exactly one launcher call, whichever of its two ways the file is shown.
        QCOMPARE(m_t->launcher.starts().size() + m_t->launcher.opened().size(), 1);
        QCOMPARE(m_t->pointer.busyChanges(), hourglass);
        // A missing card file is made empty, as a lookup makes it.
        QVERIFY(QFileInfo::exists(path("Kronel.USR")));
    }

    // The report file is tried first: one that cannot be written makes no card file either.
    void exportThatCannotBeWrittenMakesNothing()
    {
        // A folder at the report file's own path makes saving it fail.
        QVERIFY(QDir().mkpath(m_t->file.path()));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.RGT"));
        m_t->report.ExportarCorreos();
        QCOMPARE(m_t->boxes.calls().size(), 1);
        QCOMPARE(m_t->boxes.calls().at(0).title, QStringLiteral("Kronel - Imposible Exportar"));
        // The card file is not made, because the failed report file comes first.
        QVERIFY(!QFileInfo::exists(path("Kronel.USR")));
        QVERIFY(m_t->launcher.starts().isEmpty());
    }

    // However many records the card file or a card log holds, the clock's ticks run while the
    // report reads them, and every running station gains each second that goes by; a key or a
    // click waits for the report's end.
    void theClockCountsThroughALongReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("report");
        QTest::newRow("e-mail export") << QStringLiteral("Kronel.USR") << 0;
        QTest::newRow("card sales") << QStringLiteral("Kronel.VTP") << 1;
        QTest::newRow("card use") << QStringLiteral("Kronel.CTP") << 2;
    }
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void theClockCountsThroughALongReport()
    {
        QFETCH(QString, file);
        QFETCH(int, report);
        constexpr int kRecords = 400;
        // The same record 400 times in the file under test, fit for the export and for both logs.
        writeBytes(
            path(file.toLatin1().constData()),
            log(QList<Card>(
                kRecords,
                { "02-ENE-27 -- 09:00", "123", "ANA", 1, 60, 10000, 0, "", "ana@example.com" })));
        fixture::addStation(m_t->estado, fixture::estacion(0));
        // The second station is not expected to advance: it stays at 50 throughout.
        fixture::addStation(m_t->estado, fixture::estacion(50, std::nullopt, -1));
        platform::FakeClock clock(QDateTime(QDate(2027, 1, 2), QTime(9, 0, 0)));
        platform::FakePendingEvents clockEvents;
        platform::FakeSound sound;
        fixture::FakeSessionRecorder sessions;
        fixture::FakeCardSessions cardSessions;
        fixture::FakeDailyLog dailyLog;
        fixture::FakePanel panel;
        m_t->estado.openDay = clock.now().date();
        timekeeping::ClockLoop clockLoop(
            m_t->estado,
            m_dir->path(),
            { clock, clockEvents, sound, sessions, cardSessions, dailyLog, panel });
        // The first tick gives the running station its first second.
        clockLoop.TmrContador_Timer(true);
        const auto tiempo = [this](int station) {
            return shared::spanSeconds(m_t->estado.cronometro(station).Tiempo.date()).value();
        };
        QCOMPARE(tiempo(1), 1);

        int seconds = 0;
        // Each time the report yields to pending events it must exclude user input; the callback
        // then moves the clock one second and ticks, so the time counted equals the number of
        // yields.
        m_t->pendingEvents.setCallback([&] {
            QCOMPARE(m_t->pendingEvents.lastFlags(), QEventLoop::ExcludeUserInputEvents);
            clock.advanceSeconds(1);
            ++seconds;
            clockLoop.TmrContador_Timer(true);
        });
        if (report == 0)
            m_t->report.ExportarCorreos();
        else if (report == 1)
            QVERIFY(!m_t->report.salesText().isEmpty());
        else
            QVERIFY(!m_t->report.useText().isEmpty());

        // The report yields at least once per record read.
        QVERIFY2(seconds >= kRecords, qPrintable(QString::number(seconds)));
        QCOMPARE(tiempo(1), 1 + seconds);
        QCOMPARE(tiempo(2), 50);
        // The panel saw every tick, the first one included.
        QCOMPARE(panel.seconds, 1 + seconds);
    }

    // Records past the last card number are damage: the export does not go there, however far
    // an oversize file runs.
    void exportStopsAtTheLastCardNumber()
    {
        // The first appended record lands in the last card slot, (kMaxCards - 1) records in, and
        // the second lies past it.
        writeStretched(path("Kronel.USR"),
                       QByteArray(),
                       (timekeeping::kMaxCards - 1) * RegistroTarjeta::kLength,
                       log({ { "", "1", "A", 5, 0, 0, 0, "", "ultima@example.com" },
                             { "", "2", "B", 5, 0, 0, 0, "", "sobrante@example.com" } }));
        m_t->report.ExportarCorreos();
        // Only the address in the last card slot is exported.
        QCOMPARE(fileBytes(m_t->file.path()), QByteArray("ultima@example.com\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCardReport)
#include "tst_cardreport.moc"
