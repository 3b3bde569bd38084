/*
 * Builds the `diff` subcommand and hangs it under the command it is given; commands travel by
 * value, so callers must use the returned one.
 */
#include "cli/env_commands.hpp"

#include "cmdline/arg_forms.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

// Must hold the same ids as the arguments env_diff adds, since the group refers to them by id.
constexpr cmdline::Text diff_members[] = {"a", "b"};

cmdline::Command env_diff() {
    cmdline::Command command("diff");
    command.add_group(record_group("Diff", diff_members));
    command.add_arg(
        required(positional_arg("a", "A", cmdline::ValueKind::text, "First environment")));
    command.add_arg(
        required(positional_arg("b", "B", cmdline::ValueKind::text, "Second environment")));
    command.set_about("Compare the pins of two environments");
    return command;
}

}  // namespace

cmdline::Command add_env_commands(cmdline::Command command) {
    command.add_subcommand(env_diff());
    command.set_about("`zor env` subcommands");
    return command;
}

}  // namespace zor
