#include "sales/cardeditor.h"
#include "sales/cardsessioncloser.h"

#include "timekeeping/chargewrites.h"

#include "platform/fake/fakemessageboxes.h"

#include "tests/sales/cards.h"
#include "tests/sales/fixture.h"
#include "tests/warnings.h"

#include <QRegularExpression>
#include <QTest>

using namespace sales;
using namespace cards;
using timekeeping::RegistroTarjeta;

class TestCardSessionCloser : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<fixture::Console> m_c;
    std::unique_ptr<CardSessionCloser> m_closer;
    // The console saves its station table and card sessions here before the card is written.
    int m_saves = 0;
    std::unique_ptr<timekeeping::ChargeWrites> m_charges;
    platform::FakeMessageBoxes m_boxes;
    CardFile file() const { return CardFile(m_c->dir->path()); }

    void commitCharges()
    {
        if (!m_charges->pending())
            return;
        ++m_saves;
        QVERIFY(m_charges->commit(
            { m_c->dir->filePath(QStringLiteral("Kronel.DAT")), QByteArray(47, 'x'), {}, {} }));
    }

    // Closes station 2's session and commits it, as the station's stop does.
    void cerrar(int station = 2)
    {
        m_closer->RegistrarConsumoTarjeta(station);
        commitCharges();
    }

    // Station 2 has run card 2 for the given seconds since its start.
    void transcurrido(qint64 seconds)
    {
        m_c->estado.cronometro(2).Tiempo
            = shared::RecordVariant::fromDate(shared::spanFromSeconds(seconds - 1));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_c = std::make_unique<fixture::Console>();
        QVERIFY(m_c->dir);
        m_charges = std::make_unique<timekeeping::ChargeWrites>(m_c->dir->path());
        m_boxes.clear();
        m_closer = std::make_unique<CardSessionCloser>(
            m_c->dir->path(), m_c->clock, m_boxes, m_c->estado, m_c->details, *m_charges);
        m_saves = 0;
    }

    void minutesLeft_data()
    {
        QTest::addColumn<qint64>("limite"); // seconds; -1 for no countdown
        QTest::addColumn<qint64>("tiempo"); // seconds
        QTest::addColumn<std::optional<qint32>>("minutos");
        // A 90-minute countdown.
        QTest::newRow("30:20") << 5400LL << 1820LL << std::optional<qint32>(60);
        QTest::newRow("30:40") << 5400LL << 1840LL << std::optional<qint32>(59);
        QTest::newRow("30:30") << 5400LL << 1830LL << std::optional<qint32>(59);
        QTest::newRow("at its start") << 5400LL << -1LL << std::optional<qint32>(90);
        QTest::newRow("ended") << 5400LL << 5400LL << std::optional<qint32>(0);
        QTest::newRow("past its end") << 5400LL << 5700LL << std::optional<qint32>(0);
        QTest::newRow("a day or more") << 86400LL + 600 << -1LL << std::optional<qint32>(1450);
        QTest::newRow("no countdown") << -1LL << 1820LL << std::optional<qint32>();
    }
    void minutesLeft()
    {
        QFETCH(qint64, limite);
        QFETCH(qint64, tiempo);
        QFETCH(std::optional<qint32>, minutos);
        shared::RegistroCronometro r;
        r.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(tiempo));
        r.Limite = limite < 0 ? shared::RecordVariant::fromText(QStringLiteral("OFF"))
                              : shared::RecordVariant::fromDate(shared::spanFromSeconds(limite));
        QCOMPARE(CardSessionCloser::minutesLeft(r), minutos);
    }

    // A card loaded with 180 minutes, used for 60 and then for 30: the card file gets the minutes
    // left and the points each time, the use log the minutes of the load used so far.
    void sessionsGiveBackTheirMinutes()
    {
        const RegistroTarjeta other = tarjeta(1, "B", 15);
        RegistroTarjeta card = tarjeta(2, "A", 180);
        QVERIFY(guardar(file().cardPath(), { other, card }));
        m_c->running(2, card);
        transcurrido(3600);
        m_c->details.setPuntos(2, 7);
        cerrar();

        card.MinutosDisponibles = 120;
        card.Puntos = 7;
        QCOMPARE(m_c->details.cardSession(2), card);
        QCOMPARE(load(file().cardPath()), QList({ other, card }));
        RegistroTarjeta use = card;
        use.NumeroTarjeta = 60;
        use.Observacion = text(QString::fromLatin1(fixture::kStamp));
        QList<RegistroTarjeta> uses = { use };
        QCOMPARE(load(file().useLogPath()), uses);

        m_c->clock.advanceSeconds(3600);
        m_c->running(2, card);
        transcurrido(1800);
        cerrar();
        card.MinutosDisponibles = 90;
        QCOMPARE(load(file().cardPath()), QList({ other, card }));
        use = card;
        use.NumeroTarjeta = 90;
        use.Observacion = text(QStringLiteral("14-MAR-26 -- 18:42"));
        uses.append(use);
        QCOMPARE(load(file().useLogPath()), uses);
    }

    // The session holds its minutes left at once, so that the saved card sessions show them;
    // the card and its use log are written only once the stop is saved, and as the session stood
    // at its close, though the slot is emptied meanwhile.
    void theCardWaitsForTheSavedStop()
    {
        RegistroTarjeta card = tarjeta(1, "A", 180);
        QVERIFY(guardar(file().cardPath(), { card }));
        m_c->running(2, card);
        transcurrido(600);
        m_closer->RegistrarConsumoTarjeta(2);
        QCOMPARE(m_c->details.cardSession(2).MinutosDisponibles, 170);
        QCOMPARE(load(file().cardPath()), QList({ card }));
        QVERIFY(!QFileInfo::exists(file().useLogPath()));

        m_c->details.cardSession(2).MinutosDisponibles = -1;
        commitCharges();
        QCOMPARE(m_saves, 1);
        card.MinutosDisponibles = 170;
        QCOMPARE(load(file().cardPath()), QList({ card }));
        QCOMPARE(load(file().useLogPath()).size(), 1);
        QCOMPARE(load(file().useLogPath()).value(0).NumeroTarjeta, 10);
    }

    void noCardSessionWritesNothing()
    {
        m_c->estado.cronometro(2).Detenido = 0;
        cerrar();
        cerrar(8); // no such station
        QCOMPARE(m_saves, 0);
        QVERIFY(!QFileInfo::exists(file().cardPath()));
        QVERIFY(!QFileInfo::exists(file().useLogPath()));
    }

    // The card file holds no card of the session's holder at the card's number: writing the
    // session there would lose another holder's card, or bring back a deleted one, and log a use
    // of a card that was not written. Neither file is written; the operator is told once the
    // close has ended, not in the middle of it.
    void aCloseWritesOnlyItsHoldersCard_data()
    {
        QTest::addColumn<QStringList>("documents"); // of cards 1, 2, ...; none: no card file

        QTest::newRow("another holder's card") << QStringList { "111", "808" };
        QTest::newRow("a deleted card") << QStringList { "111", "ELIMINADO" };
        QTest::newRow("past the file's end") << QStringList { "909" };
        QTest::newRow("no card file") << QStringList {};
    }
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void aCloseWritesOnlyItsHoldersCard()
    {
        QFETCH(QStringList, documents);
        QList<RegistroTarjeta> cards;
        for (const QString &documento : std::as_const(documents))
            cards << tarjeta(qint32(cards.size() + 1), documento, 60);
        if (!cards.isEmpty())
            QVERIFY(guardar(file().cardPath(), cards));
        m_c->running(2, tarjeta(2, QStringLiteral("909"), 60));
        transcurrido(1200);
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                "^The card session of EQ #02 writes no card and no use: record 2 of "
                "\".*/Kronel\\.USR\" is not the card of document \"909\", which keeps 40 "
                "minutes$")));

        cerrar();
        QCOMPARE(m_c->details.cardSession(2).MinutosDisponibles, 40);
        QCOMPARE(m_saves, 0);
        QCOMPARE(QFileInfo::exists(file().cardPath()), !cards.isEmpty());
        if (!cards.isEmpty())
            QCOMPARE(load(file().cardPath()), cards);
        QVERIFY(!QFileInfo::exists(file().useLogPath()));
        QVERIFY(m_boxes.calls().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(m_boxes.calls().size(), 1);
        const auto &told = m_boxes.calls().constFirst();
        QCOMPARE(told.title, QStringLiteral("Kronel - Tarjeta No Encontrada"));
        QCOMPARE(told.text,
                 QStringLiteral("No se encontró la tarjeta prepago de la sesión de EQ #02: el "
                                "registro 2 de 'Recursos\\Kronel.USR' no es la tarjeta del "
                                "documento 909. No se devolvieron a ninguna tarjeta los minutos "
                                "que le quedaban (40), y su uso no se anotó en "
                                "'Recursos\\Kronel.CTP'."));
        QCOMPARE(told.icon, platform::MessageBoxes::Icon::Exclamation);
    }

    // A running card session counts only where the card file agrees with it: the card at the
    // session's number, of its holder, holding the session's minutes (the file keeps them while the
    // session runs), and a countdown that lies within them. Card 2 of holder 909 holds 60 minutes.
    void aSessionCountsWhereItsCardAgrees_data()
    {
        QTest::addColumn<qint32>("numero");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<qint32>("minutos");
        QTest::addColumn<qint64>("limite"); // seconds; -1 for unlimited time ("OFF")
        QTest::addColumn<qint64>("tiempo"); // seconds
        QTest::addColumn<bool>("cardFile");
        QTest::addColumn<bool>("holds");

        QTest::newRow("at its start") << 2 << "909" << 60 << 3600LL << -1LL << true << true;
        QTest::newRow("20 of 60 minutes") << 2 << "909" << 60 << 3600LL << 1200LL << true << true;
        QTest::newRow("continued after a stop at 20")
            << 2 << "909" << 60 << 4800LL << 1200LL << true << true;
        QTest::newRow("more minutes than the card holds")
            << 2 << "909" << 9999 << 3600LL << 1200LL << true << false;
        QTest::newRow("fewer minutes than the card holds")
            << 2 << "909" << 40 << 3600LL << 1200LL << true << false;
        QTest::newRow("a countdown beyond its minutes")
            << 2 << "909" << 60 << 7200LL << 1200LL << true << false;
        QTest::newRow("unlimited time") << 2 << "909" << 60 << -1LL << 1200LL << true << false;
        QTest::newRow("another holder") << 2 << "808" << 60 << 3600LL << 1200LL << true << false;
        QTest::newRow("another card's number")
            << 1 << "909" << 60 << 3600LL << 1200LL << true << false;
        QTest::newRow("past the file's end")
            << 3 << "909" << 60 << 3600LL << 1200LL << true << false;
        QTest::newRow("no card file") << 2 << "909" << 60 << 3600LL << 1200LL << false << false;
    }
    void aSessionCountsWhereItsCardAgrees()
    {
        QFETCH(qint32, numero);
        QFETCH(QString, documento);
        QFETCH(qint32, minutos);
        QFETCH(qint64, limite);
        QFETCH(qint64, tiempo);
        QFETCH(bool, cardFile);
        QFETCH(bool, holds);
        if (cardFile)
            QVERIFY(guardar(file().cardPath(), { tarjeta(1, "111", 60), tarjeta(2, "909", 60) }));
        m_c->running(2, tarjeta(numero, documento, minutos));
        shared::RegistroCronometro &station = m_c->estado.cronometro(2);
        station.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(tiempo));
        station.Limite = limite < 0
            ? shared::RecordVariant::fromText(QStringLiteral("OFF"))
            : shared::RecordVariant::fromDate(shared::spanFromSeconds(limite));
        QCOMPARE(m_closer->cardHoldsSession(2), holds);
        QVERIFY(!m_closer->cardHoldsSession(3)); // no card session
        QVERIFY(!m_closer->cardHoldsSession(8)); // no such station
    }

    // Each file goes on without the other.
    void oneFileUnwritable_data()
    {
        QTest::addColumn<bool>("cardFileWritable");
        QTest::newRow("card file unwritable") << false;
        QTest::newRow("use log unwritable") << true;
    }
    void oneFileUnwritable()
    {
        QFETCH(bool, cardFileWritable);
        const RegistroTarjeta card = tarjeta(1, "A", 180);
        QVERIFY(QDir().mkpath(cardFileWritable ? file().useLogPath() : file().cardPath()));
        warnings::expectFileFailure(
            "save",
            QFileInfo(cardFileWritable ? file().useLogPath() : file().cardPath()).fileName());
        if (cardFileWritable)
            QVERIFY(guardar(file().cardPath(), { card }));
        m_c->running(2, card);
        transcurrido(600);
        cerrar();
        QCOMPARE(m_c->details.cardSession(2).MinutosDisponibles, 170);
        if (cardFileWritable)
            QCOMPARE(load(file().cardPath()).value(0).MinutosDisponibles, 170);
        else
            QCOMPARE(load(file().useLogPath()).value(0).NumeroTarjeta, 10);
    }

    // The card window edits a copy of its own, and the console's working card is not touched: a
    // session of the same card closing meanwhile changes neither.
    void aCardBeingEditedIsNotOverwritten()
    {
        const RegistroTarjeta card = tarjeta(1, "A", 180);
        QVERIFY(guardar(file().cardPath(), { card }));
        fixture::PhotoSpy photos;
        CardEditor editor(m_c->dir->path(),
                          m_c->estado,
                          m_c->details,
                          *m_charges,
                          m_c->tarifas,
                          m_c->clock,
                          photos);
        editor.TxtTarjeta[CardEditor::Documento] = QStringLiteral("A");
        editor.BuscarTarjeta();
        const RegistroTarjeta trabajo = tarjeta(9, "Z", 5);
        m_c->estado.TarjetaActual = trabajo;

        m_c->running(2, card);
        transcurrido(600);
        cerrar();
        QCOMPARE(editor.TarjetaActual, card);
        QCOMPARE(m_c->estado.TarjetaActual, trabajo);
    }
};

QTEST_GUILESS_MAIN(TestCardSessionCloser)
#include "tst_cardsessioncloser.moc"
