#include "completion/elvish.hpp"

#include <string_view>

#include "completion/keyed_candidates.hpp"
#include "completion/model.hpp"
#include "completion/script_buffer.hpp"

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

constexpr BlockFrame block_frame = {"\n        &'", "'= {", "\n        }"};

// Room for the whole script of zor's tree, so that it grows at most once.
constexpr std::size_t script_room = std::size_t{96} * 1024;

// `cand -x '`, `cand --name '` or `cand name '`.
void open_candidate(ScriptBuffer& out, CandidateKind kind, std::string_view name) {
    out.add("\n            cand ");
    if (kind == CandidateKind::short_name) out.add('-');
    if (kind == CandidateKind::long_name) out.add("--");
    out.add(name);
    out.add(" '");
}

// Inside single quotes a single quote is written twice; a line feed
// becomes a blank.
void quote(ScriptBuffer& out, std::string_view text) {
    add_escaped(out, text, "'\n", [](ScriptBuffer& to, char c) {
        to.add(c == '\'' ? std::string_view("''") : std::string_view(" "));
    });
}

constexpr CandidateForm candidate_form = {open_candidate, quote, "'"};

}  // namespace

std::string generate_elvish_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    ScriptBuffer out(script_room);
    out.add(script_head);
    out.add(completer_open);
    out.add(bin);
    out.add(completer_functions);
    out.add(bin);
    out.add(completer_key_loop);
    append_blocks(out, root, block_frame, candidate_form);
    out.add(completer_close);
    return out.take();
}

}  // namespace completion
