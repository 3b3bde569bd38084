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

// The functions the completion lines call: the preamble's own when the root
// has subcommands, else fish's stock helpers (and no preamble defines any).
struct FishFunctionNames {
    std::string global_optspecs;
    std::string needs_command;
    std::string using_subcommand;
};

FishFunctionNames fish_function_names(const cmdline::Command& root);

}  // namespace completion
