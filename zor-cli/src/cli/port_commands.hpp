// The nested subcommand list of `zor port`.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// Appends the nested subcommands of `zor port` in list order.
cmdline::Command add_port_commands(cmdline::Command command);

}  // namespace zor
