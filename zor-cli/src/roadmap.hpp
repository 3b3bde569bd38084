// Which roadmap phase brings each command, and the lines that commands not
// implemented yet answer with. The phases are those of the subcommand table
// (cli/commands.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "cli/commands.hpp"
#include "lib/drop_in_lists.hpp"

namespace zor {

struct RoadmapRow {
    std::string_view name;  // the top-level command
    std::uint8_t phase;
};

// One row per position of `Commands`: the name and phase of the subcommand
// at that position, none for a subcommand that does its work now
// (`completions`).
inline constexpr auto roadmap_table = std::apply(
    [](const auto&... entry) {
        const auto row_of = [](const auto& command) -> std::optional<RoadmapRow> {
            if (!command.phase) return std::nullopt;
            return RoadmapRow{command.decl.name, *command.phase};
        };
        return std::array<std::optional<RoadmapRow>, sizeof...(entry)>{row_of(entry)...};
    },
    subcommand_table.entries);

// The row of a position, or nothing for a position without one.
std::optional<RoadmapRow> roadmap_row(std::size_t position);

// The printed name of a drop-in action.
std::string_view drop_in_action_name(repoweave::DropInAction action);

// "zor {name}: not implemented yet (roadmap phase {phase})\n".
std::string not_implemented_line(const RoadmapRow& row);

// "zor {name} {action}: not implemented yet (roadmap phase {phase})\n", with
// the name and phase of the subcommand that carries the drop-in
// (`git-aggregate`, phase 3).
std::string drop_in_not_implemented_line(repoweave::DropInAction action);

}  // namespace zor
