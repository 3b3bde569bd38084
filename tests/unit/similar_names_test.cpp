// Suggestions of similar names: the Jaro similarity counted in characters,
// the strict 0.7 threshold and the rising order with ties kept as met.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/similar_names.hpp"

namespace {

using Names = std::vector<std::string_view>;

// The names and the alias of zor's subcommands as the unknown-subcommand
// error offers them: in list order, "track" right after "status", "help" last.
const Names zor_subcommand_names = {
    "aggregate", "lock",    "vendor",      "build",         "verify",    "dev",     "add",
    "drop",      "import",  "export",      "git-aggregate", "dashboard", "status",  "track",
    "suggest",   "verdict", "check-deps",  "sniff",         "stats",     "upgrade", "port",
    "promote",   "env",     "bot",         "sync",          "daemon",    "cache",   "lint",
    "doctor",    "auth",    "completions", "help",
};

struct JaroCase {
    std::string_view a;
    std::string_view b;
    double expected;
};

class JaroSimilarity : public ::testing::TestWithParam<JaroCase> {};

TEST_P(JaroSimilarity, MatchesTheDefinition) {
    const JaroCase& c = GetParam();
    EXPECT_NEAR(cmdline::jaro_similarity(c.a, c.b), c.expected, 1e-12) << c.a << " / " << c.b;
    EXPECT_NEAR(cmdline::jaro_similarity(c.b, c.a), c.expected, 1e-12) << c.b << " / " << c.a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JaroSimilarity,
    ::testing::Values(JaroCase{"", "", 1.0},        // two empty texts
                      JaroCase{"", "lint", 0.0},    // one empty text
                      JaroCase{"abc", "xyz", 0.0},  // no match at all
                      JaroCase{"lint", "lint", 1.0},
                      JaroCase{"statu", "stats", 13.0 / 15},  // (4/5 + 4/5 + 4/4) / 3
                      JaroCase{"statu", "status", 17.0 / 18}, JaroCase{"lnt", "lint", 11.0 / 12},
                      JaroCase{"extra", "export",
                               0.7},  // 3 matches; t at 5 lies outside the window
                      // Two matched characters out of order: t = 1.
                      JaroCase{"MARTHA", "MARHTA", 17.0 / 18},
                      JaroCase{"DWAYNE", "DUANE", 37.0 / 45},
                      JaroCase{"DIXON", "DICKSONX", 23.0 / 30},
                      // Three out of order: t = 1.5, not rounded either way.
                      JaroCase{"abcdef", "abcefd", 11.0 / 12},
                      // Counted in characters, not bytes: 4 against 4, three matches.
                      JaroCase{"caf\u00e9", "cafe", 5.0 / 6},
                      // "ab" has window 0: only same places match.
                      JaroCase{"ab", "ba", 0.0}));

struct SuggestionCase {
    std::string_view text;
    Names candidates;
    Names expected;
};

class SimilarNames : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SimilarNames, KeepsScoresAboveThresholdInRisingOrder) {
    const SuggestionCase& c = GetParam();
    EXPECT_EQ(cmdline::similar_names(c.text, c.candidates), c.expected) << "text: " << c.text;
}

INSTANTIATE_TEST_SUITE_P(Subcommands, SimilarNames,
                         ::testing::Values(
                             // stats about 0.87, status about 0.94: the more similar one last.
                             SuggestionCase{"statu", zor_subcommand_names, {"stats", "status"}},
                             SuggestionCase{"lnt", zor_subcommand_names, {"lint"}},
                             SuggestionCase{"verdic", zor_subcommand_names, {"verify", "verdict"}},
                             // export scores exactly 0.7, which does not pass.
                             SuggestionCase{"extra", zor_subcommand_names, {}},
                             SuggestionCase{"extra", {"export"}, {}},
                             SuggestionCase{"frobnicate", zor_subcommand_names, {}},
                             SuggestionCase{"swep", {"pr", "addon", "sweep", "help"}, {"sweep"}},
                             // The empty text is similar to nothing, not even an empty candidate.
                             SuggestionCase{"", zor_subcommand_names, {}},
                             SuggestionCase{"", {""}, {}}));

INSTANTIATE_TEST_SUITE_P(
    ValueNames, SimilarNames,
    ::testing::Values(SuggestionCase{"tabel", {"table", "tui", "markdown"}, {"table"}},
                      // Compared with case: capitals never match lower-case letters.
                      SuggestionCase{"TABLE", {"table", "tui", "markdown"}, {}},
                      SuggestionCase{"WARNIN", {"debug", "info", "warning", "error"}, {}},
                      SuggestionCase{"warn", {"debug", "info", "warning", "error"}, {"warning"}},
                      SuggestionCase{"Aggregate",
                                     {"aggregate", "show-closed-prs", "show-all-prs"},
                                     {"aggregate"}},
                      SuggestionCase{"show-all",
                                     {"aggregate", "show-closed-prs", "show-all-prs"},
                                     {"show-closed-prs", "show-all-prs"}},
                      // Both pass; the more similar one comes last, whatever the list order.
                      SuggestionCase{"show-closed-pr",
                                     {"aggregate", "show-closed-prs", "show-all-prs"},
                                     {"show-all-prs", "show-closed-prs"}},
                      SuggestionCase{"organization",
                                     {"environment", "project", "organisation"},
                                     {"organisation"}}));

INSTANTIATE_TEST_SUITE_P(EqualScores, SimilarNames,
                         ::testing::Values(
                             // Equal scores keep the order in which they were met.
                             SuggestionCase{"abcd", {"abcx", "abcy"}, {"abcx", "abcy"}},
                             SuggestionCase{"abcd", {"abcy", "abcx"}, {"abcy", "abcx"}},
                             SuggestionCase{
                                 "abcd", {"abcx", "abcd", "abcy"}, {"abcx", "abcy", "abcd"}}));

// Texts of hundreds of characters: the scores are decided exactly there too.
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

}  // namespace
