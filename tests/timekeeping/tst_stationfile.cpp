#include "timekeeping/stationfile.h"

#include "fixture.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include "platform/plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <sys/stat.h>

Q_DECLARE_METATYPE(shared::RegistroCronometro)

namespace {

// A file saved whole is a new file with a new number; -1 when there is none.
qint64 inodeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? qint64(status.st_ino) : -1;
}

} // namespace

using namespace timekeeping;
using namespace fixture;

class TestStationFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeAvatars m_avatars;
    QString folder() const { return m_dir->path(); }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(folder()).mkpath(QStringLiteral("Multimedia")));
        m_avatars = {};
    }

    void loadsWhatIsSound_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<bool>>("visible");
        QTest::addColumn<int>("deletedCount");
        QTest::addColumn<QString>("note"); // the step of the line noted, "" for none

        const RegistroCronometro running = estacion(61);
        QTest::newRow("empty") << QByteArray() << QList<bool> {} << 0 << QString();
        QTest::newRow("deleted slot kept")
            << bytesOf({ running, deletedStation(), estacion(5, std::nullopt, -1) })
            << QList<bool> { true, false, true } << 1 << QString();
        QTest::newRow("beyond fifteen ignored") << bytesOf(QList<RegistroCronometro>(20, running))
                                                << QList<bool>(15, true) << 0 << QString();
        const QByteArray two = bytesOf({ running, running });
        QTest::newRow("last record cut in its members")
            << two + bytesOf({ running }).left(10) << QList<bool> { true, true, false } << 1
            << QStringLiteral("read record 3 of");
        QTest::newRow("last record without its tail")
            << two + *running.encode() << QList<bool> { true, true, true } << 0 << QString();
        QTest::newRow("garbage sets its station aside")
            << bytesOf({ running }) + QByteArray(47, '\xFF') + bytesOf({ running })
            << QList<bool> { true, false, true } << 1 << QStringLiteral("read record 2 of");
    }
    void loadsWhatIsSound()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<bool>, visible);
        QFETCH(int, deletedCount);
        QFETCH(QString, note);
        if (!file.isEmpty())
            QVERIFY(shared::saveWholeFile(stationFile(folder()), file));
        if (!note.isEmpty())
            warnings::expectFileFailure(qPrintable(note), QStringLiteral("Kronel.DAT"));

        ConsoleState estado;
        StationFile(estado, m_avatars, folder()).CargarCronometros();

        QCOMPARE(int(estado.CronometrosEliminados), deletedCount);
        // Every loaded button gets its picture, a deleted station's too.
        QList<int> todas;
        QList<bool> shown;
        QStringList captions;
        QStringList expectedCaptions;
        bool tagged = false;
        for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
            todas.append(i);
            shown.append(estado.boton(i).Visible);
            captions.append(estado.boton(i).Caption);
            expectedCaptions.append(QStringLiteral("EQ #%1").arg(i, 2, 10, QChar('0')));
            tagged = tagged || estado.boton(i).Tag;
        }
        QCOMPARE(shown, visible);
        QCOMPARE(m_avatars.shownAvatars, todas);
        QCOMPARE(captions, expectedCaptions);
        QVERIFY(!tagged);
        QVERIFY(QFile::exists(stationFile(folder()))); // a missing file is created empty
    }

    // A span that no session reaches is damage, as a record that cannot be read: its station is
    // set aside, and no later count meets it.
    void spanBeyondASessionIsDamage_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("loaded");

        const auto members = [](double tiempo, std::optional<double> limite) {
            RegistroCronometro r = estacion(0);
            r.Tiempo = shared::RecordVariant::fromDate(tiempo);
            if (limite)
                r.Limite = shared::RecordVariant::fromDate(*limite);
            return *r.encode();
        };
        const double longest = double(shared::kMaxSpanDays);
        const double second = 1.0 / 86400;
        QTest::newRow("huge spans") << testfiles::hugeSpansStation() << false;
        QTest::newRow("longest elapsed time") << members(longest, std::nullopt) << true;
        QTest::newRow("longest limit") << members(0, longest) << true;
        QTest::newRow("longest limit back") << members(-second, -longest) << true;
        QTest::newRow("a second longer") << members(longest + 2 * second, std::nullopt) << false;
        QTest::newRow("limit a second longer") << members(0, -longest - 2 * second) << false;
        QTest::newRow("most seconds a count holds") << members(0, 9.2e18 / 86400) << false;
    }
    void spanBeyondASessionIsDamage()
    {
        QFETCH(QByteArray, members);
        QFETCH(bool, loaded);
        const QByteArray sound = bytesOf({ estacion(61) });
        QVERIFY(shared::saveWholeFile(stationFile(folder()),
                                      sound + members.leftJustified(47, '\0') + sound));
        if (!loaded)
            warnings::expectFileFailure("read record 2 of", QStringLiteral("Kronel.DAT"));

        ConsoleState estado;
        StationFile(estado, m_avatars, folder()).CargarCronometros();

        QCOMPARE(estado.CronometrosCreados(), 3);
        QCOMPARE(estado.isLive(2), loaded);
    }

    // One damaged record, whatever its damage, sets aside its own station and no other: the
    // stations after it load at their numbers. The file as it was is kept beside it, and the next
    // save gives the damaged station a deleted record, on which its client locks.
    void damagedRecordSetsOnlyItsStationAside_data()
    {
        QTest::addColumn<QByteArray>("members"); // record 2's bytes
        const auto withTiempo = [](double tiempo) {
            RegistroCronometro r = estacion(0);
            r.Tiempo = shared::RecordVariant::fromDate(tiempo);
            return *r.encode();
        };
        const auto withLimite = [](double limite) {
            RegistroCronometro r = estacion(0);
            r.Limite = shared::RecordVariant::fromDate(limite);
            return *r.encode();
        };
        QTest::newRow("not a number") << withTiempo(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("infinite limit") << withLimite(std::numeric_limits<double>::infinity());
        QTest::newRow("huge spans") << testfiles::hugeSpansStation();
        // A text whose length runs past the record.
        QTest::newRow("over-long text") << QByteArray::fromHex("0800ff00") + QByteArray(43, 'A');
        QTest::newRow("unknown tag") << QByteArray::fromHex("0500") + QByteArray(45, '\0');
    }
    void damagedRecordSetsOnlyItsStationAside()
    {
        QFETCH(QByteArray, members);
        const RegistroCronometro first = estacion(61, std::nullopt, 0, 75);
        const RegistroCronometro third = estacion(120, 3600, 0, 1305, 200);
        const QByteArray before
            = bytesOf({ first }) + members.leftJustified(47, '\0') + bytesOf({ third });
        QVERIFY(shared::saveWholeFile(stationFile(folder()), before));
        warnings::expectFileFailure("read record 2 of", QStringLiteral("Kronel.DAT"));

        ConsoleState estado;
        StationFile archivo(estado, m_avatars, folder());
        archivo.CargarCronometros();

        RegistroCronometro setAside = deletedStation();
        setAside.PosX = 690;
        QCOMPARE(estado.TablaCronometros(), QList({ first, setAside, third }));
        // Its button stands where a new one of its number would, hidden.
        QCOMPARE(QList({ estado.isLive(1), estado.isLive(2), estado.isLive(3) }),
                 QList({ true, false, true }));
        QCOMPARE(archivo.setAsideStations(), QList({ 2 }));
        QCOMPARE(archivo.damagedCopy(), stationFile(folder()) + QStringLiteral(".damaged"));
        QCOMPARE(testfiles::fileBytes(archivo.damagedCopy()), before);

        QVERIFY(archivo.CopiarCronometros(false));
        QCOMPARE(testfiles::fileBytes(stationFile(folder())), bytesOf({ first, setAside, third }));
        // Read again, the file holds no damage: nothing is noted, the copy stays as it was.
        ConsoleState again;
        StationFile(again, m_avatars, folder()).CargarCronometros();
        QCOMPARE(again.TablaCronometros(), estado.TablaCronometros());
        QCOMPARE(testfiles::fileBytes(archivo.damagedCopy()), before);
    }

    // Each damage keeps a copy of its own, numbered after those of earlier damage; the same
    // damage met again (the console ended before its first save) makes no second copy. A station
    // set aside for a reason found elsewhere keeps its place and hands its session on.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void everyDamageKeepsItsOwnCopy()
    {
        const QString file = stationFile(folder());
        const QByteArray sound = bytesOf({ estacion(61, std::nullopt, 0, 75) });
        const QByteArray cut = sound + sound + sound.left(20);
        const QByteArray garbage = sound + QByteArray(47, 'A');
        const QList<std::pair<QByteArray, QString>> loads {
            { cut, QStringLiteral(".damaged") },
            { garbage, QStringLiteral(".damaged.2") },
            { garbage, QStringLiteral(".damaged.2") },
            { cut, QStringLiteral(".damaged") },
        };
        for (const auto &[damaged, copy] : loads) {
            QVERIFY(shared::saveWholeFile(file, damaged));
            warnings::expectFileFailure(damaged == cut ? "read record 3 of" : "read record 2 of",
                                        QStringLiteral("Kronel.DAT"));
            ConsoleState estado;
            StationFile archivo(estado, m_avatars, folder());
            archivo.CargarCronometros();
            QCOMPARE(archivo.damagedCopy(), file + copy);
            QCOMPARE(testfiles::fileBytes(file + copy), damaged);
        }
        QVERIFY(!QFile::exists(file + QStringLiteral(".damaged.3")));

        const QByteArray whole = sound + sound;
        QVERIFY(shared::saveWholeFile(file, whole));
        ConsoleState estado;
        StationFile archivo(estado, m_avatars, folder());
        archivo.CargarCronometros();
        QVERIFY(archivo.damagedCopy().isEmpty());
        archivo.setAside(2);
        archivo.setAside(2);
        QCOMPARE(archivo.setAsideStations(), QList({ 2 }));
        QCOMPARE(int(estado.CronometrosEliminados), 1);
        QVERIFY(!estado.isLive(2));
        QCOMPARE(estado.cronometro(2).PosX, qint16(75));
        // Its record was sound: only the damage elsewhere is copied.
        QVERIFY(archivo.damagedCopy().isEmpty());
        QVERIFY(!QFile::exists(file + QStringLiteral(".damaged.3")));
        RegistroCronometro held;
        QVERIFY(held.decode(sound));
        QCOMPARE(archivo.setAsideSession(2), std::optional(held));
        QCOMPARE(archivo.setAsideSession(1), std::optional<RegistroCronometro>());
    }

    // A file far longer than the stations it can hold, its fourth record damaged: the copy holds
    // the stations and no more, read no further than they go.
    void oversizeFileKeepsWhatItsStationsHold()
    {
        const QString file = stationFile(folder());
        const QByteArray sound = bytesOf({ estacion(61, std::nullopt, 0, 75) });
        const QByteArray stations = sound.repeated(3) + QByteArray(47, 'A') + sound.repeated(11);
        testfiles::writeStretched(file, stations, qint64(64) * 1024 * 1024, "tail");
        warnings::expectFileFailure("read record 4 of", QStringLiteral("Kronel.DAT"));

        ConsoleState estado;
        StationFile archivo(estado, m_avatars, folder());
        archivo.CargarCronometros();
        QCOMPARE(archivo.setAsideStations(), QList({ 4 }));
        QCOMPARE(int(estado.CronometrosCreados()), 15);
        QCOMPARE(archivo.damagedCopy(), file + QStringLiteral(".damaged"));
        QCOMPARE(testfiles::fileBytes(archivo.damagedCopy()), stations);
    }

    // Each new damage keeps its copy, but a file keeps no more than five: the oldest goes and the
    // others move down a number, so the highest number is always the newest.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void copiesOfOneFileAreFew()
    {
        const QString file = stationFile(folder());
        const QByteArray sound = bytesOf({ estacion(61, std::nullopt, 0, 75) });
        const auto damage = [&](int n) { return sound + QByteArray(47, char('A' + n)); };
        for (int n = 1; n <= 7; ++n) {
            QVERIFY(shared::saveWholeFile(file, damage(n)));
            warnings::expectFileFailure("read record 2 of", QStringLiteral("Kronel.DAT"));
            ConsoleState estado;
            StationFile archivo(estado, m_avatars, folder());
            archivo.CargarCronometros();
            QCOMPARE(archivo.damagedCopy(),
                     file
                         + (n == 1 ? QStringLiteral(".damaged")
                                   : QStringLiteral(".damaged.%1").arg(std::min(n, 5))));
        }
        QCOMPARE(testfiles::fileBytes(file + QStringLiteral(".damaged")), damage(3));
        for (int n = 2; n <= 5; ++n)
            QCOMPARE(testfiles::fileBytes(file + QStringLiteral(".damaged.%1").arg(n)),
                     damage(n + 2));
        QVERIFY(!QFile::exists(file + QStringLiteral(".damaged.6")));

        // Damage met again is its copy still, whatever number it moved to.
        QVERIFY(shared::saveWholeFile(file, damage(4)));
        warnings::expectFileFailure("read record 2 of", QStringLiteral("Kronel.DAT"));
        ConsoleState estado;
        StationFile archivo(estado, m_avatars, folder());
        archivo.CargarCronometros();
        QCOMPARE(archivo.damagedCopy(), file + QStringLiteral(".damaged.2"));
        QCOMPARE(testfiles::fileBytes(file + QStringLiteral(".damaged")), damage(3));
    }

    // Names of the copies that something other than a copy holds are passed over: the copy is
    // kept under the next name free, what holds the others stays as it is, and the log names the
    // copy that was written.
    void takenCopyNamesArePassedOver_data()
    {
        QTest::addColumn<QString>("taken"); // what holds the first five names
        QTest::addColumn<QString>("copy"); // the name the copy takes
        QTest::newRow("folders") << "folder"
                                 << ".damaged.6";
        QTest::newRow("links to nothing") << "dangling link"
                                          << ".damaged.6";
    }
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void takenCopyNamesArePassedOver()
    {
        QFETCH(QString, taken);
        QFETCH(QString, copy);
        platform::keepLinksOutOf(folder());
        const auto noFolder = qScopeGuard([] { platform::keepLinksOutOf({}); });
        const QString file = stationFile(folder());
        const QString outside = m_dir->filePath(QStringLiteral("fuera"));
        for (int n = 1; n <= 5; ++n) {
            const QString name = file
                + (n == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged.%1").arg(n));
            QVERIFY(taken == u"folder" ? QDir().mkdir(name)
                                       : QFile::link(outside + QString::number(n), name));
        }
        const QByteArray damaged
            = bytesOf({ estacion(61, std::nullopt, 0, 75) }) + QByteArray(47, 'A');
        QVERIFY(shared::saveWholeFile(file, damaged));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^Could not read record 2 of \".*/Kronel.DAT\": .*kept in \".*/%1\"")
                    .arg(QRegularExpression::escape(QStringLiteral("Kronel.DAT") + copy))));

        ConsoleState estado;
        StationFile archivo(estado, m_avatars, folder());
        archivo.CargarCronometros();
        QCOMPARE(archivo.damagedCopy(), file + copy);
        QCOMPARE(testfiles::fileBytes(archivo.damagedCopy()), damaged);
        QCOMPARE(QDir(m_dir->path()).entryList({ QStringLiteral("fuera*") }), QStringList());
        if (taken == u"folder")
            QVERIFY(QFileInfo(file + QStringLiteral(".damaged")).isDir());
        else
            QVERIFY(QFileInfo(file + QStringLiteral(".damaged")).isSymLink());
    }

    void loadsColoursAndPlaces_data()
    {
        QTest::addColumn<RegistroCronometro>("registro");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QPoint>("place");

        QTest::newRow("running unlimited")
            << estacion(10, std::nullopt, 0, 75, 0) << colores::Ilimitado << QPoint(75, 0);
        QTest::newRow("running countdown")
            << estacion(10, 3600, 0, 690, 100) << colores::Programado << QPoint(690, 100);
        QTest::newRow("countdown stopped by the operator")
            << estacion(10, 3600, -1) << colores::Detenido << QPoint(0, 0);
        QTest::newRow("place clamped high") << estacion(10, std::nullopt, 0, 9000, 5000)
                                            << colores::Ilimitado << QPoint(8760, 4020);
        QTest::newRow("place clamped low")
            << estacion(10, std::nullopt, 0, 9000, -30) << colores::Ilimitado << QPoint(8760, 0);
    }
    void loadsColoursAndPlaces()
    {
        QFETCH(RegistroCronometro, registro);
        QFETCH(quint32, color);
        QFETCH(QPoint, place);
        QVERIFY(writeStations(folder(), { registro }));

        ConsoleState estado;
        StationFile(estado, m_avatars, folder()).CargarCronometros();

        QCOMPARE(estado.CronometrosCreados(), 1);
        QCOMPARE(estado.boton(1).BackColor, color);
        QCOMPARE(QPoint(estado.boton(1).Left, estado.boton(1).Top), place);
        QCOMPARE(estado.cronometro(1), registro);
    }

    void savesTheTableWithTheButtonsPlaces()
    {
        ConsoleState estado;
        addStation(estado, estacion(42));
        addStation(estado, deletedStation(0)); // deleted while running: keeps Detenido 0
        estado.boton(1).Left = 1234;
        estado.boton(1).Top = 567;

        QVERIFY(StationFile(estado, m_avatars, folder()).CopiarCronometros(false));

        RegistroCronometro first = estacion(42, std::nullopt, 0, 1234, 567);
        QCOMPARE(shared::readWholeFile(stationFile(folder())).value(),
                 bytesOf({ first, deletedStation(0) }));
    }

    // Records beyond the table stay as they were, up to the fifteenth: an oversized file is read
    // and kept only as far as its last station. A file deleted while the console runs comes back.
    void keepsRecordsBeyondTheTable()
    {
        QList<RegistroCronometro> twenty;
        for (int i = 0; i < 20; ++i)
            twenty.append(estacion(i, std::nullopt, 0, qint16(i), 0));
        const QByteArray before = bytesOf(twenty);
        QVERIFY(shared::saveWholeFile(stationFile(folder()), before));

        ConsoleState estado;
        StationFile archivo(estado, m_avatars, folder());
        archivo.CargarCronometros();
        QCOMPARE(estado.CronometrosCreados(), 15);
        estado.cronometro(1).Detenido = -1;
        QVERIFY(archivo.CopiarCronometros(false));

        const QByteArray after = shared::readWholeFile(stationFile(folder())).value();
        QCOMPARE(after.size(), 15 * 47);
        QCOMPARE(after.mid(47), before.mid(47, qsizetype(14) * 47));
        QVERIFY(after.left(47) != before.left(47));

        // A last record that the file holds only in part is a station set aside: the save
        // writes its deleted record whole.
        constexpr qsizetype kThree = qsizetype(3) * 47;
        const QByteArray cut = bytesOf(twenty.first(3)) + before.mid(kThree, 10);
        QVERIFY(shared::saveWholeFile(stationFile(folder()), cut));
        ConsoleState four;
        StationFile shorter(four, m_avatars, folder());
        warnings::expectFileFailure("read record 4 of", QStringLiteral("Kronel.DAT"));
        shorter.CargarCronometros();
        QCOMPARE(four.CronometrosCreados(), 4);
        QVERIFY(!four.isLive(4));
        QVERIFY(shorter.CopiarCronometros(false));
        QCOMPARE(shared::readWholeFile(stationFile(folder()))->mid(kThree),
                 *shared::encodeWholeRecord(four.cronometro(4)));

        QVERIFY(QFile::remove(stationFile(folder())));
        QVERIFY(shorter.CopiarCronometros(false));
        QCOMPARE(shared::readWholeFile(stationFile(folder()))->size(), 4 * 47);
    }

    // A table the file already holds is not written again; a change, or a file that lost its
    // bytes, is.
    void unchangedTableIsNotWrittenAgain()
    {
        ConsoleState estado;
        addStation(estado, estacion(1, std::nullopt, -1));
        StationFile archivo(estado, m_avatars, folder());
        const QString file = stationFile(folder());
        const auto save = [&] {
            const qint64 before = inodeOf(file);
            if (!archivo.CopiarCronometros(false))
                return QStringLiteral("failed");
            return inodeOf(file) != before ? QStringLiteral("written") : QStringLiteral("kept");
        };
        QCOMPARE(save(), QStringLiteral("written"));
        QCOMPARE(save(), QStringLiteral("kept"));
        estado.cronometro(1).Detenido = 0;
        QCOMPARE(save(), QStringLiteral("written"));
        const QByteArray saved = shared::readWholeFile(file).value();
        QVERIFY(shared::saveWholeFile(file, saved.left(10)));
        QCOMPARE(save(), QStringLiteral("written"));
        QCOMPARE(shared::readWholeFile(file).value(), saved);
    }

    void commandLivesWhileTmrModeRuns()
    {
        ConsoleState estado;
        addStation(estado, estacion(1));
        estado.cronometro(1).Comando = 5;
        StationFile archivo(estado, m_avatars, folder());
        const auto savedCommand = [&] {
            RegistroCronometro r;
            r.decode(shared::readWholeFile(stationFile(folder())).value());
            return int(r.Comando);
        };

        QVERIFY(archivo.CopiarCronometros(true));
        QCOMPARE(savedCommand(), 5);
        QVERIFY(archivo.CopiarCronometros(true));
        QCOMPARE(savedCommand(), 5);
        QVERIFY(archivo.CopiarCronometros(false));
        QCOMPARE(savedCommand(), 0);
        QCOMPARE(int(estado.cronometro(1).Comando), 0); // gone from the table too
    }
};

QTEST_GUILESS_MAIN(TestStationFile)
#include "tst_stationfile.moc"
