#include "recordfile.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace shared {

RecordFile::RecordFile(int recordLength)
    : m_length(recordLength)
{
}

bool RecordFile::open(const QString &path)
{
    close();
    m_next = 1;
    if (QFileInfo(path).isDir())
        return false;
    m_file.setFileName(path);
    if (m_file.open(QIODevice::ReadWrite))
        return true;
    // A write-protected file can still be read; its writes fail one by one.
    return m_file.exists() && m_file.open(QIODevice::ReadOnly);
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
    return (size + m_length - 1) / m_length;
}

bool RecordFile::seekRecord(qint64 k)
{
    if (!m_file.isOpen() || k < 1 || k > std::numeric_limits<qint64>::max() / m_length)
        return false;
    return m_file.seek((k - 1) * m_length);
}

ReadResult RecordFile::readRaw(qint64 k, QByteArray &bytes)
{
    m_next = k + 1;
    if (!m_file.isOpen() || k < 1)
        return ReadResult::Failed;
    if (k > recordCount())
        return ReadResult::End;
    if (!seekRecord(k))
        return ReadResult::Failed;
    QByteArray raw = m_file.read(m_length);
    if (raw.isEmpty())
        return ReadResult::Failed;
    bytes = std::move(raw);
    return ReadResult::Read;
}

bool RecordFile::writeRaw(qint64 k, QByteArrayView members)
{
    m_next = k + 1;
    if (members.size() > m_length || !m_file.isWritable() || !seekRecord(k))
        return false;
    QByteArray record(members.data(), members.size());
    record.append(QByteArray(m_length - members.size(), '\0'));
    return m_file.write(record) == record.size() && m_file.flush();
}

namespace {

// Record k of the file, or the record after the last one when k is empty.
bool writeRecordWhole(const QString &path,
                      int recordLength,
                      std::optional<qint64> k,
                      QByteArrayView members,
                      qint64 limit)
{
    if (recordLength < 1 || members.size() > recordLength || QFileInfo(path).isDir())
        return false;
    QByteArray data;
    if (QFileInfo::exists(path)) {
        std::optional<QByteArray> old = readWholeFileWithin(path, limit);
        if (!old)
            return false;
        data = std::move(*old);
    }
    const qint64 count = (data.size() + recordLength - 1) / recordLength;
    const qint64 number = k.value_or(count + 1);
    if (number < 1 || number > count + 1)
        return false;
    data.resize(std::max(count, number) * recordLength, '\0');
    QByteArray record(members.data(), members.size());
    record.append(QByteArray(recordLength - members.size(), '\0'));
    data.replace((number - 1) * recordLength, recordLength, record);
    return saveWholeFile(path, data);
}

} // namespace

bool replaceRecord(
    const QString &path, int recordLength, qint64 k, QByteArrayView members, qint64 limit)
{
    return writeRecordWhole(path, recordLength, k, members, limit);
}

bool appendRecord(const QString &path, int recordLength, QByteArrayView members, qint64 limit)
{
    return writeRecordWhole(path, recordLength, std::nullopt, members, limit);
}

bool editRecord(const QString &path,
                int recordLength,
                qint64 k,
                const std::function<std::optional<QByteArray>(QByteArrayView)> &edit,
                qint64 limit)
{
    if (recordLength < 1 || k < 1 || !QFileInfo(path).isFile())
        return false;
    std::optional<QByteArray> data = readWholeFileWithin(path, limit);
    if (!data || k > (data->size() + recordLength - 1) / recordLength)
        return false;
    const qint64 start = (k - 1) * recordLength;
    const QByteArray old
        = data->sliced(start, std::min<qint64>(recordLength, data->size() - start));
    const std::optional<QByteArray> members = edit(old);
    if (!members || members->size() > recordLength)
        return false;
    data->replace(start, std::min(members->size(), old.size()), *members);
    return saveWholeFile(path, *data);
}

namespace {

// Rewrites a newest-first log of `capacity` records and what follows it in one replacement: the
// entries go in front and the old records move down behind them (blank records where the old
// file ended), then either the new trailing records or, with none given, the old ones up to
// `trailing` records.
bool rewriteLog(const QString &path,
                int recordLength,
                qint64 capacity,
                const QList<QByteArray> &entries,
                QByteArrayView blank,
                qint64 trailing,
                const std::optional<QList<QByteArray>> &newTrailing)
{
    const qint64 m = entries.size();
    if (recordLength < 1 || m > capacity || trailing < 0 || blank.size() > recordLength
        || capacity + trailing > std::numeric_limits<qint64>::max() / recordLength)
        return false;
    for (const QList<QByteArray> &records :
         { entries, newTrailing.value_or(QList<QByteArray>()) }) {
        for (const QByteArray &record : records) {
            if (record.size() > recordLength)
                return false;
        }
    }
    if (QFileInfo(path).isDir())
        return false;

    const auto padded = [recordLength](QByteArrayView members) {
        QByteArray record(members.data(), members.size());
        record.append(QByteArray(recordLength - members.size(), '\0'));
        return record;
    };

    QByteArray old;
    if (QFileInfo::exists(path)) {
        const std::optional<QByteArray> bytes
            = readWholeFile(path, (capacity + trailing) * recordLength);
        if (!bytes)
            return false;
        old = *bytes;
    }
    const qint64 oldCount = (old.size() + recordLength - 1) / recordLength;
    const auto oldRecord = [&](qint64 k) {
        return old.sliced((k - 1) * recordLength,
                          std::min<qint64>(recordLength, old.size() - (k - 1) * recordLength));
    };

    QByteArray result;
    result.reserve(std::max<qint64>(old.size(), (capacity + trailing) * recordLength));
    for (const QByteArray &entry : entries)
        result.append(padded(entry));
    // Record i moves to i + m; where the file ends early, the move carries a blank record.
    const QByteArray blankRecord = padded(blank);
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

bool insertNewestFirst(const QString &path,
                       int recordLength,
                       qint64 capacity,
                       const QList<QByteArray> &entries,
                       QByteArrayView blank,
                       qint64 trailing,
                       const std::optional<QByteArray> &newTrailing)
{
    if (entries.isEmpty())
        return false;
    return rewriteLog(path,
                      recordLength,
                      capacity,
                      entries,
                      blank,
                      trailing,
                      newTrailing ? std::optional(QList<QByteArray> { *newTrailing })
                                  : std::nullopt);
}

bool replaceAfterLog(const QString &path,
                     int recordLength,
                     qint64 capacity,
                     QByteArrayView blank,
                     const QList<QByteArray> &records)
{
    return rewriteLog(path, recordLength, capacity, {}, blank, records.size(), records);
}

} // namespace shared
