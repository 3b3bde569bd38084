// The drop-in's command line: the group "Cli", its fourteen arguments and the
// command attributes, put on whatever command carries the drop-in.
#include <cstdint>
#include <iterator>
#include <string>

#include "cmdline/arg_forms.hpp"
#include "cmdline/value_list.hpp"
#include "lib/drop_in_cli.hpp"
#include "project_version.hpp"

namespace repoweave {

namespace {

// These ids must match those given to the arguments added in add_drop_in_args, since the group
// refers to its members by id. The array length also sizes the reservation there, so a new
// argument needs both an entry here and its own add_arg call.
constexpr cmdline::Text cli_members[] = {
    "action", "config",    "jobs",     "dirmatch",    "push", "expand_env", "env_file",
    "force",  "log_level", "no_color", "allow_shell", "lock", "mergiraf",   "json",
};

using namespace cmdline::arg_forms;

// The default is handed over as the function default_action_text and not as a finished text, so it
// is not computed while the argument is built.
cmdline::Arg action_arg() {
    return with_default(
        list_positional_arg("action", "ACTION", drop_in_action_list, "Action to run"),
        cmdline::DefaultText(default_action_text));
}

cmdline::Arg log_level_arg() {
    cmdline::Arg arg = with_default(list_option_arg("log_level", "log-level", "LOG_LEVEL",
                                                    drop_in_log_level_list, "Logging verbosity"),
                                    cmdline::DefaultText(default_log_level_text));
    // Lets `--log-level DEBUG` and `--log-level Warning` match the lower-case names of the list.
    // action_arg sets nothing of the kind.
    arg.ignore_case = true;
    return arg;
}

}  // namespace

std::string_view default_action_text() {
    // The enumerator's number selects the name: aggregate is 0 and stands first in the list, so
    // the text is "aggregate". Reordering the enumeration without the list would break this
    // pairing.
    static const std::string_view text =
        cmdline::value_name(drop_in_action_list, static_cast<std::size_t>(DropInAction::aggregate));
    return text;
}

std::string_view default_jobs_text() {
    // The static is a std::string because std::to_string makes a new string. A view of that
    // temporary would dangle after the return, while this one stays valid until the process ends.
    // With the record's initial value 1 the text is "1".
    static const std::string text = std::to_string(DropInCli{}.jobs);
    return text;
}

std::string_view default_log_level_text() {
    // info is number 1 and second in the list after debug, which gives "info".
    static const std::string_view text =
        cmdline::value_name(drop_in_log_level_list, static_cast<std::size_t>(DropInLogLevel::info));
    return text;
}

// Works on its own copy of the command and hands that back, so a caller must use the returned
// value. Arguments already on the command stay, while its about and version are replaced.
cmdline::Command add_drop_in_args(cmdline::Command command) {
    using cmdline::ValueKind;
    command.add_group(record_group("Cli", cli_members));

    // Makes room for what the command already holds plus the fourteen new ones, so the vector need
    // not grow step by step.
    command.args.reserve(command.args.size() + std::size(cli_members));
    command.add_arg(action_arg());
    command.add_arg(with_default(with_short(option_arg("config", "config", "FILE", ValueKind::path,
                                                       "Path to the repositories file"),
                                            'c'),
                                 "repos.yaml"));
    command.add_arg(
        with_default(with_short(option_arg("jobs", "jobs", "N", ValueKind::unsigned_integer,
                                           "Number of repositories to process in parallel"),
                                'j'),
                     cmdline::DefaultText(default_jobs_text)));
    // No default here, unlike `config` and `jobs`: the reader of the fields takes this one as
    // optional and can tell "not given" from any text. The same holds for `env_file` and `lock`.
    command.add_arg(with_short(option_arg("dirmatch", "dirmatch", "GLOB", ValueKind::text,
                                          "Only process target directories matching this glob"),
                               'd'));
    command.add_arg(with_short(
        flag_arg("push", "push", "PUSH", "Push each aggregated target branch to its remote"), 'p'));
    command.add_arg(flag_arg("expand_env", "expand-env", "EXPAND_ENV",
                             "Expand `$VAR` and `${VAR}` in the repositories file"));
    command.add_arg(with_short(option_arg("env_file", "env-file", "FILE", ValueKind::path,
                                          "Load environment variables from FILE before expanding"),
                               'e'));
    command.add_arg(with_short(
        flag_arg("force", "force", "FORCE", "Discard local changes in the target directories"),
        'f'));
    command.add_arg(log_level_arg());
    command.add_arg(flag_arg("no_color", "no-color", "NO_COLOR",
                             "Disable colored output (also honors `NO_COLOR`)"));
    command.add_arg(flag_arg("allow_shell", "allow-shell", "ALLOW_SHELL",
                             "Allow `shell_command_after` entries to run (off by default)"));
    command.add_arg(option_arg("lock", "lock", "FILE", ValueKind::path,
                               "Write a reproducible lockfile with the resolved commits"));
    command.add_arg(flag_arg("mergiraf", "mergiraf", "MERGIRAF",
                             "Use mergiraf for syntax-aware conflict resolution"));
    command.add_arg(flag_arg("json", "json", "JSON", "Machine-readable output on stdout"));

    command.set_about(
        "Aggregate git branches and pull requests from repos.yaml (gitaggregate drop-in)");
    command.version = zor::project_version;
    return command;
}

}  // namespace repoweave
