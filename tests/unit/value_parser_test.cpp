// Value parsers: texts, paths, flags, unsigned integers, counters and the
// matching of value lists, with the errors each one raises.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/value_lists.hpp"
#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/value_list.hpp"
#include "cmdline/value_parser.hpp"
#include "lib/drop_in_lists.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ContextKind;
using cmdline::Error;
using cmdline::ErrorKind;
using cmdline::Value;
using cmdline::ValueKind;
using cmdline::ValueList;
using cmdline::ValueType;
using Texts = std::vector<std::string>;

Arg option(cmdline::Text id, cmdline::Text long_name, cmdline::Text value_name, ValueKind kind,
           const ValueList* list = nullptr) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.action = Action::set;
    arg.kind = kind;
    arg.list = list;
    arg.num_values = cmdline::ValueRange{1, 1};
    return arg;
}

Arg positional(cmdline::Text id, cmdline::Text value_name, bool required, const ValueList* list) {
    Arg arg = option(id, "", value_name, ValueKind::list, list);
    arg.required = required;
    arg.position = 1;
    return arg;
}

// A small command holding one argument of every value kind, as the build
// step leaves them.
class ValueParsers : public ::testing::Test {
protected:
    ValueParsers() {
        probe.add_arg(option("jobs", "jobs", "N", ValueKind::unsigned_integer));
        probe.add_arg(option("config", "config", "FILE", ValueKind::path));
        probe.add_arg(option("reason", "reason", "REASON", ValueKind::text));
        Arg offline = option("offline", "offline", "OFFLINE", ValueKind::flag);
        offline.action = Action::set_true;
        offline.num_values = cmdline::ValueRange{0, 0};
        probe.add_arg(offline);
        Arg verbose = option("verbose", "verbose", "VERBOSE", ValueKind::counter);
        verbose.action = Action::count;
        verbose.num_values = cmdline::ValueRange{0, 0};
        probe.add_arg(verbose);
    }

    std::variant<Value, Error> parse(std::string_view id, std::string_view raw) {
        return cmdline::parse_value(probe, *probe.find_arg(id), raw);
    }

    Command probe{"probe"};
};

Error error_of(std::variant<Value, Error> outcome) { return std::get<Error>(std::move(outcome)); }

std::optional<std::string> text_item(const Error& error, ContextKind item) {
    const std::string* text = error.get_text(item);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Every error is made for the command and so names "--help" in its hint.
void expect_made_for_command(const Error& error) {
    EXPECT_EQ(error.help_hint, std::optional<std::string>("--help"));
}

// --- unsigned integers ---------------------------------------------------

struct IntegerCase {
    std::string text;
    std::optional<std::uint64_t> value;  // accepted value, or
    std::string_view reason;             // the reason it is refused
};

class UnsignedIntegers : public ValueParsers, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(UnsignedIntegers, AcceptOrGiveTheFirstProblem) {
    const IntegerCase& c = GetParam();
    const auto outcome = parse("jobs", c.text);
    if (c.value) {
        ASSERT_TRUE(std::holds_alternative<Value>(outcome)) << c.text;
        const Value& value = std::get<Value>(outcome);
        EXPECT_EQ(value.number, *c.value);
        EXPECT_EQ(value.type.type, ValueType::unsigned_integer);
        EXPECT_EQ(value.raw, c.text);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Error>(outcome)) << c.text;
    const Error& error = error_of(outcome);
    EXPECT_EQ(error.kind, ErrorKind::value_validation);
    EXPECT_EQ(text_item(error, ContextKind::offending_arg), "--jobs <N>");
    EXPECT_EQ(text_item(error, ContextKind::offending_value), c.text);
    EXPECT_EQ(error.cause, std::optional<std::string>(c.reason));
    EXPECT_EQ(error.get(ContextKind::usage), nullptr);
    expect_made_for_command(error);
}

constexpr std::string_view empty = "cannot parse integer from empty string";
constexpr std::string_view invalid_digit = "invalid digit found in string";
constexpr std::string_view too_large = "number too large to fit in target type";

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsignedIntegers,
    ::testing::Values(IntegerCase{"0", 0, {}}, IntegerCase{"4", 4, {}}, IntegerCase{"+3", 3, {}},
                      IntegerCase{"+8", 8, {}}, IntegerCase{"007", 7, {}},
                      IntegerCase{"18446744073709551615", 18446744073709551615u, {}},
                      IntegerCase{"+018446744073709551615", 18446744073709551615u, {}},
                      IntegerCase{"18446744073709551616", std::nullopt, too_large},
                      IntegerCase{"99999999999999999999", std::nullopt, too_large},
                      // The digit that leaves the range comes before the x.
                      IntegerCase{"99999999999999999999x", std::nullopt, too_large},
                      IntegerCase{"", std::nullopt, empty},
                      IntegerCase{"+", std::nullopt, invalid_digit},
                      IntegerCase{"-", std::nullopt, invalid_digit},
                      IntegerCase{"-1", std::nullopt, invalid_digit},
                      IntegerCase{"-0", std::nullopt, invalid_digit},
                      IntegerCase{"++1", std::nullopt, invalid_digit},
                      IntegerCase{"4x", std::nullopt, invalid_digit},
                      IntegerCase{"x", std::nullopt, invalid_digit},
                      IntegerCase{" 4", std::nullopt, invalid_digit},
                      IntegerCase{"4 ", std::nullopt, invalid_digit},
                      IntegerCase{"1_000", std::nullopt, invalid_digit},
                      // ARABIC-INDIC DIGIT ONE is no ASCII digit.
                      IntegerCase{"\u0661", std::nullopt, invalid_digit}));

TEST_F(ValueParsers, IntegerThatIsNotUtf8IsInvalidUtf8WithThePlainUsage) {
    const Error& error = error_of(parse("jobs", "4\xff"));
    EXPECT_EQ(error.kind, ErrorKind::invalid_utf8);
    EXPECT_EQ(text_item(error, ContextKind::usage), "Usage: probe [OPTIONS]");
    expect_made_for_command(error);
}

TEST_F(ValueParsers, CounterTakesZeroTo255) {
    for (const auto& [text, number] :
         {std::pair<std::string, std::uint64_t>{"0", 0}, {"1", 1}, {"255", 255}}) {
        const auto outcome = parse("verbose", text);
        ASSERT_TRUE(std::holds_alternative<Value>(outcome)) << text;
        EXPECT_EQ(std::get<Value>(outcome).number, number);
        EXPECT_EQ(std::get<Value>(outcome).type.type, ValueType::counter);
    }
    const Error& error = error_of(parse("verbose", "256"));
    EXPECT_EQ(error.kind, ErrorKind::value_validation);
    EXPECT_EQ(error.cause, std::optional<std::string>(too_large));
}

// --- texts, paths and flags ----------------------------------------------

struct TextCase {
    std::string bytes;
    bool valid;
};

class TextValues : public ValueParsers, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextValues, AcceptOnlyStrictUtf8) {
    const TextCase& c = GetParam();
    const auto outcome = parse("reason", c.bytes);
    if (c.valid) {
        ASSERT_TRUE(std::holds_alternative<Value>(outcome));
        EXPECT_EQ(std::get<Value>(outcome).type.type, ValueType::text);
        EXPECT_EQ(std::get<Value>(outcome).raw, c.bytes);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Error>(outcome));
    EXPECT_EQ(error_of(outcome).kind, ErrorKind::invalid_utf8);
    EXPECT_EQ(text_item(error_of(outcome), ContextKind::usage), "Usage: probe [OPTIONS]");
    expect_made_for_command(error_of(outcome));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextValues,
    ::testing::Values(TextCase{"", true},  // the empty text is a text
                      TextCase{"dup", true}, TextCase{"-x", true}, TextCase{"caf\xc3\xa9", true},
                      TextCase{"\xe2\x82\xac", true},      // U+20AC
                      TextCase{"\xf0\x9f\x98\x80", true},  // U+1F600
                      TextCase{"\xf4\x8f\xbf\xbf", true},  // U+10FFFF, the last scalar value
                      TextCase{"\xef\xbf\xbd", true},      // U+FFFD itself
                      TextCase{"\xff", false}, TextCase{"\x80", false},
                      TextCase{"\xc0\x80", false},                // overlong NUL
                      TextCase{"\xc1\xbf", false},                // overlong
                      TextCase{"\xe0\x80\xaf", false},            // overlong
                      TextCase{"\xf0\x8f\xbf\xbf", false},        // overlong
                      TextCase{"\xed\xa0\x80", false},            // surrogate U+D800
                      TextCase{"\xed\xbf\xbf", false},            // surrogate U+DFFF
                      TextCase{"\xf4\x90\x80\x80", false},        // above U+10FFFF
                      TextCase{"\xe2\x82", false},                // cut short
                      TextCase{"ok\xc3", false},                  // cut short at the end
                      TextCase{"\xf8\x88\x80\x80\x80", false}));  // five-byte form

TEST_F(ValueParsers, PathTakesAnyNonEmptyBytes) {
    for (const std::string bytes : {"repos.yaml", "-", "\xff\xfe"}) {
        const auto outcome = parse("config", bytes);
        ASSERT_TRUE(std::holds_alternative<Value>(outcome));
        EXPECT_EQ(std::get<Value>(outcome).type.type, ValueType::path);
        EXPECT_EQ(std::get<Value>(outcome).raw, bytes);
    }
}

TEST_F(ValueParsers, EmptyPathReadsAsAMissingValue) {
    const Error& error = error_of(parse("config", ""));
    EXPECT_EQ(error.kind, ErrorKind::invalid_value);
    EXPECT_EQ(text_item(error, ContextKind::offending_arg), "--config <FILE>");
    EXPECT_EQ(text_item(error, ContextKind::offending_value), "");
    EXPECT_EQ(error.get(ContextKind::valid_values), nullptr);
    EXPECT_EQ(error.get(ContextKind::usage), nullptr);
    expect_made_for_command(error);
}

TEST_F(ValueParsers, FlagValueIsTrueOrFalse) {
    const auto yes = parse("offline", "true");
    const auto no = parse("offline", "false");
    ASSERT_TRUE(std::holds_alternative<Value>(yes));
    ASSERT_TRUE(std::holds_alternative<Value>(no));
    EXPECT_EQ(std::get<Value>(yes).type.type, ValueType::boolean);
    EXPECT_EQ(std::get<Value>(yes).number, 1u);
    EXPECT_EQ(std::get<Value>(no).number, 0u);
    EXPECT_TRUE(std::holds_alternative<Error>(parse("offline", "yes")));
}

// --- value lists ---------------------------------------------------------

struct ListCase {
    std::string_view name;  // for the test's own messages
    Arg arg;
    std::string text;
    std::optional<std::size_t> index;       // the value selected, or
    std::optional<std::string> suggestion;  // the suggestion of the error
};

Arg format_arg() {
    return option("format", "format", "FORMAT", ValueKind::list, &zor::dashboard_format_list);
}
Arg kind_arg() {
    Arg arg = option("kind", "kind", "KIND", ValueKind::list, &zor::verdict_kind_list);
    arg.required = true;
    return arg;
}
Arg scope_arg() {
    return option("scope", "scope", "SCOPE", ValueKind::list, &zor::verdict_scope_list);
}
Arg shell_arg() { return positional("shell", "SHELL", true, &zor::completion_shell_list); }
Arg action_arg() { return positional("action", "ACTION", false, &repoweave::drop_in_action_list); }
Arg log_level_arg() {
    Arg arg = option("log_level", "log-level", "LOG_LEVEL", ValueKind::list,
                     &repoweave::drop_in_log_level_list);
    arg.ignore_case = true;
    return arg;
}

class ListValues : public ValueParsers, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListValues, SelectOrReject) {
    const ListCase& c = GetParam();
    const auto outcome = cmdline::parse_value(probe, c.arg, c.text);
    if (c.index) {
        ASSERT_TRUE(std::holds_alternative<Value>(outcome)) << c.name;
        const Value& value = std::get<Value>(outcome);
        EXPECT_EQ(value.number, *c.index) << c.name;
        EXPECT_EQ(value.type.type, ValueType::list);
        EXPECT_EQ(value.type.list, c.arg.list);
        EXPECT_EQ(value.raw, c.text);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Error>(outcome)) << c.name;
    const Error& error = error_of(outcome);
    EXPECT_EQ(error.kind, ErrorKind::invalid_value);
    EXPECT_EQ(text_item(error, ContextKind::offending_value), c.text);
    EXPECT_EQ(text_item(error, ContextKind::suggested_value), c.suggestion) << c.name;
    EXPECT_EQ(error.get(ContextKind::usage), nullptr);
    expect_made_for_command(error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListValues,
    ::testing::Values(ListCase{"markdown", format_arg(), "markdown", 2, {}},
                      ListCase{"table default", format_arg(), "table", 0, {}},
                      ListCase{"tabel", format_arg(), "tabel", {}, "table"},
                      // No argument of zor folds case; capitals find no suggestion either.
                      ListCase{"TABLE", format_arg(), "TABLE", {}, {}},
                      ListCase{"empty", format_arg(), "", {}, {}},
                      ListCase{"superseded", kind_arg(), "superseded", 2, {}},
                      ListCase{"not_needed", kind_arg(), "not_needed", {}, "not-needed"},
                      ListCase{"project", scope_arg(), "project", 1, {}},
                      ListCase{"Project", scope_arg(), "Project", {}, "project"},
                      ListCase{"organization", scope_arg(), "organization", {}, "organisation"},
                      ListCase{"zsh", shell_arg(), "zsh", 4, {}},
                      ListCase{"BASH", shell_arg(), "BASH", {}, {}},
                      ListCase{"sh", shell_arg(), "sh", {}, {}},
                      ListCase{"show-all-prs", action_arg(), "show-all-prs", 2, {}},
                      ListCase{"Aggregate", action_arg(), "Aggregate", {}, "aggregate"},
                      ListCase{"show-all", action_arg(), "show-all", {}, "show-all-prs"},
                      // Both pass 0.7; the more similar one is suggested.
                      ListCase{
                          "show-closed-pr", action_arg(), "show-closed-pr", {}, "show-closed-prs"},
                      // The log level ignores ASCII case, as whole texts of equal length.
                      ListCase{"DEBUG", log_level_arg(), "DEBUG", 0, {}},
                      ListCase{"Info", log_level_arg(), "Info", 1, {}},
                      ListCase{"Warning", log_level_arg(), "Warning", 2, {}},
                      ListCase{"error", log_level_arg(), "error", 3, {}},
                      ListCase{"warn", log_level_arg(), "warn", {}, "warning"},
                      // The suggestion compares with case even where matching folds it.
                      ListCase{"WARNIN", log_level_arg(), "WARNIN", {}, {}},
                      ListCase{"infos", log_level_arg(), "infos", {}, "info"}));

TEST_F(ValueParsers, ListErrorNamesTheArgumentAndListsTheAcceptedNames) {
    struct Expectation {
        Arg arg;
        std::string form;
        Texts names;
    };
    const Expectation cases[] = {
        {format_arg(), "--format <FORMAT>", {"table", "tui", "markdown"}},
        {kind_arg(),
         "--kind <KIND>",
         {"not-applicable", "not-needed", "superseded", "already-present", "declined", "not-wanted",
          "deferred"}},
        {scope_arg(), "--scope <SCOPE>", {"environment", "project", "organisation"}},
        {shell_arg(), "<SHELL>", {"bash", "elvish", "fish", "powershell", "zsh"}},
        {action_arg(), "[ACTION]", {"aggregate", "show-closed-prs", "show-all-prs"}},
        {log_level_arg(), "--log-level <LOG_LEVEL>", {"debug", "info", "warning", "error"}},
    };
    for (const Expectation& c : cases) {
        const Error& error = error_of(cmdline::parse_value(probe, c.arg, "frob"));
        EXPECT_EQ(text_item(error, ContextKind::offending_arg), c.form);
        ASSERT_NE(error.get_list(ContextKind::valid_values), nullptr) << c.form;
        EXPECT_EQ(*error.get_list(ContextKind::valid_values), c.names);
    }
}

TEST_F(ValueParsers, ListWithoutAnArgumentNamesItDotsAndMatchesExactly) {
    const auto exact =
        cmdline::parse_list_value(repoweave::drop_in_log_level_list, probe, nullptr, "info");
    EXPECT_EQ(std::get<std::size_t>(exact), 1u);
    const auto folded =
        cmdline::parse_list_value(repoweave::drop_in_log_level_list, probe, nullptr, "INFO");
    ASSERT_TRUE(std::holds_alternative<Error>(folded));
    EXPECT_EQ(text_item(std::get<Error>(folded), ContextKind::offending_arg), "...");
}

// Bytes that are not UTF-8 are shown with each maximal invalid subpart
// replaced by one U+FFFD, and no value is tried.
TEST_F(ValueParsers, ListTextThatIsNotUtf8IsShownConverted) {
    struct Conversion {
        std::string bytes;
        std::string shown;
    };
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    const Conversion cases[] = {
        {"a\xff"
         "b",
         "a" + r + "b"},
        {"\xe2\x82", r},  // a cut-short sequence is one subpart
        {"\xe2\x82x", r + "x"},
        {"\xf0\x9f\x98", r},
        {"\xc0\xaf", r + r},                  // C0 can begin nothing
        {"\xe0\x80\xaf", r + r + r},          // overlong: E0 must be followed by A0-BF
        {"\xed\xa0\x80", r + r + r},          // surrogate: ED must be followed by 80-9F
        {"\xf4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {"t\xc3"
         "able",
         "t" + r + "able"},
        {"\xc3\xa9\xff", "\xc3\xa9" + r},
    };
    for (const Conversion& c : cases) {
        const auto outcome = cmdline::parse_value(probe, format_arg(), c.bytes);
        ASSERT_TRUE(std::holds_alternative<Error>(outcome));
        EXPECT_EQ(error_of(outcome).kind, ErrorKind::invalid_value);
        EXPECT_EQ(text_item(error_of(outcome), ContextKind::offending_value), c.shown);
    }
}

// A list with an alias and a hidden value, which zor's own lists lack.
constexpr cmdline::Text colour_aliases[] = {"color"};
constexpr cmdline::PossibleValue palette_values[] = {
    {"colour", "Coloured output", colour_aliases},
    {"mono", std::nullopt, {}, true},
    {"auto", std::nullopt},
};
constexpr ValueList palette{"Palette", palette_values};

TEST_F(ValueParsers, HiddenValuesAreAcceptedButNotOffered) {
    EXPECT_EQ(cmdline::accepted_names(palette), (std::vector<std::string_view>{"colour", "auto"}));
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, nullptr, "mono")),
              1u);
    const auto rejected = cmdline::parse_list_value(palette, probe, nullptr, "mon");
    ASSERT_TRUE(std::holds_alternative<Error>(rejected));
    EXPECT_EQ(*std::get<Error>(rejected).get_list(ContextKind::valid_values),
              (Texts{"colour", "auto"}));
    EXPECT_EQ(std::get<Error>(rejected).get(ContextKind::suggested_value), nullptr);
}

TEST_F(ValueParsers, AliasesSelectTheirValueAndFoldLikeNames) {
    Arg folding = option("palette", "palette", "PALETTE", ValueKind::list, &palette);
    folding.ignore_case = true;
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, nullptr, "color")),
              0u);
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, &folding, "COLOR")),
              0u);
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, &folding, "AUTO")),
              2u);
}

TEST_F(ValueParsers, CaseFoldingTouchesOnlyAsciiLetters) {
    static constexpr cmdline::PossibleValue values[] = {{"stra\xc3\x9f"
                                                         "e",
                                                         std::nullopt},
                                                        {"\xc3\xa9t\xc3\xa9", std::nullopt}};
    static constexpr ValueList words{"Words", values};
    Arg folding = option("word", "word", "WORD", ValueKind::list, &words);
    folding.ignore_case = true;
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(words, probe, &folding,
                                                              "STRA\xc3\x9f"
                                                              "E")),
              0u);
    EXPECT_TRUE(std::holds_alternative<Error>(
        cmdline::parse_list_value(words, probe, &folding, "STRASSE")));
    // É (C3 89) is not folded onto é (C3 A9).
    EXPECT_TRUE(std::holds_alternative<Error>(
        cmdline::parse_list_value(words, probe, &folding, "\xc3\x89T\xc3\x89")));
    EXPECT_EQ(std::get<std::size_t>(
                  cmdline::parse_list_value(words, probe, &folding, "\xc3\xa9T\xc3\xa9")),
              1u);
}

}  // namespace
