/*
 * Golden tests for the extras report's two texts: the register, which groups sales by day and
 * counts each priced article, and the detail, which lists each sale, day totals and a closing
 * counter table. Helper functions build the expected lines out of pieces (frame, day, total,
 * counters), and each data row gives a log's bytes, a shift state and the two expected bodies. The
 * fixture fixes today's price table, and the Spanish locale makes amounts use a decimal comma.
 * Further tests cover a log with no end record and the two print calls.
 */
#include "reports/extrasreport.h"

#include "timekeeping/registrotarifa.h"

#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include "tests/reports/reportsfixture.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTest>

using namespace testfiles;
using shared::Currency;
using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// A sale of the extras log; `posX` -1 is the log's end.
QByteArray sale(const QString &tiempo,
                const QString &limite,
                qint64 valorRaw,
                qint16 posX,
                qint16 posY,
                qint16 detenido = 0)
{
    // PosX is the sale's time and PosY its count: PosX 1430 shows as 14:30. Valor is the unit
    // price in ten-thousandths, so 25000 with count 3 reads 2,5 × 3 = $ 7,5.
    RegistroCronometro r;
    r.Tiempo = RecordVariant::fromText(tiempo);
    r.Limite = RecordVariant::fromText(limite.leftJustified(15));
    r.Valor = Currency::fromRaw(valorRaw);
    r.PosX = posX;
    r.PosY = posY;
    r.Detenido = detenido;
    return shared::encodeWholeRecord(r).value();
}

QByteArray endMark()
{
    // A blank nine-character date, an empty article and PosX -1: the record the log ends at.
    return sale(QString(9, u' '), QString(), 0, -1, 0);
}

// Bytes no record decodes from: an unknown variant tag where the date belongs.
QByteArray damaged()
{
    return QByteArray(RegistroCronometro::kLength, '\xFF');
}

// Rule widths: 38 characters in the register and 61 in the detail, each with a leading space.
const QString kRegisterRule = u' ' + QString(37, u'=');
const QString kDetailRule = u' ' + QString(60, u'=');

// The nine lines that open both texts: blank, program line, title, two blanks, then the column
// header between two rules and a blank.
QStringList frame(const char *title, const QString &rule, const char *header)
{
    return { QString(),
             QStringLiteral(" Kronel 9.24"),
             QString::fromUtf8(title),
             QString(),
             QString(),
             rule,
             QString::fromUtf8(header),
             rule,
             QString() };
}

// Closing lines of a group; the TOTAL line is indented 21 spaces in the register and 44 in the
// detail.
QStringList total(int indent, const char *amount)
{
    return { QString(),
             QString(indent, u' ') + QStringLiteral("TOTAL --- ") + QString::fromUtf8(amount),
             QString(),
             QString() };
}

// A register day group: the date in parentheses, a blank, one line per priced article, then the
// day's total.
QStringList day(const char *date, const QStringList &articles, const char *amount)
{
    return QStringList { QStringLiteral(" (%1)").arg(QString::fromUtf8(date)), QString() }
    + articles + total(21, amount);
}

// The detail's closing table: a header between rules, one line per priced article, a total
// indented 44 spaces and two closing rules.
QStringList counters(const QStringList &articles, const char *amount)
{
    return QStringList {
        QString(),   kDetailRule,
        kDetailRule, QString(24, u' ') + QStringLiteral("ARTICULO         CONTADOR     $ VALOR"),
        kDetailRule, QString()
    }
    + articles + total(44, amount) + QStringList { kDetailRule, kDetailRule };
}

QStringList indented(int indent, const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        out << QString(indent, u' ') + line;
    return out;
}

// One zero row for each priced article, in table order; the table's "ARTICULO = VALOR" heading row
// gets none.
const QStringList kNothingSold { QStringLiteral("CAFE            --- 0     --- $ 0"),
                                 QStringLiteral("TE              --- 0     --- $ 0") };

} // namespace

class TestExtrasReport : public QObject
{
    Q_OBJECT

private:
    // Builds the report on the shared fixture's file, state and price table.
    struct Fixture : ReportsFixture
    {
        explicit Fixture(const QString &folder)
            : ReportsFixture(folder)
            , report(file, estado, tarifas)
        {
            // Today's prices: the café has gone up from 2 to 2,5.
            tarifas.LineasExtras
                = { timekeeping::RegistroTarifa::fromText(QStringLiteral("ARTICULO = VALOR")),
                    timekeeping::RegistroTarifa::fromText(QStringLiteral("CAFE = 2,5")),
                    timekeeping::RegistroTarifa::fromText(QStringLiteral("TE = 1")) };
        }

        reports::ExtrasReport report;
    };

    // Both are rebuilt in init, so every test gets a new folder and a new report.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Fixture> m_t;

    QString logPath() const { return m_dir->filePath(QStringLiteral("Recursos/Kronel.EXT")); }

private slots:
    // Spanish formatting gives amounts like "$ 7,5" and "$ 12,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void init()
    {
        // Any warning fails the test unless it was declared as expected.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        m_t = std::make_unique<Fixture>(m_dir->path());
    }

    void golden_data()
    {
        QTest::addColumn<QByteArray>("log"); // null: no log
        QTest::addColumn<qint16>("estadoTurno");
        QTest::addColumn<QStringList>("registerBody");
        QTest::addColumn<QStringList>("detailBody");

        // The record after endMark() is past the log's end, so the 31-DIC-26 sale appears in
        // neither text.
        const QByteArray twoDays
            = sale(QStringLiteral("02-ENE-27"), QStringLiteral("CAFE"), 25000, 1430, 3)
            // gone from the table: in the detail's day total, nowhere in the register
            + sale(QStringLiteral("02-ENE-27"), QStringLiteral("GALLETAS"), 10000, 905, 1)
            // sold at the old price, matched without regard to case
            + sale(QStringLiteral("01-ENE-27"), QStringLiteral("cafe"), 20000, 5, 2) + endMark()
            + sale(QStringLiteral("31-DIC-26"), QStringLiteral("TE"), 10000, 1200, 9);
        // Article lines price the count at today's table price, while the day total adds the
        // amounts as sold: on 01-ENE-27 the 2 cafés show $ 5 (2 × 2,5) but total $ 4 (2 × 2). On
        // 02-ENE-27 the total is $ 7,5, leaving out GALLETAS.
        const QStringList twoDaysRegister
            = day("02-ENE-27",
                  { QStringLiteral(" CAFE            --- 3     --- $ 7,5"),
                    QStringLiteral(" TE              --- 0     --- $ 0") },
                  "$ 7,5")
            + day("01-ENE-27",
                  { QStringLiteral(" CAFE            --- 2     --- $ 5"),
                    QStringLiteral(" TE              --- 0     --- $ 0") },
                  "$ 4");
        // The detail does list GALLETAS, and its day total is 7,5 + 1 = $ 8,5; the 00:05 line
        // comes from PosX 5.
        const QStringList twoDaysSales
            = QStringList { QStringLiteral(" 02-ENE-27 -- 14:30 --- CAFE            --- 3     "
                                           "--- $ 7,5"),
                            QStringLiteral(" 02-ENE-27 -- 09:05 --- GALLETAS        --- 1     "
                                           "--- $ 1") }
            + total(44, "$ 8,5")
            + QStringList { QStringLiteral(" 01-ENE-27 -- 00:05 --- cafe            --- 2     "
                                           "--- $ 4") }
            + total(44, "$ 4");
        // Counters add up every day and price at today's table: 3 + 2 = 5 cafés × 2,5 = $ 12,5.
        const QStringList twoDaysDetail = twoDaysSales
            + counters(indented(24,
                                { QStringLiteral("CAFE            --- 5     --- $ 12,5"),
                                  QStringLiteral("TE              --- 0     --- $ 0") }),
                       "$ 12,5");
        QTest::newRow("two days, a price change, an article gone")
            << twoDays << qint16(0) << twoDaysRegister << twoDaysDetail;

        // A freshly reset log still gives one register group, with an empty date shown as " ()"
        // and zero rows.
        const QStringList emptyRegister = day("", indented(1, kNothingSold), "$ 0");
        const QStringList emptyDetail
            = total(44, "$ 0") + counters(indented(24, kNothingSold), "$ 0");
        QTest::newRow("freshly reset log")
            << endMark() << qint16(0) << emptyRegister << emptyDetail;

        // The first sale carries Detenido -1, the shift mark, ahead of the same two days as
        // before.
        const QByteArray marked
            = sale(QStringLiteral("03-ENE-27"), QStringLiteral("TE"), 10000, 800, 1, -1) + twoDays;
        // With the shift open (EstadoTurno -1) and the mark on the first record, both texts read
        // like a freshly reset log.
        QTest::newRow("shift open, nothing sold since")
            << marked << qint16(-1) << emptyRegister << emptyDetail;
        // With no shift open the mark means nothing.
        QTest::newRow("shift closed, the mark listed")
            << marked << qint16(0)
            << day("03-ENE-27",
                   { QStringLiteral(" CAFE            --- 0     --- $ 0"),
                     QStringLiteral(" TE              --- 1     --- $ 1") },
                   "$ 1")
                + twoDaysRegister
            << QStringList { QStringLiteral(" 03-ENE-27 -- 08:00 --- TE              --- 1     "
                                            "--- $ 1") }
                + total(44, "$ 1") + twoDaysSales
                + counters(indented(24,
                                    { QStringLiteral("CAFE            --- 5     --- $ 12,5"),
                                      QStringLiteral("TE              --- 1     --- $ 1") }),
                           "$ 13,5");

        // A log that ends without its blank record ends where the file does; a damaged record is
        // passed over.
        const QByteArray shortLog
            = sale(QStringLiteral("02-ENE-27"), QStringLiteral("TE"), 10000, 1000, 2) + damaged()
            + sale(QStringLiteral("02-ENE-27"), QStringLiteral("TE"), 10000, 959, 1);
        // Both TE sales fall on one day: 2 + 1 = 3 items at $ 1, and the detail lists the two
        // readable ones at 10:00 and 09:59.
        QTest::newRow("short log, a damaged record")
            << shortLog << qint16(0)
            << day("02-ENE-27",
                   { QStringLiteral(" CAFE            --- 0     --- $ 0"),
                     QStringLiteral(" TE              --- 3     --- $ 3") },
                   "$ 3")
            << QStringList { QStringLiteral(" 02-ENE-27 -- 10:00 --- TE              --- 2     "
                                            "--- $ 2"),
                             QStringLiteral(" 02-ENE-27 -- 09:59 --- TE              --- 1     "
                                            "--- $ 1") }
                + total(44, "$ 3")
                + counters(indented(24,
                                    { QStringLiteral("CAFE            --- 0     --- $ 0"),
                                      QStringLiteral("TE              --- 3     --- $ 3") }),
                           "$ 3");

        // The count lives in a 16-bit cell: it stops at the widest it holds.
        const QByteArray bulk
            = sale(QStringLiteral("02-ENE-27"), QStringLiteral("TE"), 0, 1000, 30000)
            + sale(QStringLiteral("02-ENE-27"), QStringLiteral("TE"), 0, 1000, 30000) + endMark();
        // Two counts of 30000 run past the cell and show as 32766. The line's amount uses today's
        // TE price of 1, while the day total adds the recorded price of 0.
        QTest::newRow("count held at 32766")
            << bulk << qint16(0)
            << day("02-ENE-27",
                   { QStringLiteral(" CAFE            --- 0     --- $ 0"),
                     QStringLiteral(" TE              --- 32766 --- $ 32766") },
                   "$ 0")
            << QStringList { QStringLiteral(" 02-ENE-27 -- 10:00 --- TE              --- 30000 "
                                            "--- $ 0"),
                             QStringLiteral(" 02-ENE-27 -- 10:00 --- TE              --- 30000 "
                                            "--- $ 0") }
                + total(44, "$ 0")
                + counters(indented(24,
                                    { QStringLiteral("CAFE            --- 0     --- $ 0"),
                                      QStringLiteral("TE              --- 32766 --- $ 32766") }),
                           "$ 32766");

        // No log: the frame and the closing lines; the detail's counter table is empty.
        QTest::newRow("no log") << QByteArray() << qint16(0) << QStringList()
                                << counters({}, "$ 0");
    }
    // Wraps each body in the frame; the register also gets its two closing rules, while the detail
    // body brings its own through counters().
    void golden()
    {
        QFETCH(QByteArray, log);
        QFETCH(qint16, estadoTurno);
        QFETCH(QStringList, registerBody);
        QFETCH(QStringList, detailBody);
        // A null log means no file is written, which is the "no log" row.
        if (!log.isNull())
            writeBytes(logPath(), log);
        // The shift state is set before either text is built.
        m_t->estado.EstadoTurno = estadoTurno;
        // Each text reads the damaged record once, and notes it.
        if (QByteArrayView(QTest::currentDataTag()) == "short log, a damaged record") {
            warnings::expectFileFailure("decode record 2 of", QStringLiteral("Kronel.EXT"));
            warnings::expectFileFailure("decode record 2 of", QStringLiteral("Kronel.EXT"));
        }

        // Register text is built first, then the detail, each reading the log on its own.
        const QStringList registerLines
            = frame(" REGISTRO EXTRAS", kRegisterRule, " ARTICULO         CANTIDAD     $ VALOR")
            + registerBody + QStringList { kRegisterRule, kRegisterRule };
        QCOMPARE(m_t->report.registerText(), registerLines);
        const QStringList detailLines
            = frame(" REGISTRO DETALLE EXTRAS",
                    kDetailRule,
                    " FECHA         HORA     ARTICULO         CANTIDAD     $ VALOR")
            + detailBody;
        QCOMPARE(m_t->report.detailText(), detailLines);
        // A report never creates the log.
        QCOMPARE(QFileInfo::exists(logPath()), !log.isNull());
    }

    // A full log has no end record: its oldest day still gets its group.
    void fullLog()
    {
        // 4999 sales on 02-ENE-27, one on 01-ENE-27 and a 5001st on 31-DIC-26.
        QByteArray log;
        for (int k = 0; k < 5000; ++k)
            log += sale(k < 4999 ? QStringLiteral("02-ENE-27") : QStringLiteral("01-ENE-27"),
                        QStringLiteral("TE"),
                        10000,
                        1000,
                        1);
        log += sale(QStringLiteral("31-DIC-26"), QStringLiteral("TE"), 10000, 1000, 1);
        writeBytes(logPath(), log);
        const QStringList lines = m_t->report.registerText();
        const QStringList oldest = day("01-ENE-27",
                                       { QStringLiteral(" CAFE            --- 0     --- $ 0"),
                                         QStringLiteral(" TE              --- 1     --- $ 1") },
                                       "$ 1")
            + QStringList { kRegisterRule, kRegisterRule };
        // The last ten lines are the oldest group (eight lines for one day with two articles) plus
        // the two rules. That group is 01-ENE-27, so the record beyond the first 5000 gets no
        // group of its own.
        QCOMPARE(lines.mid(lines.size() - 10), oldest);
    }

    void publishes()
    {
        writeBytes(logPath(), endMark());
        m_t->report.ImprimirValorExtra();
        m_t->report.ImprimirContadorExtra();
        // Each print call is counted once, whether the launcher starts a program or opens a file.
        QCOMPARE(m_t->launcher.starts().size() + m_t->launcher.opened().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestExtrasReport)
#include "tst_extrasreport.moc"
