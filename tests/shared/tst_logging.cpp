#include "shared/logging.h"
#include "shared/wholefile.h"

#include "tests/loglines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

Q_LOGGING_CATEGORY(lcArea, "kronel.area")
Q_LOGGING_CATEGORY(lcInner, "kronel.inner")

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_file = 0;

    // A file name that no other case has used: what a case notes does not reach the next one.
    QString freshPath() { return m_dir.filePath(QStringLiteral("f%1").arg(++m_file)); }

    static QString
    line(const char *category, const char *step, const QString &path, const char *reason)
    {
        return QStringLiteral("%1: Could not %2 \"%3\": %4")
            .arg(QLatin1String(category), QLatin1String(step), path, QLatin1String(reason));
    }

private slots:
    // Two steps that fail on one file at every tick, one after the other, leave a line each;
    // each record of a file is the same step, and another file is noted on its own.
    void aFailureIsNotedOncePerStepAndFile()
    {
        const QString a = freshPath();
        const QString b = freshPath();
        LogLines log;
        for (int tick = 0; tick < 4; ++tick) {
            QCOMPARE(shared::noteFileFailure("read", a, QStringLiteral("It is a folder")),
                     QStringLiteral("It is a folder"));
            shared::noteFileFailure("save", a, QStringLiteral("Is a directory"));
            shared::noteFileFailure(
                QByteArray("write record " + QByteArray::number(tick + 1) + " of").constData(),
                b,
                QStringLiteral("The file can only be read"));
        }
        shared::noteFileFailure("read", b, QStringLiteral("Input/output error"));
        QCOMPARE(log.lines(),
                 QStringList(
                     { line("kronel.shared", "read", a, "It is a folder"),
                       line("kronel.shared", "save", a, "Is a directory"),
                       line("kronel.shared", "write record 1 of", b, "The file can only be read"),
                       line("kronel.shared", "read", b, "Input/output error") }));
    }

    // Only that step done on that file clears its failure: the next one is noted again.
    void aStepDoneOnTheFileClearsItsFailure()
    {
        const QString a = freshPath();
        const QString b = freshPath();
        LogLines log;
        shared::noteFileFailure("read", a, QStringLiteral("first"));
        shared::noteFileStepDone("save", a);
        shared::noteFileStepDone("read", b);
        shared::noteFileFailure("read", a, QStringLiteral("second"));
        QCOMPARE(log.takeLines().size(), 1);

        shared::noteFileStepDone("read", a);
        shared::noteFileFailure("read", a, QStringLiteral("third"));
        shared::noteFileFailure("read", a, QStringLiteral("fourth"));
        QCOMPARE(log.takeLines(), QStringList { line("kronel.shared", "read", a, "third") });

        // A record read is a read of the file.
        shared::noteFileStepDone("read", a);
        shared::noteFileFailure("read record 7 of", a, QStringLiteral("fifth"));
        QCOMPARE(log.takeLines(),
                 QStringList { line("kronel.shared", "read record 7 of", a, "fifth") });
    }

    // The area whose step runs the file steps names their lines' category; a category given
    // with the note holds over it.
    void theAreaOfTheStepNamesTheCategory()
    {
        const QString a = freshPath();
        LogLines log;
        {
            const shared::FileStepArea area(lcArea);
            shared::noteFileFailure("read", a, QStringLiteral("r"));
            {
                const shared::FileStepArea inner(lcInner);
                shared::noteFileFailure("save", a, QStringLiteral("s"));
            }
            shared::noteFileFailure("open", a, QStringLiteral("o"));
            shared::noteFileFailure("create", a, QStringLiteral("c"), lcInner);
        }
        shared::noteFileFailure("delete", a, QStringLiteral("d"));
        QCOMPARE(log.lines(),
                 QStringList({ line("kronel.area", "read", a, "r"),
                               line("kronel.inner", "save", a, "s"),
                               line("kronel.area", "open", a, "o"),
                               line("kronel.inner", "create", a, "c"),
                               line("kronel.shared", "delete", a, "d") }));
    }

    // Through the shared file steps: a folder in place of a file that is read and saved again
    // and again, the folder gone and both steps done, then the folder back.
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void theFileStepsNoteAFolderOncePerStep()
    {
        const QString path = freshPath();
        LogLines log;
        const auto ticks = [&path](int n) {
            for (int i = 0; i < n; ++i) {
                (void)shared::readWholeFile(path);
                (void)shared::saveWholeFile(path, QByteArrayView("datos"));
            }
        };
        QVERIFY(QDir().mkdir(path));
        ticks(5);
        QCOMPARE(log.takeLines().size(), 2);
        QVERIFY(QDir().rmdir(path));
        ticks(2);
        QVERIFY(log.takeLines().isEmpty());
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        ticks(5);
        const QStringList again = log.takeLines();
        QCOMPARE(again.size(), 2);
        QVERIFY(again.at(0).startsWith(QStringLiteral("kronel.shared: Could not read ")));
        QVERIFY(again.at(1).startsWith(QStringLiteral("kronel.shared: Could not save ")));
    }
};

QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
