// Valid command lines: every command answers with its not-implemented line on
// standard error and status 2; the names that texts show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_case.hpp"

namespace zor_e2e {
namespace {

Case answered(std::string name, std::vector<std::string> argv, std::string line) {
    return {std::move(name), std::move(argv), "", std::move(line), 2};
}

std::string drop_in(std::string_view action) {
    return "zor git-aggregate " + std::string(action) + ": not implemented yet (roadmap phase 3)\n";
}

class NotImplemented : public ::testing::TestWithParam<Case> {};

TEST_P(NotImplemented, WritesItsLine) { expect_case(GetParam()); }

// One valid command line per top-level command, with its roadmap phase.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, NotImplemented,
    ::testing::Values(
        answered("aggregate", {"zor", "aggregate"}, not_implemented("aggregate", 3)),
        answered("lock", {"zor", "lock"}, not_implemented("lock", 4)),
        answered("vendor", {"zor", "vendor", "--requirements"}, not_implemented("vendor", 5)),
        answered("build", {"zor", "build"}, not_implemented("build", 5)),
        answered("verify", {"zor", "verify", "--installed"}, not_implemented("verify", 4)),
        answered("dev", {"zor", "dev"}, not_implemented("dev", 6)),
        answered("add", {"zor", "add", "OCA/sale-workflow#1234"}, not_implemented("add", 1)),
        answered("drop", {"zor", "drop", "odoo-addon-contract"}, not_implemented("drop", 1)),
        answered("import", {"zor", "import"}, not_implemented("import", 1)),
        answered("export", {"zor", "export"}, not_implemented("export", 1)),
        answered("dashboard", {"zor", "dashboard"}, not_implemented("dashboard", 7)),
        answered("status", {"zor", "status"}, not_implemented("status", 7)),
        answered("suggest", {"zor", "suggest", "--show-muted"}, not_implemented("suggest", 7)),
        answered("verdict", {"zor", "verdict", "list"}, not_implemented("verdict", 7)),
        answered("check_deps", {"zor", "check-deps"}, not_implemented("check-deps", 7)),
        answered("sniff", {"zor", "sniff"}, not_implemented("sniff", 5)),
        answered("stats", {"zor", "stats"}, not_implemented("stats", 5)),
        answered("upgrade", {"zor", "upgrade", "--target", "19.0"}, not_implemented("upgrade", 7)),
        answered("port", {"zor", "port", "pr", "OCA/contract#1476", "--to", "18.0"},
                 not_implemented("port", 8)),
        answered("promote", {"zor", "promote", "a"}, not_implemented("promote", 10)),
        answered("env", {"zor", "env", "diff", "staging", "prod"}, not_implemented("env", 10)),
        answered("bot", {"zor", "bot", "run"}, not_implemented("bot", 11)),
        answered("sync", {"zor", "sync"}, not_implemented("sync", 6)),
        answered("daemon", {"zor", "daemon", "status"}, not_implemented("daemon", 6)),
        answered("cache", {"zor", "cache", "gc"}, not_implemented("cache", 6)),
        answered("lint", {"zor", "--offline", "-j", "4", "lint"}, not_implemented("lint", 9)),
        answered("doctor", {"zor", "doctor"}, not_implemented("doctor", 6)),
        answered("auth", {"zor", "auth", "status"}, not_implemented("auth", 6)),
        answered("git_aggregate", {"zor", "git-aggregate"}, drop_in("aggregate"))),
    CaseName{});

// The documented request, nested subcommands, the alias and the drop-in actions.
INSTANTIATE_TEST_SUITE_P(
    Documented, NotImplemented,
    ::testing::Values(
        answered("verdict_add",
                 {"zor", "verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
                 "zor verdict: not implemented yet (roadmap phase 7)\n"),
        answered("track_answers_as_status", {"zor", "track"}, not_implemented("status", 7)),
        answered("daemon_status_is_not_status", {"zor", "daemon", "status"},
                 not_implemented("daemon", 6)),
        answered("verdict_sync_is_not_sync", {"zor", "verdict", "sync"},
                 not_implemented("verdict", 7)),
        answered("auth_status_is_not_status", {"zor", "auth", "status"},
                 not_implemented("auth", 6)),
        answered("show_closed_prs", {"zor", "git-aggregate", "show-closed-prs"},
                 drop_in("show-closed-prs")),
        answered("show_all_prs", {"zor", "git-aggregate", "show-all-prs", "--log-level", "error"},
                 drop_in("show-all-prs")),
        answered("log_level_any_case", {"zor", "git-aggregate", "--log-level", "DEBUG"},
                 drop_in("aggregate")),
        answered("log_level_mixed_case", {"zor", "git-aggregate", "--log-level", "Warning"},
                 drop_in("aggregate")),
        answered("every_drop_in_field",
                 {"zor",
                  "git-aggregate",
                  "show-closed-prs",
                  "-c",
                  "other.yaml",
                  "-j",
                  "8",
                  "-d",
                  "addons/*",
                  "-p",
                  "-e",
                  ".env",
                  "-f",
                  "--log-level",
                  "ERROR",
                  "--lock",
                  "zor.lock",
                  "--mergiraf",
                  "--json",
                  "--no-color",
                  "--allow-shell",
                  "--expand-env"},
                 drop_in("show-closed-prs")),
        answered("drop_in_with_global_options",
                 {"zor", "git-aggregate", "-C", "somewhere", "--offline", "-v", "-v"},
                 drop_in("aggregate")),
        answered("global_config_before_drop_in", {"zor", "-c", "X", "git-aggregate", "-c", "Y"},
                 drop_in("aggregate")),
        answered("jobs_at_both_levels", {"zor", "-j", "2", "git-aggregate", "-j", "4"},
                 drop_in("aggregate"))),
    CaseName{});

// Command lines that the parse accepts although they look close to errors.
INSTANTIATE_TEST_SUITE_P(
    Accepted, NotImplemented,
    ::testing::Values(
        answered("lock_check_auto_update", {"zor", "lock", "--check", "--auto-update"},
                 not_implemented("lock", 4)),
        answered("global_after_nested",
                 {"zor", "verdict", "add", "42", "--kind", "declined", "--reason", "x", "--json"},
                 not_implemented("verdict", 7)),
        answered("empty_reason",
                 {"zor", "verdict", "add", "42", "--kind", "declined", "--reason", ""},
                 not_implemented("verdict", 7)),
        answered("until_is_any_text",
                 {"zor", "verdict", "add", "42", "--kind", "deferred", "--reason", "later",
                  "--until", "tomorrow"},
                 not_implemented("verdict", 7)),
        answered("scope_value",
                 {"zor", "verdict", "add", "7", "--kind", "superseded", "--reason", "dup",
                  "--scope", "project"},
                 not_implemented("verdict", 7)),
        answered("attached_values",
                 {"zor", "verdict", "add", "7", "--kind=superseded", "--reason=a=b"},
                 not_implemented("verdict", 7)),
        answered("attached_hyphen_value",
                 {"zor", "verdict", "add", "7", "--kind", "declined", "--reason=-x"},
                 not_implemented("verdict", 7)),
        answered("upstream_open_pr",
                 {"zor", "verdict", "upstream", "7", "--public-reason", "fixed", "--open-pr"},
                 not_implemented("verdict", 7)),
        answered("same_option_at_two_levels", {"zor", "-j", "2", "lock", "-j", "3"},
                 not_implemented("lock", 4)),
        answered("conflict_across_levels", {"zor", "--fresh", "lock", "--offline"},
                 not_implemented("lock", 4)),
        answered("verbose_quiet_across_levels", {"zor", "-v", "lock", "-q"},
                 not_implemented("lock", 4)),
        answered("counter_per_level", {"zor", "-v", "verdict", "-v", "list", "-v"},
                 not_implemented("verdict", 7)),
        answered("counter_cluster", {"zor", "-vvv", "lock"}, not_implemented("lock", 4)),
        answered("jobs_largest", {"zor", "-j", "18446744073709551615", "lock"},
                 not_implemented("lock", 4)),
        answered("jobs_plus_sign", {"zor", "-j", "+3", "lock"}, not_implemented("lock", 4)),
        answered("jobs_leading_zeros", {"zor", "-j", "007", "lock"}, not_implemented("lock", 4)),
        answered("jobs_zero", {"zor", "--jobs", "0", "lock"}, not_implemented("lock", 4)),
        answered("jobs_attached_in_cluster", {"zor", "-j4", "lock"}, not_implemented("lock", 4)),
        answered("jobs_attached_equal", {"zor", "-j=4", "lock"}, not_implemented("lock", 4)),
        answered("config_takes_rest_of_cluster", {"zor", "-cq", "lock"},
                 not_implemented("lock", 4)),
        answered("flag_then_option_in_cluster", {"zor", "-qc", "x", "lock"},
                 not_implemented("lock", 4)),
        answered("path_not_utf8", {"zor", "-C", "\xff", "lock"}, not_implemented("lock", 4)),
        answered("lint_paths", {"zor", "lint", "a", "b"}, not_implemented("lint", 9)),
        answered("lint_path_not_utf8", {"zor", "lint", "\xfe\xff"}, not_implemented("lint", 9)),
        answered("lint_path_after_escape", {"zor", "lint", "--", "-x", "--help"},
                 not_implemented("lint", 9)),
        answered("lone_dash_is_a_value", {"zor", "lint", "-"}, not_implemented("lint", 9)),
        answered("modules_in_two_occurrences", {"zor", "promote", "a", "b", "--from", "x", "c"},
                 not_implemented("promote", 10)),
        answered("promote_feature_empty", {"zor", "promote", "--feature", ""},
                 not_implemented("promote", 10)),
        answered("promote_search", {"zor", "promote", "--search", "invoicing"},
                 not_implemented("promote", 10)),
        answered("promote_no_with_odoo", {"zor", "promote", "mod", "--no-with-odoo", "--yes"},
                 not_implemented("promote", 10)),
        answered("dev_package_restore", {"zor", "dev", "pkg", "--restore"},
                 not_implemented("dev", 6)),
        answered("dev_restore_package", {"zor", "dev", "--restore", "pkg"},
                 not_implemented("dev", 6)),
        answered("sweep_two_from",
                 {"zor", "port", "sweep", "--to", "18.0", "--from", "16.0", "--from", "17.0"},
                 not_implemented("port", 8)),
        answered("port_addon", {"zor", "port", "addon", "sale", "--from", "16.0", "--to", "17.0"},
                 not_implemented("port", 8)),
        answered("dashboard_json_format", {"zor", "dashboard", "--json", "--format", "tui"},
                 not_implemented("dashboard", 7)),
        answered("dashboard_markdown", {"zor", "dashboard", "--format=markdown"},
                 not_implemented("dashboard", 7)),
        answered("bot_run_options", {"zor", "bot", "run", "--apply", "--max-prs", "3"},
                 not_implemented("bot", 11)),
        answered("import_file_write", {"zor", "import", "other.yaml", "--write"},
                 not_implemented("import", 1)),
        answered("auth_login", {"zor", "auth", "login", "github.com"}, not_implemented("auth", 6))),
    CaseName{});

// Usage, help and error texts show the program's file name; the
// not-implemented lines and the version text always say "zor".
INSTANTIATE_TEST_SUITE_P(
    ProgramPathZx, NotImplemented,
    ::testing::Values(
        Case{"unknown_subcommand",
             {"/usr/local/bin/zx", "frobnicate"},
             "",
             error_with_usage("unrecognized subcommand 'frobnicate'",
                              "Usage: zx [OPTIONS] <COMMAND>"),
             2},
        Case{
            "unknown_option_in_context",
            {"/usr/local/bin/zx", "lock", "--chek"},
            "",
            error_with_usage(
                "unexpected argument '--chek' found\n\n  tip: a similar argument exists: '--check'",
                "Usage: zx lock --check"),
            2},
        Case{"missing_subcommand_root",
             {"/usr/local/bin/zx", "--json"},
             "",
             error_with_usage("'zx' requires a subcommand but one was not provided\n  " +
                                  std::string(kRootSubcommandList),
                              "Usage: zx [OPTIONS] <COMMAND>"),
             2},
        Case{
            "missing_subcommand_nested",
            {"/usr/local/bin/zx", "verdict", "--json"},
            "",
            error_with_usage(
                "'zx verdict' requires a subcommand but one was not provided\n  [subcommands: add, "
                "list, show, revoke, upstream, sync, help]",
                "Usage: zx verdict [OPTIONS] <COMMAND>"),
            2},
        Case{"missing_required",
             {"/usr/local/bin/zx", "verdict", "add", "42", "--kind", "superseded"},
             "",
             error_with_usage(
                 "the following required arguments were not provided:\n  --reason <REASON>",
                 "Usage: zx verdict add --kind <KIND> --reason <REASON> <ID>"),
             2},
        Case{"not_implemented", {"/usr/local/bin/zx", "lock"}, "", not_implemented("lock", 4), 2},
        Case{"drop_in", {"/usr/local/bin/zx", "git-aggregate"}, "", drop_in("aggregate"), 2},
        Case{"version", {"/usr/local/bin/zx", "-V"}, "zor 0.0.1\n", "", 0},
        Case{"subcommand_version",
             {"/usr/local/bin/zx", "lock", "--version"},
             "zor-lock 0.0.1\n",
             "",
             0}),
    CaseName{});

struct NameCase {
    std::string name;
    std::string argv0;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << describe_argv({c.argv0}); }

class FallbackName : public ::testing::TestWithParam<NameCase> {};

// A program path that gives no usable file name leaves the root without a bin
// name: the root's usage says "zor", a subcommand's names only itself.
TEST_P(FallbackName, ShowsZorAtTheRoot) {
    const std::string& argv0 = GetParam().argv0;
    expect_case({"",
                 {argv0, "frobnicate"},
                 "",
                 error_with_usage("unrecognized subcommand 'frobnicate'", kRootUsage),
                 2});
    expect_case({"",
                 {argv0, "--json"},
                 "",
                 error_with_usage("'zor' requires a subcommand but one was not provided\n  " +
                                      std::string(kRootSubcommandList),
                                  kRootUsage),
                 2});
    expect_case({"",
                 {argv0, "verdict", "--json"},
                 "",
                 error_with_usage(
                     "'verdict' requires a subcommand but one was not provided\n  [subcommands: "
                     "add, list, show, revoke, upstream, sync, help]",
                     "Usage: verdict [OPTIONS] <COMMAND>"),
                 2});
    expect_case(
        {"",
         {argv0, "lock", "--chek"},
         "",
         error_with_usage(
             "unexpected argument '--chek' found\n\n  tip: a similar argument exists: '--check'",
             "Usage: lock --check"),
         2});
    expect_case({"", {argv0, "lock"}, "", not_implemented("lock", 4), 2});
    expect_case({"", {argv0, "-V"}, "zor 0.0.1\n", "", 0});
}

INSTANTIATE_TEST_SUITE_P(
    ProgramPaths, FallbackName,
    ::testing::Values(NameCase{"dot_dot", ".."}, NameCase{"ends_in_dot_dot", "/x/.."},
                      NameCase{"dot", "."}, NameCase{"ends_in_dot", "/usr/bin/."},
                      NameCase{"root", "/"}, NameCase{"empty", ""},
                      NameCase{"not_utf8", "/tmp/z\xffz"}, NameCase{"not_utf8_alone", "\xc3"}),
    [](const auto& test_info) { return test_info.param.name; });

}  // namespace
}  // namespace zor_e2e
