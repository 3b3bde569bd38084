// What every completion generator reads off a completion tree: a command tree
// built in the expanded mode, with bin names assigned. The generators see
// only such a tree, never the declarations of zor, and build text from it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/take.hpp"

namespace completion {

using cmdline::Arg;
using cmdline::Command;
using cmdline::PossibleValue;

// What kind of value an argument takes, for shells that complete by kind.
enum class ValueHint : std::uint8_t {
    unspecified,
    other,
    any_path,
    file_path,
    dir_path,
    executable_path,
    command_name,
    command_string,
    command_with_arguments,
    username,
    hostname,
    url,
    email_address,
};

// `any_path` for an argument that takes a path value, `unspecified` for every
// other argument, flags included.
ValueHint value_hint(const Arg& arg);

// An argument that is not positional and takes a value.
inline bool is_option(const Arg& arg) { return !arg.is_positional() && arg.takes_value(); }
// An argument that is not positional and takes no value (flags, counters,
// help and version).
inline bool is_flag_arg(const Arg& arg) { return !arg.is_positional() && !arg.takes_value(); }

// The short name followed by the visible short aliases: empty without a
// short name. Arguments carry no aliases, so this is at most the short name.
inline std::span<const char32_t> arg_short_names(const Arg& arg) {
    return {&arg.short_name, arg.short_name == 0 ? 0u : 1u};
}
// The long name followed by the visible long aliases, as above.
inline std::span<const cmdline::Text> arg_long_names(const Arg& arg) {
    return {&arg.long_name, arg.long_name.empty() ? 0u : 1u};
}

// The spelling of a short name on the command line: "-" and the letter.
std::string short_spelling(char32_t short_name);
// The spelling of a long name on the command line: "--" and the name.
std::string long_spelling(std::string_view long_name);

// The possible values of an argument that takes a value and has a value
// list, in list order; none otherwise.
std::span<const PossibleValue> arg_possible_values(const Arg& arg);

// Whether some visible possible value of the argument has a help text.
bool has_value_help(const Arg& arg);

// The argument's short help and the command's short about: absent when none.
inline std::optional<std::string_view> help_text(const Arg& arg) { return arg.help.get(); }
inline std::optional<std::string_view> about_text(const Command& command) {
    return command.about.get();
}

// The command's name followed by its visible aliases.
std::vector<std::string_view> name_list(const Command& command);

// Calls `visit` with each entry of the command's name list, in order.
template <typename Visit>
void for_each_name(const Command& command, Visit visit) {
    visit(command.name);
    for (const cmdline::Alias& alias : command.aliases)
        if (alias.visible) visit(alias.name);
}

// One name under which a command can be reached from its parent, with the
// bin name of that command.
struct CommandName {
    std::string_view name;
    std::string_view bin_name;
};

// For each subcommand in order: (name, bin name), then (alias, bin name)
// for each visible alias.
std::vector<CommandName> direct_command_names(const Command& command);

// From the root, one step per word, each word matched against a
// subcommand's name or aliases. Nothing when a word matches none.
const Command* find_command_by_path(const Command& root, std::span<const std::string_view> words);

// Depth first, the command itself first: the command whose bin name is `bin_name`.
const Command* find_command_by_bin_name(const Command& root, std::string_view bin_name);

// Every occurrence of `from` in `text` replaced by `to`.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

// The pieces of `text` between the occurrences of `separator`.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

// The joining text of command paths in function and case names.
inline constexpr std::string_view subcmd_separator = "__subcmd__";

// The words of a command path after the program name, as `find_command_by_path` takes them.
std::vector<std::string_view> path_words(std::string_view path);

// The generators rely on a complete tree: every command has a bin name, every
// bin name and every path made from it leads back to its command, and every
// argument's number of values is settled. Gives the report of the first
// broken rule, or nothing.
std::optional<cmdline::InternalStop> broken_invariant(const Command& root);

}  // namespace completion
