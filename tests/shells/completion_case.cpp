/*
 * Runs one parameterised case: a session is set up with the case's script and directory entries,
 * the shell's ask function completes the line, and the offer is checked first by candidates, then
 * by descriptions.
 */
#include "completion_case.hpp"

#include <utility>

namespace zor_shells {

void PrintTo(const Case& c, std::ostream* os) { *os << c.shell->name << " '" << c.line << "'"; }

// The case keeps the shell's address, so the shell must outlive it.
Case described(const Shell& shell, std::string name, std::string line, const Described& expected,
               std::vector<std::string> entries) {
    return {&shell,   std::move(name),   std::move(line), names_in(expected),
            expected, std::move(entries)};
}

TEST_P(Completion, OffersTheCandidates) {
    const Case& c = GetParam();
    Session session(c.shell->name, c.shell->script_file, c.entries);
    ASSERT_EQ(session.failure(), "");
    Offer offer = c.shell->ask(session, c.line);
    ASSERT_EQ(offer.failure, "") << "after '" << c.line << "'";
    std::string report = compare_candidates(c.expected, offer.candidates);
    EXPECT_TRUE(report.empty()) << "after '" << c.line << "':\n" << report;
    // Only the texts that a case lists are compared, so an empty map skips this.
    for (const auto& [candidate, description] : c.descriptions) {
        auto found = offer.descriptions.find(candidate);
        if (found == offer.descriptions.end()) continue;  // reported above
        EXPECT_EQ(found->second, description)
            << "description of " << candidate << " after '" << c.line << "'";
    }
}

}  // namespace zor_shells
