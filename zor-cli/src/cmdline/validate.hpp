// Validation of one parsed command level, and the errors for tokens that no
// argument of a command takes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"

namespace cmdline {

// The name of the subcommand whose name or one of whose aliases equals the
// token exactly; nothing for a token that is not UTF-8.
std::optional<std::string_view> match_subcommand(const Command& command, std::string_view token);

// The arguments given on the command line at this level, in result order.
std::vector<const Arg*> given_args(const Command& command, const ParseResult& result);

// Checks a level after its values are stored and its defaults applied:
// help when run with nothing, a missing subcommand, conflicts, required
// arguments. Gives the first failure.
std::optional<Error> validate_level(const Command& command, const ParseResult& result);

// The error for `--name` (name as typed, without dashes and =value) that no
// argument of the command has. Subcommands named among `later_tokens` are
// built to look for a similar option there.
Error unknown_long_error(Command& command, std::string_view name,
                         std::span<const std::string_view> later_tokens, const ParseResult& result);

// The error for a plain token that no positional of the command takes.
Error stray_token_error(const Command& command, std::string_view token, bool escape_seen);

}  // namespace cmdline
