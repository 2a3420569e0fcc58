/*
 * Works with files of fixed-length records numbered from 1, in two ways. RecordFile keeps one file
 * open and reads or writes single records in place at offset (k - 1) × length. The free functions
 * instead read a whole file within a size limit, change one record or a newest-first log in
 * memory, and save it in one piece with saveWholeFile. Failures are reported through
 * noteFileFailure with the step and the path, and successes through noteFileStepDone. A partial
 * record at the end of a file counts as a record, and every write pads its members with zero bytes
 * up to the record length.
 */
#include "recordfile.h"

#include "logging.h"

#include "platform/plainfile.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace shared {

// recordCount and seekRecord divide by this length, so it must be positive.
RecordFile::RecordFile(int recordLength)
    : m_length(recordLength)
{
}

Status fileStepFailed(const char *step, const QString &path, const QString &reason)
{
    // Builds a failed Status from the text that noteFileFailure returns, so callers note a failure
    // and return it in one step.
    return Status::failed(noteFileFailure(step, path, reason));
}

namespace {

const QString kFolder = QStringLiteral("It is a folder");

} // namespace

Status RecordFile::open(const QString &path)
{
    // Opening again closes the file held before and starts m_next at the first record.
    close();
    m_next = 1;
    if (platform::fileEntry(path) == platform::FileEntry::Folder)
        return fileStepFailed("open", path, kFolder);
    m_file.setFileName(path);
    m_path = path;
    // A file that holds a secret is created, or narrowed, to its owner before it is opened.
    keepOwnerOnly(path);
    const Status opened = openFile(m_file, QIODevice::ReadWrite);
    if (opened) {
        noteFileStepDone("open", path);
        return {};
    }
    // A write-protected file can still be read; its writes fail one by one.
    if (!isMissing(path) && openFile(m_file, QIODevice::ReadOnly)) {
        noteFileStepDone("open", path);
        return {};
    }
    return fileStepFailed("open", path, opened.reason());
}

Status RecordFile::noteRecordFailure(const char *step, qint64 k, const QString &reason) const
{
    // Step "write" and k 12 give "write record 12 of", which fileStepFailed completes with the
    // path.
    const QByteArray what = QByteArray(step) + " record " + QByteArray::number(k) + " of";
    return fileStepFailed(what.constData(), m_path, reason);
}

void RecordFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

qint64 RecordFile::recordCount() const
{
    if (!m_file.isOpen())
        return 0;
    const qint64 size = m_file.size();
    // Rounds up so that a partial last record counts: with length 10, a size of 25 gives 3 records
    // and a size of 0 gives 0.
    return (size + m_length - 1) / m_length;
}

bool RecordFile::seekRecord(qint64 k)
{
    // The upper bound keeps (k - 1) × m_length from overflowing qint64.
    if (!m_file.isOpen() || k < 1 || k > std::numeric_limits<qint64>::max() / m_length)
        return false;
    return m_file.seek((k - 1) * m_length);
}

ReadResult RecordFile::readRaw(qint64 k, QByteArray &bytes)
{
    // m_next moves past k even when the read fails or finds the end.
    m_next = k + 1;
    if (!m_file.isOpen() || k < 1)
        return ReadResult::Failed;
    // A record beyond the last one is End, which is neither a failure nor noted.
    if (k > recordCount())
        return ReadResult::End;
    if (!seekRecord(k)) {
        noteRecordFailure("read", k, m_file.errorString());
        return ReadResult::Failed;
    }
    // When the file ends partway through a record, the last record comes back shorter than
    // m_length.
    QByteArray raw = m_file.read(m_length);
    if (raw.isEmpty()) {
        noteRecordFailure("read", k, m_file.errorString());
        return ReadResult::Failed;
    }
    bytes = std::move(raw);
    noteFileStepDone("read", m_path);
    return ReadResult::Read;
}

Status RecordFile::writeRaw(qint64 k, QByteArrayView members)
{
    m_next = k + 1;
    // A file that did not open was noted then.
    if (!m_file.isOpen())
        return Status::failed(QStringLiteral("The file is not open"));
    // Checked before writability, so members that are too long are reported as unencodable even on
    // a read-only file.
    if (members.size() > m_length)
        return noteRecordFailure("write", k, kUnencodable);
    if (!m_file.isWritable())
        return noteRecordFailure("write", k, QStringLiteral("The file can only be read"));
    if (!seekRecord(k))
        return noteRecordFailure("write", k, m_file.errorString());
    QByteArray record(members.data(), members.size());
    record.append(QByteArray(m_length - members.size(), '\0'));
    // Flushed after each record, so a write reports success only once the bytes have left the
    // buffer. A short write or a failed flush both fail.
    if (m_file.write(record) != record.size() || !m_file.flush())
        return noteRecordFailure("write", k, m_file.errorString());
    noteFileStepDone("write", m_path);
    return {};
}

namespace {

QString pastTheEnd(qint64 k)
{
    return QStringLiteral("Record %1 lies outside the file").arg(k);
}

// The whole file that a record write changes. A file longer than its format holds is not read,
// and the write is refused: noted here, since only a read that failed on the disk is noted where
// it failed.
Result<QByteArray> readToChange(const QString &path, qint64 limit)
{
    Result<QByteArray> data = readWholeFileWithin(path, limit);
    if (!data && QFileInfo(path).size() > limit)
        noteFileFailure("save", path, data.reason());
    return data;
}

// Record k of the file, or the record after the last one when k is empty.
Status writeRecordWhole(const QString &path,
                        int recordLength,
                        std::optional<qint64> k,
                        QByteArrayView members,
                        qint64 limit)
{
    if (recordLength < 1 || members.size() > recordLength)
        return fileStepFailed("save", path, kUnencodable);
    if (platform::fileEntry(path) == platform::FileEntry::Folder)
        return fileStepFailed("save", path, kFolder);
    QByteArray data;
    // A missing file starts out empty, so its first record is number 1.
    if (!isMissing(path)) {
        Result<QByteArray> old = readToChange(path, limit);
        if (!old)
            return Status::failed(old.reason());
        data = std::move(*old);
    }
    if (!k)
        data.truncate(appendOffset(data.size(), recordLength, members.size()));
    const qint64 count = (data.size() + recordLength - 1) / recordLength;
    const qint64 number = k.value_or(count + 1);
    // k may name an existing record or the one just past the end: 25 bytes with length 10 give
    // count 3, so numbers 1 to 4 are accepted.
    if (number < 1 || number > count + 1)
        return fileStepFailed("save", path, pastTheEnd(number));
    // The file only grows here, to whole records; a short last record is filled with zeros.
    data.resize(std::max(count, number) * recordLength, '\0');
    QByteArray record(members.data(), members.size());
    record.append(QByteArray(recordLength - members.size(), '\0'));
    data.replace((number - 1) * recordLength, recordLength, record);
    return saveWholeFile(path, data);
}

} // namespace

Status
replaceRecord(const QString &path, int recordLength, qint64 k, QByteArrayView members, qint64 limit)
{
    return writeRecordWhole(path, recordLength, k, members, limit);
}

Status appendRecord(const QString &path, int recordLength, QByteArrayView members, qint64 limit)
{
    return writeRecordWhole(path, recordLength, std::nullopt, members, limit);
}

// Example with length 10 and size 25: whole is 20 and tail is 5. Members of 7 bytes give 20, and
// the new record replaces the 5-byte tail. Members of 4 bytes give 30, so the tail becomes record
// 3, padded later, and the new record is 4. A size of 0, or one of whole records, is returned
// unchanged.
qint64 appendOffset(qint64 size, int recordLength, qsizetype members)
{
    if (recordLength < 1 || size <= 0)
        return 0;
    const qint64 whole = size / recordLength * recordLength;
    const qint64 tail = size - whole;
    return tail == 0 || tail < members ? whole : whole + recordLength;
}

Status editRecord(const QString &path,
                  int recordLength,
                  qint64 k,
                  const std::function<std::optional<QByteArray>(QByteArrayView)> &edit,
                  qint64 limit)
{
    if (recordLength < 1)
        return fileStepFailed("save", path, kUnencodable);
    const QFileInfo info(path);
    if (info.isDir())
        return fileStepFailed("save", path, kFolder);
    // A missing file has no record to edit, which is no fault of the disk.
    if (isMissing(path))
        return Status::failed(QStringLiteral("No such file"));
    Result<QByteArray> data = readToChange(path, limit);
    if (!data)
        return Status::failed(data.reason());
    // Nor has a record that the file does not hold.
    if (k < 1 || k > (data->size() + recordLength - 1) / recordLength)
        return Status::failed(pastTheEnd(k));
    const qint64 start = (k - 1) * recordLength;
    // The last record may be shorter than recordLength; the edit sees only the bytes that are
    // present.
    const QByteArray old
        = data->sliced(start, std::min<qint64>(recordLength, data->size() - start));
    const std::optional<QByteArray> members = edit(old);
    // The edit's choice, not a failure.
    if (!members)
        return Status::failed(QStringLiteral("Left as it was"));
    if (members->size() > recordLength)
        return fileStepFailed("save", path, kUnencodable);
    // Only the first min(members, old) bytes are replaced. Six bytes over a 10-byte record keep
    // bytes 6 to 9 as they were, and 8 bytes over a 4-byte last record lengthen the file by 4.
    data->replace(start, std::min(members->size(), old.size()), *members);
    return saveWholeFile(path, *data);
}

namespace {

// Rewrites a newest-first log of `capacity` records and what follows it in one replacement: the
// entries go in front and the old records move down behind them (blank records where the old
// file ended), then either the new trailing records or, with none given, the old ones up to
// `trailing` records.
Status rewriteLog(const QString &path,
                  int recordLength,
                  qint64 capacity,
                  const QList<QByteArray> &entries,
                  QByteArrayView blank,
                  qint64 trailing,
                  const std::optional<QList<QByteArray>> &newTrailing)
{
    const qint64 m = entries.size();
    // The last condition keeps (capacity + trailing) × recordLength, used as the read limit and
    // the reserve, from overflowing.
    if (recordLength < 1 || m > capacity || trailing < 0 || blank.size() > recordLength
        || capacity + trailing > std::numeric_limits<qint64>::max() / recordLength)
        return fileStepFailed("save", path, QStringLiteral("The log does not fit its records"));
    // Every entry and every new trailing record must fit in one record before the disk is touched.
    for (const QList<QByteArray> &records :
         { entries, newTrailing.value_or(QList<QByteArray>()) }) {
        for (const QByteArray &record : records) {
            if (record.size() > recordLength)
                return fileStepFailed("save", path, kUnencodable);
        }
    }
    if (platform::fileEntry(path) == platform::FileEntry::Folder)
        return fileStepFailed("save", path, kFolder);

    const auto padded = [recordLength](QByteArrayView members) {
        QByteArray record(members.data(), members.size());
        record.append(QByteArray(recordLength - members.size(), '\0'));
        return record;
    };

    QByteArray old;
    if (!isMissing(path)) {
        // A file longer than capacity + trailing records fails this read.
        const Result<QByteArray> bytes = readWholeFile(path, (capacity + trailing) * recordLength);
        if (!bytes)
            return Status::failed(bytes.reason());
        old = *bytes;
    }
    const qint64 oldCount = (old.size() + recordLength - 1) / recordLength;
    const auto oldRecord = [&](qint64 k) {
        // The last old record may be short; padded() fills it with zeros when it is moved.
        return old.sliced((k - 1) * recordLength,
                          std::min<qint64>(recordLength, old.size() - (k - 1) * recordLength));
    };

    QByteArray result;
    result.reserve(std::max<qint64>(old.size(), (capacity + trailing) * recordLength));
    for (const QByteArray &entry : entries)
        result.append(padded(entry));
    // Record i moves to i + m; where the file ends early, the move carries a blank record.
    const QByteArray blankRecord = padded(blank);
    // Example with capacity 5, two entries and an old file of 4 records: the result is e1, e2,
    // then old records 1 to 3, and old record 4 is dropped. With an old file of 2 records, it ends
    // old 1, old 2, blank.
    for (qint64 i = 1; i <= capacity - m; ++i)
        result.append(i <= oldCount ? padded(oldRecord(i)) : blankRecord);
    if (newTrailing) {
        for (const QByteArray &record : *newTrailing)
            result.append(padded(record));
    } else if (oldCount > capacity) {
        result.append(old.sliced(capacity * recordLength));
    }
    return saveWholeFile(path, result);
}

} // namespace

Status insertNewestFirst(const QString &path,
                         int recordLength,
                         qint64 capacity,
                         const QList<QByteArray> &entries,
                         QByteArrayView blank,
                         qint64 trailing,
                         const std::optional<QByteArray> &newTrailing)
{
    // An empty list is refused, so every call adds at least one entry.
    if (entries.isEmpty())
        return Status::failed(QStringLiteral("Nothing to add"));
    return rewriteLog(path,
                      recordLength,
                      capacity,
                      entries,
                      blank,
                      trailing,
                      newTrailing ? std::optional(QList<QByteArray> { *newTrailing })
                                  : std::nullopt);
}

Status replaceAfterLog(const QString &path,
                       int recordLength,
                       qint64 capacity,
                       QByteArrayView blank,
                       const QList<QByteArray> &records)
{
    // With no entries, the log keeps its records (blanks fill a short file) and only what follows
    // it is replaced. The read limit is capacity plus records.size() records, so a file longer
    // than that is refused.
    return rewriteLog(path, recordLength, capacity, {}, blank, records.size(), records);
}

} // namespace shared
