// Command lines parsed against the real zor tree: the values each level ends
// with (after the global values are shared), or the error kind with its
// exact context items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/root.hpp"
#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"

namespace {

using cmdline::ContextKind;
using cmdline::ContextValue;
using cmdline::Error;
using cmdline::ErrorKind;
using cmdline::ParseResult;
using cmdline::Source;
using Names = std::vector<std::string_view>;
using Texts = std::vector<std::string>;
using Occurrences = std::vector<Texts>;

// U+FFFD, what an invalid byte sequence becomes when a token is shown.
const std::string replacement = "\xEF\xBF\xBD";

std::variant<ParseResult, Error> parse(const Texts& tokens,
                                       std::optional<std::string> bin_name = "zor") {
    cmdline::Command root = zor::root_command();
    root.bin_name = std::move(bin_name);
    return cmdline::parse_args(root, tokens);
}

// ---------------------------------------------------------------------------
// Expectations.

struct Entry {
    Names path;  // the chosen subcommands from the root down to the level
    std::string_view id;
    Source source;
    Occurrences occurrences;              // raw texts
    std::optional<std::uint64_t> number;  // the typed value of the first value
};

Entry given(Names path, std::string_view id, Occurrences occurrences,
            std::optional<std::uint64_t> number = std::nullopt) {
    return {std::move(path), id, Source::command_line, std::move(occurrences), number};
}

Entry defaulted(Names path, std::string_view id, std::string value,
                std::optional<std::uint64_t> number = std::nullopt) {
    return {std::move(path), id, Source::default_value, {{std::move(value)}}, number};
}

struct Absent {
    Names path;
    std::string_view id;
};

struct Success {
    Success(Names chain_, std::vector<Entry> entries_, std::vector<Absent> absent_ = {})
        : chain(std::move(chain_)), entries(std::move(entries_)), absent(std::move(absent_)) {}
    Names chain;
    std::vector<Entry> entries;
    std::vector<Absent> absent;  // ids that must have no entry
};

using Context = std::vector<std::pair<ContextKind, ContextValue>>;

struct Failure {
    ErrorKind kind;
    Context context;
    std::optional<std::string> cause;
    Texts text_has;    // pieces of the full text (help page, version)
    Texts text_lacks;  // pieces that must not be in it
};

struct Case {
    const char* label;
    Texts tokens;
    std::variant<Success, Failure> expected;
};

// The command line of a case, shortened for the long ones.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    out << "zor";
    const std::size_t shown = std::min<std::size_t>(c.tokens.size(), 12);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string& token = c.tokens[i];
        if (token.size() <= 40)
            out << " '" << token << "'";
        else
            out << " '" << token.substr(0, 20) << "...' (" << token.size() << " bytes)";
    }
    if (shown < c.tokens.size()) out << " ... (" << c.tokens.size() << " tokens)";
    return out;
}

// Context item makers, named for the item.
std::pair<ContextKind, ContextValue> arg(std::string text) {
    return {ContextKind::offending_arg, std::move(text)};
}
std::pair<ContextKind, ContextValue> missing(Texts forms) {
    return {ContextKind::offending_arg, std::move(forms)};
}
std::pair<ContextKind, ContextValue> prior(std::string text) {
    return {ContextKind::prior_args, std::move(text)};
}
std::pair<ContextKind, ContextValue> sub(std::string text) {
    return {ContextKind::offending_subcommand, std::move(text)};
}
std::pair<ContextKind, ContextValue> valid_subs(Texts names) {
    return {ContextKind::valid_subcommands, std::move(names)};
}
std::pair<ContextKind, ContextValue> value(std::string text) {
    return {ContextKind::offending_value, std::move(text)};
}
std::pair<ContextKind, ContextValue> valid(Texts names) {
    return {ContextKind::valid_values, std::move(names)};
}
std::pair<ContextKind, ContextValue> similar_subs(Texts names) {
    return {ContextKind::suggested_subcommands, std::move(names)};
}
std::pair<ContextKind, ContextValue> similar_arg(std::string text) {
    return {ContextKind::suggested_arg, std::move(text)};
}
std::pair<ContextKind, ContextValue> similar_value(std::string text) {
    return {ContextKind::suggested_value, std::move(text)};
}
std::pair<ContextKind, ContextValue> tips(Texts lines) {
    return {ContextKind::tips, std::move(lines)};
}
std::pair<ContextKind, ContextValue> usage(std::string text) {
    return {ContextKind::usage, std::move(text)};
}

Failure fails(ErrorKind kind, Context context, std::optional<std::string> cause = std::nullopt) {
    return {kind, std::move(context), std::move(cause), {}, {}};
}

Failure shows(ErrorKind kind, Texts has, Texts lacks = {}) {
    return {kind, {}, std::nullopt, std::move(has), std::move(lacks)};
}

const Texts root_subcommands = {
    "aggregate", "lock",    "vendor",      "build",         "verify",    "dev",     "add",
    "drop",      "import",  "export",      "git-aggregate", "dashboard", "status",  "track",
    "suggest",   "verdict", "check-deps",  "sniff",         "stats",     "upgrade", "port",
    "promote",   "env",     "bot",         "sync",          "daemon",    "cache",   "lint",
    "doctor",    "auth",    "completions", "help"};
const Texts kinds = {"not-applicable", "not-needed", "superseded", "already-present",
                     "declined",       "not-wanted", "deferred"};
const Texts formats = {"table", "tui", "markdown"};
const Texts shells = {"bash", "elvish", "fish", "powershell", "zsh"};
const Texts actions = {"aggregate", "show-closed-prs", "show-all-prs"};
const Texts log_levels = {"debug", "info", "warning", "error"};

const std::string root_usage = "Usage: zor [OPTIONS] <COMMAND>";
const std::string add_usage =
    "Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>";
const std::string add_in_context = "Usage: zor verdict add --kind <KIND> --reason <REASON> <ID>";
const std::string root_long_about = "Aggregates pull requests, locks and vaults every commit";

Texts repeated(const std::string& token, std::size_t times) { return Texts(times, token); }

Texts with_prefix(Texts head, const Texts& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// ---------------------------------------------------------------------------
// Checking.

const ParseResult* level_at(const ParseResult& root, const Names& path) {
    const ParseResult* level = &root;
    for (std::string_view name : path) {
        if (!level->subcommand || level->subcommand->name != name) return nullptr;
        level = &level->subcommand->result;
    }
    return level;
}

std::string describe(const ContextValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "'" + *text + "'";
    if (const auto* list = std::get_if<Texts>(&value)) {
        std::string out = "[";
        for (const std::string& entry : *list) out += "'" + entry + "' ";
        return out + "]";
    }
    return std::to_string(std::get<std::int64_t>(value));
}

void check_success(const ParseResult& result, const Success& expected) {
    Names chain;
    for (const ParseResult* level = &result; level->subcommand; level = &level->subcommand->result)
        chain.push_back(level->subcommand->name);
    EXPECT_EQ(chain, expected.chain);

    for (const Entry& entry : expected.entries) {
        const ParseResult* level = level_at(result, entry.path);
        ASSERT_NE(level, nullptr) << "level of " << entry.id;
        const cmdline::MatchedArg* found = level->find(entry.id);
        ASSERT_NE(found, nullptr) << "no entry " << entry.id;
        EXPECT_EQ(found->source, entry.source) << entry.id;
        Occurrences raws;
        for (std::size_t i = 0; i < found->occurrence_count(); ++i) {
            raws.emplace_back();
            for (const cmdline::Value& v : found->occurrence(i)) raws.back().push_back(v.raw);
        }
        EXPECT_EQ(raws, entry.occurrences) << entry.id;
        if (entry.number) {
            ASSERT_FALSE(found->occurrence(0).empty());
            EXPECT_EQ(found->occurrence(0).front().number, *entry.number) << entry.id;
        }
    }
    for (const Absent& absent : expected.absent) {
        const ParseResult* level = level_at(result, absent.path);
        ASSERT_NE(level, nullptr) << "level of " << absent.id;
        EXPECT_EQ(level->find(absent.id), nullptr) << absent.id << " should have no entry";
    }
}

void check_failure(const Error& error, const Failure& expected) {
    EXPECT_EQ(error.kind, expected.kind);
    for (const auto& [kind, value] : expected.context) {
        const ContextValue* actual = error.get(kind);
        if (actual == nullptr) {
            ADD_FAILURE() << "missing context item " << int(kind) << " = " << describe(value);
            continue;
        }
        EXPECT_EQ(*actual, value) << "context item " << int(kind) << ": " << describe(*actual)
                                  << " instead of " << describe(value);
    }
    for (const auto& item : error.context) {
        const bool wanted = std::any_of(expected.context.begin(), expected.context.end(),
                                        [&](const auto& want) { return want.first == item.first; });
        EXPECT_TRUE(wanted) << "unexpected context item " << int(item.first) << " = "
                            << describe(item.second);
    }
    EXPECT_EQ(error.cause, expected.cause);
    if (expected.text_has.empty() && expected.text_lacks.empty()) return;
    ASSERT_TRUE(error.full_text.has_value());
    for (const std::string& piece : expected.text_has)
        EXPECT_NE(error.full_text->find(piece), std::string::npos) << "missing: " << piece;
    for (const std::string& piece : expected.text_lacks)
        EXPECT_EQ(error.full_text->find(piece), std::string::npos) << "unwanted: " << piece;
}

class ZorCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(ZorCommandLine, Outcome) {
    const Case& c = GetParam();
    const std::variant<ParseResult, Error> outcome = parse(c.tokens);
    if (const auto* expected = std::get_if<Success>(&c.expected)) {
        const auto* error = std::get_if<Error>(&outcome);
        ASSERT_EQ(error, nullptr) << "error kind " << int(error->kind) << ": "
                                  << cmdline::render_error_message(*error);
        check_success(std::get<ParseResult>(outcome), *expected);
        return;
    }
    const auto* result = std::get_if<ParseResult>(&outcome);
    ASSERT_EQ(result, nullptr) << "the line was accepted";
    check_failure(std::get<Error>(outcome), std::get<Failure>(c.expected));
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) { return info.param.label; }

// ---------------------------------------------------------------------------
// Values stored, defaults, counters and the sharing of global values.

INSTANTIATE_TEST_SUITE_P(
    Values, ZorCommandLine,
    ::testing::Values(
        Case{"verdict_add_full",
             {"verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
             Success{{"verdict", "add"},
                     {given({"verdict", "add"}, "id", {{"42"}}),
                      given({"verdict", "add"}, "kind", {{"superseded"}}, 2),
                      given({"verdict", "add"}, "reason", {{"dup"}})},
                     {{{"verdict", "add"}, "scope"}, {{"verdict", "add"}, "until"}}}},
        Case{"flags_and_counter_default_everywhere",
             {"lock"},
             Success{{"lock"},
                     {defaulted({}, "offline", "false", 0), defaulted({}, "verbose", "0", 0),
                      defaulted({"lock"}, "check", "false", 0),
                      defaulted({"lock"}, "quiet", "false", 0)},
                     {{{}, "project_dir"}, {{}, "config"}, {{}, "jobs"}, {{"lock"}, "jobs"}}}},
        Case{"repeated_option_at_two_levels_deeper_wins",
             {"-j", "2", "lock", "-j", "3"},
             Success{{"lock"},
                     {given({}, "jobs", {{"3"}}, 3), given({"lock"}, "jobs", {{"3"}}, 3)}}},
        Case{
            "drop_in_jobs_deeper_wins",
            {"-j", "2", "git-aggregate", "-j", "4"},
            Success{{"git-aggregate"},
                    {given({}, "jobs", {{"4"}}, 4), given({"git-aggregate"}, "jobs", {{"4"}}, 4)}}},
        Case{"command_line_beats_deeper_defaults",
             {"-j", "2", "verdict", "list"},
             Success{{"verdict", "list"},
                     {given({}, "jobs", {{"2"}}, 2), given({"verdict"}, "jobs", {{"2"}}, 2),
                      given({"verdict", "list"}, "jobs", {{"2"}}, 2)}}},
        Case{"option_after_subcommand_reaches_the_root",
             {"lock", "-v"},
             Success{{"lock"},
                     {given({}, "verbose", {{"1"}}, 1), given({"lock"}, "verbose", {{"1"}}, 1)}}},
        Case{"counter_in_one_cluster",
             {"-vvv", "lock"},
             Success{{"lock"}, {given({}, "verbose", {{"3"}}, 3)}}},
        Case{"counter_saturates_in_a_cluster",
             {std::string("-").append(300, 'v'), "lock"},
             Success{{"lock"}, {given({}, "verbose", {{"255"}}, 255)}}},
        Case{"counter_saturates_over_tokens", with_prefix(repeated("-v", 300), {"lock"}),
             Success{{"lock"},
                     {given({}, "verbose", {{"255"}}, 255),
                      given({"lock"}, "verbose", {{"255"}}, 255)}}},
        Case{"counters_are_not_added_across_levels",
             {"-v", "verdict", "-v", "list", "-v"},
             Success{{"verdict", "list"},
                     {given({}, "verbose", {{"1"}}, 1), given({"verdict"}, "verbose", {{"1"}}, 1),
                      given({"verdict", "list"}, "verbose", {{"1"}}, 1)}}},
        Case{"root_count_shared_down",
             {"-vv", "verdict", "list"},
             Success{{"verdict", "list"},
                     {given({}, "verbose", {{"2"}}, 2), given({"verdict"}, "verbose", {{"2"}}, 2),
                      given({"verdict", "list"}, "verbose", {{"2"}}, 2)}}},
        Case{"conflicting_flags_at_different_levels",
             {"--fresh", "lock", "--offline"},
             Success{{"lock"},
                     {given({}, "fresh", {{"true"}}, 1), given({}, "offline", {{"true"}}, 1),
                      given({"lock"}, "fresh", {{"true"}}, 1),
                      given({"lock"}, "offline", {{"true"}}, 1)}}},
        Case{"global_flag_at_depth",
             {"verdict", "add", "42", "--kind", "declined", "--reason", "x", "--json"},
             Success{{"verdict", "add"},
                     {given({}, "json", {{"true"}}, 1), given({"verdict"}, "json", {{"true"}}, 1),
                      given({"verdict", "add"}, "json", {{"true"}}, 1)}}},
        Case{"alias_stores_the_own_name", {"track"}, Success{{"status"}, {}}},
        Case{"empty_text_value_accepted",
             {"verdict", "add", "42", "--kind", "declined", "--reason", ""},
             Success{{"verdict", "add"}, {given({"verdict", "add"}, "reason", {{""}})}}},
        Case{"positional_list_in_two_occurrences",
             {"promote", "a", "b", "--from", "x", "c"},
             Success{{"promote"},
                     {given({"promote"}, "modules", {{"a", "b"}, {"c"}}),
                      given({"promote"}, "from", {{"x"}})}}},
        Case{"promote_full",
             {"promote", "sale_stock", "--from", "staging", "--to", "prod", "--with-code"},
             Success{
                 {"promote"},
                 {given({"promote"}, "modules", {{"sale_stock"}}),
                  given({"promote"}, "from", {{"staging"}}), given({"promote"}, "to", {{"prod"}}),
                  given({"promote"}, "with_code", {{"true"}}),
                  defaulted({"promote"}, "yes", "false")},
                 {{{"promote"}, "feature"}, {{"promote"}, "search"}}}},
        Case{"promote_feature_excuses_modules",
             {"promote", "--feature", "invoicing"},
             Success{{"promote"},
                     {given({"promote"}, "feature", {{"invoicing"}})},
                     {{{"promote"}, "modules"}}}},
        Case{"promote_search_excuses_modules",
             {"promote", "--search", ""},
             Success{
                 {"promote"}, {given({"promote"}, "search", {{""}})}, {{{"promote"}, "modules"}}}},
        Case{"lint_paths_one_occurrence",
             {"lint", "a", "b"},
             Success{{"lint"}, {given({"lint"}, "paths", {{"a", "b"}})}}},
        Case{"lint_without_paths", {"lint"}, Success{{"lint"}, {}, {{{"lint"}, "paths"}}}},
        Case{"import_default_file",
             {"import"},
             Success{{"import"},
                     {defaulted({"import"}, "file", "repos.yaml"),
                      defaulted({"import"}, "write", "false")}}},
        Case{"import_given_file",
             {"import", "other.yaml"},
             Success{{"import"}, {given({"import"}, "file", {{"other.yaml"}})}}},
        Case{"dashboard_default_format",
             {"dashboard"},
             Success{{"dashboard"},
                     {defaulted({"dashboard"}, "format", "table", 0)},
                     {{{"dashboard"}, "env"}}}},
        Case{"dashboard_json_and_format",
             {"dashboard", "--json", "--format", "tui"},
             Success{
                 {"dashboard"},
                 {given({"dashboard"}, "format", {{"tui"}}, 1), given({}, "json", {{"true"}}, 1)}}},
        Case{"dashboard_markdown",
             {"dashboard", "--format", "markdown"},
             Success{{"dashboard"}, {given({"dashboard"}, "format", {{"markdown"}}, 2)}}},
        Case{"dev_alone",
             {"dev"},
             Success{{"dev"}, {defaulted({"dev"}, "restore", "false")}, {{{"dev"}, "package"}}}},
        Case{
            "dev_restore_after_package",
            {"dev", "pkg", "--restore"},
            Success{{"dev"},
                    {given({"dev"}, "package", {{"pkg"}}), given({"dev"}, "restore", {{"true"}})}}},
        Case{
            "dev_restore_before_package",
            {"dev", "--restore", "pkg"},
            Success{{"dev"},
                    {given({"dev"}, "package", {{"pkg"}}), given({"dev"}, "restore", {{"true"}})}}},
        Case{"lock_check_with_auto_update",
             {"lock", "--check", "--auto-update"},
             Success{{"lock"},
                     {given({"lock"}, "check", {{"true"}}),
                      given({"lock"}, "auto_update", {{"true"}})}}},
        Case{"daemon_status", {"daemon", "status"}, Success{{"daemon", "status"}, {}}},
        Case{"verdict_until_any_text",
             {"verdict", "add", "42", "--kind", "deferred", "--reason", "later", "--until",
              "tomorrow"},
             Success{{"verdict", "add"}, {given({"verdict", "add"}, "until", {{"tomorrow"}})}}},
        Case{"verdict_scope",
             {"verdict", "add", "7", "--kind", "superseded", "--reason", "dup", "--scope",
              "project"},
             Success{{"verdict", "add"}, {given({"verdict", "add"}, "scope", {{"project"}}, 1)}}},
        Case{"verdict_upstream_open_pr",
             {"verdict", "upstream", "7", "--public-reason", "fixed", "--open-pr"},
             Success{{"verdict", "upstream"},
                     {given({"verdict", "upstream"}, "open_pr", {{"true"}})}}},
        Case{"port_pr",
             {"port", "pr", "OCA/contract#1476", "--to", "18.0"},
             Success{{"port", "pr"},
                     {given({"port", "pr"}, "pr", {{"OCA/contract#1476"}}),
                      defaulted({"port", "pr"}, "open_pr", "false")}}},
        Case{"port_sweep_repeated_from",
             {"port", "sweep", "--to", "18.0", "--from", "16.0", "--from", "17.0"},
             Success{{"port", "sweep"}, {given({"port", "sweep"}, "from", {{"16.0"}, {"17.0"}})}}},
        Case{"env_diff",
             {"env", "diff", "staging", "prod"},
             Success{{"env", "diff"},
                     {given({"env", "diff"}, "a", {{"staging"}}),
                      given({"env", "diff"}, "b", {{"prod"}})}}},
        Case{"bot_run_defaults",
             {"bot", "run"},
             Success{{"bot", "run"},
                     {defaulted({"bot", "run"}, "apply", "false")},
                     {{{"bot", "run"}, "max_prs"}}}},
        Case{"bot_run_max_prs",
             {"bot", "run", "--apply", "--max-prs", "3"},
             Success{{"bot", "run"}, {given({"bot", "run"}, "max_prs", {{"3"}}, 3)}}},
        Case{"completions_shell",
             {"completions", "zsh"},
             Success{{"completions"}, {given({"completions"}, "shell", {{"zsh"}}, 4)}}},
        Case{"auth_status", {"auth", "status"}, Success{{"auth", "status"}, {}}}),
    case_name);

// ---------------------------------------------------------------------------
// How tokens are read: attached values, clusters, the escape.

INSTANTIATE_TEST_SUITE_P(
    Tokens, ZorCommandLine,
    ::testing::Values(
        Case{"attached_short_value",
             {"-j4", "lock"},
             Success{{"lock"}, {given({}, "jobs", {{"4"}}, 4)}}},
        Case{"attached_short_value_after_equals",
             {"-j=4", "lock"},
             Success{{"lock"}, {given({}, "jobs", {{"4"}}, 4)}}},
        Case{"cluster_rest_is_the_value",
             {"-cq", "lock"},
             Success{{"lock"}, {given({}, "config", {{"q"}}), defaulted({}, "quiet", "false")}}},
        Case{"flag_then_option_in_a_cluster",
             {"-qc", "x", "lock"},
             Success{{"lock"}, {given({}, "quiet", {{"true"}}), given({}, "config", {{"x"}})}}},
        Case{"long_value_with_equals_sign",
             {"verdict", "add", "1", "--kind", "declined", "--reason=a=b"},
             Success{{"verdict", "add"}, {given({"verdict", "add"}, "reason", {{"a=b"}})}}},
        Case{"attached_value_with_dash",
             {"verdict", "add", "1", "--kind", "declined", "--reason=-x"},
             Success{{"verdict", "add"}, {given({"verdict", "add"}, "reason", {{"-x"}})}}},
        Case{"lone_dash_is_a_value",
             {"verdict", "show", "-"},
             Success{{"verdict", "show"}, {given({"verdict", "show"}, "id", {{"-"}})}}},
        Case{"lone_dash_as_option_value",
             {"verdict", "add", "1", "--kind", "declined", "--reason", "-"},
             Success{{"verdict", "add"}, {given({"verdict", "add"}, "reason", {{"-"}})}}},
        Case{"escape_lets_dashes_through",
             {"promote", "--", "-x", "--yes"},
             Success{{"promote"},
                     {given({"promote"}, "modules", {{"-x", "--yes"}}),
                      defaulted({"promote"}, "yes", "false")}}},
        Case{"escape_continues_the_occurrence",
             {"lint", "a", "--", "-b"},
             Success{{"lint"}, {given({"lint"}, "paths", {{"a", "-b"}})}}},
        Case{"option_value_suppresses_subcommand_test",
             {"-c", "lock", "lock"},
             Success{{"lock"}, {given({}, "config", {{"lock"}})}}},
        Case{"path_value_need_not_be_text",
             {"-c", "\xff", "lock"},
             Success{{"lock"},
                     {given({}, "config", {{"\xff"}}), given({"lock"}, "config", {{"\xff"}})}}},
        Case{"plus_sign_and_zeros",
             {"-j", "+8", "lock"},
             Success{{"lock"}, {given({}, "jobs", {{"+8"}}, 8)}}},
        Case{"leading_zeros",
             {"-j", "007", "lock"},
             Success{{"lock"}, {given({}, "jobs", {{"007"}}, 7)}}},
        Case{"largest_integer",
             {"-j", "18446744073709551615", "lock"},
             Success{{"lock"},
                     {given({}, "jobs", {{"18446744073709551615"}}, 18446744073709551615ull)}}}),
    case_name);

// ---------------------------------------------------------------------------
// The drop-in under git-aggregate.

INSTANTIATE_TEST_SUITE_P(
    DropIn, ZorCommandLine,
    ::testing::Values(
        Case{"defaults_also_fill_the_root",
             {"git-aggregate"},
             Success{{"git-aggregate"},
                     {defaulted({"git-aggregate"}, "action", "aggregate", 0),
                      defaulted({"git-aggregate"}, "config", "repos.yaml"),
                      defaulted({"git-aggregate"}, "jobs", "1", 1),
                      defaulted({"git-aggregate"}, "log_level", "info", 1),
                      defaulted({"git-aggregate"}, "push", "false", 0),
                      defaulted({"git-aggregate"}, "json", "false", 0),
                      defaulted({}, "config", "repos.yaml"), defaulted({}, "jobs", "1", 1)},
                     {{{"git-aggregate"}, "dirmatch"},
                      {{"git-aggregate"}, "env_file"},
                      {{"git-aggregate"}, "lock"}}}},
        Case{"root_config_fills_the_drop_in",
             {"-c", "X", "git-aggregate"},
             Success{{"git-aggregate"},
                     {given({"git-aggregate"}, "config", {{"X"}}), given({}, "config", {{"X"}})}}},
        Case{"drop_in_config_fills_the_root",
             {"git-aggregate", "-c", "Y"},
             Success{{"git-aggregate"},
                     {given({"git-aggregate"}, "config", {{"Y"}}), given({}, "config", {{"Y"}})}}},
        Case{"drop_in_config_deeper_wins",
             {"-c", "X", "git-aggregate", "-c", "Y"},
             Success{{"git-aggregate"},
                     {given({"git-aggregate"}, "config", {{"Y"}}), given({}, "config", {{"Y"}})}}},
        Case{"root_json_fills_the_drop_in",
             {"--json", "git-aggregate"},
             Success{{"git-aggregate"}, {given({"git-aggregate"}, "json", {{"true"}}, 1)}}},
        Case{"copied_globals_under_the_drop_in",
             {"git-aggregate", "-C", "somewhere", "--offline", "-v", "-v"},
             Success{{"git-aggregate"},
                     {given({}, "project_dir", {{"somewhere"}}), given({}, "offline", {{"true"}}),
                      given({}, "verbose", {{"2"}}, 2)}}},
        Case{"every_field",
             {"git-aggregate",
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
             Success{{"git-aggregate"},
                     {given({"git-aggregate"}, "action", {{"show-closed-prs"}}, 1),
                      given({"git-aggregate"}, "jobs", {{"8"}}, 8),
                      given({"git-aggregate"}, "dirmatch", {{"addons/*"}}),
                      given({"git-aggregate"}, "env_file", {{".env"}}),
                      given({"git-aggregate"}, "force", {{"true"}}),
                      given({"git-aggregate"}, "log_level", {{"ERROR"}}, 3),
                      given({"git-aggregate"}, "lock", {{"zor.lock"}}),
                      given({"git-aggregate"}, "expand_env", {{"true"}})}}},
        Case{"log_level_ignores_case",
             {"git-aggregate", "--log-level", "Warning"},
             Success{{"git-aggregate"}, {given({"git-aggregate"}, "log_level", {{"Warning"}}, 2)}}},
        Case{"action_and_log_level",
             {"git-aggregate", "show-all-prs", "--log-level", "error"},
             Success{{"git-aggregate"},
                     {given({"git-aggregate"}, "action", {{"show-all-prs"}}, 2),
                      given({"git-aggregate"}, "log_level", {{"error"}}, 3)}}},
        Case{"jobs_zero",
             {"git-aggregate", "-j", "0"},
             Success{{"git-aggregate"}, {given({"git-aggregate"}, "jobs", {{"0"}}, 0)}}},
        Case{"jobs_plus",
             {"git-aggregate", "-j", "+3"},
             Success{{"git-aggregate"}, {given({"git-aggregate"}, "jobs", {{"+3"}}, 3)}}},
        Case{"action_matched_exactly",
             {"git-aggregate", "Aggregate"},
             fails(ErrorKind::invalid_value, {arg("[ACTION]"), value("Aggregate"), valid(actions),
                                              similar_value("aggregate")})},
        Case{"action_suggestion",
             {"git-aggregate", "show-all"},
             fails(ErrorKind::invalid_value, {arg("[ACTION]"), value("show-all"), valid(actions),
                                              similar_value("show-all-prs")})},
        Case{"action_most_similar_wins",
             {"git-aggregate", "show-closed-pr"},
             fails(ErrorKind::invalid_value, {arg("[ACTION]"), value("show-closed-pr"),
                                              valid(actions), similar_value("show-closed-prs")})},
        Case{"log_level_suggestion",
             {"git-aggregate", "--log-level", "warn"},
             fails(ErrorKind::invalid_value, {arg("--log-level <LOG_LEVEL>"), value("warn"),
                                              valid(log_levels), similar_value("warning")})},
        Case{"log_level_capitals_no_suggestion",
             {"git-aggregate", "--log-level", "WARNIN"},
             fails(ErrorKind::invalid_value,
                   {arg("--log-level <LOG_LEVEL>"), value("WARNIN"), valid(log_levels)})},
        Case{"jobs_too_large",
             {"git-aggregate", "-j", "18446744073709551616"},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("18446744073709551616")},
                   "number too large to fit in target type")},
        Case{"jobs_negative",
             {"git-aggregate", "--jobs=-1"},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("-1")},
                   "invalid digit found in string")},
        Case{"jobs_only_plus",
             {"git-aggregate", "-j", "+"},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("+")},
                   "invalid digit found in string")},
        Case{"jobs_empty",
             {"git-aggregate", "--jobs="},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("")},
                   "cannot parse integer from empty string")},
        Case{"lock_path_empty",
             {"git-aggregate", "--lock="},
             fails(ErrorKind::invalid_value, {arg("--lock <FILE>"), value("")})},
        Case{"drop_in_version",
             {"git-aggregate", "--version"},
             shows(ErrorKind::display_version, {"zor-git-aggregate 0.0.1\n"})}),
    case_name);

// ---------------------------------------------------------------------------
// Help and version requests.

INSTANTIATE_TEST_SUITE_P(
    HelpAndVersion, ZorCommandLine,
    ::testing::Values(
        Case{"nothing_given",
             {},
             shows(ErrorKind::display_help_on_missing,
                   {"Tarn-native workspace manager for Odoo projects\n\n" + root_usage + "\n"},
                   {root_long_about})},
        Case{"nested_list_alone",
             {"verdict"},
             shows(ErrorKind::display_help_on_missing,
                   {"Record, list, revoke and share decisions about upstream changes\n\n"
                    "Usage: zor verdict [OPTIONS] <COMMAND>\n"})},
        Case{
            "daemon_alone",
            {"daemon"},
            shows(ErrorKind::display_help_on_missing, {"Usage: zor daemon [OPTIONS] <COMMAND>\n"})},
        Case{"short_help", {"-h"}, shows(ErrorKind::display_help, {root_usage}, {root_long_about})},
        Case{
            "long_help", {"--help"}, shows(ErrorKind::display_help, {root_usage, root_long_about})},
        Case{"help_ends_the_parse",
             {"--help", "--frob"},
             shows(ErrorKind::display_help, {root_long_about})},
        Case{"short_help_in_a_cluster",
             {"-qh"},
             shows(ErrorKind::display_help, {root_usage}, {root_long_about})},
        Case{
            "help_despite_missing_arguments",
            {"verdict", "add", "--help"},
            shows(ErrorKind::display_help, {add_usage, "Possible values:"}, {"[possible values:"})},
        Case{"short_help_of_verdict_add",
             {"verdict", "add", "-h"},
             shows(ErrorKind::display_help, {add_usage, "[possible values: not-applicable"},
                   {"Possible values:"})},
        Case{"help_subcommand_walk",
             {"help", "verdict", "add"},
             shows(ErrorKind::display_help, {add_usage, "Possible values:"})},
        Case{"help_subcommand_below",
             {"verdict", "help", "add"},
             shows(ErrorKind::display_help, {add_usage, "Possible values:"})},
        Case{"help_subcommand_alias",
             {"help", "track"},
             shows(ErrorKind::display_help, {"Usage: zor status [OPTIONS]\n"})},
        Case{"help_subcommand_alone", {"help"}, shows(ErrorKind::display_help, {root_long_about})},
        Case{"help_after_options",
             {"--json", "help"},
             shows(ErrorKind::display_help, {root_long_about})},
        Case{"help_of_help",
             {"help", "help"},
             shows(ErrorKind::display_help, {"Usage: zor help [COMMAND]...\n"})},
        Case{"help_subcommand_unknown",
             {"help", "verdict", "frob"},
             fails(ErrorKind::invalid_subcommand,
                   {sub("frob"), usage("Usage: zor verdict [OPTIONS] <COMMAND>")})},
        Case{"help_subcommand_option_like",
             {"help", "--json"},
             fails(ErrorKind::invalid_subcommand, {sub("--json"), usage(root_usage)})},
        Case{"help_subcommand_not_text",
             {"help", "\xff"},
             fails(ErrorKind::invalid_subcommand, {sub(replacement), usage(root_usage)})},
        Case{"version_short", {"-V"}, shows(ErrorKind::display_version, {"zor 0.0.1\n"})},
        Case{"version_long", {"--version"}, shows(ErrorKind::display_version, {"zor 0.0.1\n"})},
        Case{"version_of_lock",
             {"lock", "-V"},
             shows(ErrorKind::display_version, {"zor-lock 0.0.1\n"})},
        Case{"version_of_verdict_add",
             {"verdict", "add", "-V"},
             shows(ErrorKind::display_version, {"zor-verdict-add 0.0.1\n"})},
        Case{"version_through_alias",
             {"track", "-V"},
             shows(ErrorKind::display_version, {"zor-status 0.0.1\n"})},
        Case{"help_flag_with_value",
             {"lock", "--help=x"},
             fails(ErrorKind::too_many_values,
                   {value("x"), arg("--help"), usage("Usage: zor lock --help")})}),
    case_name);

// ---------------------------------------------------------------------------
// Errors while reading tokens.

INSTANTIATE_TEST_SUITE_P(
    TokenErrors, ZorCommandLine,
    ::testing::Values(
        Case{"repeated_option",
             {"-j", "2", "-j", "3", "lock"},
             fails(ErrorKind::argument_conflict,
                   {arg("--jobs <N>"), prior("--jobs <N>"), usage(root_usage)})},
        Case{"repeated_flag",
             {"--offline", "--offline", "lock"},
             fails(ErrorKind::argument_conflict,
                   {arg("--offline"), prior("--offline"), usage(root_usage)})},
        Case{"repeated_nested_option",
             {"verdict", "add", "42", "--kind", "superseded", "--reason", "a", "--reason", "b"},
             fails(ErrorKind::argument_conflict,
                   {arg("--reason <REASON>"), prior("--reason <REASON>"), usage(add_usage)})},
        Case{"repeated_to",
             {"port", "addon", "sale", "--from", "16.0", "--to", "17.0", "--to", "18.0"},
             fails(
                 ErrorKind::argument_conflict,
                 {arg("--to <SERIES>"), prior("--to <SERIES>"),
                  usage("Usage: zor port addon [OPTIONS] --from <SERIES> --to <SERIES> <ADDON>")})},
        Case{"repeated_env",
             {"dashboard", "--env", "a", "--env", "b"},
             fails(ErrorKind::argument_conflict, {arg("--env <ENV>"), prior("--env <ENV>"),
                                                  usage("Usage: zor dashboard [OPTIONS]")})},
        Case{"option_without_value_at_the_end",
             {"verdict", "add", "42", "--kind"},
             fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value(""), valid(kinds)})},
        Case{"option_followed_by_option",
             {"verdict", "add", "42", "--kind", "--reason", "x"},
             fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value(""), valid(kinds)})},
        Case{"escape_leaves_option_without_value",
             {"verdict", "add", "--kind", "--", "42"},
             fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value(""), valid(kinds)})},
        Case{"stray_token_after_escape_wins",
             {"verdict", "add", "42", "--kind", "--", "x"},
             fails(ErrorKind::unknown_argument, {arg("x"), usage(add_usage)})},
        Case{"pending_option_before_help",
             {"-c", "--help"},
             fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value(""), valid({})})},
        Case{"short_option_without_value",
             {"lock", "-j"},
             fails(ErrorKind::invalid_value, {arg("--jobs <N>"), value(""), valid({})})},
        Case{"bad_value_reported",
             {"verdict", "add", "1", "--kind", "bogus", "--reason", "x"},
             fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value("bogus"), valid(kinds)})},
        Case{"unknown_option_beats_pending_value",
             {"verdict", "add", "1", "--kind", "bogus", "--frob"},
             fails(ErrorKind::unknown_argument,
                   {arg("--frob"), tips({"to pass '--frob' as a value, use '-- --frob'"}),
                    usage(add_in_context)})},
        Case{"empty_path_value",
             {"-c", "", "lock"},
             fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value("")})},
        Case{"empty_attached_path_value",
             {"--config=", "lock"},
             fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value("")})},
        Case{"empty_cluster_path_value",
             {"-c=", "lock"},
             fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value("")})},
        Case{"flag_with_attached_value",
             {"lock", "--offline=yes"},
             fails(ErrorKind::too_many_values,
                   {value("yes"), arg("--offline"), usage("Usage: zor lock --offline")})},
        Case{"counter_with_attached_value",
             {"lock", "--check", "--verbose="},
             fails(ErrorKind::too_many_values, {value(""), arg("--verbose..."),
                                                usage("Usage: zor lock --check --verbose...")})},
        Case{"equals_sign_in_a_cluster",
             {"lock", "-q=x"},
             fails(ErrorKind::unknown_argument, {arg("-="), usage("Usage: zor lock [OPTIONS]")})},
        Case{"unknown_short_after_flag",
             {"-qx", "lock"},
             fails(ErrorKind::unknown_argument, {arg("-x"), usage(root_usage)})},
        Case{"unknown_short_with_positionals",
             {"verdict", "show", "-x"},
             fails(ErrorKind::unknown_argument,
                   {arg("-x"), tips({"to pass '-x' as a value, use '-- -x'"}),
                    usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{"negative_number_is_a_cluster",
             {"verdict", "show", "-5"},
             fails(ErrorKind::unknown_argument,
                   {arg("-5"), tips({"to pass '-5' as a value, use '-- -5'"}),
                    usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{"attached_negative_jobs",
             {"-j-5", "lock"},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("-5")},
                   "invalid digit found in string")},
        Case{"jobs_not_a_number",
             {"-j", "x", "lint"},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("x")},
                   "invalid digit found in string")},
        Case{"jobs_leading_blank",
             {"-j", " 1", "lock"},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value(" 1")},
                   "invalid digit found in string")},
        Case{"jobs_too_large",
             {"-j", "18446744073709551616", "lock"},
             fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("18446744073709551616")},
                   "number too large to fit in target type")},
        Case{"max_prs_not_a_number",
             {"bot", "run", "--max-prs=x"},
             fails(ErrorKind::value_validation, {arg("--max-prs <N>"), value("x")},
                   "invalid digit found in string")},
        Case{"deepest_level_first",
             {"-j", "x", "lock", "--frob"},
             fails(ErrorKind::unknown_argument,
                   {arg("--frob"), usage("Usage: zor lock [OPTIONS]")})},
        Case{"format_suggestion",
             {"dashboard", "--format", "tabel"},
             fails(ErrorKind::invalid_value, {arg("--format <FORMAT>"), value("tabel"),
                                              valid(formats), similar_value("table")})},
        Case{"format_case_matters",
             {"dashboard", "--format", "TABLE"},
             fails(ErrorKind::invalid_value,
                   {arg("--format <FORMAT>"), value("TABLE"), valid(formats)})},
        Case{
            "format_empty",
            {"dashboard", "--format="},
            fails(ErrorKind::invalid_value, {arg("--format <FORMAT>"), value(""), valid(formats)})},
        Case{"kind_suggestion",
             {"verdict", "add", "1", "--kind", "not_needed", "--reason", "x"},
             fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value("not_needed"),
                                              valid(kinds), similar_value("not-needed")})},
        Case{"scope_case_matters",
             {"verdict", "add", "7", "--kind", "superseded", "--reason", "d", "--scope", "Project"},
             fails(ErrorKind::invalid_value,
                   {arg("--scope <SCOPE>"), value("Project"),
                    valid({"environment", "project", "organisation"}), similar_value("project")})},
        Case{"shell_unknown",
             {"completions", "sh"},
             fails(ErrorKind::invalid_value, {arg("<SHELL>"), value("sh"), valid(shells)})},
        Case{"shell_case_matters",
             {"completions", "BASH"},
             fails(ErrorKind::invalid_value, {arg("<SHELL>"), value("BASH"), valid(shells)})}),
    case_name);

// ---------------------------------------------------------------------------
// Unknown options and stray tokens.

INSTANTIATE_TEST_SUITE_P(
    UnknownTokens, ZorCommandLine,
    ::testing::Values(
        Case{"long_option_suggestion",
             {"lock", "--chek"},
             fails(ErrorKind::unknown_argument,
                   {arg("--chek"), similar_arg("--check"), usage("Usage: zor lock --check")})},
        Case{"copied_option_suggestion",
             {"lock", "--offlin"},
             fails(ErrorKind::unknown_argument, {arg("--offlin"), similar_arg("--offline"),
                                                 usage("Usage: zor lock --offline")})},
        Case{"suggestion_with_given_arguments",
             {"verdict", "add", "42", "--kind", "superseded", "--rason", "x"},
             fails(ErrorKind::unknown_argument,
                   {arg("--rason"), similar_arg("--reason"), usage(add_in_context)})},
        Case{"suggestion_among_repeatable",
             {"port", "sweep", "--to", "18.0", "--form", "16.0"},
             fails(ErrorKind::unknown_argument,
                   {arg("--form"), similar_arg("--from"),
                    usage("Usage: zor port sweep --to <SERIES> --from <SERIES>")})},
        Case{"option_of_a_later_subcommand",
             {"--fetch-onl", "aggregate"},
             fails(ErrorKind::unknown_argument,
                   {arg("--fetch-onl"), tips({"'aggregate --fetch-only' exists"}),
                    usage(root_usage)})},
        Case{"subcommand_not_named_takes_no_part",
             {"--fetch-onl", "lock"},
             fails(ErrorKind::unknown_argument, {arg("--fetch-onl"), usage(root_usage)})},
        Case{"first_named_subcommand_wins",
             {"--requirement", "verify", "vendor"},
             fails(ErrorKind::unknown_argument,
                   {arg("--requirement"), tips({"'verify --requirements' exists"}),
                    usage(root_usage)})},
        Case{"first_named_subcommand_wins_reversed",
             {"--requirement", "x", "vendor", "verify"},
             fails(ErrorKind::unknown_argument,
                   {arg("--requirement"), tips({"'vendor --requirements' exists"}),
                    usage(root_usage)})},
        Case{"unknown_long_nothing_similar",
             {"--frob"},
             fails(ErrorKind::unknown_argument, {arg("--frob"), usage(root_usage)})},
        Case{"unknown_long_before_help",
             {"--frob", "--help"},
             fails(ErrorKind::unknown_argument, {arg("--frob"), usage(root_usage)})},
        Case{"unknown_long_with_positionals",
             {"verdict", "show", "--frob"},
             fails(ErrorKind::unknown_argument,
                   {arg("--frob"), tips({"to pass '--frob' as a value, use '-- --frob'"}),
                    usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{"unknown_long_with_value_named_without_it",
             {"verdict", "show", "--frob=1"},
             fails(ErrorKind::unknown_argument,
                   {arg("--frob"), tips({"to pass '--frob' as a value, use '-- --frob'"}),
                    usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{
            "unknown_long_after_given_flag",
            {"lock", "--update", "--frob"},
            fails(ErrorKind::unknown_argument, {arg("--frob"), usage("Usage: zor lock --update")})},
        Case{"subcommand_suggestions",
             {"statu"},
             fails(ErrorKind::invalid_subcommand,
                   {sub("statu"), similar_subs({"stats", "status"}), usage(root_usage)})},
        Case{"subcommand_suggestions_verdic",
             {"verdic"},
             fails(ErrorKind::invalid_subcommand,
                   {sub("verdic"), similar_subs({"verify", "verdict"}), usage(root_usage)})},
        Case{"subcommand_suggestion_lint",
             {"lnt"},
             fails(ErrorKind::invalid_subcommand,
                   {sub("lnt"), similar_subs({"lint"}), usage(root_usage)})},
        Case{"nothing_similar",
             {"frobnicate"},
             fails(ErrorKind::invalid_subcommand, {sub("frobnicate"), usage(root_usage)})},
        Case{"exactly_point_seven_is_dropped",
             {"extra"},
             fails(ErrorKind::invalid_subcommand, {sub("extra"), usage(root_usage)})},
        Case{
            "empty_name", {""}, fails(ErrorKind::invalid_subcommand, {sub(""), usage(root_usage)})},
        Case{"nested_suggestion",
             {"port", "swep"},
             fails(ErrorKind::invalid_subcommand, {sub("swep"), similar_subs({"sweep"}),
                                                   usage("Usage: zor port [OPTIONS] <COMMAND>")})},
        Case{"nested_suggestions_auth",
             {"auth", "logn"},
             fails(ErrorKind::invalid_subcommand, {sub("logn"), similar_subs({"logout", "login"}),
                                                   usage("Usage: zor auth [OPTIONS] <COMMAND>")})},
        Case{"escaped_subcommand_name",
             {"--", "lock"},
             fails(ErrorKind::unknown_argument,
                   {arg("lock"),
                    tips({"subcommand 'lock' exists; to use it, remove the '--' before it"}),
                    usage(root_usage)})},
        Case{"escaped_unknown_name",
             {"--", "frob"},
             fails(ErrorKind::invalid_subcommand, {sub("frob"), usage(root_usage)})},
        Case{"extra_positional",
             {"verdict", "show", "1", "2"},
             fails(ErrorKind::unknown_argument,
                   {arg("2"), usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{"extra_after_escape",
             {"verdict", "show", "1", "--", "--x"},
             fails(ErrorKind::unknown_argument,
                   {arg("--x"), usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{"token_for_command_without_positionals",
             {"verdict", "list", "extra"},
             fails(ErrorKind::unknown_argument,
                   {arg("extra"), usage("Usage: zor verdict list [OPTIONS]")})},
        Case{"second_value_for_repeatable_option",
             {"port", "sweep", "--to", "18.0", "--from", "16.0", "17.0"},
             fails(ErrorKind::unknown_argument,
                   {arg("17.0"),
                    usage("Usage: zor port sweep [OPTIONS] --to <SERIES> --from <SERIES>")})},
        Case{"third_environment",
             {"env", "diff", "a", "b", "c"},
             fails(ErrorKind::unknown_argument,
                   {arg("c"), usage("Usage: zor env diff [OPTIONS] <A> <B>")})},
        Case{"extra_host",
             {"auth", "login", "h", "extra"},
             fails(ErrorKind::unknown_argument,
                   {arg("extra"), usage("Usage: zor auth login [OPTIONS] <HOST>")})},
        Case{
            "token_for_bot_run",
            {"bot", "run", "x"},
            fails(ErrorKind::unknown_argument, {arg("x"), usage("Usage: zor bot run [OPTIONS]")})}),
    case_name);

// ---------------------------------------------------------------------------
// Validation of each level.

INSTANTIATE_TEST_SUITE_P(
    Validation, ZorCommandLine,
    ::testing::Values(
        Case{"root_missing_subcommand",
             {"--json"},
             fails(ErrorKind::missing_subcommand,
                   {sub("zor"), valid_subs(root_subcommands), usage(root_usage)})},
        Case{"counter_alone_is_not_nothing",
             {"-v"},
             fails(ErrorKind::missing_subcommand,
                   {sub("zor"), valid_subs(root_subcommands), usage(root_usage)})},
        Case{"option_value_looks_like_a_subcommand",
             {"-c", "verdict"},
             fails(ErrorKind::missing_subcommand,
                   {sub("zor"), valid_subs(root_subcommands), usage(root_usage)})},
        Case{"nested_missing_subcommand",
             {"verdict", "--json"},
             fails(ErrorKind::missing_subcommand,
                   {sub("zor verdict"),
                    valid_subs({"add", "list", "show", "revoke", "upstream", "sync", "help"}),
                    usage("Usage: zor verdict [OPTIONS] <COMMAND>")})},
        Case{"env_missing_subcommand",
             {"env", "-q"},
             fails(ErrorKind::missing_subcommand, {sub("zor env"), valid_subs({"diff", "help"}),
                                                   usage("Usage: zor env [OPTIONS] <COMMAND>")})},
        Case{"conflict_fresh_offline",
             {"--fresh", "--offline", "lock"},
             fails(ErrorKind::argument_conflict,
                   {arg("--fresh"), prior("--offline"), usage("Usage: zor --fresh <COMMAND>")})},
        Case{"conflict_recorded_on_the_other_side",
             {"--offline", "--fresh", "lock"},
             fails(ErrorKind::argument_conflict,
                   {arg("--offline"), prior("--fresh"), usage("Usage: zor --offline <COMMAND>")})},
        Case{"conflict_with_two",
             {"--no-refresh", "--json", "--offline", "--fresh", "lock"},
             fails(ErrorKind::argument_conflict,
                   {arg("--no-refresh"), prior("--fresh"),
                    usage("Usage: zor --no-refresh --json --offline <COMMAND>")})},
        Case{"conflict_listing_several",
             {"--fresh", "--offline", "--no-refresh", "lock"},
             fails(ErrorKind::argument_conflict,
                   {arg("--fresh"),
                    {ContextKind::prior_args, Texts{"--offline", "--no-refresh"}},
                    usage("Usage: zor --fresh <COMMAND>")})},
        Case{"conflict_verbose_quiet",
             {"-v", "-q", "lock"},
             fails(ErrorKind::argument_conflict, {arg("--verbose..."), prior("--quiet"),
                                                  usage("Usage: zor --verbose... <COMMAND>")})},
        Case{"counter_moves_behind",
             {"-v", "-q", "-v", "lock"},
             fails(ErrorKind::argument_conflict,
                   {arg("--quiet"), prior("--verbose..."), usage("Usage: zor --quiet <COMMAND>")})},
        Case{"conflict_in_a_subcommand",
             {"lock", "--check", "--update"},
             fails(ErrorKind::argument_conflict,
                   {arg("--check"), prior("--update"), usage("Usage: zor lock --check")})},
        Case{"conflict_copied_globals",
             {"lock", "--quiet", "-v"},
             fails(ErrorKind::argument_conflict,
                   {arg("--quiet"), prior("--verbose..."), usage("Usage: zor lock --quiet")})},
        Case{"conflict_yes_dry_run",
             {"promote", "mod", "--yes", "--dry-run"},
             fails(ErrorKind::argument_conflict, {arg("--yes"), prior("--dry-run"),
                                                  usage("Usage: zor promote --yes <MODULES>...")})},
        Case{"conflict_dry_run_yes",
             {"promote", "mod", "--dry-run", "--yes"},
             fails(ErrorKind::argument_conflict,
                   {arg("--dry-run"), prior("--yes"),
                    usage("Usage: zor promote --dry-run <MODULES>...")})},
        Case{"subcommand_validated_before_parent",
             {"--fresh", "--offline", "lock", "--check", "--update"},
             fails(ErrorKind::argument_conflict,
                   {arg("--check"), prior("--update"), usage("Usage: zor lock --check")})},
        Case{"missing_option",
             {"verdict", "add", "42", "--kind", "superseded"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--reason <REASON>"}), usage(add_in_context)})},
        Case{"missing_kind",
             {"verdict", "add", "42", "--reason", "dup"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--kind <KIND>"}), usage(add_in_context)})},
        Case{"missing_positional",
             {"verdict", "add", "--kind", "superseded", "--reason", "dup"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<ID>"}), usage(add_in_context)})},
        Case{"missing_options_first",
             {"verdict", "add"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--kind <KIND>", "--reason <REASON>", "<ID>"}),
                    usage(add_in_context)})},
        Case{"missing_two_options",
             {"verdict", "add", "42"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--kind <KIND>", "--reason <REASON>"}), usage(add_in_context)})},
        Case{"missing_with_global_given",
             {"verdict", "add", "42", "--json", "--kind", "declined"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--reason <REASON>"}),
                    usage("Usage: zor verdict add --kind <KIND> --reason <REASON> --json <ID>")})},
        Case{"missing_public_reason",
             {"verdict", "upstream", "7"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--public-reason <PUBLIC_REASON>"}),
                    usage("Usage: zor verdict upstream --public-reason <PUBLIC_REASON> <ID>")})},
        Case{"missing_to",
             {"port", "pr", "OCA/contract#1476"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--to <SERIES>"}), usage("Usage: zor port pr --to <SERIES> <PR>")})},
        Case{"missing_repeatable_option",
             {"port", "sweep", "--to", "18.0"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"--from <SERIES>"}),
                    usage("Usage: zor port sweep --to <SERIES> --from <SERIES>")})},
        Case{"required_unless_present",
             {"promote"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<MODULES>..."}), usage("Usage: zor promote <MODULES>...")})},
        Case{"required_unless_with_options",
             {"promote", "--from", "staging", "--to", "prod"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<MODULES>..."}),
                    usage("Usage: zor promote --from <ENV> --to <ENV> <MODULES>...")})},
        Case{"required_by_a_given_argument",
             {"dev", "--restore"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<PACKAGE>"}), usage("Usage: zor dev --restore <PACKAGE>")})},
        Case{"missing_spec",
             {"add"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<SPEC>"}), usage("Usage: zor add <SPEC>")})},
        Case{
            "missing_target",
            {"upgrade"},
            fails(ErrorKind::missing_required_argument,
                  {missing({"--target <SERIES>"}), usage("Usage: zor upgrade --target <SERIES>")})},
        Case{"missing_shell",
             {"completions"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<SHELL>"}), usage("Usage: zor completions <SHELL>")})},
        Case{"missing_second_environment",
             {"env", "diff", "staging"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<B>"}), usage("Usage: zor env diff <A> <B>")})},
        Case{"missing_host",
             {"auth", "login"},
             fails(ErrorKind::missing_required_argument,
                   {missing({"<HOST>"}), usage("Usage: zor auth login <HOST>")})},
        Case{
            "counter_order_in_usage",
            {"verdict", "add", "-v", "--json", "-v"},
            fails(
                ErrorKind::missing_required_argument,
                {missing({"--kind <KIND>", "--reason <REASON>", "<ID>"}),
                 usage(
                     "Usage: zor verdict add --kind <KIND> --reason <REASON> --json --verbose... <ID>")})}),
    case_name);

// ---------------------------------------------------------------------------
// Tokens that are not valid UTF-8.

INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, ZorCommandLine,
    ::testing::Values(
        Case{"as_subcommand_name",
             {"\xff"},
             fails(ErrorKind::invalid_subcommand, {sub(replacement), usage(root_usage)})},
        Case{"in_a_stray_token",
             {"verdict", "list", "a\xff"},
             fails(ErrorKind::unknown_argument,
                   {arg("a" + replacement), usage("Usage: zor verdict list [OPTIONS]")})},
        Case{"as_option_name",
             {"--\xff"},
             fails(ErrorKind::unknown_argument, {arg("--" + replacement), usage(root_usage)})},
        Case{"option_name_with_value",
             {"lock", "--\xfe=1"},
             fails(ErrorKind::unknown_argument,
                   {arg("--" + replacement), usage("Usage: zor lock [OPTIONS]")})},
        Case{"in_a_cluster",
             {"-q\xff", "lock"},
             fails(ErrorKind::unknown_argument, {arg("-" + replacement), usage(root_usage)})},
        Case{"rest_of_the_cluster_is_shown",
             {"verdict", "show", "-\xffqz"},
             fails(ErrorKind::unknown_argument,
                   {arg("-" + replacement + "qz"),
                    tips({"to pass '-" + replacement + "qz' as a value, use '-- -" + replacement +
                          "qz'"}),
                    usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{"in_a_text_value",
             {"verdict", "add", "42", "--kind", "declined", "--reason", "\xff"},
             fails(ErrorKind::invalid_utf8, {usage(add_usage)})},
        Case{"in_a_text_positional",
             {"verdict", "show", "\xc3"},
             fails(ErrorKind::invalid_utf8, {usage("Usage: zor verdict show [OPTIONS] <ID>")})},
        Case{"in_a_list_value",
             {"dashboard", "--format", "t\xff"},
             fails(ErrorKind::invalid_value,
                   {arg("--format <FORMAT>"), value("t" + replacement), valid(formats)})},
        Case{"in_an_integer",
             {"bot", "run", "--max-prs", "\xff"},
             fails(ErrorKind::invalid_utf8, {usage("Usage: zor bot run [OPTIONS]")})},
        Case{"in_a_path_list",
             {"lint", "a", "\xff"},
             Success{{"lint"}, {given({"lint"}, "paths", {{"a", "\xff"}})}}}),
    case_name);

// ---------------------------------------------------------------------------
// Properties that the table does not show.

TEST(ParseGroups, EveryOccurrenceOnTheCommandLineIsRecorded) {
    const auto outcome = parse({"-v", "--json", "-v", "lock", "--check"});
    const auto& result = std::get<ParseResult>(outcome);
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(result.groups[0].id, "GlobalArgs");
    EXPECT_EQ(result.groups[0].members, (Names{"verbose", "json", "verbose"}));
    const ParseResult& lock = result.subcommand->result;
    ASSERT_EQ(lock.groups.size(), 1u);
    EXPECT_EQ(lock.groups[0].id, "LockArgs");
    EXPECT_EQ(lock.groups[0].members, (Names{"check"}));
}

TEST(ParseGroups, DefaultsAddNone) {
    const auto outcome = parse({"git-aggregate"});
    const auto& result = std::get<ParseResult>(outcome);
    EXPECT_TRUE(result.groups.empty());
    EXPECT_TRUE(result.subcommand->result.groups.empty());
}

TEST(ParseOrder, EntriesInTokenOrderThenDefaultsCounterMovesToTheEnd) {
    const auto outcome = parse({"-v", "--json", "-C", "d", "-v", "lock"});
    const auto& result = std::get<ParseResult>(outcome);
    Names ids;
    for (const auto& entry : result.args) ids.push_back(entry.id);
    EXPECT_EQ(ids, (Names{"json", "project_dir", "verbose", "offline", "fresh", "no_refresh",
                          "refresh_index", "quiet"}));
}

TEST(ParseNames, StartedUnderAnotherName) {
    const auto error = std::get<Error>(parse({"verdict", "add"}, "zz"));
    EXPECT_EQ(*error.get_text(ContextKind::usage),
              "Usage: zz verdict add --kind <KIND> --reason <REASON> <ID>");
    const auto version = std::get<Error>(parse({"lock", "-V"}, "zz"));
    EXPECT_EQ(version.full_text, "zor-lock 0.0.1\n");
    const auto root_version = std::get<Error>(parse({"-V"}, "zz"));
    EXPECT_EQ(root_version.full_text, "zor 0.0.1\n");
    const auto missing = std::get<Error>(parse({"-q"}, "zz"));
    EXPECT_EQ(*missing.get_text(ContextKind::offending_subcommand), "zz");
}

TEST(ParseNames, WithoutBinName) {
    const auto root_error = std::get<Error>(parse({"statu"}, std::nullopt));
    EXPECT_EQ(*root_error.get_text(ContextKind::usage), "Usage: zor [OPTIONS] <COMMAND>");
    const auto missing = std::get<Error>(parse({"--json"}, std::nullopt));
    EXPECT_EQ(*missing.get_text(ContextKind::offending_subcommand), "zor");
    const auto sub_error = std::get<Error>(parse({"lock", "--chek"}, std::nullopt));
    EXPECT_EQ(*sub_error.get_text(ContextKind::usage), "Usage: lock --check");
}

TEST(ParseScale, LongClusterAndManyPaths) {
    const auto counted = parse({std::string("-").append(100000, 'v'), "lock"});
    EXPECT_EQ(std::get<ParseResult>(counted).find("verbose")->occurrence(0).front().number, 255u);

    Texts tokens{"lint"};
    for (int i = 0; i < 100000; ++i) tokens.push_back(std::string("p").append(std::to_string(i)));
    const auto linted = parse(tokens);
    const ParseResult& lint = std::get<ParseResult>(linted).subcommand->result;
    ASSERT_EQ(lint.find("paths")->occurrence_count(), 1u);
    EXPECT_EQ(lint.find("paths")->occurrence(0).size(), 100000u);
    EXPECT_EQ(lint.find("paths")->occurrence(0).back().raw, "p99999");
}

}  // namespace
