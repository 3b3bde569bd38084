// The build step: completes a command before it is parsed, rendered or
// turned into a completion script.
#pragma once

#include <string_view>

#include "cmdline/command.hpp"

namespace cmdline {

// Completes one command (its pending declaration's content, copies of the
// parent's global arguments, help and version flags, the `help` subcommand,
// propagation to direct subcommands, defaults and positions) for the mode
// asked for; the parent, when there is one, is built already. A command already built in that mode
// is left unchanged; one built in the other mode gets a `help` subcommand of the mode asked for and
// keeps the rest. In the expanded mode the `help` subcommand carries help copies of the command's
// subcommands.
void build_command(Command& command, BuildMode mode, const Command* parent = nullptr);

// Names and builds the parent's subcommand of exactly that name (parse path).
// Gives nothing when the parent has none of that name.
Command* build_subcommand(Command& parent, std::string_view name);

// Builds the command with expansion and then, recursively, every subcommand.
void build_command_tree(Command& command, const Command* parent = nullptr);

// Gives every subcommand, recursively, its bin name, usage name and display name.
void assign_bin_names(Command& command);

// Gives every subcommand, recursively, the one name the completion
// generators read: its bin name (one already given is kept).
void assign_completion_bin_names(Command& command);

// The whole tree as the completion generators read it: every command built
// in the expanded mode, then given its bin name below the root's.
void expand_for_completion(Command& root);

}  // namespace cmdline
