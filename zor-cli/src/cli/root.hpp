// The top of the zor command tree: the root command with its texts, version
// and settings, and the ten global options that every command accepts.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// A new command named "zor", filled by build_root_command.
cmdline::Command root_command();

// Fills a command with the groups, global options, subcommands, texts,
// version and settings of the root.
cmdline::Command build_root_command(cmdline::Command command);

// Adds the group "GlobalArgs" and the ten global options (display orders 0-9
// on a fresh command), then sets the record's about.
cmdline::Command add_global_args(cmdline::Command command);

}  // namespace zor
