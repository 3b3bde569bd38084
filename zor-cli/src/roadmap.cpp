#include "roadmap.hpp"

#include "cmdline/value_list.hpp"
#include "lib/drop_in_lists.hpp"

namespace zor {

std::optional<RoadmapRow> roadmap_row(std::size_t position) {
    if (position >= roadmap_table.size()) return std::nullopt;
    return roadmap_table[position];
}

std::string_view drop_in_action_name(repoweave::DropInAction action) {
    return cmdline::value_name(repoweave::drop_in_action_list, static_cast<std::size_t>(action));
}

std::string not_implemented_line(const RoadmapRow& row) {
    std::string line = "zor ";
    line.append(row.name);
    line.append(": not implemented yet (roadmap phase ");
    line.append(std::to_string(row.phase));
    line.append(")\n");
    return line;
}

std::string drop_in_not_implemented_line(repoweave::DropInAction action) {
    std::string line = "zor git-aggregate ";
    line.append(drop_in_action_name(action));
    line.append(": not implemented yet (roadmap phase 3)\n");
    return line;
}

}  // namespace zor
