// Records and command tables on small fixture declarations: the arguments a
// field declaration gives, the group of a record, the reading of parse
// results into records, and the extraction of a table's chosen subcommand.
#include "cmdline/record.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "cmdline/command_table.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::FieldPath;
using cmdline::ParseResult;
using cmdline::ValueKind;
using cmdline::ValueRange;

enum class Speed : std::uint8_t { fast, slow };
constexpr cmdline::PossibleValue speed_values[] = {{"fast", "Quick"}, {"slow", "Careful"}};
constexpr cmdline::ValueList speed_list{"Speed", speed_values};
constexpr const cmdline::ValueList& value_list_of(Speed) { return speed_list; }

std::string_view computed_jobs() {
    static const std::string text = std::to_string(4);
    return text;
}

// One field of each shape.
struct Sample {
    bool dry_run = false;
    std::uint8_t verbose = 0;
    std::string target;
    std::optional<std::string> label;
    std::vector<FieldPath> paths;
    Speed speed = Speed::fast;
    std::optional<Speed> fallback;
    std::uint64_t jobs = 4;
    std::vector<std::string> tags;

    static constexpr auto declaration() {
        using cmdline::flag;
        using cmdline::option;
        using cmdline::positional;
        return cmdline::record<Sample>(
            "Sample", flag<"dry_run">(&Sample::dry_run, "Show only").conflicting_with<"jobs">(),
            flag<"verbose">(&Sample::verbose, "More output").with_short('v'),
            positional<"target">(&Sample::target, "Where to"),
            option<"label">(&Sample::label, "A label")
                .with_value_name("TEXT")
                .requiring<"target">(),
            positional<"paths">(&Sample::paths, "Paths").required_unless<"label", "tags">(),
            option<"speed">(&Sample::speed, "How fast").with_default("fast").ignoring_case(),
            option<"fallback">(&Sample::fallback, "Else"),
            option<"jobs">(&Sample::jobs, "Workers").with_default(computed_jobs).with_short('j'),
            option<"tags">(&Sample::tags, "Tags").required());
    }
};

struct Empty {};

struct Named {
    std::string name;
    static constexpr auto declaration() {
        return cmdline::record<Named>("Named",
                                      cmdline::positional<"name">(&Named::name, "The name"));
    }
};

struct ArgRow {
    std::string_view id, long_name, value_name;
    ValueKind kind;
    Action action;
    bool required;
    std::optional<ValueRange> values;
};

TEST(RecordArgs, FollowTheFieldNamesAndTypes) {
    const ArgRow rows[] = {
        {"dry_run", "dry-run", "DRY_RUN", ValueKind::flag, Action::set_true, false, {}},
        {"verbose", "verbose", "VERBOSE", ValueKind::counter, Action::count, false, {}},
        {"target", "", "TARGET", ValueKind::text, Action::set, true, {}},
        {"label", "label", "TEXT", ValueKind::text, Action::set, false, {}},
        {"paths", "", "PATHS", ValueKind::path, Action::append, false,
         ValueRange{1, cmdline::unbounded}},
        {"speed", "speed", "SPEED", ValueKind::list, Action::set, false, {}},
        {"fallback", "fallback", "FALLBACK", ValueKind::list, Action::set, false, {}},
        {"jobs", "jobs", "JOBS", ValueKind::unsigned_integer, Action::set, false, {}},
        {"tags", "tags", "TAGS", ValueKind::text, Action::append, true, {}},
    };
    const auto& args = cmdline::record_args<Sample>;
    ASSERT_EQ(args.size(), std::size(rows));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const ArgRow& row = rows[i];
        const Arg& arg = args[i];
        SCOPED_TRACE(std::string(row.id));
        EXPECT_EQ(arg.id, row.id);
        EXPECT_EQ(arg.long_name, row.long_name);
        EXPECT_EQ(arg.value_name, row.value_name);
        EXPECT_EQ(arg.kind, row.kind);
        EXPECT_EQ(arg.action, row.action);
        EXPECT_EQ(arg.required, row.required);
        EXPECT_EQ(arg.num_values, row.values);
        EXPECT_EQ(arg.list, arg.kind == ValueKind::list ? &speed_list : nullptr);
        EXPECT_FALSE(arg.global);
    }
}

TEST(RecordArgs, CarryTheirMarks) {
    const auto& args = cmdline::record_args<Sample>;
    EXPECT_EQ(args[0].conflicts.size(), 1u);
    EXPECT_EQ(args[0].conflicts[0], "jobs");
    EXPECT_EQ(args[1].short_name, U'v');
    EXPECT_EQ(args[3].requirements[0], "target");
    ASSERT_EQ(args[4].required_unless_present.size(), 2u);
    EXPECT_EQ(args[4].required_unless_present[1], "tags");
    EXPECT_EQ(args[5].default_value, "fast");
    EXPECT_TRUE(args[5].ignore_case);
    EXPECT_TRUE(args[7].default_value.pending());
    EXPECT_EQ(args[7].short_name, U'j');
}

TEST(RecordGroup, NamedByTheDeclarationWithTheIdsInFieldOrder) {
    const cmdline::ArgGroup& group = cmdline::record_group<Sample>;
    EXPECT_EQ(group.id, "Sample");
    std::vector<std::string_view> members(group.members.begin(), group.members.end());
    EXPECT_EQ(members,
              (std::vector<std::string_view>{"dry_run", "verbose", "target", "label", "paths",
                                             "speed", "fallback", "jobs", "tags"}));
    EXPECT_TRUE(group.multiple);
    EXPECT_FALSE(group.required);
}

TEST(RecordDecl, GlobalMarksEveryArgument) {
    constexpr auto decl = Named::declaration().global();
    for (const Arg& arg : decl.args()) EXPECT_TRUE(arg.global) << arg.id;
}

// A command that carries the record's arguments and group, as a table
// entry declares it.
constexpr cmdline::CommandDecl sample_decl = cmdline::command<Sample>("sample", "Samples").decl;

std::variant<ParseResult, cmdline::Error> parse(std::vector<std::string> tokens) {
    cmdline::Command command(sample_decl);
    return cmdline::parse_args(command, tokens);
}

TEST(ReadRecord, FillsEachFieldFromItsArgument) {
    auto parsed = parse({"--dry-run", "-vv", "there", "a", "b", "--label", "x", "--speed", "SLOW",
                         "--fallback", "fast", "--tags", "t1", "--tags", "t2"});
    ASSERT_TRUE(std::holds_alternative<ParseResult>(parsed));
    auto read = cmdline::read_record<Sample>(std::get<ParseResult>(parsed));
    ASSERT_TRUE(std::holds_alternative<Sample>(read));
    const Sample& sample = std::get<Sample>(read);
    EXPECT_TRUE(sample.dry_run);
    EXPECT_EQ(sample.verbose, 2);
    EXPECT_EQ(sample.target, "there");
    EXPECT_EQ(sample.label, "x");
    EXPECT_EQ(sample.paths, (std::vector<FieldPath>{FieldPath("a"), FieldPath("b")}));
    EXPECT_EQ(sample.speed, Speed::slow);
    EXPECT_EQ(sample.fallback, Speed::fast);
    EXPECT_EQ(sample.jobs, 4u);
    EXPECT_EQ(sample.tags, (std::vector<std::string>{"t1", "t2"}));
}

TEST(ReadRecord, TakesDefaultsAndLeavesOptionalFieldsEmpty) {
    auto parsed = parse({"there", "--tags", "t"});
    ASSERT_TRUE(std::holds_alternative<ParseResult>(parsed));
    auto read = cmdline::read_record<Sample>(std::get<ParseResult>(parsed));
    ASSERT_TRUE(std::holds_alternative<Sample>(read));
    const Sample& sample = std::get<Sample>(read);
    EXPECT_FALSE(sample.dry_run);
    EXPECT_EQ(sample.verbose, 0);
    EXPECT_EQ(sample.label, std::nullopt);
    EXPECT_TRUE(sample.paths.empty());
    EXPECT_EQ(sample.speed, Speed::fast);
    EXPECT_EQ(sample.fallback, std::nullopt);
    EXPECT_EQ(sample.jobs, 4u);
}

TEST(ReadRecord, TheFirstFieldWithoutAnEntryIsTheError) {
    ParseResult result;
    auto read = cmdline::read_record<Named>(result);
    const auto* error = std::get_if<cmdline::Error>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, "the following required argument was not provided: name");
}

// A table with a nested list: `tool one NAME`, `tool none`, `tool group
// (a | b NAME)`.
constexpr auto group_table = cmdline::command_table(cmdline::command<Empty>("a", "First"),
                                                    cmdline::command<Named>("b", "Second"));
constexpr cmdline::Alias none_aliases[] = {{"nothing", true}};
constexpr auto tool_table = cmdline::command_table(
    cmdline::command<Named>("one", "One name"),
    cmdline::command<Empty>("none", "No arguments").aliased(none_aliases),
    cmdline::nested<group_table>("group", "A group"), cmdline::command<Named>("two", "Again"));
using ToolCommands = cmdline::variant_of<tool_table>;

static_assert(std::is_same_v<ToolCommands,
                             std::variant<Named, Empty, cmdline::variant_of<group_table>, Named>>);
static_assert(cmdline::alternative_position<ToolCommands, Empty>() == 1);

TEST(CommandTable, DeclaresItsEntriesInOrder) {
    const auto& decls = cmdline::declarations_of<tool_table>;
    ASSERT_EQ(decls.size(), 4u);
    EXPECT_EQ(decls[0].name, "one");
    EXPECT_EQ(decls[0].about, "One name");
    ASSERT_EQ(decls[0].groups.size(), 1u);
    EXPECT_EQ(decls[0].groups[0].id, "Named");
    EXPECT_EQ(decls[0].args.data(), cmdline::record_args<Named>.data());
    EXPECT_TRUE(decls[1].args.empty());
    EXPECT_TRUE(decls[1].groups.empty());
    EXPECT_EQ(decls[1].aliases[0].name, "nothing");
    EXPECT_TRUE(decls[2].settings.has(cmdline::Setting::subcommand_required));
    EXPECT_EQ(decls[2].subcommands.data(), cmdline::declarations_of<group_table>.data());
    EXPECT_TRUE(decls[2].groups.empty());
}

ParseResult choosing(std::string_view name, ParseResult sub) {
    ParseResult result;
    result.subcommand = std::make_unique<cmdline::SubcommandResult>(
        cmdline::SubcommandResult{name, std::move(sub)});
    return result;
}

ParseResult named(std::string raw) {
    ParseResult result;
    cmdline::MatchedArg entry;
    entry.id = "name";
    entry.type = {cmdline::ValueType::text};
    entry.values.push_back(cmdline::Value{entry.type, std::move(raw), 0});
    result.args.push_back(std::move(entry));
    return result;
}

TEST(ExtractChoice, FillsTheAlternativeOfTheChosenName) {
    ParseResult two = choosing("two", named("x"));
    auto outcome = cmdline::extract_choice<tool_table>(two);
    ASSERT_EQ(outcome.index(), 0u);
    const ToolCommands& chosen = std::get<0>(outcome);
    // `one` and `two` fill the same record, told apart by position.
    ASSERT_EQ(chosen.index(), 3u);
    EXPECT_EQ(std::get<3>(chosen).name, "x");

    ParseResult none = choosing("none", {});
    EXPECT_EQ(std::get<0>(cmdline::extract_choice<tool_table>(none)).index(), 1u);

    ParseResult group = choosing("group", choosing("b", named("y")));
    auto nested = cmdline::extract_choice<tool_table>(group);
    ASSERT_EQ(nested.index(), 0u);
    const auto& list = std::get<2>(std::get<0>(nested));
    ASSERT_EQ(list.index(), 1u);
    EXPECT_EQ(std::get<1>(list).name, "y");
}

struct ChoiceErrorCase {
    const char* label;
    ParseResult (*make)();
    cmdline::ErrorKind kind;
    std::string message;
};

TEST(ExtractChoice, ErrorsWithTheirPlainMessages) {
    const ChoiceErrorCase cases[] = {
        {"no subcommand", [] { return ParseResult(); }, cmdline::ErrorKind::missing_subcommand,
         "a subcommand is required but one was not provided"},
        {"an alias is not a name", [] { return choosing("nothing", {}); },
         cmdline::ErrorKind::invalid_subcommand, "the subcommand 'nothing' wasn't recognized"},
        {"a name of the nested list", [] { return choosing("a", {}); },
         cmdline::ErrorKind::invalid_subcommand, "the subcommand 'a' wasn't recognized"},
        {"nested list without its choice", [] { return choosing("group", {}); },
         cmdline::ErrorKind::missing_subcommand,
         "a subcommand is required but one was not provided"},
        {"record error passed on", [] { return choosing("one", {}); },
         cmdline::ErrorKind::missing_required_argument,
         "the following required argument was not provided: name"},
    };
    for (const ChoiceErrorCase& c : cases) {
        ParseResult result = c.make();
        auto outcome = cmdline::extract_choice<tool_table>(result);
        const auto* error = std::get_if<cmdline::Error>(&outcome);
        ASSERT_NE(error, nullptr) << c.label;
        EXPECT_EQ(error->kind, c.kind) << c.label;
        EXPECT_EQ(error->message, c.message) << c.label;
    }
}

TEST(ExtractChoice, ParsesOfTheTableTreeReachTheirRecords) {
    constexpr static cmdline::CommandDecl tool{
        .name = "tool",
        .settings = cmdline::Settings{}.add(cmdline::Setting::subcommand_required),
        .subcommands = cmdline::declarations_of<tool_table>};
    cmdline::Command root(tool);
    const std::vector<std::string> tokens = {"group", "b", "zed"};
    auto parsed = cmdline::parse_args(root, tokens);
    ASSERT_TRUE(std::holds_alternative<ParseResult>(parsed));
    auto outcome = cmdline::extract_choice<tool_table>(std::get<ParseResult>(parsed));
    ASSERT_EQ(outcome.index(), 0u);
    EXPECT_EQ(std::get<1>(std::get<2>(std::get<0>(outcome))).name, "zed");
}

}  // namespace
