// Which roadmap phase brings each command, and the lines that commands not
// implemented yet answer with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/drop_in_lists.hpp"

namespace zor {

struct RoadmapRow {
    std::string_view name;  // the top-level command
    std::uint8_t phase;
};

// One row per position of `Commands`, 0 to 28. Position 10 (git-aggregate)
// has no row: it answers with a line of its own. `completions` (29) does work.
inline constexpr std::array<std::optional<RoadmapRow>, 29> roadmap_table{{
    RoadmapRow{"aggregate", 3},
    RoadmapRow{"lock", 4},
    RoadmapRow{"vendor", 5},
    RoadmapRow{"build", 5},
    RoadmapRow{"verify", 4},
    RoadmapRow{"dev", 6},
    RoadmapRow{"add", 1},
    RoadmapRow{"drop", 1},
    RoadmapRow{"import", 1},
    RoadmapRow{"export", 1},
    std::nullopt,
    RoadmapRow{"dashboard", 7},
    RoadmapRow{"status", 7},
    RoadmapRow{"suggest", 7},
    RoadmapRow{"verdict", 7},
    RoadmapRow{"check-deps", 7},
    RoadmapRow{"sniff", 5},
    RoadmapRow{"stats", 5},
    RoadmapRow{"upgrade", 7},
    RoadmapRow{"port", 8},
    RoadmapRow{"promote", 10},
    RoadmapRow{"env", 10},
    RoadmapRow{"bot", 11},
    RoadmapRow{"sync", 6},
    RoadmapRow{"daemon", 6},
    RoadmapRow{"cache", 6},
    RoadmapRow{"lint", 9},
    RoadmapRow{"doctor", 6},
    RoadmapRow{"auth", 6},
}};

// The row of a position, or nothing for a position without one.
std::optional<RoadmapRow> roadmap_row(std::size_t position);

// The printed name of a drop-in action.
std::string_view drop_in_action_name(repoweave::DropInAction action);

// "zor {name}: not implemented yet (roadmap phase {phase})\n".
std::string not_implemented_line(const RoadmapRow& row);

// "zor git-aggregate {action}: not implemented yet (roadmap phase 3)\n".
std::string drop_in_not_implemented_line(repoweave::DropInAction action);

}  // namespace zor
