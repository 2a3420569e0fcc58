#include "Caducor/folders.h"
#include "Caducor/settingsfile.h"
#include "platform/fake/fakespecialfolders.h"
#include "platform/fake/faketrustedfiles.h"
#include "shared/firstfield.h"
#include "shared/wholefile.h"
#include "tests/testfiles.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace caducor;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// CargarServidor for "EQ #01" with no shared folder, every file on the disk its own.
SettingsResult load(const QString &own, const QString &started, QString &rutaServidor)
{
    const platform::FakeTrustedFiles files;
    return CargarServidor(QStringLiteral("EQ #01"), { own, {} }, started, files, rutaServidor);
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void writtenPathReadsBackWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("plain") << "/srv/sala/Multimedia" << QByteArray("/srv/sala/Multimedia\r\n");
        QTest::newRow("comma") << "/srv/a,b/Multimedia"
                               << QByteArray("\"/srv/a,b/Multimedia\"\r\n");
        QTest::newRow("leading blank") << " /x" << QByteArray("\" /x\"\r\n");
        QTest::newRow("root") << "" << QByteArray("\r\n");
    }

    void writtenPathReadsBackWhole()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QCOMPARE(settingsFileBytes(path), bytes);
        QCOMPARE(shared::firstFieldQuotedWhole(bytes), std::optional<QString>(path));
    }

    // Paths below are relative to a temporary folder: "sis" is the settings folder.
    void cargarServidor_data()
    {
        QTest::addColumn<QString>("console"); // where a console program file lies, or none
        QTest::addColumn<QString>("started"); // the current folder
        QTest::addColumn<QByteArray>("settings"); // the settings file before, or none
        QTest::addColumn<QString>("servidor"); // RutaServidor after
        QTest::addColumn<QString>("stored"); // the settings file's field after

        QTest::newRow("first run from the shared folder")
            << ""
            << "Z/Multimedia/Equipos" << QByteArray() << "Z/Multimedia"
            << "Z/Multimedia";
        QTest::newRow("later run reads the stored path")
            << ""
            << "Juegos" << QByteArray("/srv/Z/Multimedia\r\n") << "/srv/Z/Multimedia"
            << "/srv/Z/Multimedia";
        QTest::newRow("inside the console tree")
            << "Sala/Kronel"
            << "Sala/Multimedia/Equipos" << QByteArray("/otro\r\n") << "Sala/Multimedia"
            << "Sala/Multimedia";
        QTest::newRow("console file in the current folder")
            << "Sala/Kronel"
            << "Sala" << QByteArray("/otro\r\n") << ""
            << "";
        QTest::newRow("folder name in another case is not the tree")
            << "Sala/Kronel"
            << "Sala/multimedia/Equipos" << QByteArray("/otro\r\n") << "/otro"
            << "/otro";
        QTest::newRow("cut at a comma")
            << ""
            << "Juegos" << QByteArray("Z:\\Multi,media\r\n") << "Z:\\Multi"
            << "Z:\\Multi";
        QTest::newRow("empty file keeps the old value") << ""
                                                        << "Juegos" << QByteArray("") << "previous"
                                                        << "";
    }

    void cargarServidor()
    {
        QFETCH(QString, console);
        QFETCH(QString, started);
        QFETCH(QByteArray, settings);
        QFETCH(QString, servidor);
        QFETCH(QString, stored);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path() + u'/';
        QVERIFY(QDir().mkpath(root + QStringLiteral("sis")));
        QVERIFY(QDir().mkpath(root + started));
        if (!console.isEmpty())
            writeBytes(root + console, "program");
        const QString settingsPath = root + QStringLiteral("sis/EQ #01.INI");
        if (!settings.isNull())
            writeBytes(settingsPath, settings);

        QString rutaServidor = QStringLiteral("previous");
        QCOMPARE(load(root + QStringLiteral("sis"), root + started, rutaServidor),
                 SettingsResult::Done);
        // Derived paths are absolute; the table names them from the temporary folder.
        const auto relative = [&](const QString &path) {
            if (path == dir.path())
                return QString();
            return path.startsWith(root) ? path.mid(root.size()) : path;
        };
        QCOMPARE(relative(rutaServidor), servidor);
        QCOMPARE(
            relative(shared::firstFieldQuotedWhole(fileBytes(settingsPath)).value_or(QString())),
            stored);
    }

    // Only the first line counts, so only as much as a line can hold is read: a file grown to a
    // gigabyte costs no more, and a line that runs on past the limit is no path.
    void oversizeFileReadsOnlyALine_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("servidor");

        constexpr qint64 kGigabyte = qint64(1) << 30;
        const qint64 limit = shared::kOneLineLimit;
        const QByteArray longest = QByteArray(limit - 1, 'a');
        QTest::newRow("a path, then a gigabyte")
            << QByteArray("/srv/Z/Multimedia\r\n") << kGigabyte << "/srv/Z/Multimedia";
        QTest::newRow("a gigabyte of one line") << QByteArray("/srv/Z") << kGigabyte << "previous";
        QTest::newRow("the longest line") << longest + "\r\n" << limit + 1 << QString(longest);
        QTest::newRow("one byte longer") << longest + "a\r\n" << limit + 2 << "previous";
        QTest::newRow("no line end, shorter") << longest << limit - 1 << QString(longest);
    }
    void oversizeFileReadsOnlyALine()
    {
        QFETCH(QByteArray, start);
        QFETCH(qint64, size);
        QFETCH(QString, servidor);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sis")));
        testfiles::writeStretched(dir.filePath(QStringLiteral("sis/EQ #01.INI")), start, size);

        QString rutaServidor = QStringLiteral("previous");
        QCOMPARE(load(dir.filePath(QStringLiteral("sis")),
                      dir.filePath(QStringLiteral("Juegos")),
                      rutaServidor),
                 SettingsResult::Done);
        QCOMPARE(rutaServidor, servidor);
    }

    void folderInPlaceOfTheSettingsFile_data()
    {
        QTest::addColumn<bool>("consoleTree");
        QTest::newRow("first run") << false;
        QTest::newRow("inside the console tree") << true;
    }
    // A folder where the settings file should be reads as a file that cannot be read: the path
    // stays as it was, the log says why, nothing is reported about the settings folder, which can
    // be written, and the connection test that follows fails and is tried again.
    void folderInPlaceOfTheSettingsFile()
    {
        QFETCH(bool, consoleTree);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sis/EQ #01.INI"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Multimedia/Equipos"))));
        if (consoleTree)
            writeBytes(dir.filePath(QStringLiteral("Kronel")), "program");
        warnings::expectFileFailure("read", QStringLiteral("EQ #01.INI"));
        QString rutaServidor = QStringLiteral("previous");
        QCOMPARE(load(dir.filePath(QStringLiteral("sis")),
                      dir.filePath(QStringLiteral("Multimedia/Equipos")),
                      rutaServidor),
                 SettingsResult::Done);
        QCOMPARE(rutaServidor, QStringLiteral("previous"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sis/EQ #01.INI"))).isDir());
    }

    // Paths below are relative to a temporary folder: "sis" is the folder that every account
    // shares, "sis/ana" this account's own. Another account may leave a file or a link of the
    // settings file's name where this one looks.
    void onlyATrustedFileCounts_data()
    {
        QTest::addColumn<QString>("own"); // what lies in the own folder: a "file", a "link", ...
        QTest::addColumn<QString>("shared"); // the same in the shared folder
        QTest::addColumn<bool>("consoleTree");
        QTest::addColumn<QString>("servidor"); // RutaServidor after
        QTest::addColumn<QString>("stored"); // the own file's field after
        QTest::addColumn<QString>("noted"); // the folder of the file that the log names

        const QString started = QStringLiteral("Sala/Multimedia");
        QTest::newRow("its own file goes first") << "file"
                                                 << "file" << false << "/own"
                                                 << "/own"
                                                 << "";
        QTest::newRow("an administrator's shared file when it has none")
            << ""
            << "file" << false << "/shared"
            << ""
            << "";
        QTest::newRow("another account's shared file is passed over")
            << ""
            << "other" << false << started << started << "sis";
        QTest::newRow("a link in the shared folder is passed over")
            << ""
            << "link" << false << started << started << "sis";
        QTest::newRow("another account's file in its own folder stays")
            << "other"
            << "file" << false << "previous"
            << "/own"
            << "ana";
        QTest::newRow("a link in its own folder is not followed") << "link"
                                                                  << "file" << false << "previous"
                                                                  << ""
                                                                  << "ana";
        QTest::newRow("inside the console tree the shared file does not count")
            << ""
            << "file" << true << started << started << "";
    }

    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void onlyATrustedFileCounts()
    {
        QFETCH(QString, own);
        QFETCH(QString, shared);
        QFETCH(bool, consoleTree);
        QFETCH(QString, servidor);
        QFETCH(QString, stored);
        QFETCH(QString, noted);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path() + u'/';
        QVERIFY(QDir().mkpath(root + QStringLiteral("sis/ana")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("Sala/Multimedia/Equipos")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("home")));
        if (consoleTree)
            writeBytes(root + QStringLiteral("Sala/Kronel"), "program");
        // A file of the account's own that a link would lead the client to write.
        const QString login = root + QStringLiteral("home/.bash_login");
        platform::FakeTrustedFiles files;
        // What the row wants in the own folder ("/own" in a file) or the shared one ("/shared").
        const auto place = [&](const QString &entry, bool inOwn) {
            const QString settings = root
                + (inOwn ? QStringLiteral("sis/ana") : QStringLiteral("sis"))
                + QStringLiteral("/EQ #01.INI");
            if (entry == u"link")
                QVERIFY(QFile::link(login, settings));
            else if (!entry.isEmpty())
                writeBytes(settings, inOwn ? "/own\r\n" : "/shared\r\n");
            if (entry == u"other")
                files.giveToAnotherAccount(settings);
        };
        place(own, true);
        place(shared, false);
        if (!noted.isEmpty())
            warnings::expectFileFailure("read", noted + QStringLiteral("/EQ #01.INI"));

        QString rutaServidor = QStringLiteral("previous");
        QCOMPARE(CargarServidor(QStringLiteral("EQ #01"),
                                { root + QStringLiteral("sis/ana"), root + QStringLiteral("sis") },
                                root + QStringLiteral("Sala/Multimedia/Equipos"),
                                files,
                                rutaServidor),
                 SettingsResult::Done);
        QCOMPARE(rutaServidor.startsWith(root) ? rutaServidor.mid(root.size()) : rutaServidor,
                 servidor);
        const QString field
            = shared::firstFieldQuotedWhole(fileBytes(root + QStringLiteral("sis/ana/EQ #01.INI")))
                  .value_or(QString());
        QCOMPARE(field.startsWith(root) ? field.mid(root.size()) : field, stored);
        QVERIFY(!QFileInfo::exists(login));
        // What another account left is left as it was.
        if (shared != u"file")
            QCOMPARE(QFileInfo(root + QStringLiteral("sis/EQ #01.INI")).isSymLink(),
                     shared == u"link");
    }

    void settingsEditor_data()
    {
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<bool>("inSearchPath");
        QTest::addColumn<QString>("editor"); // relative to the temporary folder
        QTest::newRow("the program folder's") << true << true << "programa/Notepad";
        QTest::newRow("found in the search path") << false << true << "bin/Notepad";
        QTest::newRow("none") << false << false << "";
    }
    // The editor is named by its absolute path, so that the search path is not read again at
    // each start.
    void settingsEditor()
    {
        QFETCH(bool, inProgramFolder);
        QFETCH(bool, inSearchPath);
        QFETCH(QString, editor);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString client = dir.filePath(QStringLiteral("programa/Multimedia/Equipos"));
        QVERIFY(QDir().mkpath(client));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        const auto program = [&](const QString &relative) {
            writeBytes(dir.filePath(relative), "#!/bin/sh\n");
            QVERIFY(QFile::setPermissions(dir.filePath(relative),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        };
        if (inProgramFolder)
            program(QStringLiteral("programa/Notepad"));
        if (inSearchPath)
            program(QStringLiteral("bin/Notepad"));
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))));

        QCOMPARE(caducor::settingsEditor(client),
                 editor.isEmpty() ? QString() : dir.filePath(editor));
    }

    // The settings folder cannot take the file: the caller reports it and ends.
    void settingsFileCannotBeWritten()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString rutaServidor;
        warnings::expectFileFailure("save", QStringLiteral("EQ #01.INI"));
        QCOMPARE(load(dir.filePath(QStringLiteral("missing")),
                      dir.filePath(QStringLiteral("Multimedia/Equipos")),
                      rutaServidor),
                 SettingsResult::FolderNotWritable);
        QVERIFY(rutaServidor.isEmpty());
    }

    // The file holds Windows-1252: a path with a character beyond it is refused, never stored
    // with a "?" in its place.
    void pathMustFitTheCodePage_data()
    {
        QTest::addColumn<QString>("parent"); // of the folder the client is started from
        QTest::addColumn<bool>("stored");

        QTest::newRow("Spanish and the euro") << QStringLiteral("Año €/Multimedia") << true;
        QTest::newRow("a question mark of its own") << QStringLiteral("¿Sala?/Multimedia") << true;
        QTest::newRow("Polish letter") << QStringLiteral("Łódź/Multimedia") << false;
        QTest::newRow("Japanese") << QStringLiteral("日本/Multimedia") << false;
        QTest::newRow("beyond the basic plane") << QStringLiteral("Sala 😀/Multimedia") << false;
    }

    void pathMustFitTheCodePage()
    {
        QFETCH(QString, parent);
        QFETCH(bool, stored);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sis"))));
        const QString folder = dir.filePath(parent);
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Equipos")));
        const QString settingsPath = dir.filePath(QStringLiteral("sis/EQ #01.INI"));

        QString rutaServidor = QStringLiteral("previous");
        QCOMPARE(load(dir.filePath(QStringLiteral("sis")),
                      folder + QStringLiteral("/Equipos"),
                      rutaServidor),
                 stored ? SettingsResult::Done : SettingsResult::PathNotStorable);
        QCOMPARE(rutaServidor, stored ? folder : QStringLiteral("previous"));
        QCOMPARE(QFile::exists(settingsPath), stored);
        if (stored)
            QCOMPARE(shared::firstFieldQuotedWhole(fileBytes(settingsPath)),
                     std::optional<QString>(folder));
    }

    void settingsFolderFallsBack_data()
    {
        QTest::addColumn<QString>("allUsers");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");

        QTest::newRow("all users") << "/var/lib/kronel"
                                   << "/home/u/.local/share/kronel"
                                   << "/var/lib/kronel";
        QTest::newRow("user's") << ""
                                << "/home/u/.local/share/kronel"
                                << "/home/u/.local/share/kronel";
        QTest::newRow("last resort") << ""
                                     << ""
                                     << "/home/u";
    }

    void settingsFolderFallsBack()
    {
        QFETCH(QString, allUsers);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        platform::FakeSpecialFolders folders;
        folders.setAllUsersData(allUsers);
        folders.setUserData(user);
        folders.setSystemFolder(QStringLiteral("/home/u"));
        QCOMPARE(SisDir(folders), expected);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
