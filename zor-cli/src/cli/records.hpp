// The typed records of one zor command line: the global options and the
// arguments of each subcommand. Each record owns its texts, paths and lists,
// and declares each field once, with the argument that fills it
// (cmdline/record.hpp): the tree's arguments and groups and the extraction
// come from these declarations. The subcommands that carry the records are
// declared in cli/commands.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/value_lists.hpp"
#include "cmdline/os_path.hpp"
#include "cmdline/record.hpp"

namespace zor {

using cmdline::flag;
using cmdline::option;
using cmdline::positional;
using cmdline::record;

// The ten options accepted by every command.
struct GlobalArgs {
    // Empty when `-C` is not given, which keeps an omitted option apart from an explicit
    // directory.
    std::optional<cmdline::OsPath> project_dir;
    std::optional<cmdline::OsPath> config;
    // Empty means no override; a number is held only if the user gave one.
    std::optional<std::uint64_t> jobs;
    bool offline = false;
    bool fresh = false;
    bool no_refresh = false;
    bool refresh_index = false;
    bool json = false;
    // A number and not a bool because the flag can be repeated: `-vv` gives 2, and 0 means it was
    // not given.
    std::uint8_t verbose = 0;
    bool quiet = false;

    static constexpr auto declaration() {
        using R = GlobalArgs;
        // Short options are case sensitive: `-C` takes the directory and `-c` the configuration
        // file. Conflicts are stated on one side only: `fresh` names `offline` and `no_refresh`,
        // and `quiet` names `verbose`, so `--fresh --offline` and `-q -v` are refused. The ids
        // inside the angle brackets must match those of other arguments in this record. The
        // closing global() call applies to the whole record and is what lets every subcommand
        // accept these options.
        return record<R>(
                   "GlobalArgs",
                   option<"project_dir">(&R::project_dir, "Run as if started in DIR")
                       .with_value_name("DIR")
                       .with_short('C'),
                   option<"config">(&R::config, "The pyproject.toml or repos.yaml to use")
                       .with_value_name("FILE")
                       .with_short('c'),
                   option<"jobs">(&R::jobs, "Override the number of parallel jobs")
                       .with_value_name("N")
                       .with_short('j'),
                   flag<"offline">(&R::offline, "Serve forge and index data from the cache only"),
                   flag<"fresh">(&R::fresh,
                                 "Ignore cached data; refresh everything before answering")
                       .conflicting_with<"offline", "no_refresh">(),
                   flag<"no_refresh">(&R::no_refresh, "Use cached data even when stale"),
                   flag<"refresh_index">(&R::refresh_index,
                                         "Rebuild the addon index for the series involved"),
                   flag<"json">(&R::json, "Machine-readable output on stdout"),
                   flag<"verbose">(&R::verbose, "Increase log verbosity (repeatable)")
                       .with_short('v'),
                   flag<"quiet">(&R::quiet, "Errors only")
                       .conflicting_with<"verbose">()
                       .with_short('q'))
            .global();
    }
};

// Both flags are independent and default to false, so a plain `zor aggregate` touches the working
// trees and aborts on a conflict.
struct AggregateArgs {
    bool fetch_only = false;
    bool keep_conflicts = false;

    static constexpr auto declaration() {
        using R = AggregateArgs;
        return record<R>(
            "AggregateArgs",
            flag<"fetch_only">(&R::fetch_only, "Only fill the cache; do not touch working trees"),
            flag<"keep_conflicts">(
                &R::keep_conflicts,
                "Keep conflicted working trees for inspection instead of aborting"));
    }
};

// A check compares against the existing lock while an update re-resolves it, so `--check --update`
// is refused. No conflict is declared for `auto_update`. With no flag given, existing pins are
// kept.
struct LockArgs {
    bool check = false;
    bool update = false;
    bool auto_update = false;

    static constexpr auto declaration() {
        using R = LockArgs;
        return record<R>(
            "LockArgs",
            flag<"check">(&R::check, "Fail if zor.lock would change").conflicting_with<"update">(),
            flag<"update">(&R::update, "Re-resolve every entry instead of keeping existing pins"),
            flag<"auto_update">(&R::auto_update,
                                "Apply the configured lock auto-update policy to PyPI packages"));
    }
};

// The single flag asks for an extra output next to the vendoring itself; false leaves the
// requirements file out.
struct VendorArgs {
    bool requirements = false;

    static constexpr auto declaration() {
        using R = VendorArgs;
        return record<R>(
            "VendorArgs",
            flag<"requirements">(&R::requirements, "Also write the platform requirements file"));
    }
};

// Neither flag depends on the other: wheels can be published without an SBOM, and an SBOM can be
// emitted without publishing.
struct BuildArgs {
    bool publish = false;
    bool sbom = false;

    static constexpr auto declaration() {
        using R = BuildArgs;
        return record<R>(
            "BuildArgs",
            flag<"publish">(&R::publish, "Publish the built wheels to the private index"),
            flag<"sbom">(&R::sbom, "Emit a CycloneDX SBOM per wheel"));
    }
};

// Each flag selects one check and they can be combined freely. All three may be false, since
// nothing here demands one, so code that reads the record has to handle that case.
struct VerifyArgs {
    bool vendored = false;
    bool installed = false;
    bool requirements = false;

    static constexpr auto declaration() {
        using R = VerifyArgs;
        return record<R>(
            "VerifyArgs",
            flag<"vendored">(&R::vendored,
                             "Check the vendored addon directories against the vendor manifest"),
            flag<"installed">(&R::installed, "Check installed wheels against uv.lock and zor.lock"),
            flag<"requirements">(
                &R::requirements,
                "Check the platform requirements file against the provided-package set"));
    }
};

// Three shapes pass parsing: no package, a package alone, and a package with `restore`. The
// `requiring` rule excludes the fourth, so code that sees `restore` set can rely on `package`
// holding a value.
struct DevArgs {
    std::optional<std::string> package;
    bool restore = false;

    static constexpr auto declaration() {
        using R = DevArgs;
        return record<R>(
            "DevArgs",
            positional<"package">(&R::package, "Package to switch to an editable local clone"),
            flag<"restore">(&R::restore, "Restore the package to its locked version")
                .requiring<"package">());
    }
};

// Shared by `add` and `drop`.
struct SpecArgs {
    // A plain string without a default is a mandatory argument, where std::optional would make it
    // one the user may omit.
    std::string spec;

    static constexpr auto declaration() {
        using R = SpecArgs;
        return record<R>(
            "SpecArgs",
            positional<"spec">(&R::spec,
                               "For example `OCA/sale-workflow#1234` or `odoo-addon-contract`"));
    }
};

struct ImportArgs {
    // Not optional although the user may omit it, because the declared default fills it with
    // `repos.yaml`.
    cmdline::OsPath file;
    bool write = false;

    static constexpr auto declaration() {
        using R = ImportArgs;
        return record<R>(
            "ImportArgs",
            positional<"file">(&R::file, "The repos.yaml to convert").with_default("repos.yaml"),
            flag<"write">(&R::write,
                          "Write the result into pyproject.toml instead of printing it"));
    }
};

// The format and the global `json` flag live in separate records and are not reconciled here. Code
// that picks the output has to look at both and let `json` win.
struct DashboardArgs {
    // This is only the initial value of the field; on a parsed command line the default comes from
    // default_dashboard_format_text in the declaration, so the two should be kept in agreement.
    DashboardFormat format = DashboardFormat::table;
    std::optional<std::string> env;

    static constexpr auto declaration() {
        using R = DashboardArgs;
        return record<R>("DashboardArgs",
                         option<"format">(&R::format, "Output format (`--json` overrides it)")
                             .with_default(default_dashboard_format_text),
                         option<"env">(&R::env, "Environment to show; defaults to all"));
    }
};

// An empty `env` stands for all environments, so it must not be treated as an error.
struct SuggestArgs {
    std::optional<std::string> env;
    bool show_muted = false;

    static constexpr auto declaration() {
        using R = SuggestArgs;
        return record<R>(
            "SuggestArgs",
            option<"env">(&R::env, "Environment whose series is used; defaults to all"),
            flag<"show_muted">(&R::show_muted,
                               "Include suggestions suppressed by verdicts and mutes"));
    }
};

// The value label would otherwise follow the id, as TARGET; with_value_name shows SERIES in its
// place while the option stays `--target`.
struct UpgradeArgs {
    std::string target;

    static constexpr auto declaration() {
        using R = UpgradeArgs;
        return record<R>("UpgradeArgs",
                         option<"target">(&R::target, "Target Odoo series, for example `19.0`")
                             .with_value_name("SERIES"));
    }
};

// The modules can be named in three ways: directly, through a feature set or through a search. At
// least one of them is present after parsing, but the declaration does not make them exclusive, so
// more than one can be filled.
struct PromoteArgs {
    // Empty when only `feature` or `search` was given; the list holds the names as typed, without
    // their dependencies.
    std::vector<std::string> modules;
    std::optional<std::string> feature;
    std::optional<std::string> search;
    // Source and target are both optional, so a reader must handle either one being absent.
    std::optional<std::string> from;
    std::optional<std::string> to;
    bool with_code = false;
    // Stored in its negative form: false, the initial value, means that the Odoo core revision is
    // promoted.
    bool no_with_odoo = false;
    bool dry_run = false;
    bool yes = false;

    static constexpr auto declaration() {
        using R = PromoteArgs;
        // The rules name other arguments by id. `modules` may be left out if `feature` or `search`
        // is there, and `yes` cannot be combined with `dry_run`, so a record never holds both
        // flags as true.
        return record<R>(
            "PromoteArgs",
            // A feature set or a search names the modules instead.
            positional<"modules">(&R::modules, "Modules to promote, with their dependency closure")
                .required_unless<"feature", "search">(),
            option<"feature">(&R::feature, "Promote a feature set from [tool.zor.features]")
                .with_value_name("NAME"),
            option<"search">(&R::search,
                             "Find modules by functional description and show candidates")
                .with_value_name("TEXT"),
            option<"from">(&R::from, "Source environment").with_value_name("ENV"),
            option<"to">(&R::to, "Target environment").with_value_name("ENV"),
            flag<"with_code">(&R::with_code, "Also promote code by patch-id"),
            flag<"no_with_odoo">(&R::no_with_odoo, "Do not promote the Odoo core revision"),
            flag<"dry_run">(&R::dry_run, "Show the plan without changing anything"),
            flag<"yes">(&R::yes, "Apply without confirmation").conflicting_with<"dry_run">());
    }
};

// A list field is repeatable and may stay empty: `zor lint a b` gives two paths, `zor lint` none.
// The empty list is how the record says that the project addons should be linted.
struct LintArgs {
    std::vector<cmdline::OsPath> paths;

    static constexpr auto declaration() {
        using R = LintArgs;
        return record<R>(
            "LintArgs",
            positional<"paths">(&R::paths, "Paths to lint; defaults to the project addons"));
    }
};

// The initializer only gives the field a defined value before it is filled. The declaration has no
// default, so the user must name a shell and bash is not a silent fallback.
struct CompletionsArgs {
    CompletionShell shell = CompletionShell::bash;

    static constexpr auto declaration() {
        using R = CompletionsArgs;
        return record<R>("CompletionsArgs",
                         positional<"shell">(&R::shell, "Shell to generate completions for"));
    }
};

// `zor verdict`.
struct VerdictAdd {
    // Of the five fields, `id`, `kind` and `reason` must come from the user; the two optional ones
    // may be absent. The initial value of `kind` is not a command-line default.
    std::string id;
    VerdictKind kind = VerdictKind::not_applicable;
    std::string reason;
    // Empty means the user gave no scope. Since the default depends on `kind`, it cannot be
    // declared as a fixed value and has to be worked out by the code that reads the record.
    std::optional<VerdictScope> scope;
    // Kept as text, so the date still has to be parsed by whoever uses it. No rule here ties it to
    // a deferred `kind`.
    std::optional<std::string> until;

    static constexpr auto declaration() {
        using R = VerdictAdd;
        return record<R>(
            "Add", positional<"id">(&R::id, "Suggestion or change id, as shown by `zor dashboard`"),
            option<"kind">(&R::kind, "Kind of verdict"),
            option<"reason">(&R::reason, "Why; mandatory"),
            option<"scope">(&R::scope, "Scope; the default depends on the kind"),
            option<"until">(&R::until, "Expiry date (YYYY-MM-DD) for deferred verdicts")
                .with_value_name("DATE"));
    }
};
// An empty record needs no declaration: its type alone tells which subcommand was chosen.
struct VerdictList {};
// The id is mandatory and stays plain text, so whether such a verdict exists is only known when
// the command runs.
struct VerdictShow {
    std::string id;

    static constexpr auto declaration() {
        return record<VerdictShow>("Show", positional<"id">(&VerdictShow::id, "Verdict id"));
    }
};
// Has the same shape as VerdictShow but stays a separate type, so that the chosen action can be
// told from the type.
struct VerdictRevoke {
    std::string id;

    static constexpr auto declaration() {
        return record<VerdictRevoke>("Revoke", positional<"id">(&VerdictRevoke::id, "Verdict id"));
    }
};
// The public reason is a mandatory field of its own, which makes the user write a text meant for
// publication. It is typed as `--public-reason`.
struct VerdictUpstream {
    std::string id;
    std::string public_reason;
    bool open_pr = false;

    static constexpr auto declaration() {
        using R = VerdictUpstream;
        return record<R>(
            "Upstream", positional<"id">(&R::id, "Verdict id"),
            option<"public_reason">(&R::public_reason,
                                    "Reason to publish; the private reason never leaves"),
            flag<"open_pr">(&R::open_pr, "Open the pull request on the upstream repository"));
    }
};
struct VerdictSync {};

// `zor port`.
struct PortPr {
    // The reference is stored as typed, with repository and number still in one text.
    std::string pr;
    std::string to;
    // False unless asked for, so pushing to the fork and opening the pull request needs an
    // explicit `--open-pr`.
    bool open_pr = false;

    static constexpr auto declaration() {
        using R = PortPr;
        return record<R>(
            "Pr", positional<"pr">(&R::pr, "Pull request, for example `OCA/contract#1476`"),
            option<"to">(&R::to, "Target series").with_value_name("SERIES"),
            flag<"open_pr">(&R::open_pr, "Push to your fork and open the pull request"));
    }
};
// All three fields are plain strings, hence mandatory: `zor port addon NAME --from 16.0 --to 17.0`
// fills them, and leaving out either series is refused.
struct PortAddon {
    std::string addon;
    std::string from;
    std::string to;

    static constexpr auto declaration() {
        using R = PortAddon;
        return record<R>("Addon", positional<"addon">(&R::addon, "Addon name"),
                         option<"from">(&R::from, "Source series").with_value_name("SERIES"),
                         option<"to">(&R::to, "Target series").with_value_name("SERIES"));
    }
};
struct PortSweep {
    std::string to;
    // A list type alone would allow zero entries, as in LintArgs, so the declaration adds
    // required(). For example `--from 15.0 --from 16.0` gives two entries, and code reading the
    // record can count on at least one.
    std::vector<std::string> from;
    bool write_blacklist = false;

    static constexpr auto declaration() {
        using R = PortSweep;
        return record<R>(
            "Sweep", option<"to">(&R::to, "Target series").with_value_name("SERIES"),
            // Repeatable and required: at least one occurrence, one series each.
            option<"from">(&R::from, "Source series; repeatable")
                .with_value_name("SERIES")
                .required(),
            flag<"write_blacklist">(&R::write_blacklist,
                                    "Write oca-port blacklist files for the false positives"));
    }
};

// `zor env`.
struct EnvDiff {
    // Both are positional, so the order on the command line decides which environment is first:
    // `zor env diff test prod` puts `test` here and `prod` in the next field.
    std::string a;
    std::string b;

    static constexpr auto declaration() {
        using R = EnvDiff;
        return record<R>("Diff", positional<"a">(&R::a, "First environment"),
                         positional<"b">(&R::b, "Second environment"));
    }
};

// `zor bot`.
struct BotRun {
    // Starts as false so that forgetting the flag leaves the run dry; writing to the forge needs
    // an explicit `--apply`.
    bool apply = false;
    // Empty means no maximum was given on the command line, which differs from an explicit number.
    std::optional<std::uint64_t> max_prs;

    static constexpr auto declaration() {
        using R = BotRun;
        return record<R>(
            "Run", flag<"apply">(&R::apply, "Write to the forge; without it the run is a dry run"),
            option<"max_prs">(&R::max_prs, "Maximum number of pull requests to open in this run")
                .with_value_name("N"));
    }
};

// `zor daemon`.
struct DaemonInstall {};
// Without fields, these records differ by type only, so merging two of them would lose which
// subcommand was meant.
struct DaemonUninstall {};
struct DaemonRun {};
struct DaemonStatus {};

// `zor cache`.
struct CacheInfo {};
struct CacheGc {};

// `zor auth`.
struct AuthLogin {
    // Mandatory, with no host assumed when it is missing.
    std::string host;

    static constexpr auto declaration() {
        return record<AuthLogin>(
            "Login", positional<"host">(&AuthLogin::host, "Forge host, for example `github.com`"));
    }
};
// Logging out names its host as well, so `zor auth logout` alone is refused.
struct AuthLogout {
    std::string host;

    static constexpr auto declaration() {
        return record<AuthLogout>("Logout", positional<"host">(&AuthLogout::host, "Forge host"));
    }
};
struct AuthStatus {};

// Subcommands of `zor` that take no arguments of their own.
struct Export {};
// The global options still apply to these subcommands, since GlobalArgs is filled separately from
// the chosen record.
struct Status {};
struct CheckDeps {};
struct Sniff {};
struct Stats {};
struct Sync {};
struct Doctor {};

}  // namespace zor
