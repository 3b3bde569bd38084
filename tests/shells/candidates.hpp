// The words that the completion scripts offer, taken from zor's expected tree
// (tests/support/zor_tree.hpp) and the product's declarations: subcommand
// names and aliases, option spellings, the values of value lists and the
// texts that a shell shows beside them. A command is named by its path of
// names below the root.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zor_shells {

using Names = std::set<std::string>;
using Path = std::vector<std::string_view>;
// Candidates with the text that a shell shows beside each.
using Described = std::map<std::string, std::string>;

// All the names of the parts together.
Names all_of(std::initializer_list<Names> parts);
// Only the names that start with the prefix.
Names starting_with(const Names& names, std::string_view prefix);
// The names without the ones given.
Names without(Names names, const Names& gone);
// The names of the described candidates.
Names names_in(const Described& described);

// The about text of the `help` subcommand that every list of subcommands ends
// with.
inline constexpr std::string_view kHelpAbout =
    "Print this message or the help of the given subcommand(s)";

// The subcommand names of the list at the path, each followed by its visible
// aliases, and "help".
Names subcommands_of(const Path& list);
// The same names with the about text of each.
Described described_subcommands_of(const Path& list);
// The names of the copies below `zor help` for the list at the path: its
// subcommands without aliases, and "help" when the list is the root's.
Names help_copies_of(const Path& list);
// The same names with the about text of each.
Described described_help_copies_of(const Path& list);

// Every option spelling of the command at the path: its own, the global
// options (which every command receives), and the help and version flags.
Names options_of(const Path& command);
// The long spellings among them.
Names long_options_of(const Path& command);
// The spellings of the command's options that the option with this spelling
// conflicts with, and its own.
Names conflicting_with(const Path& command, std::string_view spelling);
// The help text of the option with this spelling, as the command declares it.
std::string help_of(const Path& command, std::string_view spelling);

// The values of the value list behind the option with this spelling, or
// behind the command's positional when the spelling is empty.
Names values_of(const Path& command, std::string_view spelling = {});
// The same values with the help text of each.
Described described_values_of(const Path& command, std::string_view spelling = {});

}  // namespace zor_shells
