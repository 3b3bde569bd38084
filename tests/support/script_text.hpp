// Finding the pieces of a generated completion script in tests: texts
// between markers, whole lines, and the pieces that one shell's script is
// made of (the blocks of elvish and PowerShell, the calls and functions of
// zsh), for the unit tests of the generators and the runs of zor alike.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script_text {

// One line as a script's layout gives it: the blanks that open it, then its
// text.
struct Line {
    std::size_t indent;
    std::string_view text;
};

// The lines, each opened by its blanks and ended by a line feed.
inline std::string lines_of(std::initializer_list<Line> lines) {
    std::string text;
    for (const Line& line : lines) text.append(line.indent, ' ').append(line.text).append("\n");
    return text;
}

// The texts, each ended by a line feed.
inline std::string lines(std::initializer_list<std::string_view> text_lines) {
    std::string text;
    for (std::string_view line : text_lines) text.append(line).append("\n");
    return text;
}

// The pieces one after the other.
inline std::string cat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) text.append(piece);
    return text;
}

inline bool contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

// The lines of the text, without their line feeds; a final line feed ends
// the last line and opens none.
inline std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> all;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        all.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return all;
}

// Whether the text holds `line` as one whole line.
inline bool has_line(std::string_view text, std::string_view line) {
    return contains(cat({"\n", text, "\n"}), cat({"\n", line, "\n"}));
}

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

// From the first `from` (included) to the first `to` after it (included);
// empty when either is missing.
inline std::string_view span_of(std::string_view text, std::string_view from, std::string_view to) {
    const std::size_t start = text.find(from);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find(to, start + from.size());
    if (end == std::string_view::npos) return {};
    return text.substr(start, end + to.size() - start);
}

// How often `piece` stands in the text, overlaps counted.
inline std::size_t count_of(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + 1))
        ++count;
    return count;
}

// A line that must stand in the block of a key, for the keyed scripts.
struct FragmentCase {
    const char* label;
    std::string_view key;
    std::string_view line;
};

// ---- elvish and PowerShell: one block of candidates per key ------------------

// The candidate lines of the elvish block of `key`, without the lines that
// open and close it; nothing when the script has no such block.
inline std::optional<std::string_view> elvish_block(std::string_view script, std::string_view key) {
    return between(script, cat({"\n        &'", key, "'= {"}), "\n        }");
}

// The keys of the elvish blocks, in script order.
inline std::vector<std::string_view> elvish_keys(std::string_view script) {
    return all_between(script, "\n        &'", "'= {");
}

// The result lines of the PowerShell block of `key`, without the lines that
// open it and the `break` and brace that close it; nothing when there is no
// block.
inline std::optional<std::string_view> powershell_block(std::string_view script,
                                                        std::string_view key) {
    return between(script, cat({"\n\n        '", key, "' {"}), "\n            break\n        }");
}

// The keys of the PowerShell blocks, in script order.
inline std::vector<std::string_view> powershell_keys(std::string_view script) {
    return all_between(script, "\n\n        '", "' {");
}

// ---- zsh: `_arguments` calls and command functions ---------------------------

// The root's `_arguments` call.
inline std::string_view zsh_root_arguments(std::string_view script) {
    return span_of(script, "    _arguments \"", "\n&& ret=0");
}

// The `_arguments` call of the first dispatch arm of that name.
inline std::string_view zsh_arm_arguments(std::string_view script, std::string_view name) {
    const std::string_view arm = span_of(script, cat({"(", name, ")\n_arguments"}), "\n&& ret=0");
    return arm.empty() ? arm : arm.substr(name.size() + 3);
}

// The command function `_<function_name>_commands`, from its test line to
// its closing brace.
inline std::string_view zsh_commands_function(std::string_view script,
                                              std::string_view function_name) {
    return span_of(script, cat({"(( $+functions[_", function_name, "_commands] )) ||\n"}), "\n}");
}

// The bin names that the command functions describe, in script order.
inline std::vector<std::string> zsh_described_bin_names(std::string_view script) {
    std::vector<std::string> names;
    for (std::string_view name : all_between(script, "_describe -t commands '", " commands'"))
        names.emplace_back(name);
    return names;
}

}  // namespace script_text
