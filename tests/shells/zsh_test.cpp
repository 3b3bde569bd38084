// The zsh script in zsh: it passes zsh's syntax check, and with the script
// loaded into zsh's completion system, completing a partial command line in
// the line editor offers the expected words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_tree.hpp"
#include "shell_session.hpp"

namespace zor_shells {
namespace {

using namespace tree;

TEST(ZshScript, PassesTheSyntaxCheck) {
    TempDir dir;
    Prepared setup = prepare(dir, "zsh", "zor.zsh");
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    Outcome outcome = run({.argv = {setup.shell, "-f", "-n", setup.script.string()},
                           .env = setup.world.env,
                           .cwd = setup.world.work});
    EXPECT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
}

struct Case {
    std::string name;
    std::string line;                     // the partial command line, the cursor at its end
    Names expected;                       // exactly the words that completion adds
    std::vector<std::string> files = {};  // in the otherwise empty working directory
};

void PrintTo(const Case& c, std::ostream* os) { *os << "'" << c.line << "'"; }

class ZshCompletion : public ::testing::TestWithParam<Case> {};

TEST_P(ZshCompletion, OffersTheExpectedWords) {
    const Case& c = GetParam();
    TempDir dir;
    Prepared setup = prepare(dir, "zsh", "zor.zsh", c.files);
    ASSERT_TRUE(setup.failure.empty()) << setup.failure;
    // A private ZDOTDIR whose only startup file hands over to the driver;
    // -d keeps the system-wide startup files out.
    std::filesystem::path zdotdir = dir.make_dir("zdotdir");
    dir.write("zdotdir/.zshrc", "source " + driver("zsh_driver.zsh").string() + "\n");
    std::filesystem::path out = dir.path() / "candidates";
    std::filesystem::path errors = dir.path() / "errors";
    Launch launch{.argv = {setup.shell, "-d", "-i"},
                  .env = setup.world.env,
                  .cwd = setup.world.work,
                  .terminal = true};
    launch.env.push_back("ZDOTDIR=" + zdotdir.string());
    launch.env.push_back("ZOR_TEST_SCRIPT=" + setup.script.string());
    launch.env.push_back("ZOR_TEST_LINE=" + c.line);
    launch.env.push_back("ZOR_TEST_OUT=" + out.string());
    launch.env.push_back("ZOR_TEST_ERRORS=" + errors.string());
    Outcome outcome = run(launch);
    ASSERT_TRUE(outcome.exited_with(0)) << outcome.describe();
    ASSERT_TRUE(file_exists(out)) << "the driver wrote no candidates\n" << outcome.describe();
    EXPECT_EQ(read_file(errors), "") << "zsh reported errors after '" << c.line << "'";
    std::string report = compare_candidates(c.expected, lines_of(read_file(out)));
    EXPECT_TRUE(report.empty()) << "after '" << c.line << "':\n" << report;
}

struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// zsh offers subcommand names and positional values where the word is not an
// option, option spellings where it starts with a dash, an option's value
// list after the option, and files for a path.
INSTANTIATE_TEST_SUITE_P(
    Lines, ZshCompletion,
    ::testing::Values(
        Case{"root", "zor ", names({kSubcommands, kAlias, kHelp})},
        Case{"root_options", "zor -", kRootOptions},
        Case{"verdict", "zor verdict ", names({kVerdictSubcommands, kHelp})},
        Case{"lock_long_options", "zor lock --", starting_with(options_of(kLockOwn), "--")},
        Case{"verdict_add_kinds", "zor verdict add --kind ", names_of(kKinds)},
        Case{"dashboard_formats", "zor dashboard --format ", names_of(kFormats)},
        Case{"completions_shells", "zor completions ", kShells},
        Case{"drop_in_actions", "zor git-aggregate ", names_of(kActions)},
        Case{"drop_in_log_levels", "zor git-aggregate --log-level ", names_of(kLogLevels)},
        // An option given is not offered again, nor those it conflicts with.
        Case{"fresh_and_its_conflicts_given", "zor --fresh --",
             without(starting_with(kRootOptions, "--"), {"--fresh", "--offline", "--no-refresh"})},
        Case{"alias_track", "zor track --", starting_with(options_of(), "--")},
        // The help tree holds copies without aliases.
        Case{"help", "zor help ", names({kSubcommands, kHelp})},
        Case{"help_verdict", "zor help verdict ", kVerdictSubcommands},
        Case{"project_dir_takes_files", "zor --project-dir ", {"notes.txt"}, {"notes.txt"}}),
    CaseName{});

}  // namespace
}  // namespace zor_shells
