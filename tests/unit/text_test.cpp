// The text types of the tree: what they can be made from, and that they read
// and compare as the views and optional views they stand for.
#include "cmdline/text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

using cmdline::DefaultText;
using cmdline::OptionalText;
using cmdline::Text;
using OptionalView = std::optional<std::string_view>;

// Nothing made at run time becomes a text: not a view, a string, a pointer or
// an optional view.
static_assert(!std::is_constructible_v<Text, std::string_view>);
static_assert(!std::is_constructible_v<Text, const std::string&>);
static_assert(!std::is_constructible_v<Text, const char*>);
// Assignment is checked apart from construction, since an assignment operator could accept a view
// even where no constructor does.
static_assert(!std::is_assignable_v<Text&, std::string_view>);
static_assert(!std::is_assignable_v<Text&, const std::string&>);
static_assert(!std::is_constructible_v<OptionalText, std::string_view>);
// An optional view is refused as a whole, so a run-time view cannot get in by being wrapped first.
static_assert(!std::is_constructible_v<OptionalText, OptionalView>);
static_assert(!std::is_assignable_v<OptionalText&, std::string_view>);
static_assert(!std::is_assignable_v<OptionalText&, OptionalView>);
static_assert(!std::is_assignable_v<OptionalText&, const std::string&>);
static_assert(!std::is_constructible_v<DefaultText, std::string_view>);
static_assert(!std::is_assignable_v<DefaultText&, std::string_view>);
static_assert(!std::is_assignable_v<DefaultText&, OptionalView>);
// Nor is an optional text an optional view that could be assigned through a
// cast: it holds one, which `get` reads.
static_assert(!std::is_base_of_v<OptionalView, OptionalText>);
static_assert(!std::is_base_of_v<OptionalView, DefaultText>);
// A mutable reference to the held optional would accept any run-time view by assignment and so get
// round the checks above.
static_assert(!std::is_convertible_v<OptionalText&, OptionalView&>);
static_assert(!std::is_convertible_v<DefaultText&, OptionalView&>);
// decltype keeps the reference and its const, so this fails if get returns a copy or a reference
// that can be written through.
static_assert(
    std::is_same_v<decltype(std::declval<const OptionalText&>().get()), const OptionalView&>);
// What reads a view reads a text.
static_assert(std::is_convertible_v<Text, std::string_view>);

// Being constexpr, these three also prove at compile time that a literal and nullopt are accepted.
constexpr Text lock = "lock";
constexpr OptionalText about = "About";
constexpr OptionalText none = std::nullopt;

TEST(Text, ReadsAsTheViewOfItsLiteral) {
    EXPECT_EQ(lock.size(), 4u);
    EXPECT_EQ(lock.view(), "lock");
    // std::string is built through the conversion to string_view, the same one that the last
    // static_assert requires.
    EXPECT_EQ(std::string(lock) + "s", "locks");
    // A default-made text reads as the empty view.
    EXPECT_TRUE(Text().empty());
    EXPECT_TRUE(lock.starts_with("lo"));
    EXPECT_EQ(lock.find('c'), 2u);
}

// The result is already worked out when the table is filled; the loop only compares two booleans,
// so the label is what tells which comparison failed.
struct Comparison {
    const char* label;
    bool result;
    bool expected;
};

// Equality with a literal and with a view is tried with the text on either side, as an operator
// may accept only one order. The order is that of string_view: "lock" comes before "lose" because
// 'c' is less than 's', and "loc" comes before "lock" because it is a prefix of it.
TEST(Text, ComparesWithEveryKindOfView) {
    const std::string_view view = "lock";
    const std::string string = "lock";
    const Comparison cases[] = {
        {"text == literal", lock == "lock", true},    {"literal == text", "lock" == lock, true},
        {"text == view", lock == view, true},         {"view == text", view == lock, true},
        {"text == string", lock == string, true},     {"text == text", lock == Text("lock"), true},
        {"text != other", lock != "locks", true},     {"text < later", lock < Text("lose"), true},
        {"earlier < text", Text("loc") < lock, true},
    };
    for (const Comparison& c : cases) EXPECT_EQ(c.result, c.expected) << c.label;
}

TEST(OptionalText, ComparesLikeAnOptionalView) {
    const OptionalView some = "About";
    // Default-made, so it holds no view; it is a plain std::optional and not an OptionalText,
    // which makes the comparisons below cross between the two types.
    const OptionalView nothing;
    const Comparison cases[] = {
        {"text == literal", about == "About", true},
        {"text == view", about == std::string_view("About"), true},
        {"text == text", about == Text("About"), true},
        {"text == optional view", about == some, true},
        {"optional view == text", some == about, true},
        {"none == nullopt", none == std::nullopt, true},
        {"nullopt == none", std::nullopt == none, true},
        // An absent text equals an absent optional view, not only itself.
        {"none == empty optional view", none == nothing, true},
        {"empty optional view == none", nothing == none, true},
        {"none == none", none == OptionalText(), true},
        {"text != none", about != none, true},
        {"text != empty optional view", about != nothing, true},
        {"none != literal", none != "About", true},
        {"text != other literal", about != "Other", true},
    };
    for (const Comparison& c : cases) EXPECT_EQ(c.result, c.expected) << c.label;
}

TEST(OptionalText, IsSetFromLiteralsAndTexts) {
    OptionalText text;
    EXPECT_FALSE(text);
    text = "Help";
    EXPECT_EQ(*text, "Help");
    // A Text is accepted where a string_view is not, since it can itself only come from a literal.
    text = lock;
    EXPECT_EQ(text.value_or("none"), "lock");
    // Assigning nullopt drops the earlier value, so value_or falls back to its argument again.
    text = std::nullopt;
    EXPECT_EQ(text.value_or("none"), "none");
}

std::string_view computed_text() {
    // The string is static because the returned view must outlive the call; a local string would
    // leave it dangling. It also gives every call the same address, which the pointer comparison
    // below relies on.
    static const std::string text = std::to_string(40 + 2);
    return text;
}

TEST(DefaultText, HoldsALiteralOrWhatItsFunctionComputes) {
    DefaultText literal = "repos.yaml";
    EXPECT_FALSE(literal.pending());
    // A literal has nothing to compute, so resolve must leave it as it was.
    literal.resolve();
    EXPECT_EQ(literal, "repos.yaml");

    // The function is handed over without being called: until resolve runs, the text is pending
    // and compares equal to nullopt.
    DefaultText computed(computed_text);
    EXPECT_TRUE(computed.pending());
    EXPECT_EQ(computed, std::nullopt);
    computed.resolve();
    EXPECT_FALSE(computed.pending());
    EXPECT_EQ(computed, "42");
    // Equal addresses show that the text keeps the view its function returned and does not copy
    // the characters.
    EXPECT_EQ(computed->data(), computed_text().data());

    // A default text made from nothing equals an empty optional view, while the resolved one no
    // longer does.
    EXPECT_EQ(DefaultText(), OptionalView());
    EXPECT_NE(computed, OptionalView());
}

}  // namespace
