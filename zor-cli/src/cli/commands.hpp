// The subcommands of zor, each declared once: its name, about, aliases, the
// record its arguments fill and, for the subcommands of the root, the
// roadmap phase that brings its work. The records of each table, in order,
// are the alternatives of its variant (`Commands`, `VerdictCommands`, ...),
// so alternative i is the record of subcommand i; lists that carry the same
// record twice (`add` and `drop`) are told apart by position. The tree's
// declarations, the extraction and the roadmap all read these tables.
#pragma once

#include <cstdint>
#include <optional>

#include "cli/records.hpp"
#include "cmdline/command.hpp"
#include "cmdline/command_table.hpp"
#include "lib/drop_in_cli.hpp"

namespace zor {

using cmdline::command;
using cmdline::command_table;

// A nested list requires one of its subcommands and shows its help when it
// gets no arguments.
template <const auto& Table>
constexpr auto nested_list(cmdline::Text name, cmdline::Text about) {
    // `Table` is a reference template argument, so it must name an object with static storage, and
    // each nested table has to be declared above the root table that uses it. With the setting,
    // `zor verdict` alone prints its help on standard error and ends with status 2.
    return cmdline::nested<Table>(name, about)
        .with_settings(cmdline::Settings{}.add(cmdline::Setting::help_on_no_arguments));
}

// The position of a row is its meaning: `show` is row 2 counted from 0, so `VerdictShow` is
// alternative 2 of `VerdictCommands`. The variant is derived from the table, so a moved row moves
// its alternative too, and code that relies on an index has to follow.
inline constexpr auto verdict_table =
    command_table(command<VerdictAdd>("add", "Record a verdict or mute"),
                  command<VerdictList>("list", "List verdicts and mutes"),
                  command<VerdictShow>("show", "Show one verdict"),
                  command<VerdictRevoke>("revoke", "Revoke a verdict (recorded, never deleted)"),
                  command<VerdictUpstream>(
                      "upstream", "Propose a verdict upstream as an oca-port blacklist entry"),
                  command<VerdictSync>("sync", "Pull and push the private verdict repository"));
using VerdictCommands = cmdline::variant_of<verdict_table>;

// Each row ties a name to the record that its arguments fill, so a new subcommand needs a record
// type and one row; `PortCommands` then grows by itself.
inline constexpr auto port_table = command_table(
    command<PortPr>("pr", "Port one pull request to another series"),
    command<PortAddon>("addon", "Port an addon's missing commits from another series"),
    command<PortSweep>("sweep",
                       "Sweep every addon of a repository against older series (maintainer mode)"));
using PortCommands = cmdline::variant_of<port_table>;

// A single row still makes a table and a variant with one alternative, so `env` is declared and
// read in the same way as the longer lists.
inline constexpr auto env_table =
    command_table(command<EnvDiff>("diff", "Compare the pins of two environments"));
using EnvCommands = cmdline::variant_of<env_table>;

// `run` here and `run` in the daemon table are separate commands with separate records, `BotRun`
// and `DaemonRun`; a name has to be unique only within its own list.
inline constexpr auto bot_table = command_table(
    command<BotRun>("run", "Update the dashboard issue and open actionable pull requests"));
using BotCommands = cmdline::variant_of<bot_table>;

// These rows carry no phase of their own: the phase belongs to the root's `daemon` row and covers
// the whole nested list.
inline constexpr auto daemon_table =
    command_table(command<DaemonInstall>("install", "Install the user-level scheduled sync job"),
                  command<DaemonUninstall>("uninstall", "Remove the scheduled sync job"),
                  command<DaemonRun>("run", "Run the sync loop in the foreground"),
                  command<DaemonStatus>("status", "Show the scheduled job and last sync"));
using DaemonCommands = cmdline::variant_of<daemon_table>;

inline constexpr auto cache_table = command_table(
    command<CacheInfo>("info", "Show cache location, size and freshness"),
    command<CacheGc>("gc", "Remove least recently used data above the configured size"));
using CacheCommands = cmdline::variant_of<cache_table>;

// The names and about texts are the same as those that `add_auth_commands` declares, so a change
// of wording concerns both places.
inline constexpr auto auth_table =
    command_table(command<AuthLogin>("login", "Store a token for a forge host"),
                  command<AuthLogout>("logout", "Remove the token for a forge host"),
                  command<AuthStatus>("status", "Show which token source is used per host"));
using AuthCommands = cmdline::variant_of<auth_table>;

// A subcommand of the root with the roadmap phase that brings its work, or
// none for a command that does its work now.
template <class Record>
struct TopCommand : cmdline::CommandOf<Record> {
    // Empty means that the command works now, so a reader has to test it before using the number.
    // The phases in the table below run from 1 to 11.
    std::optional<std::uint8_t> phase;
};

// `Record` is deduced from the entry, so a row names its record once, in `command<...>`. The entry
// is taken as the plain `CommandOf` base, which means that changes such as `aliased` have to be
// made on it before it is wrapped here.
template <class Record>
constexpr TopCommand<Record> in_phase(std::uint8_t phase, cmdline::CommandOf<Record> entry) {
    // Aggregate initialization: the first element fills the base class, the second the added
    // member.
    return {entry, phase};
}

// The counterpart of `in_phase` for a command without a phase. When the work of a command arrives,
// its row changes from one to the other and keeps its place, so the alternatives do not shift.
template <class Record>
constexpr TopCommand<Record> working_now(cmdline::CommandOf<Record> entry) {
    return {entry, std::nullopt};
}

// The flag makes the alias visible, so it is listed beside its command in completion scripts. It
// is a second name and not a second row: `zor track` fills the same `Status` record and is
// reported as `zor status`.
inline constexpr cmdline::Alias status_aliases[] = {{"track", true}};

// The subcommands of `zor`, in their order.
inline constexpr auto subcommand_table = command_table(
    in_phase(
        3, command<AggregateArgs>("aggregate", "Fetch and merge the configured PRs and branches")),
    in_phase(4, command<LockArgs>(
                    "lock", "Resolve every merge and package to a SHA, vault it, write zor.lock")),
    in_phase(5, command<VendorArgs>("vendor",
                                    "Install the locked packages into the addon directories; "
                                    "write the platform requirements")),
    in_phase(5,
             command<BuildArgs>(
                 "build", "Build (and publish) wheels of aggregated, unmerged and private addons")),
    in_phase(4, command<VerifyArgs>("verify",
                                    "Check that the working tree, lockfiles, vendored content or "
                                    "installed wheels match")),
    in_phase(6, command<DevArgs>("dev",
                                 "Prepare a local development workspace, or develop one package")),
    in_phase(1, command<SpecArgs>("add", "Add a repository, merge or package to pyproject.toml")),
    in_phase(
        1, command<SpecArgs>("drop", "Remove a merge or package from pyproject.toml and zor.lock")),
    in_phase(1,
             command<ImportArgs>("import", "Convert repos.yaml (and addons.yaml) into [tool.zor]")),
    in_phase(1, command<Export>("export", "Write repos.yaml / addons.yaml from [tool.zor]")),
    in_phase(3,
             repoweave::drop_in_command(
                 "git-aggregate", "Run the gitaggregate-compatible drop-in (same as `repoweave`)")),
    in_phase(7, command<DashboardArgs>(
                    "dashboard",
                    "One combined view of pinned PRs, upstream changes, ports, updates and drift")),
    in_phase(7, command<Status>("status", "Aggregation and upstream status per merge and package")
                    .aliased(status_aliases)),
    in_phase(7, command<SuggestArgs>("suggest",
                                     "Upstream changes on other series that touch your modules")),
    in_phase(7, nested_list<verdict_table>(
                    "verdict", "Record, list, revoke and share decisions about upstream changes")),
    in_phase(7, command<CheckDeps>("check-deps",
                                   "Compare __manifest__.py dependencies with pyproject.toml")),
    in_phase(5, command<Sniff>("sniff", "List database migration scripts introduced by merges")),
    in_phase(5, command<Stats>("stats", "Lines of code per language")),
    in_phase(7, command<UpgradeArgs>(
                    "upgrade", "Module availability and code readiness for the next Odoo series")),
    in_phase(8,
             nested_list<port_table>(
                 "port",
                 "Port PRs or missing commits to another series; maintainer sweeps; blacklists")),
    in_phase(10, command<PromoteArgs>("promote",
                                      "Copy exact pins (and optionally code) of modules or a "
                                      "feature between environments")),
    in_phase(10, nested_list<env_table>("env", "Compare environments")),
    in_phase(11, nested_list<bot_table>(
                     "bot", "Upstream dashboard issue and actionable PRs (nightly CI)")),
    in_phase(
        6, command<Sync>(
               "sync", "Prefetch repositories, PR refs, index metadata and wheels into the cache")),
    in_phase(6, nested_list<daemon_table>(
                    "daemon", "Run sync continuously or install it as a user-level scheduled job")),
    in_phase(6, nested_list<cache_table>("cache", "Inspect and garbage-collect the shared cache")),
    in_phase(9, command<LintArgs>("lint", "Odoo-specific lint checks with project context")),
    in_phase(6, command<Doctor>(
                    "doctor",
                    "Check the local setup: git, mergiraf, uv, tokens, cache, vault protection")),
    in_phase(6, nested_list<auth_table>("auth", "Store or remove forge tokens in the OS keyring")),
    working_now(command<CompletionsArgs>("completions", "Print shell completions")));

// The subcommands of `zor`, alternative i = subcommand i.
using Commands = cmdline::variant_of<subcommand_table>;

// One whole command line.
struct Cli {
    // Held apart from the subcommand's record, so the global options can be read without knowing
    // which subcommand was chosen.
    GlobalArgs global;
    // The index tells which subcommand was given, the alternative holds its arguments. Use the
    // index, not the type: `add` and `drop` are alternatives 6 and 7 and both hold `SpecArgs`, so
    // a lookup by type cannot tell them apart.
    Commands command;
};

}  // namespace zor
