/*
 * Tests `nativePath`, which maps a name written with backslashes and any letter case onto the
 * matching path in a case-sensitive file system. The name is resolved against a given base folder,
 * or the current one by default. Rows cover each part matched without regard to case, missing
 * parts kept as written, dot parts and doubled separators dropped, and two names in one folder
 * that differ only in case. The expected value is the cleaned absolute path under the temporary
 * folder.
 */
#include "shared/paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace shared;

class TestPaths : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // QVERIFY returns from this helper only; the failure is still recorded against initTestCase.
    void touch(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        touch(QStringLiteral("Recursos/Kronel.DAT"));
        touch(QStringLiteral("Recursos/Historial/EQ #01.DAT"));
        touch(QStringLiteral("Multimedia/Sonidos/kronel-4.wav"));
        // Two files whose names differ only in case, for the twin rows.
        touch(QStringLiteral("Dup/abc"));
        touch(QStringLiteral("Dup/ABC"));
    }

    void relative_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << "Recursos\\Kronel.DAT"
                               << "Recursos/Kronel.DAT";
        QTest::newRow("case of every part") << "recursos\\HISTORIAL\\eq #01.dat"
                                            << "Recursos/Historial/EQ #01.DAT";
        QTest::newRow("forward slashes") << "MULTIMEDIA/Sonidos/Kronel-4.WAV"
                                         << "Multimedia/Sonidos/kronel-4.wav";
        // A leading dot part and a doubled backslash are dropped.
        QTest::newRow("doubled and dot parts") << ".\\Recursos\\\\kronel.dat"
                                               << "Recursos/Kronel.DAT";
        // A missing last part keeps its case as written after the matched folders.
        QTest::newRow("missing file kept") << "recursos\\Kronel.INI"
                                           << "Recursos/Kronel.INI";
        // Once a folder is missing, every part after it is kept as written.
        QTest::newRow("missing folder keeps the rest") << "recursos\\Prepago\\kronel.dat"
                                                       << "Recursos/Prepago/kronel.dat";
        QTest::newRow("trailing separator") << "recursos\\"
                                            << "Recursos";
        // An exact match is taken over a twin that differs in case.
        QTest::newRow("exact wins over case twin") << "Dup\\abc"
                                                   << "Dup/abc";
        // With no exact match, the twin that sorts first is taken: "ABC" sorts before "abc" by
        // byte value.
        QTest::newRow("case twin: first sorted") << "dup\\Abc"
                                                 << "Dup/ABC";
        // An empty name resolves to the base folder itself.
        QTest::newRow("empty is the base") << ""
                                           << "";
        QTest::newRow("a NUL is kept as written, unasked")
            << QStringLiteral("recursos\\a") + QChar(0) + QStringLiteral("b\\kronel.dat")
            << QStringLiteral("Recursos/a") + QChar(0) + QStringLiteral("b/kronel.dat");
    }
    void relative()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The expectation is cleaned like the result, which also drops the trailing separator left
        // for an empty expected name.
        QCOMPARE(nativePath(path, m_dir.path()), QDir::cleanPath(m_dir.filePath(expected)));
    }

    void absolute()
    {
        const QString expected = m_dir.filePath(QStringLiteral("Recursos/Kronel.DAT"));
        // An absolute name ignores the base given, here a folder that does not exist.
        QCOMPARE(nativePath(m_dir.path() + "\\RECURSOS\\kronel.dat", QStringLiteral("/nowhere")),
                 expected);
        // Lower-cased from the root down, as sound cues arrive.
        QCOMPARE(nativePath(expected.toLower()), expected);
    }

    void currentFolderByDefault()
    {
        const QString previous = QDir::currentPath();
        // The current folder is put back before the comparison, so a failing QCOMPARE cannot leave
        // it changed.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const QString path = nativePath(QStringLiteral("recursos\\kronel.dat"));
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(path, m_dir.filePath(QStringLiteral("Recursos/Kronel.DAT")));
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
