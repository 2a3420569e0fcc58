/*
 * Declares lcSentrel, the category that the network alarm's file steps log under.
 */
#pragma once

#include <QLoggingCategory>

namespace sentrel {

Q_DECLARE_LOGGING_CATEGORY(lcSentrel)

} // namespace sentrel
