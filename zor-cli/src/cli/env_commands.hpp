// The nested subcommand list of `zor env`.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// Appends the nested subcommands of `zor env` in list order.
cmdline::Command add_env_commands(cmdline::Command command);

}  // namespace zor
