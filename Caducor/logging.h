/*
 * Declares lcCaducor so any file including this can log under it.
 */
#pragma once

#include <QLoggingCategory>

namespace caducor {

Q_DECLARE_LOGGING_CATEGORY(lcCaducor)

} // namespace caducor
