#include "platform/plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using platform::FileEntry;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The opens of a program folder whose entries another account may have made links: below the
// folder no link is followed, neither as a file's name nor as a folder on the way, whatever the
// step; the folder itself, and every place outside it, are reached as the system reaches them.
class TestPlainFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // The program folder, reached through a link of the operator's: "programa" leads to "real".
    QString program() const { return m_dir->filePath(QStringLiteral("programa")); }
    QString outside() const { return m_dir->filePath(QStringLiteral("fuera")); }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        const QDir dir(m_dir->path());
        QVERIFY(dir.mkpath(QStringLiteral("real/Recursos")) && dir.mkpath(QStringLiteral("fuera")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), program()));
        QVERIFY(write(outside() + QStringLiteral("/Kronel.USR"), "ajeno"));
        QVERIFY(write(program() + QStringLiteral("/Recursos/Kronel.TRF"), "propio"));
        platform::keepLinksOutOf(program());
    }
    void cleanup() { platform::keepLinksOutOf({}); }

    void everyStepRefusesALink_data()
    {
        QTest::addColumn<QString>("name"); // within the program folder
        QTest::addColumn<QString>("link"); // the entry that is a link to the folder outside, or
                                           // to its file when it is the name itself
        QTest::newRow("the file's own name") << "Multimedia/Kronel.DAT"
                                             << "Multimedia/Kronel.DAT";
        QTest::newRow("a folder on the way") << "Recursos/Historial/Kronel.USR"
                                             << "Recursos/Historial";
        QTest::newRow("a link to nothing") << "Recursos/Kronel.USR"
                                           << "Recursos/Kronel.USR";
    }

    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void everyStepRefusesALink()
    {
        QFETCH(QString, name);
        QFETCH(QString, link);
        const QDir folder(program());
        QVERIFY(folder.mkpath(QFileInfo(folder.filePath(link)).path()));
        const bool toNothing = QTest::currentDataTag() == QByteArray("a link to nothing");
        const QString target = toNothing ? outside() + "/nada"
            : link == name               ? outside() + "/Kronel.USR"
                                         : outside();
        QVERIFY(QFile::link(target, folder.filePath(link)));
        const QString path = folder.filePath(name);

        QCOMPARE(platform::fileEntry(path), FileEntry::Other);
        QFile read(path);
        QVERIFY(!platform::openPlainFile(read, QIODevice::ReadOnly).isEmpty());
        QFile made(path);
        QVERIFY(!platform::openPlainFile(made, QIODevice::ReadWrite).isEmpty());
        QVERIFY(!platform::changePermissions(path, [](QFile::Permissions) {
                     return QFile::Permissions();
                 }).isEmpty());
        QVERIFY(!platform::makeFolder(path + "/dentro").isEmpty());
        QCOMPARE(bytesOf(outside() + "/Kronel.USR"), QByteArray("ajeno"));
        QCOMPARE(QFileInfo(outside() + "/Kronel.USR").permissions() & QFile::ReadOwner,
                 QFile::ReadOwner);
        QVERIFY(!QFileInfo::exists(outside() + "/nada"));
        QCOMPARE(QDir(outside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList { "Kronel.USR" });

        // A save replaces a link in the file's own place, never what it leads to; one through a
        // folder that is a link is refused.
        platform::ReplacementFile save(path);
        const bool through = link != name;
        QCOMPARE(save.open().isEmpty(), !through);
        if (!through) {
            QCOMPARE(save.device().write("nuevo"), 5);
            QCOMPARE(save.commit(), QString());
            QVERIFY(!QFileInfo(path).isSymLink());
            QCOMPARE(bytesOf(path), QByteArray("nuevo"));
            QCOMPARE(platform::fileEntry(path), FileEntry::File);
        }
        QCOMPARE(bytesOf(outside() + "/Kronel.USR"), QByteArray("ajeno"));
        QCOMPARE(QDir(outside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList { "Kronel.USR" });
        if (through) {
            QVERIFY(!platform::removeFile(path).isEmpty());
            QVERIFY(!platform::renameFile(folder.filePath("Recursos/Kronel.TRF"), path).isEmpty());
            QCOMPARE(bytesOf(outside() + "/Kronel.USR"), QByteArray("ajeno"));
        }
    }

    // The program folder's own files, reached through the operator's link to the folder, and the
    // files outside it are opened, saved, renamed and removed as ever.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void plainFilesServeAsEver()
    {
        const QString own = program() + "/Recursos/Kronel.TRF";
        QCOMPARE(platform::fileEntry(own), FileEntry::File);
        QCOMPARE(platform::fileEntry(program() + "/Recursos"), FileEntry::Folder);
        QCOMPARE(platform::fileEntry(program() + "/Recursos/nada"), FileEntry::Missing);
        QFile file(own);
        QCOMPARE(platform::openPlainFile(file, QIODevice::ReadOnly), QString());
        QCOMPARE(file.readAll(), QByteArray("propio"));
        file.close();
        platform::ReplacementFile save(own);
        QCOMPARE(save.open(), QString());
        QCOMPARE(save.device().write("nuevo"), 5);
        QCOMPARE(save.commit(), QString());
        QCOMPARE(bytesOf(own), QByteArray("nuevo"));
        QCOMPARE(QDir(program() + "/Recursos").entryList(QDir::Files),
                 QStringList { "Kronel.TRF" });
        QCOMPARE(platform::makeFolder(program() + "/Multimedia"), QString());
        QCOMPARE(platform::makeFolder(program() + "/Multimedia"), QString());
        QCOMPARE(platform::renameFile(own, program() + "/Multimedia/Kronel.TRF"), QString());
        QCOMPARE(platform::removeFile(program() + "/Multimedia/Kronel.TRF"), QString());
        QCOMPARE(platform::fileEntry(program() + "/Multimedia/Kronel.TRF"), FileEntry::Missing);

        // Outside, a link to a file is read as the file.
        const QString link = m_dir->filePath(QStringLiteral("enlace"));
        QVERIFY(QFile::link(outside() + "/Kronel.USR", link));
        QCOMPARE(platform::fileEntry(link), FileEntry::File);
        QFile outsideFile(link);
        QCOMPARE(platform::openPlainFile(outsideFile, QIODevice::ReadOnly), QString());
        QCOMPARE(outsideFile.readAll(), QByteArray("ajeno"));
    }
};

QTEST_GUILESS_MAIN(TestPlainFile)
#include "tst_plainfile.moc"
