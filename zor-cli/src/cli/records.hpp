// The typed records of one zor command line: the global options, the chosen
// subcommand with its arguments, and the nested subcommand lists. Each record
// owns its texts, paths and lists.
//
// A variant's alternative index is the position of its subcommand in its list,
// so lists that carry the same payload twice (`add` and `drop`) are told
// apart by index, and subcommands without arguments have an empty struct each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/value_lists.hpp"
#include "cmdline/os_path.hpp"
#include "lib/drop_in_cli.hpp"

namespace zor {

// The ten options accepted by every command.
struct GlobalArgs {
    std::optional<cmdline::OsPath> project_dir;
    std::optional<cmdline::OsPath> config;
    std::optional<std::uint64_t> jobs;
    bool offline = false;
    bool fresh = false;
    bool no_refresh = false;
    bool refresh_index = false;
    bool json = false;
    std::uint8_t verbose = 0;
    bool quiet = false;
};

struct AggregateArgs {
    bool fetch_only = false;
    bool keep_conflicts = false;
};

struct LockArgs {
    bool check = false;
    bool update = false;
    bool auto_update = false;
};

struct VendorArgs {
    bool requirements = false;
};

struct BuildArgs {
    bool publish = false;
    bool sbom = false;
};

struct VerifyArgs {
    bool vendored = false;
    bool installed = false;
    bool requirements = false;
};

struct DevArgs {
    std::optional<std::string> package;
    bool restore = false;
};

// Shared by `add` and `drop`.
struct SpecArgs {
    std::string spec;
};

struct ImportArgs {
    cmdline::OsPath file;
    bool write = false;
};

struct DashboardArgs {
    DashboardFormat format = DashboardFormat::table;
    std::optional<std::string> env;
};

struct SuggestArgs {
    std::optional<std::string> env;
    bool show_muted = false;
};

struct UpgradeArgs {
    std::string target;
};

struct PromoteArgs {
    std::vector<std::string> modules;
    std::optional<std::string> feature;
    std::optional<std::string> search;
    std::optional<std::string> from;
    std::optional<std::string> to;
    bool with_code = false;
    bool no_with_odoo = false;
    bool dry_run = false;
    bool yes = false;
};

struct LintArgs {
    std::vector<cmdline::OsPath> paths;
};

struct CompletionsArgs {
    CompletionShell shell = CompletionShell::bash;
};

// `zor verdict`.
struct VerdictAdd {
    std::string id;
    VerdictKind kind = VerdictKind::not_applicable;
    std::string reason;
    std::optional<VerdictScope> scope;
    std::optional<std::string> until;
};
struct VerdictList {};
struct VerdictShow {
    std::string id;
};
struct VerdictRevoke {
    std::string id;
};
struct VerdictUpstream {
    std::string id;
    std::string public_reason;
    bool open_pr = false;
};
struct VerdictSync {};
using VerdictCommands =
    std::variant<VerdictAdd, VerdictList, VerdictShow, VerdictRevoke, VerdictUpstream, VerdictSync>;

// `zor port`.
struct PortPr {
    std::string pr;
    std::string to;
    bool open_pr = false;
};
struct PortAddon {
    std::string addon;
    std::string from;
    std::string to;
};
struct PortSweep {
    std::string to;
    std::vector<std::string> from;
    bool write_blacklist = false;
};
using PortCommands = std::variant<PortPr, PortAddon, PortSweep>;

// `zor env`.
struct EnvDiff {
    std::string a;
    std::string b;
};
using EnvCommands = std::variant<EnvDiff>;

// `zor bot`.
struct BotRun {
    bool apply = false;
    std::optional<std::uint64_t> max_prs;
};
using BotCommands = std::variant<BotRun>;

// `zor daemon`.
struct DaemonInstall {};
struct DaemonUninstall {};
struct DaemonRun {};
struct DaemonStatus {};
using DaemonCommands = std::variant<DaemonInstall, DaemonUninstall, DaemonRun, DaemonStatus>;

// `zor cache`.
struct CacheInfo {};
struct CacheGc {};
using CacheCommands = std::variant<CacheInfo, CacheGc>;

// `zor auth`.
struct AuthLogin {
    std::string host;
};
struct AuthLogout {
    std::string host;
};
struct AuthStatus {};
using AuthCommands = std::variant<AuthLogin, AuthLogout, AuthStatus>;

// Subcommands of `zor` that take no arguments of their own.
struct Export {};
struct Status {};
struct CheckDeps {};
struct Sniff {};
struct Stats {};
struct Sync {};
struct Doctor {};

// The thirty subcommands of `zor`, alternative index = position.
using Commands = std::variant<AggregateArgs,         // 0 aggregate
                              LockArgs,              // 1 lock
                              VendorArgs,            // 2 vendor
                              BuildArgs,             // 3 build
                              VerifyArgs,            // 4 verify
                              DevArgs,               // 5 dev
                              SpecArgs,              // 6 add
                              SpecArgs,              // 7 drop
                              ImportArgs,            // 8 import
                              Export,                // 9 export
                              repoweave::DropInCli,  // 10 git-aggregate
                              DashboardArgs,         // 11 dashboard
                              Status,                // 12 status
                              SuggestArgs,           // 13 suggest
                              VerdictCommands,       // 14 verdict
                              CheckDeps,             // 15 check-deps
                              Sniff,                 // 16 sniff
                              Stats,                 // 17 stats
                              UpgradeArgs,           // 18 upgrade
                              PortCommands,          // 19 port
                              PromoteArgs,           // 20 promote
                              EnvCommands,           // 21 env
                              BotCommands,           // 22 bot
                              Sync,                  // 23 sync
                              DaemonCommands,        // 24 daemon
                              CacheCommands,         // 25 cache
                              LintArgs,              // 26 lint
                              Doctor,                // 27 doctor
                              AuthCommands,          // 28 auth
                              CompletionsArgs>;      // 29 completions

// One whole command line.
struct Cli {
    GlobalArgs global;
    Commands command;
};

}  // namespace zor
