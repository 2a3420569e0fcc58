/*
 * Declares the sales logging category for other files to use.
 */
#pragma once

#include <QLoggingCategory>

namespace sales {

Q_DECLARE_LOGGING_CATEGORY(lcSales)

} // namespace sales
