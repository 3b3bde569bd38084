/*
 * Adds the single subcommand `run`, with its flag and its option, to a command that is passed in
 * by value and handed back.
 */
#include "cli/bot_commands.hpp"

#include "cmdline/arg_forms.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

// The ids must match those of the two arguments added below; `max_prs` is the id, `max-prs` the
// long name.
constexpr cmdline::Text run_members[] = {"apply", "max_prs"};

cmdline::Command bot_run() {
    cmdline::Command command("run");
    command.add_group(record_group("Run", run_members));
    command.add_arg(
        flag_arg("apply", "apply", "APPLY", "Write to the forge; without it the run is a dry run"));
    command.add_arg(option_arg("max_prs", "max-prs", "N", cmdline::ValueKind::unsigned_integer,
                               "Maximum number of pull requests to open in this run"));
    command.set_about("Update the dashboard issue and open actionable pull requests");
    return command;
}

}  // namespace

cmdline::Command add_bot_commands(cmdline::Command command) {
    command.add_subcommand(bot_run());
    command.set_about("`zor bot` subcommands");
    return command;
}

}  // namespace zor
