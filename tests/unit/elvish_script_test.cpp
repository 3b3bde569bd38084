// The elvish completion script: its fixed lines and the blocks of zor's own
// tree, then the key, order and tooltip rules on a small fixture tree.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "completion/elvish.hpp"
#include "completions_road.hpp"
#include "script_text.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using completion::generate_elvish_script;
using Keys = std::vector<std::string_view>;

const std::string& zor_script() {
    static const std::string script = generate_elvish_script(zor::completion_tree());
    return script;
}

// The candidate lines of the block of `key`, without the lines that open
// and close it; nothing when the script has no such block.
std::optional<std::string_view> block_body(std::string_view script, std::string_view key) {
    return script_text::between(script, "\n        &'" + std::string(key) + "'= {", "\n        }");
}

// The keys of the blocks, in script order.
Keys block_keys(std::string_view script) {
    return script_text::all_between(script, "\n        &'", "'= {");
}

// ---------------------------------------------------------------------------
// zor's own script.

TEST(ElvishScript, OpensWithTheCompleterAndTheRootBlock) {
    constexpr std::string_view expected =
        "\n"
        "use builtin;\n"
        "use str;\n"
        "\n"
        "set edit:completion:arg-completer[zor] = {|@words|\n"
        "    fn spaces {|n|\n"
        "        builtin:repeat $n ' ' | str:join ''\n"
        "    }\n"
        "    fn cand {|text desc|\n"
        "        edit:complex-candidate $text &display=$text' '(spaces (- 14 (wcswidth $text)))$desc\n"
        "    }\n"
        "    var command = 'zor'\n"
        "    for word $words[1..-1] {\n"
        "        if (str:has-prefix $word '-') {\n"
        "            break\n"
        "        }\n"
        "        set command = $command';'$word\n"
        "    }\n"
        "    var completions = [\n"
        "        &'zor'= {\n"
        "            cand -C 'Run as if started in DIR'\n"
        "            cand --project-dir 'Run as if started in DIR'\n"
        "            cand -c 'The pyproject.toml or repos.yaml to use'\n";
    EXPECT_TRUE(zor_script().starts_with(expected)) << zor_script().substr(0, expected.size());
}

// The root's `help` comes last, and its own `help` last of all; a copy has
// no arguments and no subcommands, so its block holds no candidate.
TEST(ElvishScript, ClosesWithTheLastHelpBlockAndTheLookup) {
    constexpr std::string_view expected =
        "\n"
        "        &'zor;help;help'= {\n"
        "        }\n"
        "    ]\n"
        "    $completions[$command]\n"
        "}\n";
    EXPECT_TRUE(zor_script().ends_with(expected))
        << zor_script().substr(zor_script().size() - expected.size());
}

using script_text::FragmentCase;

class ElvishBlockLine : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(ElvishBlockLine, StandsInTheBlock) {
    const FragmentCase& c = GetParam();
    const std::optional<std::string_view> body = block_body(zor_script(), c.key);
    ASSERT_TRUE(body) << "no block " << c.key;
    EXPECT_TRUE(script_text::holds_line(*body, c.line)) << *body;
}

INSTANTIATE_TEST_SUITE_P(
    Zor, ElvishBlockLine,
    ::testing::Values(
        FragmentCase{"help_flag_quotes_doubled", "zor",
                     "            cand -h 'Print help (see more with ''--help'')'"},
        FragmentCase{
            "apostrophe_of_addon", "zor;port",
            "            cand addon 'Port an addon''s missing commits from another series'"},
        FragmentCase{
            "backquotes_unchanged", "zor",
            "            cand git-aggregate 'Run the gitaggregate-compatible drop-in (same "
            "as `repoweave`)'"},
        FragmentCase{
            "alias_after_its_name", "zor",
            "            cand status 'Aggregation and upstream status per merge and package'\n"
            "            cand track 'Aggregation and upstream status per merge and package'"},
        FragmentCase{"no_depth_limit", "zor;help;verdict",
                     "            cand add 'Record a verdict or mute'"}),
    [](const auto& test_info) { return std::string(test_info.param.label); });

TEST(ElvishScript, AliasHasABlockWithTheSameCandidates) {
    const std::optional<std::string_view> status = block_body(zor_script(), "zor;status");
    const std::optional<std::string_view> track = block_body(zor_script(), "zor;track");
    ASSERT_TRUE(status);
    ASSERT_TRUE(track);
    EXPECT_FALSE(status->empty());
    EXPECT_EQ(*status, *track);
}

TEST(ElvishScript, HelpCopiesHaveEmptyBlocksAtEveryDepth) {
    for (std::string_view key : {"zor;help;verdict;add", "zor;verdict;help;add", "zor;help;lock"}) {
        const std::optional<std::string_view> body = block_body(zor_script(), key);
        ASSERT_TRUE(body) << "no block " << key;
        EXPECT_EQ(*body, "") << key;
    }
}

// Value lists, behind options and positionals alike, offer nothing.
TEST(ElvishScript, OffersNoValues) {
    const struct {
        std::string_view key;
        std::string_view value;
    } cases[] = {{"zor;completions", "bash"},
                 {"zor;completions", "zsh"},
                 {"zor;dashboard", "table"},
                 {"zor;verdict;add", "not-applicable"},
                 {"zor;git-aggregate", "aggregate"}};
    for (const auto& c : cases) {
        const std::optional<std::string_view> body = block_body(zor_script(), c.key);
        ASSERT_TRUE(body) << "no block " << c.key;
        EXPECT_EQ(body->find("cand " + std::string(c.value) + " "), std::string_view::npos)
            << c.key << ": " << c.value;
    }
}

// ---------------------------------------------------------------------------
// A fixture tree:
//   app [-n/--name (option), -q/--quiet (flag), --mode (option)] with
//     grp (visible alias g, hidden alias hid, no about) [one, two], and
//     leaf [positional file].

Arg option(cmdline::Text id, char32_t short_name, cmdline::OptionalText help) {
    Arg arg;
    arg.id = id;
    arg.long_name = id;
    arg.short_name = short_name;
    arg.value_name = "VALUE";
    arg.help = help;
    return arg;
}

Arg flag(cmdline::Text id, char32_t short_name) {
    Arg arg = option(id, short_name, std::nullopt);
    arg.value_name = {};
    arg.action = Action::set_true;
    return arg;
}

Command named(cmdline::Text name, cmdline::OptionalText about) {
    Command command(name);
    command.about = about;
    return command;
}

Command fixture_tree() {
    Command root = named("app", "The app");
    root.add_arg(option("name", U'n', "First line\nsecond line"));
    root.add_arg(flag("quiet", U'q'));
    root.add_arg(option("mode", 0, "It's the \u2019mode\u2019"));

    Command grp = named("grp", std::nullopt);
    grp.aliases.push_back({"g", true});
    grp.aliases.push_back({"hid", false});
    grp.add_subcommand(named("one", "First"));
    grp.add_subcommand(named("two", "Second"));
    root.add_subcommand(std::move(grp));

    Command leaf = named("leaf", "A leaf");
    Arg file;
    file.id = "file";
    file.value_name = "FILE";
    file.help = "A file";
    leaf.add_arg(file);
    root.add_subcommand(std::move(leaf));

    root.bin_name = "app";
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    return root;
}

// Options before flags, short before long names; a missing help text or
// about falls back to the candidate itself; line feeds become blanks; only
// the plain single quote is doubled; hidden aliases are left out.
TEST(ElvishFixture, RootBlockListsOptionsFlagsAndSubcommands) {
    constexpr std::string_view expected =
        "\n            cand -n 'First line second line'"
        "\n            cand --name 'First line second line'"
        "\n            cand --mode 'It''s the \u2019mode\u2019'"
        "\n            cand -q 'q'"
        "\n            cand --quiet 'quiet'"
        "\n            cand -h 'Print help'"
        "\n            cand --help 'Print help'"
        "\n            cand grp 'grp'"
        "\n            cand g 'g'"
        "\n            cand leaf 'A leaf'"
        "\n            cand help 'Print this message or the help of the given subcommand(s)'";
    const std::string script = generate_elvish_script(fixture_tree());
    EXPECT_EQ(block_body(script, "app"), expected);
}

TEST(ElvishFixture, PositionalsGiveNoCandidate) {
    const std::string script = generate_elvish_script(fixture_tree());
    EXPECT_EQ(block_body(script, "app;leaf"),
              "\n            cand -h 'Print help'\n            cand --help 'Print help'");
}

// Under a command with two keys, each subcommand's subtree comes once per
// key before the next subcommand.
TEST(ElvishFixture, BlocksFollowTheKeysOfEveryVisit) {
    const Keys expected = {
        "app",
        "app;grp",
        "app;g",
        "app;grp;one",
        "app;g;one",
        "app;grp;two",
        "app;g;two",
        "app;grp;help",
        "app;grp;help;one",
        "app;grp;help;two",
        "app;grp;help;help",
        "app;g;help",
        "app;g;help;one",
        "app;g;help;two",
        "app;g;help;help",
        "app;leaf",
        "app;help",
        "app;help;grp",
        "app;help;grp;one",
        "app;help;grp;two",
        "app;help;leaf",
        "app;help;help",
    };
    const std::string script = generate_elvish_script(fixture_tree());
    EXPECT_EQ(block_keys(script), expected);
}

}  // namespace
