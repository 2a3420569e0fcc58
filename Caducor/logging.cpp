/*
 * Defines the lcCaducor logging category, named kronel.caducor.
 */
#include "Caducor/logging.h"

namespace caducor {

Q_LOGGING_CATEGORY(lcCaducor, "kronel.caducor")

} // namespace caducor
