#include "completion/elvish.hpp"

#include <string>
#include <string_view>

#include "completion/keyed_candidates.hpp"
#include "completion/model.hpp"
#include "completion/script_writing.hpp"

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

// The bytes that a quoted tooltip rewrites.
constexpr ByteSet quoted_specials("'\n");

// `cand -x '`, `cand --name '` or `cand name '`.
void open_candidate(std::string& out, CandidateKind kind, std::string_view name) {
    out += "\n            cand ";
    if (kind == CandidateKind::short_name) out += '-';
    if (kind == CandidateKind::long_name) out += "--";
    out += name;
    out += " '";
}

// Inside single quotes a single quote is written twice; a line feed
// becomes a blank.
void quote(std::string& out, std::string_view text) {
    append_escaped(out, text, quoted_specials,
                   [](std::string& to, char c) { to += c == '\'' ? "''" : " "; });
}

constexpr CandidateForm candidate_form = {open_candidate, quote, "'"};

}  // namespace

std::string generate_elvish_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    std::string out;
    out += script_head;
    out += completer_open;
    out += bin;
    out += completer_functions;
    out += bin;
    out += completer_key_loop;
    append_blocks(out, root, block_frame, candidate_form);
    out += completer_close;
    return out;
}

}  // namespace completion
