/*
 * Declares the timekeeping logging category, which logging.cpp defines.
 */
#pragma once

#include <QLoggingCategory>

namespace timekeeping {

Q_DECLARE_LOGGING_CATEGORY(lcTimekeeping)

} // namespace timekeeping
