// The bash completion script: its fixed frame on the smallest tree, and the
// rules of its pieces on small fixture trees.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "completion/bash.hpp"
#include "fixture.hpp"
#include "script_text.hpp"

namespace {

using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::ValueList;
using script_text::lines;

std::string script_of(Command root) {
    return completion::generate_bash_script(fixture::completed(std::move(root)));
}

// A command with nothing but the help flag: every filled-in piece is empty
// but the word list, so the script is its fixed frame.
TEST(BashScript, SmallestTreeGivesTheFixedFrame) {
    const std::string expected = lines({
        "_app() {",
        "    local i cur prev opts cmd",
        "    COMPREPLY=()",
        "    if [[ \"${BASH_VERSINFO[0]}\" -ge 4 ]]; then",
        "        cur=\"$2\"",
        "    else",
        "        cur=\"${COMP_WORDS[COMP_CWORD]}\"",
        "    fi",
        "    prev=\"$3\"",
        "    cmd=\"\"",
        "    opts=\"\"",
        "",
        "    for i in \"${COMP_WORDS[@]:0:COMP_CWORD}\"",
        "    do",
        "        case \"${cmd},${i}\" in",
        "            \",$1\")",
        "                cmd=\"app\"",
        "                ;;",
        "            *)",
        "                ;;",
        "        esac",
        "    done",
        "",
        "    case \"${cmd}\" in",
        "        app)",
        "            opts=\"-h --help\"",
        "            if [[ ${cur} == -* || ${COMP_CWORD} -eq 1 ]] ; then",
        "                COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )",
        "                return 0",
        "            fi",
        "            case \"${prev}\" in",
        "                *)",
        "                    COMPREPLY=()",
        "                    ;;",
        "            esac",
        "            COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )",
        "            return 0",
        "            ;;",
        "    esac",
        "}",
        "",
        // One line of the script, split over two literals.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "if [[ \"${BASH_VERSINFO[0]}\" -eq 4 && \"${BASH_VERSINFO[1]}\" -ge 4 || "
        "\"${BASH_VERSINFO[0]}\" -gt 4 ]]; then",
        "    complete -F _app -o nosort -o bashdefault -o default app",
        "else",
        "    complete -F _app -o bashdefault -o default app",
        "fi",
    });
    EXPECT_EQ(script_of(fixture::command("app")), expected);
}

constexpr PossibleValue mode_values[] = {
    {"fast", "Quick"}, {"slow", "Careful"}, {"secret", "Hidden", {}, true}};
const ValueList mode_list{"Mode", mode_values};

// app [-m MODE] [--dry-run] {run (alias go, hidden alias hid) <MODE>, two-words}
Command app() {
    Command run = fixture::with_about(
        fixture::command("run", {fixture::positional("target").with_list(mode_list)}), "Run it");
    run.aliases = {{"go", true}, {"hid", false}};
    return fixture::command(
        "app",
        {fixture::option("mode").with_short(U'm').with_value_name("MODE").with_list(mode_list),
         fixture::flag("dry_run", "dry-run")},
        {run, fixture::command("two-words")});
}

TEST(BashScript, WordListHoldsSpellingsPositionalValuesAndNames) {
    const std::string script = script_of(app());
    // Short spellings, long spellings, subcommand names with visible aliases.
    EXPECT_NE(
        script.find("            opts=\"-m -h --mode --dry-run --help run go two-words help\"\n"),
        std::string::npos);
    // A positional's possible values, hidden ones included.
    EXPECT_NE(script.find("            opts=\"-h --help fast slow secret\"\n"), std::string::npos);
}

TEST(BashScript, OptionValueArmsOfferTheVisibleNamesLongSpellingFirst) {
    const std::string script = script_of(app());
    const std::string arms = lines({
        "            case \"${prev}\" in",
        "                --mode)",
        "                    COMPREPLY=($(compgen -W \"fast slow\" -- \"${cur}\"))",
        "                    return 0",
        "                    ;;",
        "                -m)",
        "                    COMPREPLY=($(compgen -W \"fast slow\" -- \"${cur}\"))",
        "                    return 0",
        "                    ;;",
        "                *)",
    });
    EXPECT_NE(script.find(arms), std::string::npos);
    // Flags and positionals get no arm.
    EXPECT_EQ(script.find("--dry-run)"), std::string::npos);
    EXPECT_EQ(script.find("--target)"), std::string::npos);
}

// Without a value list an option's value is a file name, whatever its kind.
TEST(BashScript, OptionsWithoutAListCompleteFileNames) {
    const std::string script = script_of(fixture::command(
        "app", {fixture::option("out").with_kind(cmdline::ValueKind::path),
                fixture::option("level").with_kind(cmdline::ValueKind::unsigned_integer)}));
    for (const char* spelling : {"--out)", "--level)"}) {
        EXPECT_NE(script.find(lines({std::string("                ") + spelling,
                                     "                    COMPREPLY=($(compgen -f \"${cur}\"))",
                                     "                    return 0", "                    ;;"})),
                  std::string::npos)
            << spelling;
    }
}

TEST(BashScript, AliasesTrackTheirCommandButGetNoArmOfTheirOwn) {
    const std::string script = script_of(app());
    EXPECT_NE(script.find(lines({"            app,go)", "                cmd=\"app__subcmd__run\"",
                                 "                ;;"})),
              std::string::npos);
    EXPECT_EQ(script.find("app,hid)"), std::string::npos);
    EXPECT_EQ(script_text::count_of(script, "\n        app__subcmd__run)\n"), 1u);
    // A hyphen in a name becomes the separator in function name and label.
    EXPECT_NE(script.find("                cmd=\"app__subcmd__two__subcmd__words\"\n"),
              std::string::npos);
    EXPECT_NE(script.find("\n        app__subcmd__two__subcmd__words)\n"), std::string::npos);
}

TEST(BashScript, CommandTrackingArmsAreSortedBytewise) {
    const std::string script = script_of(app());
    const std::vector<std::string_view> in_order = {
        "            app,go)\n",
        "            app,help)\n",
        "            app,run)\n",
        "            app,two-words)\n",
        "            app__subcmd__help,help)\n",
        "            app__subcmd__help,run)\n",
        "            app__subcmd__help,two-words)\n",
    };
    std::size_t previous = 0;
    for (std::string_view arm : in_order) {
        const std::size_t at = script.find(arm);
        ASSERT_NE(at, std::string::npos) << arm;
        EXPECT_GT(at, previous) << arm;
        previous = at;
    }
}

// The details arms follow the bytewise order of the paths, also where it is
// not the order of the names: "a-b" sorts before the subcommands of "a",
// since "-" is below the "_" of the separator.
TEST(BashScript, DetailsArmsFollowThePathsWhereNamesSortOtherwise) {
    const std::string script = script_of(fixture::command(
        "app", {}, {fixture::command("a-b"), fixture::command("a", {}, {fixture::command("x")})}));
    const std::vector<std::string_view> in_order = {
        "\n        app__subcmd__a)\n",
        "\n        app__subcmd__a__subcmd__b)\n",
        "\n        app__subcmd__a__subcmd__help)\n",
        "\n        app__subcmd__a__subcmd__help__subcmd__help)\n",
        "\n        app__subcmd__a__subcmd__help__subcmd__x)\n",
        "\n        app__subcmd__a__subcmd__x)\n",
        "\n        app__subcmd__help)\n",
    };
    std::size_t previous = 0;
    for (std::string_view arm : in_order) {
        const std::size_t at = script.find(arm);
        ASSERT_NE(at, std::string::npos) << arm;
        EXPECT_GT(at, previous) << arm;
        EXPECT_EQ(script_text::count_of(script, arm), 1u) << arm;
        previous = at;
    }
}

// A path is split back at the separators and looked up from the root: a
// name that ends in "__subcmd" makes its subcommand's path split elsewhere,
// so that path leads to no command and gets no arm; the tracking arms do
// not look anything up.
TEST(BashScript, APathThatLeadsToNoCommandGetsNoArm) {
    const std::string script = script_of(
        fixture::command("app", {}, {fixture::command("x__subcmd", {}, {fixture::command("b")})}));
    EXPECT_EQ(script_text::count_of(script, "\n        app__subcmd__x__subcmd)\n"), 1u);
    EXPECT_EQ(script_text::count_of(script, "\n        app__subcmd__x__subcmd__subcmd__b)\n"), 0u);
    EXPECT_NE(script.find("            app__subcmd__x__subcmd,b)\n"
                          "                cmd=\"app__subcmd__x__subcmd__subcmd__b\"\n"),
              std::string::npos);
}

}  // namespace
