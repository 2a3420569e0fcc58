#pragma once

#include <QLoggingCategory>
#include <QString>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

// Leaves one line for a maintainer when a service refuses: what could not be done (`step`, a
// verb with its object: "start \"/usr/bin/x\"") and why.
void noteRefusal(const QString &step, const QString &reason);

} // namespace platform
