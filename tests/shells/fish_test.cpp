// The fish script in fish: it passes fish's syntax check, and once sourced,
// fish's own completion offers the expected candidates, with descriptions,
// for each partial command line.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "command_tree.hpp"
#include "shell_session.hpp"

namespace zor_shells {
namespace {

using namespace tree;

TEST(FishScript, PassesTheSyntaxCheck) {
    TempDir dir;
    Prepared setup = prepare(dir, "fish", "zor.fish");
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    Outcome outcome =
        run({.argv = {setup.shell, "--no-config", "--no-execute", setup.script.string()},
             .env = setup.world.env,
             .cwd = setup.world.work});
    EXPECT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
}

struct Case {
    std::string name;
    std::string line;  // the partial command line, the cursor at its end
    Names expected;    // exactly the candidates fish offers
    // The description that fish shows beside some of the candidates.
    std::map<std::string, std::string> descriptions = {};
    std::vector<std::string> files = {};  // in the otherwise empty working directory
};

void PrintTo(const Case& c, std::ostream* os) { *os << "'" << c.line << "'"; }

Case with_help(std::string name, std::string line, const Values& values,
               std::vector<std::string> files = {}) {
    Case c{std::move(name), std::move(line), names_of(values), {}, std::move(files)};
    for (const Value& value : values) c.descriptions[value.name] = value.help;
    return c;
}

class FishCompletion : public ::testing::TestWithParam<Case> {};

TEST_P(FishCompletion, OffersTheExpectedCandidates) {
    const Case& c = GetParam();
    TempDir dir;
    Prepared setup = prepare(dir, "fish", "zor.fish", c.files);
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    Outcome outcome = run({.argv = {setup.shell, "--no-config", driver("fish_driver.fish").string(),
                                    setup.script.string(), c.line},
                           .env = setup.world.env,
                           .cwd = setup.world.work});
    ASSERT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();

    std::vector<std::string> offered;
    std::map<std::string, std::string> shown;
    for (const std::string& line : lines_of(outcome.out)) {
        std::size_t tab = line.find('\t');
        offered.push_back(line.substr(0, tab));
        shown[offered.back()] = tab == std::string::npos ? "" : line.substr(tab + 1);
    }
    std::string report = compare_candidates(c.expected, offered);
    EXPECT_TRUE(report.empty()) << "after '" << c.line << "':\n" << report;
    for (const auto& [candidate, description] : c.descriptions) {
        auto found = shown.find(candidate);
        if (found == shown.end()) continue;  // reported above
        EXPECT_EQ(found->second, description)
            << "description of " << candidate << " after '" << c.line << "'";
    }
}

struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// fish offers subcommand names where the word is not an option, option
// spellings where it starts with a dash, and an option's value list, each
// value with its help, after the option. It offers no values of positional
// arguments: there it completes file names, which a file in the working
// directory shows. Below the second word only the two-word conditions apply.
INSTANTIATE_TEST_SUITE_P(
    Lines, FishCompletion,
    ::testing::Values(
        Case{"root",
             "zor ",
             names({kSubcommands, kAlias, kHelp}),
             {{"git-aggregate", "Run the gitaggregate-compatible drop-in (same as `repoweave`)"},
              {"track", "Aggregation and upstream status per merge and package"},
              {kHelpAbout.name, kHelpAbout.help}},
             {"notes.txt"}},
        Case{"root_options",
             "zor -",
             kRootOptions,
             {{"-h", "Print help (see more with '--help')"},
              {"--help", "Print help (see more with '--help')"},
              {"--jobs", "Override the number of parallel jobs"}}},
        with_help("verdict", "zor verdict ", with(kVerdictAbouts, {kHelpAbout}), {"notes.txt"}),
        with_help("port_apostrophe", "zor port ", with(kPortAbouts, {kHelpAbout})),
        Case{"lock_long_options", "zor lock --", starting_with(options_of(kLockOwn), "--")},
        with_help("verdict_add_kinds", "zor verdict add --kind ", kKinds, {"notes.txt"}),
        with_help("dashboard_formats", "zor dashboard --format ", kFormats, {"notes.txt"}),
        Case{"completions_no_shells", "zor completions ", {"notes.txt"}, {}, {"notes.txt"}},
        Case{"drop_in_no_actions", "zor git-aggregate ", {"notes.txt"}, {}, {"notes.txt"}},
        with_help("drop_in_log_levels", "zor git-aggregate --log-level ", kLogLevels,
                  {"notes.txt"}),
        Case{"alias_track", "zor track --", starting_with(options_of(), "--")},
        // The condition of the help command's lines names help itself, which
        // is already on the line, so fish offers only files there.
        Case{"help_offers_files", "zor help ", {"notes.txt"}, {}, {"notes.txt"}},
        with_help("help_verdict", "zor help verdict ", kVerdictAbouts, {"notes.txt"}),
        // Three words down the two-word condition still holds.
        with_help("help_verdict_add", "zor help verdict add ", kVerdictAbouts, {"notes.txt"})),
    CaseName{});

}  // namespace
}  // namespace zor_shells
