#include "tests/caducor/clientfakes.h"
#include "tests/system/stationgeneration.h"
#include "tests/system/systemtest.h"
#include "tests/timekeeping/fixture.h"

#include "Caducor/stationclient.h"
#include "shared/datetext.h"
#include "shared/registrocronometro.h"
#include "shared/wholefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>
#include <optional>

using shared::RegistroCronometro;

namespace {

constexpr int kStation = 3;
constexpr int kStations = 15;

QString describe(const std::optional<RegistroCronometro> &r)
{
    if (!r)
        return QStringLiteral("no read: the shared station file was missing");
    const auto variant = [](const shared::RecordVariant &v) {
        if (v.isDate())
            return QString::number(v.date() * 86400.0, 'f', 3) + QStringLiteral(" s");
        return QLatin1Char('"') + v.text() + QLatin1Char('"');
    };
    return QStringLiteral("Tiempo %1, Limite %2, Detenido %3, Valor %4, PosX %5, PosY %6, "
                          "Comando %7")
        .arg(variant(r->Tiempo), variant(r->Limite))
        .arg(r->Detenido)
        .arg(r->Valor.raw())
        .arg(r->PosX)
        .arg(r->PosY)
        .arg(r->Comando);
}

// The station client's model of station 3, connected to a shared folder; each read goes
// through the client's own tick, as the program's timer runs it. The clock stands still, so
// the per-minute work of the client stays out of the way.
class StationReader
{
public:
    StationReader(const QString &sharedFolder, const QString &dataFolder)
    {
        m_fakes.folders.setAllUsersData(dataFolder);
        const QString label = readyprogram::stationLabel(kStation);
        m_client = std::make_unique<caducor::StationClient>(
            caducor::ClientSetup { label,
                                   sharedFolder + QStringLiteral("/Equipos"),
                                   sharedFolder + QStringLiteral("/Equipos/") + label,
                                   QStringLiteral("/opt/kronel/Notepad") },
            m_fakes.services());
        QObject::connect(m_client.get(), &caducor::StationClient::recordRead, [this] {
            m_read = m_client->RegistroEquipo();
        });
        m_client->load();
    }

    // Ticks through the connection test and the lock cycle's first state.
    bool connect()
    {
        for (int tick = 0; tick < 20 && m_client->EstadoBloqueo() < 3; ++tick)
            m_client->tick();
        return m_client->EstadoBloqueo() >= 3 && m_client->interval() == 3000;
    }

    // The record as the client holds it after its next read of the file; nothing when the read
    // found the file missing. The client reads at every second tick.
    std::optional<RegistroCronometro> read()
    {
        m_read.reset();
        m_client->tick();
        m_client->tick();
        return m_read;
    }

private:
    ClientFakes m_fakes;
    std::unique_ptr<caducor::StationClient> m_client;
    std::optional<RegistroCronometro> m_read;
};

// The generation a read comes from, when every member is that generation's.
std::optional<qint64> generationOf(const std::optional<RegistroCronometro> &r)
{
    if (!r || !r->Tiempo.isDate())
        return std::nullopt;
    const std::optional<qint64> n = shared::spanSeconds(r->Tiempo.date());
    if (!n || *n < 1 || *r != stationgeneration::record(*n))
        return std::nullopt;
    return n;
}

// The file's stations, when the file is whole: every record there and decoded.
std::optional<QList<RegistroCronometro>> wholeStations(const QByteArray &bytes)
{
    if (bytes.size() != qsizetype(kStations) * RegistroCronometro::kLength)
        return std::nullopt;
    QList<RegistroCronometro> stations;
    for (int i = 0; i < kStations; ++i) {
        RegistroCronometro r;
        if (!r.decode(QByteArrayView(bytes).sliced(qsizetype(i) * RegistroCronometro::kLength,
                                                   RegistroCronometro::kLength)))
            return std::nullopt;
        stations << r;
    }
    return stations;
}

} // namespace

// A station client reads its record of the shared station file while it is being saved again:
// every read is one whole record of one save, never a failed or a mixed one.
class TestSharedFileRead : public SystemTest
{
    Q_OBJECT

private:
    QProcess m_writer;

    void endOwnParts() override { readyprogram::killProcess(m_writer); }

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // The console's own save, as fast as it runs, with a new generation in every record each
    // time: each read is all of one generation, and no read goes back to an older one.
    void readsDuringRapidSaves()
    {
        constexpr qint64 kLast = 3000;
        const QString writer = qEnvironmentVariable("STATION_WRITER_PROGRAM");
        QVERIFY2(QFileInfo(writer).isExecutable(), "no writer in STATION_WRITER_PROGRAM");
        const QString folder = root() + QStringLiteral("/programa");
        const QString data = root() + QStringLiteral("/datos");
        QVERIFY(QDir().mkpath(data));
        QCOMPARE(QProcess::execute(writer, { folder, QStringLiteral("1"), QStringLiteral("1") }),
                 0);

        StationReader reader(folder + QStringLiteral("/Multimedia"), data);
        QVERIFY(reader.connect());
        QCOMPARE(generationOf(reader.read()), std::optional<qint64>(1));

        m_writer.setProcessChannelMode(QProcess::ForwardedChannels);
        m_writer.start(writer, { folder, QStringLiteral("2"), QString::number(kLast) });
        QVERIFY(m_writer.waitForStarted(readyprogram::startMs));

        qint64 last = 1;
        QSet<qint64> seen;
        bool writing = true;
        while (writing) {
            // One more read after the writer has ended: it finds the last generation.
            writing = !m_writer.waitForFinished(0);
            const std::optional<RegistroCronometro> r = reader.read();
            const std::optional<qint64> n = generationOf(r);
            QVERIFY2(n, qPrintable(QStringLiteral("not one generation: ") + describe(r)));
            QVERIFY2(*n >= last,
                     qPrintable(QStringLiteral("generation %1 after %2").arg(*n).arg(last)));
            last = *n;
            seen.insert(*n);
        }
        QCOMPARE(m_writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_writer.exitCode(), 0);
        QCOMPARE(last, kLast);
        // The reads overlapped the saves: they met more than the first and the last generation.
        QVERIFY2(seen.size() > 2, qPrintable(QString::number(seen.size())));
    }

    // The real console saves its running stations every 5 s while the client reads in a tight
    // loop: every read is record 3 of a save that is also found whole in the file.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void readsWhileTheConsoleSaves()
    {
        constexpr int kSaves = 3;
        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        QList<RegistroCronometro> running;
        for (int i = 1; i <= kStations; ++i) {
            // Odd stations count down, far from their end; each has its own charge and place.
            RegistroCronometro r = fixture::estacion(
                600 + 60 * i,
                i % 2 != 0 ? std::optional<qint64>(7200 + 60 * i) : std::nullopt,
                0,
                qint16(500 * (i % 8)),
                qint16(900 * (i / 8)));
            r.Valor = shared::Currency::fromUnits(100 * i);
            running << r;
        }
        QVERIFY(fixture::writeStations(program(), running));
        const QString file = fixture::stationFile(program());

        StationReader reader(m_folder->filePath(QStringLiteral("Multimedia")),
                             m_folder->clientData());
        QVERIFY(reader.connect());

        QVERIFY(m_folder->startConsole(m_console, programEnvironment()));

        // Station 3's record in each version of the file, the one written before the start first.
        QList<RegistroCronometro> versions;
        QByteArray current;
        QList<RegistroCronometro> reads; // each read that differs from the one before
        // The saves come every 5 s; only a console that stopped saving leaves the file alone for
        // as long as a start may take.
        QDeadlineTimer stalled(readyprogram::startMs);
        for (int loop = 0; versions.size() <= kSaves; ++loop) {
            const std::optional<QByteArray> bytes = shared::readWholeFile(file);
            QVERIFY2(bytes, "the shared station file could not be read");
            if (*bytes != current) {
                const std::optional<QList<RegistroCronometro>> stations = wholeStations(*bytes);
                QVERIFY2(stations,
                         qPrintable(QStringLiteral("a file of %1 bytes that is not 15 whole "
                                                   "stations")
                                        .arg(bytes->size())));
                for (const RegistroCronometro &r : *stations)
                    QVERIFY2(r.Detenido == 0 && r.Tiempo.isDate(), qPrintable(describe(r)));
                versions << stations->at(kStation - 1);
                current = *bytes;
                stalled.setRemainingTime(readyprogram::startMs);
            }

            const std::optional<RegistroCronometro> r = reader.read();
            QVERIFY2(r && r->Tiempo.isDate() && r->Detenido == 0,
                     qPrintable(QStringLiteral("not a whole record: ") + describe(r)));
            if (!reads.isEmpty()) {
                // A running station's time only goes on.
                QVERIFY2(
                    r->Tiempo.date() >= reads.last().Tiempo.date(),
                    qPrintable(describe(r) + QStringLiteral(" after ") + describe(reads.last())));
            }
            if (reads.isEmpty() || *r != reads.last())
                reads << *r;

            if (loop % 256 == 0) {
                QVERIFY2(!m_console.waitForFinished(0),
                         "the console ended (does another copy run?)");
                QVERIFY2(!stalled.hasExpired(),
                         qPrintable(
                             QStringLiteral("no save after the %1 seen").arg(versions.size() - 1)));
            }
        }

        // A save that landed between the last look at the file and the last read.
        const std::optional<QByteArray> bytes = shared::readWholeFile(file);
        QVERIFY(bytes);
        const std::optional<QList<RegistroCronometro>> stations = wholeStations(*bytes);
        QVERIFY(stations);
        if (*bytes != current)
            versions << stations->at(kStation - 1);

        for (const RegistroCronometro &r : std::as_const(reads)) {
            QVERIFY2(versions.contains(r),
                     qPrintable(QStringLiteral("a read that no save wrote: ") + describe(r)));
        }
        // The reads met the saves, not only the file written before the start.
        QVERIFY2(reads.size() >= kSaves, qPrintable(QString::number(reads.size())));
    }
};

QTEST_GUILESS_MAIN(TestSharedFileRead)
#include "tst_sharedfileread.moc"
