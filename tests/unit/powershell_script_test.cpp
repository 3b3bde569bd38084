// The PowerShell completion script: its fixed lines and the blocks of zor's
// own tree, then its list texts and quoting on a small fixture tree.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "completion/elvish.hpp"
#include "completion/powershell.hpp"
#include "completions_road.hpp"
#include "script_text.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using completion::generate_powershell_script;
using Keys = std::vector<std::string_view>;

const std::string& zor_script() {
    static const std::string script = generate_powershell_script(zor::completion_tree());
    return script;
}

// The result lines of the block of `key`, without the lines that open it
// and the `break` and brace that close it; nothing when there is no block.
std::optional<std::string_view> block_body(std::string_view script, std::string_view key) {
    return script_text::between(script, "\n\n        '" + std::string(key) + "' {",
                                "\n            break\n        }");
}

// ---------------------------------------------------------------------------
// zor's own script.

TEST(PowerShellScript, OpensWithTheCompleterAndTheRootBlock) {
    constexpr std::string_view expected =
        "\n"
        "using namespace System.Management.Automation\n"
        "using namespace System.Management.Automation.Language\n"
        "\n"
        "Register-ArgumentCompleter -Native -CommandName 'zor' -ScriptBlock {\n"
        "    param($wordToComplete, $commandAst, $cursorPosition)\n"
        "\n"
        "    $commandElements = $commandAst.CommandElements\n"
        "    $command = @(\n"
        "        'zor'\n"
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
        "    $completions = @(switch ($command) {\n"
        "\n"
        "        'zor' {\n"
        "            [CompletionResult]::new('-C', '-C ', [CompletionResultType]::ParameterName, 'Run as if started in DIR')\n"
        "            [CompletionResult]::new('--project-dir', '--project-dir', [CompletionResultType]::ParameterName, 'Run as if started in DIR')\n";
    EXPECT_TRUE(zor_script().starts_with(expected)) << zor_script().substr(0, expected.size());
}

// The root's `help` comes last, and its own `help` last of all; a copy has
// no arguments and no subcommands, so its block holds only `break`.
TEST(PowerShellScript, ClosesWithTheLastHelpBlockAndTheFilter) {
    constexpr std::string_view expected =
        "\n"
        "\n"
        "        'zor;help;help' {\n"
        "            break\n"
        "        }\n"
        "    })\n"
        "\n"
        "    $completions.Where{ $_.CompletionText -like \"$wordToComplete*\" } |\n"
        "        Sort-Object -Property ListItemText\n"
        "}\n";
    EXPECT_TRUE(zor_script().ends_with(expected))
        << zor_script().substr(zor_script().size() - expected.size());
}

using script_text::FragmentCase;

class PowerShellBlockLine : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(PowerShellBlockLine, StandsInTheBlock) {
    const FragmentCase& c = GetParam();
    const std::optional<std::string_view> body = block_body(zor_script(), c.key);
    ASSERT_TRUE(body) << "no block " << c.key;
    EXPECT_TRUE(script_text::holds_line(*body, c.line)) << *body;
}

INSTANTIATE_TEST_SUITE_P(
    Zor, PowerShellBlockLine,
    ::testing::Values(
        FragmentCase{
            "lower_case_short_without_blank", "zor",
            "            [CompletionResult]::new('-c', '-c', [CompletionResultType]::ParameterName, 'The pyproject.toml or repos.yaml to use')"},
        FragmentCase{
            "upper_case_version_with_blank", "zor",
            "            [CompletionResult]::new('-V', '-V ', [CompletionResultType]::ParameterName, 'Print version')"},
        FragmentCase{
            "lower_case_verbose_without_blank", "zor",
            "            [CompletionResult]::new('-v', '-v', [CompletionResultType]::ParameterName, 'Increase log verbosity (repeatable)')"},
        FragmentCase{
            "help_flag_quotes_doubled", "zor",
            "            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help (see more with ''--help'')')"},
        FragmentCase{
            "subcommand", "zor",
            "            [CompletionResult]::new('aggregate', 'aggregate', [CompletionResultType]::ParameterValue, 'Fetch and merge the configured PRs and branches')"},
        FragmentCase{
            "alias", "zor",
            "            [CompletionResult]::new('track', 'track', [CompletionResultType]::ParameterValue, 'Aggregation and upstream status per merge and package')"},
        FragmentCase{
            "apostrophe_of_addon", "zor;port",
            "            [CompletionResult]::new('addon', 'addon', [CompletionResultType]::ParameterValue, 'Port an addon''s missing commits from another series')"},
        FragmentCase{
            "backquotes_unchanged", "zor",
            "            [CompletionResult]::new('git-aggregate', 'git-aggregate', [CompletionResultType]::ParameterValue, 'Run the gitaggregate-compatible drop-in (same as `repoweave`)')"},
        FragmentCase{
            "no_depth_limit", "zor;help;verdict",
            "            [CompletionResult]::new('add', 'add', [CompletionResultType]::ParameterValue, 'Record a verdict or mute')"}),
    [](const auto& test_info) { return std::string(test_info.param.label); });

TEST(PowerShellScript, AliasHasABlockWithTheSameCandidates) {
    const std::optional<std::string_view> status = block_body(zor_script(), "zor;status");
    const std::optional<std::string_view> track = block_body(zor_script(), "zor;track");
    ASSERT_TRUE(status);
    ASSERT_TRUE(track);
    EXPECT_FALSE(status->empty());
    EXPECT_EQ(*status, *track);
}

TEST(PowerShellScript, HelpCopiesHaveEmptyBlocksAtEveryDepth) {
    for (std::string_view key : {"zor;help;verdict;add", "zor;verdict;help;add", "zor;help;lock"}) {
        const std::optional<std::string_view> body = block_body(zor_script(), key);
        ASSERT_TRUE(body) << "no block " << key;
        EXPECT_EQ(*body, "") << key;
    }
}

TEST(PowerShellScript, OffersNoValues) {
    const std::optional<std::string_view> body = block_body(zor_script(), "zor;completions");
    ASSERT_TRUE(body);
    for (std::string_view value : {"bash", "elvish", "fish", "powershell", "zsh"}) {
        const std::string result = std::string("::new('").append(value).append("'");
        EXPECT_EQ(body->find(result), std::string_view::npos) << value;
    }
}

// Both shells select the same blocks by the same keys, in the same order.
TEST(PowerShellScript, HasTheBlocksOfTheElvishScript) {
    const std::string elvish = completion::generate_elvish_script(zor::completion_tree());
    const Keys keys = script_text::all_between(zor_script(), "\n\n        '", "' {");
    EXPECT_EQ(keys, script_text::all_between(elvish, "\n        &'", "'= {"));
    EXPECT_FALSE(keys.empty());
}

// ---------------------------------------------------------------------------
// A fixture tree: app [-n/--name (option), -Q/--quiet (flag)] with grp
// (alias g, no about).

Command fixture_tree() {
    Command root("app");
    root.set_about("The app");

    Arg name;
    name.id = "name";
    name.long_name = "name";
    name.short_name = U'n';
    name.value_name = "NAME";
    name.help = "It's the \u2019name\u2019\nof it";
    root.add_arg(name);

    Arg quiet;
    quiet.id = "quiet";
    quiet.long_name = "quiet";
    quiet.short_name = U'Q';
    quiet.action = Action::set_true;
    root.add_arg(quiet);

    Command grp("grp");
    grp.aliases.push_back({"g", true});
    root.add_subcommand(std::move(grp));

    root.bin_name = "app";
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    return root;
}

// Quotes doubled and each U+2019 preceded by a quote; line feeds become
// blanks; without a help text or about, the candidate itself; an
// upper-case short letter gets a blank in its list text.
TEST(PowerShellFixture, RootBlockQuotesTooltipsAndFallsBack) {
    constexpr std::string_view expected =
        "\n            [CompletionResult]::new('-n', '-n', [CompletionResultType]::ParameterName, 'It''s the '\u2019name'\u2019 of it')"
        "\n            [CompletionResult]::new('--name', '--name', [CompletionResultType]::ParameterName, 'It''s the '\u2019name'\u2019 of it')"
        "\n            [CompletionResult]::new('-Q', '-Q ', [CompletionResultType]::ParameterName, 'Q')"
        "\n            [CompletionResult]::new('--quiet', '--quiet', [CompletionResultType]::ParameterName, 'quiet')"
        "\n            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, 'Print help')"
        "\n            [CompletionResult]::new('--help', '--help', [CompletionResultType]::ParameterName, 'Print help')"
        "\n            [CompletionResult]::new('grp', 'grp', [CompletionResultType]::ParameterValue, 'grp')"
        "\n            [CompletionResult]::new('g', 'g', [CompletionResultType]::ParameterValue, 'g')"
        "\n            [CompletionResult]::new('help', 'help', [CompletionResultType]::ParameterValue, 'Print this message or the help of the given subcommand(s)')";
    const std::string script = generate_powershell_script(fixture_tree());
    EXPECT_EQ(block_body(script, "app"), expected);
}

}  // namespace
