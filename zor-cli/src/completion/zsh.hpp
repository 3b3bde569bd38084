// The zsh completion script of a completion tree.
#pragma once

#include <string>
#include <string_view>

#include "cmdline/command.hpp"

namespace completion {

// The whole script, for a completion tree whose root has its bin name.
std::string generate_zsh_script(const cmdline::Command& root);

// A help or about text made safe inside a single-quoted `_arguments` line
// or `_describe` entry: quotes, brackets, colons, `$`, backquotes and
// backslashes escaped, line feeds turned into blanks.
std::string zsh_escape_help(std::string_view text);

// A possible value's name made safe inside a value action: escaped as a
// help text, and also parentheses and blanks; line feeds stay.
std::string zsh_escape_value(std::string_view text);

}  // namespace completion
