// The bash script in bash: it passes bash's syntax check, and its completion
// function, called the way bash's programmable completion calls it, offers
// the expected words for each partial command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_tree.hpp"
#include "shell_session.hpp"

namespace zor_shells {
namespace {

using namespace tree;

TEST(BashScript, PassesTheSyntaxCheck) {
    TempDir dir;
    Prepared setup = prepare(dir, "bash", "zor.bash");
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    Outcome outcome =
        run({.argv = {setup.shell, "--norc", "--noprofile", "-n", setup.script.string()},
             .env = setup.world.env,
             .cwd = setup.world.work});
    EXPECT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
}

struct Case {
    std::string name;
    std::string line;                     // the partial command line, the cursor at its end
    Names expected;                       // exactly the words that COMPREPLY holds
    std::vector<std::string> files = {};  // in the otherwise empty working directory
};

void PrintTo(const Case& c, std::ostream* os) { *os << "'" << c.line << "'"; }

class BashCompletion : public ::testing::TestWithParam<Case> {};

TEST_P(BashCompletion, OffersTheExpectedWords) {
    const Case& c = GetParam();
    TempDir dir;
    Prepared setup = prepare(dir, "bash", "zor.bash", c.files);
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    Launch launch{.argv = {setup.shell, "--norc", "--noprofile",
                           driver("bash_driver.bash").string(), setup.script.string()},
                  .env = setup.world.env,
                  .cwd = setup.world.work};
    for (const std::string& word : words_of(c.line)) launch.argv.push_back(word);
    Outcome outcome = run(launch);
    ASSERT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
    std::string report = compare_candidates(c.expected, lines_of(outcome.out));
    EXPECT_TRUE(report.empty()) << "after '" << c.line << "':\n" << report;
}

struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// In bash the word list of a command holds its option spellings, the names of
// its subcommands and the values of its positional arguments; it is offered
// whole when the word is the first after the command's name or starts with a
// dash, and an option's value list is offered after the option.
INSTANTIATE_TEST_SUITE_P(
    Lines, BashCompletion,
    ::testing::Values(
        Case{"root", "zor ", names({kRootOptions, kSubcommands, kAlias, kHelp})},
        Case{"root_options", "zor -", kRootOptions},
        Case{"root_prefix", "zor ver", {"verify", "verdict"}},
        Case{"verdict", "zor verdict ", names({options_of(), kVerdictSubcommands, kHelp})},
        Case{"lock_long_options", "zor lock --", starting_with(options_of(kLockOwn), "--")},
        Case{"verdict_add_kinds", "zor verdict add --kind ", names_of(kKinds)},
        Case{"dashboard_formats", "zor dashboard --format ", names_of(kFormats)},
        Case{"dashboard_formats_prefix", "zor dashboard --format t", {"table", "tui"}},
        Case{"completions_shells", "zor completions ", names({options_of(), kShells})},
        Case{"drop_in_actions", "zor git-aggregate ",
             names({options_of(kDropInOwn), names_of(kActions)})},
        Case{"drop_in_log_levels", "zor git-aggregate --log-level ", names_of(kLogLevels)},
        // The alias and a hyphenated name lead to their command's own words.
        Case{"alias_track", "zor track --", starting_with(options_of(), "--")},
        Case{"hyphenated_check_deps", "zor check-deps --", starting_with(options_of(), "--")},
        // The help tree holds copies without options or aliases.
        Case{"help", "zor help ", names({kSubcommands, kHelp})},
        Case{"help_verdict", "zor help verdict ", kVerdictSubcommands},
        Case{"help_verdict_add", "zor help verdict add ", {}},
        // An option without a value list completes file names.
        Case{"jobs_takes_file_names", "zor --jobs ", {"notes.txt"}, {"notes.txt"}}),
    CaseName{});

}  // namespace
}  // namespace zor_shells
