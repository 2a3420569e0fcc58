#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace timekeeping {

// One file write of a charge, kept as data so that the journal can hold it and a start-up can
// finish it. Every kind can run again without taking effect twice.
struct ChargeStep
{
    enum class Kind : quint8 {
        // `records` (members, newest first) go in front of the newest-first log at `path`.
        InsertNewest = 1,
        // Record 1 of the log at `path` becomes records[0] when it still holds `expected`; an empty
        // `expected` means the log had no record, and the log is then made of `blank` records,
        // the first one records[0].
        VoidNewest = 2,
        // Record `number` of the file at `path` becomes records[0].
        ReplaceRecord = 3,
        // `records` go after the last record of the file at `path`.
        AppendRecords = 4,
        // The file at `path` becomes records[0] as a whole.
        ReplaceFile = 5,
    };

    Kind kind = Kind::ReplaceFile;
    QString path;
    int recordLength = 0;
    qint64 capacity = 0; // of a newest-first log
    qint64 number = 0; // the record that ReplaceRecord writes
    qint64 limit = 0; // the longest file that ReplaceRecord and AppendRecords still write
    QList<QByteArray> records;
    QByteArray blank; // a newest-first log's blank record
    QByteArray expected; // what VoidNewest voids
    // The file as it was before the step, taken when the journal is written: a fingerprint of
    // its bytes for InsertNewest, its length for AppendRecords. A file that differs has the step.
    QByteArray before;
};

// The files a charge writes (the history entry, the card's minutes, the card use log, a void of a
// history entry) wait until the station table that shows the stations' new state is saved. Before
// that save a journal of the writes is synced to the disk, with two tables: the one about to be
// saved, and the one the console last saved, over which the charges were made. Once the writes
// have landed the journal goes. A journal left behind (by a kill, or by a close while the station
// file could not be saved) is completed at the next start when the shared station file holds the
// table about to be saved; when it still holds the table the charges were made over, or holds
// none, that save is made first, so that the stations no longer show the charged sessions running.
// Any other station file is not the console's: its stations may show those sessions running, so
// the charges are dropped, and those sessions are charged when they stop. Every charge is thus
// taken once, whatever the moment of the kill. A journal is carried out only while each of its
// writes goes to a file that charges write, and through no link: one that names any other file,
// or reaches one through a link, was not left by a console, and is dropped whole.
class ChargeWrites
{
public:
    // The station state as the commit is to save it: the shared station file's bytes and the card
    // sessions' bytes (nothing when they cannot be encoded).
    struct StationFiles
    {
        QString tablePath;
        QByteArray table;
        QString cardSessionsPath;
        std::optional<QByteArray> cardSessions;
    };

    struct Recovery
    {
        enum class Outcome {
            None, // no journal
            Completed, // the table of the journal is saved: its writes have all landed now
            Dropped, // another table stands (or the journal is damaged): nothing was written
        };
        Outcome outcome = Outcome::None;
        // The stations whose charges went because the station file holds another table.
        QList<int> droppedStations;
    };

    // The journal "Recursos\Kronel.JNL" of a program folder.
    explicit ChargeWrites(const QString &programFolder);

    // A write of a charge just decided; the writes run in the order they came. An insert into a
    // log, or an append to a file, joins the one already waiting for it: each file has one
    // fingerprint per commit.
    void add(ChargeStep step);
    // The newest entry not yet written to the log at `path`, for a void that comes before it
    // lands; nothing when none waits.
    QByteArray *pendingNewest(const QString &path);
    // True when a void of the newest entry of the log at `path` waits.
    bool voidPending(const QString &path) const;

    bool pending() const { return !m_steps.isEmpty(); }
    // The stations whose charges wait, in order.
    QList<int> waitingStations() const;
    // Whether the charges that wait are in the journal on the disk, so that a start completes
    // them should the console end before they land.
    bool waitingKept() const { return m_kept; }
    // Whether a write to the file at `path` waits for the next commit.
    bool waitsToWrite(const QString &path) const;

    // Brings the shared station file and the card sessions to `files` and lands the pending
    // writes behind them. When the station file cannot be saved, nothing is written: the writes
    // wait for the next commit, since a restart would find the sessions running and charge them
    // again. False then.
    bool commit(const StationFiles &files);

    // The station table was saved outside a commit: the charges decided from now on are made
    // over `table`, which the file now holds.
    void tableSaved(const QByteArray &table) { m_savedTable = table; }

    // At start-up, before anything reads the station file, the histories or the card files.
    Recovery recover(const QString &tablePath);

    QString journalPath() const { return m_journalPath; }
    // A journal's bytes: its payload, then the checksum that tells a whole journal from a torn or
    // damaged one.
    static QByteArray withChecksum(const QByteArray &payload);

    // For tests: called after each step of a commit that reaches the disk (the journal, the
    // station file, each write); returning false ends the commit there, as a kill would.
    void setInterruption(std::function<bool()> goOn) { m_goOn = std::move(goOn); }

private:
    bool goOn() const { return !m_goOn || m_goOn(); }
    Recovery recoverJournal(const QString &tablePath);
    // Lands the writes of `steps`; false when interrupted. The files whose writes do not stand
    // once run go to `leftOut`.
    bool runSteps(const QList<ChargeStep> &steps, QStringList *leftOut = nullptr) const;

    // The program folder, whose files alone a journal names.
    QString m_folder;
    QString m_journalPath;
    QList<ChargeStep> m_steps;
    // The table that the station file holds as the console last saved or found it; nothing when
    // it held none that could be read.
    std::optional<QByteArray> m_savedTable;
    bool m_kept = false;
    std::function<bool()> m_goOn;
    // A station file that cannot be saved holds the charges back at every save: the maintainer
    // reads of it once, until a commit lands again.
    bool m_unjournaledNoted = false;
    bool m_heldBackNoted = false;
};

// What makes the shared station file writable again, as the boxes that tell why charges wait
// end their advice.
QString stationFileRemedy();

} // namespace timekeeping
