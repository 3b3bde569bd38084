// The rules a whole command tree keeps, for the tests: checked over a tree
// that the build step has completed in the expanded mode
// (cmdline::build_command_tree), where every command, the automatic `help`
// subcommands and the copies of global arguments are in place. Run over
// zor's tree, it shows what the compiler cannot check of the declarations.
#pragma once

#include <string>
#include <vector>

#include "cmdline/command.hpp"

namespace tree_check {

// One line per broken rule, naming the command by its path from the root
// ("app sub") and what is wrong; none for a sound tree. Per command:
// - argument ids, long names and short names are unique;
// - every id that a conflict, a requirement or a required-unless names is an
//   argument or a group of the command, and every member of a group is an
//   argument of it;
// - an argument of the value-list kind has its list, and only such an
//   argument has one;
// - the names and aliases of its subcommands, the automatic `help` among
//   them, are unique.
// The automatic `help` subcommands are not entered: they are made from the
// commands beside them.
std::vector<std::string> tree_problems(const cmdline::Command& root);

}  // namespace tree_check
