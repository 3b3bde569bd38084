// The top of the zor command tree: the root command with its texts, version
// and settings, the ten global options that every command accepts, and the
// subcommands of cli/commands.hpp.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// The root's constant declaration.
extern const cmdline::CommandDecl root_declaration;

// A new tree of zor: the root named "zor", holding its declaration until the
// build step enters it.
cmdline::Command root_command();

}  // namespace zor
