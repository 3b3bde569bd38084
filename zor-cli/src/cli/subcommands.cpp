#include "cli/subcommands.hpp"

#include <iterator>
#include <utility>

#include "cli/auth_commands.hpp"
#include "cli/bot_commands.hpp"
#include "cli/env_commands.hpp"
#include "cli/port_commands.hpp"
#include "cli/promote_args.hpp"
#include "cli/record_args.hpp"
#include "cli/verdict_commands.hpp"
#include "cmdline/arg_forms.hpp"
#include "lib/drop_in_cli.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

constexpr std::string_view lock_members[] = {"check", "update", "auto_update"};
constexpr std::string_view check_conflicts[] = {"update"};
constexpr std::string_view verify_members[] = {"vendored", "installed", "requirements"};

cmdline::Command add_lock_args(cmdline::Command command) {
    command.add_group(record_group("LockArgs", lock_members));
    command.add_arg(conflicting_with(
        flag_arg("check", "check", "CHECK", "Fail if zor.lock would change"), check_conflicts));
    command.add_arg(flag_arg("update", "update", "UPDATE",
                             "Re-resolve every entry instead of keeping existing pins"));
    command.add_arg(flag_arg("auto_update", "auto-update", "AUTO_UPDATE",
                             "Apply the configured lock auto-update policy to PyPI packages"));
    command.set_about("Arguments of `zor lock`");
    return command;
}

cmdline::Command add_verify_args(cmdline::Command command) {
    command.add_group(record_group("VerifyArgs", verify_members));
    command.add_arg(flag_arg("vendored", "vendored", "VENDORED",
                             "Check the vendored addon directories against the vendor manifest"));
    command.add_arg(flag_arg("installed", "installed", "INSTALLED",
                             "Check installed wheels against uv.lock and zor.lock"));
    command.add_arg(
        flag_arg("requirements", "requirements", "REQUIREMENTS",
                 "Check the platform requirements file against the provided-package set"));
    command.set_about("Arguments of `zor verify`");
    return command;
}

cmdline::Command add_daemon_commands(cmdline::Command command) {
    command.add_subcommand(plain_command("install", "Install the user-level scheduled sync job"));
    command.add_subcommand(plain_command("uninstall", "Remove the scheduled sync job"));
    command.add_subcommand(plain_command("run", "Run the sync loop in the foreground"));
    command.add_subcommand(plain_command("status", "Show the scheduled job and last sync"));
    command.set_about("`zor daemon` subcommands");
    return command;
}

cmdline::Command add_cache_commands(cmdline::Command command) {
    command.add_subcommand(plain_command("info", "Show cache location, size and freshness"));
    command.add_subcommand(
        plain_command("gc", "Remove least recently used data above the configured size"));
    command.set_about("`zor cache` subcommands");
    return command;
}

using Payload = cmdline::Command (*)(cmdline::Command);

// One subcommand: its name, the builder of its payload (none for a command
// without arguments), whether it is a nested list, its shown about and its
// visible alias (empty for none).
struct Entry {
    std::string_view name;
    Payload payload;
    bool nested;
    std::string_view about;
    std::string_view alias;
};

constexpr Entry entries[] = {
    {"aggregate", add_aggregate_args, false, "Fetch and merge the configured PRs and branches", {}},
    {"lock",
     add_lock_args,
     false,
     "Resolve every merge and package to a SHA, vault it, write zor.lock",
     {}},
    {"vendor",
     add_vendor_args,
     false,
     "Install the locked packages into the addon directories; write the platform requirements",
     {}},
    {"build",
     add_build_args,
     false,
     "Build (and publish) wheels of aggregated, unmerged and private addons",
     {}},
    {"verify",
     add_verify_args,
     false,
     "Check that the working tree, lockfiles, vendored content or installed wheels match",
     {}},
    {"dev",
     add_dev_args,
     false,
     "Prepare a local development workspace, or develop one package",
     {}},
    {"add", add_spec_args, false, "Add a repository, merge or package to pyproject.toml", {}},
    {"drop",
     add_spec_args,
     false,
     "Remove a merge or package from pyproject.toml and zor.lock",
     {}},
    {"import", add_import_args, false, "Convert repos.yaml (and addons.yaml) into [tool.zor]", {}},
    {"export", nullptr, false, "Write repos.yaml / addons.yaml from [tool.zor]", {}},
    {"git-aggregate",
     repoweave::add_drop_in_args,
     false,
     "Run the gitaggregate-compatible drop-in (same as `repoweave`)",
     {}},
    {"dashboard",
     add_dashboard_args,
     false,
     "One combined view of pinned PRs, upstream changes, ports, updates and drift",
     {}},
    {"status", nullptr, false, "Aggregation and upstream status per merge and package", "track"},
    {"suggest",
     add_suggest_args,
     false,
     "Upstream changes on other series that touch your modules",
     {}},
    {"verdict",
     add_verdict_commands,
     true,
     "Record, list, revoke and share decisions about upstream changes",
     {}},
    {"check-deps", nullptr, false, "Compare __manifest__.py dependencies with pyproject.toml", {}},
    {"sniff", nullptr, false, "List database migration scripts introduced by merges", {}},
    {"stats", nullptr, false, "Lines of code per language", {}},
    {"upgrade",
     add_upgrade_args,
     false,
     "Module availability and code readiness for the next Odoo series",
     {}},
    {"port",
     add_port_commands,
     true,
     "Port PRs or missing commits to another series; maintainer sweeps; blacklists",
     {}},
    {"promote",
     add_promote_args,
     false,
     "Copy exact pins (and optionally code) of modules or a feature between environments",
     {}},
    {"env", add_env_commands, true, "Compare environments", {}},
    {"bot", add_bot_commands, true, "Upstream dashboard issue and actionable PRs (nightly CI)", {}},
    {"sync",
     nullptr,
     false,
     "Prefetch repositories, PR refs, index metadata and wheels into the cache",
     {}},
    {"daemon",
     add_daemon_commands,
     true,
     "Run sync continuously or install it as a user-level scheduled job",
     {}},
    {"cache", add_cache_commands, true, "Inspect and garbage-collect the shared cache", {}},
    {"lint", add_lint_args, false, "Odoo-specific lint checks with project context", {}},
    {"doctor",
     nullptr,
     false,
     "Check the local setup: git, mergiraf, uv, tokens, cache, vault protection",
     {}},
    {"auth", add_auth_commands, true, "Store or remove forge tokens in the OS keyring", {}},
    {"completions", add_completions_args, false, "Print shell completions", {}},
};

cmdline::Command make_subcommand(const Entry& entry) {
    cmdline::Command command(entry.name);
    if (entry.nested) {
        command.settings.add(cmdline::Setting::subcommand_required)
            .add(cmdline::Setting::help_on_no_arguments);
    }
    if (entry.payload) command = entry.payload(std::move(command));
    command.set_about(entry.about);
    if (!entry.alias.empty()) command.aliases.push_back(cmdline::Alias{entry.alias, true});
    return command;
}

}  // namespace

cmdline::Command add_subcommands(cmdline::Command command) {
    // Room for the thirty and the `help` subcommand that the build step appends.
    command.subcommands.reserve(command.subcommands.size() + std::size(entries) + 1);
    for (const Entry& entry : entries) command.add_subcommand(make_subcommand(entry));
    command.set_about("All `zor` commands");
    return command;
}

}  // namespace zor
