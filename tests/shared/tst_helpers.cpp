/*
 * Tests shared helpers that check whether a written name is an existing file, give a file its
 * write permission back, play a sound file by name, and count running processes by executable
 * name. The case set builds a tree of empty files in a temporary folder and makes it the current
 * folder, because the helpers resolve relative names against it; cleanupTestCase puts the previous
 * folder back. Sound and event pumping go through fakes that record their calls. The process list
 * is read from a folder of numbered entries built for each row in place of the real one.
 */
#include "shared/helpers.h"

#include "platform/fake/fakependingevents.h"
#include "platform/fake/fakesound.h"
#include "platform/linux/procprocesslist.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace shared;
using platform::FakeSound;

class TestHelpers : public QObject
{
    Q_OBJECT

private:
    // Holds the files that every case uses, for the whole run; the folder is removed with the test
    // object.
    QTemporaryDir m_dir;
    QString m_previousFolder;

    // Makes the parent folders, then writes one byte. It returns false on any failure so the
    // caller can QVERIFY it.
    static bool touch(const QString &path)
    {
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // The helpers read names relative to the current folder, as the programs do.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // The names mix letter case and include a hidden file, a subfolder name with a space and a
        // '#', and a file with two extensions. Each lookup rule below is tried against these.
        for (const char *name : { "Recursos/Kronel.DAT",
                                  "Recursos/.oculto",
                                  "Recursos/Historial/EQ #01.DAT",
                                  "Multimedia/Sonidos/kronel-4.wav",
                                  "Multimedia/Sonidos/Musica.MID",
                                  "Multimedia/Sonidos/cancion.mp3",
                                  "Multimedia/Sonidos/ambos.mid.wav" }) {
            QVERIFY(touch(m_dir.filePath(QString::fromLatin1(name))));
        }
        QVERIFY(touch(m_dir.filePath(QStringLiteral("Recursos/SoloLectura.txt"))));
        // The file is left without any write permission, so that Existe is shown to need only that
        // the file be there.
        QVERIFY(QFile::setPermissions(m_dir.filePath(QStringLiteral("Recursos/SoloLectura.txt")),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // A folder whose name ends like a sound file, so checks must look at what the entry is,
        // not at its name.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Multimedia/Sonidos/carpeta.wav"))));
    }
    // Puts back the folder the run started in, so nothing after the case set runs inside the
    // temporary folder once it is gone.
    void cleanupTestCase() { QDir::setCurrent(m_previousFolder); }

    void existe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // Backslashes and any letter case in the written name still find the file.
        QTest::newRow("file") << "Recursos\\Kronel.DAT" << true;
        QTest::newRow("file, other case") << "RECURSOS\\kronel.dat" << true;
        QTest::newRow("file in a subfolder") << "recursos/historial/eq #01.dat" << true;
        QTest::newRow("read-only file") << "Recursos\\SoloLectura.txt" << true;
        QTest::newRow("absolute") << m_dir.filePath("Recursos/Kronel.DAT") << true;
        // A folder is not a file, even though it exists.
        QTest::newRow("folder") << "Recursos" << false;
        QTest::newRow("folder named like a file") << "Multimedia\\Sonidos\\carpeta.wav" << false;
        // A dot-named file counts as missing.
        QTest::newRow("hidden file") << "Recursos\\.oculto" << false;
        QTest::newRow("missing file") << "Recursos\\Kronel.INI" << false;
        QTest::newRow("missing folder") << "NoExiste\\Kronel.DAT" << false;
        // A separator after a file's name makes the name a folder, which fails.
        QTest::newRow("file named as a folder") << "Recursos\\Kronel.DAT\\" << false;
        QTest::newRow("below a file") << "Recursos\\Kronel.DAT\\x" << false;
        // A '*' is matched as a character, not as a pattern.
        QTest::newRow("wildcard is literal") << "Recursos\\*.DAT" << false;
        QTest::newRow("empty") << "" << false;
        // A NUL at the end fails the lookup rather than cutting the name at it.
        QTest::newRow("name with a NUL")
            << QStringLiteral("Recursos\\Kronel.DAT") + QChar(0) << false;
        // A share path with no such server gives false, and since init fails on any warning, it
        // must log nothing.
        QTest::newRow("unreachable share") << "\\\\servidor\\compartido\\Kronel.DAT" << false;
    }
    void existe()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QCOMPARE(Existe(name), found);
    }

    // Only a file gets its write permission back; its other permissions stay.
    void setNormalAttributes()
    {
        const QString path = m_dir.filePath(QStringLiteral("Recursos/Protegido.txt"));
        QVERIFY(touch(path));
        // Starts the file with read for owner and others only.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
        QVERIFY(shared::setNormalAttributes(path));
        // The User flags depend on who runs the test, so they are masked out. The owner gains
        // write, the others keep read, and nothing else is added.
        QCOMPARE(QFile::permissions(path) & ~QFile::ReadUser & ~QFile::WriteUser,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QVERIFY(!shared::setNormalAttributes(m_dir.filePath(QStringLiteral("Recursos/Falta.txt"))));
        // A missing file and a folder are both refused.
        QVERIFY(!shared::setNormalAttributes(m_dir.filePath(QStringLiteral("Recursos"))));
    }

    void midiWav_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<FakeSound::Cue>>("cues");
        // Expected cues carry the absolute path of the file as it is on disk, not the name as
        // written.
        const auto wave = [this](const char *path) {
            return QList<FakeSound::Cue> { { FakeSound::Kind::Wave,
                                             m_dir.filePath(QString::fromLatin1(path)) } };
        };
        QTest::newRow("upper-case name of a lower-case file")
            << "Multimedia\\Sonidos\\KRONEL-4.WAV" << wave("Multimedia/Sonidos/kronel-4.wav");
        QTest::newRow("midi") << "Multimedia\\Sonidos\\musica.mid"
                              << QList<FakeSound::Cue> { { FakeSound::Kind::Midi,
                                                           m_dir.filePath(
                                                               "Multimedia/Sonidos/Musica.MID") } };
        // The name ends in .wav, so it is played as a wave even though it also holds .mid.
        QTest::newRow("wave before midi")
            << "Multimedia\\Sonidos\\ambos.mid.wav" << wave("Multimedia/Sonidos/ambos.mid.wav");
        // Names of another kind, missing files and folders give no cue at all.
        QTest::newRow("other kind")
            << "Multimedia\\Sonidos\\cancion.mp3" << QList<FakeSound::Cue> {};
        QTest::newRow("missing") << "Multimedia\\Sonidos\\Kronel-15.wav"
                                 << QList<FakeSound::Cue> {};
        QTest::newRow("folder") << "Multimedia\\Sonidos\\carpeta.wav" << QList<FakeSound::Cue> {};
    }
    void midiWav()
    {
        QFETCH(QString, name);
        QFETCH(QList<FakeSound::Cue>, cues);
        // A fresh fake for each row, so its cues come from this call alone.
        FakeSound sound;
        MidiWav(name, sound);
        QCOMPARE(sound.cues(), cues);
    }

    void contarProcesos_data()
    {
        QTest::addColumn<QStringList>("executables");
        QTest::addColumn<QStringList>("commOnly");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        const QStringList others { "systemd", "bash", "Xorg" };
        // An empty name counts nothing, even when that executable runs.
        QTest::newRow("empty name")
            << others + QStringList { "Kronel" } << QStringList {} << "" << 0;
        QTest::newRow("one console")
            << others + QStringList { "Kronel" } << QStringList {} << "Kronel.exe" << 1;
        QTest::newRow("second copy starting")
            << others + QStringList { "Kronel", "Kronel" } << QStringList {} << "Kronel.exe" << 2;
        QTest::newRow("case aside")
            << others + QStringList { "KRONEL", "kronel" } << QStringList {} << "Kronel.EXE" << 2;
        // The name without its extension need only start the executable's name, so "Foliant-2"
        // counts for "Foliant.exe".
        QTest::newRow("prefix") << others + QStringList { "Foliant-2" } << QStringList {}
                                << "Foliant.exe" << 1;
        // An executable shorter than the name never matches, nor does a name longer than every
        // executable.
        QTest::newRow("shorter executable never matches")
            << others + QStringList { "Kron" } << QStringList {} << "Kronel.exe" << 0;
        QTest::newRow("longer than every name")
            << others + QStringList { "Kronel" } << QStringList {} << "KronelKronelKronel.exe" << 0;
        QTest::newRow("name without .exe")
            << others + QStringList { "Kronel" } << QStringList {} << "Kronel" << 1;
        // Where a process has no exe link, its comm is used; "kworker/0:1" does not count.
        QTest::newRow("comm when exe is unreadable")
            << others << QStringList { "Kronel", "kworker/0:1" } << "Kronel.exe" << 1;
        QTest::newRow("nothing running") << QStringList {} << QStringList {} << "Kronel.exe" << 0;
    }
    void contarProcesos()
    {
        QFETCH(QStringList, executables);
        QFETCH(QStringList, commOnly);
        QFETCH(QString, name);
        QFETCH(int, count);

        QTemporaryDir proc;
        QVERIFY(proc.isValid());
        // Process numbers start at 100 and each process gets its own folder: exe rows first, then
        // the rows with only a comm file.
        int pid = 100;
        for (const QString &executable : std::as_const(executables)) {
            const QString folder = proc.filePath(QString::number(pid++));
            QVERIFY(QDir().mkpath(folder));
            // The link target need not exist for the row to count.
            QVERIFY(QFile::link("/usr/bin/" + executable, folder + "/exe"));
        }
        for (const QString &comm : std::as_const(commOnly)) {
            const QString folder = proc.filePath(QString::number(pid++));
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + "/comm");
            QVERIFY(file.open(QIODevice::WriteOnly));
            // comm ends with a newline, as the kernel writes it.
            file.write(comm.toUtf8() + '\n');
        }

        // The list reads the temporary folder instead of /proc.
        platform::ProcProcessList processes(proc.path());
        platform::FakePendingEvents pendingEvents;
        QCOMPARE(ContarProcesos(name, processes, pendingEvents), count);
        // Events are pumped once per process folder scanned; an empty name returns before any
        // scan.
        QCOMPARE(pendingEvents.calls(),
                 name.isEmpty() ? 0 : int(executables.size() + commOnly.size()));
    }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
