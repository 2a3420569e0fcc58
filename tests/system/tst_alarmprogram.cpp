#include "commands/alarmsupervisor.h"

#include "timekeeping/consolestate.h"

#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakesound.h"
#include "platform/launcher.h"
#include "platform/linux/procprocesslist.h"
#include "shared/registrocronometro.h"

#include "tests/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace colores = timekeeping::colores;

namespace {

// Starts the program as a child of the test, which then collects it when it ends: a program
// started detached is left to the PC's first process, which may collect it only much later, and
// until then it still counts as a running copy of the alarm.
class ChildLauncher : public platform::Launcher
{
public:
    ~ChildLauncher() override
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool start(const QString &program, const QStringList &arguments) override
    {
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, arguments);
        return m_process.waitForStarted(5000);
    }
    bool open(const QString &) override { return false; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace

// The console's alarm supervision with the built alarm program: the status file is made, the
// program started from "Objetos", its status line read into the buttons, and the program ends
// once the console deletes the file.
class TestAlarmProgram : public QObject
{
    Q_OBJECT

private:
    // Processes started from our own copy of the program, found by their executable file.
    static QList<qint64> copiesRunning(const QString &program)
    {
        QList<qint64> pids;
        const QString wanted = QFileInfo(program).canonicalFilePath();
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (number
                && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == wanted)
                pids.append(pid);
        }
        return pids;
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void supervisionStartsReadsAndStopsTheProgram()
    {
        const QString built = qEnvironmentVariable("SENTREL_PROGRAM");
        QVERIFY(QFileInfo(built).isExecutable());
        std::unique_ptr<QTemporaryDir> dir
            = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(dir);
        QDir folder(dir->path());
        QVERIFY(folder.mkpath(QStringLiteral("Objetos")) && folder.mkpath(QStringLiteral("Datos")));
        const QString program = folder.filePath(QStringLiteral("Objetos/Sentrel"));
        QVERIFY(QFile::copy(built, program));
        testfiles::writeBytes(folder.filePath(QStringLiteral("Recursos/Kronel.ALR")),
                              " EQ #01 = datos\r\n EQ #02 = nada\r\n");

        // The program finds its files from its current folder, which it takes from the console.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir->path()));
        const auto end = qScopeGuard([&] {
            for (qint64 pid : copiesRunning(program))
                ::kill(pid_t(pid), SIGKILL);
            QDir::setCurrent(before);
        });

        platform::FakeMessageBoxes boxes;
        ChildLauncher launcher;
        platform::FakeSound sound;
        timekeeping::ConsoleState estado;
        for (int i = 1; i <= 2; ++i)
            estado.addStation(shared::RegistroCronometro(), {});
        commands::AlarmSupervisor alarm(dir->path(), estado, { boxes, launcher, sound });

        alarm.ActivarAlarma();
        QVERIFY(boxes.calls().isEmpty());
        // The first check finds no status file: it makes one and starts the program.
        alarm.RevisarAlarma();
        const QString status = folder.filePath(QStringLiteral("Recursos/Kronel.GPS"));
        QVERIFY(QFile::exists(status));
        QTRY_COMPARE_WITH_TIMEOUT(testfiles::fileBytes(status), QByteArray("01+02-\r\n"), 30000);
        QCOMPARE(copiesRunning(program).size(), 1);

        alarm.RevisarAlarma();
        QCOMPARE(estado.boton(1).BackColor, colores::Detenido);
        QCOMPARE(estado.boton(2).BackColor, colores::Alarma);

        alarm.stopAlarmProgram();
        QVERIFY(!QFile::exists(status));
        QVERIFY(launcher.process().waitForFinished(30000));
        QCOMPARE(launcher.process().exitStatus(), QProcess::NormalExit);
        QVERIFY(copiesRunning(program).isEmpty());
        QVERIFY(!QFile::exists(status));
    }
};

QTEST_GUILESS_MAIN(TestAlarmProgram)
#include "tst_alarmprogram.moc"
