// Value parsers: texts, paths, flags, unsigned integers, counters and the
// matching of value lists, with the errors each one raises, on fixture
// arguments and a value list of the test's own; then zor's own lists, whose
// names select the values of their enumerations.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "case_label.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/value_list.hpp"
#include "cmdline/value_parser.hpp"
#include "fixture.hpp"
#include "lib/drop_in_lists.hpp"

namespace {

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
using Names = std::vector<std::string_view>;

// Each case of a table is named by its label, and shown by it in failures.
using case_label::ByLabel;
using case_label::PrintTo;

// A small command holding an option of every value kind but lists, as the
// build step leaves them.
class ValueParsers : public ::testing::Test {
protected:
    // Looks the argument up in probe and hands it with the raw text to parse_value, which returns
    // either the Value or the Error. The lookup result is dereferenced without a check, so id must
    // be one of the five arguments declared below.
    std::variant<Value, Error> parse(std::string_view id, std::string_view raw) {
        return cmdline::parse_value(probe, *probe.find_arg(id), raw);
    }

    // Built afresh for each test, since the framework makes a new fixture object every time. The
    // names given here come back in the expected texts: "N" in "--jobs <N>", "FILE" in "--config
    // <FILE>", and the command's name in "Usage: probe [OPTIONS]". The last also depends on there
    // being no positional argument.
    Command probe = fixture::built(fixture::command(
        "probe",
        {fixture::option("jobs").with_value_name("N").with_kind(ValueKind::unsigned_integer),
         fixture::option("config").with_value_name("FILE").with_kind(ValueKind::path),
         fixture::option("reason").with_kind(ValueKind::text), fixture::flag("offline"),
         fixture::counter("verbose")}));
};

// Takes the outcome by value, so a const outcome is copied and can be asked again, while a
// temporary is moved from. The Error is returned by value as well; tests bind it to a const
// reference, which keeps it alive to the end of the scope. If the outcome holds a Value, std::get
// throws and the test fails.
Error error_of(std::variant<Value, Error> outcome) { return std::get<Error>(std::move(outcome)); }

// Copies the text into an optional, so an item that is absent compares unequal to every expected
// text instead of being read through a null pointer. An item that is present but empty stays
// distinct from one that is missing.
std::optional<std::string> text_item(const Error& error, ContextKind item) {
    const std::string* text = error.get_text(item);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Every error is made for the command and so names "--help" in its hint.
void expect_made_for_command(const Error& error) {
    // Comparing with a filled optional makes an error without a hint fail too, not just one with a
    // different hint.
    EXPECT_EQ(error.help_hint, std::optional<std::string>("--help"));
}

// --- unsigned integers ---------------------------------------------------

struct IntegerCase {
    // Labels become part of the test names, so within one table they must be unique and made of
    // letters, digits and underscores.
    std::string_view label;
    std::string text;
    // Decides which half of the test runs: a number means the text must be accepted, nullopt that
    // it must be refused with the reason below. The reason is left empty and is not looked at for
    // accepted texts.
    std::optional<std::uint64_t> value;  // accepted value, or
    std::string_view reason;             // the reason it is refused
};

// ValueParsers already derives from the framework's Test class, so just the parameter interface is
// added. TestWithParam would bring in a second Test base.
class UnsignedIntegers : public ValueParsers, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(UnsignedIntegers, AcceptOrGiveTheFirstProblem) {
    const IntegerCase& c = GetParam();
    const auto outcome = parse("jobs", c.text);
    if (c.value) {
        // An ASSERT rather than an EXPECT, because std::get on the next line would throw if the
        // outcome were an Error.
        ASSERT_TRUE(std::holds_alternative<Value>(outcome)) << c.text;
        const Value& value = std::get<Value>(outcome);
        EXPECT_EQ(value.number, *c.value);
        EXPECT_EQ(value.type.type, ValueType::unsigned_integer);
        // The value keeps the text as it was typed, next to the number: "+3" gives number 3 but
        // raw "+3", and "007" gives 7 but raw "007".
        EXPECT_EQ(value.raw, c.text);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Error>(outcome)) << c.text;
    const Error& error = error_of(outcome);
    EXPECT_EQ(error.kind, ErrorKind::value_validation);
    EXPECT_EQ(text_item(error, ContextKind::offending_arg), "--jobs <N>");
    EXPECT_EQ(text_item(error, ContextKind::offending_value), c.text);
    EXPECT_EQ(error.cause, std::optional<std::string>(c.reason));
    // A refused number carries no usage line. Text that is not UTF-8 does, as the test after this
    // table checks.
    EXPECT_EQ(error.get(ContextKind::usage), nullptr);
    expect_made_for_command(error);
}

// These three reasons are compared with the error's cause word for word, so a change of wording in
// the parser has to be made here as well. The counter test uses too_large too.
constexpr std::string_view empty = "cannot parse integer from empty string";
constexpr std::string_view invalid_digit = "invalid digit found in string";
constexpr std::string_view too_large = "number too large to fit in target type";

// Digits are judged from left to right, and the first problem decides the reason. After nineteen
// nines the number still fits in 64 bits; the twentieth takes it past 18446744073709551615, so the
// x behind it is never reached. The range depends on the number and not on the length:
// "+018446744073709551615" has 22 characters and is accepted. A lone "+" is not empty, so its
// reason is the invalid digit.
std::vector<IntegerCase> integer_cases() {
    return {
        {"zero", "0", 0, {}},
        {"four", "4", 4, {}},
        {"plus_three", "+3", 3, {}},
        {"plus_eight", "+8", 8, {}},
        {"leading_zeros", "007", 7, {}},
        {"largest", "18446744073709551615", 18446744073709551615u, {}},
        {"largest_with_plus_and_zero", "+018446744073709551615", 18446744073709551615u, {}},
        {"one_above_the_largest", "18446744073709551616", std::nullopt, too_large},
        {"twenty_nines", "99999999999999999999", std::nullopt, too_large},
        // The digit that leaves the range comes before the x.
        {"too_large_before_a_letter", "99999999999999999999x", std::nullopt, too_large},
        {"empty", "", std::nullopt, empty},
        {"plus_alone", "+", std::nullopt, invalid_digit},
        {"minus_alone", "-", std::nullopt, invalid_digit},
        {"negative", "-1", std::nullopt, invalid_digit},
        {"negative_zero", "-0", std::nullopt, invalid_digit},
        {"two_signs", "++1", std::nullopt, invalid_digit},
        {"trailing_letter", "4x", std::nullopt, invalid_digit},
        {"letter", "x", std::nullopt, invalid_digit},
        {"leading_blank", " 4", std::nullopt, invalid_digit},
        {"trailing_blank", "4 ", std::nullopt, invalid_digit},
        {"digit_separator", "1_000", std::nullopt, invalid_digit},
        // ARABIC-INDIC DIGIT ONE is no ASCII digit.
        {"arabic_indic_digit", "\u0661", std::nullopt, invalid_digit},
    };
}

// Makes one test of each row, with the label at the end of its name, so a single row can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, UnsignedIntegers, ::testing::ValuesIn(integer_cases()), ByLabel{});

// The byte FF occurs nowhere in UTF-8. Read as a number the text would have an invalid digit after
// the 4, so the expected kind shows that the encoding is checked before the digits.
TEST_F(ValueParsers, IntegerThatIsNotUtf8IsInvalidUtf8WithThePlainUsage) {
    const Error& error = error_of(parse("jobs", "4\xff"));
    EXPECT_EQ(error.kind, ErrorKind::invalid_utf8);
    EXPECT_EQ(text_item(error, ContextKind::usage), "Usage: probe [OPTIONS]");
    expect_made_for_command(error);
}

TEST_F(ValueParsers, CounterTakesZeroTo255) {
    // Only the first pair spells out its type. The element type of the list is deduced from it,
    // and the other braces are then read as pairs of the same type.
    for (const auto& [text, number] :
         {std::pair<std::string, std::uint64_t>{"0", 0}, {"1", 1}, {"255", 255}}) {
        const auto outcome = parse("verbose", text);
        ASSERT_TRUE(std::holds_alternative<Value>(outcome)) << text;
        EXPECT_EQ(std::get<Value>(outcome).number, number);
        EXPECT_EQ(std::get<Value>(outcome).type.type, ValueType::counter);
    }
    // 256 is the first number past the range. It fits easily in 64 bits, so the refusal comes from
    // the counter's own limit, yet the cause has the same wording as for an unsigned integer.
    const Error& error = error_of(parse("verbose", "256"));
    EXPECT_EQ(error.kind, ErrorKind::value_validation);
    EXPECT_EQ(error.cause, std::optional<std::string>(too_large));
}

// --- texts, paths and flags ----------------------------------------------

struct TextCase {
    std::string_view label;
    // Holds raw bytes, which need not be UTF-8. That is why failures of this table are told apart
    // by label and the bytes are not printed.
    std::string bytes;
    bool valid;
};

class TextValues : public ValueParsers, public ::testing::WithParamInterface<TextCase> {};

// Accepted text must come back byte for byte in raw. Refused text must give the invalid UTF-8 kind
// together with the usage line.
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

// The rows sit on both sides of each limit. F4 8F BF BF is the last scalar value, and F4 90 80 80
// would be one more, 0x110000. The overlong rows spell values that fit in fewer bytes: C1 BF would
// be 7F, E0 80 AF would be 2F, and F0 8F BF BF would be FFFF, which needs three bytes. The
// surrogate rows take the first and the last of that range.
std::vector<TextCase> text_cases() {
    return {
        {"empty", "", true},  // the empty text is a text
        {"word", "dup", true},
        {"dash", "-x", true},
        {"two_byte_letter", "caf\xc3\xa9", true},
        {"euro_sign", "\xe2\x82\xac", true},              // U+20AC
        {"four_byte_form", "\xf0\x9f\x98\x80", true},     // U+1F600
        {"last_scalar_value", "\xf4\x8f\xbf\xbf", true},  // U+10FFFF
        {"replacement_character", "\xef\xbf\xbd", true},  // U+FFFD itself
        {"byte_ff", "\xff", false},
        {"lone_continuation", "\x80", false},
        {"overlong_nul", "\xc0\x80", false},
        {"overlong_two_bytes", "\xc1\xbf", false},
        {"overlong_three_bytes", "\xe0\x80\xaf", false},
        {"overlong_four_bytes", "\xf0\x8f\xbf\xbf", false},
        {"first_surrogate", "\xed\xa0\x80", false},  // U+D800
        {"last_surrogate", "\xed\xbf\xbf", false},   // U+DFFF
        {"above_the_last_scalar", "\xf4\x90\x80\x80", false},
        {"cut_short", "\xe2\x82", false},
        {"cut_short_at_the_end", "ok\xc3", false},
        {"five_byte_form", "\xf8\x88\x80\x80\x80", false},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, TextValues, ::testing::ValuesIn(text_cases()), ByLabel{});

// FF FE is not UTF-8, and the option of kind text would refuse it. A path is kept as bytes, so it
// passes unchanged.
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
    // The item must be present even though it holds no characters; a missing item would give
    // nullopt and fail here.
    EXPECT_EQ(text_item(error, ContextKind::offending_value), "");
    // The kind is the one used for a text outside a value list, but a path has no list, so no
    // valid values may be attached.
    EXPECT_EQ(error.get(ContextKind::valid_values), nullptr);
    EXPECT_EQ(error.get(ContextKind::usage), nullptr);
    expect_made_for_command(error);
}

// A flag's value is stored in number, 1 for true and 0 for false. Other words, such as "yes", are
// errors and not a form of true.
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

// A list with an alias, a hidden value, a name that begins another and two
// names that a text can resemble equally.
constexpr cmdline::Text round_aliases[] = {"round"};
// A value is selected by its position here, so the order is part of the tests: circle is 0, square
// 1, and the hidden hexagon 6. Moving an entry changes the expected indices in list_cases and, for
// cone and core, which of the two is suggested.
constexpr cmdline::PossibleValue shape_values[] = {
    {"circle", "Round", round_aliases},
    {"square", "Four equal sides"},
    {"square-dotted", "Four dotted sides"},
    {"triangle", "Three sides"},
    {"cone", std::nullopt},
    {"core", std::nullopt},
    {"hexagon", std::nullopt, {}, true},
};
constexpr ValueList shape_list{"Shape", shape_values};

// The names that the list offers: every one but the hidden value's.
const Texts shape_names{"circle", "square", "square-dotted", "triangle", "cone", "core"};

// The argument is not added to probe. Tests pass it to parse_value directly, and probe serves as
// the command that the error is made for.
fixture::ArgSpec shape_option() {
    return fixture::option("shape").with_value_name("SHAPE").with_list(shape_list);
}
fixture::ArgSpec folding_shape_option() { return shape_option().ignoring_case(); }

struct ListCase {
    std::string_view label;
    Arg arg;
    std::string text;
    // When set, the text must be accepted with this index. When empty, the text must be rejected,
    // and the field below tells whether a suggestion is expected; nullopt there means that the
    // error must carry none.
    std::optional<std::size_t> index;       // the value selected, or
    std::optional<std::string> suggestion;  // the suggestion of the error
};

class ListValues : public ValueParsers, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListValues, SelectOrReject) {
    const ListCase& c = GetParam();
    const auto outcome = cmdline::parse_value(probe, c.arg, c.text);
    if (c.index) {
        ASSERT_TRUE(std::holds_alternative<Value>(outcome));
        const Value& value = std::get<Value>(outcome);
        EXPECT_EQ(value.number, *c.index);
        EXPECT_EQ(value.type.type, ValueType::list);
        // The number is a position and means nothing without its list, so the value's type has to
        // refer to the list of the argument.
        EXPECT_EQ(value.type.list, c.arg.list);
        EXPECT_EQ(value.raw, c.text);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Error>(outcome));
    const Error& error = error_of(outcome);
    EXPECT_EQ(error.kind, ErrorKind::invalid_value);
    EXPECT_EQ(text_item(error, ContextKind::offending_value), c.text);
    // Checked with an ASSERT because the next line dereferences the pointer. The names must then
    // come in declaration order and without hexagon.
    ASSERT_NE(error.get_list(ContextKind::valid_values), nullptr);
    EXPECT_EQ(*error.get_list(ContextKind::valid_values), shape_names);
    // Both sides are optional, so this one line checks the suggested name as well as the absence
    // of a suggestion.
    EXPECT_EQ(text_item(error, ContextKind::suggested_value), c.suggestion);
    EXPECT_EQ(error.get(ContextKind::usage), nullptr);
    expect_made_for_command(error);
}

// "coke" is one letter away from both cone and core, and core wins because it is declared later.
// "hexagn" is close to hexagon alone, which is hidden, so nothing is suggested. With folding,
// "squares" has seven letters against the six of square, so it does not match but still gets a
// suggestion, while "SQUAR" shares no letter of the same case with any name and gets none.
std::vector<ListCase> list_cases() {
    return {
        {"first_value", shape_option(), "circle", 0, {}},
        {"name", shape_option(), "square", 1, {}},
        {"name_that_begins_another", shape_option(), "square-dotted", 2, {}},
        {"alias", shape_option(), "round", 0, {}},
        {"hidden_value", shape_option(), "hexagon", 6, {}},
        // Without folding, only the same bytes match.
        {"capital_first_letter", shape_option(), "Square", {}, "square"},
        // Of the names above 0.7 the most similar is suggested, or of
        // equally similar ones the one declared later.
        {"swapped_letters", shape_option(), "circel", {}, "circle"},
        {"most_similar_name", shape_option(), "square-dot", {}, "square-dotted"},
        {"equally_similar_names", shape_option(), "coke", {}, "core"},
        // Compared with case, capitals resemble no lower-case name.
        {"capitals", shape_option(), "SQUARE", {}, {}},
        {"empty", shape_option(), "", {}, {}},
        {"nothing_similar", shape_option(), "xyz", {}, {}},
        {"hidden_value_never_suggested", shape_option(), "hexagn", {}, {}},
        // Folding maps the ASCII letters of texts of the same length.
        {"folded_capitals", folding_shape_option(), "SQUARE", 1, {}},
        {"folded_mixed_case", folding_shape_option(), "Square-Dotted", 2, {}},
        {"folded_alias", folding_shape_option(), "ROUND", 0, {}},
        // The suggestion still compares with case.
        {"folded_prefix_in_capitals", folding_shape_option(), "SQUAR", {}, {}},
        {"folded_prefix", folding_shape_option(), "squar", {}, "square"},
        {"folded_longer_text", folding_shape_option(), "squares", {}, "square"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ListValues, ::testing::ValuesIn(list_cases()), ByLabel{});

// The error shows the long name and not the id: the option with id "shape" and long name "form" is
// reported as "--form <SHAPE>". A positional stands in angle brackets when it is required and in
// square brackets when it is optional.
TEST_F(ValueParsers, ListErrorNamesTheArgumentByItsForm) {
    struct Form {
        Arg arg;
        std::string form;
    };
    const Form cases[] = {
        {shape_option(), "--shape <SHAPE>"},
        {fixture::option("shape", "form").with_value_name("SHAPE").with_list(shape_list),
         "--form <SHAPE>"},
        {fixture::positional("shape").with_value_name("SHAPE").with_list(shape_list).as_required(),
         "<SHAPE>"},
        {fixture::positional("shape").with_value_name("SHAPE").with_list(shape_list), "[SHAPE]"},
    };
    for (const Form& c : cases) {
        const Error& error = error_of(cmdline::parse_value(probe, c.arg, "frob"));
        EXPECT_EQ(text_item(error, ContextKind::offending_arg), c.form);
    }
}

// Unlike parse_value, parse_list_value returns the bare index on success and accepts a null
// argument. Ignoring case is a property of the argument, so without one "SQUARE" is rejected, and
// the error has only dots to put in the argument's place.
TEST_F(ValueParsers, ListWithoutAnArgumentNamesItDotsAndMatchesExactly) {
    EXPECT_EQ(
        std::get<std::size_t>(cmdline::parse_list_value(shape_list, probe, nullptr, "square")), 1u);
    const auto folded = cmdline::parse_list_value(shape_list, probe, nullptr, "SQUARE");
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
    // The first literal is split because a hex escape takes in every hex digit that follows, and
    // the b would become part of it. The number of replacements depends on how far a sequence
    // could still be valid: E2 82 is a proper beginning and gives one, while in C0 AF neither byte
    // can begin a character, so each gives its own.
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
        {"c\xc3"
         "ircle",
         "c" + r + "ircle"},
        {"\xc3\xa9\xff", "\xc3\xa9" + r},
    };
    for (const Conversion& c : cases) {
        const auto outcome = cmdline::parse_value(probe, shape_option(), c.bytes);
        ASSERT_TRUE(std::holds_alternative<Error>(outcome));
        EXPECT_EQ(error_of(outcome).kind, ErrorKind::invalid_value);
        EXPECT_EQ(text_item(error_of(outcome), ContextKind::offending_value), c.shown);
    }
}

// A list with an alias and a hidden value, which zor's own lists lack.
constexpr cmdline::Text colour_aliases[] = {"color"};
// The hidden value stands in the middle on purpose of the indices: positions count it, so auto is
// 2 although it is the second name offered.
constexpr cmdline::PossibleValue palette_values[] = {
    {"colour", "Coloured output", colour_aliases},
    {"mono", std::nullopt, {}, true},
    {"auto", std::nullopt},
};
constexpr ValueList palette{"Palette", palette_values};

TEST_F(ValueParsers, HiddenValuesAreAcceptedButNotOffered) {
    // The alias "color" is left out along with the hidden value; just the main names of visible
    // values are offered.
    EXPECT_EQ(cmdline::accepted_names(palette), (Names{"colour", "auto"}));
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, nullptr, "mono")),
              1u);
    // "mon" lacks one letter of mono. The error must not give the hidden name away, either among
    // the valid values or as a suggestion.
    const auto rejected = cmdline::parse_list_value(palette, probe, nullptr, "mon");
    ASSERT_TRUE(std::holds_alternative<Error>(rejected));
    EXPECT_EQ(*std::get<Error>(rejected).get_list(ContextKind::valid_values),
              (Texts{"colour", "auto"}));
    EXPECT_EQ(std::get<Error>(rejected).get(ContextKind::suggested_value), nullptr);
}

TEST_F(ValueParsers, AliasesSelectTheirValueAndFoldLikeNames) {
    // Kept in a named variable because parse_list_value takes the argument by pointer. The calls
    // that pass nullptr instead match the exact bytes.
    const Arg folding = fixture::option("palette").with_list(palette).ignoring_case();
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, nullptr, "color")),
              0u);
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, &folding, "COLOR")),
              0u);
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(palette, probe, &folding, "AUTO")),
              2u);
}

TEST_F(ValueParsers, CaseFoldingTouchesOnlyAsciiLetters) {
    // The e is a literal of its own because, written right after the escape, it would be read as
    // another hex digit of it.
    static constexpr cmdline::PossibleValue values[] = {{"stra\xc3\x9f"
                                                         "e",
                                                         std::nullopt},
                                                        {"\xc3\xa9t\xc3\xa9", std::nullopt}};
    static constexpr ValueList words{"Words", values};
    const Arg folding = fixture::option("word").with_list(words).ignoring_case();
    EXPECT_EQ(std::get<std::size_t>(cmdline::parse_list_value(words, probe, &folding,
                                                              "STRA\xc3\x9f"
                                                              "E")),
              0u);
    // "STRASSE" and the listed word are both seven bytes long, so the length does not tell them
    // apart; the bytes SS differ from C3 9F. Full Unicode folding would treat them as equal. In
    // the next check 89 and A9 differ by hex 20, just as upper and lower case do in ASCII, so
    // folding that set this bit in every byte would wrongly match.
    EXPECT_TRUE(std::holds_alternative<Error>(
        cmdline::parse_list_value(words, probe, &folding, "STRASSE")));
    // É (C3 89) is not folded onto é (C3 A9).
    EXPECT_TRUE(std::holds_alternative<Error>(
        cmdline::parse_list_value(words, probe, &folding, "\xc3\x89T\xc3\x89")));
    // Here the accented letters already have the same bytes as in the list, and only the T between
    // them needs folding.
    EXPECT_EQ(std::get<std::size_t>(
                  cmdline::parse_list_value(words, probe, &folding, "\xc3\xa9T\xc3\xa9")),
              1u);
}

// --- zor's lists -----------------------------------------------------------

// Value i of each enumeration is value i of its list: the completion script
// is chosen by the position of the shell, the format's default is value 0.
template <class Enum>
constexpr std::size_t position(Enum value) {
    // A scoped enumeration does not convert to an integer by itself, hence the cast. Since the
    // result is compared with an index into the list, reordering either the enumeration or its
    // list alone makes a test fail.
    return static_cast<std::size_t>(value);
}

struct NamedValue {
    std::string_view name;
    std::size_t position;
};

struct ZorListCase {
    std::string_view label;
    // Points to a list defined elsewhere and does not own it. Its address also goes into the type
    // whose name is checked.
    const ValueList* list;
    std::string_view type_name;  // as the type-mismatch report names it
    std::vector<NamedValue> values;
};

class ZorLists : public ValueParsers, public ::testing::WithParamInterface<ZorListCase> {};

// Goes from name to index through parse_list_value, without an argument, so each name has to match
// exactly as spelled in the table.
TEST_P(ZorLists, EachNameSelectsTheValueOfItsEnumeration) {
    const ZorListCase& c = GetParam();
    EXPECT_EQ(cmdline::type_name({ValueType::list, c.list}), c.type_name);
    // The loop below visits only the table's names, so a value added to a list without a row here
    // would go unnoticed but for this count.
    ASSERT_EQ(c.list->values.size(), c.values.size());
    for (const NamedValue& value : c.values) {
        const auto chosen = cmdline::parse_list_value(*c.list, probe, nullptr, value.name);
        ASSERT_TRUE(std::holds_alternative<std::size_t>(chosen)) << value.name;
        EXPECT_EQ(std::get<std::size_t>(chosen), value.position) << value.name;
    }
}

// The names are written out and the positions taken from the enumerators, which ties spelling and
// order together: "not-needed" must stand where VerdictKind::not_needed does. A new value needs
// its enumerator, its list entry at the same position and a row here.
std::vector<ZorListCase> zor_list_cases() {
    using repoweave::DropInAction;
    using repoweave::DropInLogLevel;
    using zor::CompletionShell;
    using zor::DashboardFormat;
    using zor::VerdictKind;
    using zor::VerdictScope;
    return {
        {"verdict_scope",
         &zor::verdict_scope_list,
         "VerdictScope",
         {{"environment", position(VerdictScope::environment)},
          {"project", position(VerdictScope::project)},
          {"organisation", position(VerdictScope::organisation)}}},
        {"verdict_kind",
         &zor::verdict_kind_list,
         "VerdictKind",
         {{"not-applicable", position(VerdictKind::not_applicable)},
          {"not-needed", position(VerdictKind::not_needed)},
          {"superseded", position(VerdictKind::superseded)},
          {"already-present", position(VerdictKind::already_present)},
          {"declined", position(VerdictKind::declined)},
          {"not-wanted", position(VerdictKind::not_wanted)},
          {"deferred", position(VerdictKind::deferred)}}},
        {"dashboard_format",
         &zor::dashboard_format_list,
         "DashboardFormat",
         {{"table", position(DashboardFormat::table)},
          {"tui", position(DashboardFormat::tui)},
          {"markdown", position(DashboardFormat::markdown)}}},
        {"completion_shell",
         &zor::completion_shell_list,
         "CompletionShell",
         {{"bash", position(CompletionShell::bash)},
          {"elvish", position(CompletionShell::elvish)},
          {"fish", position(CompletionShell::fish)},
          {"powershell", position(CompletionShell::powershell)},
          {"zsh", position(CompletionShell::zsh)}}},
        {"drop_in_action",
         &repoweave::drop_in_action_list,
         "DropInAction",
         {{"aggregate", position(DropInAction::aggregate)},
          {"show-closed-prs", position(DropInAction::show_closed_prs)},
          {"show-all-prs", position(DropInAction::show_all_prs)}}},
        {"drop_in_log_level",
         &repoweave::drop_in_log_level_list,
         "DropInLogLevel",
         {{"debug", position(DropInLogLevel::debug)},
          {"info", position(DropInLogLevel::info)},
          {"warning", position(DropInLogLevel::warning)},
          {"error", position(DropInLogLevel::error)}}},
    };
}

// Gives one test for each list, so a mismatch is reported under the label of the list concerned.
INSTANTIATE_TEST_SUITE_P(Cases, ZorLists, ::testing::ValuesIn(zor_list_cases()), ByLabel{});

}  // namespace
