// The nested subcommand list of `zor verdict`.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// Appends the nested subcommands of `zor verdict` in list order.
cmdline::Command add_verdict_commands(cmdline::Command command);

}  // namespace zor
