// Help pages: short and long, laid out for 100 columns, never wrapped.
#pragma once

#include <string>

#include "cmdline/command.hpp"

namespace cmdline {

// The page text of a built command, ending with exactly one line feed.
std::string render_help(const Command& command, bool long_requested);

}  // namespace cmdline
