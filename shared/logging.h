#pragma once

#include <QLoggingCategory>
#include <QString>

namespace shared {

Q_DECLARE_LOGGING_CATEGORY(lcShared)

// An area's logging category, as Q_DECLARE_LOGGING_CATEGORY declares it.
using LogCategory = const QLoggingCategory &(*)();

// Leaves one line for a maintainer when a file step fails: what could not be done to which file,
// and why (`step` begins with its verb: "save", "read", "write record 3 of", ...). The line goes
// under `category`, or else under the category of the innermost FileStepArea that runs the
// step, or else under lcShared. Gives the reason back for the step's result.
//
// A failure is noted once per file and step (the step's verb: each record of a file is the same
// step) until that step is done on that file again: a failure that comes back at every tick
// leaves one line, not one a tick, and it is noted anew once it has cleared and comes again.
QString noteFileFailure(const char *step,
                        const QString &path,
                        const QString &reason,
                        LogCategory category = nullptr);

// `step` was done on `path`: its next failure there is noted again.
void noteFileStepDone(const char *step, const QString &path);

// While it lives, the failures that the shared file steps note on this thread go under
// `category`: the area whose step calls them is the one that decides what a failure means, and a
// maintainer looks for it there. Scopes nest; the innermost holds.
class FileStepArea
{
public:
    explicit FileStepArea(LogCategory category);
    ~FileStepArea();
    FileStepArea(const FileStepArea &) = delete;
    FileStepArea &operator=(const FileStepArea &) = delete;

private:
    LogCategory m_outer;
};

} // namespace shared
