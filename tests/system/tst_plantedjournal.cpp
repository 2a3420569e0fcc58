#include "tests/system/systemtest.h"
#include "tests/timekeeping/fixture.h"

#include "timekeeping/chargewrites.h"
#include "timekeeping/stationhistories.h"

#include "shared/exchange.h"
#include "shared/wholefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <csignal>

using fixture::estacion;
using timekeeping::ChargeStep;

namespace {

// A fingerprint of the file's bytes; empty when it cannot be read.
QByteArray fingerprint(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

// The real console started over a journal of charges that a console could not have left: its
// checksum is whole and its station table is the one saved, but one of its writes replaces a
// program, or reaches a file through a link. The console drops the journal whole, says so in one
// line, and nothing is written where the step leads.
class TestPlantedJournal : public SystemTest
{
    Q_OBJECT

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void stepOutsideTheChargesIsNeverCarriedOut_data()
    {
        // The file that the planted step names, in the program folder; the entry made a link to
        // a folder outside it first (none when empty).
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("link");

        QTest::newRow("the alarm program") << "Objetos/Sentrel" << QString();
        QTest::newRow("a file in a linked folder") << "Multimedia/Fotos2/escaped.txt"
                                                   << "Multimedia/Fotos2";
        QTest::newRow("a history in a linked folder") << "Recursos/Historial/EQ #01.DAT"
                                                      << "Recursos/Historial";
    }

    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void stepOutsideTheChargesIsNeverCarriedOut()
    {
        QFETCH(QString, named);
        QFETCH(QString, link);
        layOutFolder();
        if (QTest::currentTestFailed())
            return;
        const QDir folder(program());
        const QString outside = root() + QStringLiteral("/fuera");
        if (!link.isEmpty()) {
            QVERIFY(QDir().mkdir(outside));
            QVERIFY(folder.mkpath(QFileInfo(folder.filePath(link)).path()));
            QVERIFY(QFile::link(outside, folder.filePath(link)));
        }
        const QString target = folder.filePath(named);
        const QByteArray before = fingerprint(target);

        // Every station stopped: the console charges nothing of its own while it runs.
        QVERIFY(fixture::writeStations(program(), { estacion(300, std::nullopt, -1) }));
        const QByteArray table
            = shared::readWholeFile(fixture::stationFile(program())).value_or(QByteArray());
        ChargeStep step;
        step.path = target;
        if (named.startsWith(QLatin1String("Recursos/Historial/"))) {
            shared::RegistroCronometro entry = timekeeping::StationHistories::blankEntry(1);
            entry.Tiempo = shared::RecordVariant::fromText(QStringLiteral("14-DIC-26 -- 09:00"));
            entry.Limite = shared::RecordVariant::fromText(QStringLiteral("00:05"));
            step.kind = ChargeStep::Kind::InsertNewest;
            step.recordLength = shared::RegistroCronometro::kLength;
            step.capacity = timekeeping::StationHistories::kCapacity;
            step.records = { shared::encodeWholeRecord(entry).value() };
            step.blank
                = shared::encodeWholeRecord(timekeeping::StationHistories::blankEntry(1)).value();
        } else {
            step.kind = ChargeStep::Kind::ReplaceFile;
            step.recordLength = 1;
            step.records = { QByteArrayLiteral("#!/bin/sh\necho planted\n") };
        }
        // The journal as a console writes it, checksum and all, left as a kill leaves it: after
        // the journal, before its writes.
        timekeeping::ChargeWrites journal(program());
        journal.add(step);
        int steps = 0;
        journal.setInterruption([&steps] { return ++steps < 2; });
        QVERIFY(!journal.commit({ fixture::stationFile(program()), table, {}, std::nullopt }));
        QVERIFY(QFile::exists(journal.journalPath()));
        QCOMPARE(fingerprint(target), before);

        QProcessEnvironment environment = programEnvironment();
        // Its log lines go to its standard error, wherever that leads.
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        m_console.setProcessEnvironment(environment);
        m_console.setWorkingDirectory(program());
        m_console.setProcessChannelMode(QProcess::SeparateChannels);
        m_console.start(m_folder->console(), {});
        QVERIFY(m_console.waitForStarted(readyprogram::startMs));
        QVERIFY2(readyprogram::waitUntil([&] { return !QFile::exists(journal.journalPath()); },
                                         readyprogram::startMs),
                 "the console did not take up the journal");
        readyprogram::signalAndWait(m_console, SIGTERM);

        QCOMPARE(fingerprint(target), before);
        if (!link.isEmpty())
            QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
        const QList<QByteArray> lines = m_console.readAllStandardError().split('\n');
        QCOMPARE(std::count_if(
                     lines.cbegin(),
                     lines.cend(),
                     [](const QByteArray &line) { return line.contains("journal of charges"); }),
                 1);
        const auto dropped = std::find_if(lines.cbegin(), lines.cend(), [](const auto &line) {
            return line.contains("journal of charges");
        });
        QVERIFY2(dropped->contains("dropped") && dropped->contains(named.toUtf8()),
                 dropped->constData());
    }
};

QTEST_GUILESS_MAIN(TestPlantedJournal)
#include "tst_plantedjournal.moc"
