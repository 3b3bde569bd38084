#include "completion/elvish.hpp"

#include <string_view>
#include <vector>

#include "completion/keyed_candidates.hpp"
#include "completion/model.hpp"

namespace completion {

namespace {

// An arg-completer that rebuilds the key from the words before the first
// one that starts with "-" and lists the candidates of that key's block.
constexpr std::string_view completer_open = "set edit:completion:arg-completer[";
constexpr std::string_view completer_functions =
    "] = {|@words|\n"
    "    fn spaces {|n|\n"
    "        builtin:repeat $n ' ' | str:join ''\n"
    "    }\n"
    "    fn cand {|text desc|\n"
    "        edit:complex-candidate $text &display=$text' '(spaces (- 14 (wcswidth $text)))$desc\n"
    "    }\n"
    "    var command = '";
constexpr std::string_view completer_key_loop =
    "'\n"
    "    for word $words[1..-1] {\n"
    "        if (str:has-prefix $word '-') {\n"
    "            break\n"
    "        }\n"
    "        set command = $command';'$word\n"
    "    }\n"
    "    var completions = [";
constexpr std::string_view completer_close =
    "\n"
    "    ]\n"
    "    $completions[$command]\n"
    "}\n";
constexpr std::string_view script_head = "\nuse builtin;\nuse str;\n\n";

constexpr std::string_view block_open = "\n        &'";
constexpr std::string_view block_after_key = "'= {";
constexpr std::string_view block_close = "\n        }";
constexpr std::string_view candidate_open = "\n            cand ";

// Inside single quotes a single quote is written twice.
std::string elvish_quote(std::string_view text) { return replace_all(text, "'", "''"); }

std::string_view dashes(CandidateKind kind) {
    switch (kind) {
    case CandidateKind::short_name: return "-";
    case CandidateKind::long_name: return "--";
    case CandidateKind::subcommand: break;
    }
    return {};
}

// The `cand` lines of one block.
std::string candidate_lines(const Command& command) {
    std::string lines;
    for (const Candidate& candidate : command_candidates(command, elvish_quote)) {
        lines.append(candidate_open)
            .append(dashes(candidate.kind))
            .append(candidate.name)
            .append(" '")
            .append(candidate.tooltip)
            .append("'");
    }
    return lines;
}

// One block per key.
void command_cases(std::string& script, const Command& root) {
    script.reserve(std::size_t{1} << 17);  // room for a tree of zor's size
    append_blocks(script, root, {block_open, block_after_key, block_close}, candidate_lines);
}

}  // namespace

std::string generate_elvish_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    std::string script;
    script.append(script_head)
        .append(completer_open)
        .append(bin)
        .append(completer_functions)
        .append(bin)
        .append(completer_key_loop);
    command_cases(script, root);
    script.append(completer_close);
    return script;
}

}  // namespace completion
