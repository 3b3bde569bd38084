// The zsh script in zsh: it passes zsh's syntax check, and with the script
// loaded into zsh's completion system, completing a partial command line in
// the line editor offers the expected words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completion_case.hpp"

namespace zor_shells {
namespace {

// An interactive zsh on a terminal whose only startup file hands over to the
// driver, which completes the line as soon as the line editor starts and
// writes down every word that completion added.
Offer ask_zsh(const Session& session, std::string_view line) {
    // A private ZDOTDIR; -d keeps the system-wide startup files out.
    const TempDir& dir = session.dir();
    std::filesystem::path zdotdir = dir.make_dir("zdotdir");
    dir.write("zdotdir/.zshrc", "source " + driver("zsh_driver.zsh").string() + "\n");
    std::filesystem::path out = dir.path() / "candidates";
    std::filesystem::path errors = dir.path() / "errors";
    Launch launch = session.launch({"-d", "-i"});
    launch.terminal = true;
    launch.env.push_back("ZDOTDIR=" + zdotdir.string());
    launch.env.push_back("ZOR_TEST_SCRIPT=" + session.script().string());
    launch.env.push_back("ZOR_TEST_LINE=" + std::string(line));
    launch.env.push_back("ZOR_TEST_OUT=" + out.string());
    launch.env.push_back("ZOR_TEST_ERRORS=" + errors.string());
    Outcome outcome = run(launch);
    if (!outcome.exited_with(0)) return {.failure = outcome.describe()};
    if (!file_exists(out))
        return {.failure = "the driver wrote no candidates\n" + outcome.describe()};
    if (std::string reported = read_file(errors); !reported.empty())
        return {.failure = "zsh reported errors:\n" + reported};
    return {.candidates = lines_of(read_file(out))};
}

const Shell kZsh{"zsh", "zor.zsh", ask_zsh};

TEST(ZshScript, PassesTheSyntaxCheck) {
    Session session(kZsh.name, kZsh.script_file);
    ASSERT_EQ(session.failure(), "");
    Outcome outcome = run(session.launch({"-f", "-n", session.script().string()}));
    EXPECT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
}

// zsh offers subcommand names and positional values where the word is not an
// option, option spellings where it starts with a dash, an option's value
// list after the option, and files for a path or a value of no other kind.
std::vector<Case> zsh_cases() {
    const Shell* zsh = &kZsh;
    return {
        {zsh, "root", "zor ", subcommands_of({})},
        {zsh, "root_options", "zor -", options_of({})},
        {zsh, "verdict", "zor verdict ", subcommands_of({"verdict"})},
        {zsh, "lock_long_options", "zor lock --", long_options_of({"lock"})},
        {zsh, "verdict_add_kinds", "zor verdict add --kind ",
         values_of({"verdict", "add"}, "--kind")},
        {zsh, "dashboard_formats", "zor dashboard --format ", values_of({"dashboard"}, "--format")},
        {zsh, "completions_shells", "zor completions ", values_of({"completions"})},
        {zsh, "drop_in_actions", "zor git-aggregate ", values_of({"git-aggregate"})},
        {zsh, "drop_in_log_levels", "zor git-aggregate --log-level ",
         values_of({"git-aggregate"}, "--log-level")},
        // An option given is not offered again, nor those it conflicts with.
        {zsh, "fresh_and_its_conflicts_given", "zor --fresh --",
         without(long_options_of({}), conflicting_with({}, "--fresh"))},
        {zsh, "alias_track", "zor track --", long_options_of({"status"})},
        // The help tree holds copies without aliases.
        {zsh, "help", "zor help ", help_copies_of({})},
        {zsh, "help_verdict", "zor help verdict ", help_copies_of({"verdict"})},
        {zsh, "project_dir_takes_files", "zor --project-dir ", {"notes.txt"}, {}, {"notes.txt"}},
        {zsh,
         "project_dir_takes_files_and_folders",
         "zor -C ",
         {"notes.txt", "src"},
         {},
         {"notes.txt", "src/"}},
        {zsh, "jobs_takes_file_names", "zor --jobs ", {"notes.txt"}, {}, {"notes.txt"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Zsh, Completion, ::testing::ValuesIn(zsh_cases()), CaseName{});

}  // namespace
}  // namespace zor_shells
