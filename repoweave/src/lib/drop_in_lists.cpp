/*
 * Pairs each action and log level with the word typed for it and a line of help, then wraps each
 * table in a list that the argument definitions, the default texts and the field reader share. The
 * tables stay private to this file; only the two lists are visible outside.
 */
#include "lib/drop_in_lists.hpp"

#include "cmdline/value_list.hpp"

namespace repoweave {

namespace {

constexpr cmdline::EnumValue<DropInAction> drop_in_action_values[] = {
    {DropInAction::aggregate,
     {"aggregate", "Fetch and merge the configured branches and pull requests"}},
    {DropInAction::show_closed_prs,
     {"show-closed-prs", "List pull requests in the configuration that are closed or merged"}},
    {DropInAction::show_all_prs,
     {"show-all-prs", "List every pull request in the configuration with its state"}},
};

// Kept in the order of the enumeration, because the default text is looked up by number: info is 1
// and so is its row.
constexpr cmdline::EnumValue<DropInLogLevel> drop_in_log_level_values[] = {
    {DropInLogLevel::debug, {"debug", "Everything, including fetch and merge details"}},
    {DropInLogLevel::info, {"info", "Progress per repository"}},
    {DropInLogLevel::warning, {"warning", "Warnings and errors"}},
    {DropInLogLevel::error, {"error", "Errors only"}},
};

}  // namespace

// A constexpr variable at namespace scope has internal linkage unless it was declared extern
// before. The header's declaration supplies that, so it must stay included above.
constexpr cmdline::ValueList drop_in_action_list{"DropInAction",
                                                 cmdline::enum_values<drop_in_action_values>};
constexpr cmdline::ValueList drop_in_log_level_list{"DropInLogLevel",
                                                    cmdline::enum_values<drop_in_log_level_values>};

}  // namespace repoweave
