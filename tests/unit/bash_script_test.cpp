// The bash completion script: its fixed frame on the smallest tree, the rules
// of its pieces on a fixture tree, and the pieces of zor's own script.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "completion/bash.hpp"
#include "completions_road.hpp"
#include "script_text.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::ValueKind;
using cmdline::ValueList;

// The lines joined, each ended by a line feed.
std::string lines(std::initializer_list<std::string_view> text_lines) {
    std::string text;
    for (std::string_view line : text_lines) text.append(line).append("\n");
    return text;
}

Command completed(Command root) {
    root.bin_name = std::string(root.name);
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    return root;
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
    EXPECT_EQ(completion::generate_bash_script(completed(Command("app"))), expected);
}

constexpr PossibleValue mode_values[] = {
    {"fast", "Quick"}, {"slow", "Careful"}, {"secret", "Hidden", {}, true}};
const ValueList mode_list{"Mode", mode_values};

Arg list_arg(cmdline::Text id, cmdline::Text long_name, char32_t short_name) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.short_name = short_name;
    arg.value_name = "MODE";
    arg.kind = ValueKind::list;
    arg.list = &mode_list;
    return arg;
}

// app [-m MODE] [--dry-run] {run (alias go, hidden alias hid) <MODE>, two-words}
Command fixture() {
    Command root("app");
    root.add_arg(list_arg("mode", "mode", U'm'));
    Arg dry_run;
    dry_run.id = "dry_run";
    dry_run.long_name = "dry-run";
    dry_run.action = Action::set_true;
    root.add_arg(dry_run);

    Command run("run");
    run.about = "Run it";
    run.aliases.push_back({"go", true});
    run.aliases.push_back({"hid", false});
    Arg target = list_arg("target", "", 0);
    run.add_arg(target);
    root.add_subcommand(std::move(run));
    root.add_subcommand(Command("two-words"));
    return completed(std::move(root));
}

TEST(BashScript, WordListHoldsSpellingsPositionalValuesAndNames) {
    const std::string script = completion::generate_bash_script(fixture());
    // Short spellings, long spellings, subcommand names with visible aliases.
    EXPECT_NE(
        script.find("            opts=\"-m -h --mode --dry-run --help run go two-words help\"\n"),
        std::string::npos);
    // A positional's possible values, hidden ones included.
    EXPECT_NE(script.find("            opts=\"-h --help fast slow secret\"\n"), std::string::npos);
}

TEST(BashScript, OptionValueArmsOfferTheVisibleNamesLongSpellingFirst) {
    const std::string script = completion::generate_bash_script(fixture());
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

TEST(BashScript, AliasesTrackTheirCommandButGetNoArmOfTheirOwn) {
    const std::string script = completion::generate_bash_script(fixture());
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
    const std::string script = completion::generate_bash_script(fixture());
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
    Command a("a");
    a.add_subcommand(Command("x"));
    Command root("app");
    root.add_subcommand(Command("a-b"));
    root.add_subcommand(std::move(a));
    const std::string script = completion::generate_bash_script(completed(std::move(root)));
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
    Command odd("x__subcmd");
    odd.add_subcommand(Command("b"));
    Command root("app");
    root.add_subcommand(std::move(odd));
    const std::string script = completion::generate_bash_script(completed(std::move(root)));
    EXPECT_EQ(script_text::count_of(script, "\n        app__subcmd__x__subcmd)\n"), 1u);
    EXPECT_EQ(script_text::count_of(script, "\n        app__subcmd__x__subcmd__subcmd__b)\n"), 0u);
    EXPECT_NE(script.find("            app__subcmd__x__subcmd,b)\n"
                          "                cmd=\"app__subcmd__x__subcmd__subcmd__b\"\n"),
              std::string::npos);
}

// ---------------------------------------------------------------------------
// zor's own script.

class ZorBashScript : public testing::Test {
protected:
    static void SetUpTestSuite() {
        script = new std::string(completion::generate_bash_script(zor::completion_tree()));
    }
    static void TearDownTestSuite() { delete script; }

    static bool holds(std::string_view piece) { return script->find(piece) != std::string::npos; }

    static std::string* script;
};

std::string* ZorBashScript::script = nullptr;

TEST_F(ZorBashScript, StartsAndEndsAsTheFrameSays) {
    EXPECT_EQ(script->substr(0, 9), "_zor() {\n");
    EXPECT_TRUE(script->ends_with("    complete -F _zor -o bashdefault -o default zor\nfi\n"));
    EXPECT_TRUE(holds("    complete -F _zor -o nosort -o bashdefault -o default zor\n"));
}

TEST_F(ZorBashScript, RootWordListListsEverySpellingAndSubcommand) {
    EXPECT_TRUE(holds(
        "        zor)\n"
        "            opts=\"-C -c -j -v -q -h -V --project-dir --config --jobs --offline --fresh "
        "--no-refresh --refresh-index --json --verbose --quiet --help --version aggregate lock "
        "vendor build verify dev add drop import export git-aggregate dashboard status track "
        "suggest verdict check-deps sniff stats upgrade port promote env bot sync daemon cache "
        "lint doctor auth completions help\"\n"
        "            if [[ ${cur} == -* || ${COMP_CWORD} -eq 1 ]] ; then\n"));
}

TEST_F(ZorBashScript, RootValueArmsCompleteFileNames) {
    EXPECT_TRUE(
        holds("            case \"${prev}\" in\n"
              "                --project-dir)\n"
              "                    COMPREPLY=($(compgen -f \"${cur}\"))\n"
              "                    return 0\n"
              "                    ;;\n"
              "                -C)\n"
              "                    COMPREPLY=($(compgen -f \"${cur}\"))\n"
              "                    return 0\n"
              "                    ;;\n"
              "                --config)\n"));
}

TEST_F(ZorBashScript, CommandTrackingStartsWithAddAndFollowsTheAlias) {
    EXPECT_TRUE(
        holds("            \",$1\")\n"
              "                cmd=\"zor\"\n"
              "                ;;\n"
              "            zor,add)\n"
              "                cmd=\"zor__subcmd__add\"\n"
              "                ;;\n"));
    EXPECT_TRUE(holds("            zor,track)\n                cmd=\"zor__subcmd__status\"\n"));
    EXPECT_TRUE(holds(
        "            zor,check-deps)\n                cmd=\"zor__subcmd__check__subcmd__deps\"\n"));
    EXPECT_FALSE(holds("zor__subcmd__help,track)"));
    EXPECT_FALSE(holds("zor__subcmd__track"));
}

TEST_F(ZorBashScript, EachCommandHasOneDetailsArmInBytewiseOrder) {
    EXPECT_EQ(script_text::count_of(*script, "\n        zor__subcmd__status)\n"), 1u);
    EXPECT_TRUE(holds("\n        zor__subcmd__check__subcmd__deps)\n"));
    const std::vector<std::string_view> in_order = {
        "\n        zor__subcmd__add)\n",
        "\n        zor__subcmd__check__subcmd__deps)\n",
        "\n        zor__subcmd__completions)\n",
        "\n        zor__subcmd__help)\n",
        "\n        zor__subcmd__help__subcmd__verdict__subcmd__add)\n",
        "\n        zor__subcmd__verdict)\n",
        "\n        zor__subcmd__verdict__subcmd__add)\n",
        "\n        zor__subcmd__verdict__subcmd__help)\n",
        "\n        zor__subcmd__verify)\n",
    };
    std::size_t previous = 0;
    for (std::string_view arm : in_order) {
        const std::size_t at = script->find(arm);
        ASSERT_NE(at, std::string::npos) << arm;
        EXPECT_GT(at, previous) << arm;
        previous = at;
    }
}

TEST_F(ZorBashScript, HelpCopyArmHasNoWordsAndTheLevelOfItsBinName) {
    EXPECT_TRUE(holds(lines({
        "        zor__subcmd__help__subcmd__verdict__subcmd__add)",
        "            opts=\"\"",
        "            if [[ ${cur} == -* || ${COMP_CWORD} -eq 4 ]] ; then",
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
    })));
}

struct LevelCase {
    std::string_view label;
    int level;
};

TEST_F(ZorBashScript, LevelIsTheWordCountOfTheCommandLine) {
    for (const LevelCase& c :
         {LevelCase{"zor__subcmd__verdict", 2}, LevelCase{"zor__subcmd__verdict__subcmd__add", 3},
          LevelCase{"zor__subcmd__check__subcmd__deps", 2}}) {
        const std::string arm_start = "\n        " + std::string(c.label) + ")\n";
        const std::size_t at = script->find(arm_start);
        ASSERT_NE(at, std::string::npos) << c.label;
        const std::string test_line = "            if [[ ${cur} == -* || ${COMP_CWORD} -eq " +
                                      std::to_string(c.level) + " ]] ; then\n";
        EXPECT_EQ(script->find(test_line, at), script->find("            if [[", at)) << c.label;
    }
}

TEST_F(ZorBashScript, ValueListsAndPositionalValuesAreOffered) {
    EXPECT_TRUE(holds(
        "                --format)\n"
        "                    COMPREPLY=($(compgen -W \"table tui markdown\" -- \"${cur}\"))\n"));
    EXPECT_TRUE(holds("--help --version bash elvish fish powershell zsh\"\n"));
    // Options without a list complete file names, also counts.
    EXPECT_TRUE(holds(
        "                --max-prs)\n                    COMPREPLY=($(compgen -f \"${cur}\"))\n"));
    EXPECT_TRUE(
        holds("                -j)\n                    COMPREPLY=($(compgen -f \"${cur}\"))\n"));
}

}  // namespace
