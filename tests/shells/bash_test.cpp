// The bash script in bash: it passes bash's syntax check, and its completion
// function, called the way bash's programmable completion calls it, offers
// the expected words for each partial command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completion_case.hpp"

namespace zor_shells {
namespace {

// The driver sources the script and prints COMPREPLY, one word a line.
Offer ask_bash(const Session& session, std::string_view line) {
    Launch launch = session.launch(
        {"--norc", "--noprofile", driver("bash_driver.bash").string(), session.script().string()});
    for (const std::string& word : words_of(line)) launch.argv.push_back(word);
    Outcome outcome = run(launch);
    if (!outcome.exited_with(0) || !outcome.err.empty()) return {.failure = outcome.describe()};
    return {.candidates = lines_of(outcome.out)};
}

const Shell kBash{"bash", "zor.bash", ask_bash};

TEST(BashScript, PassesTheSyntaxCheck) {
    Session session(kBash.name, kBash.script_file);
    ASSERT_EQ(session.failure(), "");
    Outcome outcome =
        run(session.launch({"--norc", "--noprofile", "-n", session.script().string()}));
    EXPECT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
}

// In bash the word list of a command holds its option spellings, the names of
// its subcommands and the values of its positional arguments; it is offered
// whole when the word is the first after the command's name or starts with a
// dash, and an option's value list is offered after the option. An option
// without a value list completes file names (and folder names).
std::vector<Case> bash_cases() {
    const Shell* bash = &kBash;
    Names root_words = all_of({options_of({}), subcommands_of({})});
    Names formats = values_of({"dashboard"}, "--format");
    return {
        {bash, "root", "zor ", root_words},
        {bash, "root_options", "zor -", options_of({})},
        {bash, "root_prefix", "zor ver", starting_with(root_words, "ver")},
        {bash, "verdict", "zor verdict ",
         all_of({options_of({"verdict"}), subcommands_of({"verdict"})})},
        {bash, "lock_long_options", "zor lock --", long_options_of({"lock"})},
        {bash, "verdict_add_kinds", "zor verdict add --kind ",
         values_of({"verdict", "add"}, "--kind")},
        {bash, "dashboard_formats", "zor dashboard --format ", formats},
        {bash, "dashboard_formats_prefix", "zor dashboard --format t", starting_with(formats, "t")},
        {bash, "completions_shells", "zor completions ",
         all_of({options_of({"completions"}), values_of({"completions"})})},
        {bash, "drop_in_actions", "zor git-aggregate ",
         all_of({options_of({"git-aggregate"}), values_of({"git-aggregate"})})},
        {bash, "drop_in_log_levels", "zor git-aggregate --log-level ",
         values_of({"git-aggregate"}, "--log-level")},
        // The alias and a hyphenated name lead to their command's own words.
        {bash, "alias_track", "zor track --", long_options_of({"status"})},
        {bash, "hyphenated_check_deps", "zor check-deps --", long_options_of({"check-deps"})},
        // The help tree holds copies without options or aliases.
        {bash, "help", "zor help ", help_copies_of({})},
        {bash, "help_verdict", "zor help verdict ", help_copies_of({"verdict"})},
        {bash, "help_verdict_add", "zor help verdict add ", {}},
        {bash, "jobs_takes_file_names", "zor --jobs ", {"notes.txt"}, {}, {"notes.txt"}},
        {bash,
         "project_dir_takes_files_and_folders",
         "zor -C ",
         {"notes.txt", "src"},
         {},
         {"notes.txt", "src/"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Bash, Completion, ::testing::ValuesIn(bash_cases()), CaseName{});

}  // namespace
}  // namespace zor_shells
