// The nested subcommand list of `zor bot`.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// Appends the nested subcommands of `zor bot` in list order.
cmdline::Command add_bot_commands(cmdline::Command command);

}  // namespace zor
