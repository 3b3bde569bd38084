// The nested subcommand list of `zor auth`.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// Appends the nested subcommands of `zor auth` in list order.
cmdline::Command add_auth_commands(cmdline::Command command);

}  // namespace zor
