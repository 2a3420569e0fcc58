#include "timekeeping/dailylogfile.h"

#include "fixture.h"

#include "platform/fake/fakeclock.h"
#include "platform/fake/fakemessageboxes.h"
#include "shared/datetext.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace timekeeping;
using namespace fixture;
using shared::Currency;

namespace {

const QDate kDay(2026, 12, 13);

// A history entry: its stamp, duration, charge in whole units and station.
RegistroCronometro entry(const char *stamp, const char *limite, qint32 valor, qint16 station)
{
    RegistroCronometro r;
    r.Tiempo = text(stamp);
    r.Limite = text(limite);
    r.Valor = Currency::fromUnits(valor);
    r.PosX = station;
    return r;
}

// A day record as the log holds it.
RegistroCronometro
closedDay(const QString &tiempo, const char *limite, qint32 valor, int hora, int minuto)
{
    RegistroCronometro r = DailyLogFile::blankDay();
    r.Tiempo = RecordVariant::fromText(tiempo);
    r.Limite = text(limite);
    r.Valor = Currency::fromUnits(valor);
    r.PosX = qint16(hora);
    r.PosY = qint16(minuto);
    return r;
}

RegistroCronometro control(RecordVariant tiempo)
{
    RegistroCronometro r = DailyLogFile::blankDay();
    r.Tiempo = std::move(tiempo);
    return r;
}

RecordVariant fecha(const QDate &date)
{
    return RecordVariant::fromDate(shared::daySerial(QDateTime(date, QTime(0, 0))));
}

// A log of the given day records, filled up with blanks to 1000, and its control record.
QList<RegistroCronometro> log(QList<RegistroCronometro> days, const RegistroCronometro &ctrl)
{
    while (days.size() < DailyLogFile::kCapacity)
        days.append(DailyLogFile::blankDay());
    days.append(ctrl);
    return days;
}

} // namespace

class TestDailyLogFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::FakeClock> m_clock;
    platform::FakeMessageBoxes m_boxes;
    std::unique_ptr<ConsoleState> m_estado;
    std::unique_ptr<DailyLogFile> m_log;

    void writeHistory(int station, const QList<RegistroCronometro> &entries)
    {
        QVERIFY(
            shared::saveWholeFile(m_dir->filePath(QStringLiteral("Recursos/Historial/")
                                                  + stationLabel(station) + QStringLiteral(".DAT")),
                                  bytesOf(entries)));
    }
    void writeLog(const QList<RegistroCronometro> &records)
    {
        QVERIFY(shared::saveWholeFile(m_log->path(), bytesOf(records)));
    }
    QByteArray logBytes() const { return shared::readWholeFile(m_log->path()).value_or("none"); }

    // Does to the kept opening what `how` says (a row of the test below).
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void alterOpening(const QString &how)
    {
        const QString kept = m_log->openingPath();
        QByteArray bytes = shared::readWholeFile(kept).value_or(QByteArray());
        if (how == "missing") {
            QVERIFY(QFile::remove(kept));
        } else if (how == "cut short") {
            QVERIFY(shared::saveWholeFile(kept, bytes.chopped(20)));
        } else if (how == "a byte changed") {
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x10);
            QVERIFY(shared::saveWholeFile(kept, bytes));
        } else if (how == "a kept entry changed") {
            // Still an entry that reads: only the check tells that it is not the one kept.
            const qsizetype at = bytes.indexOf("13-DIC-26 -- 09:00");
            QVERIFY(at > 0);
            bytes[at + 14] = '8';
            QVERIFY(shared::saveWholeFile(kept, bytes));
        } else if (how == "another day's") {
            // Kept whole by a start of another day whose write of the log did not land.
            std::optional<DayOpening> other = DayOpening::load(kept);
            QVERIFY(other);
            other->day = other->day.addDays(1);
            QVERIFY(other->save(kept));
        } else if (how == "closed since") {
            // The day closed, and a start after it killed once the log showed today open, before
            // it kept its own opening.
            m_log->RegistrarAcumulado(kDay);
            QVERIFY(shared::replaceAfterLog(m_log->path(),
                                            DailyLogFile::kCapacity,
                                            DailyLogFile::blankDay(),
                                            QList<RegistroCronometro> { control(fecha(kDay)) }));
        }
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Recursos/Historial")));
        m_clock = std::make_unique<platform::FakeClock>(QDateTime(kDay, QTime(23, 10)));
        m_estado = std::make_unique<ConsoleState>();
        m_boxes.clear();
        m_log = std::make_unique<DailyLogFile>(*m_clock, m_boxes, m_dir->path(), *m_estado);
    }

    // Before the first close there is no log, and opening or closing the day makes none.
    void noLogBeforeTheFirstClose()
    {
        m_log->ControlarAcumulado(-1);
        m_log->ControlarAcumulado(0);
        QVERIFY(!QFile::exists(m_log->path()));
    }

    // The first close makes the log: the day, 999 blanks after it, then the control record.
    void firstClose()
    {
        writeHistory(1, { entry("13-DIC-26 -- 22:00", "01:00", 1500, 1) });
        m_estado->HoraApertura = QStringLiteral("08:15");
        m_estado->TiempoApertura = 555;

        m_log->RegistrarAcumulado(kDay);
        m_log->ControlarAcumulado(0);

        const RegistroCronometro day = closedDay("13-DIC-26 -- 08:15", "09:15", 1500, 17, 30);
        QCOMPARE(logBytes(), bytesOf(log({ day }, control(text("")))));
        QCOMPARE(logBytes().size(), 47047);
    }

    void closingTime_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<qint32>("minutos");
        QTest::addColumn<QString>("limite");
        QTest::addColumn<int>("hora");
        QTest::addColumn<int>("minuto");
        QTest::newRow("working day") << "08:15" << 555 << "09:15" << 17 << 30;
        QTest::newRow("evening to midnight") << "20:00" << 240 << "04:00" << 0 << 0;
        QTest::newRow("past midnight") << "23:30" << 45 << "00:45" << 0 << 15;
        QTest::newRow("a day and an hour") << "10:00" << 1500 << "01:00" << 11 << 0;
        QTest::newRow("just opened") << "00:00" << 0 << "00:00" << 0 << 0;
    }
    void closingTime()
    {
        QFETCH(QString, opening);
        QFETCH(qint32, minutos);
        QFETCH(QString, limite);
        QFETCH(int, hora);
        QFETCH(int, minuto);
        m_estado->HoraApertura = opening;
        m_estado->TiempoApertura = minutos;

        m_log->RegistrarAcumulado(kDay);

        shared::RecordFile file(RegistroCronometro::kLength);
        RegistroCronometro newest;
        QVERIFY(file.open(m_log->path()));
        QCOMPARE(file.read(1, newest), shared::ReadResult::Read);
        QCOMPARE(newest.Tiempo.text(), QStringLiteral("13-DIC-26 -- ") + opening);
        QCOMPARE(newest.Limite.text(), limite);
        QCOMPARE(newest.PosX, hora);
        QCOMPARE(newest.PosY, minuto);
    }

    // The day's takings: in each history, the newest entries of that date that belong to its
    // station; a free-time or card session marks the running time.
    void takings_data()
    {
        QTest::addColumn<QList<RegistroCronometro>>("history");
        QTest::addColumn<qint32>("total");
        QTest::addColumn<QString>("limite");
        QTest::newRow("the date's entries, not the day before")
            << QList<RegistroCronometro> { entry("13-DIC-26 -- 22:00", "01:00", 1500, 4),
                                           entry("13-DIC-26 -- 09:00", "00:30", 750, 4),
                                           entry("12-DIC-26 -- 23:00", "02:00", 3000, 4) }
            << 2250 << "09:15";
        QTest::newRow("newest entry of another date")
            << QList<RegistroCronometro> { entry("14-DIC-26 -- 00:10", "00:10", 250, 4),
                                           entry("13-DIC-26 -- 22:00", "01:00", 1500, 4) }
            << 0 << "09:15";
        QTest::newRow("another station's entry ends the run")
            << QList<RegistroCronometro> { entry("13-DIC-26 -- 22:00", "01:00", 1500, 4),
                                           entry("13-DIC-26 -- 21:00", "01:00", 1500, 5),
                                           entry("13-DIC-26 -- 20:00", "01:00", 1500, 4) }
            << 1500 << "09:15";
        QTest::newRow("free time marks the day")
            << QList<RegistroCronometro> { entry("13-DIC-26 -- 22:00", "01:00", 1500, 4),
                                           entry("13-DIC-26 -- 21:00", "00:40*", 0, 4) }
            << 1500 << "09:15*";
        QTest::newRow("a card session marks the day")
            << QList<RegistroCronometro> { entry("13-DIC-26 -- 21:00", "00:40%", 0, 4) } << 0
            << "09:15*";
        QTest::newRow("blank history")
            << QList<RegistroCronometro> { StationHistories::blankEntry(4) } << 0 << "09:15";
    }
    void takings()
    {
        QFETCH(QList<RegistroCronometro>, history);
        QFETCH(qint32, total);
        QFETCH(QString, limite);
        writeHistory(4, history);
        // Another station's history adds its own entries of the date.
        writeHistory(15, { entry("13-DIC-26 -- 23:00", "00:20", 100, 15) });
        m_estado->HoraApertura = QStringLiteral("08:15");
        m_estado->TiempoApertura = 555;

        m_log->RegistrarAcumulado(kDay);

        shared::RecordFile file(RegistroCronometro::kLength);
        RegistroCronometro newest;
        QVERIFY(file.open(m_log->path()));
        QCOMPARE(file.read(1, newest), shared::ReadResult::Read);
        QCOMPARE(newest.Valor, Currency::fromUnits(total + 100));
        QCOMPARE(newest.Limite.text(), limite);
    }

    // A day that this console opened counts what the histories received while it was open,
    // whatever date the clock stamped on it, and nothing that they held before: a clock set back
    // neither hides a session nor counts one twice. A date that an earlier run closed carries that
    // run's total on, as the register counts only the newest record of a date. A charge that a day
    // before counted, voided since because its session went on, is taken out by the day that
    // voided it, whatever its date; before the log's first day nothing was counted to take out.
    void dayCountsWhatWasRecordedWhileOpen_data()
    {
        QTest::addColumn<QList<RegistroCronometro>>("atOpening"); // station 4's history
        QTest::addColumn<QList<RegistroCronometro>>("atClosing");
        QTest::addColumn<QDate>("loggedDay"); // the log's newest day; none: no log
        QTest::addColumn<qint32>("loggedTotal");
        QTest::addColumn<qint32>("total");
        const RegistroCronometro old = entry("13-DIC-26 -- 09:00", "01:00", 1500, 4);
        const RegistroCronometro later = entry("13-DIC-26 -- 22:00", "01:00", 4000, 4);
        const RegistroCronometro setBack = entry("12-DIC-26 -- 23:55", "01:00", 4000, 4);
        const RegistroCronometro lastNight = entry("12-DIC-26 -- 23:40", "00:20", 2000, 4);
        const auto voided = [](RegistroCronometro r) {
            r.Limite = text("00:00");
            r.Valor = Currency();
            return r;
        };
        const QDate day12 = kDay.addDays(-1);
        using Entries = QList<RegistroCronometro>;
        QTest::newRow("nothing recorded")
            << Entries { old } << Entries { old } << day12 << 900 << 0;
        QTest::newRow("recorded while open")
            << Entries { old } << Entries { later, old } << day12 << 900 << 4000;
        QTest::newRow("stamped with an earlier date")
            << Entries { old } << Entries { setBack, later, old } << day12 << 900 << 8000;
        QTest::newRow("the stop before the opening voided and recorded again")
            << Entries { old } << Entries { later, voided(old) } << day12 << 900 << 2500;
        QTest::newRow("a run on a date closed before")
            << Entries { old } << Entries { later, old } << kDay << 1500 << 5500;
        QTest::newRow("a run on a date closed before, its last charge voided since")
            << Entries { old } << Entries { later, voided(old) } << kDay << 1500 << 4000;
        QTest::newRow("a charge of the day before voided")
            << Entries { lastNight } << Entries { later, voided(lastNight) } << day12 << 2000
            << 2000;
        QTest::newRow("a charge of the day before voided on a date closed before")
            << Entries { lastNight } << Entries { later, voided(lastNight) } << kDay << 0 << 2000;
        QTest::newRow("voided, and the day ends before its session")
            << Entries { lastNight } << Entries { voided(lastNight) } << day12 << 2000 << -2000;
        QTest::newRow("no day logged: nothing to take out")
            << Entries { lastNight } << Entries { later, voided(lastNight) } << QDate() << 0
            << 4000;
        QTest::newRow("a new history") << Entries {} << Entries { later } << day12 << 900 << 4000;
        Entries full;
        for (int i = 0; i < 1000; ++i) {
            full.append(entry(qPrintable(QStringLiteral("13-DIC-26 -- %1:%2")
                                             .arg(i / 60, 2, 10, QLatin1Char('0'))
                                             .arg(i % 60, 2, 10, QLatin1Char('0'))),
                              "00:10",
                              1,
                              4));
        }
        QTest::newRow("a full history")
            << full << Entries { later, setBack } + full.first(998) << day12 << 900 << 8000;
    }
    void dayCountsWhatWasRecordedWhileOpen()
    {
        QFETCH(QList<RegistroCronometro>, atOpening);
        QFETCH(QList<RegistroCronometro>, atClosing);
        QFETCH(QDate, loggedDay);
        QFETCH(qint32, loggedTotal);
        QFETCH(qint32, total);
        if (!atOpening.isEmpty())
            writeHistory(4, atOpening);
        if (loggedDay.isValid())
            writeLog(log({ closedDay(shared::dateText(loggedDay) + QStringLiteral(" -- 08:00"),
                                     "01:00",
                                     loggedTotal,
                                     9,
                                     0) },
                         control(text(""))));
        m_log->ControlarAcumulado(-1);
        writeHistory(4, atClosing);
        m_estado->HoraApertura = QStringLiteral("08:15");

        m_log->RegistrarAcumulado(kDay);

        shared::RecordFile file(RegistroCronometro::kLength);
        RegistroCronometro newest;
        QVERIFY(file.open(m_log->path()));
        QCOMPARE(file.read(1, newest), shared::ReadResult::Read);
        QCOMPARE(newest.Tiempo.text(), QStringLiteral("13-DIC-26 -- 08:15"));
        QCOMPARE(newest.Valor, Currency::fromUnits(total));
        QVERIFY(m_boxes.calls().isEmpty());
    }

    // A run that ended without its shutdown left its day open: the next start closes it under
    // its date with the opening and running times at 00:00, then opens today.
    void dayLeftOpenIsClosedAtTheNextStart()
    {
        const RegistroCronometro older = closedDay("11-DIC-26 -- 08:00", "10:00", 900, 18, 0);
        writeLog(log({ older }, control(fecha(QDate(2026, 12, 12)))));
        writeHistory(2,
                     { entry("12-DIC-26 -- 19:00", "01:00", 1500, 2),
                       entry("12-DIC-26 -- 10:00", "01:00", 1500, 2) });
        m_clock->setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
        m_estado->HoraApertura = QStringLiteral("17:00");
        m_estado->TiempoApertura = 300;

        m_log->ControlarAcumulado(-1);

        const RegistroCronometro closed = closedDay("12-DIC-26 -- 00:00", "00:00", 3000, 0, 0);
        QCOMPARE(logBytes(), bytesOf(log({ closed, older }, control(fecha(QDate(2026, 12, 14))))));

        // No day open: the start only opens today.
        writeLog(log({ older }, control(text(""))));
        m_log->ControlarAcumulado(-1);
        QCOMPARE(logBytes(), bytesOf(log({ older }, control(fecha(QDate(2026, 12, 14))))));
        // A log whose control record was never written counts as no day open.
        writeLog(log({ older }, DailyLogFile::blankDay()).first(1000));
        m_log->ControlarAcumulado(-1);
        QCOMPARE(logBytes(), bytesOf(log({ older }, control(fecha(QDate(2026, 12, 14))))));
    }

    // A run that ended without its shutdown left its day open: the next start closes it with what
    // the histories received since that day's opening, as the opening was kept with it, whatever
    // date the clock stamped on the sessions. An opening that is missing, damaged, or of a day that
    // the log closed since, is not used: the day's date counts instead, and nothing twice.
    void dayLeftOpenCountsWhatCameSinceItsOpening_data()
    {
        QTest::addColumn<QString>("opening"); // what became of the kept opening
        QTest::addColumn<qint32>("total");
        QTest::newRow("kept") << "kept" << 8000;
        QTest::newRow("missing") << "missing" << 4000;
        QTest::newRow("cut short") << "cut short" << 4000;
        QTest::newRow("a byte changed") << "a byte changed" << 4000;
        QTest::newRow("a kept entry changed") << "a kept entry changed" << 4000;
        QTest::newRow("of another day") << "another day's" << 4000;
        QTest::newRow("a day closed since") << "closed since" << 4000;
    }
    void dayLeftOpenCountsWhatCameSinceItsOpening()
    {
        QFETCH(QString, opening);
        QFETCH(qint32, total);
        const RegistroCronometro older = closedDay("12-DIC-26 -- 08:00", "10:00", 900, 18, 0);
        writeLog(log({ older }, control(text(""))));
        const RegistroCronometro old = entry("13-DIC-26 -- 09:00", "01:00", 1500, 4);
        writeHistory(4, { old });
        m_log->ControlarAcumulado(-1);
        // The clock set back to the 12th for a session, then forward again for one more.
        writeHistory(4,
                     { entry("13-DIC-26 -- 22:00", "01:00", 4000, 4),
                       entry("12-DIC-26 -- 23:55", "01:00", 4000, 4),
                       old });
        QVERIFY(QFile::exists(m_log->openingPath()));
        alterOpening(opening);
        if (opening == "cut short" || opening == "a byte changed"
            || opening == "a kept entry changed")
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("damaged.*Kronel\\.OPN")));

        // The next start, on the next day, by a console that knows nothing of the last run.
        m_clock->setNow(QDateTime(kDay.addDays(1), QTime(9, 0)));
        DailyLogFile(*m_clock, m_boxes, m_dir->path(), ConsoleState()).ControlarAcumulado(-1);

        shared::RecordFile file(RegistroCronometro::kLength);
        RegistroCronometro newest;
        QVERIFY(file.open(m_log->path()));
        QCOMPARE(file.read(1, newest), shared::ReadResult::Read);
        QCOMPARE(newest.Tiempo.text(), QStringLiteral("13-DIC-26 -- 00:00"));
        QCOMPARE(newest.Valor, Currency::fromUnits(total));
    }

    // Before the first close there is no log to show a day open, so a first run that ended
    // without its shutdown is told by its kept opening alone: the next start closes that day from
    // it, with what the histories received since, whatever date the clock stamped on it, and the
    // log begins there. No day is closed without a sound opening of a first run: one missing or
    // damaged, or one of a day that was closed before its log was removed.
    void firstRunLeftOpenIsClosedFromItsOpening_data()
    {
        QTest::addColumn<QString>("opening"); // what became of the kept opening
        QTest::addColumn<bool>("closed");
        QTest::newRow("kept") << "kept" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a byte changed") << "a byte changed" << false;
        QTest::newRow("of a day closed, the log removed since") << "log removed" << false;
    }
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void firstRunLeftOpenIsClosedFromItsOpening()
    {
        QFETCH(QString, opening);
        QFETCH(bool, closed);
        if (opening == "log removed")
            writeLog(
                log({ closedDay("12-DIC-26 -- 08:00", "10:00", 900, 18, 0) }, control(text(""))));
        m_log->ControlarAcumulado(-1);
        // The clock set back to the 12th for a session, then forward again for one more.
        writeHistory(4,
                     { entry("13-DIC-26 -- 23:30", "00:20", 4000, 4),
                       entry("12-DIC-26 -- 23:55", "00:15", 3000, 4) });
        const QString kept = m_log->openingPath();
        if (opening == "missing") {
            QVERIFY(QFile::remove(kept));
        } else if (opening == "a byte changed") {
            QByteArray bytes = shared::readWholeFile(kept).value_or(QByteArray());
            QVERIFY(!bytes.isEmpty());
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x01);
            QVERIFY(shared::saveWholeFile(kept, bytes));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("damaged.*Kronel\\.OPN")));
        } else if (opening == "log removed") {
            m_log->RegistrarAcumulado(kDay);
            m_log->ControlarAcumulado(0);
            QVERIFY(QFile::remove(m_log->path()));
        }

        const QDate next = kDay.addDays(1);
        m_clock->setNow(QDateTime(next, QTime(9, 0)));
        DailyLogFile(*m_clock, m_boxes, m_dir->path(), ConsoleState()).ControlarAcumulado(-1);

        if (closed) {
            const RegistroCronometro day = closedDay("13-DIC-26 -- 00:00", "00:00", 7000, 0, 0);
            QCOMPARE(logBytes(), bytesOf(log({ day }, control(fecha(next)))));
        } else {
            QVERIFY(!QFile::exists(m_log->path()));
        }
        // This start keeps its own opening, for a log that may again not come.
        const std::optional<DayOpening> now = DayOpening::load(kept);
        QVERIFY(now);
        QCOMPARE(now->day, next);
    }

    // A first run that ended without its shutdown and lost its opening leaves no way to tell what
    // it charged: the next start on its date counts that day's entries from the histories at the
    // close, and tells the operator so once the start is over. A start that finds nothing of its
    // date in the histories has nothing to rebuild.
    void firstDayWithItsOpeningLostIsRebuilt_data()
    {
        QTest::addColumn<QString>("opening"); // what became of the first run's opening
        QTest::addColumn<qint32>("total");
        QTest::newRow("missing") << "missing" << 4000;
        QTest::newRow("a byte changed") << "a byte changed" << 4000;
        QTest::newRow("cut short") << "cut short" << 4000;
        QTest::newRow("no first run before") << "none" << 2000;
    }
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void firstDayWithItsOpeningLostIsRebuilt()
    {
        QFETCH(QString, opening);
        QFETCH(qint32, total);
        const RegistroCronometro first = entry("13-DIC-26 -- 22:00", "00:20", 2000, 4);
        if (opening != "none") {
            m_log->ControlarAcumulado(-1);
            writeHistory(4, { first });
            alterOpening(opening);
        }
        if (opening == "cut short" || opening == "a byte changed")
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("damaged.*Kronel\\.OPN")));

        m_clock->setNow(QDateTime(kDay, QTime(23, 20)));
        ConsoleState estado;
        estado.HoraApertura = QStringLiteral("23:20");
        estado.TiempoApertura = 30;
        DailyLogFile next(*m_clock, m_boxes, m_dir->path(), estado);
        next.ControlarAcumulado(-1);
        QVERIFY(m_boxes.calls().isEmpty()); // not inside the start
        const RegistroCronometro second = entry("13-DIC-26 -- 23:30", "00:20", 2000, 4);
        writeHistory(4, opening == "none" ? QList { second } : QList { second, first });
        next.RegistrarAcumulado(kDay);
        next.ControlarAcumulado(0);

        const RegistroCronometro day = closedDay("13-DIC-26 -- 23:20", "00:30", total, 23, 50);
        QCOMPARE(logBytes(), bytesOf(log({ day }, control(text("")))));
        QCoreApplication::processEvents();
        if (opening == "none") {
            QVERIFY(m_boxes.calls().isEmpty());
            return;
        }
        QCOMPARE(m_boxes.calls().size(), 1);
        const platform::FakeMessageBoxes::Call &told = m_boxes.calls().first();
        QCOMPARE(told.title, QStringLiteral("Kronel - Recaudación Reconstruida"));
        QVERIFY(told.text.contains(QStringLiteral("'Recursos\\Kronel.OPN'")));
        QVERIFY(told.text.contains(QStringLiteral("13-DIC-26")));
    }

    // A log cut short (by a copy, a disk, an editor) gets blank days up to its control record,
    // never a run of zero bytes that the register would list as days.
    void cutShortLogIsFilledWithBlankDays_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("opened"); // the control record after the fill holds today
        QTest::newRow("day opened") << -1 << true;
        QTest::newRow("day marked closed") << 0 << false;
    }
    void cutShortLogIsFilledWithBlankDays()
    {
        QFETCH(int, flag);
        QFETCH(bool, opened);
        const RegistroCronometro older = closedDay("11-DIC-26 -- 08:00", "10:00", 900, 18, 0);
        writeLog({ older, DailyLogFile::blankDay() });
        m_log->ControlarAcumulado(flag);
        QCOMPARE(logBytes(), bytesOf(log({ older }, control(opened ? fecha(kDay) : text("")))));
    }

    // A console killed right after a day was recorded, before its close or its start was done:
    // the next start finds the day closed and does not record it again.
    void recordedDayIsClosedWithIt()
    {
        writeLog(log({}, control(fecha(kDay))));
        writeHistory(1, { entry("13-DIC-26 -- 22:00", "01:00", 1500, 1) });
        m_estado->HoraApertura = QStringLiteral("08:15");
        m_estado->TiempoApertura = 555;

        m_log->RegistrarAcumulado(kDay);
        const RegistroCronometro day = closedDay("13-DIC-26 -- 08:15", "09:15", 1500, 17, 30);
        QCOMPARE(logBytes(), bytesOf(log({ day }, control(text("")))));

        m_clock->setNow(QDateTime(kDay.addDays(1), QTime(9, 0)));
        m_log->ControlarAcumulado(-1);
        QCOMPARE(logBytes(), bytesOf(log({ day }, control(fecha(kDay.addDays(1))))));
    }

    // A full log drops its oldest day; the control record follows it.
    void fullLogDropsItsOldestDay()
    {
        QList<RegistroCronometro> days;
        for (int k = 0; k < DailyLogFile::kCapacity; ++k) {
            const QDate date = kDay.addDays(-1 - k);
            days.append(
                closedDay(shared::dateText(date) + QStringLiteral(" -- 08:00"), "01:00", k, 9, 0));
        }
        const RegistroCronometro ctrl = control(fecha(kDay));
        writeLog(log(days, ctrl));
        m_estado->HoraApertura = QStringLiteral("08:00");
        m_estado->TiempoApertura = 60;

        m_log->RegistrarAcumulado(kDay);

        QList<RegistroCronometro> expected { closedDay("13-DIC-26 -- 08:00", "01:00", 0, 9, 0) };
        expected += days.first(DailyLogFile::kCapacity - 1);
        // The recorded day is closed with it.
        expected.append(control(text("")));
        QCOMPARE(logBytes(), bytesOf(expected));
    }

    // A log that cannot be replaced stays as it was; the takings stay in the histories.
    void unwritableLogIsLeftAlone()
    {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Recursos/Kronel.ACM")));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.ACM"));
        m_log->RegistrarAcumulado(kDay);
        m_log->ControlarAcumulado(-1);
        QVERIFY(QFileInfo(m_log->path()).isDir());
    }
};

QTEST_GUILESS_MAIN(TestDailyLogFile)
#include "tst_dailylogfile.moc"
