// The elvish script in elvish: it compiles, and in an interactive elvish the
// completer that it registers offers the expected candidates for each
// partial command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_tree.hpp"
#include "shell_session.hpp"

namespace zor_shells {
namespace {

using namespace tree;

// The line that registers the completer. The edit: module exists only in an
// interactive elvish, so a compile-only run cannot resolve it.
constexpr std::string_view kRegistration = "set edit:completion:arg-completer[zor] = {|@words|";

TEST(ElvishScript, Compiles) {
    TempDir dir;
    Prepared setup = prepare(dir, "elvish", "zor.elv");
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    // The same script with the registration turned into an assignment to a
    // variable of its own, so that everything else is compiled as written.
    std::string stubbed;
    int registrations = 0;
    for (const std::string& line : lines_of(read_file(setup.script))) {
        if (line == kRegistration) {
            ++registrations;
            stubbed += "var completer = {|@words|\n";
        } else {
            stubbed += line + "\n";
        }
    }
    ASSERT_EQ(registrations, 1) << "the script should hold the line '" << kRegistration << "' once";
    std::filesystem::path checked = dir.write("stubbed.elv", stubbed);
    Outcome outcome = run({.argv = {setup.shell, "-norc", "-compileonly", checked.string()},
                           .env = setup.world.env,
                           .cwd = setup.world.work});
    EXPECT_TRUE(outcome.exited_with(0) && outcome.out.empty() && outcome.err.empty())
        << outcome.describe();
}

struct Case {
    std::string name;
    std::string line;  // the partial command line, the cursor at its end
    Names expected;    // exactly the candidates whose text starts with the last word
};

void PrintTo(const Case& c, std::ostream* os) { *os << "'" << c.line << "'"; }

class ElvishCompletion : public ::testing::TestWithParam<Case> {};

TEST_P(ElvishCompletion, OffersTheExpectedCandidates) {
    const Case& c = GetParam();
    TempDir dir;
    Prepared setup = prepare(dir, "elvish", "zor.elv");
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    std::string words;
    for (const std::string& word : words_of(c.line)) words += word + "\n";
    std::filesystem::path out = dir.path() / "candidates";
    std::filesystem::path error = dir.path() / "error";
    Launch launch{.argv = {setup.shell, "-rc", driver("elvish_driver.elv").string()},
                  .env = setup.world.env,
                  .cwd = setup.world.work,
                  .terminal = true};
    launch.env.push_back("ZOR_TEST_SCRIPT=" + setup.script.string());
    launch.env.push_back("ZOR_TEST_WORDS=" + dir.write("words", words).string());
    launch.env.push_back("ZOR_TEST_OUT=" + out.string());
    launch.env.push_back("ZOR_TEST_ERROR=" + error.string());
    Outcome outcome = run(launch);
    ASSERT_TRUE(outcome.exited_with(0)) << outcome.describe();
    ASSERT_FALSE(file_exists(error))
        << "after '" << c.line << "' elvish reported: " << read_file(error);
    ASSERT_TRUE(file_exists(out)) << "the driver wrote no candidates\n" << outcome.describe();
    std::string report = compare_candidates(c.expected, lines_of(read_file(out)));
    EXPECT_TRUE(report.empty()) << "after '" << c.line << "':\n" << report;
}

struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// elvish is offered the option spellings and subcommand names of the command
// that the words before the first option lead to, and never a value: after an
// option that takes one, the command's own candidates come again.
INSTANTIATE_TEST_SUITE_P(
    Lines, ElvishCompletion,
    ::testing::Values(
        Case{"root", "zor ", names({kRootOptions, kSubcommands, kAlias, kHelp})},
        Case{"root_options", "zor -", kRootOptions},
        Case{"verdict", "zor verdict ", names({options_of(), kVerdictSubcommands, kHelp})},
        Case{"lock_long_options", "zor lock --", starting_with(options_of(kLockOwn), "--")},
        Case{"verdict_add_no_kinds", "zor verdict add --kind ", options_of(kVerdictAddOwn)},
        Case{"dashboard_no_formats", "zor dashboard --format ", options_of(kDashboardOwn)},
        Case{"completions_no_shells", "zor completions ", options_of()},
        Case{"drop_in_no_actions", "zor git-aggregate ", options_of(kDropInOwn)},
        Case{"drop_in_no_log_levels", "zor git-aggregate --log-level ", options_of(kDropInOwn)},
        Case{"alias_track", "zor track --", starting_with(options_of(), "--")},
        // The help tree holds copies without options or aliases.
        Case{"help", "zor help ", names({kSubcommands, kHelp})},
        Case{"help_verdict", "zor help verdict ", kVerdictSubcommands}),
    CaseName{});

}  // namespace
}  // namespace zor_shells
