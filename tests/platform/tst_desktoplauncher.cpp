#include "platform/linux/desktoplauncher.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestDesktopLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Each argument reaches the program whole: no shell splits or expands it.
    void argumentsReachTheProgramAsGiven()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString argument = QStringLiteral("EQ #01; $(touch x) 'c' \"d\" *");
        platform::DesktopLauncher launcher;
        QVERIFY(launcher.start(QStringLiteral("/bin/sh"),
                               { QStringLiteral("-c"),
                                 QStringLiteral("printf '%s' \"$1\" > \"$2.tmp\" && mv \"$2.tmp\" "
                                                "\"$2\""),
                                 QStringLiteral("sh"),
                                 argument,
                                 out }));
        QTRY_VERIFY(QFile::exists(out));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), argument);
    }

    void missingProgramFails()
    {
        platform::DesktopLauncher launcher;
        QVERIFY(!launcher.start(QStringLiteral("/nonexistent/Foliant"), {}));
        QVERIFY(!launcher.start(QString(), {}));
        QVERIFY(!launcher.open(QString()));
    }
};

QTEST_GUILESS_MAIN(TestDesktopLauncher)
#include "tst_desktoplauncher.moc"
