/*
 * Qt Test cases that drive Consola through its start-up, clock ticks, five-second saves and close,
 * each over a fresh ConsolaDePrueba fixture whose temporary folder holds the program and desktop
 * folders. A typical case writes a station file, calls Form_Load, runs TmrContador_Timer once, and
 * then compares the files on disk with the fixture's recorded message boxes, launches, sound cues
 * and charge calls. snapshot captures a folder tree as relative names with their bytes, so
 * comparing two whole snapshots shows that a step wrote nothing. init makes any warning fail the
 * test.
 */
#include "timekeeping/consola.h"

#include "consolafixture.h"

#include "shared/wholefile.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

using namespace timekeeping;
using namespace fixture;
using platform::MessageBoxes;

namespace {

// Every file and folder below `folder`, with its bytes (folders end with "/").
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // A QMap keeps its keys sorted, so keys() comes out in the same order however the iterator
    // walks the tree.
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Names are relative to `folder`: "<folder>/Multimedia/Kronel.DAT" becomes
        // "Multimedia/Kronel.DAT".
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // Folders get a trailing "/" and no bytes, so an empty folder and an empty file differ; a
        // file that cannot be read is stored as "?".
        if (info.isDir())
            entries.insert(name + u'/', {});
        else
            entries.insert(name, shared::readWholeFile(info.filePath()).value_or("?"));
    }
    return entries;
}

} // namespace

class TestConsola : public QObject
{
    Q_OBJECT

private:
    // Made anew in init for each test, so no files or recorded calls carry over between cases.
    std::unique_ptr<ConsolaDePrueba> m_t;

    // A started console whose clock has run once, over the given station file.
    Consola &running(const QList<RegistroCronometro> &stations)
    {
        // The stations are written before the console is made, so that Form_Load reads them.
        writeStations(m_t->program(), stations);
        Consola &c = m_t->nueva();
        // qFatal rather than QVERIFY, because QVERIFY returns from the function and this one must
        // return a reference.
        if (!c.Form_Load())
            qFatal("start-up failed");
        // One tick counts a second on each running station: estacion(10) is saved as estacion(11).
        c.TmrContador_Timer();
        return c;
    }

private slots:
    void init()
    {
        // The pattern "." matches any non-empty message, so every warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_t = std::make_unique<ConsolaDePrueba>();
        QVERIFY(m_t->dir.isValid());
        QVERIFY(QDir().mkpath(m_t->desktop()));
    }

    void firstRunMakesTheFoldersAndFiles()
    {
        Consola &c = m_t->nueva();
        QVERIFY(c.Form_Load());

        const QMap<QString, QByteArray> made = snapshot(m_t->program());
        // The sorted keys of the snapshot list every folder and file that the first start made, in
        // sorted order.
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
                               QStringLiteral("Recursos/Kronel.HFC"),
                               QStringLiteral("Recursos/Kronel.INI"),
                               QStringLiteral("Recursos/Prepago/") }));
        QCOMPARE(made.value(QStringLiteral("Kronel Léame.txt")),
                 shared::readWholeFile(QStringLiteral(KRONEL_TEST_DATA "/timekeeping/leame.txt")));
        QVERIFY(made.value(QStringLiteral("Recursos/Kronel.INI")).isEmpty());
        QVERIFY(made.value(QStringLiteral("Recursos/Kronel.HFC")).isEmpty());
        QVERIFY(made.value(QStringLiteral("Multimedia/Kronel.DAT")).isEmpty());
        QCOMPARE(snapshot(m_t->desktop()).keys(), QStringList { QStringLiteral("Kronel.desktop") });
        QCOMPARE(m_t->messageBoxes.calls().size(), 1); // the welcome
        QCOMPARE(m_t->launcher.starts().size(), 1); // the read-me in Notepad
        QCOMPARE(c.estado().CronometrosCreados(), 0);
        QCOMPARE(int(c.estado().UltimoSegundo), 60);
        QCOMPARE(c.estado().HoraApertura, QStringLiteral("09:30"));
        QVERIFY(c.TmrSeguridad().isActive() && c.TmrContador().isActive());
        QVERIFY(!c.TmrMode().isActive());

        // The next start finds everything and changes nothing.
        m_t->nueva();
        // m_t->consola is the console that nueva just made; its start must leave the snapshot byte
        // for byte as before and add no message or launch.
        QVERIFY(m_t->consola->Form_Load());
        QCOMPARE(snapshot(m_t->program()), made);
        QCOMPARE(m_t->messageBoxes.calls().size(), 1);
        QCOMPARE(m_t->launcher.starts().size(), 1);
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
        // With these names in the fake process list, Form_Load refuses to start: it creates no
        // folder, shows nothing and starts no timer.
        m_t->processList.setNames(
            { QStringLiteral("Kronel"), QStringLiteral("bash"), QStringLiteral("kronel") });
        Consola &c = m_t->nueva();
        QVERIFY(!c.Form_Load());
        QVERIFY(snapshot(m_t->program()).isEmpty());
        QVERIFY(snapshot(m_t->desktop()).isEmpty());
        QVERIFY(m_t->messageBoxes.calls().isEmpty());
        QVERIFY(!c.TmrContador().isActive() && !c.TmrSeguridad().isActive());
        // A refused start still lets the window close without asking.
        QVERIFY(c.Form_QueryUnload());
        QVERIFY(m_t->messageBoxes.calls().isEmpty());
    }

    void writeProtectedFolderEndsTheStart()
    {
        // A folder under the read-me's file name makes its save fail, which ends the start after a
        // single message box.
        QVERIFY(QDir(m_t->program()).mkdir(QStringLiteral("Kronel Léame.txt")));
        Consola &c = m_t->nueva();
        QVERIFY(!c.Form_Load());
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
        // After the tick, the stations hold 10+1 and 20+1 seconds; the second station's 600 stays
        // as it is.
        Consola &c = running({ estacion(10), estacion(20, 600) });
        c.estado().cronometro(2).Comando = 2;
        // Comando is saved as set only while TmrMode runs; once TmrMode_Timer has stopped it, the
        // next save writes Comando 0.
        c.TmrMode().start();
        c.TmrSeguridad_Timer();
        QList<RegistroCronometro> expected = { estacion(11), estacion(21, 600) };
        expected[1].Comando = 2;
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), bytesOf(expected));

        c.TmrMode_Timer();
        QVERIFY(!c.TmrMode().isActive());
        c.TmrSeguridad_Timer();
        expected[1].Comando = 0;
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), bytesOf(expected));
    }

    void exitStopsChargesAndSaves()
    {
        // Only the first station runs: after the tick it holds 101 seconds, and the exit stops it
        // (-1) and registers it alone. The stopped and deleted entries are saved unchanged.
        Consola &c = running({ estacion(100), estacion(50, std::nullopt, -1), eliminada(0) });
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::Yes);
        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();

        QCOMPARE(m_t->registroSesiones.registradas, QList<int> { 1 });
        QCOMPARE(c.estado().boton(1).BackColor, colores::Detenido);
        QCOMPARE(
            shared::readWholeFile(stationFile(m_t->program())).value(),
            bytesOf(
                { estacion(101, std::nullopt, -1), estacion(50, std::nullopt, -1), eliminada(0) }));
        QCOMPARE(m_t->sesionesTarjeta.copias, 1);
        // The close records the day and then controls it, in that order.
        QCOMPARE(
            m_t->acumulado.llamadas,
            QStringList({ QStringLiteral("Registrar 2026-12-14"), QStringLiteral("Controlar 0") }));
        QVERIFY(!c.TmrContador().isActive() && !c.TmrSeguridad().isActive()
                && !c.TmrMode().isActive());
    }

    void answeringNoChangesNothing()
    {
        Consola &c = running({ estacion(100) });
        // The bytes after the first tick, to show that a No answer saves nothing.
        const QByteArray before = shared::readWholeFile(stationFile(m_t->program())).value();
        // Earlier calls are cleared, so that first() is the exit question.
        m_t->messageBoxes.clear();
        m_t->messageBoxes.setNextAnswer(MessageBoxes::Answer::No);
        QVERIFY(!c.Form_QueryUnload());

        const auto &call = m_t->messageBoxes.calls().first();
        QCOMPARE(call.text, QStringLiteral("¿Desea realmente salir del programa?"));
        QCOMPARE(call.title, QStringLiteral("Kronel - Cerrar Aplicación"));
        QCOMPARE(call.icon, MessageBoxes::Icon::Exclamation);
        QCOMPARE(call.defaultButton, MessageBoxes::Answer::No);
        // Detenido 0 means the station still runs.
        QCOMPARE(c.estado().cronometro(1).Detenido, 0);
        QVERIFY(c.TmrContador().isActive());
        QCOMPARE(shared::readWholeFile(stationFile(m_t->program())).value(), before);
    }

    void closeBeforeTheFirstTickWritesNothing()
    {
        // No tick is run here: with no second counted, the close asks nothing, charges nothing and
        // leaves every file as it was.
        writeStations(m_t->program(), { estacion(100) });
        Consola &c = m_t->nueva();
        QVERIFY(c.Form_Load());
        const QMap<QString, QByteArray> before = snapshot(m_t->program());
        m_t->messageBoxes.clear();

        QVERIFY(c.Form_QueryUnload());
        c.Form_Unload();

        QVERIFY(m_t->messageBoxes.calls().isEmpty());
        QVERIFY(m_t->registroSesiones.registradas.isEmpty());
        QVERIFY(m_t->acumulado.llamadas.isEmpty());
        QCOMPARE(m_t->sesionesTarjeta.copias, 0);
        QCOMPARE(snapshot(m_t->program()), before);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestConsola)
#include "tst_consola.moc"
