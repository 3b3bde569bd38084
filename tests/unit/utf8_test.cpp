// UTF-8 helpers: encoding scalar values and counting the characters of a text.
#include "cmdline/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct CountCase {
    std::string_view text;
    std::size_t expected;
};

// Texts of every length up to a few words, with multi-byte characters at
// their start, in their middle and at their end.
const CountCase count_cases[] = {
    {"", 0},
    {"abc", 3},
    {"abcdefgh", 8},
    {"--project-dir <DIR>", 19},
    {"caf\u00e9", 4},
    {"\u00e9\u00e9\u00e9\u00e9", 4},
    {"abcdefg\u00e9h", 9},
    {"abcdef\u20acxyz", 10},
    {"\U0001F600\U0001F600\U0001F600", 3},
    {"0123456789abcdef\u00e9", 17},
    {"\u00e9abcdefgh\u00e9", 10},
};

TEST(CharCount, CountsScalarValuesNotBytes) {
    for (const CountCase& c : count_cases)
        EXPECT_EQ(cmdline::char_count(c.text), c.expected) << c.text;
}

struct EncodeCase {
    char32_t scalar;
    std::string_view expected;
};

const EncodeCase encode_cases[] = {
    {U'a', "a"},        {U'\u00e9', "\u00e9"}, {U'\u20ac', "\u20ac"}, {U'\U0001F600', "\U0001F600"},
    {0xD800, "\uFFFD"}, {0x110000, "\uFFFD"},
};

TEST(Utf8Encoding, BytesAndAppendAgree) {
    for (const EncodeCase& c : encode_cases) {
        EXPECT_EQ(cmdline::utf8_bytes(c.scalar).view(), c.expected);
        std::string out = "x";
        cmdline::append_utf8(out, c.scalar);
        EXPECT_EQ(std::string_view(out).substr(1), c.expected);
        EXPECT_EQ(out.front(), 'x');
    }
}

}  // namespace
