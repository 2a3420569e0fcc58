/*
 * Declares lcCommands so the commands files can log under one category.
 */
#pragma once

#include <QLoggingCategory>

namespace commands {

Q_DECLARE_LOGGING_CATEGORY(lcCommands)

} // namespace commands
