#pragma once

#include "logging.h"
#include "recordcodec.h"
#include "wholefile.h"

#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace shared {

// Why a record's members could not be written: they do not fit its record or its format.
inline const QString kUnencodable = QStringLiteral("A record that cannot be encoded");

// Notes a file step here that failed with `reason`, and gives the failure back.
Status fileStepFailed(const char *step, const QString &path, const QString &reason);

enum class ReadResult {
    Read, // the record was decoded into the working record
    End, // the record lies at or beyond the end of the file; nothing was read
    Failed, // the bytes could not be read or decoded; the working record is unchanged
};

// A file of fixed-length records addressed by record number from 1. It is opened, used and closed
// within one procedure and never locked. Records are written whole: the tail after the members is
// filled with zero bytes, so a file of N records written here is N x L bytes.
class RecordFile
{
public:
    explicit RecordFile(int recordLength);

    // A missing file is created empty; a file that cannot be written is opened for reading.
    // Fails when the folder is missing or the path is a folder. Every failure of a file step here
    // is noted with its reason.
    Status open(const QString &path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    // False for a file that could be opened for reading only.
    bool isWritable() const { return m_file.isWritable(); }

    // The file's length divided by the record length, rounded up: a last record that ends with
    // its members counts.
    qint64 recordCount() const;
    int recordLength() const { return m_length; }

    // Record k's bytes (fewer than L when the file ends inside it).
    ReadResult readRaw(qint64 k, QByteArray &bytes);
    // Writes the members at the start of record k and zero-fills the rest of it, extending the
    // file where k lies beyond its end. Fails, writing nothing, when the members exceed L.
    Status writeRaw(qint64 k, QByteArrayView members);

    template<Record R> ReadResult read(qint64 k, R &record)
    {
        QByteArray bytes;
        const ReadResult result = readRaw(k, bytes);
        if (result != ReadResult::Read)
            return result;
        if (record.decode(bytes)) {
            noteFileStepDone("decode", m_path);
            return ReadResult::Read;
        }
        noteRecordFailure("decode", k, QStringLiteral("Not a record of this file"));
        return ReadResult::Failed;
    }
    template<Record R> ReadResult readNext(R &record) { return read(m_next, record); }
    template<Record R> Status write(qint64 k, const R &record)
    {
        const std::optional<QByteArray> members = record.encode();
        m_next = k + 1;
        if (!members)
            return noteRecordFailure("write", k, kUnencodable);
        return writeRaw(k, *members);
    }
    template<Record R> Status writeNext(const R &record) { return write(m_next, record); }
    // Writes the record after the last one.
    template<Record R> Status append(const R &record) { return write(recordCount() + 1, record); }

private:
    bool seekRecord(qint64 k);
    // Notes that record k could not be read, decoded or written.
    Status noteRecordFailure(const char *step, qint64 k, const QString &reason) const;

    QFile m_file;
    // The file opened knows no name of its own (see openFile).
    QString m_path;
    int m_length;
    qint64 m_next = 1;
};

// A record's full L bytes: its members and a zero-filled tail; nothing when the members do not
// fit.
template<Record R> std::optional<QByteArray> encodeWholeRecord(const R &record)
{
    std::optional<QByteArray> bytes = record.encode();
    if (!bytes || bytes->size() > R::kLength)
        return std::nullopt;
    bytes->append(QByteArray(R::kLength - bytes->size(), '\0'));
    return bytes;
}

// Writes the records as records 1 to n of a new file that replaces the old one whole.
template<Record R> Status saveRecords(const QString &path, std::span<const R> records)
{
    QByteArray data;
    data.reserve(qsizetype(records.size()) * R::kLength);
    for (const R &record : records) {
        const std::optional<QByteArray> bytes = encodeWholeRecord(record);
        if (!bytes)
            return fileStepFailed("save", path, kUnencodable);
        data.append(*bytes);
    }
    return saveWholeFile(path, data);
}

// Adds entries to a newest-first log of `capacity` records: the newest entry becomes record 1,
// the older ones move down by the number of entries and the oldest drop out. The log is always
// `capacity` records long afterwards: an empty or missing file, or one cut short, is filled with
// blank records. The `trailing` records after the log (a control record, say) belong to the file
// but not to the log and stay as they are; anything after them is no part of the file's format
// and is neither read nor kept. The file is replaced whole, so a crash can neither duplicate nor
// lose an entry. `entries` are encoded members, newest first. With `newTrailing` (the encoded
// members of one record), that record follows the log in place of the trailing ones, in the same
// replacement: a log entry and its control record never part.
Status insertNewestFirst(const QString &path,
                         int recordLength,
                         qint64 capacity,
                         const QList<QByteArray> &entries,
                         QByteArrayView blank,
                         qint64 trailing = 0,
                         const std::optional<QByteArray> &newTrailing = std::nullopt);

// Writes `records` (encoded members) as the records that follow a newest-first log of `capacity`
// records (a control record, say), in one replacement of the whole file. The log keeps its
// records; a missing file, or a log cut short, is first filled up to its capacity with blank
// records, so every record lands at its number and the file holds no bytes that nobody wrote.
// Anything after the new records is no part of the file's format and is dropped.
Status replaceAfterLog(const QString &path,
                       int recordLength,
                       qint64 capacity,
                       QByteArrayView blank,
                       const QList<QByteArray> &records);

template<Record R>
Status
replaceAfterLog(const QString &path, qint64 capacity, const R &blank, const QList<R> &records)
{
    const std::optional<QByteArray> blankBytes = blank.encode();
    QList<QByteArray> encoded;
    for (const R &record : records) {
        std::optional<QByteArray> bytes = record.encode();
        if (!bytes)
            return fileStepFailed("save", path, kUnencodable);
        encoded.append(std::move(*bytes));
    }
    if (!blankBytes)
        return fileStepFailed("save", path, kUnencodable);
    return replaceAfterLog(path, R::kLength, capacity, *blankBytes, encoded);
}

// Writes the members as record k of the file, zero-filled to L bytes, by replacing the file whole:
// a crash leaves the old file or the new one, never a torn record. k is one of the file's records
// or the one after the last; a file never gets a run of records that nobody wrote. A last record
// cut short is completed with zero bytes. A missing file is created. A file longer than `limit`
// bytes, more than its format holds, is read no further and left as it is: the write fails.
Status replaceRecord(
    const QString &path, int recordLength, qint64 k, QByteArrayView members, qint64 limit);
// The same for the record after the last whole one: see appendOffset.
Status appendRecord(const QString &path, int recordLength, QByteArrayView members, qint64 limit);
// Where a record appended to a file of `size` bytes starts: after its last whole record. A last
// record that ends with its members (`members` bytes long) is whole; one cut shorter is what a
// write that never finished left, and the appended record takes its place.
qint64 appendOffset(qint64 size, int recordLength, qsizetype members);

template<Record R>
Status replaceRecord(const QString &path, qint64 k, const R &record, qint64 limit)
{
    const std::optional<QByteArray> members = record.encode();
    if (!members)
        return fileStepFailed("save", path, kUnencodable);
    return replaceRecord(path, R::kLength, k, *members, limit);
}

template<Record R> Status appendRecord(const QString &path, const R &record, qint64 limit)
{
    const std::optional<QByteArray> members = record.encode();
    if (!members)
        return fileStepFailed("save", path, kUnencodable);
    return appendRecord(path, R::kLength, *members, limit);
}

// Rewrites record k of an existing file through `edit`, which gets the record's bytes and returns
// the new members (nothing to leave the file alone). The bytes of the record after the new
// members, and every other byte of the file, stay as they are; the file is replaced whole. Fails,
// writing nothing, when the file is missing, longer than `limit` bytes or record k does not lie
// in it.
Status editRecord(const QString &path,
                  int recordLength,
                  qint64 k,
                  const std::function<std::optional<QByteArray>(QByteArrayView)> &edit,
                  qint64 limit);

// The same with the record decoded: `edit` changes its members; a record that cannot be decoded
// is left alone.
template<Record R>
Status editRecord(const QString &path, qint64 k, const std::function<void(R &)> &edit, qint64 limit)
{
    return editRecord(
        path,
        R::kLength,
        k,
        [&edit](QByteArrayView bytes) -> std::optional<QByteArray> {
            R record;
            if (!record.decode(bytes))
                return std::nullopt;
            edit(record);
            return record.encode();
        },
        limit);
}

template<Record R>
Status insertNewestFirst(const QString &path,
                         qint64 capacity,
                         std::span<const R> entries,
                         const R &blank,
                         qint64 trailing = 0)
{
    QList<QByteArray> encoded;
    for (const R &entry : entries) {
        std::optional<QByteArray> bytes = entry.encode();
        if (!bytes)
            return fileStepFailed("save", path, kUnencodable);
        encoded.append(std::move(*bytes));
    }
    const std::optional<QByteArray> blankBytes = blank.encode();
    if (!blankBytes)
        return fileStepFailed("save", path, kUnencodable);
    return insertNewestFirst(path, R::kLength, capacity, encoded, *blankBytes, trailing);
}

template<Record R>
Status insertNewestFirst(
    const QString &path, qint64 capacity, const R &entry, const R &blank, qint64 trailing = 0)
{
    return insertNewestFirst(path, capacity, std::span<const R>(&entry, 1), blank, trailing);
}

} // namespace shared
