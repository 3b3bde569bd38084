// The single-pass parser: tokens (raw operating-system strings, the program
// path already removed) against a command tree, into a parse result or the
// first command-line error.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"

namespace cmdline {

// Builds the root (not expanded), parses every level it enters, validates
// each level and shares the global values. The tree is built lazily: only
// the levels the parse enters are completed.
std::variant<ParseResult, Error> parse_args(Command& root,
                                            std::span<const std::string_view> tokens);

// The same for tokens held as strings.
std::variant<ParseResult, Error> parse_args(Command& root, std::span<const std::string> tokens);

// The full text of an error that carries a plain message, found once the
// parse is over: the message, the root's usage and the closing hint, with
// the root built as a parse builds it.
std::string message_error_text(std::string_view message, Command& root);

}  // namespace cmdline
