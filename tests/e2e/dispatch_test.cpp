// Valid command lines: every command answers with its not-implemented line on
// standard error and status 2; the names that texts show.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_case.hpp"
#include "zor_tree.hpp"

namespace zor_e2e {
namespace {

// Fills a Case in the order name, arguments, expected standard output, expected standard error and
// status. The empty third value means that nothing may appear on standard output.
Case answered(std::string name, std::vector<std::string> argv, std::string line) {
    return {std::move(name), std::move(argv), "", std::move(line), 2};
}

// The line of the drop-in's subcommand: "{} {}: not implemented yet (roadmap
// phase 3)" filled with "zor git-aggregate" and the chosen action.
std::string drop_in(std::string_view action) {
    // The action is the only part that varies, and the final newline belongs to the expected text.
    // drop_in("show-all-prs") gives "zor git-aggregate show-all-prs: not implemented yet (roadmap
    // phase 3)" and a line end.
    return "zor git-aggregate " + std::string(action) + ": not implemented yet (roadmap phase 3)\n";
}

// The subcommand that carries the drop-in, which answers with its own line;
// given no action, the drop-in runs its default one, aggregate.
constexpr std::string_view kDropIn = "git-aggregate";

// "zor" followed by the words.
std::vector<std::string> with_program(const std::vector<std::string>& words) {
    std::vector<std::string> argv{"zor"};
    argv.insert(argv.end(), words.begin(), words.end());
    return argv;
}

// Every command that ends a command line (one without subcommands of its
// own), on its minimal line, answers with the line of the top-level command
// above it and its phase; a nested subcommand never shows. A top-level list
// is reached through its subcommands, the first on the list's own minimal
// line. `completions` has no phase: it writes its script.
std::vector<Case> every_command() {
    std::vector<Case> cases;
    for (const zor_tree::Placed& placed : zor_tree::every_command()) {
        // The root has an empty path, and placed.path.front() below needs at least one element, so
        // this test must come first. Lists are left out because they cannot end a command line.
        if (placed.path.empty() || placed.command->is_list()) continue;
        // The expected line depends on the first word of the path alone. For the path verdict, add
        // this finds verdict with phase 7, so the answer begins "zor verdict:" and not "zor
        // verdict add:".
        const zor_tree::Command& top = zor_tree::at({placed.path.front()});
        // The phase is optional and is dereferenced below, so commands without one must be skipped
        // before that.
        if (!top.phase) continue;
        std::vector<std::string> argv = with_program(zor_tree::minimal_line(placed.path));
        // The drop-in's line also names the action, so it needs its own helper. Its minimal line
        // is expected to give no action, which leaves the default, aggregate.
        std::string line =
            top.name == kDropIn ? drop_in("aggregate") : not_implemented(top.name, *top.phase);
        cases.push_back(
            answered(zor_tree::label_of(placed.path), std::move(argv), std::move(line)));
    }
    return cases;
}

// One fixture for four sets of cases. The last of them also holds parse errors and version
// requests, so the fixture stands for "run this Case and compare", whatever its name says.
class NotImplemented : public ::testing::TestWithParam<Case> {};

TEST_P(NotImplemented, WritesItsLine) { expect_case(GetParam()); }

// Case names must be unique within one set, as GoogleTest refuses duplicates. Between sets the
// prefix, here EveryCommand, keeps them apart.
INSTANTIATE_TEST_SUITE_P(EveryCommand, NotImplemented, ::testing::ValuesIn(every_command()),
                         CaseName{});

// The documented request, the alias, the global options and the drop-in
// actions.
std::vector<Case> documented() {
    // The phases are written out by hand here, where every_command takes them from the tree, so a
    // changed phase must be changed in both places. verdict_add even spells out its whole line and
    // so does not rest on not_implemented. `track` expects the line of `status`, which shows that
    // an alias is resolved before the answer is made. The last two cases give `-c` and `-j` both
    // before and after git-aggregate: each level has its own option, so neither counts as a
    // repeat.
    return {
        answered("verdict_add",
                 {"zor", "verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
                 "zor verdict: not implemented yet (roadmap phase 7)\n"),
        answered("track_answers_as_status", {"zor", "track"}, not_implemented("status", 7)),
        answered("promote_module", {"zor", "promote", "a"}, not_implemented("promote", 10)),
        answered("global_options_change_nothing", {"zor", "--offline", "-j", "4", "lint"},
                 not_implemented("lint", 9)),
        answered("show_closed_prs", {"zor", "git-aggregate", "show-closed-prs"},
                 drop_in("show-closed-prs")),
        answered("show_all_prs", {"zor", "git-aggregate", "show-all-prs", "--log-level", "error"},
                 drop_in("show-all-prs")),
        answered("log_level_any_case", {"zor", "git-aggregate", "--log-level", "DEBUG"},
                 drop_in("aggregate")),
        answered("log_level_mixed_case", {"zor", "git-aggregate", "--log-level", "Warning"},
                 drop_in("aggregate")),
        answered("every_drop_in_field", with_program(zor_tree::drop_in_line_with_every_argument()),
                 drop_in("show-closed-prs")),
        answered("drop_in_with_global_options",
                 {"zor", "git-aggregate", "-C", "somewhere", "--offline", "-v", "-v"},
                 drop_in("aggregate")),
        answered("global_config_before_drop_in", {"zor", "-c", "X", "git-aggregate", "-c", "Y"},
                 drop_in("aggregate")),
        answered("jobs_at_both_levels", {"zor", "-j", "2", "git-aggregate", "-j", "4"},
                 drop_in("aggregate")),
    };
}

INSTANTIATE_TEST_SUITE_P(Documented, NotImplemented, ::testing::ValuesIn(documented()), CaseName{});

// Command lines that the parse accepts although they look close to errors,
// and the values and flags of the commands beyond their minimal lines.
std::vector<Case> accepted() {
    // The answer names only the top-level command, so these cases prove that a line is accepted,
    // not which values were stored. The largest `-j` is 2^64 - 1, the top of an unsigned 64-bit
    // number. In `-cq` the rest of the cluster is the value, so `-c` gets "q", while in `-qc x`
    // the flag comes first and `-c` takes the next word. A value that starts with a hyphen is
    // attached, as in `--reason=-x`, and after `--` even `--help` is a path. `--fresh` and
    // `--offline` pass together because they stand at different levels.
    return {
        answered("vendor_requirements", {"zor", "vendor", "--requirements"},
                 not_implemented("vendor", 5)),
        answered("verify_installed", {"zor", "verify", "--installed"},
                 not_implemented("verify", 4)),
        answered("add_spec", {"zor", "add", "OCA/sale-workflow#1234"}, not_implemented("add", 1)),
        answered("drop_spec", {"zor", "drop", "odoo-addon-contract"}, not_implemented("drop", 1)),
        answered("suggest_show_muted", {"zor", "suggest", "--show-muted"},
                 not_implemented("suggest", 7)),
        answered("upgrade_target", {"zor", "upgrade", "--target", "19.0"},
                 not_implemented("upgrade", 7)),
        answered("port_pr", {"zor", "port", "pr", "OCA/contract#1476", "--to", "18.0"},
                 not_implemented("port", 8)),
        answered("env_diff", {"zor", "env", "diff", "staging", "prod"}, not_implemented("env", 10)),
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
        answered("auth_login", {"zor", "auth", "login", "github.com"}, not_implemented("auth", 6)),
    };
}

// Every entry of accepted() becomes a test of its own, so a line that the parse starts to refuse
// fails under its own name and leaves the others running.
INSTANTIATE_TEST_SUITE_P(Accepted, NotImplemented, ::testing::ValuesIn(accepted()), CaseName{});

// The subcommands of verdict, as the missing-subcommand error lists them.
constexpr std::string_view kVerdictSubcommandList =
    "[subcommands: add, list, show, revoke, upstream, sync, help]";

// Usage, help and error texts show the program's file name; the
// not-implemented lines and the version text always say "zor".
std::vector<Case> program_path_zx() {
    // The file name of "/usr/local/bin/zx" is "zx", which is what usage and error texts must show.
    // For `lock --chek` the usage line already carries the suggested `--check`. In
    // missing_required the error lists just the absent `--reason`, while the usage also repeats
    // `--kind`, which was given. Errors go to standard error with status 2, version texts to
    // standard output with status 0. The version number is written out here and again in
    // FallbackName, so a new version means editing both.
    return {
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
        Case{"missing_subcommand_nested",
             {"/usr/local/bin/zx", "verdict", "--json"},
             "",
             error_with_usage("'zx verdict' requires a subcommand but one was not provided\n  " +
                                  std::string(kVerdictSubcommandList),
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
             0},
    };
}

// Runs under the NotImplemented fixture although most of these cases expect other texts, since a
// Case carries all that its check needs.
INSTANTIATE_TEST_SUITE_P(ProgramPathZx, NotImplemented, ::testing::ValuesIn(program_path_zx()),
                         CaseName{});

// Holds only what varies between the tests of FallbackName: the suffix of the test name and the
// program path. The words after the path are fixed in the test body.
struct NameCase {
    std::string name;
    std::string argv0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failure would show the parameter as a dump of its raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << describe_argv({c.argv0}); }

class FallbackName : public ::testing::TestWithParam<NameCase> {};

// A program path that gives no usable file name leaves the root without a bin
// name: the root's usage says "zor", a subcommand's names only itself.
TEST_P(FallbackName, ShowsZorAtTheRoot) {
    const std::string& argv0 = GetParam().argv0;
    // The name is left empty in these cases because expect_case is called directly and no test is
    // named after them. The expected usage is the shared root text with "zor", where the path
    // ending in zx gives "Usage: zx [OPTIONS] <COMMAND>".
    expect_case({"",
                 {argv0, "frobnicate"},
                 "",
                 error_with_usage("unrecognized subcommand 'frobnicate'", kRootUsage),
                 2});
    // The message falls back as well as the usage: 'zor' stands where the other set expects 'zx'.
    expect_case({"",
                 {argv0, "--json"},
                 "",
                 error_with_usage("'zor' requires a subcommand but one was not provided\n  " +
                                      std::string(kRootSubcommandList),
                                  kRootUsage),
                 2});
    // Below the root nothing is put in front of the subcommand. Where a usable name gives 'zx
    // verdict' and "Usage: zx verdict", the texts here start at verdict, without "zor".
    expect_case({"",
                 {argv0, "verdict", "--json"},
                 "",
                 error_with_usage("'verdict' requires a subcommand but one was not provided\n  " +
                                      std::string(kVerdictSubcommandList),
                                  "Usage: verdict [OPTIONS] <COMMAND>"),
                 2});
    // The same rule for an error inside a subcommand: "Usage: lock --check", not "Usage: zor lock
    // --check". The tip does not depend on the program name.
    expect_case(
        {"",
         {argv0, "lock", "--chek"},
         "",
         error_with_usage(
             "unexpected argument '--chek' found\n\n  tip: a similar argument exists: '--check'",
             "Usage: lock --check"),
         2});
    // The not-implemented line keeps its "zor" although the usage texts of the same subcommand
    // drop it, because it does not use the program path.
    expect_case({"", {argv0, "lock"}, "", not_implemented("lock", 4), 2});
    // The version text is fixed in the same way and is the only one of the six runs that succeeds
    // and writes to standard output.
    expect_case({"", {argv0, "-V"}, "zor 0.0.1\n", "", 0});
}

std::vector<NameCase> program_paths() {
    // Eight paths with six runs each. The two that end in a lone dot or two dots after a directory
    // show that no earlier part is used instead: "/usr/bin/." does not give "bin". The root and
    // the empty path have no file name at all. In the last two the name is not valid UTF-8: 0xFF
    // never occurs in it, and 0xC3 opens a two-byte sequence that nothing completes. The "z" after
    // "\xff" is no hexadecimal digit, so the escape ends there and the letter stays a letter.
    return {
        {"dot_dot", ".."},
        {"ends_in_dot_dot", "/x/.."},
        {"dot", "."},
        {"ends_in_dot", "/usr/bin/."},
        {"root", "/"},
        {"empty", ""},
        {"not_utf8", "/tmp/z\xffz"},
        {"not_utf8_alone", "\xc3"},
    };
}

// The name is used for the suffix because the paths themselves hold slashes, dots and raw bytes,
// which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(ProgramPaths, FallbackName, ::testing::ValuesIn(program_paths()),
                         [](const auto& test_info) { return test_info.param.name; });

}  // namespace
}  // namespace zor_e2e
