#include "timekeeping/chargewrites.h"

#include "sales/cardsessioncloser.h"

#include "consolefixture.h"

#include "tests/warnings.h"

#include "shared/exchange.h"
#include "shared/recordfile.h"

#include "platform/plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace timekeeping;
using namespace fixture;
using platform::MessageBoxes;

namespace {

// The ways a session is charged, or its charge voided as it goes on.
enum class Path { CountdownEnd, Space, CardClosing, Continue, AddTime, MoveRunning, MoveStopped };

constexpr int kNoKill = 99;

// What the files hold once every session has been charged.
struct Count
{
    int charged = 0; // history entries that were not voided
    int cardMarked = 0; // of them, prepaid-card sessions
    int uses = 0; // records of the card use log
    qint32 cardMinutes = -2; // left on card 1 in the card file
    qint32 lastUseMinutes = -2; // left on the card by the newest use record
    QList<int> chargedOn; // the stations whose histories hold the charges
};

QString cardFile(const QString &program)
{
    return QDir(program).filePath(QStringLiteral("Recursos/Kronel.USR"));
}

QString useLog(const QString &program)
{
    return QDir(program).filePath(QStringLiteral("Recursos/Kronel.CTP"));
}

QString cardSessions(const QString &program)
{
    return QDir(program).filePath(QStringLiteral("Recursos/Kronel.USS"));
}

QList<RegistroTarjeta> cards(const QString &path)
{
    QList<RegistroTarjeta> records;
    shared::RecordFile file(RegistroTarjeta::kLength);
    if (!QFile::exists(path) || !file.open(path))
        return records;
    for (qint64 k = 1; k <= file.recordCount(); ++k) {
        RegistroTarjeta r;
        if (file.read(k, r) == shared::ReadResult::Read)
            records.append(r);
    }
    return records;
}

Count count(const QString &program)
{
    Count c;
    for (int station = 1; station <= 3; ++station) {
        StationHistories::readNewestFirst(StationHistories::historyPath(program, station),
                                          [&c, station](const shared::RegistroCronometro &entry) {
                                              const QString limite = entry.Limite.text();
                                              if (entry.Tiempo.text() == shared::kBlankStamp
                                                  || limite == QStringLiteral("00:00"))
                                                  return true;
                                              ++c.charged;
                                              c.chargedOn << station;
                                              if (limite.endsWith(u'%'))
                                                  ++c.cardMarked;
                                              return true;
                                          });
    }
    const QList<RegistroTarjeta> card = cards(cardFile(program));
    if (!card.isEmpty())
        c.cardMinutes = card.constFirst().MinutosDisponibles;
    const QList<RegistroTarjeta> uses = cards(useLog(program));
    c.uses = int(uses.size());
    if (!uses.isEmpty())
        c.lastUseMinutes = uses.constLast().MinutosDisponibles;
    return c;
}

// The counts as one line, so that a test compares them at once.
QString summary(const Count &c)
{
    return QStringLiteral("charged %1, on a card %2, card uses %3, minutes left %4 (use log %5)")
        .arg(c.charged)
        .arg(c.cardMarked)
        .arg(c.uses)
        .arg(c.cardMinutes)
        .arg(c.lastUseMinutes);
}

// Station 1's session sold a phone top-up and photocopies.
RegistroDetalle sessionExtras()
{
    RegistroDetalle d = RegistroDetalle::blank();
    d.Detalle = shared::FixedText(QStringLiteral("RECARGA         1      10000,00\r\n"
                                                 "FOTOCOPIA       5       2500,00\r\n")
                                      .leftJustified(RegistroDetalle::kDetalle));
    d.ValorExtras = shared::Currency::fromUnits(12500);
    return d;
}

// What the detail file holds for stations 1 to 3: the session's extras, a blank detail, or
// something else.
QStringList savedDetails(const QString &program)
{
    StationDetails saved(program);
    saved.CargarDetalle();
    QStringList held;
    for (int station = 1; station <= 3; ++station) {
        const RegistroDetalle &d = saved.detalle(station);
        held << (d == sessionExtras() ? QStringLiteral("extras")
                                      : (d == RegistroDetalle::blank() ? QStringLiteral("blank")
                                                                       : QStringLiteral("other")));
    }
    return held;
}

// The detail file as it holds a moved session's extras where the session was charged, and
// nowhere else.
QStringList extrasWhereCharged(const Count &found)
{
    QStringList expected(3, QStringLiteral("blank"));
    expected[found.chargedOn.value(0, 1) - 1] = QStringLiteral("extras");
    return expected;
}

// One session charged once; with card 1 on it, 40 of its 60 minutes left.
const QString kSessionOnce = summary({ 1, 0, 0, -2, -2, {} });
const QString kCardSessionOnce = summary({ 1, 1, 1, 40, 40, {} });

} // namespace

Q_DECLARE_METATYPE(Path)

// A console killed at each step of a charge, or of a void, and started again: the start completes
// the charge or drops it with the save that never came, so that once every session has stopped
// each is charged once, and the card file and its use log agree with the histories.
class TestChargeWrites : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConsoleFixture> m_t;
    std::unique_ptr<sales::CardSessionCloser> m_closer;
    int m_steps = 0;

    // A console over the program folder as it stands, its card sessions closed by the real card
    // subsystem; its clock has run once. `killRecoveryAfter` ends its start-up's completion of a
    // journal there.
    Console &start(int killRecoveryAfter = kNoKill)
    {
        ConsoleTables &tables = m_t->newTables();
        m_closer = std::make_unique<sales::CardSessionCloser>(m_t->program(),
                                                              m_t->clock,
                                                              m_t->messageBoxes,
                                                              tables.state,
                                                              tables.details,
                                                              tables.charges);
        m_t->cardSessionClosing.onClose = [this](int s) { m_closer->RegistrarConsumoTarjeta(s); };
        m_steps = 0;
        tables.charges.setInterruption(
            [this, killRecoveryAfter] { return ++m_steps < killRecoveryAfter; });
        Console &c = m_t->consoleOnTables();
        if (!c.Form_Load())
            qFatal("start-up failed");
        tables.charges.setInterruption({});
        m_t->messageBoxes.clear();
        c.TmrContador_Timer();
        return c;
    }

    // Station 1 runs 20 minutes (on card 1, 60 minutes loaded, for a card session); station 2 is
    // stopped.
    void setUp(Path path)
    {
        const bool card = path == Path::CardClosing;
        const std::optional<qint64> limite = path == Path::CountdownEnd
            ? std::optional<qint64>(1200)
            : (card ? std::optional<qint64>(3600) : std::nullopt);
        QVERIFY(writeStations(m_t->program(),
                              { estacion(path == Path::CountdownEnd ? 1198 : 1200, limite),
                                estacion(300, std::nullopt, -1) }));
        QVERIFY(QDir().mkpath(QDir(m_t->program()).filePath(QStringLiteral("Recursos"))));
        QList<RegistroTarjeta> sessions(ConsoleState::MaxCronometros, StationDetails::noSession());
        if (card) {
            RegistroTarjeta tarjeta1 = tarjeta("1234", 60);
            tarjeta1.NumeroTarjeta = 1;
            tarjeta1.MinutosCarga = 60;
            QVERIFY(shared::saveRecords(cardFile(m_t->program()),
                                        std::span<const RegistroTarjeta>(&tarjeta1, 1)));
            sessions[0] = tarjeta1;
        }
        QVERIFY(shared::saveRecords(cardSessions(m_t->program()),
                                    std::span<const RegistroTarjeta>(sessions)));
    }

    void act(Console &c, Path path)
    {
        switch (path) {
        case Path::CountdownEnd:
            m_t->clock.advanceSeconds(1);
            c.TmrContador_Timer();
            return;
        case Path::Space:
        case Path::CardClosing:
        case Path::Continue:
            c.commands().CmdPC_Click(1);
            c.commands().CmdPause_Click();
            return;
        case Path::AddTime:
            c.commands().CmdPC_Click(1);
            c.state().boton(1).Tag = true;
            c.programmedTime().LstMinSleep_ItemClick(0);
            return;
        case Path::MoveRunning:
        case Path::MoveStopped:
            c.state().CronometroOrigen = 1;
            c.commands().CmdPC_Click(2);
            return;
        }
    }

    // Stops every session and ends the console as the operator does.
    void closeAll(Console &c)
    {
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();
    }

private slots:
    void init() { m_t = newFixture(); }
    void cleanup()
    {
        m_t.reset();
        m_closer.reset();
    }

    void killedAfterStep_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<int>("killAfter"); // durable steps of the command's commit
        // The card use log ends in a fragment of a record whose write never finished.
        QTest::addColumn<bool>("useLogFragment");

        const QList<std::pair<const char *, Path>> paths {
            { "countdown end", Path::CountdownEnd }, { "Space", Path::Space },
            { "card closing", Path::CardClosing },   { "continue", Path::Continue },
            { "add time", Path::AddTime },           { "move running", Path::MoveRunning },
            { "move stopped", Path::MoveStopped },
        };
        for (const auto &[name, path] : paths) {
            for (int k = 1; k <= 6; ++k)
                QTest::addRow("%s, killed after step %d", name, k) << path << k << false;
            QTest::addRow("%s, not killed", name) << path << kNoKill << false;
        }
        for (int k = 1; k <= 6; ++k)
            QTest::addRow("card closing after a fragment, killed after step %d", k)
                << Path::CardClosing << k << true;
        QTest::addRow("card closing after a fragment, not killed")
            << Path::CardClosing << kNoKill << true;
    }
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void killedAfterStep()
    {
        QFETCH(Path, path);
        QFETCH(int, killAfter);
        QFETCH(bool, useLogFragment);
        setUp(path);
        if (useLogFragment)
            QVERIFY(shared::saveWholeFile(useLog(m_t->program()), QByteArray(100, '\x01')));
        const bool move = path == Path::MoveRunning || path == Path::MoveStopped;
        {
            Console &c = start();
            if (move) {
                m_t->tables->details.detalle(1) = sessionExtras();
                m_t->tables->details.CopiarDetalle(1);
            }
            // The paths that void a charge start from a session stopped and charged.
            if (path == Path::Continue || path == Path::AddTime || path == Path::MoveStopped) {
                c.commands().CmdPC_Click(1);
                c.commands().CmdPause_Click();
                QCOMPARE(count(m_t->program()).charged, 1);
            }
            m_steps = 0;
            m_t->tables->charges.setInterruption(
                [this, killAfter] { return ++m_steps < killAfter; });
            act(c, path);
        }
        // Killed: nothing more of that console runs.
        closeAll(start());

        QVERIFY(!QFile::exists(m_t->tables->charges.journalPath()));
        const Count found = count(m_t->program());
        QCOMPARE(summary(found), path == Path::CardClosing ? kCardSessionOnce : kSessionOnce);
        if (move)
            QCOMPARE(savedDetails(m_t->program()), extrasWhereCharged(found));
        if (useLogFragment)
            QCOMPARE(QFileInfo(useLog(m_t->program())).size(), RegistroTarjeta::kLength);
    }

    // A start killed while it completes the charges completes them at the next start, once.
    void killedWhileCompleting_data()
    {
        QTest::addColumn<int>("killRecoveryAfter");
        for (int k = 1; k <= 4; ++k)
            QTest::addRow("after step %d", k) << k;
    }
    void killedWhileCompleting()
    {
        QFETCH(int, killRecoveryAfter);
        setUp(Path::CardClosing);
        {
            Console &c = start();
            m_steps = 0;
            // Killed once the journal and the station file are saved.
            m_t->tables->charges.setInterruption([this] { return ++m_steps < 2; });
            act(c, Path::CardClosing);
        }
        start(killRecoveryAfter);
        closeAll(start());
        QCOMPARE(summary(count(m_t->program())), kCardSessionOnce);
    }

    // A station file that cannot be saved holds the charge back: a restart over the file last
    // saved lands it, with the table that shows the session stopped, never a second time. Once
    // the file can be saved again the charge lands with the next save.
    void unsavedTableHoldsTheCharge_data()
    {
        QTest::addColumn<bool>("savedLater");
        QTest::newRow("killed while the file cannot be saved") << false;
        QTest::newRow("saved at the next 5 s save") << true;
    }
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void unsavedTableHoldsTheCharge()
    {
        QFETCH(bool, savedLater);
        setUp(Path::Space);
        const QString table = stationFile(m_t->program());
        const QString aside = table + QStringLiteral(".aside");
        {
            Console &c = start();
            QVERIFY(QFile::rename(table, aside));
            QVERIFY(QDir().mkdir(table));
            // The station file is read and then saved in vain.
            for (int i = 0; i < 2; ++i)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("Kronel.DAT")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("charges wait")));
            act(c, Path::Space);
            QCOMPARE(count(m_t->program()).charged, 0);
            // Every 5 s save tries again in vain, and says nothing more of it.
            for (int i = 0; i < 3; ++i)
                c.TmrSeguridad_Timer();
            QCOMPARE(count(m_t->program()).charged, 0);
            QVERIFY(QDir().rmdir(table));
            QVERIFY(QFile::rename(aside, table));
            if (savedLater) {
                c.TmrSeguridad_Timer();
                QCOMPARE(count(m_t->program()).charged, 1);
            }
        }
        closeAll(start());
        QCOMPARE(count(m_t->program()).charged, 1);
    }

    // A move held back by a station table that cannot be saved keeps its details back with it: a
    // kill then leaves the session and its extras on the station that the saved table shows
    // running it.
    void unsavedTableHoldsTheMove()
    {
        setUp(Path::MoveRunning);
        const QString table = stationFile(m_t->program());
        const QString aside = table + QStringLiteral(".aside");
        {
            Console &c = start();
            m_t->tables->details.detalle(1) = sessionExtras();
            m_t->tables->details.CopiarDetalle(1);
            QVERIFY(QFile::rename(table, aside));
            QVERIFY(QDir().mkdir(table));
            // The station file is read and then saved in vain.
            for (int i = 0; i < 2; ++i)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("Kronel.DAT")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("charges wait")));
            act(c, Path::MoveRunning);
            // A save of the detail that the session took along waits with the move: written
            // now, it would put the extras on both stations until the move lands.
            m_t->tables->details.CopiarDetalle(2);
            QCOMPARE(savedDetails(m_t->program()), QStringList({ "extras", "blank", "blank" }));
        }
        QVERIFY(QDir().rmdir(table));
        QVERIFY(QFile::rename(aside, table));
        closeAll(start());
        const Count found = count(m_t->program());
        QCOMPARE(summary(found), kSessionOnce);
        QCOMPARE(savedDetails(m_t->program()), extrasWhereCharged(found));
    }

    // Charges that wait for a station file that cannot be saved: the operator is told once, and
    // again at the close, where the charges stay in the journal. The next start lands them once
    // over the table that they were made over, or over none; over any other table (the folder
    // still there, or a table that someone put back from elsewhere) they go, and the operator is
    // told whose went.
    void waitingChargesOutliveTheConsole_data()
    {
        // "closed" by the operator, "signalled" from outside (nobody to read a box), "killed"
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("tableThen"); // "none", "made over", "folder", "other"
        QTest::addColumn<bool>("landed");

        for (const char *end : { "closed", "killed" }) {
            QTest::addRow("%s, the folder removed", end) << end << "none" << true;
            QTest::addRow("%s, the last table back", end) << end << "made over" << true;
            QTest::addRow("%s, the folder left", end) << end << "folder" << false;
            QTest::addRow("%s, another table", end) << end << "other" << false;
        }
        QTest::newRow("signalled, the folder removed") << "signalled"
                                                       << "none" << true;
    }
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void waitingChargesOutliveTheConsole()
    {
        QFETCH(QString, end);
        QFETCH(QString, tableThen);
        QFETCH(bool, landed);
        setUp(Path::Space);
        const QString table = stationFile(m_t->program());
        const QString aside = table + QStringLiteral(".aside");
        const QString waitTitle = QStringLiteral("Kronel - Cobros en Espera");
        {
            Console &c = start();
            // The console saves its table: the one its charges are then made over.
            m_t->clock.advanceSeconds(5);
            c.TmrContador_Timer();
            c.TmrSeguridad_Timer();
            QVERIFY(QFile::rename(table, aside));
            QVERIFY(QDir().mkdir(table));
            // The station file is read and then saved in vain.
            for (int i = 0; i < 2; ++i)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("Kronel.DAT")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("charges wait")));
            act(c, Path::Space);
            for (int i = 0; i < 2; ++i)
                c.TmrSeguridad_Timer();
            QCoreApplication::processEvents();
            QCOMPARE(m_t->messageBoxes.calls().size(), 1);
            QCOMPARE(m_t->messageBoxes.calls().constFirst().title, waitTitle);
            QCOMPARE(
                m_t->messageBoxes.calls().constFirst().text,
                QStringLiteral("No se puede guardar el archivo 'Multimedia\\Kronel.DAT', así "
                               "que los cobros de EQ #01 quedan en espera: todavía no figuran "
                               "en los historiales ni en las tarjetas prepago. Haga que se "
                               "pueda escribir de nuevo: si en su lugar hay una carpeta, "
                               "quítela; si el archivo es de solo lectura, quítele ese "
                               "atributo. Se guardarán en cuanto se pueda, en unos segundos."));
            if (end == u"signalled") {
                QTest::ignoreMessage(QtWarningMsg,
                                     "The console ends with charges waiting in its journal");
                QVERIFY(c.closeFromOutside(false));
                QCOMPARE(m_t->messageBoxes.calls().size(), 1);
            }
            if (end == u"closed") {
                closeAll(c);
                QCOMPARE(m_t->messageBoxes.calls().size(), 3);
                QCOMPARE(m_t->messageBoxes.calls().constLast().title, waitTitle);
                QCOMPARE(m_t->messageBoxes.calls().constLast().text,
                         QStringLiteral("Kronel se cierra con los cobros de EQ #01 en espera, "
                                        "porque no se puede guardar el archivo "
                                        "'Multimedia\\Kronel.DAT'. Quedan anotados en "
                                        "'Recursos\\Kronel.JNL' y se guardarán la próxima vez que "
                                        "se inicie Kronel. Antes de iniciarlo, haga que se pueda "
                                        "escribir de nuevo: si en su lugar hay una carpeta, "
                                        "quítela; si el archivo es de solo lectura, quítele ese "
                                        "atributo."));
            }
            QCOMPARE(count(m_t->program()).charged, 0);
        }
        if (tableThen != u"folder")
            QVERIFY(QDir().rmdir(table));
        if (tableThen == u"made over")
            QVERIFY(QFile::rename(aside, table));
        if (tableThen == u"other")
            QVERIFY(
                writeStations(m_t->program(), { estacion(1500), estacion(300, std::nullopt, -1) }));

        if (tableThen == u"folder")
            warnings::expectFileFailure("open", QStringLiteral("Kronel.DAT"));
        m_t->messageBoxes.clear();
        Console &c = start();
        QCoreApplication::processEvents();
        QVERIFY(!QFile::exists(m_t->tables->charges.journalPath()));
        QCOMPARE(count(m_t->program()).charged, landed ? 1 : 0);
        if (landed) {
            // The stations no longer show the charged session running.
            QCOMPARE(c.state().cronometro(1).Detenido, -1);
            QVERIFY(m_t->messageBoxes.calls().isEmpty());
            return;
        }
        QCOMPARE(m_t->messageBoxes.calls().size(), 1);
        QCOMPARE(m_t->messageBoxes.calls().constFirst().title,
                 QStringLiteral("Kronel - Cobros Descartados"));
        QCOMPARE(
            m_t->messageBoxes.calls().constFirst().text,
            QStringLiteral("Se descartaron los cobros de EQ #01, que esperaban a que se "
                           "pudiera guardar el archivo 'Multimedia\\Kronel.DAT': ese archivo "
                           "ya no es el que había cuando se hicieron, y anotarlos ahora podría "
                           "cobrar dos veces las mismas sesiones. No figuran en los historiales "
                           "ni en las tarjetas prepago: revise esas sesiones y cóbrelas a mano "
                           "si hace falta."));
    }

    // Charges that neither the station file nor the journal can keep are lost at the close: the
    // operator is told so while the buttons still show what to charge by hand.
    void chargesNoFileKeepsAreToldLost()
    {
        setUp(Path::Space);
        const QString table = stationFile(m_t->program());
        Console &c = start();
        QVERIFY(QFile::remove(table));
        QVERIFY(QDir().mkdir(table));
        QVERIFY(QDir().mkdir(m_t->tables->charges.journalPath()));
        for (const QString &file : { QStringLiteral("Kronel.DAT"), QStringLiteral("Kronel.JNL") })
            warnings::expectFileFailure("save", file);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Kronel.DAT")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("without their journal")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("charges wait")));
        act(c, Path::Space);
        closeAll(c);
        QCOMPARE(m_t->messageBoxes.calls().constLast().text,
                 QStringLiteral("No se pudieron guardar los cobros de EQ #01, porque no se pueden "
                                "escribir ni el archivo 'Multimedia\\Kronel.DAT' ni "
                                "'Recursos\\Kronel.JNL': se pierden al cerrar. Anote ahora lo que "
                                "muestran los botones de esos cronómetros, para cobrarlo a mano."));
        QCOMPARE(c.state().cronometro(1).Valor, shared::Currency::fromUnits(2000));
    }

    // A journal that cannot be read is dropped: it is not ours to complete.
    void damagedJournal()
    {
        setUp(Path::Space);
        {
            Console &c = start();
            m_steps = 0;
            m_t->tables->charges.setInterruption([this] { return ++m_steps < 2; });
            act(c, Path::Space);
        }
        const QString journal = m_t->tables->charges.journalPath();
        QByteArray bytes = shared::readWholeFile(journal).value_or(QByteArray());
        QVERIFY(bytes.size() > 100);
        bytes[40] = char(bytes[40] ^ 0x55);
        QVERIFY(shared::saveWholeFile(journal, bytes));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("damaged journal")));
        closeAll(start());
        QVERIFY(!QFile::exists(journal));
        // The station file shows the station stopped, so nothing charges it now.
        QCOMPARE(count(m_t->program()).charged, 0);
    }

    // A journal names only the program folder's own files: one that names another, checksum and
    // all, is dropped, and that file is not touched.
    void journalNamingAnotherFileIsDropped()
    {
        setUp(Path::Space);
        const QString outside = m_t->dir.filePath(QStringLiteral("fuera.DAT"));
        {
            Console &c = start();
            ChargeStep step;
            step.kind = ChargeStep::Kind::ReplaceFile;
            step.path = outside;
            step.recordLength = 1;
            step.records = { QByteArrayLiteral("escrito") };
            m_t->tables->charges.add(std::move(step));
            m_steps = 0;
            // Killed once the journal and the station file are saved.
            m_t->tables->charges.setInterruption([this] { return ++m_steps < 2; });
            act(c, Path::Space);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("outside the program folder")));
        closeAll(start());
        QVERIFY(!QFile::exists(outside));
        QVERIFY(!QFile::exists(m_t->tables->charges.journalPath()));
    }

    // A journal carries out the writes of charges alone: one that also replaces a program, or
    // reaches a file through a link, checksum and all, is dropped whole with one line, and nothing
    // is written where it leads.
    void journalOfOtherWritesIsDropped_data()
    {
        // The file that a step added to the charge's names, in the program folder (none when
        // empty); the entry made a link to `outside`, a folder or a file not there yet.
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("outsideIsFolder");
        QTest::addColumn<QString>("line");

        QTest::newRow("a program") << "Objetos/Sentrel" << QString() << false << "no charge writes";
        QTest::newRow("a file in a linked folder")
            << "Multimedia/Fotos2/escaped.txt"
            << "Multimedia/Fotos2" << true << "no charge writes";
        QTest::newRow("a history in a linked folder")
            << QString() << "Recursos/Historial" << true << "through a link";
        QTest::newRow("a history that is a link")
            << QString() << "Recursos/Historial/EQ #01.DAT" << false << "through a link";
    }
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void journalOfOtherWritesIsDropped()
    {
        QFETCH(QString, named);
        QFETCH(QString, link);
        QFETCH(bool, outsideIsFolder);
        QFETCH(QString, line);
        setUp(Path::Space);
        const QDir program(m_t->program());
        const QString outside = m_t->dir.filePath(QStringLiteral("fuera"));
        const QByteArray program0 = QByteArrayLiteral("ELF: el programa");
        if (named.startsWith(QLatin1String("Objetos/"))) {
            QVERIFY(program.mkpath(QStringLiteral("Objetos")));
            QVERIFY(shared::saveWholeFile(program.filePath(named), program0));
        }
        {
            Console &c = start();
            if (!named.isEmpty()) {
                ChargeStep step;
                step.kind = ChargeStep::Kind::ReplaceFile;
                step.path = program.filePath(named);
                step.recordLength = 1;
                step.records = { QByteArrayLiteral("#!/bin/sh\nexec /bin/true\n") };
                m_t->tables->charges.add(std::move(step));
            }
            m_steps = 0;
            // Killed once the journal and the station file are saved.
            m_t->tables->charges.setInterruption([this] { return ++m_steps < 2; });
            act(c, Path::Space);
        }
        if (!link.isEmpty()) {
            QVERIFY(!outsideIsFolder || QDir().mkdir(outside));
            QDir(program.filePath(link)).removeRecursively();
            QVERIFY(QFile::link(outside, program.filePath(link)));
        }

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(line));
        closeAll(start());
        QVERIFY(!QFile::exists(m_t->tables->charges.journalPath()));
        QCOMPARE(outsideIsFolder ? QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                 : QStringList(),
                 QStringList());
        QVERIFY(outsideIsFolder || !QFileInfo::exists(outside));
        if (named.startsWith(QLatin1String("Objetos/")))
            QCOMPARE(shared::readWholeFile(program.filePath(named)).value_or(QByteArray()),
                     program0);
        // The station file shows the station stopped: its charge went with the journal.
        QCOMPARE(count(m_t->program()).charged, 0);
    }

    // A charge's writes reach no file through a link that another account put in the program
    // folder: a station's history, in a folder that became a link to one outside, is not written,
    // and the charge stays unwritten as for any history that cannot be written.
    void chargeWritesNothingThroughALink()
    {
        setUp(Path::Space);
        const QDir program(m_t->program());
        const QString outside = m_t->dir.filePath(QStringLiteral("fuera"));
        QVERIFY(QDir().mkdir(outside));
        QDir(program.filePath(QStringLiteral("Recursos/Historial"))).removeRecursively();
        QVERIFY(QFile::link(outside, program.filePath(QStringLiteral("Recursos/Historial"))));
        platform::keepLinksOutOf(program.path());
        const auto noFolder = qScopeGuard([] { platform::keepLinksOutOf({}); });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("EQ #01.DAT\": A folder on its way "
                                                               "is a link")));
        Console &c = start();
        act(c, Path::Space);
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // A history that someone else changed between the kill and the start keeps what it holds, and
    // the start names it as left out rather than saying that every charge landed.
    void historyChangedSinceTheKill()
    {
        setUp(Path::Space);
        {
            Console &c = start();
            m_steps = 0;
            m_t->tables->charges.setInterruption([this] { return ++m_steps < 2; });
            act(c, Path::Space);
        }
        const QString history = StationHistories::historyPath(m_t->program(), 1);
        const QByteArray changed
            = shared::encodeWholeRecord(StationHistories::blankEntry(1)).value();
        QVERIFY(shared::saveWholeFile(history, changed));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("left out.*EQ #01\\.DAT")));
        closeAll(start());
        QCOMPARE(shared::readWholeFile(history).value_or(QByteArray()), changed);
    }
};

QTEST_GUILESS_MAIN(TestChargeWrites)
#include "tst_chargewrites.moc"
