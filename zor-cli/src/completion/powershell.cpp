#include "completion/powershell.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include "completion/keyed_candidates.hpp"
#include "completion/model.hpp"
#include "completion/script_writing.hpp"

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

// The bytes that a quoted tooltip rewrites.
constexpr ByteSet quoted_specials("'\n");

bool is_upper_ascii_letter(std::string_view name) {
    return name.size() == 1 && name.front() >= 'A' && name.front() <= 'Z';
}

// A `[CompletionResult]::new(...)` line up to its tooltip: the completion
// text, the list text and the result type. An upper-case short name gets a
// blank in its list text so that it never equals its lower-case twin.
void open_result(std::string& out, CandidateKind kind, std::string_view name) {
    out += "\n            [CompletionResult]::new('";
    switch (kind) {
    case CandidateKind::short_name:
        out += '-';
        out += name;
        out += "', '-";
        out += name;
        if (is_upper_ascii_letter(name)) out += ' ';
        out += "', [CompletionResultType]::ParameterName, '";
        break;
    case CandidateKind::long_name:
        out += "--";
        out += name;
        out += "', '--";
        out += name;
        out += "', [CompletionResultType]::ParameterName, '";
        break;
    case CandidateKind::subcommand:
        out += name;
        out += "', '";
        out += name;
        out += "', [CompletionResultType]::ParameterValue, '";
        break;
    }
}

// The right single quotation mark, which PowerShell also takes for a quote.
constexpr std::string_view right_single_quote = "\u2019";

// Inside single quotes a single quote is written twice, then the right single
// quotation mark is preceded by a single quote; a line feed becomes a blank.
void quote(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    append_escaped(out, text, quoted_specials,
                   [](std::string& to, char c) { to += c == '\'' ? "''" : " "; });
    for (std::size_t at = out.find(right_single_quote, start); at != std::string::npos;
         at = out.find(right_single_quote, at + 1 + right_single_quote.size()))
        out.insert(at, 1, '\'');
}

constexpr CandidateForm candidate_form = {open_result, quote, "')"};

}  // namespace

std::string generate_powershell_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    std::string out;
    out += script_head;
    out += bin;
    out += completer_open;
    out += bin;
    out += completer_key_loop;
    append_blocks(out, root, block_frame, candidate_form);
    out += completer_close;
    return out;
}

}  // namespace completion
