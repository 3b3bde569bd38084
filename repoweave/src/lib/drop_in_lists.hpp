// The drop-in's value lists: the action to run and the log level.
#pragma once

#include <cstdint>

#include "cmdline/command.hpp"

namespace repoweave {

enum class DropInAction : std::uint8_t { aggregate, show_closed_prs, show_all_prs };
enum class DropInLogLevel : std::uint8_t { debug, info, warning, error };

extern const cmdline::ValueList drop_in_action_list;
extern const cmdline::ValueList drop_in_log_level_list;

// The list of each enumeration, for the fields of that type (cmdline/record.hpp).
constexpr const cmdline::ValueList& value_list_of(DropInAction) { return drop_in_action_list; }
constexpr const cmdline::ValueList& value_list_of(DropInLogLevel) { return drop_in_log_level_list; }

}  // namespace repoweave
