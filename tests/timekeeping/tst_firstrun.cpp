/*
 * Tests the first-run setup that FirstRun performs against a fresh temporary folder. The setup
 * writes the read-me file and checks it byte for byte, makes the listed folders, writes a desktop
 * launcher with a one-time welcome box, and opens the read-me through the launcher while the notes
 * file is missing. Every test builds its FirstRun from the temporary program and desktop paths,
 * together with a fake message-box service and a fake launcher whose recorded calls the test then
 * inspects. init starts each test with an empty folder and cleared fakes, and any warning fails
 * the test unless the test expects it beforehand.
 */
#include "timekeeping/firstrun.h"
#include "timekeeping/leame.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"
#include "shared/ansitext.h"
#include "shared/wholefile.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace timekeeping;
using platform::MessageBoxes;

class TestFirstRun : public QObject
{
    Q_OBJECT

private:
    // Recreated in init, so each test gets an empty folder; destroying the previous one also
    // removes what that test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakeMessageBoxes m_boxes;
    platform::FakeLauncher m_launcher;

    QString program() const { return m_dir->filePath(QStringLiteral("programa")); }
    QString desktop() const { return m_dir->filePath(QStringLiteral("Escritorio")); }
    // A new FirstRun on each call, built from the same paths and the same member fakes, so tests
    // can make several of them and still read one record of boxes and starts.
    FirstRun firstRun() { return { program(), desktop(), m_boxes, m_launcher }; }

private slots:
    void init()
    {
        // "." matches any non-empty message, so every warning fails the test unless
        // warnings::expectFileFailure announced it first.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir().mkpath(program()));
        QVERIFY(QDir().mkpath(desktop()));
        m_boxes.clear();
        // The launcher fake is reset by assigning a fresh one, which drops the starts recorded by
        // the previous test.
        m_launcher = platform::FakeLauncher();
    }

    void readmeBytes()
    {
        // The comparison is on raw bytes, so the encoding and the CRLF line ends both count, not
        // just the visible text.
        QVERIFY(firstRun().CrearLeame());
        const QByteArray written
            = shared::readWholeFile(QDir(program()).filePath(QStringLiteral("Kronel Léame.txt")))
                  .value();
        const QByteArray golden
            = shared::readWholeFile(QStringLiteral(KRONEL_TEST_DATA "/timekeeping/leame.txt"))
                  .value();
        QCOMPARE(written, golden);
        QVERIFY(written.endsWith("gracias.\r\n\r\n"));
        // A single byte there means the accented letter was not written as UTF-8, which would take
        // two bytes.
        QVERIFY(written.contains("Medici\xF3n")); // Windows-1252
        // A successful write shows no message box at all.
        QVERIFY(m_boxes.calls().isEmpty());
    }

    void readmeLayout_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << 1 << QStringLiteral("Kronel 9.24");
        QTest::newRow("about") << 11 << QStringLiteral("ACERCA DE KRONEL");
        QTest::newRow("functions") << 20 << QStringLiteral("ACERCA DE LAS FUNCIONES KRONEL");
        QTest::newRow("ctrl row") << 30
                                  << QStringLiteral(
                                         " CTRL + \"T\"    : Abrir Generador de Tarifas");
        QTest::newRow("button row") << 24 << QStringLiteral("Botón AZUL     : Crear Cronómetro");
        QTest::newRow("keys") << 48 << QStringLiteral("ACERCA DE LAS TECLAS DE ACCESO DIRECTO");
        QTest::newRow("escape")
            << 60 << QStringLiteral("Tecla \"ESC\"    : Cerrar Ventana/Mostrar Hora del Sistema");
        QTest::newRow("function keys")
            << 62
            << QStringLiteral(
                   "        Teclas \"F1\" a \"F12\" : Seleccionar Cronómetro \"EQ #01\" a "
                   "\"EQ #12\"");
        QTest::newRow("shift keys")
            << 63
            << QStringLiteral(
                   "Shift + Teclas \"F1\" a \"F3\"  : Seleccionar Cronómetro \"EQ #13\" a "
                   "\"EQ #15\"");
        QTest::newRow("card window")
            << 71 << QString(17, u' ') + QStringLiteral("(VENTANA TARJETA PREPAGO)");
        QTest::newRow("card row") << 78
                                  << QStringLiteral(" CTRL + \"6\"    : Registrar Tarjeta Prepago");
        QTest::newRow("countdown")
            << 83
            << QStringLiteral("ACERCA DE LA FUNCION DE CUENTA REGRESIVA CON BLOQUEO PROGRAMADO");
        QTest::newRow("step 5") << 99
                                << QStringLiteral("5. Ejecute el programa \"EQ #01\" o el "
                                                  "correspondiente al número del equipo.");
        QTest::newRow("problems") << 120 << QStringLiteral("SOLUCION DE PROBLEMAS");
        QTest::newRow("share path") << 131
                                    << QStringLiteral("    Formato Ruta Carpeta Compartida (LAN) : "
                                                      "\"\\\\NombreServidor\\Multimedia\"");
        QTest::newRow("comments") << 158 << QStringLiteral("COMENTARIOS");
        QTest::newRow("thanks") << 163 << QStringLiteral("Eso es todo, gracias.");
        // The final row checks that the last line is empty.
        QTest::newRow("last") << 164 << QString();
    }
    void readmeLayout()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        const QStringList lines = readmeText();
        QCOMPARE(lines.size(), 164);
        QCOMPARE(lines.at(line - 1), text);
        QVERIFY(lines.at(114).startsWith(QStringLiteral("     ")));
        QVERIFY(lines.at(145).startsWith(QStringLiteral("  ")));
        // Every key row has its colon in column 16 (the two function-key rows in column 29).
        for (int n = 22; n <= 78; ++n) {
            const QString &row = lines.at(n - 1);
            if (row.isEmpty() || n == 48 || n == 71)
                continue;
            // indexOf is 0-based: in "Botón AZUL     : Crear Cronómetro" the label plus blanks
            // take 15 characters, so ": " starts at index 15.
            QCOMPARE(row.indexOf(QStringLiteral(": ")), (n == 62 || n == 63) ? 28 : 15);
        }
    }

    // A write-protected program folder stops the console; a read-me edited by the operator
    // is never rewritten.
    void readmeThatCannotBeWritten()
    {
        // A directory in the read-me's place makes saving the file fail, which is how a
        // write-protected folder is simulated.
        QVERIFY(QDir(program()).mkdir(QStringLiteral("Kronel Léame.txt")));
        // Declared before the call so that failOnWarning lets the expected save warning pass.
        warnings::expectFileFailure("save", QStringLiteral("Kronel Léame.txt"));
        QVERIFY(!firstRun().CrearLeame());
        // The failure gives exactly one critical box, and the box names the program folder.
        QCOMPARE(m_boxes.calls().size(), 1);
        const auto &call = m_boxes.calls().first();
        QCOMPARE(call.text,
                 QStringLiteral("La carpeta '%1' está protegida contra escritura.").arg(program()));
        QCOMPARE(call.title, QStringLiteral("Kronel - Imposible Continuar"));
        QCOMPARE(call.icon, MessageBoxes::Icon::Critical);
    }
    void editedReadmeIsKept()
    {
        const QString path = QDir(program()).filePath(QStringLiteral("Kronel Léame.txt"));
        // With a read-me already present and different bytes in it, CrearLeame still returns true
        // and leaves the file untouched.
        QVERIFY(shared::saveWholeFile(path, "mis notas\r\n"));
        QVERIFY(firstRun().CrearLeame());
        QCOMPARE(shared::readWholeFile(path).value(), QByteArray("mis notas\r\n"));
    }

    void foldersParentsFirst()
    {
        // A plain file with a folder's name makes that one folder impossible to create.
        QVERIFY(
            QFile(QDir(program()).filePath(QStringLiteral("Objetos"))).open(QIODevice::WriteOnly));
        FirstRun p = firstRun();
        QStringList made;
        for (const QString &carpeta : FirstRun::folders()) {
            // Entries of folders() may use backslash separators; they become '/' before QDir joins
            // them to the program path.
            const QString path = QDir(program()).filePath(QString(carpeta).replace(u'\\', u'/'));
            if (p.CrearCarpeta(path))
                made.append(carpeta);
        }
        QCOMPARE(made.size(), 8); // a file named like a folder only fails that one
        QVERIFY(!made.contains(QStringLiteral("Objetos")));
        // The nested entry ends up as a real directory under its parent.
        QVERIFY(QFileInfo(QDir(program()).filePath(QStringLiteral("Recursos/Prepago"))).isDir());
    }

    // The launcher must start the console from any folder name; desktops read its values with
    // the escapes of the desktop entry format, which QSettings does not know, so they are
    // undone here by hand.
    void shortcutNamesTheConsole_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("plain") << QStringLiteral("programa");
        QTest::newRow("blanks and accents") << QStringLiteral("Mi Sala Ñandú");
        // Quote, dollar, backtick, backslash, percent, single quote and semicolon each need
        // escaping in the Exec or desktop-entry syntax.
        QTest::newRow("shell characters") << QStringLiteral("a\"b$c`d\\e%f'g;h");
    }
    void shortcutNamesTheConsole()
    {
        QFETCH(QString, folderName);
        const QString folder = m_dir->filePath(folderName);
        const QString text = QString::fromUtf8(FirstRun::shortcutText(folder));
        // Reads the value after "key=" on its own line, then undoes the desktop-entry escapes:
        // "\s" gives a blank, "\n" a newline, and any other escaped character stands for itself,
        // so "a\sb" reads "a b" and "\\" reads "\". A backslash at the very end is kept as it is.
        const auto value = [&](const QString &key) {
            QRegularExpression re(QStringLiteral("^") + key + QStringLiteral("=(.*)$"),
                                  QRegularExpression::MultilineOption);
            QString raw = re.match(text).captured(1);
            QString out;
            for (qsizetype i = 0; i < raw.size(); ++i) {
                if (raw[i] == u'\\' && i + 1 < raw.size()) {
                    const QChar c = raw[++i];
                    out += c == u's' ? QChar(u' ') : c == u'n' ? QChar(u'\n') : c;
                } else {
                    out += raw[i];
                }
            }
            return out;
        };
        QCOMPARE(value(QStringLiteral("Path")), folder);
        QCOMPARE(value(QStringLiteral("Icon")), folder + QStringLiteral("/Recursos/Kronel.ico"));

        // The Exec value is one quoted argument: undo the quoting rules.
        const QString exec = value(QStringLiteral("Exec"));
        QVERIFY(exec.startsWith(u'"') && exec.endsWith(u'"'));
        QString program;
        // Runs inside the surrounding quotes: a backslash takes the next character literally, and
        // a '%' must be doubled, so "%%" gives one '%'; a single '%' fails the comparison.
        for (qsizetype i = 1; i < exec.size() - 1; ++i) {
            if (exec[i] == u'\\')
                ++i;
            else if (exec[i] == u'%')
                QCOMPARE(exec[++i], QChar(u'%'));
            program += exec[i];
        }
        // Only a round trip through both layers of escaping gives back the exact folder path.
        QCOMPARE(program, folder + QStringLiteral("/Kronel"));
        QVERIFY(
            text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\nName=Kronel\n")));
    }

    void shortcutAndWelcomeOnlyOnce()
    {
        FirstRun p = firstRun();
        // The first call writes the launcher and shows one information box.
        p.CrearAccesoDirecto();
        QCOMPARE(m_boxes.calls().size(), 1);
        QCOMPARE(m_boxes.calls().first().text,
                 QStringLiteral("Un acceso directo con el nombre \"Kronel\" ha sido creado en el "
                                "escritorio."));
        QCOMPARE(m_boxes.calls().first().title, QStringLiteral("Kronel - BIENVENIDO"));
        QCOMPARE(m_boxes.calls().first().icon, MessageBoxes::Icon::Information);
        const QString path = QDir(desktop()).filePath(QStringLiteral("Kronel.desktop"));
        QCOMPARE(shared::readWholeFile(path).value(), FirstRun::shortcutText(program()));
        // The launcher file must be executable for desktops to run it.
        QVERIFY(QFileInfo(path).isExecutable());

        // The launcher already exists, so no second welcome box appears.
        p.CrearAccesoDirecto();
        QCOMPARE(m_boxes.calls().size(), 1);
    }
    // A PC without a desktop folder gets no launcher and no word about it, neither a line in the
    // log nor a launcher in the folder the console runs in; a desktop that cannot take the
    // launcher is a failure, noted, and no welcome follows it.
    void noWelcomeWithoutShortcut_data()
    {
        QTest::addColumn<QString>("desktop"); // relative to the test's folder
        QTest::addColumn<QString>("blocker"); // a folder in the launcher's place
        QTest::addColumn<bool>("noted");
        QTest::newRow("no desktop folder") << QStringLiteral("Escritorio") << QString() << false;
        QTest::newRow("no desktop named") << QString() << QString() << false;
        QTest::newRow("a folder in the launcher's place")
            << QStringLiteral("Escritorio") << QStringLiteral("Escritorio/Kronel.desktop") << true;
    }
    void noWelcomeWithoutShortcut()
    {
        QFETCH(QString, desktop);
        QFETCH(QString, blocker);
        QFETCH(bool, noted);
        // Every row starts with the desktop folder gone; the blocker row's mkpath brings it back
        // together with a folder where the launcher would go.
        QVERIFY(QDir(this->desktop()).removeRecursively());
        if (!blocker.isEmpty())
            QVERIFY(QDir(m_dir->path()).mkpath(blocker));
        if (noted)
            warnings::expectFileFailure("save", QStringLiteral("Kronel.desktop"));
        // Runs with the program folder as the current directory, so a launcher written to a
        // relative path would land there and fail the emptiness check; the guard restores the
        // directory even when a QVERIFY returns early.
        const QString current = QDir::currentPath();
        const auto back = qScopeGuard([&current] { QDir::setCurrent(current); });
        QVERIFY(QDir::setCurrent(program()));
        FirstRun(program(),
                 desktop.isEmpty() ? QString() : m_dir->filePath(desktop),
                 m_boxes,
                 m_launcher)
            .CrearAccesoDirecto();
        QVERIFY(m_boxes.calls().isEmpty());
        // Nothing at all may have been written into the program folder.
        QVERIFY(QDir(program()).isEmpty());
        // The desktop path exists only in the blocker row, where mkpath created it.
        QCOMPARE(QFileInfo::exists(this->desktop()), noted);
    }

    // The notes file marks the first run: while it is missing the read-me opens in Notepad.
    void notesOpenTheReadmeOnce()
    {
        FirstRun p = firstRun();
        QVERIFY(p.CrearLeame());
        // The notes file is written inside this folder, so the test makes the folder first.
        QVERIFY(QDir(program()).mkdir(QStringLiteral("Recursos")));
        p.CrearNotas();
        p.CrearNotas();
        // Two calls in a row give one start, because the first call leaves the notes file behind.
        QCOMPARE(m_launcher.starts().size(), 1);
        QCOMPARE(m_launcher.starts().first().program,
                 QDir(program()).filePath(QStringLiteral("Notepad")));
        QCOMPARE(m_launcher.starts().first().arguments,
                 QStringList { QDir(program()).filePath(QStringLiteral("Kronel Léame.txt")) });
        // The notes file is created empty; its presence alone marks the first run as done.
        QCOMPARE(QFileInfo(QDir(program()).filePath(QStringLiteral("Recursos/Kronel.INI"))).size(),
                 0);

        // Removing the notes file makes the next call open the read-me again.
        QVERIFY(QFile::remove(QDir(program()).filePath(QStringLiteral("Recursos/Kronel.INI"))));
        p.CrearNotas();
        QCOMPARE(m_launcher.starts().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
