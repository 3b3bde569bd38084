// Rejected command lines: the full error text on standard error, status 2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_case.hpp"

namespace zor_e2e {
namespace {

// An error case: nothing on standard output, the text on standard error.
Case rejected(std::string name, std::vector<std::string> argv, std::string err) {
    // The braces fill Case in the order its members are declared: name, argv, out, err, status.
    // The empty third value makes a single byte on standard output fail the case, and 2 is the
    // status expected by every case built here. The parameters are taken by value and moved on, so
    // the strings and the vector are not copied a second time. A new member in the middle of Case
    // would shift these values.
    return {std::move(name), std::move(argv), "", std::move(err), 2};
}

// Starts with a line feed and two blanks because it is put straight behind the first sentence of
// an error, with nothing between them. A tip, where there is one, then follows after a blank line
// that the row itself supplies. Rows wrap it in std::string before joining it, since the operands
// of + there have to be strings.
constexpr std::string_view kKindValues =
    "\n  [possible values: not-applicable, not-needed, superseded, already-present, declined, "
    "not-wanted, deferred]";
// The general form: [OPTIONS] stands for whatever optional arguments exist, and the given ones are
// not spelled out. Rows use it for a stray token, a repeated option and bad UTF-8 in a value. It
// differs from the next constant by [OPTIONS] alone, so choosing the wrong one of the two fails a
// case by that one word.
constexpr std::string_view kVerdictAddUsage =
    "Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>";
// The form built from the command line at hand: no [OPTIONS], just the required arguments together
// with those given or suggested. Here these are the three required ones. As soon as another option
// was given, such as --json, the expected line has it between --reason and <ID>, and the row must
// write its usage out instead of using this constant.
constexpr std::string_view kVerdictAddInContext =
    "Usage: zor verdict add --kind <KIND> --reason <REASON> <ID>";

// One parameterised suite serves all the tables below; each table is attached under a prefix of
// its own. A full test name has the prefix, the suite, the test and the row name, as in
// UnknownSubcommand/Rejected.PrintsExactError/statu. The prefixes must differ from each other,
// while a row name has to be unique just within its table: max_prs stands in two of them.
class Rejected : public ::testing::TestWithParam<Case> {};

// Each row is a separate test with its own run of zor, so one failing row does not hide the
// others. The run options are left at their defaults. On a failure gtest finds PrintTo through the
// namespace of Case and shows the argument vector instead of raw bytes.
TEST_P(Rejected, PrintsExactError) { expect_case(GetParam()); }

// The worked example of an unknown subcommand, copied as documented.
constexpr std::string_view kStatuError = R"(error: unrecognized subcommand 'statu'

  tip: some similar subcommands exist: 'stats', 'status'

Usage: zor [OPTIONS] <COMMAND>

For more information, try '--help'.
)";

// The statu row is the one case here whose expected text is written out whole; the others go
// through error_with_usage or error_without_usage. It therefore also checks the framing of
// error_with_usage by hand: a mistake in that helper would fail the other rows but not this one.
// The raw string has to end with the line feed before its closing bracket, because the program's
// last line is ended by one.
std::vector<Case> unknown_subcommand_cases() {
    // Similar names are listed from least to most similar, and the wording changes from "a similar
    // subcommand exists" for one name to "some similar subcommands exist" for more. The Jaro
    // measure agrees with the notes below: "verd" shares three characters with both "vendor" and
    // "verify", (3/4 + 3/6 + 1) / 3 = 0.75, and four with "verdict", (4/4 + 4/7 + 1) / 3 = 0.86,
    // so "verdict" comes last. The usage is that of the command where the search stopped: "help
    // verdict frob" shows the usage of verdict, not of the root.
    return {
        rejected("statu", {"zor", "statu"}, std::string(kStatuError)),
        rejected("frobnicate_no_suggestion", {"zor", "frobnicate"},
                 error_with_usage("unrecognized subcommand 'frobnicate'", kRootUsage)),
        rejected("lnt_one_suggestion", {"zor", "lnt"},
                 error_with_usage(
                     "unrecognized subcommand 'lnt'\n\n  tip: a similar subcommand exists: 'lint'",
                     kRootUsage)),
        rejected(
            "verdic_most_similar_last", {"zor", "verdic"},
            error_with_usage("unrecognized subcommand 'verdic'\n\n  tip: some similar subcommands "
                             "exist: 'verify', 'verdict'",
                             kRootUsage)),
        // "export" scores exactly 0.7 against "extra", which is not above 0.7
        rejected("extra_exactly_at_threshold", {"zor", "extra"},
                 error_with_usage("unrecognized subcommand 'extra'", kRootUsage)),
        rejected("empty_name", {"zor", ""},
                 error_with_usage("unrecognized subcommand ''", kRootUsage)),
        rejected(
            "nested_swep", {"zor", "port", "swep"},
            error_with_usage(
                "unrecognized subcommand 'swep'\n\n  tip: a similar subcommand exists: 'sweep'",
                "Usage: zor port [OPTIONS] <COMMAND>")),
        rejected(
            "nested_logn", {"zor", "auth", "logn"},
            error_with_usage("unrecognized subcommand 'logn'\n\n  tip: some similar subcommands "
                             "exist: 'logout', 'login'",
                             "Usage: zor auth [OPTIONS] <COMMAND>")),
        // names are matched exactly, never as prefixes; vendor and verify score
        // the same and keep the order in which they were met
        rejected("prefix_is_not_a_name", {"zor", "verd"},
                 error_with_usage(
                     "unrecognized subcommand 'verd'\n\n  tip: some similar subcommands exist: "
                     "'vendor', 'verify', 'verdict'",
                     kRootUsage)),
        rejected("help_walk_unknown", {"zor", "help", "frob"},
                 error_with_usage("unrecognized subcommand 'frob'", kRootUsage)),
        rejected("help_walk_unknown_nested", {"zor", "help", "verdict", "frob"},
                 error_with_usage("unrecognized subcommand 'frob'",
                                  "Usage: zor verdict [OPTIONS] <COMMAND>")),
        // after "help" every token is a subcommand name, also one that looks like a flag
        rejected("help_walk_flag_token", {"zor", "help", "-V"},
                 error_with_usage("unrecognized subcommand '-V'", kRootUsage)),
        // a name after "help" that is not UTF-8 is shown converted
        rejected("help_walk_not_text", {"zor", "help", "\xff"},
                 error_with_usage("unrecognized subcommand '\xEF\xBF\xBD'", kRootUsage)),
    };
}

// CaseName turns the name member of a row into the end of its test name, so two rows of equal name
// in one table would clash when gtest registers them. ValuesIn keeps its own copy of the rows, so
// the vector returned by the function need not outlive this statement.
INSTANTIATE_TEST_SUITE_P(UnknownSubcommand, Rejected,
                         ::testing::ValuesIn(unknown_subcommand_cases()), CaseName{});

// The rows show which tip wins. A similar option of the same command comes first, as --reason for
// --rason, even though verdict add also takes an <ID>. At the root, a subcommand named later on
// the line may offer its own option. Failing that, a command with a positional argument gets the
// advice to use '--', as verdict show and lint do. A command without one, such as lock or the
// root, gets no tip.
std::vector<Case> unknown_option_cases() {
    // The usage depends on what was found before the error. A suggested option joins it, so "lock
    // --chek" ends in "zor lock --check", and so does a flag given as an earlier token, as
    // --update in the last row. With neither, the general form with [OPTIONS] appears. A flag in
    // the same cluster does not count: "lint -qx" accepts q, fails at x and still shows [OPTIONS].
    // In "-q=x" the q takes no value, so the equal sign is read as the next short option and
    // reported as '-='.
    return {
        rejected(
            "long_suggestion", {"zor", "lock", "--chek"},
            error_with_usage(
                "unexpected argument '--chek' found\n\n  tip: a similar argument exists: '--check'",
                "Usage: zor lock --check")),
        rejected("long_suggests_global_copy", {"zor", "lock", "--offlin"},
                 error_with_usage(
                     "unexpected argument '--offlin' found\n\n  tip: a similar argument exists: "
                     "'--offline'",
                     "Usage: zor lock --offline")),
        // the given --kind and the suggested --reason join the required ones in the usage
        rejected("long_suggestion_in_context",
                 {"zor", "verdict", "add", "42", "--kind", "superseded", "--rason", "x"},
                 error_with_usage(
                     "unexpected argument '--rason' found\n\n  tip: a similar argument exists: "
                     "'--reason'",
                     kVerdictAddInContext)),
        rejected(
            "long_suggestion_repeatable",
            {"zor", "port", "sweep", "--to", "18.0", "--form", "16.0"},
            error_with_usage(
                "unexpected argument '--form' found\n\n  tip: a similar argument exists: '--from'",
                "Usage: zor port sweep --to <SERIES> --from <SERIES>")),
        rejected(
            "subcommand_arg_tip", {"zor", "--fetch-onl", "aggregate"},
            error_with_usage(
                "unexpected argument '--fetch-onl' found\n\n  tip: 'aggregate --fetch-only' exists",
                kRootUsage)),
        rejected("no_suggestion_no_tip", {"zor", "--frob"},
                 error_with_usage("unexpected argument '--frob' found", kRootUsage)),
        rejected(
            "escape_tip", {"zor", "verdict", "show", "--frob"},
            error_with_usage(
                "unexpected argument '--frob' found\n\n  tip: to pass '--frob' as a value, use "
                "'-- --frob'",
                "Usage: zor verdict show [OPTIONS] <ID>")),
        // the attached value is not part of the name shown
        rejected(
            "escape_tip_attached_value", {"zor", "lint", "--frob=1"},
            error_with_usage(
                "unexpected argument '--frob' found\n\n  tip: to pass '--frob' as a value, use "
                "'-- --frob'",
                "Usage: zor lint [OPTIONS] [PATHS]...")),
        rejected("unknown_before_help", {"zor", "--frob", "--help"},
                 error_with_usage("unexpected argument '--frob' found", kRootUsage)),
        // a failing pending value gives way to the unknown option
        rejected(
            "unknown_after_bad_value", {"zor", "verdict", "add", "1", "--kind", "bogus", "--frob"},
            error_with_usage(
                "unexpected argument '--frob' found\n\n  tip: to pass '--frob' as a value, use "
                "'-- --frob'",
                kVerdictAddInContext)),
        rejected("short", {"zor", "-x"},
                 error_with_usage("unexpected argument '-x' found", kRootUsage)),
        rejected(
            "short_in_cluster_escape_tip", {"zor", "lint", "-qx"},
            error_with_usage(
                "unexpected argument '-x' found\n\n  tip: to pass '-x' as a value, use '-- -x'",
                "Usage: zor lint [OPTIONS] [PATHS]...")),
        rejected("short_equal_sign", {"zor", "lock", "-q=x"},
                 error_with_usage("unexpected argument '-=' found", "Usage: zor lock [OPTIONS]")),
        // a negative number is a short cluster, not the value of -j
        rejected("short_negative_number", {"zor", "-j", "-1", "lock"},
                 error_with_usage("unexpected argument '-1' found", kRootUsage)),
        rejected("short_after_flag", {"zor", "-qx", "lock"},
                 error_with_usage("unexpected argument '-x' found", kRootUsage)),
        rejected(
            "short_escape_tip", {"zor", "verdict", "show", "-x"},
            error_with_usage(
                "unexpected argument '-x' found\n\n  tip: to pass '-x' as a value, use '-- -x'",
                "Usage: zor verdict show [OPTIONS] <ID>")),
        rejected(
            "short_negative_escape_tip", {"zor", "verdict", "show", "-5"},
            error_with_usage(
                "unexpected argument '-5' found\n\n  tip: to pass '-5' as a value, use '-- -5'",
                "Usage: zor verdict show [OPTIONS] <ID>")),
        // the subcommand's error comes first; the root's pending value is never stored
        rejected(
            "deepest_level_first", {"zor", "-j", "x", "lock", "--frob"},
            error_with_usage("unexpected argument '--frob' found", "Usage: zor lock [OPTIONS]")),
        // only a subcommand named after the option offers its own options
        rejected("tip_needs_the_subcommand_named", {"zor", "--fetch-onl", "lock"},
                 error_with_usage("unexpected argument '--fetch-onl' found", kRootUsage)),
        rejected("tip_of_the_first_named", {"zor", "--requirement", "verify", "vendor"},
                 error_with_usage("unexpected argument '--requirement' found\n\n  tip: 'verify "
                                  "--requirements' exists",
                                  kRootUsage)),
        rejected("tip_of_the_first_named_reversed",
                 {"zor", "--requirement", "x", "vendor", "verify"},
                 error_with_usage("unexpected argument '--requirement' found\n\n  tip: 'vendor "
                                  "--requirements' exists",
                                  kRootUsage)),
        rejected(
            "after_given_flag", {"zor", "lock", "--update", "--frob"},
            error_with_usage("unexpected argument '--frob' found", "Usage: zor lock --update")),
    };
}

// Two of these rows form a pair with the same tokens in play: --requirement is followed by both
// verify and vendor, and the expected tip changes with their order. In the reversed row the token
// x comes first; it names no subcommand and is passed over, so vendor supplies the tip. A change
// that collected the tips in the order of the subcommand list would break one of the two.
INSTANTIATE_TEST_SUITE_P(UnknownOption, Rejected, ::testing::ValuesIn(unknown_option_cases()),
                         CaseName{});

// A stray token is one that no positional argument is left to take. At the root after '--' the
// result depends on the token: "lock" is a known name and gets the advice to remove the '--',
// while "frob" is not and is reported as an unrecognized subcommand, the same text as without the
// escape.
std::vector<Case> stray_token_cases() {
    // The usage is the general one in every row, even where options were given: the sweep row has
    // both --to 18.0 and --from 16.0, yet [OPTIONS] is still printed. There --from takes 16.0
    // alone, so 17.0 is left over, and sweep has no positional for it. In "env diff a b c" the
    // first two tokens fill <A> and <B> and c is the stray one. For after_escape, 42 has already
    // filled <ID>, which is why x has no place.
    return {
        rejected(
            "misplaced_escape", {"zor", "--", "lock"},
            error_with_usage(
                "unexpected argument 'lock' found\n\n  tip: subcommand 'lock' exists; to use it, "
                "remove the '--' before it",
                kRootUsage)),
        rejected("second_id", {"zor", "verdict", "show", "1", "2"},
                 error_with_usage("unexpected argument '2' found",
                                  "Usage: zor verdict show [OPTIONS] <ID>")),
        rejected("list_takes_nothing", {"zor", "verdict", "list", "extra"},
                 error_with_usage("unexpected argument 'extra' found",
                                  "Usage: zor verdict list [OPTIONS]")),
        rejected("one_value_per_from",
                 {"zor", "port", "sweep", "--to", "18.0", "--from", "16.0", "17.0"},
                 error_with_usage("unexpected argument '17.0' found",
                                  "Usage: zor port sweep [OPTIONS] --to <SERIES> --from <SERIES>")),
        rejected("third_environment", {"zor", "env", "diff", "a", "b", "c"},
                 error_with_usage("unexpected argument 'c' found",
                                  "Usage: zor env diff [OPTIONS] <A> <B>")),
        // the escape leaves --kind without a value; x finds no positional and wins
        rejected("after_escape", {"zor", "verdict", "add", "42", "--kind", "--", "x"},
                 error_with_usage("unexpected argument 'x' found", kVerdictAddUsage)),
        rejected("escaped_unknown_name", {"zor", "--", "frob"},
                 error_with_usage("unrecognized subcommand 'frob'", kRootUsage)),
        // after the escape no tip is offered
        rejected("option_like_after_escape", {"zor", "verdict", "show", "1", "--", "--x"},
                 error_with_usage("unexpected argument '--x' found",
                                  "Usage: zor verdict show [OPTIONS] <ID>")),
        rejected("second_host", {"zor", "auth", "login", "h", "extra"},
                 error_with_usage("unexpected argument 'extra' found",
                                  "Usage: zor auth login [OPTIONS] <HOST>")),
        rejected("bot_run_takes_nothing", {"zor", "bot", "run", "x"},
                 error_with_usage("unexpected argument 'x' found", "Usage: zor bot run [OPTIONS]")),
        // without a program name the subcommand's usage names only itself
        rejected("no_program_name", {"", "lock", "extra"},
                 error_with_usage("unexpected argument 'extra' found", "Usage: lock [OPTIONS]")),
    };
}

// The after_escape row belongs together with missing_value_before_escape in the next table. Both
// leave --kind without a value by writing '--' behind it. Here the token after the escape cannot
// be placed and is reported; there the token 42 can become the <ID>, so the missing value of
// --kind is what remains to be reported.
INSTANTIATE_TEST_SUITE_P(StrayToken, Rejected, ::testing::ValuesIn(stray_token_cases()),
                         CaseName{});

// Two sentences share this table. A value that is present but not in the list of possible values
// is "invalid"; a value that is absent, or empty where an empty one is not accepted, "is required
// but none was supplied". Neither is followed by a usage line, so all rows go through
// error_without_usage. An argument with a fixed list prints it after either sentence, while a path
// such as --config has no list to print.
std::vector<Case> invalid_value_cases() {
    // Just the closest value is offered, unlike the subcommand tip, which names several:
    // "show-closed-pr" resembles two actions and gets 'show-closed-prs' alone. The comparison
    // heeds case, so "TABLE" shares no character with 'table' and gets no tip, while "Aggregate"
    // differs in one letter of nine and does. The option is named by its long form even when the
    // short one was typed: "lock -j" complains about '--jobs <N>'. An empty path gives the same
    // text as a separate token, after "--config=" and after "-c=".
    return {
        rejected("format_suggestion", {"zor", "dashboard", "--format", "tabel"},
                 error_without_usage(
                     "invalid value 'tabel' for '--format <FORMAT>'\n  [possible values: table, "
                     "tui, markdown]\n\n  tip: a similar value exists: 'table'")),
        rejected("format_case", {"zor", "dashboard", "--format", "TABLE"},
                 error_without_usage(
                     "invalid value 'TABLE' for '--format <FORMAT>'\n  [possible values: table, "
                     "tui, markdown]")),
        rejected("format_empty_attached", {"zor", "dashboard", "--format="},
                 error_without_usage(
                     "a value is required for '--format <FORMAT>' but none was supplied\n  "
                     "[possible values: table, tui, markdown]")),
        rejected("kind_suggestion",
                 {"zor", "verdict", "add", "42", "--kind", "not_needed", "--reason", "x"},
                 error_without_usage("invalid value 'not_needed' for '--kind <KIND>'" +
                                     std::string(kKindValues) +
                                     "\n\n  tip: a similar value exists: 'not-needed'")),
        rejected("scope_suggestion",
                 {"zor", "verdict", "add", "42", "--kind", "superseded", "--reason", "x", "--scope",
                  "organization"},
                 error_without_usage(
                     "invalid value 'organization' for '--scope <SCOPE>'\n  [possible values: "
                     "environment, project, organisation]\n\n  tip: a similar value exists: "
                     "'organisation'")),
        rejected("shell_case", {"zor", "completions", "BASH"},
                 error_without_usage(
                     "invalid value 'BASH' for '<SHELL>'\n  [possible values: bash, elvish, fish, "
                     "powershell, zsh]")),
        rejected("shell_unknown", {"zor", "completions", "sh"},
                 error_without_usage(
                     "invalid value 'sh' for '<SHELL>'\n  [possible values: bash, elvish, fish, "
                     "powershell, zsh]")),
        rejected("shell_suggestion", {"zor", "completions", "fsh"},
                 error_without_usage(
                     "invalid value 'fsh' for '<SHELL>'\n  [possible values: bash, elvish, fish, "
                     "powershell, zsh]\n\n  tip: a similar value exists: 'fish'")),
        rejected(
            "action_exact_case", {"zor", "git-aggregate", "Aggregate"},
            error_without_usage(
                "invalid value 'Aggregate' for '[ACTION]'\n  [possible values: aggregate, "
                "show-closed-prs, show-all-prs]\n\n  tip: a similar value exists: 'aggregate'")),
        rejected("action_more_similar_wins", {"zor", "git-aggregate", "show-closed-pr"},
                 error_without_usage(
                     "invalid value 'show-closed-pr' for '[ACTION]'\n  [possible values: "
                     "aggregate, show-closed-prs, show-all-prs]\n\n  tip: a similar value exists: "
                     "'show-closed-prs'")),
        rejected("action_show_all", {"zor", "git-aggregate", "show-all"},
                 error_without_usage(
                     "invalid value 'show-all' for '[ACTION]'\n  [possible values: aggregate, "
                     "show-closed-prs, show-all-prs]\n\n  tip: a similar value exists: "
                     "'show-all-prs'")),
        rejected("log_level_suggestion", {"zor", "git-aggregate", "--log-level", "warn"},
                 error_without_usage(
                     "invalid value 'warn' for '--log-level <LOG_LEVEL>'\n  [possible values: "
                     "debug, info, warning, error]\n\n  tip: a similar value exists: 'warning'")),
        // case is ignored when matching but not when suggesting
        rejected("log_level_capitals_no_suggestion",
                 {"zor", "git-aggregate", "--log-level", "WARNIN"},
                 error_without_usage(
                     "invalid value 'WARNIN' for '--log-level <LOG_LEVEL>'\n  [possible values: "
                     "debug, info, warning, error]")),
        rejected(
            "missing_value_last", {"zor", "verdict", "add", "42", "--kind"},
            error_without_usage("a value is required for '--kind <KIND>' but none was supplied" +
                                std::string(kKindValues))),
        rejected(
            "missing_value_before_option",
            {"zor", "verdict", "add", "42", "--kind", "--reason", "x"},
            error_without_usage("a value is required for '--kind <KIND>' but none was supplied" +
                                std::string(kKindValues))),
        rejected(
            "missing_value_before_escape", {"zor", "verdict", "add", "--kind", "--", "42"},
            error_without_usage("a value is required for '--kind <KIND>' but none was supplied" +
                                std::string(kKindValues))),
        rejected(
            "pending_config_before_help", {"zor", "-c", "--help"},
            error_without_usage("a value is required for '--config <FILE>' but none was supplied")),
        rejected(
            "empty_path_token", {"zor", "-c", "", "lock"},
            error_without_usage("a value is required for '--config <FILE>' but none was supplied")),
        rejected(
            "empty_path_attached", {"zor", "--config=", "lock"},
            error_without_usage("a value is required for '--config <FILE>' but none was supplied")),
        rejected(
            "empty_path_cluster", {"zor", "-c=", "lock"},
            error_without_usage("a value is required for '--config <FILE>' but none was supplied")),
        rejected(
            "empty_drop_in_lock", {"zor", "git-aggregate", "--lock="},
            error_without_usage("a value is required for '--lock <FILE>' but none was supplied")),
        rejected("empty_lint_path", {"zor", "lint", "a", ""},
                 error_without_usage("a value is required for '[PATHS]...' but none was supplied")),
        // the value is checked when the next option commits it
        rejected("kind_committed_by_next_option",
                 {"zor", "verdict", "add", "1", "--kind", "bogus", "--reason", "x"},
                 error_without_usage("invalid value 'bogus' for '--kind <KIND>'" +
                                     std::string(kKindValues))),
        rejected("short_option_last", {"zor", "lock", "-j"},
                 error_without_usage("a value is required for '--jobs <N>' but none was supplied")),
        rejected("scope_case",
                 {"zor", "verdict", "add", "7", "--kind", "superseded", "--reason", "d", "--scope",
                  "Project"},
                 error_without_usage(
                     "invalid value 'Project' for '--scope <SCOPE>'\n  [possible values: "
                     "environment, project, organisation]\n\n  tip: a similar value exists: "
                     "'project'")),
    };
}

// The bogus value of --kind is worth comparing with unknown_after_bad_value in the option table. A
// valid option after it, here --reason, makes the parser check the waiting value and report it. An
// unknown option is reported itself, before that check happens. Moving the check to the moment the
// value is read would keep this table passing and break the other row.
INSTANTIATE_TEST_SUITE_P(InvalidValue, Rejected, ::testing::ValuesIn(invalid_value_cases()),
                         CaseName{});

// Integer values: the parser's own message follows the sentence; no usage.
std::vector<Case> value_validation_cases() {
    // The number may have one leading plus at most and is not trimmed, so "+", "++1" and " 4" all
    // fail on a digit. The smallest value in the rows that is too large is 18446744073709551616,
    // which is 2 to the power 64, one more than an unsigned 64-bit integer can hold. An empty
    // attached value reaches the integer parser and gets its message, not the "value is required"
    // text that an empty path gets. An attached "-1" or "-5" also reaches it, whereas "-j -1" in
    // two tokens is an unknown option.
    return {
        rejected("jobs_letter", {"zor", "-j", "x", "lint"},
                 error_without_usage(
                     "invalid value 'x' for '--jobs <N>': invalid digit found in string")),
        rejected("jobs_trailing_letter", {"zor", "git-aggregate", "-j", "4x"},
                 error_without_usage(
                     "invalid value '4x' for '--jobs <N>': invalid digit found in string")),
        rejected("jobs_negative_attached", {"zor", "--jobs=-1", "lock"},
                 error_without_usage(
                     "invalid value '-1' for '--jobs <N>': invalid digit found in string")),
        rejected("jobs_plus_only", {"zor", "-j", "+", "lock"},
                 error_without_usage(
                     "invalid value '+' for '--jobs <N>': invalid digit found in string")),
        rejected("jobs_two_signs", {"zor", "-j", "++1", "lock"},
                 error_without_usage(
                     "invalid value '++1' for '--jobs <N>': invalid digit found in string")),
        rejected("jobs_leading_blank", {"zor", "-j", " 4", "lock"},
                 error_without_usage(
                     "invalid value ' 4' for '--jobs <N>': invalid digit found in string")),
        rejected("jobs_empty", {"zor", "--jobs=", "lock"},
                 error_without_usage(
                     "invalid value '' for '--jobs <N>': cannot parse integer from empty string")),
        rejected("jobs_too_large", {"zor", "-j", "18446744073709551616", "lock"},
                 error_without_usage(
                     "invalid value '18446744073709551616' for '--jobs <N>': number too large to "
                     "fit in target type")),
        rejected("jobs_drop_in_too_large",
                 {"zor", "git-aggregate", "--jobs", "99999999999999999999"},
                 error_without_usage(
                     "invalid value '99999999999999999999' for '--jobs <N>': number too large to "
                     "fit in target type")),
        rejected("max_prs", {"zor", "bot", "run", "--max-prs=x"},
                 error_without_usage(
                     "invalid value 'x' for '--max-prs <N>': invalid digit found in string")),
        rejected("jobs_negative_in_cluster", {"zor", "-j-5", "lock"},
                 error_without_usage(
                     "invalid value '-5' for '--jobs <N>': invalid digit found in string")),
    };
}

// The rows give the number to the root, to the drop-in command git-aggregate and to bot run, and
// expect the same messages from each. In the two root rows where the command is lint or lock and
// the value is "x" or "+", nothing else on the line is wrong, so the message comes from the
// integer parser alone.
INSTANTIATE_TEST_SUITE_P(ValueValidation, Rejected, ::testing::ValuesIn(value_validation_cases()),
                         CaseName{});

// A flag takes no value, so anything after an equal sign is one too many. The sign alone is
// enough: "--verbose=" is rejected with an empty pair of quotes in the text. This is the reverse
// of --config, where an empty value counts as none supplied. Even --help is held to this, and
// "--help=x" reports the error instead of printing the help.
std::vector<Case> too_many_values_cases() {
    // The usage holds the flags given so far and ends with the offending one, so "lock --check
    // --update=no" shows both --check and --update, without their values and without [OPTIONS]. A
    // counter is written with three dots, both in the sentence and in the usage. When the error is
    // at the root, <COMMAND> stays in the usage although lock follows on the line, because parsing
    // stopped before it got there.
    return {
        rejected(
            "flag_with_value", {"zor", "lock", "--offline=yes"},
            error_with_usage("unexpected value 'yes' for '--offline' found; no more were expected",
                             "Usage: zor lock --offline")),
        rejected(
            "own_flag_with_value", {"zor", "lock", "--check", "--update=no"},
            error_with_usage("unexpected value 'no' for '--update' found; no more were expected",
                             "Usage: zor lock --check --update")),
        rejected(
            "counter_with_value", {"zor", "--verbose=3", "lock"},
            error_with_usage("unexpected value '3' for '--verbose...' found; no more were expected",
                             "Usage: zor --verbose... <COMMAND>")),
        rejected(
            "counter_empty_value_in_context", {"zor", "lock", "--check", "--verbose="},
            error_with_usage("unexpected value '' for '--verbose...' found; no more were expected",
                             "Usage: zor lock --check --verbose...")),
        rejected("help_with_value", {"zor", "lock", "--help=x"},
                 error_with_usage("unexpected value 'x' for '--help' found; no more were expected",
                                  "Usage: zor lock --help")),
    };
}

INSTANTIATE_TEST_SUITE_P(TooManyValues, Rejected, ::testing::ValuesIn(too_many_values_cases()),
                         CaseName{});

// Two conflicting arguments: the usage keeps the offending one and drops the
// one it conflicts with, as `zor lock --check --update` shows `zor lock --check`.
std::vector<Case> conflict_cases() {
    // One conflicting argument is named within the sentence; two are put on lines of their own
    // after "cannot be used with:". The usage drops those conflicts and keeps the rest. In
    // first_in_order_given, --no-refresh is named first and conflicts with --fresh alone, so
    // --fresh is dropped, while --json and --offline stay, even though --offline conflicts with
    // --fresh as well. A required positional such as <MODULES>... is still shown. With a conflict
    // both at the root and in lock, the one in lock is reported.
    return {
        rejected("lock_check_update", {"zor", "lock", "--check", "--update"},
                 error_with_usage("the argument '--check' cannot be used with '--update'",
                                  "Usage: zor lock --check")),
        rejected("lock_update_check", {"zor", "lock", "--update", "--check"},
                 error_with_usage("the argument '--update' cannot be used with '--check'",
                                  "Usage: zor lock --update")),
        rejected("fresh_offline", {"zor", "--fresh", "--offline", "lock"},
                 error_with_usage("the argument '--fresh' cannot be used with '--offline'",
                                  "Usage: zor --fresh <COMMAND>")),
        rejected("offline_fresh", {"zor", "--offline", "--fresh", "lock"},
                 error_with_usage("the argument '--offline' cannot be used with '--fresh'",
                                  "Usage: zor --offline <COMMAND>")),
        rejected("fresh_with_two", {"zor", "--fresh", "--offline", "--no-refresh", "lint"},
                 error_with_usage(
                     "the argument '--fresh' cannot be used with:\n  --offline\n  --no-refresh",
                     "Usage: zor --fresh <COMMAND>")),
        rejected("verbose_quiet", {"zor", "-v", "-q", "lock"},
                 error_with_usage("the argument '--verbose...' cannot be used with '--quiet'",
                                  "Usage: zor --verbose... <COMMAND>")),
        // the second -v moves the counter's entry behind quiet's
        rejected("verbose_quiet_verbose", {"zor", "-v", "-q", "-v", "lock"},
                 error_with_usage("the argument '--quiet' cannot be used with '--verbose...'",
                                  "Usage: zor --quiet <COMMAND>")),
        rejected("conflict_in_subcommand", {"zor", "lock", "--quiet", "-v"},
                 error_with_usage("the argument '--quiet' cannot be used with '--verbose...'",
                                  "Usage: zor lock --quiet")),
        rejected("yes_dry_run", {"zor", "promote", "mod", "--yes", "--dry-run"},
                 error_with_usage("the argument '--yes' cannot be used with '--dry-run'",
                                  "Usage: zor promote --yes <MODULES>...")),
        rejected("dry_run_yes", {"zor", "promote", "mod", "--dry-run", "--yes"},
                 error_with_usage("the argument '--dry-run' cannot be used with '--yes'",
                                  "Usage: zor promote --dry-run <MODULES>...")),
        // the first given argument that has a conflict is named, in the order given
        rejected("first_in_order_given",
                 {"zor", "--no-refresh", "--json", "--offline", "--fresh", "lock"},
                 error_with_usage("the argument '--no-refresh' cannot be used with '--fresh'",
                                  "Usage: zor --no-refresh --json --offline <COMMAND>")),
        rejected("subcommand_before_root",
                 {"zor", "--fresh", "--offline", "lock", "--check", "--update"},
                 error_with_usage("the argument '--check' cannot be used with '--update'",
                                  "Usage: zor lock --check")),
    };
}

// Several pairs are run in both orders: --check with --update, --fresh with --offline, --yes with
// --dry-run. The option given first has to be the subject of the sentence and the one kept in the
// usage, so a parser that named them in a fixed order would fail one half of each pair.
INSTANTIATE_TEST_SUITE_P(Conflict, Rejected, ::testing::ValuesIn(conflict_cases()), CaseName{});

// Giving a plain flag twice is an error just like giving an option with a value twice, whether the
// values differ or not. The counter is the exception: -v may be repeated, and rows in the conflict
// and missing-argument tables do so and get past this check. A row here must therefore use an
// argument that takes a single occurrence.
std::vector<Case> repeated_cases() {
    // These errors show the general usage, with nothing of what was given: "promote m --yes --yes"
    // ends in "[OPTIONS] [MODULES]...", with the modules in square brackets, where a conflict on
    // the same command shows "--yes <MODULES>...". The sentence names an option together with its
    // placeholder, '--jobs <N>', and a flag by its name alone. The rows in subcommands supply the
    // required arguments too, so that the repetition is the one thing wrong.
    return {
        rejected("option_twice_at_root", {"zor", "-j", "2", "-j", "3", "lock"},
                 error_with_usage("the argument '--jobs <N>' cannot be used multiple times",
                                  kRootUsage)),
        rejected(
            "flag_twice_at_root", {"zor", "--offline", "--offline", "lock"},
            error_with_usage("the argument '--offline' cannot be used multiple times", kRootUsage)),
        rejected("option_twice_in_subcommand",
                 {"zor", "verdict", "add", "42", "--kind", "superseded", "--reason", "a",
                  "--reason", "b"},
                 error_with_usage("the argument '--reason <REASON>' cannot be used multiple times",
                                  kVerdictAddUsage)),
        rejected("to_twice",
                 {"zor", "port", "addon", "sale", "--from", "16.0", "--to", "17.0", "--to", "18.0"},
                 error_with_usage(
                     "the argument '--to <SERIES>' cannot be used multiple times",
                     "Usage: zor port addon [OPTIONS] --from <SERIES> --to <SERIES> <ADDON>")),
        rejected("env_twice", {"zor", "dashboard", "--env", "a", "--env", "b"},
                 error_with_usage("the argument '--env <ENV>' cannot be used multiple times",
                                  "Usage: zor dashboard [OPTIONS]")),
        rejected("yes_twice", {"zor", "promote", "m", "--yes", "--yes"},
                 error_with_usage("the argument '--yes' cannot be used multiple times",
                                  "Usage: zor promote [OPTIONS] [MODULES]..."))};
}

INSTANTIATE_TEST_SUITE_P(Repeated, Rejected, ::testing::ValuesIn(repeated_cases()), CaseName{});

// Missing required arguments: the missing forms, options first, then the
// in-context usage of the given arguments in their stored order and the
// missing ones.
std::vector<Case> missing_required_cases() {
    // A given argument leaves the list of missing ones but stays in the usage: "verdict add 42
    // --kind superseded" lists --reason alone, yet the usage has all three. The usage puts
    // required options first, other given options next and positionals last, and has no [OPTIONS].
    // With "-v --json -v" the stored order goes from verbose, json to json, verbose. In "env diff
    // staging" the one token fills <A>, so <B> is missing. For dev, giving --restore is what makes
    // <PACKAGE> required in this row.
    return {
        rejected("reason", {"zor", "verdict", "add", "42", "--kind", "superseded"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --reason <REASON>",
                     kVerdictAddInContext)),
        rejected(
            "kind", {"zor", "verdict", "add", "42", "--reason", "dup"},
            error_with_usage("the following required arguments were not provided:\n  --kind <KIND>",
                             kVerdictAddInContext)),
        rejected("id", {"zor", "verdict", "add", "--kind", "superseded", "--reason", "dup"},
                 error_with_usage("the following required arguments were not provided:\n  <ID>",
                                  kVerdictAddInContext)),
        rejected("kind_and_reason", {"zor", "verdict", "add", "42"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --kind <KIND>\n  "
                     "--reason <REASON>",
                     kVerdictAddInContext)),
        rejected("all_three", {"zor", "port", "addon"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --from <SERIES>\n  "
                     "--to <SERIES>\n  <ADDON>",
                     "Usage: zor port addon --from <SERIES> --to <SERIES> <ADDON>")),
        // given options follow the required ones in the order the result keeps them:
        // the second -v moved verbose behind json
        rejected(
            "given_options_in_stored_order", {"zor", "verdict", "add", "-v", "--json", "-v", "42"},
            error_with_usage(
                "the following required arguments were not provided:\n  --kind <KIND>\n  "
                "--reason <REASON>",
                "Usage: zor verdict add --kind <KIND> --reason <REASON> --json --verbose... <ID>")),
        rejected(
            "modules", {"zor", "promote"},
            error_with_usage("the following required arguments were not provided:\n  <MODULES>...",
                             "Usage: zor promote <MODULES>...")),
        rejected(
            "modules_with_other_options", {"zor", "promote", "--from", "staging", "--to", "prod"},
            error_with_usage("the following required arguments were not provided:\n  <MODULES>...",
                             "Usage: zor promote --from <ENV> --to <ENV> <MODULES>...")),
        rejected(
            "package_through_restore", {"zor", "dev", "--restore"},
            error_with_usage("the following required arguments were not provided:\n  <PACKAGE>",
                             "Usage: zor dev --restore <PACKAGE>")),
        rejected("target", {"zor", "upgrade"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --target <SERIES>",
                     "Usage: zor upgrade --target <SERIES>")),
        rejected("from_list", {"zor", "port", "sweep", "--to", "18.0"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --from <SERIES>",
                     "Usage: zor port sweep --to <SERIES> --from <SERIES>")),
        rejected("second_environment", {"zor", "env", "diff", "staging"},
                 error_with_usage("the following required arguments were not provided:\n  <B>",
                                  "Usage: zor env diff <A> <B>")),
        rejected("public_reason", {"zor", "verdict", "upstream", "7"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --public-reason "
                     "<PUBLIC_REASON>",
                     "Usage: zor verdict upstream --public-reason <PUBLIC_REASON> <ID>")),
        rejected("host", {"zor", "auth", "login"},
                 error_with_usage("the following required arguments were not provided:\n  <HOST>",
                                  "Usage: zor auth login <HOST>")),
        rejected("add_argument", {"zor", "add"},
                 error_with_usage("the following required arguments were not provided:\n  <SPEC>",
                                  "Usage: zor add <SPEC>")),
        rejected("shell", {"zor", "completions"},
                 error_with_usage("the following required arguments were not provided:\n  <SHELL>",
                                  "Usage: zor completions <SHELL>")),
        rejected("all_of_verdict_add", {"zor", "verdict", "add"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --kind <KIND>\n  "
                     "--reason <REASON>\n  <ID>",
                     kVerdictAddInContext)),
        rejected("given_global_in_usage",
                 {"zor", "verdict", "add", "42", "--json", "--kind", "declined"},
                 error_with_usage(
                     "the following required arguments were not provided:\n  --reason <REASON>",
                     "Usage: zor verdict add --kind <KIND> --reason <REASON> --json <ID>")),
        rejected(
            "series_of_port_pr", {"zor", "port", "pr", "OCA/contract#1476"},
            error_with_usage("the following required arguments were not provided:\n  --to <SERIES>",
                             "Usage: zor port pr --to <SERIES> <PR>")),
        rejected(
            "given_counter_twice", {"zor", "verdict", "add", "-v", "--json", "-v"},
            error_with_usage(
                "the following required arguments were not provided:\n  --kind <KIND>\n  "
                "--reason <REASON>\n  <ID>",
                "Usage: zor verdict add --kind <KIND> --reason <REASON> --json --verbose... <ID>")),
    };
}

// The rows given_options_in_stored_order and given_counter_twice differ by the token 42 alone.
// Without it, <ID> joins the missing list, but the usage line is the same in both, since a
// required argument is shown there whether it was given or not. A change to how the usage is built
// should leave these two equal.
INSTANTIATE_TEST_SUITE_P(MissingRequired, Rejected, ::testing::ValuesIn(missing_required_cases()),
                         CaseName{});

// Each row gives its command at least one option and then no subcommand. A token after an option
// that takes a value is that value: x belongs to -C in the auth row, and so it is not reported as
// an unrecognized subcommand. The text names the whole path in quotes, as 'zor verdict', where it
// was that command that lacked a subcommand.
std::vector<Case> missing_subcommand_cases() {
    // The bracketed list comes in a fixed order and ends with help at both levels. For the root it
    // is the shared constant, so a new root subcommand changes one place and shows up in three
    // rows. The lists of verdict, port, env and auth are written out here and must be changed in
    // this table when those commands gain or lose a subcommand. The usage is the general one and
    // does not repeat the options given.
    return {
        rejected("root_after_flag", {"zor", "--json"},
                 error_with_usage("'zor' requires a subcommand but one was not provided\n  " +
                                      std::string(kRootSubcommandList),
                                  kRootUsage)),
        rejected("root_after_counter", {"zor", "-v"},
                 error_with_usage("'zor' requires a subcommand but one was not provided\n  " +
                                      std::string(kRootSubcommandList),
                                  kRootUsage)),
        // "verdict" is the value of --config, so no subcommand was named
        rejected("root_name_taken_as_value", {"zor", "-c", "verdict"},
                 error_with_usage("'zor' requires a subcommand but one was not provided\n  " +
                                      std::string(kRootSubcommandList),
                                  kRootUsage)),
        rejected(
            "verdict", {"zor", "verdict", "--json"},
            error_with_usage(
                "'zor verdict' requires a subcommand but one was not provided\n  [subcommands: "
                "add, list, show, revoke, upstream, sync, help]",
                "Usage: zor verdict [OPTIONS] <COMMAND>")),
        rejected(
            "port", {"zor", "port", "-q"},
            error_with_usage(
                "'zor port' requires a subcommand but one was not provided\n  [subcommands: pr, "
                "addon, sweep, help]",
                "Usage: zor port [OPTIONS] <COMMAND>")),
        rejected(
            "env", {"zor", "env", "--offline"},
            error_with_usage(
                "'zor env' requires a subcommand but one was not provided\n  [subcommands: diff, "
                "help]",
                "Usage: zor env [OPTIONS] <COMMAND>")),
        rejected("auth", {"zor", "auth", "-C", "x"},
                 error_with_usage(
                     "'zor auth' requires a subcommand but one was not provided\n  [subcommands: "
                     "login, logout, status, help]",
                     "Usage: zor auth [OPTIONS] <COMMAND>"))};
}

INSTANTIATE_TEST_SUITE_P(MissingSubcommand, Rejected,
                         ::testing::ValuesIn(missing_subcommand_cases()), CaseName{});

// Text arguments must be valid UTF-8; paths need not be.
std::vector<Case> invalid_utf8_cases() {
    // The result depends on where the bad bytes stand. In free text or a number the whole line is
    // rejected with one fixed sentence. In a value list, a subcommand name or an option name the
    // usual error appears, with U+FFFD, the bytes EF BF BD, in place of the bad byte. "pro\xc3" is
    // bad because C3 opens a two-byte sequence that never comes. In a cluster the whole rest is
    // shown from the bad byte on. A hex escape swallows any hex digits after it, so a letter from
    // a to f or a digit behind one needs a split literal.
    return {
        rejected("positional_text",
                 {"zor", "verdict", "add", "\xff", "--kind", "superseded", "--reason", "x"},
                 error_with_usage("invalid UTF-8 was detected in one or more arguments",
                                  kVerdictAddUsage)),
        rejected("option_text", {"zor", "dashboard", "--env", "pro\xc3"},
                 error_with_usage("invalid UTF-8 was detected in one or more arguments",
                                  "Usage: zor dashboard [OPTIONS]")),
        rejected(
            "integer", {"zor", "-j", "\xff", "lock"},
            error_with_usage("invalid UTF-8 was detected in one or more arguments", kRootUsage)),
        rejected("drop_in_dirmatch", {"zor", "git-aggregate", "-d", "\xfe"},
                 error_with_usage("invalid UTF-8 was detected in one or more arguments",
                                  "Usage: zor git-aggregate [OPTIONS] [ACTION]")),
        // a value list shows the text with the bad byte replaced
        rejected("value_list", {"zor", "dashboard", "--format", "t\xff"},
                 error_without_usage(
                     "invalid value 't\xEF\xBF\xBD' for '--format <FORMAT>'\n  [possible values: "
                     "table, tui, markdown]")),
        rejected("subcommand_name", {"zor", "\xff"},
                 error_with_usage("unrecognized subcommand '\xEF\xBF\xBD'", kRootUsage)),
        rejected("short_cluster", {"zor", "-v\xff"},
                 error_with_usage("unexpected argument '-\xEF\xBF\xBD' found", kRootUsage)),
        rejected("short_cluster_rest", {"zor", "-q\xffx"},
                 error_with_usage("unexpected argument '-\xEF\xBF\xBDx' found", kRootUsage)),
        rejected("show_positional", {"zor", "verdict", "show", "\xc3"},
                 error_with_usage("invalid UTF-8 was detected in one or more arguments",
                                  "Usage: zor verdict show [OPTIONS] <ID>")),
        rejected("max_prs", {"zor", "bot", "run", "--max-prs", "\xff"},
                 error_with_usage("invalid UTF-8 was detected in one or more arguments",
                                  "Usage: zor bot run [OPTIONS]")),
        rejected("stray_token", {"zor", "verdict", "list", "a\xff"},
                 error_with_usage("unexpected argument 'a\xEF\xBF\xBD' found",
                                  "Usage: zor verdict list [OPTIONS]")),
        rejected("option_name", {"zor", "--\xff"},
                 error_with_usage("unexpected argument '--\xEF\xBF\xBD' found", kRootUsage)),
        // the attached value is not part of the name shown
        rejected("option_name_with_value", {"zor", "lock", "--\xfe=1"},
                 error_with_usage("unexpected argument '--\xEF\xBF\xBD' found",
                                  "Usage: zor lock [OPTIONS]")),
        rejected("short_cluster_rest_escape_tip", {"zor", "verdict", "show", "-\xffqz"},
                 error_with_usage("unexpected argument '-\xEF\xBF\xBDqz' found\n\n  tip: to pass "
                                  "'-\xEF\xBF\xBDqz' as a value, use '-- -\xEF\xBF\xBDqz'",
                                  "Usage: zor verdict show [OPTIONS] <ID>")),
    };
}

// The bad bytes stand in the argument vectors only; the expected texts hold their replacement, and
// the row names are plain letters because they become test names. A row that expected the raw byte
// back on standard error would fail, as the streams are compared byte for byte.
INSTANTIATE_TEST_SUITE_P(InvalidUtf8, Rejected, ::testing::ValuesIn(invalid_utf8_cases()),
                         CaseName{});

}  // namespace
}  // namespace zor_e2e
