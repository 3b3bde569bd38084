// The argument records of the twelve single-level subcommands. Each builder
// adds its record's group and arguments to the command and sets the record's
// own about, which the subcommand list then replaces.
#pragma once

#include "cmdline/command.hpp"

namespace zor {

cmdline::Command add_aggregate_args(cmdline::Command command);
cmdline::Command add_vendor_args(cmdline::Command command);
cmdline::Command add_build_args(cmdline::Command command);
cmdline::Command add_dev_args(cmdline::Command command);
// Shared by `add` and `drop`.
cmdline::Command add_spec_args(cmdline::Command command);
cmdline::Command add_import_args(cmdline::Command command);
cmdline::Command add_dashboard_args(cmdline::Command command);
cmdline::Command add_suggest_args(cmdline::Command command);
cmdline::Command add_upgrade_args(cmdline::Command command);
cmdline::Command add_lint_args(cmdline::Command command);
cmdline::Command add_completions_args(cmdline::Command command);

}  // namespace zor
