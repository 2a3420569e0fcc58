#include "timekeeping/chargewrites.h"

#include "timekeeping/logging.h"

#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <utility>

namespace timekeeping {

namespace {

using Kind = ChargeStep::Kind;

constexpr quint32 kMagic = 0x4b4a4e4c; // "KJNL"
constexpr quint16 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr auto kHash = QCryptographicHash::Sha256;
// Far more than a journal holds: 15 stations' entries, card records and the card sessions.
constexpr qint64 kJournalLimit = qint64(4) * 1024 * 1024;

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

void runInsert(const ChargeStep &step)
{
    // A log that changed since the journal was written has its entries already.
    if (fingerprintOf(readLog(step)) != step.before)
        return;
    shared::setNormalAttributes(step.path);
    shared::insertNewestFirst(
        step.path, step.recordLength, step.capacity, step.records, step.blank);
}

void runVoid(const ChargeStep &step)
{
    // A log deleted since the void was decided has nothing left to void.
    if (!step.expected.isEmpty() && !QFileInfo::exists(step.path))
        return;
    // A write-protected log opens for reading only and stays as it is.
    shared::RecordFile file(step.recordLength);
    if (!file.open(step.path))
        return;
    if (file.recordCount() == 0) {
        if (!file.isWritable() || !step.expected.isEmpty())
            return;
        file.close();
        // A new log lands whole, its newest record already voided, or not at all.
        QByteArray bytes;
        voidInMemory(step, bytes);
        shared::saveWholeFile(step.path, bytes);
        return;
    }
    QByteArray newest;
    if (file.readRaw(1, newest) != shared::ReadResult::Read || newest != step.expected)
        return;
    file.writeRaw(1, step.records.value(0));
}

void runAppend(const ChargeStep &step)
{
    // The records that landed before a kill lie between the length the journal noted (its last
    // record completed) and the end.
    const QFileInfo info(step.path);
    qsizetype done = 0;
    if (info.isFile()) {
        bool known = false;
        const qint64 before = step.before.toLongLong(&known);
        const qint64 length = step.recordLength;
        const qint64 start = known ? (before + length - 1) / length * length : 0;
        if (!known || info.size() != before)
            done = qsizetype(
                std::clamp<qint64>((info.size() - start) / length, 0, step.records.size()));
    }
    shared::setNormalAttributes(step.path);
    for (qsizetype i = done; i < step.records.size(); ++i)
        shared::appendRecord(step.path, step.recordLength, step.records.at(i), step.limit);
}

void runStep(const ChargeStep &step)
{
    switch (step.kind) {
    case Kind::InsertNewest:
        runInsert(step);
        return;
    case Kind::VoidNewest:
        runVoid(step);
        return;
    case Kind::ReplaceRecord:
        shared::setNormalAttributes(step.path);
        shared::replaceRecord(
            step.path, step.recordLength, step.number, step.records.value(0), step.limit);
        return;
    case Kind::AppendRecords:
        runAppend(step);
        return;
    case Kind::ReplaceFile:
        shared::setNormalAttributes(step.path);
        shared::saveWholeFile(step.path, step.records.value(0));
        return;
    }
}

QByteArray encodeJournal(const QByteArray &table, const QList<ChargeStep> &steps)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << table << quint32(steps.size());
    for (const ChargeStep &step : steps) {
        out << quint8(step.kind) << step.path << qint32(step.recordLength) << step.capacity
            << step.number << step.limit << step.records << step.blank << step.expected
            << step.before;
    }
    return payload + QCryptographicHash::hash(payload, kHash);
}

struct Journal
{
    QByteArray table;
    QList<ChargeStep> steps;
};

std::optional<Journal> decodeJournal(const QByteArray &bytes)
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
    in >> magic >> version >> journal.table >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return std::nullopt;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ChargeStep step;
        quint8 kind = 0;
        qint32 length = 0;
        in >> kind >> step.path >> length >> step.capacity >> step.number >> step.limit
            >> step.records >> step.blank >> step.expected >> step.before;
        if (kind < quint8(Kind::InsertNewest) || kind > quint8(Kind::ReplaceFile) || length < 1)
            return std::nullopt;
        step.kind = Kind(kind);
        step.recordLength = length;
        journal.steps.append(std::move(step));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return journal;
}

bool holds(const QString &path, const QByteArray &bytes)
{
    if (!QFileInfo(path).isFile())
        return false;
    const shared::Result<QByteArray> onDisk = shared::readWholeFile(path, bytes.size() + 1);
    return onDisk && *onDisk == bytes;
}

} // namespace

ChargeWrites::ChargeWrites(const QString &programFolder)
    : m_journalPath(shared::nativePath(QStringLiteral("Recursos\\Kronel.JNL"), programFolder))
{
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

bool ChargeWrites::runSteps(const QList<ChargeStep> &steps) const
{
    return std::ranges::all_of(steps, [this](const ChargeStep &step) {
        runStep(step);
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
        return tableHeld || shared::saveWholeFile(files.tablePath, files.table).done();
    }

    takeFingerprints(steps);
    const bool journaled
        = shared::saveWholeFile(m_journalPath, encodeJournal(files.table, steps)).done();
    if (!journaled && !std::exchange(m_unjournaledNoted, true))
        qCWarning(lcTimekeeping) << "The charges are written without their journal";
    if (!goOn())
        return false;
    if (!tableHeld && !shared::saveWholeFile(files.tablePath, files.table)) {
        if (!std::exchange(m_heldBackNoted, true))
            qCWarning(lcTimekeeping) << "The charges wait for the station table to be saved";
        return false;
    }
    m_heldBackNoted = false;
    if (journaled)
        m_unjournaledNoted = false;
    if (!goOn())
        return false;
    m_steps.clear();
    if (!runSteps(steps))
        return false;
    if (journaled)
        QFile::remove(m_journalPath);
    return true;
}

ChargeWrites::Recovery ChargeWrites::recover(const QString &tablePath)
{
    if (!QFileInfo::exists(m_journalPath))
        return Recovery::None;
    const shared::Result<QByteArray> bytes = shared::readWholeFile(m_journalPath, kJournalLimit);
    const std::optional<Journal> journal = bytes ? decodeJournal(*bytes) : std::optional<Journal>();
    Recovery result = Recovery::Dropped;
    if (!journal) {
        qCWarning(lcTimekeeping) << "A damaged journal of charges is dropped:" << m_journalPath;
    } else if (holds(tablePath, journal->table)) {
        result = Recovery::Completed;
        // A start killed while it completes them completes them again at the next one.
        if (!runSteps(journal->steps))
            return result;
        qCInfo(lcTimekeeping) << "The charges of a console that ended before writing them landed";
    } else {
        qCInfo(lcTimekeeping) << "Charges whose station table was never saved are dropped";
    }
    QFile::remove(m_journalPath);
    return result;
}

} // namespace timekeeping
