// The zsh completion script on small fixture trees: the `_arguments` lines
// of every kind, escaping, value counts, repeatable arguments, conflicts of
// global arguments, nested dispatch, visible and hidden aliases, and the
// order of the command functions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/command.hpp"
#include "completion/zsh.hpp"
#include "fixture.hpp"
#include "script_text.hpp"

namespace {

using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::ValueKind;
using cmdline::ValueList;
using script_text::cat;
using script_text::contains;
using script_text::has_line;
using script_text::zsh_arm_arguments;
using script_text::zsh_commands_function;
using script_text::zsh_root_arguments;

// The tree is completed before the generator sees it; the expected texts below hold `-h`, `--help`
// and `help` subcommands that no fixture declares.
std::string script_of(Command root) {
    return completion::generate_zsh_script(fixture::completed(std::move(root)));
}

// The functions follow the bytewise order of the bin names also where it is
// not the order of the names: a name that starts with another and goes on
// with a byte below the blank sorts before the other's subcommands.
TEST(FixtureZshScript, FunctionsFollowTheBinNamesWhereNamesSortOtherwise) {
    // The tab is byte 9 and the blank byte 32, so `app a\tb` sorts between `app a` and `app a
    // help`. A walk that sorts the names and descends at once would print all of `app a ...`
    // first. `a\tb` is also declared before `a`, so plain declaration order does not give the
    // expected list either.
    const std::vector<std::string> names =
        script_text::zsh_described_bin_names(script_of(fixture::command(
            "app", {},
            {fixture::command("a\tb"), fixture::command("a", {}, {fixture::command("x")})})));
    // The same inversion shows again under `app help`, where `app help a\tb` comes before `app
    // help a x`. That subtree mirrors the declared names and the root's own `help`, but not the
    // `help` of `a`: there is no `app help a help`.
    const std::vector<std::string> expected = {
        "app",     "app a",    "app a\tb",   "app a help",    "app a help help", "app a help x",
        "app a x", "app help", "app help a", "app help a\tb", "app help a x",    "app help help"};
    EXPECT_EQ(names, expected);
}

// ---------------------------------------------------------------------------
// Escaping.

struct EscapeCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string label;
    // The three views point into string literals, which live as long as the program, so the cases
    // can be copied around.
    std::string_view text;
    std::string_view help;
    std::string_view value;
};

// The two rules agree up to `brackets_colon` and part at three inputs. A blank and parentheses get
// a backslash only in a value, and a line feed becomes a blank in help but stays in a value. A
// quote turns into `'\''`, which closes the single-quoted shell string, adds a quote and opens the
// string again.
std::vector<EscapeCase> escape_cases() {
    return {
        {"plain", "plain-text_1.0", "plain-text_1.0", "plain-text_1.0"},
        {"backslash", R"(a\b)", R"(a\\b)", R"(a\\b)"},
        {"quote", "it's", R"(it'\''s)", R"(it'\''s)"},
        // The backslash of a quote's escape is not doubled again.
        {"backslash_quote", R"(\')", R"(\\'\'')", R"(\\'\'')"},
        {"brackets_colon", "[a]:b", R"(\[a\]\:b)", R"(\[a\]\:b)"},
        {"dollar_backquote_blank", "$x `y`", R"(\$x \`y\`)", R"(\$x\ \`y\`)"},
        {"parentheses", "(a b)", "(a b)", R"(\(a\ b\))"},
        {"line_feed", "one\ntwo", "one two", "one\ntwo"},
    };
}

class ZshEscape : public ::testing::TestWithParam<EscapeCase> {};

// Both escapers get the same input, so each row also shows whether the two rules differ for it.
TEST_P(ZshEscape, HelpAndValueRules) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(completion::zsh_escape_help(c.text), c.help);
    EXPECT_EQ(completion::zsh_escape_value(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(Characters, ZshEscape, ::testing::ValuesIn(escape_cases()),
                         [](const auto& test_info) { return test_info.param.label; });

// ---------------------------------------------------------------------------
// Fixture trees.

constexpr PossibleValue mode_values[] = {
    {"fast", "Quick"}, {"a b(c)", "Odd: one"}, {"gone", "Hidden", {}, true}};
constexpr PossibleValue colour_values[] = {{"red", std::nullopt}, {"dark blue", std::nullopt}};
// An argument refers to its value list by pointer, so the lists stand at namespace scope and
// outlive the commands built in the tests.
const ValueList mode_list{"Mode", mode_values};
const ValueList colour_list{"Colour", colour_values};

// Conflicts name argument ids, not options: the one id `level` gives both `-l` and `--level` in
// the exclusion list of `quiet`.
constexpr cmdline::Text quiet_conflicts[] = {"level", "loud"};
constexpr cmdline::Text loud_conflicts[] = {"quiet"};

using fixture::counter;
using fixture::flag;
using fixture::option;
using fixture::positional;

// One command without subcommands that shows every kind of `_arguments` line.
Command flat_tool() {
    // Most arguments vary one thing. `out` has two names, so it prints an `-o+` and an `--out=`
    // line. `pair` takes exactly two values and repeats its value part, while `maybe` may take
    // none and gets a second colon. `bare` has an empty value name, which prints as a blank.
    // `rest` and `more` are both unbounded, and only `rest` is printed, yet `last` after them
    // still appears.
    return fixture::with_about(
        fixture::command(
            "tool",
            {
                option("out")
                    .with_short(U'o')
                    .with_value_name("FILE")
                    .with_help("It's [a]: $b `c` \\d\ne")
                    .with_kind(ValueKind::path),
                option("mode").with_value_name("MODE").with_help("Mode").with_list(mode_list),
                option("colour").with_value_name("COLOUR").with_help("Colour").with_list(
                    colour_list),
                option("tag").with_value_name("TAG").with_help("Tag").with_action(
                    cmdline::Action::append),
                option("pair").with_value_name("PAIR").with_help("Pair").with_values(2, 2),
                option("maybe").with_value_name("MAYBE").with_help("Maybe").with_values(0, 1),
                option("bare").with_value_name("").with_help("Bare"),
                option("level").with_short(U'l').with_value_name("LEVEL"),
                flag("quiet").with_short(U'q').with_help("Quiet").conflicting_with(quiet_conflicts),
                flag("loud"),
                counter("count").with_help("Count"),
                positional("first").with_help("The [first]: it's `x` $y").as_required(),
                positional("second"),
                positional("rest").with_help("Rest").with_values(1, cmdline::unbounded),
                positional("more").with_help("More").with_values(1, cmdline::unbounded),
                positional("last").with_kind(ValueKind::path),
            }),
        "A tool");
}

TEST(FixtureZshScript, ArgumentsLinesOfEveryKind) {
    const std::string script = script_of(flat_tool());
    // The block is compared whole, so the order of the lines counts too. `--loud` carries no
    // exclusion list although `quiet` conflicts with it: a conflict prints only on the side that
    // declares it. The help of a positional keeps `$` and backquotes as they are, while that of an
    // option escapes them. One colon marks the required `first`, two mark the optional `second`.
    EXPECT_EQ(zsh_root_arguments(script), R"zsh(    _arguments "${_arguments_options[@]}" : \
'-o+[It'\''s \[a\]\: \$b \`c\` \\d e]:FILE:_files' \
'--out=[It'\''s \[a\]\: \$b \`c\` \\d e]:FILE:_files' \
'--mode=[Mode]:MODE:((fast\:"Quick"
a\ b\(c\)\:"Odd\: one"))' \
'--colour=[Colour]:COLOUR:(red dark\ blue)' \
'*--tag=[Tag]:TAG:_default' \
'--pair=[Pair]:PAIR:_default:PAIR:_default' \
'--maybe=[Maybe]::MAYBE:_default' \
'--bare=[Bare]: :_default' \
'-l+[]:LEVEL:_default' \
'--level=[]:LEVEL:_default' \
'(-l --level --loud)-q[Quiet]' \
'(-l --level --loud)--quiet[Quiet]' \
'--loud[]' \
'*--count[Count]' \
'-h[Print help (see more with '\''--help'\'')]' \
'--help[Print help (see more with '\''--help'\'')]' \
':first -- The \[first\]\: it'\''s `x` $y:_default' \
'::second:_default' \
'*::rest -- Rest:_default' \
'::last:_files' \
&& ret=0)zsh");
    // Without subcommands there is no dispatch, and the function lists nothing.
    EXPECT_TRUE(contains(script,
                         "\n&& ret=0\n}\n\n(( $+functions[_tool_commands] )) ||\n"
                         "_tool_commands() {\n    local commands; commands=()\n"));
}

// app with a global `--loud` that conflicts with `quiet`, and a subcommand
// with a `quiet` of its own.
Command conflicting_app() {
    // In `own` the id `quiet` belongs to an option spelled `--hush`. The conflict of the global
    // `loud` names that same id, so the id means `--quiet` in the root and `--hush` in the
    // subcommand.
    return fixture::with_about(
        fixture::command(
            "app",
            {flag("loud").with_help("Loud").as_global().conflicting_with(loud_conflicts),
             flag("quiet").with_help("Quiet").as_global()},
            {fixture::with_about(fixture::command("own", {flag("quiet", "hush").with_help("Hush")}),
                                 "Own quiet")}),
        "The app");
}

TEST(FixtureZshScript, GlobalConflictsAreLookedUpInTheParent) {
    const std::string script = script_of(conflicting_app());
    EXPECT_TRUE(has_line(zsh_root_arguments(script), R"('(--quiet)--loud[Loud]' \)"));
    // Looking up the conflict among the arguments of `own` would give `(--hush)--loud`; the
    // expected line keeps `(--quiet)`, the root's spelling.
    const std::string_view own = zsh_arm_arguments(script, "own");
    EXPECT_TRUE(has_line(own, R"('--hush[Hush]' \)"));
    EXPECT_TRUE(has_line(own, R"('(--quiet)--loud[Loud]' \)"));
}

// app with group (visible alias grp, hidden alias old; positional targets;
// subcommands one and two).
Command nested_app() {
    Command group = fixture::with_about(
        fixture::command(
            "group",
            {positional("targets").with_help("Targets").with_values(1, cmdline::unbounded)},
            {fixture::with_about(fixture::command("one"), "First"),
             fixture::with_about(fixture::command("two"), "Second: it's")}),
        "A group");
    // The aliases must be set before the next statement, which copies `group` into the tree; a
    // later change would not reach the copy.
    group.aliases = {{"grp", true}, {"old", false}};
    return fixture::with_about(fixture::command("app", {}, {group}), "The app");
}

// The text between an arm's label and its closing `;;`, without line feeds at either end, so that
// a test can put it under several labels. The dispatch reads `$line[2]` because the positional
// `targets` takes the first place; the nested `help` has no positional and reads `$line[1]`. The
// commands below `help` offer no `-h` or `--help`.
constexpr std::string_view group_arm = R"zsh(_arguments "${_arguments_options[@]}" : \
'-h[Print help]' \
'--help[Print help]' \
'::targets -- Targets:_default' \
":: :_app__subcmd__group_commands" \
"*::: :->group" \
&& ret=0

    case $state in
    (group)
        words=($line[2] "${words[@]}")
        (( CURRENT += 1 ))
        curcontext="${curcontext%:*:*}:app-group-command-$line[2]:"
        case $line[2] in
            (one)
_arguments "${_arguments_options[@]}" : \
'-h[Print help]' \
'--help[Print help]' \
&& ret=0
;;
(two)
_arguments "${_arguments_options[@]}" : \
'-h[Print help]' \
'--help[Print help]' \
&& ret=0
;;
(help)
_arguments "${_arguments_options[@]}" : \
":: :_app__subcmd__group__subcmd__help_commands" \
"*::: :->help" \
&& ret=0

    case $state in
    (help)
        words=($line[1] "${words[@]}")
        (( CURRENT += 1 ))
        curcontext="${curcontext%:*:*}:app-group-help-command-$line[1]:"
        case $line[1] in
            (one)
_arguments "${_arguments_options[@]}" : \
&& ret=0
;;
(two)
_arguments "${_arguments_options[@]}" : \
&& ret=0
;;
(help)
_arguments "${_arguments_options[@]}" : \
&& ret=0
;;
        esac
    ;;
esac
;;
        esac
    ;;
esac
;;)zsh";

TEST(FixtureZshScript, NestedDispatchRepeatsForVisibleAliases) {
    const std::string script = script_of(nested_app());
    // The arms must follow each other directly: `group`, its visible alias `grp`, then `help`.
    // Both arms hold the same text, so the one for `grp` still uses the context and the function
    // names of `group`.
    EXPECT_TRUE(contains(script, cat({"        case $line[1] in\n            (group)\n", group_arm,
                                      "\n(grp)\n", group_arm, "\n(help)\n"})));
    // A hidden alias must appear neither as an arm label nor as the start of a described entry.
    EXPECT_FALSE(contains(script, "(old)"));
    EXPECT_FALSE(contains(script, "'old:"));
    // In the list of commands the visible alias gets an entry of its own, right after its command
    // and with the same description.
    EXPECT_TRUE(
        contains(zsh_commands_function(script, "app"),
                 "commands=(\n'group:A group' \\\n'grp:A group' \\\n"
                 "'help:Print this message or the help of the given subcommand(s)' \\\n    )\n"));
    // `_describe` splits an entry at its first unescaped colon, so the colon inside `Second: it's`
    // needs a backslash to stay in the description.
    EXPECT_EQ(zsh_commands_function(script, "app__subcmd__group"),
              R"zsh((( $+functions[_app__subcmd__group_commands] )) ||
_app__subcmd__group_commands() {
    local commands; commands=(
'one:First' \
'two:Second\: it'\''s' \
'help:Print this message or the help of the given subcommand(s)' \
    )
    _describe -t commands 'app group commands' commands "$@"
})zsh");
}

}  // namespace
