/*
 * Tests the Linux desktop launcher. start hands each argument straight to a program, and open runs
 * the xdg-open that the search path gave when the launcher was constructed. Empty or missing
 * programs are refused. writeOpener puts a shell-script opener in a folder, so a test can tell
 * which opener ran by the file it leaves behind. init fails the test on any warning; refusals the
 * test expects are announced first through warnings::expectRefusal.
 */
#include "platform/linux/desktoplauncher.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An opener in `folder` that writes its argument to `folder`/out.
bool writeOpener(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("xdg-open")));
    const QByteArray out = QFile::encodeName(QDir(folder).filePath(QStringLiteral("out")));
    // The script writes to out.tmp and then renames it to out, so anyone polling for out sees it
    // only once its content is complete.
    const QByteArray script = "#!/bin/sh\nprintf '%s' \"$1\" > '" + out + ".tmp' && mv '" + out
        + ".tmp' '" + out + "'\n";
    // Fails unless the whole script was written and its owner can execute it.
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size()
        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestDesktopLauncher : public QObject
{
    Q_OBJECT

private slots:
    // The pattern "." matches any text, so any warning not announced beforehand fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Each argument reaches the program whole: no shell splits or expands it.
    void argumentsReachTheProgramAsGiven()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("out"));
        // The argument is full of shell syntax: a comment sign, a separator, command substitution,
        // quotes and a glob. Any shell re-parsing would change what arrives.
        const QString argument = QStringLiteral("EQ #01; $(touch x) 'c' \"d\" *");
        platform::DesktopLauncher launcher;
        // With sh -c, the word after the script becomes $0, so argument arrives as $1 and out as
        // $2.
        QVERIFY(launcher.start(QStringLiteral("/bin/sh"),
                               { QStringLiteral("-c"),
                                 QStringLiteral("printf '%s' \"$1\" > \"$2.tmp\" && mv \"$2.tmp\" "
                                                "\"$2\""),
                                 QStringLiteral("sh"),
                                 argument,
                                 out }));
        // The program runs on its own, so this polls; because of the rename, the file existing
        // means its content is complete.
        QTRY_VERIFY(QFile::exists(out));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), argument);
    }

    // The opener is the one the search path gave when the launcher was made; a folder put in
    // front of the path later, with an opener of its own, changes nothing.
    void theOpenerIsFoundOnce()
    {
        QTemporaryDir first;
        QTemporaryDir later;
        QVERIFY(first.isValid() && later.isValid());
        QVERIFY(writeOpener(first.path()) && writeOpener(later.path()));
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        // PATH names first when the launcher is built and later only afterwards; the guard
        // restores the old PATH even if a check returns early.
        qputenv("PATH", QFile::encodeName(first.path()) + ':' + path);
        platform::DesktopLauncher launcher;
        qputenv("PATH", QFile::encodeName(later.path()) + ':' + path);

        QVERIFY(launcher.open(QStringLiteral("/srv/sala")));
        const QString out = first.filePath(QStringLiteral("out"));
        QTRY_VERIFY(QFile::exists(out));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("/srv/sala"));
        // The opener in later never ran.
        QVERIFY(!QFile::exists(later.filePath(QStringLiteral("out"))));
    }

    void missingProgramFails()
    {
        platform::DesktopLauncher launcher;
        // Only the missing path is announced. The empty program and the empty target must be
        // refused without any warning, or init's check fails the test.
        warnings::expectRefusal(QStringLiteral("start \"/nonexistent/Foliant\""));
        QVERIFY(!launcher.start(QStringLiteral("/nonexistent/Foliant"), {}));
        QVERIFY(!launcher.start(QString(), {}));
        QVERIFY(!launcher.open(QString()));
    }
};

QTEST_GUILESS_MAIN(TestDesktopLauncher)
#include "tst_desktoplauncher.moc"
