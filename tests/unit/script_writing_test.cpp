// How the completion generators write text: escaping the bytes of a set,
// replacing a text's pieces, and joining items with a separator.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "completion/script_writing.hpp"

namespace {

struct EscapeCase {
    const char* label;
    std::string_view text;
    std::string_view escaped;
};

std::vector<EscapeCase> escape_cases() {
    return {
        {"empty", "", ""},
        {"no_special", "plain", "plain"},
        {"only_special", "'", "''"},
        {"two_specials_in_runs", "it's a \"b\"", "it''s a \"\"b\"\""},
        {"adjacent_specials", "''x''", "''''x''''"},
        {"special_at_the_end", "end'", "end''"},
        {"special_at_the_start", "\"start", "\"\"start"},
        {"specials_in_either_order", "a\"b'c'd\"", "a\"\"b''c''d\"\""},
    };
}

class AppendEscaped : public testing::TestWithParam<EscapeCase> {};

// Each special character is written by the escape, doubled here; the runs
// between them, and the text already in the output, stay as they are.
TEST_P(AppendEscaped, RunsAreCopiedAndEachSpecialCharacterEscaped) {
    const EscapeCase& c = GetParam();
    std::string out = "<";
    completion::append_escaped(out, c.text, completion::ByteSet("'\""),
                               [](std::string& to, char ch) { to.append(2, ch); });
    EXPECT_EQ(out, "<" + std::string(c.escaped));
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendEscaped, testing::ValuesIn(escape_cases()),
                         [](const auto& test_info) { return std::string(test_info.param.label); });

// A set holds exactly its bytes, those above 0x7F and the NUL byte among them.
TEST(ByteSet, HoldsExactlyItsBytes) {
    constexpr completion::ByteSet set(std::string_view("a\n\xE2\0", 4));
    for (const char byte : std::string_view("a\n\xE2\0", 4))
        EXPECT_TRUE(set.has(byte)) << static_cast<int>(byte);
    for (const char byte : std::string_view("b\x80\xFF'", 4))
        EXPECT_FALSE(set.has(byte)) << static_cast<int>(byte);
}

// Every occurrence is replaced, also adjacent ones and those at either end,
// and the text already in the output stays in front.
TEST(AppendReplaced, EveryOccurrenceReplacedAfterWhatIsThere) {
    std::string out = "<";
    completion::append_replaced(out, "-a--b-", "-", "__");
    EXPECT_EQ(out, "<__a____b__");
    out = "<";
    completion::append_replaced(out, "zor help add", " ", "__subcmd__");
    EXPECT_EQ(out, "<zor__subcmd__help__subcmd__add");
    out = "<";
    completion::append_replaced(out, "no match", "-", "__");
    EXPECT_EQ(out, "<no match");
}

// The separator stands between items only, also around empty items.
TEST(Join, SeparatorStandsBetweenItemsOnly) {
    using Items = std::vector<std::string_view>;
    EXPECT_EQ(completion::join(Items{}, " "), "");
    EXPECT_EQ(completion::join(Items{"one"}, " "), "one");
    EXPECT_EQ(completion::join(Items{"one", "two", "three"}, ", "), "one, two, three");
    EXPECT_EQ(completion::join(Items{"", "b"}, " "), " b");
    EXPECT_EQ(completion::join(Items{"a", ""}, " "), "a ");
    EXPECT_EQ(completion::join(std::vector<std::string>{"", ""}, ";"), ";");
}

}  // namespace
