/*
 * Finds a command's roadmap row by its position and words the line that answers for a command not
 * implemented yet. The drop-in takes its row from a position fixed at compile time.
 */
#include "roadmap.hpp"

#include "cmdline/command_table.hpp"
#include "cmdline/value_list.hpp"
#include "lib/drop_in_cli.hpp"
#include "lib/drop_in_lists.hpp"

namespace zor {

namespace {

constexpr std::size_t drop_in_position =
    cmdline::alternative_position<Commands, repoweave::DropInCli>();
// This check is what lets the drop-in's line dereference its row without a test.
static_assert(roadmap_table[drop_in_position], "the drop-in's command has a roadmap phase");

}  // namespace

std::optional<RoadmapRow> roadmap_row(std::size_t position) {
    if (position >= roadmap_table.size()) return std::nullopt;
    // A position inside the table can still give nothing, since the entry itself is optional.
    return roadmap_table[position];
}

std::string_view drop_in_action_name(repoweave::DropInAction action) {
    return cmdline::value_name(repoweave::drop_in_action_list, static_cast<std::size_t>(action));
}

std::string not_implemented_line(const RoadmapRow& row) {
    std::string line = "zor ";
    line.append(row.name);
    line.append(": not implemented yet (roadmap phase ");
    // The one-byte phase is widened to int here, so 3 prints as the digit "3" and not as a raw
    // byte.
    line.append(std::to_string(row.phase));
    line.append(")\n");
    return line;
}

std::string drop_in_not_implemented_line(repoweave::DropInAction action) {
    const RoadmapRow& row = *roadmap_table[drop_in_position];
    std::string line = "zor ";
    line.append(row.name);
    line.push_back(' ');
    line.append(drop_in_action_name(action));
    line.append(": not implemented yet (roadmap phase ");
    line.append(std::to_string(row.phase));
    line.append(")\n");
    return line;
}

}  // namespace zor
