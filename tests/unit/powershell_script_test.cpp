// The PowerShell completion script on a small fixture tree: its list texts,
// quoting and fallback tooltips.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "completion/powershell.hpp"
#include "fixture.hpp"
#include "script_text.hpp"

namespace {

using cmdline::Command;

// app [-n/--name (option), -Q/--quiet (flag)] with grp (alias g, no about).
Command fixture_tree() {
    Command grp = fixture::command("grp");
    grp.aliases = {{"g", true}};
    return fixture::completed(fixture::with_about(
        fixture::command(
            "app",
            {fixture::option("name").with_short(U'n').with_value_name("NAME").with_help(
                 "It's the \u2019name\u2019\nof it"),
             fixture::flag("quiet").with_short(U'Q')},
            {grp}),
        "The app"));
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
    const std::string script = completion::generate_powershell_script(fixture_tree());
    EXPECT_EQ(script_text::powershell_block(script, "app"), expected);
}

}  // namespace
