// The buffer the completion scripts are written into, and the tables that
// copy a piece met again instead of making it anew.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "completion/script_buffer.hpp"

namespace {

using completion::ScriptBuffer;

TEST(ScriptBuffer, PiecesFollowEachOtherPastAnyRoom) {
    ScriptBuffer out(4);  // far less room than is written
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        out.add("piece ");
        out.add(static_cast<char>('a' + i % 26));
        // An empty view adds no bytes, so expected has no counterpart for this call.
        out.add(std::string_view());
        expected.append("piece ").push_back(static_cast<char>('a' + i % 26));
    }
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_EQ(out.written(), expected);
    // Reading through written() above took nothing out, so take() still yields the full text.
    EXPECT_EQ(out.take(), expected);
}

TEST(ScriptBuffer, CopiesBytesAlreadyWritten) {
    ScriptBuffer out(8);
    out.add("<tooltip>");
    const std::size_t end = out.size();
    // The arguments are a start and an end offset, not a start and a length: with the 9 bytes of
    // "<tooltip>" they are 1 and 8, and bytes 1 to 7 are "tooltip". Offsets keep their meaning
    // while the buffer grows far past its first 8 bytes.
    for (int i = 0; i < 500; ++i) out.add_copy(1, end - 1);
    std::string expected = "<tooltip>";
    for (int i = 0; i < 500; ++i) expected.append("tooltip");
    EXPECT_EQ(out.take(), expected);
}

TEST(ScriptBuffer, NumbersInDecimal) {
    ScriptBuffer out(0);
    // Zero must still give one digit, 10 ends in a zero that must be kept, and the last value is
    // 2^64 - 1, the largest a 64-bit size_t holds.
    for (const std::size_t number : {std::size_t{0}, std::size_t{7}, std::size_t{10},
                                     std::size_t{4096}, std::size_t{18446744073709551615u}}) {
        out.add_number(number);
        out.add(' ');
    }
    EXPECT_EQ(out.take(), "0 7 10 4096 18446744073709551615 ");
}

TEST(ScriptBuffer, ScalarsAsUtf8InvalidOnesReplaced) {
    // The first four scalars take one, two, three and four bytes in UTF-8. 0xD800 is a surrogate
    // and 0x110000 lies just past the last code point, so each becomes one U+FFFD.
    ScriptBuffer out(0);
    for (const char32_t scalar :
         {U'v', U'\u00e9', U'\u2019', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}})
        out.add_utf8(scalar);
    EXPECT_EQ(out.take(), "v\u00e9\u2019\U0001F600\uFFFD\uFFFD");
}

TEST(ScriptBuffer, TakingLeavesItEmpty) {
    ScriptBuffer out(16);
    out.add("first");
    EXPECT_EQ(out.take(), "first");
    out.add("second");
    EXPECT_EQ(out.take(), "second");
}

TEST(AddEscaped, RunsAreCopiedAndEachSpecialByteEscaped) {
    // The callback writes the whole replacement, including the special byte itself: "'" comes out
    // as two quotes, not three.
    const auto doubled = [](ScriptBuffer& to, char c) {
        to.add(c);
        to.add(c);
    };
    struct Case {
        std::string_view text;
        std::string_view escaped;
    };
    for (const Case& c : {Case{"", ""}, Case{"plain", "plain"}, Case{"'", "''"},
                          Case{"it's a \"b\"", "it''s a \"\"b\"\""}, Case{"''x''", "''''x''''"},
                          Case{"end'", "end''"}}) {
        ScriptBuffer out(0);
        completion::add_escaped(out, c.text, "'\"", doubled);
        EXPECT_EQ(out.take(), c.escaped) << c.text;
    }
}

TEST(FirstOf, FindsTheEarliestOfTheBytes) {
    EXPECT_EQ(completion::first_of("abc:def'g", "':"), 3u);
    // With no match the result is the length of the text, not npos, which also gives 0 for the
    // empty text below.
    EXPECT_EQ(completion::first_of("abcdef", "':"), 6u);
    EXPECT_EQ(completion::first_of("", "':"), 0u);
    EXPECT_EQ(completion::first_of("'abc", "':"), 0u);
}

// Counts the calls of the function that makes a piece.
struct Maker {
    int calls = 0;
    void make(ScriptBuffer& out, std::string_view text) {
        ++calls;
        out.add('[');
        out.add(text);
        out.add(']');
    }
};

TEST(WrittenTexts, ATextMetAgainIsCopied) {
    static constexpr std::string_view help = "Print help";
    static constexpr std::string_view other = "Print version";
    ScriptBuffer out(0);
    completion::WrittenTexts texts;
    Maker maker;
    const auto make = [&](ScriptBuffer& to, std::string_view text) { maker.make(to, text); };
    texts.add(out, help, make);
    texts.add(out, other, make);
    texts.add(out, help, make);
    // This view starts at the same address as help and differs only in length, so a match on the
    // address alone would wrongly copy "[Print help]".
    texts.add(out, help.substr(0, 5), make);  // another view: another text
    EXPECT_EQ(out.take(), "[Print help][Print version][Print help][Print]");
    // Three distinct texts need three calls; the repeated help may be copied or made again, hence
    // up to four.
    EXPECT_GE(maker.calls, 3);
    EXPECT_LE(maker.calls, 4);
}

// A table of few slots: whatever the texts, each piece is the made one,
// copied or made anew.
TEST(WrittenTexts, EveryPieceIsRightWhateverTheSlots) {
    std::string texts[300];
    for (int i = 0; i < 300; ++i) texts[i] = "text " + std::to_string(i);
    ScriptBuffer out(0);
    completion::WrittenTexts table;
    std::string expected;
    // The steps of 1, 2 and 3 add 300, 150 and 100 pieces, so later rounds meet earlier texts
    // again at other distances.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 300; i += 1 + round) {
            table.add(out, texts[i],
                      [](ScriptBuffer& to, std::string_view text) { Maker().make(to, text); });
            expected.append("[").append(texts[i]).append("]");
        }
    EXPECT_EQ(out.take(), expected);
}

}  // namespace
