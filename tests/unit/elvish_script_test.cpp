// The elvish completion script on a small fixture tree: the candidates of a
// block, their order and tooltips, and the order of the blocks by key.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "completion/elvish.hpp"
#include "fixture.hpp"
#include "script_text.hpp"

namespace {

using cmdline::Command;
using script_text::elvish_block;

// app [-n/--name (option), -q/--quiet (flag), --mode (option)] with
//   grp (visible alias g, hidden alias hid, no about) [one, two], and
//   leaf [positional file].
Command fixture_tree() {
    Command grp = fixture::command("grp", {},
                                   {fixture::with_about(fixture::command("one"), "First"),
                                    fixture::with_about(fixture::command("two"), "Second")});
    grp.aliases = {{"g", true}, {"hid", false}};
    return fixture::completed(fixture::with_about(
        fixture::command(
            "app",
            {fixture::option("name").with_short(U'n').with_help("First line\nsecond line"),
             fixture::flag("quiet").with_short(U'q'),
             fixture::option("mode").with_help("It's the \u2019mode\u2019")},
            {grp, fixture::with_about(
                      fixture::command("leaf", {fixture::positional("file").with_help("A file")}),
                      "A leaf")}),
        "The app"));
}

const std::string& fixture_script() {
    static const std::string script = completion::generate_elvish_script(fixture_tree());
    return script;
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
    EXPECT_EQ(elvish_block(fixture_script(), "app"), expected);
}

TEST(ElvishFixture, PositionalsGiveNoCandidate) {
    EXPECT_EQ(elvish_block(fixture_script(), "app;leaf"),
              "\n            cand -h 'Print help'\n            cand --help 'Print help'");
}

// Under a command with two keys, each subcommand's subtree comes once per
// key before the next subcommand.
TEST(ElvishFixture, BlocksFollowTheKeysOfEveryVisit) {
    const std::vector<std::string_view> expected = {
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
    EXPECT_EQ(script_text::elvish_keys(fixture_script()), expected);
}

}  // namespace
