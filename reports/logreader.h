#pragma once

#include "shared/helpers.h"
#include "shared/recordfile.h"

#include <QFileInfo>
#include <QString>

#include <functional>

namespace reports {

// Walks a log's records for a report. A record past the end of a short file is the log's end; a
// record that cannot be decoded is passed over, so one damaged record never hides the rest. A
// missing log is never created.
class LogReader
{
public:
    // Records 1 to `capacity`, newest first, until `visit` answers false. False when the log does
    // not exist or cannot be opened.
    template<shared::Record R>
    static bool readNewestFirst(const QString &path,
                                qint64 capacity,
                                const std::function<bool(const R &)> &visit)
    {
        shared::RecordFile log(R::kLength);
        if (!shared::Existe(path) || !log.open(path))
            return false;
        for (qint64 k = 1; k <= capacity; ++k) {
            R record;
            const shared::ReadResult read = log.read(k, record);
            if (read == shared::ReadResult::End)
                break;
            if (read == shared::ReadResult::Read && !visit(record))
                break;
        }
        return true;
    }

    // An appended log from its last whole record back to record 1 (a torn tail is no record),
    // until `visit` answers false. False when the log does not exist or cannot be opened.
    template<shared::Record R>
    static bool readLastFirst(const QString &path, const std::function<bool(const R &)> &visit)
    {
        shared::RecordFile log(R::kLength);
        if (!shared::Existe(path) || !log.open(path))
            return false;
        for (qint64 k = QFileInfo(path).size() / R::kLength; k >= 1; --k) {
            R record;
            if (log.read(k, record) == shared::ReadResult::Read && !visit(record))
                break;
        }
        return true;
    }
};

} // namespace reports
