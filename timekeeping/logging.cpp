/*
 * Defines the kronel.timekeeping logging category that logging.h declares.
 */
#include "timekeeping/logging.h"

namespace timekeeping {

Q_LOGGING_CATEGORY(lcTimekeeping, "kronel.timekeeping")

} // namespace timekeeping
