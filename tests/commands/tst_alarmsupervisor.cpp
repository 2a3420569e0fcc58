/*
 * Tests AlarmSupervisor's handling of its template file, its helper program and its status file.
 * The Fixture gives each test a temporary program folder with sound cue 7, five stations, fake
 * message boxes, launcher and sound, and a counter of focusWanted signals. RevisarAlarma is
 * checked two ways: with no status file it creates one and starts Objetos/Sentrel, and with a
 * status file it turns "NN+" and "NN-" groups into button colours, one sound and one focus
 * request. The template, activation and stop paths are each checked separately.
 */
#include "commands/alarmsupervisor.h"

#include "timekeeping/consolestate.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakesound.h"
#include "shared/registrocronometro.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using commands::AlarmSupervisor;
namespace colores = timekeeping::colores;

namespace {

// Returns true only when the file opens and every byte is written. An empty array writes 0 of 0
// bytes and still counts as success.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Five stations in a program folder with its sound cue and status file.
struct Fixture
{
    // Declared before `alarm`, which is built from dir.path() and `estado`; member order makes
    // both exist first.
    QTemporaryDir dir;
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    timekeeping::ConsoleState estado;
    // The braces build the alarm's services from the three fakes declared above.
    AlarmSupervisor alarm { dir.path(), estado, { boxes, launcher, sound } };
    int focusCount = 0;

    Fixture()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Recursos"));
        QDir(dir.path()).mkpath(QStringLiteral("Multimedia/Sonidos"));
        writeFile(dir.filePath(QStringLiteral("Multimedia/Sonidos/Kronel-7.wav")), "RIFF");
        // Five default stations numbered 1 to 5, matching the five colours in each statusLine row.
        for (int i = 1; i <= 5; ++i)
            estado.addStation(shared::RegistroCronometro(), {});
        // statusLine expects this count to equal the number of sounds played.
        QObject::connect(&alarm, &AlarmSupervisor::focusWanted, [this] { ++focusCount; });
    }
    QString status() const { return dir.filePath(QStringLiteral("Recursos/Kronel.GPS")); }
};

} // namespace

class TstAlarmSupervisor : public QObject
{
    Q_OBJECT

private slots:
    // The pattern "." matches any non-empty message, so every warning a test does not explicitly
    // expect fails it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Builds its own objects instead of a Fixture, because only the Recursos folder is needed.
    void template_()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Recursos"));
        platform::FakeMessageBoxes boxes;
        platform::FakeLauncher launcher;
        platform::FakeSound sound;
        timekeeping::ConsoleState estado;
        AlarmSupervisor alarm(dir.path(), estado, { boxes, launcher, sound });
        alarm.CrearAlarma();
        QFile f(dir.filePath(QStringLiteral("Recursos/Kronel.ALR")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray expected = "\r\n Kronel 9.24\r\n ALARMA DE SEGURIDAD PARA DISPOSITIVOS "
                              "CONECTADOS EN RED\r\n\r\n\r\n Escriba el nombre del equipo y del "
                              "recurso compartido en el formato "
                              "\"\\\\NombreEquipo\\NombreRecursoCompartido\"\r\n (La alarma de "
                              "seguridad es activada cuando no es posible conectarse al recurso "
                              "compartido del equipo)\r\n\r\n";
        // Fifteen lines follow the header, with numbers padded to two digits: 7 becomes " EQ #07 =
        // ...".
        for (int i = 1; i <= 15; ++i)
            expected += QByteArray(" EQ #") + QByteArray::number(i).rightJustified(2, '0')
                + " = \\\\NombreEquipo\\Documentos c\r\n";
        QCOMPARE(f.readAll(), expected);
        f.close();

        // The operator's list is never written over.
        QVERIFY(writeFile(f.fileName(), " EQ #01 = \\\\PC01\\D\r\n"));
        alarm.CrearAlarma();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(" EQ #01 = \\\\PC01\\D\r\n"));
    }

    void activation_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("program installed") << true;
        QTest::newRow("program missing") << false;
    }
    void activation()
    {
        QFETCH(bool, installed);
        Fixture f;
        // Only whether Objetos/Sentrel exists is varied; the file content "x" plays no part in the
        // check.
        if (installed) {
            QDir(f.dir.path()).mkpath(QStringLiteral("Objetos"));
            QVERIFY(writeFile(f.dir.filePath(QStringLiteral("Objetos/Sentrel")), "x"));
        }
        f.alarm.ActivarAlarma();
        // ImgAlarma[1] follows installation, while ImgAlarma[0] stays false in both rows.
        QCOMPARE(f.estado.ImgAlarma[1], installed);
        QVERIFY(!f.estado.ImgAlarma[0]);
        QCOMPARE(f.boxes.calls().size(), installed ? 0 : 1);
        if (!installed) {
            const auto &call = f.boxes.calls().first();
            // The folder in the message uses native separators, so the expected text is built the
            // same way to match on any platform.
            QCOMPARE(call.text,
                     QStringLiteral("No se puede encontrar la aplicación \"Sentrel\". La carpeta '")
                         + QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("Objetos")))
                         + QStringLiteral("' o el archivo ya no existen."));
            QCOMPARE(call.title, QStringLiteral("Kronel - Imposible Activar"));
            QCOMPARE(call.icon, platform::MessageBoxes::Icon::Exclamation);
        }
    }

    void firstPassStartsTheProgram()
    {
        Fixture f;
        // With ImgAlarma[1] set and no status file yet, one pass both creates Kronel.GPS and
        // launches the program with no arguments.
        f.estado.ImgAlarma[1] = true;
        f.alarm.RevisarAlarma();
        QVERIFY(QFile::exists(f.status()));
        QCOMPARE(f.launcher.starts().size(), 1);
        QCOMPARE(f.launcher.starts().first().program,
                 f.dir.filePath(QStringLiteral("Objetos/Sentrel")));
        QVERIFY(f.launcher.starts().first().arguments.isEmpty());
        // While the file stays the program runs: no second start.
        f.alarm.RevisarAlarma();
        QCOMPARE(f.launcher.starts().size(), 1);
    }

    // A pipe in place of the status file is no file to make: the pass goes on at once, and one
    // line says so however many passes meet it.
    void pipeInPlaceOfTheStatusFile()
    {
        Fixture f;
        f.estado.ImgAlarma[1] = true;
        QVERIFY(testfiles::putNotAFile(f.status(), testfiles::NotAFile::Pipe));
        // Two passes follow this single expectation, so a warning repeated on the second pass
        // would trip failOnWarning from init.
        warnings::expectFileFailure("create", QStringLiteral("Kronel.GPS"));
        f.alarm.RevisarAlarma();
        f.alarm.RevisarAlarma();
        // The pipe is still there afterwards, so the pass neither replaced nor removed it.
        QVERIFY(QFileInfo::exists(f.status()) && !QFileInfo(f.status()).isFile());
    }

    // Each row traces a status text against five stations. For "01+02-15-", station 2 turns to
    // Alarma, station 1 stays stopped, and 15 matches no station. "03-03+" leaves 3 raised, but
    // "03-05-03+" restores 3 and raises 5. "01+02" restores 1 and ignores the unsigned 02. "xx",
    // "00" and "06" change nothing. An empty file leaves an existing alarm colour in place.
    void statusLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QList<quint32>>("before");
        QTest::addColumn<QList<quint32>>("after");
        QTest::addColumn<int>("sounds");

        // Short names keep the five-colour lists on one line each.
        const quint32 a = colores::Alarma;
        const quint32 c = colores::Detenido;
        QTest::newRow("01+02-15-")
            << QByteArray("01+02-15-\r\n") << true << QList<quint32> { c, c, c, c, c }
            << QList<quint32> { c, a, c, c, c } << 1;
        QTest::newRow("two down, one sound")
            << QByteArray("01-02-\r\n") << true << QList<quint32> { c, c, c, c, c }
            << QList<quint32> { a, a, c, c, c } << 1;
        QTest::newRow("sound off")
            << QByteArray("01+02-15-\r\n") << false << QList<quint32> { c, c, c, c, c }
            << QList<quint32> { c, a, c, c, c } << 0;
        QTest::newRow("03-03+ keeps 3 raised")
            << QByteArray("03-03+") << true << QList<quint32> { c, c, c, c, c }
            << QList<quint32> { c, c, a, c, c } << 1;
        QTest::newRow("03-05-03+ restores 3")
            << QByteArray("03-05-03+") << true << QList<quint32> { c, c, c, c, c }
            << QList<quint32> { c, c, c, c, a } << 1;
        QTest::newRow("back in reach")
            << QByteArray("01+02+03+\r\n") << true << QList<quint32> { a, a, a, c, c }
            << QList<quint32> { c, c, c, c, c } << 0;
        QTest::newRow("empty file") << QByteArray() << true << QList<quint32> { a, c, c, c, c }
                                    << QList<quint32> { a, c, c, c, c } << 0;
        QTest::newRow("group cut short")
            << QByteArray("01+02") << true << QList<quint32> { a, c, c, c, c }
            << QList<quint32> { c, c, c, c, c } << 0;
        QTest::newRow("unreadable groups")
            << QByteArray("xx-00-06-") << true << QList<quint32> { c, c, c, c, c }
            << QList<quint32> { c, c, c, c, c } << 0;
    }
    void statusLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, soundOn);
        QFETCH(QList<quint32>, before);
        QFETCH(QList<quint32>, after);
        QFETCH(int, sounds);
        Fixture f;
        // Sound on sets index 1 and sound off sets index 0. The "sound off" row still changes
        // colours but plays nothing.
        f.estado.ImgAlarma = { !soundOn, soundOn };
        for (int i = 1; i <= 5; ++i) {
            // Every station is stopped, so a restored button gets colores::Detenido, as the
            // "stopped" row of restoredColourFollowsTheState confirms.
            f.estado.cronometro(i).Detenido = -1;
            f.estado.boton(i).BackColor = before.at(i - 1);
        }
        QVERIFY(writeFile(f.status(), line));
        f.alarm.RevisarAlarma();
        QList<quint32> colours;
        for (int i = 1; i <= 5; ++i)
            colours.append(f.estado.boton(i).BackColor);
        QCOMPARE(colours, after);
        QCOMPARE(f.sound.cues().size(), sounds);
        // Focus is requested exactly as often as a sound plays, so "two down" gives one of each.
        QCOMPARE(f.focusCount, sounds);
        if (sounds)
            QVERIFY(f.sound.cues().first().path.endsWith(QStringLiteral("Kronel-7.wav")));
        // A status file is already present in every row, so no pass here launches the program.
        QVERIFY(f.launcher.starts().isEmpty());
    }

    // The restored colour comes from the station's state. Detenido 0 with Limite "OFF" gives
    // Ilimitado, and with "00:30" gives Programado. Detenido -1 gives Detenido, unless the caption
    // starts with "> ", which gives Ended.
    void restoredColourFollowsTheState_data()
    {
        QTest::addColumn<qint16>("Detenido");
        QTest::addColumn<QString>("Limite");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("running unlimited") << qint16(0) << "OFF"
                                           << "EQ #01" << colores::Ilimitado;
        QTest::newRow("running with a limit") << qint16(0) << "00:30"
                                              << "EQ #01" << colores::Programado;
        QTest::newRow("stopped") << qint16(-1) << "OFF"
                                 << "EQ #01" << colores::Detenido;
        QTest::newRow("countdown ended unseen") << qint16(-1) << "OFF"
                                                << "> EQ #01" << colores::Ended;
    }
    void restoredColourFollowsTheState()
    {
        QFETCH(qint16, Detenido);
        QFETCH(QString, Limite);
        QFETCH(QString, caption);
        QFETCH(quint32, colour);
        Fixture f;
        f.estado.ImgAlarma[1] = true;
        f.estado.cronometro(1).Detenido = Detenido;
        f.estado.cronometro(1).Limite = shared::RecordVariant::fromText(Limite);
        f.estado.boton(1).Caption = caption;
        f.estado.boton(1).BackColor = colores::Alarma;
        QVERIFY(writeFile(f.status(), "01+\r\n"));
        f.alarm.RevisarAlarma();
        QCOMPARE(f.estado.boton(1).BackColor, colour);
    }

    void deletedStationIsLeftAlone()
    {
        Fixture f;
        f.estado.ImgAlarma[1] = true;
        // A hidden button is skipped: "02-" leaves its colour at Detenido and plays no sound.
        f.estado.boton(2).Visible = false;
        QVERIFY(writeFile(f.status(), "02-\r\n"));
        f.alarm.RevisarAlarma();
        QCOMPARE(f.estado.boton(2).BackColor, colores::Detenido);
        QVERIFY(f.sound.cues().isEmpty());
    }

    void stoppingDeletesTheStatusFile()
    {
        // No ImgAlarma flag is set, since stopping alone is expected to delete the status file.
        Fixture f;
        QVERIFY(writeFile(f.status(), "01+\r\n"));
        f.alarm.stopAlarmProgram();
        QVERIFY(!QFile::exists(f.status()));
    }
};

QTEST_GUILESS_MAIN(TstAlarmSupervisor)
#include "tst_alarmsupervisor.moc"
