#include "cli/root.hpp"

#include <utility>

#include "cli/subcommands.hpp"
#include "cmdline/arg_forms.hpp"
#include "project_version.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

constexpr cmdline::Text global_members[] = {
    "project_dir", "config",        "jobs", "offline", "fresh",
    "no_refresh",  "refresh_index", "json", "verbose", "quiet",
};
constexpr cmdline::Text fresh_conflicts[] = {"offline", "no_refresh"};
constexpr cmdline::Text quiet_conflicts[] = {"verbose"};

constexpr cmdline::Text about_text = "Tarn-native workspace manager for Odoo projects";
constexpr cmdline::Text long_about_text =
    "Tarn-native workspace manager for Odoo projects.\n"
    "\n"
    "Aggregates pull requests, locks and vaults every commit, ports fixes across Odoo series and "
    "promotes exact pins between environments, with pyproject.toml [tool.zor] as the single "
    "source of truth.";

cmdline::Arg global(cmdline::Arg arg, char32_t short_name = 0) {
    arg.short_name = short_name;
    arg.global = true;
    return arg;
}

cmdline::Arg verbose_arg() {
    cmdline::Arg arg =
        flag_arg("verbose", "verbose", "VERBOSE", "Increase log verbosity (repeatable)");
    arg.action = cmdline::Action::count;
    arg.kind = cmdline::ValueKind::counter;
    return global(arg, 'v');
}

cmdline::Settings list_settings() {
    cmdline::Settings settings;
    settings.add(cmdline::Setting::subcommand_required).add(cmdline::Setting::help_on_no_arguments);
    return settings;
}

}  // namespace

cmdline::Command add_global_args(cmdline::Command command) {
    using cmdline::ValueKind;
    command.add_group(record_group("GlobalArgs", global_members));
    command.add_arg(global(option_arg("project_dir", "project-dir", "DIR", ValueKind::path,
                                      "Run as if started in DIR"),
                           'C'));
    command.add_arg(global(option_arg("config", "config", "FILE", ValueKind::path,
                                      "The pyproject.toml or repos.yaml to use"),
                           'c'));
    command.add_arg(global(option_arg("jobs", "jobs", "N", ValueKind::unsigned_integer,
                                      "Override the number of parallel jobs"),
                           'j'));
    command.add_arg(global(flag_arg("offline", "offline", "OFFLINE",
                                    "Serve forge and index data from the cache only")));
    command.add_arg(
        global(conflicting_with(flag_arg("fresh", "fresh", "FRESH",
                                         "Ignore cached data; refresh everything before answering"),
                                fresh_conflicts)));
    command.add_arg(global(
        flag_arg("no_refresh", "no-refresh", "NO_REFRESH", "Use cached data even when stale")));
    command.add_arg(global(flag_arg("refresh_index", "refresh-index", "REFRESH_INDEX",
                                    "Rebuild the addon index for the series involved")));
    command.add_arg(global(flag_arg("json", "json", "JSON", "Machine-readable output on stdout")));
    command.add_arg(verbose_arg());
    command.add_arg(global(
        conflicting_with(flag_arg("quiet", "quiet", "QUIET", "Errors only"), quiet_conflicts),
        'q'));
    command.set_about("Options accepted by every command");
    return command;
}

cmdline::Command build_root_command(cmdline::Command command) {
    command.add_group(record_group("Cli", {}));
    command = add_global_args(std::move(command));
    command = add_subcommands(std::move(command));
    command.add_settings(list_settings());
    command.set_about("Top-level `zor` arguments");
    command.version = project_version;
    command.about = about_text;
    command.long_about = long_about_text;
    command.add_settings(
        cmdline::Settings(list_settings()).add(cmdline::Setting::pass_version_down));
    command.global_settings.add(cmdline::Setting::pass_version_down);
    return command;
}

cmdline::Command root_command() { return build_root_command(cmdline::Command("zor")); }

}  // namespace zor
