// Finding the pieces of a generated script in tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script_text {

// The text after the first `open` up to the next `close`; nothing when
// either is missing.
inline std::optional<std::string_view> between(std::string_view script, std::string_view open,
                                               std::string_view close) {
    const std::size_t at = script.find(open);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + open.size();
    const std::size_t end = script.find(close, start);
    if (end == std::string_view::npos) return std::nullopt;
    return script.substr(start, end - start);
}

// The texts between each `open` and the next `close`, in script order.
inline std::vector<std::string_view> all_between(std::string_view script, std::string_view open,
                                                 std::string_view close) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = script.find(open); at != std::string_view::npos;
         at = script.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        pieces.push_back(script.substr(start, script.find(close, start) - start));
    }
    return pieces;
}

// Whether the text, which starts with a line feed, holds `line` as one whole line.
inline bool holds_line(std::string_view lines_after_feeds, std::string_view line) {
    std::string lines(lines_after_feeds);
    lines.append("\n");
    std::string wanted("\n");
    wanted.append(line).append("\n");
    return lines.find(wanted) != std::string::npos;
}

// A line that must stand in the block of a key, for the keyed scripts.
struct FragmentCase {
    const char* label;
    std::string_view key;
    std::string_view line;
};

// How often `piece` stands in the text, overlaps counted.
inline std::size_t count_of(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + 1))
        ++count;
    return count;
}

}  // namespace script_text
