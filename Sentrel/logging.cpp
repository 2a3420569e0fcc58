/*
 * Defines the lcSentrel logging category, under the name "kronel.sentrel".
 */
#include "Sentrel/logging.h"

namespace sentrel {

Q_LOGGING_CATEGORY(lcSentrel, "kronel.sentrel")

} // namespace sentrel
