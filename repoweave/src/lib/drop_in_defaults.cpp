// The drop-in's three computed defaults: each the text of a default of the
// record, computed on first use and kept for the rest of the process.
#include <cstddef>
#include <string>

#include "cmdline/value_list.hpp"
#include "lib/drop_in_cli.hpp"

namespace repoweave {

std::string_view default_action_text() {
    static const std::string_view text =
        cmdline::value_name(drop_in_action_list, static_cast<std::size_t>(DropInCli{}.action));
    return text;
}

std::string_view default_jobs_text() {
    static const std::string text = std::to_string(DropInCli{}.jobs);
    return text;
}

std::string_view default_log_level_text() {
    static const std::string_view text = cmdline::value_name(
        drop_in_log_level_list, static_cast<std::size_t>(DropInCli{}.log_level));
    return text;
}

}  // namespace repoweave
