#include "completion/powershell.hpp"

#include <string_view>
#include <vector>

#include "completion/keyed_candidates.hpp"
#include "completion/model.hpp"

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

constexpr std::string_view block_open = "\n\n        '";
constexpr std::string_view block_after_key = "' {";
constexpr std::string_view block_close = "\n            break\n        }";
constexpr std::string_view result_open = "\n            [CompletionResult]::new('";
constexpr std::string_view parameter_name = "', [CompletionResultType]::ParameterName, '";
constexpr std::string_view parameter_value = "', [CompletionResultType]::ParameterValue, '";
constexpr std::string_view result_close = "')";

constexpr std::string_view right_single_quote = "\u2019";

// Inside single quotes a single quote is written twice, and the right single
// quotation mark, which PowerShell also takes for a quote, is preceded by one.
std::string powershell_quote(std::string_view text) {
    return replace_all(replace_all(text, "'", "''"), right_single_quote, "'\u2019");
}

bool is_upper_ascii_letter(std::string_view name) {
    return name.size() == 1 && name.front() >= 'A' && name.front() <= 'Z';
}

// One `[CompletionResult]::new(...)` line: the completion text, the list
// text, the result type and the tooltip. An upper-case short name gets a
// blank in its list text so that it never equals its lower-case twin.
void append_result(std::string& lines, const Candidate& candidate) {
    lines.append(result_open);
    switch (candidate.kind) {
    case CandidateKind::short_name:
        lines.append("-").append(candidate.name).append("', '-").append(candidate.name);
        if (is_upper_ascii_letter(candidate.name)) lines.append(" ");
        lines.append(parameter_name);
        break;
    case CandidateKind::long_name:
        lines.append("--").append(candidate.name).append("', '--").append(candidate.name);
        lines.append(parameter_name);
        break;
    case CandidateKind::subcommand:
        lines.append(candidate.name).append("', '").append(candidate.name);
        lines.append(parameter_value);
        break;
    }
    lines.append(candidate.tooltip).append(result_close);
}

// The result lines of one block.
std::string result_lines(const Command& command) {
    std::string lines;
    for (const Candidate& candidate : command_candidates(command, powershell_quote))
        append_result(lines, candidate);
    return lines;
}

// One block per key.
void command_cases(std::string& script, const Command& root) {
    script.reserve(std::size_t{1} << 18);  // room for a tree of zor's size
    append_blocks(script, root, {block_open, block_after_key, block_close}, result_lines);
}

}  // namespace

std::string generate_powershell_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    std::string script;
    script.append(script_head)
        .append(bin)
        .append(completer_open)
        .append(bin)
        .append(completer_key_loop);
    command_cases(script, root);
    script.append(completer_close);
    return script;
}

}  // namespace completion
