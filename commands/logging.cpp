/*
 * Defines lcCommands, the logging category named kronel.commands, for this folder.
 */
#include "commands/logging.h"

namespace commands {

Q_LOGGING_CATEGORY(lcCommands, "kronel.commands")

} // namespace commands
