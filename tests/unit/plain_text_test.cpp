/*
 * Checks that zor::plain_text drops terminal control sequences and control characters, keeps the
 * readable rest, and puts U+FFFD in place of bytes that are not UTF-8. One table pairs whole
 * inputs with whole outputs, and a parameterised test runs once for each row. A second table holds
 * short fragments, which a single test sets at many offsets between runs of ASCII letters, so that
 * a result that depends on position would show. Both tables hold views of string literals, which
 * live as long as the program.
 */
#include "plain_text.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace std::literals;

// A literal that holds a NUL must carry the `sv` suffix. Without it the view is made from a char
// pointer and ends before the first NUL.
struct PlainCase {
    std::string_view what;
    std::string_view input;
    std::string_view expected;
};

// Many literals are split after a hex escape because such an escape takes in every hex digit that
// follows: "\x9b31m" would be read as one escape of four digits, while "\x9b" "31m" gives the byte
// and then the text.
const PlainCase plain_cases[] = {
    {"text without controls", "error: unexpected argument 'x' found\n",
     "error: unexpected argument 'x' found\n"},
    {"empty text", "", ""},

    // CSI
    {"CSI with parameters", "\x1b[1;31merror\x1b[0m: x", "error: x"},
    {"CSI with private parameter", "\x1b[?25lshown", "shown"},
    {"CSI with intermediate byte", "a\x1b[2 qb", "ab"},
    {"CSI without parameters", "\x1b[mplain", "plain"},
    {"C1 CSI in UTF-8",
     "\xc2\x9b"
     "31mred\xc2\x9b"
     "0m",
     "red"},

    // String sequences
    {"OSC ended by BEL", "\x1b]0;title\x07rest", "rest"},
    {"OSC ended by ESC backslash", "\x1b]8;;http://x\x1b\\link\x1b]8;;\x1b\\", "link"},
    {"OSC ended by C1 ST", "\x1b]0;t\xc2\x9cok", "ok"},
    {"DCS", "\x1bPq#0\x1b\\x", "x"},
    {"SOS", "\x1bXsos\x07x", "x"},
    {"PM", "\x1b^pm\x07x", "x"},
    {"APC", "\x1b_apc\x07x", "x"},
    {"C1 OSC in UTF-8",
     "\xc2\x9d"
     "0;t\x07x",
     "x"},
    {"C1 DCS in UTF-8",
     "\xc2\x90"
     "data\xc2\x9cx",
     "x"},
    {"C1 SOS in UTF-8",
     "\xc2\x98"
     "data\x1b\\x",
     "x"},
    {"C1 PM in UTF-8",
     "\xc2\x9e"
     "data\x07x",
     "x"},
    {"C1 APC in UTF-8",
     "\xc2\x9f"
     "data\x07x",
     "x"},
    {"string sequence holding an escape", "\x1b]0;a\x1b[1mb\x07x", "x"},
    {"unterminated OSC loses only its introducer", "\x1b]0;title", "0;title"},
    {"unterminated APC keeps the text after it", "a\x1b_abc\n", "aabc\n"},
    {"unterminated C1 OSC loses only its introducer",
     "\xc2\x9d"
     "0;title",
     "0;title"},
    {"rest of an unterminated string sequence is still cleaned", "\x1b]a\x1b[1mb", "ab"},

    // Other escape sequences
    {"ESC with final byte",
     "\x1b"
     "7a\x1b"
     "8",
     "a"},
    {"ESC with intermediate and final byte", "\x1b(Bx\x1b#8", "x"},
    {"ESC c",
     "\x1b"
     "cx",
     "x"},
    {"ESC backslash alone", "a\x1b\\b", "ab"},

    // Sequences broken off by another character
    {"CSI broken off by a line feed", "\x1b[31\nx", "\nx"},
    {"CSI broken off by a letter outside its ranges", "\x1b[1\xc3\xa9", "\xc3\xa9"},
    {"CSI broken off by another CSI", "\x1b[1\x1b[2mA", "A"},
    {"CSI broken off by a parameter after an intermediate", "\x1b[ 1m", "1m"},
    {"CSI broken off by a control", "\x1b[1\x01x", "x"},
    {"ESC broken off by a tab", "\x1b\tx", "\tx"},
    {"ESC broken off after an intermediate", "\x1b \x01x", "x"},
    {"ESC broken off by ESC", "\x1b\x1b[0mx", "x"},
    {"ESC broken off by a C1 CSI",
     "\x1b\xc2\x9b"
     "1mx",
     "x"},
    {"ESC at the end", "a\x1b", "a"},
    {"CSI cut off by the end", "a\x1b[1;", "a"},

    // Control characters
    {"tab, line feed, form feed and carriage return kept", "a\tb\nc\fd\re", "a\tb\nc\fd\re"},
    {"other C0 controls removed",
     "a\0b\x01\x08\x0b\x0e\x1f"
     "c"sv,
     "abc"},
    {"bell removed",
     "a\x07"
     "b",
     "ab"},
    {"delete removed",
     "a\x7f"
     "b",
     "ab"},
    {"C1 NEL removed",
     "a\xc2\x85"
     "b",
     "ab"},
    {"C1 ST alone removed",
     "a\xc2\x9c"
     "b",
     "ab"},
    {"C1 controls at both ends of their range removed",
     "\xc2\x80"
     "a\xc2\x9f",
     "a"},
    {"non-breaking space and letters kept", "\xc2\xa0\xc3\xa9\xe2\x82\xac",
     "\xc2\xa0\xc3\xa9\xe2\x82\xac"},

    // Bytes that are not UTF-8: each invalid sequence becomes U+FFFD
    {"stray byte",
     "a\xff"
     "b",
     "a\xef\xbf\xbd"
     "b"},
    {"truncated sequence is one replacement", "a\xe2\x82", "a\xef\xbf\xbd"},
    {"stray 8-bit CSI loses its power",
     "\x9b"
     "31mx",
     "\xef\xbf\xbd"
     "31mx"},
    {"overlong form of a C1 control",
     "\xe0\x82\x9b"
     "1m",
     "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
     "1m"},
    {"removing a control never joins a stray lead byte to a continuation byte",
     "\xc2\x07\x9b"
     "31m",
     "\xef\xbf\xbd\xef\xbf\xbd"
     "31m"},
    {"removing a sequence never joins a stray lead byte to a continuation byte", "\xc2\x1b[1m\x85",
     "\xef\xbf\xbd\xef\xbf\xbd"},
    {"invalid bytes inside a terminated string sequence go with it", "\x1b]0;\xff\x07x", "x"},
};

class PlainText : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainText, RemovesControlSequences) {
    const PlainCase& c = GetParam();
    // The name of a generated test carries only the row's index, so the text in `what` tells which
    // case failed.
    EXPECT_EQ(zor::plain_text(c.input), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainText, testing::ValuesIn(plain_cases));

// A byte that must go, or one that only looks odd, is found wherever it
// stands in a long run of plain ASCII: at its start, in its middle, at its end.
struct PlacedCase {
    std::string_view what;
    // The bytes set between the two runs of letters.
    std::string_view inserted;
    // What must be left of `inserted`: nothing if it is removed, the same bytes if it is kept,
    // U+FFFD if it is not valid UTF-8.
    std::string_view kept;
};

// The stray lead byte gives one replacement at every place, since a 'z' or the end of the text
// follows it and neither is a continuation byte.
const PlacedCase placed_cases[] = {
    {"bell", "\x07", ""},
    {"vertical tab", "\x0b", ""},
    {"delete", "\x7f", ""},
    {"NUL", "\0"sv, ""},
    {"unit separator", "\x1f", ""},
    {"CSI", "\x1b[1m", ""},
    {"C1 CSI",
     "\xc2\x9b"
     "1m",
     ""},
    {"stray byte", "\xff", "\xef\xbf\xbd"},
    {"stray lead byte", "\xc3", "\xef\xbf\xbd"},
    {"line feed", "\n", "\n"},
    {"tab", "\t", "\t"},
    {"form feed", "\f", "\f"},
    {"carriage return", "\r", "\r"},
    {"blank", " ", " "},
    {"tilde", "~", "~"},
    {"letter with an accent", "\xc3\xa9", "\xc3\xa9"},
};

TEST(PlainTextOfLongTexts, FindsEveryByteWhereverItStands) {
    for (const PlacedCase& c : placed_cases) {
        // The 41 lengths before and the 7 after give 287 inputs for each fragment.
        for (std::size_t before = 0; before <= 40; ++before) {
            // The lengths after the fragment include the pairs 7 and 8, and 15 and 16, so a text
            // can end just short of a multiple of eight or right on it.
            for (const std::size_t after : {0u, 1u, 7u, 8u, 15u, 16u, 33u}) {
                std::string input(before, 'a');
                // The copy is taken before the fragment goes in, so both strings start with the
                // same letters. With two letters before, one after and a bell, the input is
                // "aa\x07z" and the expected text "aaz".
                std::string expected = input;
                input.append(c.inserted).append(after, 'z');
                expected.append(c.kept).append(after, 'z');
                EXPECT_EQ(zor::plain_text(input), expected)
                    << c.what << " after " << before << " bytes, before " << after;
            }
        }
    }
}

}  // namespace
