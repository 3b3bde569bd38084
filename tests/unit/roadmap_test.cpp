#include "roadmap.hpp"

#include <cstddef>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/root.hpp"
#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "lib/drop_in_lists.hpp"

namespace {

// The rows are looked up by the position of the chosen subcommand, so each
// row must name the subcommand that the tree holds at that position; only
// `completions`, which does its work, has none.
TEST(Roadmap, RowsFollowTheSubcommandsOfTheTree) {
    cmdline::Command root = zor::root_command();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    const std::span<const cmdline::Command> subcommands = root.own_subcommands();
    ASSERT_EQ(zor::roadmap_table.size(), subcommands.size());
    for (std::size_t pos = 0; pos < subcommands.size(); ++pos) {
        const auto row = zor::roadmap_row(pos);
        if (subcommands[pos].name == "completions") {
            EXPECT_FALSE(row) << "completions has no row";
            continue;
        }
        ASSERT_TRUE(row) << pos;
        EXPECT_EQ(row->name, subcommands[pos].name) << pos;
    }
    EXPECT_FALSE(zor::roadmap_row(subcommands.size()));
}

TEST(Roadmap, DropInActionNamesAreTheNamesOfTheirList) {
    for (std::size_t i = 0; i < repoweave::drop_in_action_list.values.size(); ++i) {
        const auto action = static_cast<repoweave::DropInAction>(i);
        EXPECT_EQ(zor::drop_in_action_name(action), repoweave::drop_in_action_list.values[i].name);
    }
}

struct LineCase {
    std::size_t position;
    std::string_view line;
};

TEST(Roadmap, NotImplementedLines) {
    const LineCase cases[] = {
        {14, "zor verdict: not implemented yet (roadmap phase 7)\n"},
        {12, "zor status: not implemented yet (roadmap phase 7)\n"},
        {22, "zor bot: not implemented yet (roadmap phase 11)\n"},
        {20, "zor promote: not implemented yet (roadmap phase 10)\n"},
        {26, "zor lint: not implemented yet (roadmap phase 9)\n"},
        {15, "zor check-deps: not implemented yet (roadmap phase 7)\n"},
        {6, "zor add: not implemented yet (roadmap phase 1)\n"},
    };
    for (const LineCase& c : cases) {
        const auto row = zor::roadmap_row(c.position);
        ASSERT_TRUE(row) << c.position;
        EXPECT_EQ(zor::not_implemented_line(*row), c.line);
    }
}

TEST(Roadmap, DropInNotImplementedLines) {
    EXPECT_EQ(zor::drop_in_not_implemented_line(repoweave::DropInAction::aggregate),
              "zor git-aggregate aggregate: not implemented yet (roadmap phase 3)\n");
    EXPECT_EQ(zor::drop_in_not_implemented_line(repoweave::DropInAction::show_closed_prs),
              "zor git-aggregate show-closed-prs: not implemented yet (roadmap phase 3)\n");
    EXPECT_EQ(zor::drop_in_not_implemented_line(repoweave::DropInAction::show_all_prs),
              "zor git-aggregate show-all-prs: not implemented yet (roadmap phase 3)\n");
}

}  // namespace
