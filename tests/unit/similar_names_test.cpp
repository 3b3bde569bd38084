// Suggestions of similar names: the Jaro similarity counted in characters,
// the strict 0.7 threshold and the rising order with ties kept as met.
//
// Every expected score below is worked out from the definition: with m
// matches, t half the matched characters out of order and the lengths |a|
// and |b| in characters, the score is (m/|a| + m/|b| + (m - t)/m) / 3.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/similar_names.hpp"
#include "zor_tree.hpp"

namespace {

using Names = std::vector<std::string_view>;

std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// --- The score --------------------------------------------------------------

struct JaroCase {
    const char* label;
    std::string_view a;
    std::string_view b;
    double expected;
};

std::vector<JaroCase> jaro_cases() {
    return {
        {"two_empty_texts", "", "", 1.0},
        {"one_empty_text", "", "lint", 0.0},
        {"no_match", "abc", "xyz", 0.0},
        {"same_text", "lint", "lint", 1.0},
        {"statu_stats", "statu", "stats", 13.0 / 15},  // (4/5 + 4/5 + 4/4) / 3
        {"statu_status", "statu", "status", 17.0 / 18},
        {"lnt_lint", "lnt", "lint", 11.0 / 12},
        // e, x and r match; t of "export" lies outside the window of 2.
        {"extra_export", "extra", "export", 0.7},
        // Two matched characters out of order: t = 1.
        {"one_swap", "MARTHA", "MARHTA", 17.0 / 18},
        {"dwayne_duane", "DWAYNE", "DUANE", 37.0 / 45},
        {"dixon_dicksonx", "DIXON", "DICKSONX", 23.0 / 30},
        // Three out of order: t = 1.5, not rounded either way.
        {"half_t", "abcdef", "abcefd", 11.0 / 12},
        // Counted in characters, not bytes: 4 against 4, three matches.
        {"characters_not_bytes", "caf\u00e9", "cafe", 5.0 / 6},
        // "ab" has window 0: only same places match.
        {"window_zero", "ab", "ba", 0.0},
    };
}

class JaroSimilarity : public ::testing::TestWithParam<JaroCase> {};

TEST_P(JaroSimilarity, MatchesTheDefinitionBothWays) {
    const JaroCase& c = GetParam();
    EXPECT_NEAR(cmdline::jaro_similarity(c.a, c.b), c.expected, 1e-12) << c.a << " / " << c.b;
    EXPECT_NEAR(cmdline::jaro_similarity(c.b, c.a), c.expected, 1e-12) << c.b << " / " << c.a;
}

std::string jaro_label(const ::testing::TestParamInfo<JaroCase>& info) { return info.param.label; }

INSTANTIATE_TEST_SUITE_P(Cases, JaroSimilarity, ::testing::ValuesIn(jaro_cases()), jaro_label);

// --- The suggestions ----------------------------------------------------------

struct SuggestionCase {
    const char* label;
    std::string text;
    std::vector<std::string> candidates;
    std::vector<std::string> expected;
};

class SimilarNames : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SimilarNames, KeepsScoresAboveThresholdInRisingOrder) {
    const SuggestionCase& c = GetParam();
    const Names candidates(c.candidates.begin(), c.candidates.end());
    const Names similar = cmdline::similar_names(c.text, candidates);
    EXPECT_EQ(std::vector<std::string>(similar.begin(), similar.end()), c.expected)
        << "text of " << c.text.size() << " bytes: " << c.text.substr(0, 40);
}

std::string case_label(const ::testing::TestParamInfo<SuggestionCase>& info) {
    return info.param.label;
}

// zor's subcommand names as the unknown-subcommand error offers them.
std::vector<std::string> zor_subcommands() {
    const Names names = zor_tree::names_with_aliases(zor_tree::root());
    return {names.begin(), names.end()};
}

std::vector<SuggestionCase> subcommand_cases() {
    return {
        // stats about 0.87, status about 0.94: the more similar one last.
        {"statu", "statu", zor_subcommands(), {"stats", "status"}},
        {"lnt", "lnt", zor_subcommands(), {"lint"}},
        // verify 7/9, verdict 20/21.
        {"verdic", "verdic", zor_subcommands(), {"verify", "verdict"}},
        // export scores exactly 0.7, which does not pass; nothing else comes near.
        {"extra", "extra", zor_subcommands(), {}},
        {"frobnicate", "frobnicate", zor_subcommands(), {}},
        // The empty text is similar to nothing.
        {"empty_text", "", zor_subcommands(), {}},
    };
}

INSTANTIATE_TEST_SUITE_P(Subcommands, SimilarNames, ::testing::ValuesIn(subcommand_cases()),
                         case_label);

std::vector<SuggestionCase> value_name_cases() {
    const std::vector<std::string> formats = {"table", "tui", "markdown"};
    const std::vector<std::string> levels = {"debug", "info", "warning", "error"};
    const std::vector<std::string> actions = {"aggregate", "show-closed-prs", "show-all-prs"};
    return {
        {"tabel", "tabel", formats, {"table"}},
        // Compared with case: capitals never match lower-case letters.
        {"capitals", "TABLE", formats, {}},
        {"capital_level", "WARNIN", levels, {}},
        {"warn", "warn", levels, {"warning"}},
        {"capital_first", "Aggregate", actions, {"aggregate"}},
        {"show_all", "show-all", actions, {"show-closed-prs", "show-all-prs"}},
        // Both pass; the more similar one comes last, whatever the list order.
        {"show_closed_pr", "show-closed-pr", actions, {"show-all-prs", "show-closed-prs"}},
        {"organization",
         "organization",
         {"environment", "project", "organisation"},
         {"organisation"}},
        {"swep", "swep", {"pr", "addon", "sweep", "help"}, {"sweep"}},
        {"empty_candidate", "", {""}, {}},
    };
}

INSTANTIATE_TEST_SUITE_P(ValueNames, SimilarNames, ::testing::ValuesIn(value_name_cases()),
                         case_label);

// A score above 0.7 needs m/|a| > 0.1 and m/|b| > 0.1, with m at most the
// shorter length: a text ten times as long as the other scores 0.7 at best.
std::vector<SuggestionCase> threshold_cases() {
    const std::string lint_39 = "lint" + std::string(35, 'x');  // (1 + 4/39 + 1) / 3
    const std::string lint_40 = "lint" + std::string(36, 'x');  // (1 + 4/40 + 1) / 3 = 0.7
    // Nine characters in seventeen bytes.
    const std::string a_then_accents = "a" + repeated("\u00e9", 8);
    return {
        // (3/5 + 3/6 + 1) / 3: exactly 0.7, which does not pass.
        {"exactly_0_7", "extra", {"export"}, {}},
        {"exactly_0_7_beside_17_18", "extra", {"export", "extras"}, {"extras"}},
        // One match: (1 + 1/n + 1) / 3 for a candidate of n characters.
        {"candidate_9_times", "a", {std::string(9, 'a')}, {std::string(9, 'a')}},
        {"candidate_10_times", "a", {std::string(10, 'a')}, {}},
        {"candidate_11_times", "a", {std::string(11, 'a')}, {}},
        {"text_9_times", std::string(9, 'a'), {"a"}, {"a"}},
        {"text_10_times", std::string(10, 'a'), {"a"}, {}},
        {"text_11_times", std::string(11, 'a'), {"a"}, {}},
        {"candidate_39_of_4", "lint", {lint_39, lint_40}, {lint_39}},
        {"text_39_of_4", lint_39, {"lint"}, {"lint"}},
        {"text_40_of_4", lint_40, {"lint"}, {}},
        // The lengths are counted in characters: nine, not seventeen.
        {"text_9_characters", a_then_accents, {"a"}, {"a"}},
        {"candidate_9_characters", "a", {a_then_accents}, {a_then_accents}},
        // s, t, a and u match, three of them out of order (t = 1.5):
        // (4/6 + 4/5 + 2.5/4) / 3 = 251/360, below 0.7 only through t.
        {"transpositions_below_0_7", "status", {"ssuta"}, {}},
        // The longest argument the kernel passes to a program.
        {"longest_argument",
         "lint" + std::string(131'071 - 4, 'x'),
         {"lint", "help", std::string(1000, 'x')},
         {}},
    };
}

INSTANTIATE_TEST_SUITE_P(Threshold, SimilarNames, ::testing::ValuesIn(threshold_cases()),
                         case_label);

// Against "abcd", "abc" and one other letter scores (3/4 + 3/4 + 1) / 3 = 5/6.
std::vector<std::string> abc_and_each_capital() {
    std::vector<std::string> names;
    for (char last = 'A'; last <= 'Z'; ++last) names.push_back(std::string("abc") + last);
    return names;
}

std::vector<SuggestionCase> equal_score_cases() {
    std::vector<std::string> ties_around_best = abc_and_each_capital();
    ties_around_best.insert(ties_around_best.begin() + 10, "abcd");
    std::vector<std::string> ties_then_best = abc_and_each_capital();
    ties_then_best.push_back("abcd");
    return {
        {"met_order", "abcd", {"abcx", "abcy"}, {"abcx", "abcy"}},
        {"met_order_swapped", "abcd", {"abcy", "abcx"}, {"abcy", "abcx"}},
        {"ties_before_higher", "abcd", {"abcx", "abcd", "abcy"}, {"abcx", "abcy", "abcd"}},
        // More ties than a short list's sort keeps in place by chance.
        {"many_ties", "abcd", ties_around_best, ties_then_best},
        // badc: all four match, all four out of order (t = 2), so
        // (1 + 1 + 2/4) / 3 = 5/6, the score of abcx; abdc scores 11/12.
        {"tie_through_transpositions", "abcd", {"badc", "abcx", "abdc"}, {"badc", "abcx", "abdc"}},
        {"tie_through_transpositions_swapped",
         "abcd",
         {"abcx", "badc", "abdc"},
         {"abcx", "badc", "abdc"}},
    };
}

INSTANTIATE_TEST_SUITE_P(EqualScores, SimilarNames, ::testing::ValuesIn(equal_score_cases()),
                         case_label);

// --- Long texts ---------------------------------------------------------------

// Against "A"×600 "B"×400, the text "A"×600 "C"×k matches the 600 A's in
// order, so it scores (600/1000 + 600/(600 + k) + 1) / 3: exactly 0.7 for
// k = 600, above it for fewer C's.
std::string long_text(std::size_t a_count, char tail, std::size_t tail_count) {
    return std::string(a_count, 'A') + std::string(tail_count, tail);
}

TEST(LongTexts, ScoreAsDefined) {
    const std::string typed = long_text(600, 'B', 400);
    EXPECT_NEAR(cmdline::jaro_similarity(typed, long_text(600, 'C', 600)), 0.7, 1e-12);
    EXPECT_NEAR(cmdline::jaro_similarity(typed, long_text(600, 'C', 500)), (0.6 + 6.0 / 11 + 1) / 3,
                1e-12);
    EXPECT_NEAR(cmdline::jaro_similarity(long_text(600, 'C', 500), typed), (0.6 + 6.0 / 11 + 1) / 3,
                1e-12);
}

TEST(LongTexts, ExactlyTheThresholdDoesNotPassAndTheOrderRises) {
    const std::string typed = long_text(600, 'B', 400);
    const std::string at_threshold = long_text(600, 'C', 600);
    const std::string just_above = long_text(600, 'C', 599);
    const std::string higher = long_text(600, 'C', 500);
    EXPECT_EQ(cmdline::similar_names(typed, Names{at_threshold}), Names{});
    EXPECT_EQ(cmdline::similar_names(typed, Names{higher, just_above, at_threshold}),
              (Names{just_above, higher}));
    // Equal long scores keep the order in which they were met.
    const std::string same_as_higher = long_text(600, 'D', 500);
    EXPECT_EQ(cmdline::similar_names(typed, Names{same_as_higher, higher}),
              (Names{same_as_higher, higher}));
}

// Scores whose fractions differ but whose values are equal, or differ by
// about one part in 15,000, at lengths where comparing them takes products
// beyond 64 bits. Against "A"×2400 "B"×1600 (4000 characters):
//   "A"×2400 "C"×1600: (2400/4000 + 2400/4000 + 1) / 3 = 11/15
//   "A"×1800 "C"×600:  (1800/4000 + 1800/2400 + 1) / 3 = 11/15
//   "A"×2400 "C"×1599 scores a little more, "A"×2400 "C"×1601 a little less.
TEST(LongTexts, EqualAndCloseScoresOrderExactly) {
    const std::string typed = long_text(2400, 'B', 1600);
    const std::string tie_long = long_text(2400, 'C', 1600);
    const std::string tie_short = long_text(1800, 'C', 600);
    const std::string above = long_text(2400, 'C', 1599);
    const std::string below = long_text(2400, 'C', 1601);
    EXPECT_EQ(cmdline::similar_names(typed, Names{tie_long, tie_short}),
              (Names{tie_long, tie_short}));
    EXPECT_EQ(cmdline::similar_names(typed, Names{tie_short, tie_long}),
              (Names{tie_short, tie_long}));
    EXPECT_EQ(cmdline::similar_names(typed, Names{above, tie_short, below, tie_long}),
              (Names{below, tie_short, tie_long, above}));
}

}  // namespace
