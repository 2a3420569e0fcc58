#include "tests/system/storedrecords.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "timekeeping/registrotarjeta.h"
#include "timekeeping/stationdetails.h"

#include "shared/recordfile.h"
#include "shared/registrocronometro.h"
#include "shared/wholefile.h"
#include "shared/windowlook.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <span>

// After every Qt header: it brings Xlib, whose macros clash with Qt's names.
#include "tests/system/killsession.h"

using fixture::estacion;
using shared::RegistroCronometro;
using storedrecords::historyPath;
using storedrecords::programFile;
using storedrecords::readRecords;
using timekeeping::RegistroTarjeta;

// The real console started over station records or card sessions that cannot be read, then
// closed: its exit steps charge every station it found running. A station whose session nobody
// can know is charged neither in cash nor on a card, and no record that was not read reaches the
// card file or the card use log.
class TestSetAsideStations : public KillSessionTest
{
    Q_OBJECT

private:
    QString sessionsFile() const { return programFile(program(), QStringLiteral("Kronel.USS")); }
    QString cardFile() const { return programFile(program(), QStringLiteral("Kronel.USR")); }
    QString useLog() const { return programFile(program(), QStringLiteral("Kronel.CTP")); }
    QString stationFile() const { return fixture::stationFile(program()); }

    QByteArray bytesOf(const QString &path) const
    {
        return shared::readWholeFile(path).value_or(QByteArray());
    }

    // Cards 1 and 2 in the card file, none used yet.
    bool writeCards() const
    {
        const QList<RegistroTarjeta> cards { storedrecords::card(1), storedrecords::card(2) };
        return shared::saveRecords(cardFile(), std::span<const RegistroTarjeta>(cards)).done();
    }

    // The card sessions as the console will find them, beside cards 1 and 2.
    bool writeCards(const QList<RegistroTarjeta> &sessions) const
    {
        return shared::saveRecords(sessionsFile(), std::span<const RegistroTarjeta>(sessions))
                   .done()
            && writeCards();
    }

    // Started with `environment`, the console is ready once its clock has run: its first save
    // rewrites the station file.
    void startAndAwaitTheFirstSave(const QProcessEnvironment &environment)
    {
        const QByteArray written = bytesOf(stationFile());
        startConsole(environment, [&] { return bytesOf(stationFile()) != written; });
    }

    // The console on `screen`, started up to its first save: its main window. The test has
    // failed when it did not start or showed no window.
    qulonglong startOnScreen(const QByteArray &screen)
    {
        startAndAwaitTheFirstSave(programEnvironment(screen));
        if (QTest::currentTestFailed())
            return 0;
        const qulonglong window = xdotool::windowsTitled(screen, QStringLiteral("Kronel")).value(0);
        QTest::qVerify(
            window != 0, "window != 0", "the console showed no window", __FILE__, __LINE__);
        return window;
    }

    // The console on `screen` started up to its first save, the box of the stations it set aside
    // answered, then ended: the station table that its close saved.
    void startTellAndClose(const QByteArray &screen, QList<RegistroCronometro> &saved)
    {
        startAndAwaitTheFirstSave(programEnvironment(screen));
        if (QTest::currentTestFailed())
            return;
        const QList<qulonglong> told
            = xdotool::windowsTitled(screen, QStringLiteral("Kronel - Cronómetros Apartados"));
        QCOMPARE(told.size(), 1);
        QVERIFY(xdotool::typeInto(screen, told.first(), { QStringLiteral("Return") }));
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(readRecords(stationFile(), saved), QString());
    }

    // The sessions written to a station's history, a session shorter than a minute too; an error
    // text when one of them is on a card.
    QString cashCharges(int station, int &count) const
    {
        count = 0;
        if (!QFile::exists(historyPath(program(), station)))
            return {};
        QList<RegistroCronometro> history;
        if (QString read = readRecords(historyPath(program(), station), history); !read.isEmpty())
            return read;
        for (const RegistroCronometro &entry : std::as_const(history)) {
            if (entry.Tiempo.isText(shared::kBlankStamp))
                continue;
            ++count;
            if (entry.Limite.text().endsWith(u'%'))
                return QStringLiteral("station %1 was charged on a card: \"%2\"")
                    .arg(station)
                    .arg(entry.Limite.text());
        }
        return {};
    }

    // The card file as written, and no use logged.
    void verifyNoCardTouched(const QByteArray &cards) const
    {
        QList<RegistroTarjeta> uses;
        QVERIFY2(
            !QFile::exists(useLog()) || (readRecords(useLog(), uses).isEmpty() && uses.isEmpty()),
            qPrintable(
                QStringLiteral("the card use log took %1 bytes").arg(QFileInfo(useLog()).size())));
        QCOMPARE(bytesOf(cardFile()), cards);
    }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void unreadCardSessionIsChargedNeitherWay_data()
    {
        QTest::addColumn<QByteArray>("sessions"); // empty: a folder in the file's place
        QTest::addColumn<QList<int>>("setAside");

        QByteArray none = *timekeeping::StationDetails::noSession().encode();
        QByteArray noise(qsizetype(15) * RegistroTarjeta::kLength, '\0');
        QRandomGenerator random(43);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        QTest::newRow("cut inside record 4")
            << none.repeated(3) + storedrecords::card(2).encode()->left(100) << QList { 4 };
        QTest::newRow("random bytes") << noise << QList { 1, 2, 3, 4 };
        QTest::newRow("folder in its place") << QByteArray() << QList { 1, 2, 3, 4 };
        RegistroTarjeta onCash = storedrecords::card(1);
        onCash.MinutosDisponibles = 9999;
        QTest::newRow("a card on cash time") << *onCash.encode() + none.repeated(14) << QList { 1 };
        RegistroTarjeta otherHolder = storedrecords::card(2);
        otherHolder.Documento = shared::FixedText(QStringLiteral("909").leftJustified(30));
        QTest::newRow("another holder on a countdown")
            << none.repeated(3) + *otherHolder.encode() + none.repeated(11) << QList { 4 };
    }
    // Stations 1 to 3 run in cash; station 4 counts down, on card 2 where its session says so.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void unreadCardSessionIsChargedNeitherWay()
    {
        QFETCH(QByteArray, sessions);
        QFETCH(QList<int>, setAside);
        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(
            program(), { estacion(1200), estacion(1200), estacion(1200), estacion(600, 3600) }));
        QVERIFY(writeCards());
        QFile::remove(sessionsFile());
        if (sessions.isEmpty())
            QVERIFY(QDir().mkdir(sessionsFile()));
        else
            QVERIFY(shared::saveWholeFile(sessionsFile(), sessions));
        const QByteArray cards = bytesOf(cardFile());

        startAndAwaitTheFirstSave(programEnvironment());
        if (QTest::currentTestFailed())
            return;
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;

        QList<RegistroCronometro> saved;
        QCOMPARE(readRecords(stationFile(), saved), QString());
        QCOMPARE(saved.size(), 4);
        for (int station = 1; station <= 4; ++station) {
            int count = 0;
            const QString error = cashCharges(station, count);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const bool asideHere = setAside.contains(station);
            QVERIFY2(
                count == (asideHere ? 0 : 1),
                qPrintable(
                    QStringLiteral("station %1 was charged %2 times").arg(station).arg(count)));
            QCOMPARE(saved[station - 1].Tiempo.isText(u"DEL"), asideHere);
        }
        verifyNoCardTouched(cards);
        if (!sessions.isEmpty())
            QCOMPARE(bytesOf(sessionsFile() + QStringLiteral(".damaged")), sessions);
        // The station file was sound.
        QVERIFY(!QFile::exists(stationFile() + QStringLiteral(".damaged")));
    }

    // The console was closed, so every station was stopped and charged, station 3 on card 2.
    // Then record 5 of the station file and record 3 of the card sessions were damaged, and the
    // console started again: station 3 stays as it was, without its card, and only station 5,
    // whose own record is gone, is set aside and told. Nothing is charged twice, and the card
    // file and the use log stay as the close left them.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void aStoppedStationStaysWithoutItsCard()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(program(),
                                       { estacion(1200),
                                         estacion(1200),
                                         estacion(600, 3600),
                                         estacion(1200),
                                         estacion(1200) }));
        QList<RegistroTarjeta> sessions(15, timekeeping::StationDetails::noSession());
        sessions[2] = storedrecords::card(2);
        QVERIFY(writeCards(sessions));
        const QByteArray screen = m_x->name();
        startAndAwaitTheFirstSave(programEnvironment(screen));
        if (QTest::currentTestFailed())
            return;
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;
        const QByteArray cards = bytesOf(cardFile());
        const QByteArray uses = bytesOf(useLog());
        QVERIFY(!uses.isEmpty());

        QByteArray stations = bytesOf(stationFile());
        QCOMPARE(stations.size(), 5 * 47);
        stations.replace(qsizetype(4) * 47, 47, QByteArray(47, 'A'));
        QVERIFY(shared::saveWholeFile(stationFile(), stations));
        QByteArray closed = bytesOf(sessionsFile());
        QCOMPARE(closed.size(), 15 * RegistroTarjeta::kLength);
        closed.replace(qsizetype(2) * RegistroTarjeta::kLength,
                       RegistroTarjeta::kLength,
                       QByteArray(183, 'A'));
        QVERIFY(shared::saveWholeFile(sessionsFile(), closed));

        QList<RegistroCronometro> saved;
        startTellAndClose(screen, saved);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved.size(), 5);
        for (int station = 1; station <= 5; ++station) {
            QCOMPARE(saved[station - 1].Tiempo.isText(u"DEL"), station == 5);
            QCOMPARE(saved[station - 1].Detenido, qint16(-1));
            QList<RegistroCronometro> history;
            QCOMPARE(readRecords(historyPath(program(), station), history), QString());
            QCOMPARE(storedrecords::charges(history), 1);
        }
        QCOMPARE(bytesOf(cardFile()), cards);
        QCOMPARE(bytesOf(useLog()), uses);
        QList<RegistroTarjeta> kept;
        QCOMPARE(readRecords(sessionsFile(), kept), QString());
        QCOMPARE(kept.value(2).MinutosDisponibles, -1);
    }

    // Station 1 counts down on a session of card 2. While it runs, card 2's slot in the card file
    // comes to hold another holder's card. Its stop writes neither card 2 nor a use, and the
    // operator is told.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void aCloseWritesNoOtherHoldersCard()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(program(), { estacion(600, 3600) }));
        QList<RegistroTarjeta> sessions(15, timekeeping::StationDetails::noSession());
        sessions[0] = storedrecords::card(2);
        QVERIFY(writeCards(sessions));

        const QByteArray screen = m_x->name();
        const qulonglong console = startOnScreen(screen);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(xdotool::windowsTitled(screen, QStringLiteral("Kronel - Cronómetros Apartados"))
                    .isEmpty());
        RegistroTarjeta other = storedrecords::card(2);
        other.Documento = shared::FixedText(QStringLiteral("909").leftJustified(30));
        const QList<RegistroTarjeta> replaced { storedrecords::card(1), other };
        QVERIFY(shared::saveRecords(cardFile(), std::span<const RegistroTarjeta>(replaced)));
        const QByteArray cards = bytesOf(cardFile());
        QVERIFY(
            xdotool::typeInto(screen, console, { QStringLiteral("F1"), QStringLiteral("space") }));
        QVERIFY2(xdotool::answerWindow(screen,
                                       QStringLiteral("Kronel - Tarjeta No Encontrada"),
                                       { QStringLiteral("Return") },
                                       readyprogram::startMs),
                 "the operator was not told");
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;

        QList<RegistroCronometro> history;
        QCOMPARE(readRecords(historyPath(program(), 1), history), QString());
        QCOMPARE(storedrecords::charges(history), 1);
        verifyNoCardTouched(cards);
    }

    // Station 1 runs a cash countdown, at 20 of its 60 minutes, and a well-formed card session
    // says that card 1 of holder 909 runs there with 9999 minutes, where card 1 holds 60. Its
    // card disowns the session: the station is set aside and the operator told, with a copy kept
    // of the card sessions as they were and none of the intact station file. At the close neither
    // cash nor a card is charged for it, and card 1 keeps its minutes.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void aSessionItsCardDisownsIsSetAside()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture::writeStations(program(), { estacion(1200, 3600), estacion(600) }));
        RegistroTarjeta card = storedrecords::card(1);
        card.Documento = shared::FixedText(QStringLiteral("909").leftJustified(30));
        card.MinutosCarga = 60;
        card.MinutosDisponibles = 60;
        RegistroTarjeta session = card;
        session.MinutosDisponibles = 9999;
        QList<RegistroTarjeta> sessions(15, timekeeping::StationDetails::noSession());
        sessions[0] = session;
        QVERIFY(shared::saveRecords(sessionsFile(), std::span<const RegistroTarjeta>(sessions)));
        QVERIFY(shared::saveRecords(cardFile(), std::span<const RegistroTarjeta>({ card })));
        const QByteArray planted = bytesOf(sessionsFile());
        const QByteArray cards = bytesOf(cardFile());

        const QByteArray screen = m_x->name();
        QList<RegistroCronometro> saved;
        startTellAndClose(screen, saved);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saved.size(), 2);
        QVERIFY(saved[0].Tiempo.isText(u"DEL"));
        for (int station = 1; station <= 2; ++station) {
            int count = 0;
            const QString error = cashCharges(station, count);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(count, station == 1 ? 0 : 1);
        }
        verifyNoCardTouched(cards);
        QCOMPARE(bytesOf(sessionsFile() + QStringLiteral(".damaged")), planted);
        QVERIFY(!QFile::exists(stationFile() + QStringLiteral(".damaged")));
    }

    // Card 2 ran on station 2 when the console ended; station 2's record was damaged since. The
    // operator creates a station, which takes slot 2, and stops it: a cash session, and the card
    // is left alone. The operator was told at the start which station went.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void stationCreatedOnASetAsideSlotStartsClean()
    {
        REQUIRE_KILL_SESSION_PROGRAMS();
        startKillSession();
        if (QTest::currentTestFailed())
            return;
        const QByteArray cash = fixture::bytesOf({ estacion(600) });
        QVERIFY(shared::saveWholeFile(stationFile(), cash + QByteArray(47, 'A') + cash));
        QList<RegistroTarjeta> sessions(15, timekeeping::StationDetails::noSession());
        sessions[1] = storedrecords::card(2);
        QVERIFY(writeCards(sessions));
        const QByteArray cards = bytesOf(cardFile());

        const QByteArray screen = m_x->name();
        const qulonglong console = startOnScreen(screen);
        if (QTest::currentTestFailed())
            return;
        const QList<qulonglong> told
            = xdotool::windowsTitled(screen, QStringLiteral("Kronel - Cronómetros Apartados"));
        if (!told.isEmpty())
            QVERIFY(xdotool::typeInto(screen, told.first(), { QStringLiteral("Return") }));

        const QPoint cmdNew = shared::rectFromTwips(105, 6345, 615, 225).center();
        QVERIFY(xdotool::clickAt(screen, console, cmdNew));
        QVERIFY2(readyprogram::waitUntil(
                     [&] {
                         QList<RegistroCronometro> saved;
                         return readRecords(stationFile(), saved).isEmpty() && saved.size() == 3
                             && saved[1].Detenido == 0 && !saved[1].Tiempo.isText(u"DEL");
                     },
                     readyprogram::startMs),
                 "the create button made no station");
        QVERIFY(
            xdotool::typeInto(screen, console, { QStringLiteral("F2"), QStringLiteral("space") }));
        int count = 0;
        QVERIFY2(readyprogram::waitUntil(
                     [&] {
                         cashCharges(2, count);
                         return count > 0;
                     },
                     readyprogram::startMs),
                 "station 2 was not charged");
        readyprogram::signalAndWait(m_console, SIGTERM);
        if (QTest::currentTestFailed())
            return;

        const QString error = cashCharges(2, count);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(count, 1);
        verifyNoCardTouched(cards);
        QCOMPARE(told.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSetAsideStations)
#include "tst_setasidestations.moc"
