// The thirty subcommands of zor, in the order of the `Commands` variants.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// Adds the thirty subcommands with their payloads, abouts and the alias of
// `status`, then sets the list's about.
cmdline::Command add_subcommands(cmdline::Command command);

}  // namespace zor
