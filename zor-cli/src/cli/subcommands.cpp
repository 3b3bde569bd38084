/*
 * Declares the first level of the zor command tree as a table built at compile time and appends it
 * to a given command. An entry holds texts, settings and aliases and, where the subcommand takes
 * input, a pointer to a function that adds its arguments or nested list; building the table runs
 * none of these functions. Such a payload takes a command by value and returns the extended one,
 * and `fill_with` turns it into the in-place form that a declaration stores. `add_subcommands`
 * then adds one command per entry.
 */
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

// These are argument ids, not long names: `auto_update` here is `--auto-update` on the command
// line. The group keeps a span over the array and no copy, so the array needs static storage. An
// argument added to the builder below needs its id here as well to belong to the group.
constexpr cmdline::Text lock_members[] = {"check", "update", "auto_update"};
constexpr cmdline::Text check_conflicts[] = {"update"};
constexpr cmdline::Text verify_members[] = {"vendored", "installed", "requirements"};

// The three flags set no default of their own: `complete_arg` later gives a flag the default
// "false", and "true" as the text for a flag that is present without a value.
cmdline::Command add_lock_args(cmdline::Command command) {
    command.add_group(record_group("LockArgs", lock_members));
    // The exclusion is declared on `check` alone and names `update` by its id, so `--check
    // --update` is the conflicting pair, while `--auto-update` is declared without any conflict.
    command.add_arg(conflicting_with(
        flag_arg("check", "check", "CHECK", "Fail if zor.lock would change"), check_conflicts));
    command.add_arg(flag_arg("update", "update", "UPDATE",
                             "Re-resolve every entry instead of keeping existing pins"));
    command.add_arg(flag_arg("auto_update", "auto-update", "AUTO_UPDATE",
                             "Apply the configured lock auto-update policy to PyPI packages"));
    command.set_about("Arguments of `zor lock`");
    return command;
}

// The flags are independent, with no conflicts, no requirements and none mandatory, so the
// declaration accepts `zor verify` with none, one or several of them.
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

// The four entries are leaves without arguments of their own. `daemon` is declared through
// `nested_list`, so one of them has to be named, and a bare `zor daemon` shows the help.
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

// The arguments and nested lists of a subcommand, added when the parse or
// the completion tree first enters it.
template <Payload payload>
void fill_with(cmdline::Command& command) {
    // The result has to be assigned back: the move may leave `command` emptied, and what the
    // payload returns replaces it whole. A payload must therefore extend and return the command it
    // was given, since a fresh one would lose the name already set.
    command = payload(std::move(command));
}

// A nested list requires one of its subcommands and shows its help when it
// gets no arguments.
constexpr cmdline::Settings nested_settings = cmdline::Settings{}
                                                  .add(cmdline::Setting::subcommand_required)
                                                  .add(cmdline::Setting::help_on_no_arguments);

// Lets `zor track` stand for `zor status`. The declaration holds a span over this array, hence the
// static storage.
constexpr cmdline::Alias status_aliases[] = {{"track", true}};

// One subcommand: its name, its shown about and the filler of its payload
// (none for a command without arguments).
constexpr cmdline::CommandDecl subcommand(cmdline::Text name, cmdline::Text about,
                                          void (*fill)(cmdline::Command&) = nullptr) {
    // Fields not assigned below keep their defaults. `nested_list` and `aliased` start from such a
    // declaration and each set one field more.
    cmdline::CommandDecl decl;
    decl.name = name;
    decl.about = about;
    decl.fill = fill;
    return decl;
}

// A subcommand that holds a nested list.
constexpr cmdline::CommandDecl nested_list(cmdline::Text name, cmdline::Text about,
                                           void (*fill)(cmdline::Command&)) {
    cmdline::CommandDecl decl = subcommand(name, about, fill);
    decl.settings = nested_settings;
    return decl;
}

// A subcommand with its visible aliases.
constexpr cmdline::CommandDecl aliased(cmdline::CommandDecl decl,
                                       std::span<const cmdline::Alias> aliases) {
    decl.aliases = aliases;
    return decl;
}

// Table order is the order in which the subcommands are added. `add` and `drop` share
// `add_spec_args`, so a change to that payload alters the arguments of both. An entry without a
// filler, such as `export`, takes no arguments of its own.
constexpr cmdline::CommandDecl subcommand_decls[] = {
    subcommand("aggregate", "Fetch and merge the configured PRs and branches",
               fill_with<add_aggregate_args>),
    subcommand("lock", "Resolve every merge and package to a SHA, vault it, write zor.lock",
               fill_with<add_lock_args>),
    subcommand(
        "vendor",
        "Install the locked packages into the addon directories; write the platform requirements",
        fill_with<add_vendor_args>),
    subcommand("build", "Build (and publish) wheels of aggregated, unmerged and private addons",
               fill_with<add_build_args>),
    subcommand("verify",
               "Check that the working tree, lockfiles, vendored content or installed wheels match",
               fill_with<add_verify_args>),
    subcommand("dev", "Prepare a local development workspace, or develop one package",
               fill_with<add_dev_args>),
    subcommand("add", "Add a repository, merge or package to pyproject.toml",
               fill_with<add_spec_args>),
    subcommand("drop", "Remove a merge or package from pyproject.toml and zor.lock",
               fill_with<add_spec_args>),
    subcommand("import", "Convert repos.yaml (and addons.yaml) into [tool.zor]",
               fill_with<add_import_args>),
    subcommand("export", "Write repos.yaml / addons.yaml from [tool.zor]"),
    subcommand("git-aggregate", "Run the gitaggregate-compatible drop-in (same as `repoweave`)",
               fill_with<repoweave::add_drop_in_args>),
    subcommand("dashboard",
               "One combined view of pinned PRs, upstream changes, ports, updates and drift",
               fill_with<add_dashboard_args>),
    aliased(subcommand("status", "Aggregation and upstream status per merge and package"),
            status_aliases),
    subcommand("suggest", "Upstream changes on other series that touch your modules",
               fill_with<add_suggest_args>),
    nested_list("verdict", "Record, list, revoke and share decisions about upstream changes",
                fill_with<add_verdict_commands>),
    subcommand("check-deps", "Compare __manifest__.py dependencies with pyproject.toml"),
    subcommand("sniff", "List database migration scripts introduced by merges"),
    subcommand("stats", "Lines of code per language"),
    subcommand("upgrade", "Module availability and code readiness for the next Odoo series",
               fill_with<add_upgrade_args>),
    nested_list("port",
                "Port PRs or missing commits to another series; maintainer sweeps; blacklists",
                fill_with<add_port_commands>),
    subcommand("promote",
               "Copy exact pins (and optionally code) of modules or a feature between environments",
               fill_with<add_promote_args>),
    nested_list("env", "Compare environments", fill_with<add_env_commands>),
    nested_list("bot", "Upstream dashboard issue and actionable PRs (nightly CI)",
                fill_with<add_bot_commands>),
    subcommand("sync", "Prefetch repositories, PR refs, index metadata and wheels into the cache"),
    nested_list("daemon", "Run sync continuously or install it as a user-level scheduled job",
                fill_with<add_daemon_commands>),
    nested_list("cache", "Inspect and garbage-collect the shared cache",
                fill_with<add_cache_commands>),
    subcommand("lint", "Odoo-specific lint checks with project context", fill_with<add_lint_args>),
    subcommand("doctor",
               "Check the local setup: git, mergiraf, uv, tokens, cache, vault protection"),
    nested_list("auth", "Store or remove forge tokens in the OS keyring",
                fill_with<add_auth_commands>),
    subcommand("completions", "Print shell completions", fill_with<add_completions_args>),
};

}  // namespace

// The command is taken by value and handed back, so a caller has to use the result. Subcommands it
// already has stay in front. With none there, the reservation is 0 + 30 + 1 = 31, so the loop
// never reallocates the list and one slot stays free.
cmdline::Command add_subcommands(cmdline::Command command) {
    // Room for the thirty and the `help` subcommand that the build step appends.
    command.subcommands.reserve(command.subcommands.size() + std::size(subcommand_decls) + 1);
    // The reference matters: a command built from a declaration keeps a pointer to it until
    // `materialize` reads it. Iterating by value would leave each command pointing at a loop
    // variable that is gone.
    for (const cmdline::CommandDecl& decl : subcommand_decls)
        command.add_subcommand(cmdline::Command(decl));
    command.set_about("All `zor` commands");
    return command;
}

}  // namespace zor
