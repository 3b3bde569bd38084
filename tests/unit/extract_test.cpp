// Extraction of a parse result into the typed records: the record rule, the
// dispatch on subcommand names, the errors and the type-mismatch stop, first
// on hand-made results, then on results of real parses of the zor tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/extract.hpp"
#include "cli/records.hpp"
#include "cli/root.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/error.hpp"
#include "cmdline/os_path.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "cmdline/take.hpp"
#include "lib/drop_in_lists.hpp"

namespace cmdline {

// Failure messages show a path as its bytes.
void PrintTo(const OsPath& path, std::ostream* out) {
    *out << ::testing::PrintToString(path.native());
}

}  // namespace cmdline

namespace {

using cmdline::ErrorKind;
using cmdline::MatchedArg;
using cmdline::ParseResult;
using cmdline::Source;
using cmdline::Value;
using cmdline::ValueList;
using cmdline::ValueType;
using cmdline::ValueTypeId;
using Path = cmdline::OsPath;
using Strings = std::vector<std::string>;

// --- building results by hand --------------------------------------------

MatchedArg entry(std::string_view id, ValueTypeId type,
                 std::vector<std::vector<Value>> occurrences) {
    MatchedArg made;
    made.id = id;
    made.source = Source::command_line;
    made.type = type;
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        cmdline::Values values;
        for (Value& value : occurrences[i]) values.push_back(std::move(value));
        if (i == 0) {
            made.values = std::move(values);
        } else {
            made.add_occurrence(std::move(values));
        }
    }
    return made;
}

MatchedArg single(std::string_view id, ValueTypeId type, std::string raw,
                  std::uint64_t number = 0) {
    return entry(id, type, {{Value{type, std::move(raw), number}}});
}

MatchedArg flag(std::string_view id, bool on) {
    return single(id, {ValueType::boolean}, on ? "true" : "false", on ? 1 : 0);
}
MatchedArg count(std::string_view id, std::uint64_t n) {
    return single(id, {ValueType::counter}, std::to_string(n), n);
}
MatchedArg text(std::string_view id, std::string raw) {
    return single(id, {ValueType::text}, std::move(raw));
}
MatchedArg path(std::string_view id, std::string raw) {
    return single(id, {ValueType::path}, std::move(raw));
}
MatchedArg number(std::string_view id, std::uint64_t n) {
    return single(id, {ValueType::unsigned_integer}, std::to_string(n), n);
}
MatchedArg choice(std::string_view id, const ValueList& list, std::size_t index) {
    return single(id, {ValueType::list, &list}, std::string(list.values[index].name), index);
}

ParseResult result_of(std::vector<MatchedArg> args) {
    ParseResult result;
    result.args = std::move(args);
    return result;
}

ParseResult with_subcommand(ParseResult parent, std::string_view name, ParseResult sub) {
    parent.subcommand = std::make_unique<cmdline::SubcommandResult>(
        cmdline::SubcommandResult{name, std::move(sub)});
    return parent;
}

// A root result as the parse leaves it when no global option was given.
std::vector<MatchedArg> plain_globals() {
    return {flag("offline", false),       flag("fresh", false), flag("no_refresh", false),
            flag("refresh_index", false), flag("json", false),  count("verbose", 0),
            flag("quiet", false)};
}

ParseResult root_choosing(std::string_view name, ParseResult sub) {
    return with_subcommand(result_of(plain_globals()), name, std::move(sub));
}

const cmdline::Error* error_in(const zor::Extracted<zor::Cli>& outcome) {
    return std::get_if<cmdline::Error>(&outcome);
}

// --- the record rule ------------------------------------------------------

struct MissingCase {
    std::string_view label;
    std::function<ParseResult()> make;
    ErrorKind kind;
    std::string message;
};

class ExtractionErrors : public ::testing::TestWithParam<MissingCase> {};

TEST_P(ExtractionErrors, CarryTheirPlainMessage) {
    const MissingCase& c = GetParam();
    const auto outcome = zor::extract_cli(c.make());
    const cmdline::Error* error = error_in(outcome);
    ASSERT_NE(error, nullptr) << c.label;
    EXPECT_EQ(error->kind, c.kind) << c.label;
    EXPECT_EQ(error->message, std::optional<std::string>(c.message)) << c.label;
    EXPECT_TRUE(error->context.empty()) << c.label;
}

std::string missing(std::string_view id) {
    return "the following required argument was not provided: " + std::string(id);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractionErrors,
    ::testing::Values(
        // The first field in order that lacks its entry is the one named.
        MissingCase{"lock without check and update",
                    [] { return root_choosing("lock", result_of({flag("auto_update", false)})); },
                    ErrorKind::missing_required_argument, missing("check")},
        MissingCase{"lock without update",
                    [] { return root_choosing("lock", result_of({flag("check", true)})); },
                    ErrorKind::missing_required_argument, missing("update")},
        MissingCase{"counter without entry",
                    [] {
                        ParseResult root =
                            result_of({flag("offline", false), flag("fresh", false),
                                       flag("no_refresh", false), flag("refresh_index", false),
                                       flag("json", false), flag("quiet", false)});
                        return with_subcommand(std::move(root), "export", {});
                    },
                    ErrorKind::missing_required_argument, missing("verbose")},
        MissingCase{"plain value without entry: add's spec",
                    [] { return root_choosing("add", {}); }, ErrorKind::missing_required_argument,
                    missing("spec")},
        MissingCase{"value with a default: import's file",
                    [] { return root_choosing("import", result_of({flag("write", false)})); },
                    ErrorKind::missing_required_argument, missing("file")},
        MissingCase{"value of a list: dashboard's format",
                    [] { return root_choosing("dashboard", {}); },
                    ErrorKind::missing_required_argument, missing("format")},
        MissingCase{"variant of a nested list: verdict add without id",
                    [] {
                        ParseResult add = result_of(
                            {choice("kind", zor::verdict_kind_list, 2), text("reason", "dup")});
                        return root_choosing("verdict", with_subcommand({}, "add", std::move(add)));
                    },
                    ErrorKind::missing_required_argument, missing("id")},
        MissingCase{"drop-in without its action", [] { return root_choosing("git-aggregate", {}); },
                    ErrorKind::missing_required_argument, missing("action")},
        // An error in the global options comes before any subcommand.
        MissingCase{"global flag missing, unknown subcommand",
                    [] { return with_subcommand({}, "frobnicate", {}); },
                    ErrorKind::missing_required_argument, missing("offline")},
        MissingCase{"no subcommand", [] { return result_of(plain_globals()); },
                    ErrorKind::missing_subcommand,
                    "a subcommand is required but one was not provided"},
        MissingCase{"no nested subcommand", [] { return root_choosing("verdict", {}); },
                    ErrorKind::missing_subcommand,
                    "a subcommand is required but one was not provided"},
        MissingCase{"frobnicate", [] { return root_choosing("frobnicate", {}); },
                    ErrorKind::invalid_subcommand, "the subcommand 'frobnicate' wasn't recognized"},
        // Names match exactly: no alias, no other case, no prefix.
        MissingCase{"alias", [] { return root_choosing("track", {}); },
                    ErrorKind::invalid_subcommand, "the subcommand 'track' wasn't recognized"},
        MissingCase{"other case", [] { return root_choosing("Lock", {}); },
                    ErrorKind::invalid_subcommand, "the subcommand 'Lock' wasn't recognized"},
        MissingCase{"prefix", [] { return root_choosing("loc", {}); },
                    ErrorKind::invalid_subcommand, "the subcommand 'loc' wasn't recognized"},
        MissingCase{"the help subcommand", [] { return root_choosing("help", {}); },
                    ErrorKind::invalid_subcommand, "the subcommand 'help' wasn't recognized"},
        MissingCase{"unknown nested name",
                    [] { return root_choosing("daemon", with_subcommand({}, "frob", {})); },
                    ErrorKind::invalid_subcommand, "the subcommand 'frob' wasn't recognized"},
        MissingCase{"name of another list",
                    [] { return root_choosing("cache", with_subcommand({}, "status", {})); },
                    ErrorKind::invalid_subcommand, "the subcommand 'status' wasn't recognized"}));

TEST(Extraction, NothingIsTakenAfterTheFirstFailure) {
    ParseResult lock = result_of({flag("update", true), flag("auto_update", true)});
    const auto outcome = cmdline::read_record<zor::LockArgs>(lock);
    ASSERT_TRUE(std::holds_alternative<cmdline::Error>(outcome));
    EXPECT_NE(lock.find("update"), nullptr);
    EXPECT_NE(lock.find("auto_update"), nullptr);
}

TEST(Extraction, AnErrorInTheGlobalOptionsLeavesTheSubcommandUnread) {
    ParseResult root = with_subcommand(result_of({}), "lock", {});
    const auto outcome = zor::extract_cli(std::move(root));
    ASSERT_NE(error_in(outcome), nullptr);
    // The extraction takes the result by reference and leaves what it did not read.
    EXPECT_NE(root.subcommand, nullptr);  // NOLINT(bugprone-use-after-move)
}

TEST(Extraction, OptionalAndListFieldsMayBeAbsent) {
    const auto outcome = zor::extract_cli(
        root_choosing("promote", result_of({flag("with_code", false), flag("no_with_odoo", false),
                                            flag("dry_run", false), flag("yes", false)})));
    ASSERT_TRUE(std::holds_alternative<zor::Cli>(outcome));
    const zor::Cli& cli = std::get<zor::Cli>(outcome);
    EXPECT_EQ(cli.global.project_dir, std::nullopt);
    EXPECT_EQ(cli.global.config, std::nullopt);
    EXPECT_EQ(cli.global.jobs, std::nullopt);
    ASSERT_EQ(cli.command.index(), 20u);
    const zor::PromoteArgs& promote = std::get<20>(cli.command);
    EXPECT_TRUE(promote.modules.empty());
    EXPECT_EQ(promote.feature, std::nullopt);
    EXPECT_EQ(promote.to, std::nullopt);
}

// --- taking entries ------------------------------------------------------

TEST(Take, OneRemovesTheEntryAndGivesItsFirstValue) {
    const ValueTypeId type{ValueType::text};
    ParseResult result = result_of(
        {entry("modules", type, {{Value{type, "a"}, Value{type, "b"}}, {Value{type, "c"}}}),
         text("other", "x")});
    auto taken = cmdline::take_one(result, "modules", type);
    ASSERT_TRUE(std::holds_alternative<std::optional<Value>>(taken));
    ASSERT_TRUE(std::get<std::optional<Value>>(taken).has_value());
    EXPECT_EQ(std::get<std::optional<Value>>(taken)->raw, "a");
    EXPECT_EQ(result.find("modules"), nullptr);
    EXPECT_NE(result.find("other"), nullptr);

    // Gone now: absent the second time.
    auto again = cmdline::take_one(result, "modules", type);
    EXPECT_FALSE(std::get<std::optional<Value>>(again).has_value());
}

TEST(Take, AnEntryWithoutValuesCountsAsAbsent) {
    ParseResult result = result_of({entry("reason", {ValueType::text}, {{}})});
    auto taken = cmdline::take_one(result, "reason", {ValueType::text});
    EXPECT_FALSE(std::get<std::optional<Value>>(taken).has_value());
    EXPECT_EQ(result.find("reason"), nullptr);
}

TEST(Take, IdsMatchByteForByte) {
    ParseResult result = result_of({text("Reason", "x"), text("reason ", "y")});
    auto taken = cmdline::take_one(result, "reason", {ValueType::text});
    EXPECT_FALSE(std::get<std::optional<Value>>(taken).has_value());
    EXPECT_EQ(result.args.size(), 2u);
}

TEST(Take, AllGivesEveryValueOfEveryOccurrenceInOrder) {
    const ValueTypeId type{ValueType::text};
    ParseResult result = result_of(
        {entry("modules", type, {{Value{type, "a"}, Value{type, "b"}}, {Value{type, "c"}}})});
    auto taken = cmdline::take_all(result, "modules", type);
    const auto& values = std::get<std::optional<std::vector<Value>>>(taken);
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 3u);
    EXPECT_EQ((*values)[0].raw, "a");
    EXPECT_EQ((*values)[1].raw, "b");
    EXPECT_EQ((*values)[2].raw, "c");
    EXPECT_TRUE(result.args.empty());
}

TEST(Take, SubcommandIsMovedOut) {
    ParseResult root = with_subcommand({}, "status", result_of({flag("json", true)}));
    const auto chosen = cmdline::take_subcommand(root);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "status");
    EXPECT_NE(chosen->result.find("json"), nullptr);
    EXPECT_EQ(root.subcommand, nullptr);
    EXPECT_EQ(cmdline::take_subcommand(root), nullptr);
}

// --- the type-mismatch stop -----------------------------------------------

struct MismatchCase {
    std::string_view label;
    std::function<ParseResult()> make;
    std::string report;
};

class TypeMismatch : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(TypeMismatch, StopsWithTheReport) {
    const MismatchCase& c = GetParam();
    const auto outcome = zor::extract_cli(c.make());
    const auto* stop = std::get_if<cmdline::InternalStop>(&outcome);
    ASSERT_NE(stop, nullptr) << c.label;
    EXPECT_EQ(stop->report, c.report) << c.label;
}

std::vector<MatchedArg> globals_and(MatchedArg odd) {
    std::vector<MatchedArg> args = plain_globals();
    args.insert(args.begin(), std::move(odd));
    return args;
}

std::string report(std::string_view id, std::string_view field_type, std::string_view stored_type) {
    return "Mismatch between definition and access of `" + std::string(id) +
           "`. Could not downcast to " + std::string(field_type) + ", need to downcast to " +
           std::string(stored_type) + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeMismatch,
    ::testing::Values(
        MismatchCase{
            "jobs stored as text",
            [] { return with_subcommand(result_of(globals_and(text("jobs", "4"))), "export", {}); },
            report("jobs", "u64", "String")},
        MismatchCase{"config stored as text",
                     [] {
                         return with_subcommand(result_of(globals_and(text("config", "x"))),
                                                "export", {});
                     },
                     report("config", "PathBuf", "String")},
        MismatchCase{"verbose stored as an integer",
                     [] {
                         std::vector<MatchedArg> args = plain_globals();
                         args[5] = number("verbose", 2);
                         return with_subcommand(result_of(std::move(args)), "export", {});
                     },
                     report("verbose", "u8", "u64")},
        MismatchCase{"flag stored as text",
                     [] {
                         std::vector<MatchedArg> args = plain_globals();
                         args[0] = text("offline", "true");
                         return with_subcommand(result_of(std::move(args)), "export", {});
                     },
                     report("offline", "bool", "String")},
        MismatchCase{"value of another list",
                     [] {
                         return root_choosing(
                             "dashboard", result_of({choice("format", zor::verdict_kind_list, 0)}));
                     },
                     report("format", "DashboardFormat", "VerdictKind")},
        MismatchCase{"list field",
                     [] { return root_choosing("lint", result_of({text("paths", "a")})); },
                     report("paths", "PathBuf", "String")},
        MismatchCase{"drop-in's jobs",
                     [] {
                         return root_choosing(
                             "git-aggregate",
                             result_of({choice("action", repoweave::drop_in_action_list, 0),
                                        path("config", "repos.yaml"), text("jobs", "1")}));
                     },
                     report("jobs", "u64", "String")},
        // A single value whose own type is not its entry's type.
        MismatchCase{"stray value",
                     [] {
                         MatchedArg jobs = entry("jobs", {ValueType::unsigned_integer},
                                                 {{Value{{ValueType::text}, "4", 0}}});
                         return with_subcommand(result_of(globals_and(std::move(jobs))), "export",
                                                {});
                     },
                     report("jobs", "u64", "String")},
        MismatchCase{"stray value in a list",
                     [] {
                         const ValueTypeId type{ValueType::path};
                         MatchedArg paths = entry(
                             "paths", type, {{Value{type, "a"}}, {Value{{ValueType::text}, "b"}}});
                         return root_choosing("lint", result_of({std::move(paths)}));
                     },
                     report("paths", "PathBuf", "String")}));

// --- real parses of the zor tree ---------------------------------------

struct ParsedCase {
    Strings tokens;
    std::function<void(const zor::Cli&)> check;
};

std::string joined(const Strings& tokens) {
    std::string out = "zor";
    for (const std::string& token : tokens) out += " " + token;
    return out;
}

class RealParses : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(RealParses, FillTheRecords) {
    const ParsedCase& c = GetParam();
    cmdline::Command root = zor::root_command();
    auto parsed = cmdline::parse_args(root, c.tokens);
    if (const auto* error = std::get_if<cmdline::Error>(&parsed))
        FAIL() << joined(c.tokens) << ": " << cmdline::render_error_message(*error);
    auto outcome = zor::extract_cli(std::get<ParseResult>(std::move(parsed)));
    if (const auto* error = std::get_if<cmdline::Error>(&outcome))
        FAIL() << joined(c.tokens) << ": " << error->message.value_or("error");
    if (const auto* stop = std::get_if<cmdline::InternalStop>(&outcome))
        FAIL() << joined(c.tokens) << ": " << stop->report;
    SCOPED_TRACE(joined(c.tokens));
    c.check(std::get<zor::Cli>(outcome));
}

// Gives the payload at `Index`, failing the test when another was chosen.
template <std::size_t Index, class Variant>
const std::variant_alternative_t<Index, Variant>& at(const Variant& v) {
    EXPECT_EQ(v.index(), Index);
    static const std::variant_alternative_t<Index, Variant> none{};
    return v.index() == Index ? std::get<Index>(v) : none;
}

void expect_plain_globals(const zor::GlobalArgs& g) {
    EXPECT_EQ(g.project_dir, std::nullopt);
    EXPECT_EQ(g.config, std::nullopt);
    EXPECT_EQ(g.jobs, std::nullopt);
    EXPECT_FALSE(g.offline || g.fresh || g.no_refresh || g.refresh_index || g.json || g.quiet);
    EXPECT_EQ(g.verbose, 0);
}

Strings many_v(std::size_t n) { return Strings(n, "-v"); }

INSTANTIATE_TEST_SUITE_P(
    GlobalOptions, RealParses,
    ::testing::Values(
        ParsedCase{{"-v", "-v", "lock", "--check"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(cli.global.verbose, 2);
                       EXPECT_FALSE(cli.global.offline || cli.global.quiet || cli.global.json);
                       EXPECT_EQ(cli.global.project_dir, std::nullopt);
                       EXPECT_EQ(cli.global.config, std::nullopt);
                       EXPECT_EQ(cli.global.jobs, std::nullopt);
                       const zor::LockArgs& lock = at<1>(cli.command);
                       EXPECT_TRUE(lock.check);
                       EXPECT_FALSE(lock.update);
                       EXPECT_FALSE(lock.auto_update);
                   }},
        // A value given after the subcommand is shared with the root.
        ParsedCase{{"lock", "-v"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.global.verbose, 1); }},
        ParsedCase{{"-vvv", "lock"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.global.verbose, 3); }},
        ParsedCase{[] {
                       Strings tokens = many_v(300);
                       tokens.push_back("lock");
                       return tokens;
                   }(),
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.global.verbose, 255); }},
        ParsedCase{{"-v", "verdict", "-v", "list", "-v"},
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.global.verbose, 1); }},
        ParsedCase{{"-vv", "verdict", "list"},
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.global.verbose, 2); }},
        ParsedCase{{"-j", "2", "lock", "-j", "3"},
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.global.jobs, 3u); }},
        ParsedCase{{"-j", "+8", "lock"},
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.global.jobs, 8u); }},
        ParsedCase{{"-j", "007", "lock"},
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.global.jobs, 7u); }},
        ParsedCase{{"--jobs=18446744073709551615", "lock"},
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.global.jobs, 18446744073709551615u); }},
        ParsedCase{{"-C", "somewhere", "-c", "pyproject.toml", "--offline", "--json", "-q", "lock"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(cli.global.project_dir, Path("somewhere"));
                       EXPECT_EQ(cli.global.config, Path("pyproject.toml"));
                       EXPECT_TRUE(cli.global.offline);
                       EXPECT_TRUE(cli.global.json);
                       EXPECT_TRUE(cli.global.quiet);
                       EXPECT_FALSE(cli.global.fresh);
                   }},
        // Given at different levels, the two conflicting flags both hold.
        ParsedCase{{"--fresh", "lock", "--offline"},
                   [](const zor::Cli& cli) {
                       EXPECT_TRUE(cli.global.fresh);
                       EXPECT_TRUE(cli.global.offline);
                   }},
        ParsedCase{{"verdict", "add", "42", "--kind", "declined", "--reason", "x", "--json"},
                   [](const zor::Cli& cli) { EXPECT_TRUE(cli.global.json); }}));

INSTANTIATE_TEST_SUITE_P(
    SingleLevelCommands, RealParses,
    ::testing::Values(
        ParsedCase{{"aggregate", "--keep-conflicts"},
                   [](const zor::Cli& cli) {
                       const zor::AggregateArgs& a = at<0>(cli.command);
                       EXPECT_FALSE(a.fetch_only);
                       EXPECT_TRUE(a.keep_conflicts);
                   }},
        ParsedCase{{"vendor", "--requirements"},
                   [](const zor::Cli& cli) { EXPECT_TRUE(at<2>(cli.command).requirements); }},
        ParsedCase{{"build", "--sbom"},
                   [](const zor::Cli& cli) {
                       EXPECT_FALSE(at<3>(cli.command).publish);
                       EXPECT_TRUE(at<3>(cli.command).sbom);
                   }},
        ParsedCase{{"verify", "--installed"},
                   [](const zor::Cli& cli) {
                       const zor::VerifyArgs& v = at<4>(cli.command);
                       EXPECT_FALSE(v.vendored);
                       EXPECT_TRUE(v.installed);
                       EXPECT_FALSE(v.requirements);
                   }},
        ParsedCase{{"dev"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<5>(cli.command).package, std::nullopt);
                       EXPECT_FALSE(at<5>(cli.command).restore);
                   }},
        ParsedCase{{"dev", "--restore", "sale"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<5>(cli.command).package, "sale");
                       EXPECT_TRUE(at<5>(cli.command).restore);
                   }},
        // `add` and `drop` carry the same record at their own positions.
        ParsedCase{{"add", "OCA/sale-workflow#1234"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<6>(cli.command).spec, "OCA/sale-workflow#1234");
                   }},
        ParsedCase{
            {"drop", "odoo-addon-contract"},
            [](const zor::Cli& cli) { EXPECT_EQ(at<7>(cli.command).spec, "odoo-addon-contract"); }},
        ParsedCase{{"import"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<8>(cli.command).file, Path("repos.yaml"));
                       EXPECT_FALSE(at<8>(cli.command).write);
                   }},
        ParsedCase{{"import", "other.yaml", "--write"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<8>(cli.command).file, Path("other.yaml"));
                       EXPECT_TRUE(at<8>(cli.command).write);
                   }},
        ParsedCase{{"export"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 9u); }},
        ParsedCase{{"dashboard"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<11>(cli.command).format, zor::DashboardFormat::table);
                       EXPECT_EQ(at<11>(cli.command).env, std::nullopt);
                   }},
        ParsedCase{{"dashboard", "--json", "--format", "tui", "--env", "prod"},
                   [](const zor::Cli& cli) {
                       EXPECT_TRUE(cli.global.json);
                       EXPECT_EQ(at<11>(cli.command).format, zor::DashboardFormat::tui);
                       EXPECT_EQ(at<11>(cli.command).env, "prod");
                   }},
        ParsedCase{{"dashboard", "--format", "markdown"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<11>(cli.command).format, zor::DashboardFormat::markdown);
                   }},
        ParsedCase{{"status"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 12u); }},
        ParsedCase{{"track"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 12u); }},
        ParsedCase{{"suggest", "--show-muted"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<13>(cli.command).env, std::nullopt);
                       EXPECT_TRUE(at<13>(cli.command).show_muted);
                   }},
        ParsedCase{{"check-deps"},
                   [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 15u); }},
        ParsedCase{{"sniff"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 16u); }},
        ParsedCase{{"stats"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 17u); }},
        ParsedCase{{"upgrade", "--target", "19.0"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<18>(cli.command).target, "19.0"); }},
        ParsedCase{{"sync"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 23u); }},
        ParsedCase{{"lint"},
                   [](const zor::Cli& cli) { EXPECT_TRUE(at<26>(cli.command).paths.empty()); }},
        ParsedCase{{"lint", "a", "b"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<26>(cli.command).paths, (std::vector<Path>{Path("a"), Path("b")}));
                   }},
        // Paths keep their bytes: neither decoded nor normalised.
        ParsedCase{{"-C", "\xff", "lint", "\xfe\xff", "./a//b/"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(cli.global.project_dir, Path("\xff"));
                       EXPECT_EQ(at<26>(cli.command).paths,
                                 (std::vector<Path>{Path("\xfe\xff"), Path("./a//b/")}));
                   }},
        ParsedCase{{"doctor"}, [](const zor::Cli& cli) { EXPECT_EQ(cli.command.index(), 27u); }},
        ParsedCase{
            {"completions", "zsh"},
            [](const zor::Cli&
                   cli) { EXPECT_EQ(at<29>(cli.command).shell, zor::CompletionShell::zsh); }},
        ParsedCase{{"completions", "bash"}, [](const zor::Cli& cli) {
                       EXPECT_EQ(at<29>(cli.command).shell, zor::CompletionShell::bash);
                   }}));

INSTANTIATE_TEST_SUITE_P(
    Promote, RealParses,
    ::testing::Values(
        ParsedCase{{"promote", "--feature", "sales"},
                   [](const zor::Cli& cli) {
                       const zor::PromoteArgs& p = at<20>(cli.command);
                       EXPECT_TRUE(p.modules.empty());
                       EXPECT_EQ(p.feature, "sales");
                       EXPECT_EQ(p.search, std::nullopt);
                       EXPECT_EQ(p.from, std::nullopt);
                       EXPECT_EQ(p.to, std::nullopt);
                       EXPECT_FALSE(p.with_code || p.no_with_odoo || p.dry_run || p.yes);
                   }},
        ParsedCase{{"promote", "a", "b", "--from", "x", "c"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<20>(cli.command).modules, (Strings{"a", "b", "c"}));
                       EXPECT_EQ(at<20>(cli.command).from, "x");
                   }},
        ParsedCase{{"promote", "sale_stock", "--from", "staging", "--to", "prod", "--with-code"},
                   [](const zor::Cli& cli) {
                       const zor::PromoteArgs& p = at<20>(cli.command);
                       EXPECT_EQ(p.modules, (Strings{"sale_stock"}));
                       EXPECT_EQ(p.from, "staging");
                       EXPECT_EQ(p.to, "prod");
                       EXPECT_TRUE(p.with_code);
                       EXPECT_FALSE(p.no_with_odoo || p.dry_run || p.yes);
                   }},
        ParsedCase{{"promote", "mod", "--no-with-odoo", "--yes"}, [](const zor::Cli& cli) {
                       EXPECT_TRUE(at<20>(cli.command).no_with_odoo);
                       EXPECT_TRUE(at<20>(cli.command).yes);
                       EXPECT_FALSE(at<20>(cli.command).dry_run);
                   }}));

INSTANTIATE_TEST_SUITE_P(
    NestedLists, RealParses,
    ::testing::Values(
        ParsedCase{{"verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
                   [](const zor::Cli& cli) {
                       const zor::VerdictAdd& add = at<0>(at<14>(cli.command));
                       EXPECT_EQ(add.id, "42");
                       EXPECT_EQ(add.kind, zor::VerdictKind::superseded);
                       EXPECT_EQ(add.reason, "dup");
                       EXPECT_EQ(add.scope, std::nullopt);
                       EXPECT_EQ(add.until, std::nullopt);
                   }},
        ParsedCase{{"verdict", "add", "7", "--kind", "deferred", "--reason", "", "--scope",
                    "project", "--until", "tomorrow"},
                   [](const zor::Cli& cli) {
                       const zor::VerdictAdd& add = at<0>(at<14>(cli.command));
                       EXPECT_EQ(add.kind, zor::VerdictKind::deferred);
                       EXPECT_EQ(add.reason, "");
                       EXPECT_EQ(add.scope, zor::VerdictScope::project);
                       EXPECT_EQ(add.until, "tomorrow");
                   }},
        ParsedCase{{"verdict", "list"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<14>(cli.command).index(), 1u); }},
        ParsedCase{{"verdict", "show", "7"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<2>(at<14>(cli.command)).id, "7"); }},
        ParsedCase{{"verdict", "revoke", "8"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<3>(at<14>(cli.command)).id, "8"); }},
        ParsedCase{{"verdict", "upstream", "7", "--public-reason", "fixed", "--open-pr"},
                   [](const zor::Cli& cli) {
                       const zor::VerdictUpstream& up = at<4>(at<14>(cli.command));
                       EXPECT_EQ(up.id, "7");
                       EXPECT_EQ(up.public_reason, "fixed");
                       EXPECT_TRUE(up.open_pr);
                   }},
        ParsedCase{{"verdict", "sync"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<14>(cli.command).index(), 5u); }},
        ParsedCase{{"port", "pr", "OCA/contract#1476", "--to", "18.0"},
                   [](const zor::Cli& cli) {
                       const zor::PortPr& pr = at<0>(at<19>(cli.command));
                       EXPECT_EQ(pr.pr, "OCA/contract#1476");
                       EXPECT_EQ(pr.to, "18.0");
                       EXPECT_FALSE(pr.open_pr);
                   }},
        ParsedCase{{"port", "addon", "sale", "--from", "16.0", "--to", "17.0"},
                   [](const zor::Cli& cli) {
                       const zor::PortAddon& addon = at<1>(at<19>(cli.command));
                       EXPECT_EQ(addon.addon, "sale");
                       EXPECT_EQ(addon.from, "16.0");
                       EXPECT_EQ(addon.to, "17.0");
                   }},
        ParsedCase{{"port", "sweep", "--to", "18.0", "--from", "16.0", "--from", "17.0"},
                   [](const zor::Cli& cli) {
                       const zor::PortSweep& sweep = at<2>(at<19>(cli.command));
                       EXPECT_EQ(sweep.to, "18.0");
                       EXPECT_EQ(sweep.from, (Strings{"16.0", "17.0"}));
                       EXPECT_FALSE(sweep.write_blacklist);
                   }},
        ParsedCase{{"env", "diff", "staging", "prod"},
                   [](const zor::Cli& cli) {
                       const zor::EnvDiff& diff = at<0>(at<21>(cli.command));
                       EXPECT_EQ(diff.a, "staging");
                       EXPECT_EQ(diff.b, "prod");
                   }},
        ParsedCase{{"bot", "run"},
                   [](const zor::Cli& cli) {
                       const zor::BotRun& run = at<0>(at<22>(cli.command));
                       EXPECT_FALSE(run.apply);
                       EXPECT_EQ(run.max_prs, std::nullopt);
                   }},
        ParsedCase{{"bot", "run", "--apply", "--max-prs", "3"},
                   [](const zor::Cli& cli) {
                       const zor::BotRun& run = at<0>(at<22>(cli.command));
                       EXPECT_TRUE(run.apply);
                       EXPECT_EQ(run.max_prs, 3u);
                   }},
        ParsedCase{{"daemon", "install"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<24>(cli.command).index(), 0u); }},
        ParsedCase{{"daemon", "status"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<24>(cli.command).index(), 3u); }},
        ParsedCase{{"cache", "gc"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<25>(cli.command).index(), 1u); }},
        ParsedCase{
            {"auth", "login", "github.com"},
            [](const zor::Cli& cli) { EXPECT_EQ(at<0>(at<28>(cli.command)).host, "github.com"); }},
        ParsedCase{
            {"auth", "logout", "gitlab.com"},
            [](const zor::Cli& cli) { EXPECT_EQ(at<1>(at<28>(cli.command)).host, "gitlab.com"); }},
        ParsedCase{{"auth", "status"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<28>(cli.command).index(), 2u); }}));

INSTANTIATE_TEST_SUITE_P(
    DropIn, RealParses,
    ::testing::Values(
        ParsedCase{{"git-aggregate"},
                   [](const zor::Cli& cli) {
                       const repoweave::DropInCli& d = at<10>(cli.command);
                       EXPECT_EQ(d.action, repoweave::DropInAction::aggregate);
                       EXPECT_EQ(d.config, Path("repos.yaml"));
                       EXPECT_EQ(d.jobs, 1u);
                       EXPECT_EQ(d.log_level, repoweave::DropInLogLevel::info);
                       EXPECT_EQ(d.dirmatch, std::nullopt);
                       EXPECT_EQ(d.env_file, std::nullopt);
                       EXPECT_EQ(d.lock, std::nullopt);
                       EXPECT_FALSE(d.push || d.expand_env || d.force || d.no_color ||
                                    d.allow_shell || d.mergiraf || d.json);
                       // The drop-in's defaults reach the global options of the same ids.
                       EXPECT_EQ(cli.global.config, Path("repos.yaml"));
                       EXPECT_EQ(cli.global.jobs, 1u);
                   }},
        ParsedCase{{"git-aggregate",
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
                   [](const zor::Cli& cli) {
                       const repoweave::DropInCli& d = at<10>(cli.command);
                       EXPECT_EQ(d.action, repoweave::DropInAction::show_closed_prs);
                       EXPECT_EQ(d.config, Path("other.yaml"));
                       EXPECT_EQ(d.jobs, 8u);
                       EXPECT_EQ(d.dirmatch, "addons/*");
                       EXPECT_EQ(d.env_file, Path(".env"));
                       EXPECT_EQ(d.log_level, repoweave::DropInLogLevel::error);
                       EXPECT_EQ(d.lock, Path("zor.lock"));
                       EXPECT_TRUE(d.push && d.expand_env && d.force && d.no_color &&
                                   d.allow_shell && d.mergiraf && d.json);
                       EXPECT_TRUE(cli.global.json);
                   }},
        ParsedCase{{"git-aggregate", "show-all-prs", "--log-level", "error"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).action, repoweave::DropInAction::show_all_prs);
                       EXPECT_EQ(at<10>(cli.command).log_level, repoweave::DropInLogLevel::error);
                   }},
        ParsedCase{{"git-aggregate", "--log-level", "DEBUG"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).log_level, repoweave::DropInLogLevel::debug);
                   }},
        ParsedCase{{"git-aggregate", "--log-level", "Warning"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).log_level, repoweave::DropInLogLevel::warning);
                   }},
        ParsedCase{{"git-aggregate", "-j", "+3"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<10>(cli.command).jobs, 3u); }},
        ParsedCase{{"git-aggregate", "-j", "0"},
                   [](const zor::Cli& cli) { EXPECT_EQ(at<10>(cli.command).jobs, 0u); }},
        ParsedCase{{"-c", "X", "git-aggregate"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).config, Path("X"));
                       EXPECT_EQ(cli.global.config, Path("X"));
                   }},
        ParsedCase{{"git-aggregate", "-c", "Y"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).config, Path("Y"));
                       EXPECT_EQ(cli.global.config, Path("Y"));
                   }},
        ParsedCase{{"-c", "X", "git-aggregate", "-c", "Y"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).config, Path("Y"));
                       EXPECT_EQ(cli.global.config, Path("Y"));
                   }},
        ParsedCase{{"-j", "4", "git-aggregate"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).jobs, 4u);
                       EXPECT_EQ(cli.global.jobs, 4u);
                   }},
        ParsedCase{{"-j", "2", "git-aggregate", "-j", "4"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(at<10>(cli.command).jobs, 4u);
                       EXPECT_EQ(cli.global.jobs, 4u);
                   }},
        ParsedCase{{"--json", "git-aggregate"},
                   [](const zor::Cli& cli) { EXPECT_TRUE(at<10>(cli.command).json); }},
        ParsedCase{{"git-aggregate", "-C", "somewhere", "--offline", "-v", "-v"},
                   [](const zor::Cli& cli) {
                       EXPECT_EQ(cli.global.project_dir, Path("somewhere"));
                       EXPECT_TRUE(cli.global.offline);
                       EXPECT_EQ(cli.global.verbose, 2);
                       EXPECT_EQ(cli.command.index(), 10u);
                   }}));

TEST(RealParse, WithoutGlobalOptionsEverythingIsEmptyOrFalse) {
    cmdline::Command root = zor::root_command();
    const Strings tokens{"doctor"};
    auto parsed = cmdline::parse_args(root, tokens);
    ASSERT_TRUE(std::holds_alternative<ParseResult>(parsed));
    auto outcome = zor::extract_cli(std::get<ParseResult>(std::move(parsed)));
    ASSERT_TRUE(std::holds_alternative<zor::Cli>(outcome));
    expect_plain_globals(std::get<zor::Cli>(outcome).global);
}

}  // namespace
