/*
 * Builds the three subcommands `pr`, `addon` and `sweep` and appends them to the command passed
 * in. Each builder starts a fresh command, adds a record group, then the arguments that the group
 * lists, then the about text. The series options of all three come from one shared helper.
 */
#include "cli/port_commands.hpp"

#include "cmdline/arg_forms.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

// These lists repeat the argument ids used in the builders below, so a renamed or added argument
// has to be changed in both places.
constexpr cmdline::Text pr_members[] = {"pr", "to", "open_pr"};
constexpr cmdline::Text addon_members[] = {"addon", "from", "to"};
constexpr cmdline::Text sweep_members[] = {"to", "from", "write_blacklist"};

using cmdline::ValueKind;

// The id doubles as the option name, so `to` is typed as `--to`. The result is already required;
// callers wrap it further only to change how it collects values.
cmdline::Arg series_arg(cmdline::Text id, cmdline::Text help) {
    return required(option_arg(id, id, "SERIES", ValueKind::text, help));
}

cmdline::Command port_pr() {
    cmdline::Command command("pr");
    command.add_group(record_group("Pr", pr_members));
    command.add_arg(required(positional_arg("pr", "PR", ValueKind::text,
                                            "Pull request, for example `OCA/contract#1476`")));
    command.add_arg(series_arg("to", "Target series"));
    // Id and option name differ here: the id keeps the underscore of the record field, while the
    // user types `--open-pr`.
    command.add_arg(
        flag_arg("open_pr", "open-pr", "OPEN_PR", "Push to your fork and open the pull request"));
    command.set_about("Port one pull request to another series");
    return command;
}

cmdline::Command port_addon() {
    cmdline::Command command("addon");
    command.add_group(record_group("Addon", addon_members));
    command.add_arg(required(positional_arg("addon", "ADDON", ValueKind::text, "Addon name")));
    command.add_arg(series_arg("from", "Source series"));
    command.add_arg(series_arg("to", "Target series"));
    command.set_about("Port an addon's missing commits from another series");
    return command;
}

cmdline::Command port_sweep() {
    cmdline::Command command("sweep");
    command.add_group(record_group("Sweep", sweep_members));
    command.add_arg(series_arg("to", "Target series"));
    // Repeatable and required: at least one occurrence, one series each.
    command.add_arg(appending(series_arg("from", "Source series; repeatable")));
    command.add_arg(flag_arg("write_blacklist", "write-blacklist", "WRITE_BLACKLIST",
                             "Write oca-port blacklist files for the false positives"));
    command.set_about("Sweep every addon of a repository against older series (maintainer mode)");
    return command;
}

}  // namespace

// The calls below fix the list order, so a new subcommand belongs where it should be listed.
cmdline::Command add_port_commands(cmdline::Command command) {
    command.add_subcommand(port_pr());
    command.add_subcommand(port_addon());
    command.add_subcommand(port_sweep());
    return command;
}

}  // namespace zor
