#include "roadmap.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/commands.hpp"
#include "cmdline/command_table.hpp"
#include "lib/drop_in_lists.hpp"
#include "zor_tree.hpp"

namespace {

// The line of a command that its roadmap phase brings.
std::string not_implemented(std::string_view command, int phase) {
    return "zor " + std::string(command) + ": not implemented yet (roadmap phase " +
           std::to_string(phase) + ")\n";
}

std::optional<std::size_t> position_of(std::string_view name) {
    return cmdline::position_of_name(cmdline::declarations_of<zor::subcommand_table>, name);
}

// The rows are looked up by the position of the chosen subcommand, so the
// row at the position of each subcommand names it and gives its phase; a
// subcommand that does its work (`completions`) has none.
TEST(Roadmap, RowsFollowTheSubcommandsOfTheTree) {
    const zor_tree::Command& root = zor_tree::root();
    ASSERT_EQ(zor::roadmap_table.size(), root.subcommands.size());
    for (const zor_tree::Command& expected : root.subcommands) {
        SCOPED_TRACE(std::string(expected.name));
        const std::optional<std::size_t> position = position_of(expected.name);
        ASSERT_TRUE(position);
        const auto row = zor::roadmap_row(*position);
        ASSERT_EQ(row.has_value(), expected.phase.has_value());
        if (!row) continue;
        EXPECT_EQ(row->name, expected.name);
        EXPECT_EQ(row->phase, *expected.phase);
    }
    EXPECT_FALSE(zor::roadmap_row(zor::roadmap_table.size()));
}

TEST(Roadmap, NotImplementedLines) {
    for (const zor_tree::Command& expected : zor_tree::root().subcommands) {
        if (!expected.phase) continue;
        SCOPED_TRACE(std::string(expected.name));
        const std::optional<std::size_t> position = position_of(expected.name);
        ASSERT_TRUE(position);
        const auto row = zor::roadmap_row(*position);
        ASSERT_TRUE(row);
        EXPECT_EQ(zor::not_implemented_line(*row), not_implemented(expected.name, *expected.phase));
    }
}

TEST(Roadmap, DropInActionNamesAreTheNamesOfTheirList) {
    for (std::size_t i = 0; i < repoweave::drop_in_action_list.values.size(); ++i) {
        const auto action = static_cast<repoweave::DropInAction>(i);
        EXPECT_EQ(zor::drop_in_action_name(action), repoweave::drop_in_action_list.values[i].name);
    }
}

// The drop-in's actions answer with the name and phase of `git-aggregate`.
TEST(Roadmap, DropInNotImplementedLines) {
    const std::optional<int> phase = zor_tree::at({"git-aggregate"}).phase;
    ASSERT_TRUE(phase);
    using repoweave::DropInAction;
    EXPECT_EQ(zor::drop_in_not_implemented_line(DropInAction::aggregate),
              not_implemented("git-aggregate aggregate", *phase));
    EXPECT_EQ(zor::drop_in_not_implemented_line(DropInAction::show_closed_prs),
              not_implemented("git-aggregate show-closed-prs", *phase));
    EXPECT_EQ(zor::drop_in_not_implemented_line(DropInAction::show_all_prs),
              not_implemented("git-aggregate show-all-prs", *phase));
}

}  // namespace
