/*
 * Checks notepad::Document, both its pure conversions and its load and save on real files in
 * temporary folders. textFromFile turns file bytes into editor text: it decodes Windows-1252 and
 * maps CR LF, a lone CR and a lone LF each to one "\n". fileFromText goes back the other way:
 * every line end becomes CR LF, and characters with no Windows-1252 byte become '?'. The file
 * tests check that an unchanged load and save gives the same bytes, that a missing file loads as
 * Missing, and which conditions make load or save fail.
 */
#include "fixture.h"
#include "notepad/document.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using notepad::Document;
using namespace notepad::test;

class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void textFromFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("crlf lines") << QByteArray("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("ends with crlf") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
        QTest::newRow("blank last line") << QByteArray("a\r\n\r\n") << QStringLiteral("a\n\n");
        QTest::newRow("lone lf") << QByteArray("a\nb\n") << QStringLiteral("a\nb\n");
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringLiteral("a\nb\n");
        // The lone CR ends one line and the CR LF after it ends the next, so the text holds two
        // line ends.
        QTest::newRow("cr before crlf") << QByteArray("a\r\r\nb") << QStringLiteral("a\n\nb");
        // LF followed by CR is not one pair: the LF ends a line and the following lone CR ends
        // another.
        QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QStringLiteral("a\n\nb");
        // The literal is split so that the escape "\xe9" cannot take the following "a" as a
        // further hex digit; 0x80 must come out as the euro sign, which Windows-1252 places there.
        QTest::newRow("windows-1252") << QByteArray("Kronel L\xe9"
                                                    "ame \x80 \xa0")
                                      << QStringLiteral("Kronel Léame € \u00a0");
    }
    void textFromFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Document::textFromFile(bytes), text);
    }

    void fileFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("no last line end") << QStringLiteral("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("last line end") << QStringLiteral("a\nb\n") << QByteArray("a\r\nb\r\n");
        // A CR LF already in the text is written as a single CR LF, not CR CR LF.
        QTest::newRow("pasted crlf stays one end")
            << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("pasted lone cr") << QStringLiteral("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("unmappable")
            << QString::fromUtf8("a\u4e2d\U0001F600b") << QByteArray("a??b");
        // "¿" and "ñ" map to the single bytes 0xBF and 0xF1, and the final line end is written as
        // CR LF.
        QTest::newRow("spanish") << QStringLiteral("¿Año?\n")
                                 << QByteArray("\xbf"
                                               "A\xf1o?\r\n");
    }
    void fileFromText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Document::fileFromText(text), bytes);
    }

    void unchangedCrLfFileKeepsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one line end") << QByteArray("\r\n");
        QTest::newRow("ends with crlf") << QByteArray("uno\r\ndos\r\n");
        QTest::newRow("ends without") << QByteArray("uno\r\ndos");
        QTest::newRow("blank lines at the end") << QByteArray("uno\r\n\r\n\r\n");
        QTest::newRow("every byte") << everyByteInLines();
    }
    // A load followed by a save of the unchanged text must rewrite the exact bytes, with or
    // without a last line end, with blank trailing lines, and with every non-line-end byte.
    void unchangedCrLfFileKeepsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel.RGT"));
        QVERIFY(writeAll(path, bytes));
        Document document(path);
        QCOMPARE(document.load(), Document::LoadResult::Loaded);
        QVERIFY(document.save(document.text()));
        QCOMPARE(readAll(path), bytes);
    }

    // Missing is not a failure: the text starts empty, and the first save creates the file,
    // writing "í" as 0xED and the line end as CR LF.
    void missingFileIsCreatedOnSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kronel Léame.TXT"));
        Document document(path);
        QCOMPARE(document.load(), Document::LoadResult::Missing);
        QVERIFY(document.text().isEmpty());
        QCOMPARE(document.fileName(), QStringLiteral("Kronel Léame.TXT"));
        QVERIFY(document.save(QStringLiteral("línea\n")));
        QCOMPARE(readAll(path),
                 QByteArray("l\xed"
                            "nea\r\n"));
    }

    // Each expectation is set just before the step that should fail.
    void unreadableOrUnwritable()
    {
        QTemporaryDir dir;
        // A folder where the file should be: it exists but cannot be read, nor replaced.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kronel.INI")));
        Document folder(dir.filePath(QStringLiteral("Kronel.INI")));
        warnings::expectFileFailure("read", QStringLiteral("Kronel.INI"));
        // Something existing at the path but unreadable gives Failed, unlike the Missing result
        // for a path with nothing there.
        QCOMPARE(folder.load(), Document::LoadResult::Failed);
        warnings::expectFileFailure("save", QStringLiteral("Kronel.INI"));
        QVERIFY(!folder.save(QStringLiteral("x")));
        // The failed save must leave the folder in place rather than replacing it.
        QVERIFY(QFileInfo(folder.path()).isDir());

        Document noFolder(dir.filePath(QStringLiteral("falta/Kronel.ALR")));
        // Only the file's parent folder is missing, so load reports Missing, yet save still fails
        // because the folder is not created.
        QCOMPARE(noFolder.load(), Document::LoadResult::Missing);
        warnings::expectFileFailure("save", QStringLiteral("Kronel.ALR"));
        QVERIFY(!noFolder.save(QStringLiteral("x")));
    }
};

// No widgets are shown, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
