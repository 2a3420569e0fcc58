#include "timekeeping/console.h"
#include "timekeeping/dailylogfile.h"

#include "consolefixture.h"

#include "platform/fake/fakesessionendrequests.h"
#include "platform/fake/faketerminationrequests.h"
#include "shared/wholefile.h"
#include "tests/loglines.h"
#include "tests/warnings.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace timekeeping;
using namespace fixture;
using platform::MessageBoxes;

namespace {

// Every file and folder below `folder`, with its bytes (folders end with "/").
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isDir())
            entries.insert(name + u'/', {});
        else
            entries.insert(name, shared::readWholeFile(info.filePath()).value_or("?"));
    }
    return entries;
}

// The ways a console is closed.
enum class Close { Window, SessionAsking, SessionSilent, Signal, Shutdown };

// The ways a running session is charged.
enum class Charge { CountdownEnd, Stop, Delete, Restart, ProgrammedTime, Move, Exit };

// A station as the shared station file holds it.
RegistroCronometro storedStation(const QString &programFolder, int station)
{
    shared::RecordFile file(RegistroCronometro::kLength);
    RegistroCronometro r;
    if (!file.open(stationFile(programFolder)) || file.read(station, r) != shared::ReadResult::Read)
        r.Tiempo = text("unreadable");
    return r;
}

// What the operator reads of station 2, whose record is damaged: the newest entry of its history
// (writeStation2History).
const QString kStation2Unread = QStringLiteral(
    "El registro de EQ #02 en 'Multimedia\\Kronel.DAT' está dañado: el cronómetro quedó "
    "apartado, como eliminado, y no se sabe si su última sesión se cobró. Última sesión de su "
    "historial: 14-DIC-26 -- 22:10, de 00:20, por $ 2000. Si la sesión apartada es posterior, no "
    "se cobró.");

// Station 2's history: a session charged 2000 and, before it, one on a card.
bool writeStation2History(const QString &program)
{
    RegistroCronometro newest = estacion(0, std::nullopt, 0, 2);
    newest.Tiempo = text("14-DIC-26 -- 22:10");
    newest.Limite = text("00:20");
    newest.Valor = shared::Currency::fromUnits(2000);
    RegistroCronometro older = newest;
    older.Tiempo = text("14-DIC-26 -- 20:00");
    older.Limite = text("01:00%");
    older.Valor = shared::Currency();
    const QString path = StationHistories::historyPath(program, 2);
    return QDir().mkpath(QFileInfo(path).path())
        && shared::saveWholeFile(path, bytesOf({ newest, older })).done();
}

// `text` with "<start>" replaced by the start, as the operator reads it, of a session that had
// run `seconds` when the station file was last saved.
QString withStart(const QString &program, qint64 seconds, QString text)
{
    const QDateTime start = QFileInfo(stationFile(program)).lastModified().addSecs(-(seconds + 1));
    return text.replace(QStringLiteral("<start>"),
                        shared::dateText(start.date()) + QStringLiteral(" a las ")
                            + shared::shortClockText(start.time()));
}

// The maintainer's line for a station set aside for its card session.
void expectSetAsideLine(int station)
{
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^EQ #%1 is set aside uncharged, its card session not "
                                          "known; its session had run 00:10:00 when ")
                               .arg(station, 2, 10, QLatin1Char('0'))));
}

} // namespace

Q_DECLARE_METATYPE(Close)
Q_DECLARE_METATYPE(Charge)

class TestConsole : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConsoleFixture> m_t;
    std::unique_ptr<platform::FakeSessionEndRequests> m_sessionEnd;
    std::unique_ptr<platform::FakeTerminationRequests> m_signals;
    std::unique_ptr<platform::FakeTerminationRequests> m_shutdown;

    // A close of the given kind, answered Yes where it asks; false when the console stayed.
    bool close(Console &c, Close kind)
    {
        switch (kind) {
        case Close::Window:
            m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
            if (!c.Form_QueryUnload())
                return false;
            c.Form_Unload();
            return true;
        case Close::SessionAsking:
            m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
            return m_sessionEnd->request(true);
        case Close::SessionSilent:
            return m_sessionEnd->request(false);
        case Close::Signal:
            m_signals->request();
            return true;
        case Close::Shutdown:
            m_shutdown->request();
            return true;
        }
        return false;
    }

    // The exit steps ran exactly once: one charge, one closed day, the stations stopped.
    void verifyExitStepsRanOnce(Console &c, const QSignalSpy &ended)
    {
        QCOMPARE(m_t->cardSessionClosing.closedStations, QList<int> { 1 });
        QCOMPARE(m_t->dailyLog.calls,
                 QStringList({ QStringLiteral("Controlar -1"),
                               QStringLiteral("Registrar 2026-12-14"),
                               QStringLiteral("Controlar 0") }));
        QCOMPARE(c.state().cronometro(1).Detenido, -1);
        QVERIFY(!c.TmrContador().isActive() && !c.TmrSeguridad().isActive());
        QCOMPARE(ended.count(), 1);
    }

    // Charges station 1, selected, in the way given; false when the console refused to close.
    bool chargeStation1(Console &c, Charge charge)
    {
        switch (charge) {
        case Charge::CountdownEnd:
            m_t->clock.advanceSeconds(1);
            c.TmrContador_Timer();
            break;
        case Charge::Stop:
            c.commands().CmdPause_Click();
            break;
        case Charge::Delete:
            m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
            c.commands().CmdDel_Click();
            break;
        case Charge::Restart:
            c.commands().CmdReset_Click();
            break;
        case Charge::ProgrammedTime:
            c.programmedTime().setListIndex(3);
            break;
        case Charge::Move:
            c.state().CronometroOrigen = 1;
            c.commands().CmdPC_Click(2);
            break;
        case Charge::Exit:
            return close(c, Close::Window);
        }
        return true;
    }

    // A console started at `now` on a real daily log, made anew in `log`, whose clock has run
    // once.
    Console &startOnDailyLog(std::optional<DailyLogFile> &log, const QDateTime &now)
    {
        m_t->clock.setNow(now);
        log.emplace(m_t->clock, m_t->messageBoxes, m_t->program(), m_t->newTables().state);
        m_t->dailyLogPart = &*log;
        Console &c = m_t->consoleOnTables();
        if (!c.Form_Load())
            qFatal("start-up failed");
        c.TmrContador_Timer();
        return c;
    }

    // Record k of the daily log: its day, running time, total and closing time.
    static QString dayRecord(const DailyLogFile &log, qint64 k)
    {
        shared::RecordFile file(RegistroCronometro::kLength);
        RegistroCronometro r;
        if (!file.open(log.path()) || file.read(k, r) != shared::ReadResult::Read)
            r.Tiempo = text("unreadable");
        return QStringLiteral("%1|%2|%3|%4:%5")
            .arg(r.Tiempo.isDate()
                     ? shared::momentFromSerial(r.Tiempo.date())->date().toString(Qt::ISODate)
                     : r.Tiempo.text(),
                 r.Limite.text(),
                 shared::amountText(r.Valor))
            .arg(r.PosX)
            .arg(r.PosY);
    }

    // A started console whose clock has run once, over the given station file.
    Console &running(const QList<RegistroCronometro> &stations)
    {
        writeStations(m_t->program(), stations);
        Console &c = m_t->nueva();
        if (!c.Form_Load())
            qFatal("start-up failed");
        c.TmrContador_Timer();
        return c;
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_t = std::make_unique<ConsoleFixture>();
        m_sessionEnd = std::make_unique<platform::FakeSessionEndRequests>();
        m_signals = std::make_unique<platform::FakeTerminationRequests>();
        m_shutdown = std::make_unique<platform::FakeTerminationRequests>();
        QVERIFY(m_t->dir.isValid());
        QVERIFY(QDir().mkpath(m_t->desktop()));
    }

    void firstRunMakesTheFoldersAndFiles()
    {
        Console &c = m_t->nueva();
        QVERIFY(c.Form_Load());

        const QMap<QString, QByteArray> made = snapshot(m_t->program());
        QCOMPARE(made.keys(),
                 QStringList({ QStringLiteral("Iconos/"),
                               QStringLiteral("Kronel Léame.txt"),
                               QStringLiteral("Multimedia/"),
                               QStringLiteral("Multimedia/Equipos/"),
                               QStringLiteral("Multimedia/Fondos/"),
                               QStringLiteral("Multimedia/Kronel.DAT"),
                               QStringLiteral("Multimedia/Sonidos/"),
                               QStringLiteral("Objetos/"),
                               QStringLiteral("Recursos/"),
                               QStringLiteral("Recursos/Historial/"),
                               QStringLiteral("Recursos/Kronel.DTL"),
                               QStringLiteral("Recursos/Kronel.EMP"),
                               QStringLiteral("Recursos/Kronel.HFC"),
                               QStringLiteral("Recursos/Kronel.INI"),
                               QStringLiteral("Recursos/Kronel.MND"),
                               QStringLiteral("Recursos/Kronel.RJE"),
                               QStringLiteral("Recursos/Kronel.XTR"),
                               QStringLiteral("Recursos/Prepago/") }));
        QCOMPARE(made.value(QStringLiteral("Kronel Léame.txt")),
                 shared::readWholeFile(QStringLiteral(KRONEL_TEST_DATA "/timekeeping/leame.txt")));
        QVERIFY(made.value(QStringLiteral("Recursos/Kronel.INI")).isEmpty());
        QVERIFY(made.value(QStringLiteral("Recursos/Kronel.HFC")).isEmpty());
        QVERIFY(made.value(QStringLiteral("Multimedia/Kronel.DAT")).isEmpty());
        QCOMPARE(snapshot(m_t->desktop()).keys(), QStringList { QStringLiteral("Kronel.desktop") });
        QCOMPARE(m_t->messageBoxes.calls().size(), 1); // the welcome
        QCOMPARE(m_t->launcher.starts().size(), 1); // the read-me in Notepad
        QCOMPARE(c.state().CronometrosCreados(), 0);
        QCOMPARE(int(c.state().UltimoSegundo), 60);
        // The start-up opens the day in the daily log.
        QCOMPARE(m_t->dailyLog.calls, QStringList { QStringLiteral("Controlar -1") });
        QCOMPARE(c.state().openDay, QDate(2026, 12, 14));
        QCOMPARE(c.state().HoraApertura, QStringLiteral("09:30"));
        QCOMPARE(c.state().TiempoApertura, 0);
        QVERIFY(c.TmrSeguridad().isActive() && c.TmrContador().isActive());
        QVERIFY(!c.remoteCommands().TmrMode().isActive());

        // The next start finds everything and changes nothing.
        m_t->nueva();
        QVERIFY(m_t->console->Form_Load());
        QCOMPARE(snapshot(m_t->program()), made);
        QCOMPARE(m_t->messageBoxes.calls().size(), 1);
        QCOMPARE(m_t->launcher.starts().size(), 1);
    }

    void unreadStationsAreSetAsideAndTold_data()
    {
        QTest::addColumn<bool>("sessionsReadable");
        QTest::addColumn<QList<bool>>("live");
        QTest::addColumn<QString>("text");
        QTest::newRow("a station record and a card session")
            << true << QList { true, false, true, false }
            << kStation2Unread
                + QStringLiteral("\n\nLos datos de tarjeta prepago de EQ #04 en "
                                 "'Recursos\\Kronel.USS' están dañados, y no se sabe si su sesión "
                                 "en marcha era de tarjeta: el cronómetro quedó apartado, como "
                                 "eliminado, sin cobrar su sesión. Para cobrarla: EQ #04 empezó "
                                 "el <start> y llevaba 00:10:00.\n\nUna copia de "
                                 "'Multimedia\\Kronel.DAT' tal como estaba se guardó en "
                                 "'Multimedia\\Kronel.DAT.damaged'.\nUna copia de "
                                 "'Recursos\\Kronel.USS' tal como estaba se guardó en "
                                 "'Recursos\\Kronel.USS.damaged'.");
        QTest::newRow("no card session readable") << false << QList { false, false, false, false }
                                                  << kStation2Unread
                + QStringLiteral("\n\nLos datos de tarjeta prepago de EQ #01, EQ #03 y EQ #04 en "
                                 "'Recursos\\Kronel.USS' están dañados, y no se sabe si sus "
                                 "sesiones en marcha eran de tarjeta: los cronómetros quedaron "
                                 "apartados, como eliminados, sin cobrar sus sesiones. Para "
                                 "cobrarlas: EQ #01 empezó el <start> y llevaba 00:10:00; EQ #03 "
                                 "empezó el <start> y llevaba 00:10:00; EQ #04 empezó el <start> "
                                 "y llevaba 00:10:00.\n\nUna copia de 'Multimedia\\Kronel.DAT' tal "
                                 "como estaba se guardó en "
                                 "'Multimedia\\Kronel.DAT.damaged'.\nNo se pudo guardar una copia "
                                 "de 'Recursos\\Kronel.USS' tal como estaba.");
    }
    // A running station whose record or card session cannot be read is set aside: its slot holds
    // no card session, so that neither cash nor a card is charged for it. Once the window shows,
    // the operator reads which stations went, the newest charge of a damaged record's station,
    // the start and time of a session that went uncharged, and where the files as they were are
    // kept, each named from the program folder.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void unreadStationsAreSetAsideAndTold()
    {
        QFETCH(bool, sessionsReadable);
        QFETCH(QList<bool>, live);
        QFETCH(QString, text);
        // Station 2's record is damaged, and station 4's card session; station 3 runs on a card.
        const QByteArray cash = bytesOf({ estacion(600) });
        QVERIFY(QDir(m_t->program()).mkpath(QStringLiteral("Multimedia")));
        QVERIFY(shared::saveWholeFile(stationFile(m_t->program()),
                                      cash + QByteArray(47, 'A')
                                          + bytesOf({ estacion(600, 3600), estacion(600, 3600) })));
        RegistroTarjeta card = tarjeta("909", 60);
        card.NumeroTarjeta = 909;
        const RegistroTarjeta none = StationDetails::noSession();
        const QByteArray sessions = *none.encode() + *card.encode() + *card.encode()
            + QByteArray(183, 'A') + none.encode()->repeated(11);
        const QString uss = StationDetails(m_t->program()).cardSessionPath();
        QVERIFY(QDir().mkpath(QFileInfo(uss).path()));
        if (sessionsReadable)
            QVERIFY(shared::saveWholeFile(uss, sessions));
        else
            QVERIFY(QDir().mkdir(uss));
        warnings::expectFileFailure("read record 2 of", QStringLiteral("Kronel.DAT"));
        warnings::expectFileFailure(sessionsReadable ? "read record 4 of" : "read",
                                    QStringLiteral("Kronel.USS"));
        for (int station = 1; station <= 4; ++station) {
            if (station != 2 && !live[station - 1])
                expectSetAsideLine(station);
        }
        QVERIFY(writeStation2History(m_t->program()));
        text = withStart(m_t->program(), 600, text);

        Console &c = m_t->nueva();
        QVERIFY(c.Form_Load());
        m_t->messageBoxes.clear();
        QList<bool> loaded;
        for (int station = 1; station <= 4; ++station) {
            loaded << c.state().isLive(station);
            QCOMPARE(m_t->tables->details.hasCardSession(station),
                     sessionsReadable && station == 3);
        }
        QCOMPARE(loaded, live);
        QTRY_COMPARE(m_t->messageBoxes.calls().size(), 1);
        const auto &told = m_t->messageBoxes.calls().constFirst();
        QCOMPARE(told.title, QStringLiteral("Kronel - Cronómetros Apartados"));
        QCOMPARE(told.text, text);
        QCOMPARE(told.icon, MessageBoxes::Icon::Exclamation);
        if (sessionsReadable)
            QCOMPARE(shared::readWholeFile(uss + QStringLiteral(".damaged")), sessions);
    }

    void stoppedStationsAreNeverToldUncharged_data()
    {
        QTest::addColumn<QByteArray>("stations");
        QTest::addColumn<QByteArray>("sessions");
        QTest::addColumn<QStringList>("failures"); // step, then the file's name
        QTest::addColumn<bool>("dropped"); // station 3's card session
        QTest::addColumn<QList<int>>("disowned"); // by the card file
        QTest::addColumn<QList<bool>>("live");
        QTest::addColumn<QString>("text"); // empty: nothing told

        const QByteArray stopped = bytesOf({ estacion(600, std::nullopt, -1) });
        const QByteArray none = *StationDetails::noSession().encode();
        RegistroTarjeta card = tarjeta("909", 9999);
        card.NumeroTarjeta = 1;
        const QByteArray session = *card.encode();
        const QByteArray damaged(183, 'A');
        QTest::newRow("closed, then a station record and a card session cut")
            << stopped.repeated(4) + QByteArray(47, 'A')
            << none.repeated(2) + damaged + none.repeated(12)
            << QStringList { "read record 5 of", "Kronel.DAT", "read record 3 of", "Kronel.USS" }
            << true << QList<int>() << QList { true, true, true, true, false }
            << QStringLiteral("El registro de EQ #05 en 'Multimedia\\Kronel.DAT' está dañado: el "
                              "cronómetro quedó apartado, como eliminado, y no se sabe si su "
                              "última sesión se cobró. Su historial no registra ninguna sesión: "
                              "la sesión apartada no se cobró.\n\nUna copia de "
                              "'Multimedia\\Kronel.DAT' tal como estaba se "
                              "guardó en 'Multimedia\\Kronel.DAT.damaged'.");
        QTest::newRow("closed, then two station records cut")
            << stopped + QByteArray(47, 'A') + stopped.repeated(2) + QByteArray(47, 'A')
            << none.repeated(15)
            << QStringList { "read record 2 of", "Kronel.DAT", "read record 5 of", "Kronel.DAT" }
            << false << QList<int>() << QList { true, false, true, true, false }
            << QStringLiteral("Los registros de EQ #02 y EQ #05 en 'Multimedia\\Kronel.DAT' están "
                              "dañados: los cronómetros quedaron apartados, como eliminados, y no "
                              "se sabe si sus últimas sesiones se cobraron. Última sesión del "
                              "historial de cada uno: EQ #02 (14-DIC-26 -- 22:10, de 00:20, por $ "
                              "2000) y EQ #05 (ninguna). Una sesión apartada posterior a la suya "
                              "no se cobró.\n\nUna copia de 'Multimedia\\Kronel.DAT' tal como "
                              "estaba se guardó en 'Multimedia\\Kronel.DAT.damaged'.");
        QTest::newRow("closed, then a card session cut")
            << stopped.repeated(5) << none.repeated(2) + damaged + none.repeated(12)
            << QStringList { "read record 3 of", "Kronel.USS" } << true << QList<int>()
            << QList { true, true, true, true, true } << QString();
        QTest::newRow("a card session on cash time")
            << bytesOf({ estacion(600) }) + stopped.repeated(4) << session + none.repeated(14)
            << QStringList { "believe record 1 of", "Kronel.USS" } << false << QList { 1 }
            << QList { false, true, true, true, true }
            << QStringLiteral("Los datos de tarjeta prepago de EQ #01 en 'Recursos\\Kronel.USS' "
                              "están dañados, y no se sabe si su sesión en marcha era de tarjeta: "
                              "el cronómetro quedó apartado, como eliminado, sin cobrar su sesión. "
                              "Para cobrarla: EQ #01 empezó el <start> y llevaba 00:10:00.\n\nUna "
                              "copia de 'Recursos\\Kronel.USS' tal como estaba se guardó en "
                              "'Recursos\\Kronel.USS.damaged'.");
    }
    // A stopped station was charged when it stopped: a damaged card session of it leaves it as
    // it stands, without the card, and nobody is told that it went uncharged. A station whose
    // own record is damaged may have been charged: the operator reads the newest entry of its
    // history.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void stoppedStationsAreNeverToldUncharged()
    {
        QFETCH(QByteArray, stations);
        QFETCH(QByteArray, sessions);
        QFETCH(QStringList, failures);
        QFETCH(bool, dropped);
        QFETCH(QList<int>, disowned);
        QFETCH(QList<bool>, live);
        QFETCH(QString, text);
        QVERIFY(QDir(m_t->program()).mkpath(QStringLiteral("Multimedia")));
        QVERIFY(QDir(m_t->program()).mkpath(QStringLiteral("Recursos")));
        QVERIFY(shared::saveWholeFile(stationFile(m_t->program()), stations));
        QVERIFY(shared::saveWholeFile(StationDetails(m_t->program()).cardSessionPath(), sessions));
        for (qsizetype i = 0; i + 1 < failures.size(); i += 2)
            warnings::expectFileFailure(qPrintable(failures.at(i)), failures.at(i + 1));
        if (dropped)
            QTest::ignoreMessage(QtWarningMsg,
                                 "The card session of EQ #03, which could not be read, is "
                                 "dropped: the station is stopped, its session charged");
        for (const int station : disowned)
            expectSetAsideLine(station);
        QVERIFY(writeStation2History(m_t->program()));
        text = withStart(m_t->program(), 600, text);

        Console &c = m_t->nueva();
        m_t->cardSessionClosing.disowned = disowned;
        QVERIFY(c.Form_Load());
        m_t->messageBoxes.clear();
        QList<bool> loaded;
        for (int station = 1; station <= 5; ++station) {
            loaded << c.state().isLive(station);
            QVERIFY(!m_t->tables->details.hasCardSession(station));
        }
        QCOMPARE(loaded, live);
        QCOMPARE(c.state().cronometro(3).Detenido, -1);
        QCoreApplication::processEvents();
        if (text.isEmpty()) {
            QVERIFY(m_t->messageBoxes.calls().isEmpty());
            return;
        }
        QCOMPARE(m_t->messageBoxes.calls().size(), 1);
        QCOMPARE(m_t->messageBoxes.calls().constFirst().text, text);
    }

    void invoiceSettingsLoadAfterTheTablesBeforeTheList()
    {
        writeStations(m_t->program(), { estacion(10), estacion(20, 600) });
        Console &c = m_t->nueva();
        int stationsThen = -1;
        qsizetype listThen = -1;
        m_t->invoices.onLoad = [&] {
            stationsThen = c.state().CronometrosCreados();
            listThen = c.programmedTime().LstMinSleep().size();
        };
        QVERIFY(c.Form_Load());
        QCOMPARE(m_t->invoices.loads, 1);
        QCOMPARE(stationsThen, 2);
        QCOMPARE(listThen, 0);
        QVERIFY(!c.programmedTime().LstMinSleep().isEmpty());
    }

    void roomPictureAfterTheInvoiceSettingsBeforeTheList()
    {
        writeStations(m_t->program(), { estacion(10), estacion(20, 600) });
        Console &c = m_t->nueva();
        int invoicesThen = -1;
        qsizetype listThen = -1;
        QObject::connect(&c.roomBackground(), &RoomBackground::changed, &c, [&] {
            invoicesThen = m_t->invoices.loads;
            listThen = c.programmedTime().LstMinSleep().size();
        });
        QVERIFY(c.Form_Load());
        QCOMPARE(invoicesThen, 1);
        QCOMPARE(listThen, 0);
    }

    // The alarm list's template comes after the currency symbol, before the rate tables.
    void alarmListAfterTheCurrencyBeforeTheTables()
    {
        Console &c = m_t->nueva();
        bool currencyThen = false;
        bool ratesThen = true;
        m_t->alarm.onCreate = [&] {
            currencyThen = QFile::exists(
                QDir(m_t->program()).filePath(QStringLiteral("Recursos/Kronel.MND")));
            ratesThen = QFile::exists(
                QDir(m_t->program()).filePath(QStringLiteral("Recursos/Kronel.EMP")));
        };
        QVERIFY(c.Form_Load());
        QCOMPARE(m_t->alarm.created, 1);
        QVERIFY(currencyThen);
        QVERIFY(!ratesThen);
    }

    void startUpSound()
    {
        QVERIFY(QDir(m_t->program()).mkpath(QStringLiteral("Multimedia/Sonidos")));
        QFile cue(
            QDir(m_t->program()).filePath(QStringLiteral("Multimedia/Sonidos/Kronel-15.wav")));
        QVERIFY(cue.open(QIODevice::WriteOnly));
        QVERIFY(m_t->nueva().Form_Load());
        QCOMPARE(m_t->sound.cues().size(), 1);
        QVERIFY(m_t->sound.cues().first().path.endsWith(u"Kronel-15.wav"));
    }

    void secondCopyIsRefusedAndTouchesNothing()
    {
        m_t->processList.setNames(
            { QStringLiteral("Kronel"), QStringLiteral("bash"), QStringLiteral("kronel") });
        Console &c = m_t->nueva();
        QVERIFY(!c.Form_Load());
        QVERIFY(c.anotherCopyRuns());
        QVERIFY(snapshot(m_t->program()).isEmpty());
        QVERIFY(snapshot(m_t->desktop()).isEmpty());
        QVERIFY(m_t->messageBoxes.calls().isEmpty());
        QVERIFY(!c.TmrContador().isActive() && !c.TmrSeguridad().isActive());
        QVERIFY(c.Form_QueryUnload());
        QVERIFY(m_t->messageBoxes.calls().isEmpty());
    }

    void writeProtectedFolderEndsTheStart()
    {
        QVERIFY(QDir(m_t->program()).mkdir(QStringLiteral("Kronel Léame.txt")));
        Console &c = m_t->nueva();
        warnings::expectFileFailure("save", QStringLiteral("Kronel Léame.txt"));
        QVERIFY(!c.Form_Load());
        QVERIFY(!c.anotherCopyRuns());
        QCOMPARE(snapshot(m_t->program()).keys(),
                 QStringList { QStringLiteral("Kronel Léame.txt/") });
        QCOMPARE(m_t->messageBoxes.calls().size(), 1);
        QCOMPARE(m_t->messageBoxes.calls().first().title,
                 QStringLiteral("Kronel - Imposible Continuar"));
        QVERIFY(c.Form_QueryUnload());
        QCOMPARE(m_t->messageBoxes.calls().size(), 1);
    }

    void savesEveryFiveSecondsWithCommandsWhileTmrModeRuns()
    {
        Console &c = running({ estacion(10), estacion(20, 600) });
        c.state().cronometro(2).Comando = 2;
        c.remoteCommands().TmrMode().start();
        c.TmrSeguridad_Timer();
        QList<RegistroCronometro> expected = { estacion(11), estacion(21, 600) };
        expected[1].Comando = 2;
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), bytesOf(expected));

        const QSignalSpy ticked(&c.remoteCommands(), &timekeeping::RemoteCommandSender::expired);
        c.remoteCommands().TmrMode_Timer();
        QVERIFY(!c.remoteCommands().TmrMode().isActive());
        QCOMPARE(ticked.size(), 1);
        c.TmrSeguridad_Timer();
        expected[1].Comando = 0;
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), bytesOf(expected));
    }

    // A folder in place of the shared station file fails its read and its save at every
    // five-second save: each is noted once, under the console's own category, until the file is
    // read and saved again, and once more when it fails anew. The card sessions, saved every
    // minute, fail the same way.
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void aFailingSaveIsNotedOncePerStepAndFile()
    {
        Console &c = running({ estacion(10) });
        const QString stations = stationFile(m_t->program());
        const QString sessions = m_t->tables->details.cardSessionPath();
        const auto saves = [this, &c](int n) {
            for (int i = 0; i < n; ++i) {
                c.TmrSeguridad_Timer();
                m_t->tables->details.CopiarSesionTarjeta();
            }
        };
        // NOLINTNEXTLINE(readability-function-cognitive-complexity)
        const auto verifyNotedOnce = [&](const QStringList &lines) {
            const QString start = QStringLiteral("kronel.timekeeping: Could not ");
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.at(0),
                     start + QStringLiteral("read \"") + stations
                         + QStringLiteral("\": It is a folder"));
            QVERIFY2(lines.at(1).startsWith(start + QStringLiteral("save \"") + stations + u'"'),
                     qPrintable(lines.at(1)));
            QVERIFY2(lines.at(2).startsWith(start + QStringLiteral("save \"") + sessions + u'"'),
                     qPrintable(lines.at(2)));
        };
        LogLines log;
        QVERIFY(QFile::remove(stations) && QDir().mkdir(stations));
        QVERIFY(QDir().mkdir(sessions));
        saves(12);
        verifyNotedOnce(log.takeLines());

        QVERIFY(QDir().rmdir(stations) && QDir().rmdir(sessions));
        saves(2);
        QVERIFY(log.takeLines().isEmpty());

        QVERIFY(QFile::remove(stations) && QDir().mkdir(stations));
        QVERIFY(QFile::remove(sessions) && QDir().mkdir(sessions));
        saves(12);
        verifyNotedOnce(log.takeLines());
    }

    // The alarm and the printer counter are looked after in the 5-second save while they are on,
    // and their files that keep the outside programs running go at the exit.
    void alarmAndPrinterCounterFollowTheirSwitches_data()
    {
        QTest::addColumn<bool>("alarmOn");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<bool>("printerOn");
        QTest::newRow("both off") << false << false << false;
        QTest::newRow("alarm with its sound") << true << true << false;
        QTest::newRow("alarm without its sound") << true << false << false;
        QTest::newRow("printer counter") << false << false << true;
    }
    void alarmAndPrinterCounterFollowTheirSwitches()
    {
        QFETCH(bool, alarmOn);
        QFETCH(bool, soundOn);
        QFETCH(bool, printerOn);
        Console &c = running({ estacion(10) });
        QCOMPARE(m_t->alarm.created, 1);
        c.state().ImgAlarma = { alarmOn && !soundOn, alarmOn && soundOn };
        m_t->printerCounter.on = printerOn;
        c.TmrSeguridad_Timer();
        QCOMPARE(m_t->alarm.checks, alarmOn ? 1 : 0);
        QCOMPARE(m_t->printerCounter.runs, printerOn ? 1 : 0);
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();
        QCOMPARE(m_t->alarm.stops, alarmOn ? 1 : 0);
        QCOMPARE(m_t->printerCounter.markersRemoved, printerOn ? 1 : 0);
    }

    // With nothing moving, the clock's timer waits for the next second; an action or a save
    // brings back the 10 ms rhythm for a tick.
    void clockSleepsWhileNothingMoves()
    {
        Console &c = running({ estacion(10), estacion(20) });
        QCOMPARE(c.TmrContador().interval(), 1002);
        m_t->clock.advanceMs(250);
        c.TmrContador_Timer();
        QCOMPARE(c.TmrContador().interval(), 752);

        c.wake();
        QCOMPARE(c.TmrContador().interval(), 10);
        c.TmrContador_Timer();
        QCOMPARE(c.TmrContador().interval(), 752);
        c.TmrSeguridad_Timer();
        QCOMPARE(c.TmrContador().interval(), 10);
        c.TmrContador_Timer();
        QCOMPARE(c.TmrContador().interval(), 752);
        QVERIFY(c.TmrContador().isActive());
    }

    // A selected station keeps the 10 ms rhythm; deselected, it lasts while the panel's labels
    // slide back.
    void aSelectionKeepsTheRhythmUntilTheSlidesEnd()
    {
        Console &c = running({ estacion(10), estacion(20) });
        m_t->clock.advanceMs(250);
        c.commands().CmdPC_Click(1);
        c.wake();
        for (int i = 0; i < 20; ++i)
            c.TmrContador_Timer();
        QCOMPARE(c.TmrContador().interval(), 10);
        c.panel().Form_Click();
        c.wake();
        QList<int> intervals;
        for (int i = 0; i < 7; ++i) {
            c.TmrContador_Timer();
            intervals.append(c.TmrContador().interval());
        }
        // The function labels take six ticks back behind the panel.
        QCOMPARE(intervals, QList<int>({ 10, 10, 10, 10, 10, 752, 752 }));
        QVERIFY(c.TmrContador().isActive());
    }

    void exitStopsChargesAndSaves()
    {
        Console &c = running({ estacion(100), estacion(50, std::nullopt, -1), deletedStation(0) });
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();

        // Only the running station is charged: its history gets the session.
        QVERIFY(QFile::exists(c.histories().historyPath(1)));
        QVERIFY(!QFile::exists(c.histories().historyPath(2)));
        QVERIFY(!QFile::exists(c.histories().historyPath(3)));
        QCOMPARE(m_t->cardSessionClosing.closedStations, QList<int> { 1 });
        QCOMPARE(c.state().boton(1).BackColor, colores::Detenido);
        // 1 min 41 s falls in the default rates' 15-minute bracket.
        RegistroCronometro charged = estacion(101, std::nullopt, -1);
        charged.Valor = shared::Currency::fromUnits(1000);
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(),
                 bytesOf({ charged, estacion(50, std::nullopt, -1), deletedStation(0) }));
        QCOMPARE(QFileInfo(m_t->tables->details.cardSessionPath()).size(), 15 * 183);
        QCOMPARE(
            m_t->avatars.calls,
            QStringList({ QStringLiteral("CargarAvatares"), QStringLiteral("CopiarAvatares") }));
        QCOMPARE(m_t->avatars.shownAvatars, QList<int>({ 1, 2, 3 }));
        QCOMPARE(m_t->dailyLog.calls,
                 QStringList({ QStringLiteral("Controlar -1"),
                               QStringLiteral("Registrar 2026-12-14"),
                               QStringLiteral("Controlar 0") }));
        QVERIFY(!c.TmrContador().isActive() && !c.TmrSeguridad().isActive()
                && !c.remoteCommands().TmrMode().isActive());
    }

    void aChargeLandsBehindTheSavedStop_data()
    {
        QTest::addColumn<Charge>("charge");
        QTest::newRow("end of a countdown") << Charge::CountdownEnd;
        QTest::newRow("stop") << Charge::Stop;
        QTest::newRow("delete") << Charge::Delete;
        QTest::newRow("restart on unlimited time") << Charge::Restart;
        QTest::newRow("new programmed time") << Charge::ProgrammedTime;
        QTest::newRow("move") << Charge::Move;
        QTest::newRow("exit") << Charge::Exit;
    }
    // Whatever charges a card session on station 1, the shared station file no longer shows
    // that session running once its history entry is written: a console killed after the entry
    // would otherwise count the session on and charge it again.
    void aChargeLandsBehindTheSavedStop()
    {
        QFETCH(Charge, charge);
        Console &c = running({ estacion(1198, 1200), estacion(50, std::nullopt, -1) });
        m_t->tables->details.cardSession(1) = tarjeta("C9", 20);
        // The station file after each write that lands once the station's entry is written.
        QList<RegistroCronometro> stored;
        m_t->tables->charges.setInterruption([&] {
            if (QFile::exists(m_t->console->histories().historyPath(1))
                && m_t->lastEntry(1).has_value())
                stored.append(storedStation(m_t->program(), 1));
            return true;
        });
        c.commands().CmdPC_Click(1);
        QVERIFY(chargeStation1(c, charge));

        QCOMPARE(m_t->cardSessionClosing.closedStations, QList { 1 });
        QVERIFY(!stored.isEmpty());
        // A new session starts at minus one second.
        for (const RegistroCronometro &saved : std::as_const(stored))
            QVERIFY(saved.Detenido != 0 || !saved.Tiempo.isDate()
                    || shared::spanSeconds(saved.Tiempo.date()) < 0);
    }

    // The close records the open day under its own date: a close before any pass of the new day
    // (straight after a resume) closes yesterday first, before today's sessions are counted; a
    // clock set back over midnight does not reopen an earlier date that the log already holds.
    void exitClosesTheOpenDay_data()
    {
        QTest::addColumn<QDateTime>("closedAt");
        QTest::addColumn<QStringList>("closings"); // after the start's opening
        QTest::newRow("after midnight") << QDateTime(QDate(2026, 12, 15), QTime(7, 0, 0))
                                        << QStringList({ QStringLiteral("Registrar 2026-12-14"),
                                                         QStringLiteral("Controlar 0"),
                                                         QStringLiteral("Controlar -1"),
                                                         QStringLiteral("Registrar 2026-12-15"),
                                                         QStringLiteral("Controlar 0") });
        QTest::newRow("clock set back over midnight")
            << QDateTime(QDate(2026, 12, 13), QTime(23, 58, 0))
            << QStringList(
                   { QStringLiteral("Registrar 2026-12-14"), QStringLiteral("Controlar 0") });
    }
    void exitClosesTheOpenDay()
    {
        QFETCH(QDateTime, closedAt);
        QFETCH(QStringList, closings);
        Console &c = running({ estacion(100) });
        m_t->clock.setNow(closedAt);
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();
        QCOMPARE(m_t->dailyLog.calls, QStringList { QStringLiteral("Controlar -1") } + closings);
    }

    void answeringNoChangesNothing()
    {
        Console &c = running({ estacion(100) });
        const QByteArray before = shared::readWholeFile(stationFile(m_t->program())).value();
        m_t->messageBoxes.clear();
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::No);
        QVERIFY(!c.Form_QueryUnload());

        const auto &call = m_t->messageBoxes.calls().first();
        QCOMPARE(call.text, QStringLiteral("¿Desea realmente salir del programa?"));
        QCOMPARE(call.title, QStringLiteral("Kronel - Cerrar Aplicación"));
        QCOMPARE(call.icon, MessageBoxes::Icon::Exclamation);
        QCOMPARE(call.defaultButton, MessageBoxes::Answer::No);
        QCOMPARE(c.state().cronometro(1).Detenido, 0);
        QVERIFY(c.TmrContador().isActive());
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), before);
    }

    // Whichever close comes first runs the exit steps; any close after it asks nothing and runs
    // nothing again.
    void exitStepsRunOnce_data()
    {
        QTest::addColumn<Close>("first");
        QTest::addColumn<Close>("second");
        const QList<QPair<Close, const char *>> kinds = {
            { Close::Window, "window" },
            { Close::SessionAsking, "session end asking" },
            { Close::SessionSilent, "session end silent" },
            { Close::Signal, "signal" },
            { Close::Shutdown, "shutdown" },
        };
        for (const auto &[first, firstName] : kinds) {
            for (const auto &[second, secondName] : kinds)
                QTest::addRow("%s, then %s", firstName, secondName) << first << second;
        }
    }

    void exitStepsRunOnce()
    {
        QFETCH(Close, first);
        QFETCH(Close, second);
        Console &c = running({ estacion(100), estacion(50, std::nullopt, -1) });
        c.watchOutsideCloses(*m_sessionEnd, *m_signals, *m_shutdown);
        QSignalSpy ended(&c, &Console::ended);
        m_t->messageBoxes.clear();

        QVERIFY(close(c, first));
        verifyExitStepsRanOnce(c, ended);
        const bool asked = first == Close::Window || first == Close::SessionAsking;
        QCOMPARE(m_t->messageBoxes.calls().size(), asked ? 1 : 0);
        const QByteArray saved = shared::readWholeFile(stationFile(m_t->program())).value();
        const QByteArray history = shared::readWholeFile(c.histories().historyPath(1)).value();

        QVERIFY(close(c, second));
        verifyExitStepsRanOnce(c, ended);
        QCOMPARE(m_t->messageBoxes.calls().size(), asked ? 1 : 0);
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), saved);
        QCOMPARE(shared::readWholeFile(c.histories().historyPath(1)).value(), history);
    }

    // The desktop's session end asks where its session manager lets it; No keeps the session.
    void sessionEndAsksWhereItMay_data()
    {
        QTest::addColumn<bool>("mayAsk");
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("asked, Yes") << true << MessageBoxes::Answer::Yes << true;
        QTest::newRow("asked, No") << true << MessageBoxes::Answer::No << false;
        QTest::newRow("not allowed to ask") << false << MessageBoxes::Answer::No << true;
    }

    void sessionEndAsksWhereItMay()
    {
        QFETCH(bool, mayAsk);
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(bool, ends);
        Console &c = running({ estacion(100) });
        c.watchOutsideCloses(*m_sessionEnd, *m_signals, *m_shutdown);
        QSignalSpy ended(&c, &Console::ended);
        const QByteArray before = shared::readWholeFile(stationFile(m_t->program())).value();
        m_t->messageBoxes.clear();
        m_t->messageBoxes.setNextAnswer(answer);

        QCOMPARE(m_sessionEnd->request(mayAsk), ends);

        QCOMPARE(m_t->messageBoxes.calls().size(), mayAsk ? 1 : 0);
        if (mayAsk) {
            QCOMPARE(m_t->messageBoxes.calls().first().text,
                     QStringLiteral("¿Desea realmente salir del programa?"));
        }
        if (ends) {
            verifyExitStepsRanOnce(c, ended);
            return;
        }
        // Kept: the console goes on as before, and a later close still asks.
        QCOMPARE(c.state().cronometro(1).Detenido, 0);
        QVERIFY(c.TmrContador().isActive() && c.TmrSeguridad().isActive());
        QCOMPARE(m_t->dailyLog.calls, QStringList { QStringLiteral("Controlar -1") });
        QCOMPARE(ended.count(), 0);
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), before);
        QVERIFY(close(c, Close::Window));
        QCOMPARE(m_t->messageBoxes.calls().size(), 2);
        verifyExitStepsRanOnce(c, ended);
    }

    // A signal while the operator's question is open ends the console; the answer that comes
    // after it changes nothing.
    void signalWhileTheQuestionIsOpen()
    {
        Console &c = running({ estacion(100) });
        c.watchOutsideCloses(*m_sessionEnd, *m_signals, *m_shutdown);
        QSignalSpy ended(&c, &Console::ended);
        m_t->messageBoxes.setWhileAsking([this] { m_signals->request(); });
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::No);

        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();
        verifyExitStepsRanOnce(c, ended);
    }

    // The clock's pass hands control to pending events between stations: a close that comes
    // there waits for the pass to end, so the pass cannot count on after the exit steps (at
    // midnight it would open the day again after the exit closed it).
    void closeInTheMiddleOfAClockPass()
    {
        m_t->clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)));
        Console &c = running({ estacion(100), estacion(200) });
        c.watchOutsideCloses(*m_sessionEnd, *m_signals, *m_shutdown);
        QSignalSpy ended(&c, &Console::ended);
        m_t->clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0)));
        int handOvers = 0;
        m_t->pendingEvents.setCallback([&] {
            if (++handOvers == 1)
                m_signals->request();
        });

        c.TmrContador_Timer();

        QCOMPARE(handOvers, 2); // the pass went through both stations
        QCOMPARE(m_t->dailyLog.calls,
                 QStringList({ QStringLiteral("Controlar -1"),
                               QStringLiteral("Registrar 2026-12-13"),
                               QStringLiteral("Controlar 0"),
                               QStringLiteral("Controlar -1"),
                               QStringLiteral("Registrar 2026-12-14"),
                               QStringLiteral("Controlar 0") }));
        QCOMPARE(m_t->cardSessionClosing.closedStations, QList<int>({ 1, 2 }));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!c.TmrContador().isActive());
        // Both stations counted their second before they were charged.
        for (const int station : { 1, 2 }) {
            const RegistroCronometro saved = storedStation(m_t->program(), station);
            QCOMPARE(saved.Tiempo, span(station * 100 + 2));
            QCOMPARE(saved.Detenido, -1);
        }
    }

    // The real daily log over three runs: the first shutdown makes the log, a crash leaves the
    // next day open, the start after it closes that day under its own date, and midnight closes
    // the day it opened.
    // One story of three runs, told in order: split, the runs would lose what each left the next.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void dailyLogOverAShutdownACrashAndMidnight()
    {
        std::optional<DailyLogFile> log;
        const auto start
            = [&](const QDateTime &now) -> Console & { return startOnDailyLog(log, now); };
        const auto day = [&](qint64 k) { return dayRecord(*log, k); };

        writeStations(m_t->program(), { estacion(100) });
        Console &first = start(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 10)));
        QVERIFY(!QFile::exists(log->path()));
        m_t->clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 45, 0)));
        first.TmrContador_Timer();
        QVERIFY(close(first, Close::Window));
        QCOMPARE(QFileInfo(log->path()).size(), 47047);
        QCOMPARE(day(1),
                 shared::dateText(QDate(2026, 12, 13))
                     + QStringLiteral(" -- 09:30|00:01|1000|9:31"));
        QCOMPARE(day(2), QStringLiteral("          -- 00:00|     |0|0:0"));
        QCOMPARE(day(1001), QStringLiteral("|     |0|0:0"));

        start(QDateTime(QDate(2026, 12, 14), QTime(8, 0, 10)));
        QCOMPARE(day(1001), QStringLiteral("2026-12-14|     |0|0:0"));
        m_t->console.reset(); // a crash: no exit steps

        Console &third = start(QDateTime(QDate(2026, 12, 15), QTime(7, 0, 10)));
        QCOMPARE(day(1),
                 shared::dateText(QDate(2026, 12, 14)) + QStringLiteral(" -- 00:00|00:00|0|0:0"));
        QCOMPARE(day(2),
                 shared::dateText(QDate(2026, 12, 13))
                     + QStringLiteral(" -- 09:30|00:01|1000|9:31"));
        QCOMPARE(day(1001), QStringLiteral("2026-12-15|     |0|0:0"));

        m_t->clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
        third.TmrContador_Timer();
        m_t->clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0)));
        third.TmrContador_Timer();
        QCOMPARE(day(1),
                 shared::dateText(QDate(2026, 12, 15)) + QStringLiteral(" -- 07:00|00:01|0|7:1"));
        QCOMPARE(day(2),
                 shared::dateText(QDate(2026, 12, 14)) + QStringLiteral(" -- 00:00|00:00|0|0:0"));
        QCOMPARE(day(1001), QStringLiteral("2026-12-16|     |0|0:0"));
        QCOMPARE(third.state().HoraApertura, QStringLiteral("00:00"));
    }

    // A first run killed before it closed a day leaves no daily log, only the day's opening: the
    // next start closes that day from it, with what was charged in it, and the log goes on.
    void killedFirstRunIsClosedAtTheNextStart()
    {
        std::optional<DailyLogFile> log;
        const QDate installed(2026, 12, 13);
        // The countdown ends at the clock's first pass: charged on the first run.
        writeStations(m_t->program(), { estacion(599, 600) });
        startOnDailyLog(log, QDateTime(installed, QTime(9, 30, 10)));
        QCOMPARE(m_t->console->state().cronometro(1).Detenido, -1);
        QVERIFY(!QFile::exists(log->path()));
        m_t->console.reset(); // killed: no exit steps

        Console &second = startOnDailyLog(log, QDateTime(installed, QTime(18, 0, 10)));
        const QString date = shared::dateText(installed);
        QCOMPARE(dayRecord(*log, 1), date + QStringLiteral(" -- 00:00|00:00|1000|0:0"));
        QCOMPARE(dayRecord(*log, 1001), QStringLiteral("2026-12-13|     |0|0:0"));

        // The day's next record carries the first run's takings on.
        QVERIFY(close(second, Close::Window));
        QCOMPARE(dayRecord(*log, 1), date + QStringLiteral(" -- 18:00|00:00|1000|18:0"));
        QCOMPARE(dayRecord(*log, 2), date + QStringLiteral(" -- 00:00|00:00|1000|0:0"));
        QCOMPARE(dayRecord(*log, 1001), QStringLiteral("|     |0|0:0"));
    }

    void closeBeforeTheFirstTickWritesNothing()
    {
        writeStations(m_t->program(), { estacion(100) });
        Console &c = m_t->nueva();
        QVERIFY(c.Form_Load());
        const QMap<QString, QByteArray> before = snapshot(m_t->program());
        m_t->messageBoxes.clear();

        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();

        QVERIFY(m_t->messageBoxes.calls().isEmpty());
        QVERIFY(m_t->cardSessionClosing.closedStations.isEmpty());
        QCOMPARE(m_t->dailyLog.calls, QStringList { QStringLiteral("Controlar -1") });
        QCOMPARE(snapshot(m_t->program()), before);
    }
};

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
