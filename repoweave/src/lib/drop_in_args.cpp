// The drop-in's command line: the group "Cli", its fourteen arguments and the
// command attributes, put on whatever command carries the drop-in.
#include <charconv>
#include <cstdint>
#include <iterator>

#include "cmdline/value_list.hpp"
#include "lib/drop_in_cli.hpp"

namespace repoweave {

namespace {

constexpr std::string_view cli_members[] = {
    "action",   "config",    "jobs",        "dirmatch", "push",     "expand_env", "env_file",
    "force",    "log_level", "no_color",    "allow_shell", "lock",  "mergiraf",   "json",
};

constexpr std::uint64_t default_jobs = 1;

cmdline::Arg named_arg(std::string_view id, std::string_view long_name, char32_t short_name,
                       std::string_view value_name, std::string_view help) {
    cmdline::Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.short_name = short_name;
    arg.value_name = value_name;
    arg.help = help;
    return arg;
}

cmdline::Arg option(std::string_view id, std::string_view long_name, char32_t short_name,
                    std::string_view value_name, cmdline::ValueKind kind, std::string_view help) {
    cmdline::Arg arg = named_arg(id, long_name, short_name, value_name, help);
    arg.action = cmdline::Action::set;
    arg.kind = kind;
    return arg;
}

cmdline::Arg flag(std::string_view id, std::string_view long_name, char32_t short_name,
                  std::string_view value_name, std::string_view help) {
    cmdline::Arg arg = named_arg(id, long_name, short_name, value_name, help);
    arg.action = cmdline::Action::set_true;
    arg.kind = cmdline::ValueKind::flag;
    return arg;
}

cmdline::Arg with_default(cmdline::Arg arg, std::string_view text) {
    arg.default_value = text;
    return arg;
}

cmdline::Arg action_arg() {
    cmdline::Arg arg;
    arg.id = "action";
    arg.value_name = "ACTION";
    arg.help = "Action to run";
    arg.action = cmdline::Action::set;
    arg.kind = cmdline::ValueKind::list;
    arg.list = &drop_in_action_list;
    arg.default_value = default_action_text();
    return arg;
}

cmdline::Arg log_level_arg() {
    cmdline::Arg arg = option("log_level", "log-level", 0, "LOG_LEVEL", cmdline::ValueKind::list,
                              "Logging verbosity");
    arg.list = &drop_in_log_level_list;
    arg.ignore_case = true;
    arg.default_value = default_log_level_text();
    return arg;
}

}  // namespace

std::string_view default_action_text() {
    static const std::string_view text =
        cmdline::value_name(drop_in_action_list, static_cast<std::size_t>(DropInAction::aggregate));
    return text;
}

std::string_view default_jobs_text() {
    // Twenty digits hold any 64-bit count; the cell is written once.
    static char digits[20];
    static const std::string_view text = [] {
        const auto written = std::to_chars(digits, digits + sizeof digits, default_jobs);
        return std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
    }();
    return text;
}

std::string_view default_log_level_text() {
    static const std::string_view text =
        cmdline::value_name(drop_in_log_level_list, static_cast<std::size_t>(DropInLogLevel::info));
    return text;
}

cmdline::Command add_drop_in_args(cmdline::Command command) {
    using cmdline::ValueKind;
    cmdline::ArgGroup group;
    group.id = "Cli";
    group.members = cli_members;
    command.add_group(group);

    command.args.reserve(command.args.size() + std::size(cli_members));
    command.add_arg(action_arg());
    command.add_arg(with_default(
        option("config", "config", 'c', "FILE", ValueKind::path, "Path to the repositories file"),
        "repos.yaml"));
    command.add_arg(with_default(option("jobs", "jobs", 'j', "N", ValueKind::unsigned_integer,
                                        "Number of repositories to process in parallel"),
                                 default_jobs_text()));
    command.add_arg(option("dirmatch", "dirmatch", 'd', "GLOB", ValueKind::text,
                           "Only process target directories matching this glob"));
    command.add_arg(
        flag("push", "push", 'p', "PUSH", "Push each aggregated target branch to its remote"));
    command.add_arg(flag("expand_env", "expand-env", 0, "EXPAND_ENV",
                         "Expand `$VAR` and `${VAR}` in the repositories file"));
    command.add_arg(option("env_file", "env-file", 'e', "FILE", ValueKind::path,
                           "Load environment variables from FILE before expanding"));
    command.add_arg(
        flag("force", "force", 'f', "FORCE", "Discard local changes in the target directories"));
    command.add_arg(log_level_arg());
    command.add_arg(flag("no_color", "no-color", 0, "NO_COLOR",
                         "Disable colored output (also honors `NO_COLOR`)"));
    command.add_arg(flag("allow_shell", "allow-shell", 0, "ALLOW_SHELL",
                         "Allow `shell_command_after` entries to run (off by default)"));
    command.add_arg(option("lock", "lock", 0, "FILE", ValueKind::path,
                           "Write a reproducible lockfile with the resolved commits"));
    command.add_arg(flag("mergiraf", "mergiraf", 0, "MERGIRAF",
                         "Use mergiraf for syntax-aware conflict resolution"));
    command.add_arg(flag("json", "json", 0, "JSON", "Machine-readable output on stdout"));

    command.set_about("Aggregate git branches and pull requests from repos.yaml (gitaggregate drop-in)");
    command.version = "0.0.1";
    return command;
}

}  // namespace repoweave
