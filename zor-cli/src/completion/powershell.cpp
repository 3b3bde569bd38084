#include "completion/powershell.hpp"

#include <string_view>

#include "completion/keyed_candidates.hpp"
#include "completion/model.hpp"
#include "completion/script_buffer.hpp"

namespace completion {

namespace {

// A native argument completer that rebuilds the key from the bare words
// before the first option or the word being completed, and offers the
// candidates of that key's block that start with the word.
constexpr std::string_view script_head =
    "\n"
    "using namespace System.Management.Automation\n"
    "using namespace System.Management.Automation.Language\n"
    "\n"
    "Register-ArgumentCompleter -Native -CommandName '";
constexpr std::string_view completer_open =
    "' -ScriptBlock {\n"
    "    param($wordToComplete, $commandAst, $cursorPosition)\n"
    "\n"
    "    $commandElements = $commandAst.CommandElements\n"
    "    $command = @(\n"
    "        '";
constexpr std::string_view completer_key_loop =
    "'\n"
    "        for ($i = 1; $i -lt $commandElements.Count; $i++) {\n"
    "            $element = $commandElements[$i]\n"
    "            if ($element -isnot [StringConstantExpressionAst] -or\n"
    "                $element.StringConstantType -ne [StringConstantType]::BareWord -or\n"
    "                $element.Value.StartsWith('-') -or\n"
    "                $element.Value -eq $wordToComplete) {\n"
    "                break\n"
    "        }\n"
    "        $element.Value\n"
    "    }) -join ';'\n"
    "\n"
    "    $completions = @(switch ($command) {";
constexpr std::string_view completer_close =
    "\n"
    "    })\n"
    "\n"
    "    $completions.Where{ $_.CompletionText -like \"$wordToComplete*\" } |\n"
    "        Sort-Object -Property ListItemText\n"
    "}\n";

constexpr BlockFrame block_frame = {"\n\n        '", "' {", "\n            break\n        }"};

// Room for the whole script of zor's tree, so that it grows at most once.
constexpr std::size_t script_room = std::size_t{192} * 1024;

bool is_upper_ascii_letter(std::string_view name) {
    return name.size() == 1 && name.front() >= 'A' && name.front() <= 'Z';
}

// A `[CompletionResult]::new(...)` line up to its tooltip: the completion
// text, the list text and the result type. An upper-case short name gets a
// blank in its list text so that it never equals its lower-case twin.
void open_result(ScriptBuffer& out, CandidateKind kind, std::string_view name) {
    out.add("\n            [CompletionResult]::new('");
    switch (kind) {
    case CandidateKind::short_name:
        out.add('-');
        out.add(name);
        out.add("', '-");
        out.add(name);
        if (is_upper_ascii_letter(name)) out.add(' ');
        out.add("', [CompletionResultType]::ParameterName, '");
        break;
    case CandidateKind::long_name:
        out.add("--");
        out.add(name);
        out.add("', '--");
        out.add(name);
        out.add("', [CompletionResultType]::ParameterName, '");
        break;
    case CandidateKind::subcommand:
        out.add(name);
        out.add("', '");
        out.add(name);
        out.add("', [CompletionResultType]::ParameterValue, '");
        break;
    }
}

// The right single quotation mark, which PowerShell also takes for a quote.
constexpr std::string_view right_single_quote = "\u2019";

// Inside single quotes a single quote is written twice, and the right single
// quotation mark is preceded by a single quote; a line feed becomes a blank.
void quote(ScriptBuffer& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t at = first_of(text, "'\n\xE2");
        out.add(text.substr(0, at));
        if (at == text.size()) return;
        const char c = text[at];
        text.remove_prefix(at + 1);
        if (c == '\'') {
            out.add("''");
        } else if (c == '\n') {
            out.add(' ');
        } else {
            // The first byte of a character, which is copied with the rest
            // of the text; the mark gets its quote in front.
            if (text.starts_with(right_single_quote.substr(1))) out.add('\'');
            out.add(c);
        }
    }
}

constexpr CandidateForm candidate_form = {open_result, quote, "')"};

}  // namespace

std::string generate_powershell_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    ScriptBuffer out(script_room);
    out.add(script_head);
    out.add(bin);
    out.add(completer_open);
    out.add(bin);
    out.add(completer_key_loop);
    append_blocks(out, root, block_frame, candidate_form);
    out.add(completer_close);
    return out.take();
}

}  // namespace completion
