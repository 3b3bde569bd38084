// The elvish script in elvish: it compiles, and in an interactive elvish the
// completer that it registers offers the expected candidates for each
// partial command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completion_case.hpp"

namespace zor_shells {
namespace {

// An interactive elvish on a terminal whose rc file is the driver: it calls
// the completer with the words of the line and writes down the candidates
// that elvish's prefix matcher lets through for the last word.
Offer ask_elvish(const Session& session, std::string_view line) {
    const TempDir& dir = session.dir();
    std::string words;
    for (const std::string& word : words_of(line)) words += word + "\n";
    std::filesystem::path out = dir.path() / "candidates";
    std::filesystem::path error = dir.path() / "error";
    Launch launch = session.launch({"-rc", driver("elvish_driver.elv").string()});
    launch.terminal = true;
    launch.env.push_back("ZOR_TEST_SCRIPT=" + session.script().string());
    launch.env.push_back("ZOR_TEST_WORDS=" + dir.write("words", words).string());
    launch.env.push_back("ZOR_TEST_OUT=" + out.string());
    launch.env.push_back("ZOR_TEST_ERROR=" + error.string());
    Outcome outcome = run(launch);
    if (!outcome.exited_with(0)) return {.failure = outcome.describe()};
    if (file_exists(error)) return {.failure = "elvish reported: " + read_file(error)};
    if (!file_exists(out))
        return {.failure = "the driver wrote no candidates\n" + outcome.describe()};
    return {.candidates = lines_of(read_file(out))};
}

const Shell kElvish{"elvish", "zor.elv", ask_elvish};

// The line that registers the completer. The edit: module exists only in an
// interactive elvish, so a compile-only run cannot resolve it.
constexpr std::string_view kRegistration = "set edit:completion:arg-completer[zor] = {|@words|";

TEST(ElvishScript, Compiles) {
    Session session(kElvish.name, kElvish.script_file);
    ASSERT_EQ(session.failure(), "");
    // The same script with the registration turned into an assignment to a
    // variable of its own, so that everything else is compiled as written.
    std::string stubbed;
    int registrations = 0;
    for (const std::string& line : lines_of(read_file(session.script()))) {
        if (line == kRegistration) {
            ++registrations;
            stubbed += "var completer = {|@words|\n";
        } else {
            stubbed += line + "\n";
        }
    }
    ASSERT_EQ(registrations, 1) << "the script should hold the line '" << kRegistration << "' once";
    std::filesystem::path checked = session.dir().write("stubbed.elv", stubbed);
    Outcome outcome = run(session.launch({"-norc", "-compileonly", checked.string()}));
    EXPECT_TRUE(outcome.exited_with(0) && outcome.out.empty() && outcome.err.empty())
        << outcome.describe();
}

// elvish is offered the option spellings and subcommand names of the command
// that the words before the first option lead to, and never a value nor a
// file name: after an option that takes one, the command's own candidates
// come again.
std::vector<Case> elvish_cases() {
    const Shell* elvish = &kElvish;
    Names root_candidates = all_of({options_of({}), subcommands_of({})});
    return {
        {elvish, "root", "zor ", root_candidates},
        {elvish, "root_options", "zor -", options_of({})},
        {elvish, "verdict", "zor verdict ",
         all_of({options_of({"verdict"}), subcommands_of({"verdict"})})},
        {elvish, "lock_long_options", "zor lock --", long_options_of({"lock"})},
        {elvish, "verdict_add_no_kinds", "zor verdict add --kind ", options_of({"verdict", "add"})},
        {elvish, "dashboard_no_formats", "zor dashboard --format ", options_of({"dashboard"})},
        {elvish, "completions_no_shells", "zor completions ", options_of({"completions"})},
        {elvish, "drop_in_no_actions", "zor git-aggregate ", options_of({"git-aggregate"})},
        {elvish, "drop_in_no_log_levels", "zor git-aggregate --log-level ",
         options_of({"git-aggregate"})},
        {elvish, "alias_track", "zor track --", long_options_of({"status"})},
        // An option before the command ends the words that choose it.
        {elvish, "option_before_the_command", "zor -q lock --", long_options_of({})},
        {elvish, "project_dir_no_files", "zor -C ", root_candidates, {}, {"notes.txt", "src/"}},
        // The help tree holds copies without options or aliases.
        {elvish, "help", "zor help ", help_copies_of({})},
        {elvish, "help_verdict", "zor help verdict ", help_copies_of({"verdict"})},
    };
}

INSTANTIATE_TEST_SUITE_P(Elvish, Completion, ::testing::ValuesIn(elvish_cases()), CaseName{});

}  // namespace
}  // namespace zor_shells
