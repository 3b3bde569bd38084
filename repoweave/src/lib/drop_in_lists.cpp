#include "lib/drop_in_lists.hpp"

namespace repoweave {

namespace {

constexpr cmdline::PossibleValue drop_in_action_values[] = {
    {"aggregate", "Fetch and merge the configured branches and pull requests"},
    {"show-closed-prs", "List pull requests in the configuration that are closed or merged"},
    {"show-all-prs", "List every pull request in the configuration with its state"},
};

constexpr cmdline::PossibleValue drop_in_log_level_values[] = {
    {"debug", "Everything, including fetch and merge details"},
    {"info", "Progress per repository"},
    {"warning", "Warnings and errors"},
    {"error", "Errors only"},
};

}  // namespace

constexpr cmdline::ValueList drop_in_action_list{"DropInAction", drop_in_action_values};
constexpr cmdline::ValueList drop_in_log_level_list{"DropInLogLevel", drop_in_log_level_values};

}  // namespace repoweave
