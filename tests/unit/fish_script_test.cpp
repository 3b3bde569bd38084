// The fish completion script on small fixture trees: the body's lines and
// their escaping, the depth limit, the preamble's names, and a root without
// subcommands.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cmdline/command.hpp"
#include "completion/fish.hpp"
#include "fixture.hpp"

namespace {

using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::Setting;
using cmdline::ValueKind;
using cmdline::ValueList;

// ---------------------------------------------------------------------------
// Fixture trees.

constexpr PossibleValue mode_values[] = {
    {"a,b", "Comma, kept"},
    {"it's", std::nullopt},
    {"secret", "Never offered", {}, true},
    {"back\\slash", "Line\nfeed"},
};
// Each entry exercises one rule of the `-a` list. The comma, quote and backslash in the values
// come out escaped, a missing help text becomes an empty `''`, and the line feed in a help text
// becomes a space. The entry whose last field is true, `secret`, must not appear in the output.
const ValueList mode_list{"Mode", mode_values};

using fixture::flag;
using fixture::option;

// my-app [-o/--out, --dry-run, --mode, -x]
//   first (alias one) [ITEM]
//     second [--level, -k/--keep]
//       third [--never]
// without help flags or `help` subcommands, so every line is one of these.
Command escaping_tree() {
    // `third` sits one level too deep: the body offers its name after `second`, but its `--never`
    // must produce no line.
    Command first = fixture::with_about(
        fixture::command(
            "first", {fixture::positional("item").with_help("An item")},
            {fixture::with_about(
                fixture::command(
                    "second", {option("level"), flag("keep").with_short(U'k').with_help("Keep it")},
                    {fixture::command("third", {option("never").with_help("Too deep")})}),
                "Second level")}),
        "The 'first' one");
    // The bool decides whether an alias is offered: `one` gets its own copy of the lines for
    // `first`, while `uno` appears nowhere in the expected body. Both have to be set before
    // `first` is put into the root below.
    first.aliases = {{"one", true}, {"uno", false}};
    // The arguments cover the different line shapes: a path value ends in `-r -F`, a value list in
    // `-r -f -a`, and a flag has no `-r`. The empty long name leaves the last flag with `-s x`
    // alone.
    Command root =
        fixture::with_about(fixture::command("my-app",
                                             {option("out")
                                                  .with_short(U'o')
                                                  .with_help("Write to\nthe 'target' \\ dir")
                                                  .with_kind(ValueKind::path),
                                              flag("dry-run").with_help("Only show, don't act"),
                                              option("mode").with_help("How").with_list(mode_list),
                                              flag("short").with_long("").with_short(U'x')},
                                             {first}),
                            "The app");
    // Global rather than root-only, since `first` and `second` must stay free of help lines too.
    root.global_settings.add(Setting::no_help_flag).add(Setting::no_help_subcommand);
    return fixture::completed(std::move(root));
}

TEST(FishFixture, BodyEscapesAndStopsThreeWordsDown) {
    // The comparison is exact, so order counts: options with values come before flags, hence
    // `mode` ahead of `dry-run` despite the declaration order, and subcommand names follow. The
    // four lines under `first` then repeat under `one`. Only the line offering `second` lacks
    // `-f`, and `first` is the only parent here with a positional.
    const std::string expected =
        "complete -c my-app -n \"__fish_my_app_needs_command\" -s o -l out -d 'Write to the "
        "\\'target\\' \\\\ dir' -r -F\n"
        "complete -c my-app -n \"__fish_my_app_needs_command\" -l mode -d 'How' -r -f -a "
        "\"a\\,b\\t'Comma, kept'\n"
        "it\\'s\\t''\n"
        "back\\\\slash\\t'Line feed'\"\n"
        "complete -c my-app -n \"__fish_my_app_needs_command\" -l dry-run -d 'Only show, don\\'t "
        "act'\n"
        "complete -c my-app -n \"__fish_my_app_needs_command\" -s x\n"
        "complete -c my-app -n \"__fish_my_app_needs_command\" -f -a \"first\" -d 'The "
        "\\'first\\' one'\n"
        "complete -c my-app -n \"__fish_my_app_needs_command\" -f -a \"one\" -d 'The \\'first\\' "
        "one'\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand first; and not "
        "__fish_seen_subcommand_from second\" -a \"second\" -d 'Second level'\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand first; and "
        "__fish_seen_subcommand_from second\" -l level -r\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand first; and "
        "__fish_seen_subcommand_from second\" -s k -l keep -d 'Keep it'\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand first; and "
        "__fish_seen_subcommand_from second\" -f -a \"third\"\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand one; and not "
        "__fish_seen_subcommand_from second\" -a \"second\" -d 'Second level'\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand one; and "
        "__fish_seen_subcommand_from second\" -l level -r\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand one; and "
        "__fish_seen_subcommand_from second\" -s k -l keep -d 'Keep it'\n"
        "complete -c my-app -n \"__fish_my_app_using_subcommand one; and "
        "__fish_seen_subcommand_from second\" -f -a \"third\"\n";
    EXPECT_EQ(completion::generate_fish_script(escaping_tree()).body, expected);
}

TEST(FishFixture, PreambleNamesFollowTheBinName) {
    const std::string preamble = completion::generate_fish_script(escaping_tree()).preamble;
    // The hyphen in `my-app` becomes an underscore in function names. In the optspec line `o/out=`
    // joins short and long, with `=` marking a value, and the entries keep declaration order,
    // unlike the body. A leading `\n` pins a match to the start of a line; the first string has
    // none, so it may open the preamble.
    for (std::string_view line :
         {"function __fish_my_app_global_optspecs\n",
          "\n    string join \\n o/out= dry-run mode= x\nend\n",
          "\nfunction __fish_my_app_needs_command\n",
          "\n    argparse -s (__fish_my_app_global_optspecs) -- $cmd 2>/dev/null\n",
          "\nfunction __fish_my_app_using_subcommand\n",
          "\n    set -l cmd (__fish_my_app_needs_command)\n"})
        EXPECT_NE(preamble.find(line), std::string::npos) << line;
}

TEST(FishFixture, RootWithoutSubcommandsHasNoPreambleAndNoCondition) {
    const Command tree = fixture::completed(fixture::with_about(
        fixture::command("solo", {option("level").with_help("Level"),
                                  fixture::positional("item").with_help("An item")}),
        "Alone"));

    const completion::FishScript script = completion::generate_fish_script(tree);
    EXPECT_EQ(script.preamble, "");
    // The help line appears because this tree doesn't set `no_help_flag`. The positional `item`
    // yields no line.
    EXPECT_EQ(script.body,
              "complete -c solo -l level -d 'Level' -r\n"
              "complete -c solo -s h -l help -d 'Print help'\n");

    // With an empty preamble no function of the script's own exists, so the names fall back to
    // helpers that fish itself ships.
    const completion::FishFunctionNames names = completion::fish_function_names(tree);
    EXPECT_EQ(names.needs_command, "__fish_use_subcommand");
    EXPECT_EQ(names.using_subcommand, "__fish_seen_subcommand_from");
}

}  // namespace
