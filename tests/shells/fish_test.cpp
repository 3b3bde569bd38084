// The fish script in fish: it passes fish's syntax check, and once sourced,
// fish's own completion offers the expected candidates, with descriptions,
// for each partial command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completion_case.hpp"

namespace zor_shells {
namespace {

// The driver prints what fish offers, one candidate a line, followed by a tab
// and its description when it has one.
Offer ask_fish(const Session& session, std::string_view line) {
    Outcome outcome = run(session.launch({"--no-config", driver("fish_driver.fish").string(),
                                          session.script().string(), std::string(line)}));
    if (!outcome.exited_with(0) || !outcome.err.empty()) return {.failure = outcome.describe()};
    Offer offer;
    for (const std::string& shown : lines_of(outcome.out)) {
        std::size_t tab = shown.find('\t');
        offer.candidates.push_back(shown.substr(0, tab));
        offer.descriptions[offer.candidates.back()] =
            tab == std::string::npos ? "" : shown.substr(tab + 1);
    }
    return offer;
}

const Shell kFish{"fish", "zor.fish", ask_fish};

TEST(FishScript, PassesTheSyntaxCheck) {
    Session session(kFish.name, kFish.script_file);
    ASSERT_EQ(session.failure(), "");
    Outcome outcome =
        run(session.launch({"--no-config", "--no-execute", session.script().string()}));
    EXPECT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
}

// fish offers subcommand names where the word is not an option, option
// spellings where it starts with a dash, and an option's value list, each
// value with its help, after the option. It offers no values of positional
// arguments: there it completes file names, which a file in the working
// directory shows. Below the second word only the two-word conditions apply.
std::vector<Case> fish_cases() {
    const Shell& fish = kFish;
    const std::vector<std::string> notes = {"notes.txt"};
    // The root's help flag points to the long help, which only the root has.
    Described root_options = {{"-h", "Print help (see more with '--help')"},
                              {"--help", "Print help (see more with '--help')"},
                              {"--jobs", help_of({}, "--jobs")}};
    return {
        described(fish, "root", "zor ", described_subcommands_of({}), notes),
        {&fish, "root_options", "zor -", options_of({}), root_options},
        described(fish, "verdict", "zor verdict ", described_subcommands_of({"verdict"}), notes),
        described(fish, "port_apostrophe", "zor port ", described_subcommands_of({"port"})),
        {&fish, "lock_long_options", "zor lock --", long_options_of({"lock"})},
        described(fish, "verdict_add_kinds", "zor verdict add --kind ",
                  described_values_of({"verdict", "add"}, "--kind"), notes),
        described(fish, "dashboard_formats", "zor dashboard --format ",
                  described_values_of({"dashboard"}, "--format"), notes),
        {&fish, "completions_no_shells", "zor completions ", {"notes.txt"}, {}, notes},
        {&fish, "drop_in_no_actions", "zor git-aggregate ", {"notes.txt"}, {}, notes},
        described(fish, "drop_in_log_levels", "zor git-aggregate --log-level ",
                  described_values_of({"git-aggregate"}, "--log-level"), notes),
        {&fish, "alias_track", "zor track --", long_options_of({"status"})},
        // The condition of the help command's lines names help itself, which
        // is already on the line, so fish offers only files there.
        {&fish, "help_offers_files", "zor help ", {"notes.txt"}, {}, notes},
        described(fish, "help_verdict", "zor help verdict ", described_help_copies_of({"verdict"}),
                  notes),
        // Three words down the two-word condition still holds.
        described(fish, "help_verdict_add", "zor help verdict add ",
                  described_help_copies_of({"verdict"}), notes),
        {&fish,
         "project_dir_takes_files_and_folders",
         "zor -C ",
         {"notes.txt", "src/"},
         {},
         {"notes.txt", "src/"}},
        {&fish, "jobs_takes_file_names", "zor --jobs ", {"notes.txt"}, {}, notes},
    };
}

INSTANTIATE_TEST_SUITE_P(Fish, Completion, ::testing::ValuesIn(fish_cases()), CaseName{});

}  // namespace
}  // namespace zor_shells
