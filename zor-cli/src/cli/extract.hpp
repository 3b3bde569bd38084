// Extraction: a parse result of the zor command tree into the typed `Cli`.
// Entries and the chosen subcommands are moved out of the result; the first
// failure ends the extraction. The records are read as their declarations
// say (cmdline::read_record), the subcommands as their tables say
// (cmdline::extract_choice).
#pragma once

#include "cli/commands.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/take.hpp"

namespace zor {

using cmdline::Extracted;

// The global options from the root result, then the chosen subcommand.
Extracted<Cli> extract_cli(cmdline::ParseResult&& result);

Extracted<GlobalArgs> extract_global_args(cmdline::ParseResult& result);

// Fills the alternative of the root result's chosen subcommand, by its exact
// name.
Extracted<Commands> extract_commands(cmdline::ParseResult& result);

}  // namespace zor
