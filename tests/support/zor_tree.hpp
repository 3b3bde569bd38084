// zor's command tree as the tests expect it, stated once: every command with
// its name, about, visible aliases, roadmap phase and record. A record is
// named by its argument group and given by its type, whose declaration in
// the product lists the arguments; a nested list gives its subcommands.
//
// Tests that need the names, phases or arguments of zor's tree read them
// from here, so adding a command means adding one row to the table in
// zor_tree.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace zor_tree {

struct Command {
    std::string_view name{};
    std::string_view about{};
    // The roadmap phase that brings the work of a top-level command; none for
    // the root, for nested subcommands and for a command that works now.
    std::optional<int> phase{};
    std::vector<std::string_view> aliases{};  // visible ones, in order
    // The argument group of the record, named after it; empty for a record
    // without fields and for a nested list.
    std::string_view group{};
    // The record's arguments in field order, as the product declares them.
    std::span<const cmdline::Arg> args{};
    // A nested list's subcommands, in order; it requires one of them.
    std::vector<Command> subcommands{};

    bool is_list() const { return !subcommands.empty(); }
    // The subcommand of exactly that name (no alias), if any.
    const Command* find(std::string_view sub_name) const;
    // The position of the subcommand of exactly that name; fails the test
    // when there is none.
    std::size_t position_of(std::string_view sub_name) const;
};

// The root `zor`: the ten global options as its arguments and the thirty
// top-level subcommands.
const Command& root();

// The command at the path of names below the root (an empty path is the
// root); fails the test and gives the root when there is none.
const Command& at(const std::vector<std::string_view>& path);

// Every command of the tree with its path from the root, the root first,
// each list before its subcommands.
struct Placed {
    std::vector<std::string_view> path;
    const Command* command;
};
std::vector<Placed> every_command();

// The names of a list's subcommands in order.
std::vector<std::string_view> names_of(const Command& list);

// The names of a list's subcommands in order, each followed by its visible
// aliases, then "help": the list that an error about a missing or unknown
// subcommand shows.
std::vector<std::string_view> names_with_aliases(const Command& list);

// The options and flags that a command accepts besides its own: the global
// options, which every command of zor receives.
std::span<const cmdline::Arg> global_args();

// The spellings of an argument on the command line: "-x" for a short name,
// "--name" for a long one; none for a positional.
std::vector<std::string> spellings(const cmdline::Arg& arg);

// A shortest command line that chooses the command at the path and is valid:
// the path's names with a value for each required argument (or one required
// unless another is given) on the way, and the first subcommand of a list.
std::vector<std::string> minimal_line(const std::vector<std::string_view>& path);

// A test label for the command at the path: its names joined by '_', with
// '_' for '-' ("verdict_add", "check_deps"); "zor" for the root.
std::string label_of(const std::vector<std::string_view>& path);

// `git-aggregate` with each argument of the drop-in given once and none at
// its default (the words after the program name): the action
// show-closed-prs, -c other.yaml, -j 8, -d addons/*, -p, -e .env, -f,
// --log-level ERROR, --lock zor.lock and the flags --mergiraf, --json,
// --no-color, --allow-shell and --expand-env.
const std::vector<std::string>& drop_in_line_with_every_argument();

}  // namespace zor_tree
