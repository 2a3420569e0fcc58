/*
 * Defines the platform log category and writes each service refusal through it as one warning
 * line.
 */
#include "platform/linux/logging.h"

namespace platform {

Q_LOGGING_CATEGORY(lcPlatform, "kronel.platform")

void noteRefusal(const QString &step, const QString &reason)
{
    qCWarning(lcPlatform, "Could not %s: %s", qUtf8Printable(step), qUtf8Printable(reason));
}

} // namespace platform
