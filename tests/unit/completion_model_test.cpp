// What the completion generators read off a completion tree: value hints,
// names with aliases, lookups, and the checks that guard the generators.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "completion/model.hpp"
#include "completions_road.hpp"

namespace {

using cmdline::Arg;
using cmdline::Command;
using completion::ValueHint;

// Every command of the tree below `command` with its bin name.
void collect(const Command& command, std::vector<const Command*>& out) {
    out.push_back(&command);
    for (const Command& sub : command.subcommands) collect(sub, out);
}

TEST(CompletionModel, OnlyPathValuedArgumentsHintAtPaths) {
    const Command tree = zor::completion_tree();
    // Bin name of the command, then the argument id: every argument that
    // takes a path value in zor.
    const std::set<std::pair<std::string, std::string>> path_valued_outside_root = {
        {"zor import", "file"},          {"zor lint", "paths"},
        {"zor git-aggregate", "config"}, {"zor git-aggregate", "env_file"},
        {"zor git-aggregate", "lock"},
    };
    std::vector<const Command*> commands;
    collect(tree, commands);
    for (const Command* command : commands) {
        for (const Arg& arg : command->args) {
            const bool global_path = arg.id == "project_dir" || arg.id == "config";
            const bool path = global_path || path_valued_outside_root.contains(
                                                 {*command->bin_name, std::string(arg.id)});
            EXPECT_EQ(completion::value_hint(arg),
                      path ? ValueHint::any_path : ValueHint::unspecified)
                << *command->bin_name << " " << arg.id;
        }
    }
}

TEST(CompletionModel, CommandNamesCarryTheVisibleAlias) {
    const Command tree = zor::completion_tree();
    const std::vector<completion::CommandName> names = completion::direct_command_names(tree);
    ASSERT_GE(names.size(), 14u);
    EXPECT_EQ(names[12].name, "status");
    EXPECT_EQ(names[12].bin_name, "zor status");
    EXPECT_EQ(names[13].name, "track");
    EXPECT_EQ(names[13].bin_name, "zor status");
    EXPECT_EQ(names.back().name, "help");
    EXPECT_EQ(names.back().bin_name, "zor help");

    const Command* status = completion::find_command_by_bin_name(tree, "zor status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(completion::name_list(*status), (std::vector<std::string_view>{"status", "track"}));
}

TEST(CompletionModel, LookupsByPathAndBinNameFindTheSameCommand) {
    const Command tree = zor::completion_tree();
    struct Lookup {
        std::string_view path;
        std::string_view bin_name;
    };
    for (const Lookup& c :
         {Lookup{"zor", "zor"}, Lookup{"zor__subcmd__check-deps", "zor check-deps"},
          Lookup{"zor__subcmd__track", "zor status"},
          Lookup{"zor__subcmd__help__subcmd__verdict__subcmd__add", "zor help verdict add"}}) {
        const Command* by_bin_name = completion::find_command_by_bin_name(tree, c.bin_name);
        ASSERT_NE(by_bin_name, nullptr) << c.bin_name;
        EXPECT_EQ(completion::find_command_by_path(tree, completion::path_words(c.path)),
                  by_bin_name)
            << c.path;
    }
    EXPECT_EQ(completion::find_command_by_bin_name(tree, "zor track"), nullptr);
    const std::string_view no_such[] = {"verdict", "frobnicate"};
    EXPECT_EQ(completion::find_command_by_path(tree, no_such), nullptr);
}

Command two_level_tree() {
    Command root("app");
    root.add_subcommand(Command("one"));
    root.add_subcommand(Command("two"));
    return root;
}

TEST(CompletionModel, CompleteTreePassesTheChecks) {
    EXPECT_EQ(completion::broken_invariant(zor::completion_tree()), std::nullopt);
}

TEST(CompletionModel, TreesTheGeneratorsCannotRelyOnAreReported) {
    struct Broken {
        std::string_view label;
        void (*spoil)(Command&);
    };
    const Broken cases[] = {
        {"root without bin name", [](Command& root) { root.bin_name.reset(); }},
        {"subcommand without bin name",
         [](Command& root) { root.subcommands[0].bin_name.reset(); }},
        {"bin name that leads elsewhere",
         [](Command& root) { root.subcommands[0].bin_name = "app two"; }},
        {"siblings of one name", [](Command& root) { root.subcommands[1].name = "one"; }},
        {"name with a blank",
         [](Command& root) {
             root.subcommands[0].name = "o ne";
             root.subcommands[0].bin_name = "app o ne";
         }},
        {"unsettled number of values", [](Command& root) { root.args[0].num_values.reset(); }},
    };
    for (const Broken& c : cases) {
        Command root = two_level_tree();
        root.bin_name = "app";
        cmdline::build_command_tree(root);
        cmdline::assign_bin_names(root);
        ASSERT_EQ(completion::broken_invariant(root), std::nullopt) << c.label;
        c.spoil(root);
        const auto stop = completion::broken_invariant(root);
        ASSERT_TRUE(stop.has_value()) << c.label;
        EXPECT_TRUE(stop->report.starts_with("completion tree: ")) << stop->report;
    }
}

}  // namespace
