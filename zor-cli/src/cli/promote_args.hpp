// The argument record of `zor promote`.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

// Adds the group "PromoteArgs" and its nine arguments, then sets the record's about.
cmdline::Command add_promote_args(cmdline::Command command);

}  // namespace zor
