#pragma once

#include <QLoggingCategory>
#include <QString>

namespace shared {

Q_DECLARE_LOGGING_CATEGORY(lcShared)

// An area's logging category, as Q_DECLARE_LOGGING_CATEGORY declares it.
using LogCategory = const QLoggingCategory &(*)();

// Leaves one line for a maintainer when a file step fails: what could not be done to which file,
// and why (`step` is a verb: "save", "read", ...), in the category of the area whose step it
// was. Gives the reason back for the step's result. A failure that comes again and again (the
// five-second save of a file that cannot be written) is noted once, until the file's next step
// is done or another failure is noted.
QString noteFileFailure(const char *step,
                        const QString &path,
                        const QString &reason,
                        LogCategory category = lcShared);

// A step on `path` was done: its next failure is noted again.
void noteFileStepDone(const QString &path);

} // namespace shared
