// The fish completion script of a completion tree.
#pragma once

#include <string>

#include "cmdline/command.hpp"

namespace completion {

// The script in the two pieces that are written one after the other: the
// preamble with its functions, then the completion lines.
struct FishScript {
    std::string preamble;
    std::string body;
};

// The script, for a completion tree whose root has its bin name.
FishScript generate_fish_script(const cmdline::Command& root);

}  // namespace completion
