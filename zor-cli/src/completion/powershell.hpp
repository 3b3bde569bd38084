// The powershell completion script of a completion tree.
#pragma once

#include <string>

#include "cmdline/command.hpp"

namespace completion {

// The whole script, for a completion tree whose root has its bin name.
std::string generate_powershell_script(const cmdline::Command& root);

}  // namespace completion
