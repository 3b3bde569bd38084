// The completions road: a completion tree of zor, and the script of the
// chosen shell written to standard output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/value_lists.hpp"
#include "cmdline/command.hpp"
#include "cmdline/take.hpp"
#include "streams.hpp"

namespace zor {

// A fresh tree of zor made for the scripts alone: bin name "zor" whatever
// the program was started as, every command built in the expanded mode,
// then every command given its bin name.
cmdline::Command completion_tree();

// The script of the shell for a completion tree, as the texts to write one
// after the other: the preamble and the body for fish, one text for the others.
std::vector<std::string> completion_script(CompletionShell shell, const cmdline::Command& tree);

// Builds the tree and writes the script of the shell, each text in one
// write. A failed write, or a tree the generators cannot rely on, is the stop;
// a failed fish preamble is not followed by the body.
std::optional<cmdline::InternalStop> write_completion_script(CompletionShell shell, OutStream& out);

}  // namespace zor
