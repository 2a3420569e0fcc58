#include "timekeeping/stationdetails.h"

#include "tests/testfiles.h"
#include "tests/timekeeping/fixture.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace testfiles;
using namespace timekeeping;

namespace {

QByteArray blankDetail()
{
    return littleEndian<qint16>(0) + QByteArray(1000, ' ') + littleEndian<qint64>(0);
}

QByteArray detail(qint16 bonus, const QByteArray &detalle, qint64 extrasRaw)
{
    return littleEndian(bonus) + detalle + littleEndian(extrasRaw);
}

QByteArray text(const QByteArray &value, int n)
{
    return value + QByteArray(n - value.size(), ' ');
}

// A card session; empty texts stand for never-assigned ones (zero bytes).
QByteArray card(qint32 number,
                const QByteArray &fecha,
                const QByteArray &documento,
                qint32 minutos,
                qint32 puntos)
{
    const auto fixed
        = [](const QByteArray &v, int n) { return v.isEmpty() ? QByteArray(n, '\0') : text(v, n); };
    return littleEndian(number) + fixed(fecha, 9) + littleEndian<qint32>(180) + fixed(documento, 30)
        + fixed("ANA P\xC9REZ", 30) + QByteArray(30, '\0') + fixed("3001234567", 30)
        + QByteArray(30, '\0') + littleEndian(minutos) + littleEndian<qint64>(100000000)
        + littleEndian(puntos);
}

} // namespace

class TestStationDetails : public QObject
{
    Q_OBJECT

private:
    QString dtl() const { return m_dir->filePath("Recursos/Kronel.DTL"); }
    QString uss() const { return m_dir->filePath("Recursos/Kronel.USS"); }

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
    }

    void firstStart_data()
    {
        QTest::addColumn<bool>("emptyFile");
        QTest::newRow("no files") << false;
        QTest::newRow("empty files") << true;
    }

    // A missing or empty detail file is made with 15 blank records; without a card-session
    // file no station holds a card, and the file waits for the first save.
    void firstStart()
    {
        QFETCH(bool, emptyFile);
        if (emptyFile)
            writeBytes(dtl(), {});

        StationDetails details(m_dir->path());
        details.CargarDetalle();
        details.CargarSesionTarjeta();
        QCOMPARE(fileBytes(dtl()), blankDetail().repeated(15));
        QCOMPARE(details.TablaDetalle, QList<RegistroDetalle>(15, RegistroDetalle::blank()));
        for (int n = 1; n <= 15; ++n)
            QVERIFY(!details.hasCardSession(n));
        QVERIFY(!QFile::exists(uss()));

        details.CopiarSesionTarjeta();
        QCOMPARE(fileBytes(uss()).size(), 2745);
        QCOMPARE(fileBytes(uss()).mid(167, 4), littleEndian<qint32>(-1));
    }

    // What loads saves back byte for byte, never-assigned texts as zero bytes.
    void loadAndSaveKeepTheBytes()
    {
        QByteArray details15;
        details15 += detail(-1, text("NOTAS", 1000), 15000);
        details15 += detail(0, QByteArray(1000, '\0'), 0);
        for (int n = 3; n <= 15; ++n)
            details15 += blankDetail();
        QByteArray cards15;
        cards15 += card(12, "05-SEP-24", "1020304050", 95, 7);
        for (int n = 2; n <= 15; ++n)
            cards15 += card(0, {}, {}, -1, 0);
        writeBytes(dtl(), details15);
        writeBytes(uss(), cards15);

        StationDetails details(m_dir->path());
        details.CargarDetalle();
        details.CargarSesionTarjeta();
        QCOMPARE(details.detalle(1).Bonus, qint16(-1));
        QCOMPARE(details.detalle(1).ValorExtras.raw(), 15000);
        QVERIFY(!details.detalle(2).Detalle.isAssigned());
        QCOMPARE(details.cardSession(1).MinutosDisponibles, 95);
        QCOMPARE(details.cardSession(1).Nombre.value().trimmed(), QStringLiteral("ANA PÉREZ"));
        QVERIFY(!details.cardSession(1).Correo.isAssigned());
        QVERIFY(!details.hasCardSession(2));

        for (int n = 1; n <= 15; ++n)
            details.CopiarDetalle(n);
        QVERIFY(QFile::remove(uss()));
        details.CopiarSesionTarjeta();
        QCOMPARE(fileBytes(dtl()), details15);
        QCOMPARE(fileBytes(uss()), cards15);
    }

    // A short or cut file: the stations past its end have a blank detail and no card session,
    // never the previous station's values.
    void shortFiles_data()
    {
        QTest::addColumn<int>("wholeRecords");
        QTest::addColumn<int>("extraBytes");

        QTest::newRow("three records") << 3 << 0;
        QTest::newRow("cut inside the fourth") << 3 << 100;
        QTest::newRow("one byte") << 0 << 1;
    }

    void shortFiles()
    {
        QFETCH(int, wholeRecords);
        QFETCH(int, extraBytes);
        const QByteArray oneDetail = detail(-1, text("X", 1000), 10000);
        const QByteArray oneCard = card(5, "01-ENE-25", "99", 30, 2);
        writeBytes(dtl(), oneDetail.repeated(wholeRecords) + oneDetail.left(extraBytes));
        writeBytes(uss(), oneCard.repeated(wholeRecords) + oneCard.left(extraBytes));

        StationDetails details(m_dir->path());
        // A record cut off ends the detail's load, as a read that failed; a card session cut off
        // is one that could not be read.
        QList<int> unread;
        if (extraBytes > 0) {
            const QByteArray record = "record " + QByteArray::number(wholeRecords + 1) + " of";
            warnings::expectFileFailure("decode " + record, QStringLiteral("Kronel.DTL"));
            warnings::expectFileFailure("read " + record, QStringLiteral("Kronel.USS"));
            unread << wholeRecords + 1;
        }
        details.CargarDetalle();
        details.CargarSesionTarjeta();
        QCOMPARE(details.unreadCardSessions(), unread);
        for (int n = 1; n <= 15; ++n) {
            QCOMPARE(details.detalle(n).Bonus, qint16(n <= wholeRecords ? -1 : 0));
            if (n > wholeRecords)
                QCOMPARE(details.detalle(n), RegistroDetalle::blank());
            QCOMPARE(details.cardSession(n).MinutosDisponibles, n <= wholeRecords ? 30 : -1);
            if (n > wholeRecords)
                QCOMPARE(details.cardSession(n), StationDetails::noSession());
        }
    }

    // A record that the file holds but that holds no card session (bytes from elsewhere) is
    // not read as one: its slot gets none, is named as unread, and the file as it was is kept.
    void damagedCardSessionsAreNotRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("unread");

        const QByteArray none = card(0, {}, {}, -1, 0);
        const QByteArray session = card(12, "05-SEP-24", "1020304050", 95, 7);
        QByteArray noise(qsizetype(15) * 183, '\0');
        QRandomGenerator random(43);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        QList<int> all;
        for (int n = 1; n <= 15; ++n)
            all << n;
        QTest::newRow("random bytes") << noise << all;
        QTest::newRow("no card number")
            << session + card(0, "05-SEP-24", "1", 30, 0) + none << QList<int> { 2 };
        QTest::newRow("a card number past the card file")
            << session + card(1000000, "05-SEP-24", "1", 30, 0) << QList<int> { 2 };
        QTest::newRow("minutes below none")
            << none + session + card(12, "05-SEP-24", "1", -2, 0) << QList<int> { 3 };
        QTest::newRow("cut inside a record")
            << session.repeated(3) + session.left(100) << QList<int> { 4 };
    }
    void damagedCardSessionsAreNotRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, unread);
        writeBytes(uss(), file);
        // One line names them all.
        QStringList records;
        for (const int n : unread)
            records << QString::number(n);
        warnings::expectFileFailure(
            qPrintable((unread.size() == 1 ? QStringLiteral("read record ")
                                           : QStringLiteral("read records "))
                       + records.join(QStringLiteral(", ")) + QStringLiteral(" of")),
            QStringLiteral("Kronel.USS"));

        StationDetails details(m_dir->path());
        details.CargarSesionTarjeta();
        QCOMPARE(details.unreadCardSessions(), unread);
        for (int n = 1; n <= 15; ++n) {
            const QByteArray record = file.mid(qsizetype(n - 1) * 183, 183);
            const bool session = !unread.contains(n)
                && record.mid(167, 4) != littleEndian<qint32>(-1) && !record.isEmpty();
            QCOMPARE(details.hasCardSession(n), session);
            if (unread.contains(n))
                QCOMPARE(details.cardSession(n), StationDetails::noSession());
        }
        QCOMPARE(details.cardSessionsCopy(), uss() + QStringLiteral(".damaged"));
        QCOMPARE(fileBytes(details.cardSessionsCopy()), file);
    }

    // A running station's card session counts only where the card file agrees with it. One that
    // it disowns is damage: its slot is left without it and named with the records that could not
    // be read, and the file as it was is kept. A stopped station whose countdown ran out keeps
    // "OFF" and its card session, and a deleted slot keeps what it holds.
    void aCardSessionItsCardDisownsIsNotBelieved()
    {
        const QByteArray none = card(0, {}, {}, -1, 0);
        const QByteArray session = card(909, "05-SEP-24", "909", 9999, 0);
        const QByteArray file
            = session.repeated(5) + QByteArray(183, 'A') + session + none.repeated(8);
        writeBytes(uss(), file);
        const auto station = [](std::optional<qint64> limite, qint16 detenido) {
            shared::RegistroCronometro r;
            r.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(600));
            r.Limite = limite ? shared::RecordVariant::fromDate(shared::spanFromSeconds(*limite))
                              : shared::RecordVariant::fromText(QStringLiteral("OFF"));
            r.Detenido = detenido;
            return r;
        };
        ConsoleState estado;
        estado.addStation(station(std::nullopt, 0), {}); // cash time, a card session
        estado.addStation(station(3600, 0), {}); // a card's countdown
        estado.addStation(station(std::nullopt, -1), {}); // a card's countdown that ran out
        StationButton deleted;
        deleted.Visible = false;
        estado.addStation(station(std::nullopt, 0), deleted);
        estado.addStation(station(3600, 0), {});
        estado.addStation(station(std::nullopt, 0), {}); // its session cannot be read
        estado.addStation(station(std::nullopt, 0), {}); // cash time, a card session
        warnings::expectFileFailure("read record 6 of", QStringLiteral("Kronel.USS"));
        warnings::expectFileFailure("believe records 1, 7 of", QStringLiteral("Kronel.USS"));

        StationDetails details(m_dir->path());
        details.CargarSesionTarjeta();
        fixture::FakeCardSessionClosing cards;
        cards.disowned = { 1, 3, 4, 6, 7 };
        details.dropUnbelievedSessions(estado, cards);
        QCOMPARE(details.unreadCardSessions(), QList<int>({ 1, 6, 7 }));
        QList<bool> held;
        for (int n = 1; n <= 8; ++n)
            held << details.hasCardSession(n);
        QCOMPARE(held, QList<bool>({ false, true, true, true, true, false, false, false }));
        QCOMPARE(details.cardSession(1), StationDetails::noSession());
        QCOMPARE(details.cardSessionsCopy(), uss() + QStringLiteral(".damaged"));
        QCOMPARE(fileBytes(details.cardSessionsCopy()), file);
    }

    // A card-session file far longer than the stations it can hold keeps only their sessions in
    // its copy.
    void oversizeCardSessionsKeepWhatTheStationsHold()
    {
        const QByteArray none = *StationDetails::noSession().encode();
        const QByteArray sessions = none.leftJustified(183, '\0') + QByteArray(183, 'A')
            + none.leftJustified(183, '\0').repeated(13);
        testfiles::writeStretched(uss(), sessions, qint64(64) * 1024 * 1024, "tail");
        warnings::expectFileFailure("read record 2 of", QStringLiteral("Kronel.USS"));

        StationDetails details(m_dir->path());
        details.CargarSesionTarjeta();
        QCOMPARE(details.unreadCardSessions(), QList<int> { 2 });
        QCOMPARE(details.cardSessionsCopy(), uss() + QStringLiteral(".damaged"));
        QCOMPARE(fileBytes(details.cardSessionsCopy()), sessions);
    }

    void foldersInPlaceOfTheFiles()
    {
        QVERIFY(QDir().mkdir(dtl()));
        QVERIFY(QDir().mkdir(uss()));
        StationDetails details(m_dir->path());
        warnings::expectFileFailure("open", QStringLiteral("Kronel.DTL"));
        warnings::expectFileFailure("read", QStringLiteral("Kronel.USS"));
        warnings::expectFileFailure("save", QStringLiteral("Kronel.USS"));
        details.CargarDetalle();
        details.CargarSesionTarjeta();
        details.CopiarDetalle(1);
        details.CopiarSesionTarjeta();
        QCOMPARE(details.TablaDetalle, QList<RegistroDetalle>(15, RegistroDetalle::blank()));
        QVERIFY(!details.hasCardSession(1));
        // No slot's card session is known.
        QCOMPARE(details.unreadCardSessions().size(), 15);
        QVERIFY(details.cardSessionsCopy().isEmpty());
        QVERIFY(QFileInfo(dtl()).isDir());
        QVERIFY(QFileInfo(uss()).isDir());
    }

    // The notes of one station are written to its record only, cut to 1000 characters.
    void actualizarDetalle()
    {
        StationDetails details(m_dir->path());
        details.CargarDetalle();
        QByteArray onDisk = fileBytes(dtl());
        onDisk.replace(2 * 1010, 2, littleEndian<qint16>(-1)); // changed behind the console's back
        writeBytes(dtl(), onDisk);

        const QString notes = QStringLiteral("Café ") + QString(1200, u'n');
        details.ActualizarDetalle(7, notes);
        QCOMPARE(details.detalle(7).Detalle.value(), notes.left(1000));
        const QByteArray file = fileBytes(dtl());
        QCOMPARE(file.mid(6 * 1010, 1010),
                 detail(0, QByteArray("Caf\xE9 ") + QByteArray(995, 'n'), 0));
        QCOMPARE(file.left(6 * 1010), onDisk.left(6 * 1010));
        QCOMPARE(file.mid(7 * 1010), onDisk.mid(7 * 1010));
    }

    // A detail file deleted while the console runs is not brought back by a save.
    void copiarDetalleWithoutTheFile()
    {
        StationDetails details(m_dir->path());
        details.CargarDetalle();
        QVERIFY(QFile::remove(dtl()));
        details.ActualizarDetalle(3, QStringLiteral("notas"));
        QVERIFY(!QFile::exists(dtl()));
        QCOMPARE(details.detalle(3).Detalle.value().trimmed(), QStringLiteral("notas"));
    }
};

QTEST_GUILESS_MAIN(TestStationDetails)
#include "tst_stationdetails.moc"
