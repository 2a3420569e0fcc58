#include "timekeeping/chargewrites.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/logging.h"
#include "timekeeping/registrotarjeta.h"
#include "timekeeping/stationdetails.h"
#include "timekeeping/stationhistories.h"

#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"

#include "platform/plainfile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace timekeeping {

namespace {

using Kind = ChargeStep::Kind;

constexpr quint32 kMagic = 0x4b4a4e4c; // "KJNL"
// Version 2 names each file by its path within the program folder; version 3 adds the table that
// the charges were made over. A version 2 journal, left by the console before it, is still read.
constexpr quint16 kVersion = 3;
constexpr quint16 kVersionWithoutBase = 2;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr auto kHash = QCryptographicHash::Sha256;
// Far more than a journal holds: 15 stations' entries, card records and the card sessions.
constexpr qint64 kJournalLimit = qint64(4) * 1024 * 1024;
// The longest record, and the largest newest-first log, that a step writes: far more than a
// history's 1000 entries of 47 bytes. A journal that names more was not written here.
constexpr qint64 kStepLimit = qint64(4) * 1024 * 1024;

const QByteArray kAbsent = QByteArrayLiteral("absent");
const QByteArray kUnreadable = QByteArrayLiteral("unreadable");

QByteArray wholeRecord(const QByteArray &members, int recordLength)
{
    return members + QByteArray(std::max<qsizetype>(0, recordLength - members.size()), '\0');
}

qint64 logLimit(const ChargeStep &step)
{
    return step.capacity * step.recordLength + 1;
}

// A void as VoidNewest makes it on disk, on the bytes of a log read up to its limit.
void voidInMemory(const ChargeStep &step, QByteArray &bytes)
{
    const QByteArray voided = wholeRecord(step.records.value(0), step.recordLength);
    if (bytes.isEmpty()) {
        if (!step.expected.isEmpty())
            return;
        bytes = voided;
        const QByteArray blank = wholeRecord(step.blank, step.recordLength);
        for (qint64 k = 2; k <= step.capacity; ++k)
            bytes += blank;
        bytes = bytes.left(logLimit(step));
        return;
    }
    if (bytes.left(step.recordLength) != step.expected)
        return;
    bytes = (voided + bytes.mid(step.recordLength)).left(logLimit(step));
}

// A log as a fingerprint sees it: its bytes up to its limit, or none when it is missing.
struct LogState
{
    bool readable = true;
    std::optional<QByteArray> bytes;
};

LogState readLog(const ChargeStep &step)
{
    const QFileInfo info(step.path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return { false, std::nullopt };
    const shared::Result<QByteArray> bytes = shared::readWholeFile(step.path, logLimit(step));
    if (!bytes)
        return { false, std::nullopt };
    return { true, *bytes };
}

QByteArray fingerprintOf(const LogState &log)
{
    if (!log.readable)
        return kUnreadable;
    // An empty log holds no more than a missing one: a reader may have opened it into being.
    if (!log.bytes || log.bytes->isEmpty())
        return kAbsent;
    return QCryptographicHash::hash(*log.bytes, kHash);
}

// The log before an insert: as it is on disk now, with the voids that come before the insert in
// the same commit made on it.
QByteArray insertFingerprint(const QList<ChargeStep> &steps, qsizetype at)
{
    const ChargeStep &insert = steps.at(at);
    LogState log = readLog(insert);
    for (qsizetype i = 0; i < at && log.readable; ++i) {
        const ChargeStep &step = steps.at(i);
        if (step.kind != Kind::VoidNewest || step.path != insert.path)
            continue;
        QByteArray voided = log.bytes.value_or(QByteArray());
        voidInMemory(step, voided);
        // A void creates a missing log only when it had no record to void.
        if (log.bytes || step.expected.isEmpty())
            log.bytes = voided;
    }
    return fingerprintOf(log);
}

QByteArray lengthOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return kAbsent;
    if (!info.isFile())
        return kUnreadable;
    return QByteArray::number(info.size());
}

void takeFingerprints(QList<ChargeStep> &steps)
{
    for (qsizetype i = 0; i < steps.size(); ++i) {
        ChargeStep &step = steps[i];
        if (step.kind == Kind::InsertNewest)
            step.before = insertFingerprint(steps, i);
        else if (step.kind == Kind::AppendRecords)
            step.before = lengthOf(step.path);
    }
}

// The steps below answer whether their records stand in their file once they have run: landed
// now or before a kill. A file changed by someone else since, or one that cannot be written, is
// left as it is.

bool runInsert(const ChargeStep &step)
{
    // A log that changed since the journal was written has its entries already, unless it was
    // changed by someone else.
    const LogState log = readLog(step);
    if (fingerprintOf(log) != step.before) {
        QByteArray entries;
        for (const QByteArray &record : step.records)
            entries += wholeRecord(record, step.recordLength);
        return log.bytes && log.bytes->startsWith(entries);
    }
    shared::setNormalAttributes(step.path);
    return shared::insertNewestFirst(
               step.path, step.recordLength, step.capacity, step.records, step.blank)
        .done();
}

bool runVoid(const ChargeStep &step)
{
    // A log deleted since the void was decided has nothing left to void.
    if (!step.expected.isEmpty() && !QFileInfo::exists(step.path))
        return false;
    // A write-protected log is made writable, as the insert makes it: a void left out would let
    // the insert that follows charge the session a second time.
    shared::setNormalAttributes(step.path);
    shared::RecordFile file(step.recordLength);
    if (!file.open(step.path))
        return false;
    if (file.recordCount() == 0) {
        if (!file.isWritable() || !step.expected.isEmpty())
            return false;
        file.close();
        // A new log lands whole, its newest record already voided, or not at all.
        QByteArray bytes;
        voidInMemory(step, bytes);
        return shared::saveWholeFile(step.path, bytes).done();
    }
    QByteArray newest;
    if (file.readRaw(1, newest) != shared::ReadResult::Read)
        return false;
    if (newest != step.expected)
        return newest == wholeRecord(step.records.value(0), step.recordLength);
    return file.writeRaw(1, step.records.value(0)).done();
}

bool runAppend(const ChargeStep &step)
{
    // The records that landed before a kill lie between where the first of them went, after the
    // last whole record of the length the journal noted, and the end.
    const QFileInfo info(step.path);
    qsizetype done = 0;
    if (info.isFile()) {
        bool known = false;
        const qint64 before = step.before.toLongLong(&known);
        const qint64 length = step.recordLength;
        const qint64 start = known
            ? shared::appendOffset(before, step.recordLength, step.records.value(0).size())
            : 0;
        if (!known || info.size() != before)
            done = qsizetype(
                std::clamp<qint64>((info.size() - start) / length, 0, step.records.size()));
    }
    shared::setNormalAttributes(step.path);
    bool landed = true;
    for (qsizetype i = done; i < step.records.size(); ++i)
        landed = shared::appendRecord(step.path, step.recordLength, step.records.at(i), step.limit)
                     .done()
            && landed;
    return landed;
}

bool runStep(const ChargeStep &step)
{
    switch (step.kind) {
    case Kind::InsertNewest:
        return runInsert(step);
    case Kind::VoidNewest:
        return runVoid(step);
    case Kind::ReplaceRecord:
        shared::setNormalAttributes(step.path);
        return shared::replaceRecord(
                   step.path, step.recordLength, step.number, step.records.value(0), step.limit)
            .done();
    case Kind::AppendRecords:
        return runAppend(step);
    case Kind::ReplaceFile:
        shared::setNormalAttributes(step.path);
        return shared::saveWholeFile(step.path, step.records.value(0)).done();
    }
    return false;
}

QByteArray encodeJournal(const QDir &folder,
                         const QByteArray &table,
                         const std::optional<QByteArray> &madeOver,
                         const QList<ChargeStep> &steps)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << table << madeOver.has_value() << madeOver.value_or(QByteArray())
        << quint32(steps.size());
    for (const ChargeStep &step : steps) {
        out << quint8(step.kind) << folder.relativeFilePath(step.path) << qint32(step.recordLength)
            << step.capacity << step.number << step.limit << step.records << step.blank
            << step.expected << step.before;
    }
    return ChargeWrites::withChecksum(payload);
}

// The file that `relative`, a path the journal names, is within `folder`: nothing when it leads
// out of the folder. A journal holds only the program folder's own files, so one that names
// another was not written by us, whatever its checksum says.
std::optional<QString> withinFolder(const QDir &folder, const QString &relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative)
        || QDir::cleanPath(relative) != relative || relative == u".."
        || relative.startsWith(QLatin1String("../")))
        return std::nullopt;
    return folder.filePath(relative);
}

// A list of records as the stream writes one, its count trusted no further than the bytes after
// it could hold: each record takes at least its 4-byte length.
void readRecords(QDataStream &in, QList<QByteArray> &records)
{
    quint32 count = 0;
    in >> count;
    records.clear();
    if (in.status() != QDataStream::Ok)
        return;
    if (count > in.device()->bytesAvailable() / 4) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    records.reserve(count);
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray record;
        in >> record;
        records.append(std::move(record));
    }
}

// A step as the console makes them: sizes it can write, numbers that cannot run backwards.
bool plausible(const ChargeStep &step)
{
    return step.recordLength <= kStepLimit && step.capacity >= 0
        && step.capacity <= kStepLimit / step.recordLength && step.number >= 0 && step.limit >= 0;
}

struct Journal
{
    QByteArray table;
    std::optional<QByteArray> madeOver;
    QList<ChargeStep> steps;
    // The first file named that lies outside the program folder, if any: the journal is then
    // not ours to complete.
    QString stranger;
};

std::optional<Journal> decodeJournal(const QDir &folder, const QByteArray &bytes)
{
    const qsizetype hashSize = QCryptographicHash::hashLength(kHash);
    if (bytes.size() <= hashSize)
        return std::nullopt;
    const QByteArray payload = bytes.left(bytes.size() - hashSize);
    if (QCryptographicHash::hash(payload, kHash) != bytes.right(hashSize))
        return std::nullopt;
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    quint32 count = 0;
    Journal journal;
    in >> magic >> version >> journal.table;
    if (version == kVersion) {
        bool hasMadeOver = false;
        QByteArray madeOver;
        in >> hasMadeOver >> madeOver;
        if (hasMadeOver)
            journal.madeOver = madeOver;
    }
    in >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic
        || (version != kVersion && version != kVersionWithoutBase))
        return std::nullopt;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ChargeStep step;
        quint8 kind = 0;
        QString relative;
        qint32 length = 0;
        in >> kind >> relative >> length >> step.capacity >> step.number >> step.limit;
        readRecords(in, step.records);
        in >> step.blank >> step.expected >> step.before;
        step.recordLength = length;
        if (kind < quint8(Kind::InsertNewest) || kind > quint8(Kind::ReplaceFile) || length < 1
            || !plausible(step))
            return std::nullopt;
        const std::optional<QString> path = withinFolder(folder, relative);
        if (!path && journal.stranger.isEmpty())
            journal.stranger = relative;
        step.path = path.value_or(QString());
        step.kind = Kind(kind);
        journal.steps.append(std::move(step));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return journal;
}

// The files that a console's charges write, by their paths within the program folder as the
// console finds them now: the card sessions, the stations' details, the station histories, the
// card file and the card use log. The station table is the journal's own, never a step's.
QStringList chargedFiles(const QDir &folder)
{
    const shared::ProgramFolder program(folder.path());
    QStringList files { program.filePath(kCardSessionFile),
                        program.filePath(kDetailFile),
                        program.filePath(kCardFile),
                        program.filePath(kCardUseLog) };
    for (int station = 1; station <= ConsoleState::MaxCronometros; ++station)
        files << StationHistories::historyPath(program.path(), station);
    for (QString &file : files)
        file = folder.relativeFilePath(file);
    return files;
}

// The first file of the steps that no charge writes (a program, a picture, a file of another
// folder): a journal that names one was not written by a console, whatever its checksum says.
QString unchargedFile(const QDir &folder, const QList<ChargeStep> &steps)
{
    const QStringList charged = chargedFiles(folder);
    for (const ChargeStep &step : steps) {
        QString relative = folder.relativeFilePath(step.path);
        if (!charged.contains(relative))
            return relative;
    }
    return {};
}

// The first file of the steps that is a link, or lies in a folder of the program folder that is
// one: a write through it would land wherever the link leads.
QString linkedFile(const QDir &folder, const QList<ChargeStep> &steps)
{
    for (const ChargeStep &step : steps) {
        QString relative = folder.relativeFilePath(step.path);
        QString walked = folder.path();
        for (const QString &part : relative.split(u'/')) {
            walked += u'/' + part;
            if (QFileInfo(walked).isSymLink())
                return relative;
        }
    }
    return {};
}

// The station history that `path` is, by its station; 0 for any other file.
int historyStation(const QDir &folder, const QString &path)
{
    const QString relative = folder.relativeFilePath(path);
    for (int station = 1; station <= ConsoleState::MaxCronometros; ++station) {
        if (folder.relativeFilePath(StationHistories::historyPath(folder.path(), station))
            == relative)
            return station;
    }
    return 0;
}

// The stations that the steps charge, or void a charge of, in order: every charge writes its
// station's history.
QList<int> chargedStations(const QDir &folder, const QList<ChargeStep> &steps)
{
    QList<int> stations;
    for (const ChargeStep &step : steps) {
        const int station = historyStation(folder, step.path);
        if (station != 0 && !stations.contains(station))
            stations.append(station);
    }
    std::ranges::sort(stations);
    return stations;
}

// A station file as recovery weighs it.
struct TableOnDisk
{
    bool none = false; // missing, or empty: no station would run from it
    std::optional<QByteArray> bytes; // nothing when it cannot be read
};

TableOnDisk readTable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return { true, std::nullopt };
    if (!info.isFile())
        return {};
    const shared::Result<QByteArray> bytes = shared::readWholeFile(path, kStepLimit);
    if (!bytes)
        return {};
    return { bytes->isEmpty(), *bytes };
}

bool holds(const QString &path, const QByteArray &bytes)
{
    if (!QFileInfo(path).isFile())
        return false;
    const shared::Result<QByteArray> onDisk = shared::readWholeFile(path, bytes.size() + 1);
    return onDisk && *onDisk == bytes;
}

// Whether the station file holds the journal's table once the start has done its part: it held it
// already, or it still held the table that the charges were made over, or none, and the save that
// never came is made now. Then no station shows a charged session running.
bool tableStandsFor(const Journal &journal, const QString &tablePath)
{
    const TableOnDisk table = readTable(tablePath);
    if (table.bytes == journal.table)
        return true;
    if (!table.none && (!journal.madeOver || table.bytes != journal.madeOver))
        return false;
    // Without a table no station runs again: the charges stand even when it cannot be written.
    return shared::saveWholeFile(tablePath, journal.table).done() || table.none;
}

} // namespace

ChargeWrites::ChargeWrites(const QString &programFolder)
    : m_folder(QDir::cleanPath(QDir(programFolder).absolutePath()))
    , m_journalPath(shared::nativePath(QStringLiteral("Recursos\\Kronel.JNL"), programFolder))
{
}

QByteArray ChargeWrites::withChecksum(const QByteArray &payload)
{
    return payload + QCryptographicHash::hash(payload, kHash);
}

void ChargeWrites::add(ChargeStep step)
{
    if (step.kind == Kind::InsertNewest || step.kind == Kind::AppendRecords) {
        for (ChargeStep &waiting : m_steps) {
            if (waiting.kind != step.kind || waiting.path != step.path)
                continue;
            if (step.kind == Kind::InsertNewest)
                waiting.records = step.records + waiting.records;
            else
                waiting.records += step.records;
            return;
        }
    }
    m_steps.append(std::move(step));
}

QByteArray *ChargeWrites::pendingNewest(const QString &path)
{
    for (ChargeStep &step : m_steps) {
        if (step.kind == Kind::InsertNewest && step.path == path)
            return &step.records.first();
    }
    return nullptr;
}

bool ChargeWrites::waitsToWrite(const QString &path) const
{
    return std::ranges::any_of(m_steps,
                               [&path](const ChargeStep &step) { return step.path == path; });
}

bool ChargeWrites::voidPending(const QString &path) const
{
    return std::ranges::any_of(m_steps, [&path](const ChargeStep &step) {
        return step.kind == Kind::VoidNewest && step.path == path;
    });
}

bool ChargeWrites::runSteps(const QList<ChargeStep> &steps, QStringList *leftOut) const
{
    return std::ranges::all_of(steps, [this, leftOut](const ChargeStep &step) {
        if (!runStep(step) && leftOut != nullptr && !leftOut->contains(step.path))
            leftOut->append(step.path);
        return goOn();
    });
}

bool ChargeWrites::commit(const StationFiles &files)
{
    const shared::FileStepArea area(lcTimekeeping);
    QList<ChargeStep> steps;
    if (files.cardSessions && !holds(files.cardSessionsPath, *files.cardSessions)) {
        ChargeStep cards;
        cards.kind = Kind::ReplaceFile;
        cards.path = files.cardSessionsPath;
        cards.recordLength = 1;
        cards.records = { *files.cardSessions };
        steps.append(std::move(cards));
    }
    steps += m_steps;
    const bool tableHeld = holds(files.tablePath, files.table);
    if (steps.isEmpty() || (tableHeld && m_steps.isEmpty())) {
        // One file or none to write: it lands whole or not at all, with nothing to keep in step.
        if (!steps.isEmpty())
            runStep(steps.constFirst());
        if (!tableHeld && !shared::saveWholeFile(files.tablePath, files.table))
            return false;
        m_savedTable = files.table;
        return true;
    }

    takeFingerprints(steps);
    const bool journaled
        = shared::saveWholeFile(m_journalPath,
                                encodeJournal(QDir(m_folder), files.table, m_savedTable, steps))
              .done();
    m_kept = journaled;
    if (!journaled && !std::exchange(m_unjournaledNoted, true))
        qCWarning(lcTimekeeping) << "The charges are written without their journal";
    if (!goOn())
        return false;
    if (!tableHeld && !shared::saveWholeFile(files.tablePath, files.table)) {
        if (!std::exchange(m_heldBackNoted, true))
            qCWarning(lcTimekeeping) << "The charges wait for the station table to be saved";
        return false;
    }
    m_savedTable = files.table;
    m_heldBackNoted = false;
    if (journaled)
        m_unjournaledNoted = false;
    if (!goOn())
        return false;
    m_steps.clear();
    if (!runSteps(steps))
        return false;
    if (journaled)
        platform::removeFile(m_journalPath);
    return true;
}

QString stationFileRemedy()
{
    return QStringLiteral("si en su lugar hay una carpeta, quítela; si el archivo es de solo "
                          "lectura, quítele ese atributo.");
}

QList<int> ChargeWrites::waitingStations() const
{
    return chargedStations(QDir(m_folder), m_steps);
}

ChargeWrites::Recovery ChargeWrites::recover(const QString &tablePath)
{
    Recovery result = recoverJournal(tablePath);
    m_savedTable = readTable(tablePath).bytes;
    return result;
}

ChargeWrites::Recovery ChargeWrites::recoverJournal(const QString &tablePath)
{
    if (!QFileInfo::exists(m_journalPath))
        return {};
    const shared::Result<QByteArray> bytes = shared::readWholeFile(m_journalPath, kJournalLimit);
    const std::optional<Journal> journal
        = bytes ? decodeJournal(QDir(m_folder), *bytes) : std::optional<Journal>();
    Recovery result { Recovery::Outcome::Dropped, {} };
    if (!journal) {
        qCWarning(lcTimekeeping) << "A damaged journal of charges is dropped:" << m_journalPath;
    } else if (!journal->stranger.isEmpty()) {
        qCWarning(lcTimekeeping) << "A journal of charges that names a file outside the program"
                                    " folder is dropped:"
                                 << journal->stranger;
    } else if (const QString other = unchargedFile(QDir(m_folder), journal->steps);
               !other.isEmpty()) {
        qCWarning(lcTimekeeping) << "A journal of charges that names a file no charge writes is"
                                    " dropped:"
                                 << other;
    } else if (const QString linked = linkedFile(QDir(m_folder), journal->steps);
               !linked.isEmpty()) {
        qCWarning(lcTimekeeping) << "A journal of charges that reaches a file through a link is"
                                    " dropped:"
                                 << linked;
    } else if (tableStandsFor(*journal, tablePath)) {
        result.outcome = Recovery::Outcome::Completed;
        // A start killed while it completes them completes them again at the next one.
        QStringList leftOut;
        if (!goOn() || !runSteps(journal->steps, &leftOut))
            return result;
        if (leftOut.isEmpty())
            qCInfo(lcTimekeeping)
                << "The charges of a console that ended before writing them landed";
        else
            qCWarning(lcTimekeeping)
                << "The charges of a console that ended before writing them landed, but for"
                   " those of files changed since or not writable, which were left out:"
                << leftOut;
    } else {
        result.droppedStations = chargedStations(QDir(m_folder), journal->steps);
        qCInfo(lcTimekeeping).noquote()
            << QStringLiteral("Charges made over another station table are dropped:")
            << QDir(m_folder).relativeFilePath(tablePath);
    }
    platform::removeFile(m_journalPath);
    return result;
}

} // namespace timekeeping
