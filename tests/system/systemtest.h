#pragma once

// What every test of the programs in the ready program folder starts from: a temporary folder of
// its own, the ready folder laid out in it, the console started from there, and, at the end of
// each test function, every program the test started ended before its folder goes. A test class
// derives from SystemTest, adds only its own parts, and has its init() and cleanup() slots call
// beginTest() and endTest(): moc reads the test's own source, not this header, so the slots are
// the test class's.

#include "tests/system/readyprogram.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class SystemTest : public QObject
{
protected:
    // The test function's own folder.
    QString root() const { return m_dir->path(); }

    // Lays out the ready program folder in the test's folder, with the station clients in
    // `clients`, as after its first run. The caller checks QTest::currentTestFailed() after it.
    void layOutFolder(const QList<int> &clients = {})
    {
        m_folder = std::make_unique<readyprogram::ProgramFolder>(root(), clients);
        VERIFY_PROGRAM_FOLDER(*m_folder);
        QVERIFY(m_folder->skipFirstRun());
    }

    QString program() const { return m_folder->path(); }

    // The environment of a program started from the folder, shown on `display` (offscreen when
    // empty). Its system bus is a socket that nobody listens on: a test that wants one puts its
    // own in DBUS_SYSTEM_BUS_ADDRESS.
    QProcessEnvironment programEnvironment(const QByteArray &display = {}) const
    {
        return m_folder->withoutSystemBus(m_folder->environment(display));
    }

    // Starts the console with `environment` and waits until it is `ready`, at most `ms`. The
    // caller checks QTest::currentTestFailed() after it.
    void startConsole(const QProcessEnvironment &environment,
                      const std::function<bool()> &ready,
                      int ms = readyprogram::startMs)
    {
        readyprogram::startConsole(*m_folder, m_console, environment, ready, ms);
    }

    // Ends what the test started beside the programs (an X server, a bus, a program of its
    // own). It runs after the console and the station clients have ended, before the folder
    // goes.
    virtual void endOwnParts() { }

    // Before each test function: a temporary folder of its own, and no stray warnings.
    void beginTest()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // After each test function, whatever its end.
    void endTest()
    {
        // A client ended any other way starts a new copy of itself.
        readyprogram::killProcess(m_client);
        if (m_folder)
            m_folder->killStationClients();
        readyprogram::killProcess(m_console);
        endOwnParts();
        m_folder.reset();
        m_dir.reset();
    }

    std::unique_ptr<readyprogram::ProgramFolder> m_folder;
    QProcess m_console;
    // A station client that the test started.
    QProcess m_client;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
