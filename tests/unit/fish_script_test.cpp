// The fish completion script: the preamble and the completion lines of zor's
// own tree, and the rules that only small fixture trees show (escaping, the
// depth limit, positionals, a root without subcommands).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "completion/fish.hpp"
#include "completions_road.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::Setting;
using cmdline::ValueKind;
using cmdline::ValueList;
using Texts = std::vector<std::string>;

// One `complete` command of the body; a value list makes it span several
// text lines.
struct Entry {
    std::string condition;  // between the quotes after -n; empty when there is none
    std::string rest;       // everything after the condition
    std::string text;       // the whole entry, without its final line feed
};

std::vector<Entry> entries_of(std::string_view body, std::string_view bin) {
    std::vector<Entry> entries;
    const std::string start = "complete -c " + std::string(bin);
    std::size_t pos = 0;
    while (pos < body.size()) {
        std::size_t end = body.find('\n', pos);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view line = body.substr(pos, end - pos);
        if (line.starts_with("complete ") || entries.empty())
            entries.push_back({{}, {}, std::string(line)});
        else
            entries.back().text.append("\n").append(line);
        pos = end + 1;
    }
    for (Entry& entry : entries) {
        std::string_view after = std::string_view(entry.text).substr(start.size());
        if (after.starts_with(" -n \"")) {
            after.remove_prefix(5);
            const std::size_t quote = after.find('"');
            entry.condition = std::string(after.substr(0, quote));
            after.remove_prefix(quote + 1);
        }
        entry.rest = std::string(after);
    }
    return entries;
}

Texts texts_of(const std::vector<Entry>& entries) {
    Texts texts;
    for (const Entry& entry : entries) texts.push_back(entry.text);
    return texts;
}

Texts rests_under(const std::vector<Entry>& entries, std::string_view condition) {
    Texts rests;
    for (const Entry& entry : entries)
        if (entry.condition == condition) rests.push_back(entry.rest);
    return rests;
}

bool contains(const Texts& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// ---------------------------------------------------------------------------
// zor's own script.

// Built once: the tree and its script do not change between tests.
struct ZorScript {
    completion::FishScript script;
    std::vector<Entry> entries;
};

const ZorScript& zor_script() {
    static const ZorScript built = [] {
        ZorScript made{completion::generate_fish_script(zor::completion_tree()), {}};
        made.entries = entries_of(made.script.body, "zor");
        return made;
    }();
    return built;
}

const completion::FishScript& script() { return zor_script().script; }
const std::vector<Entry>& entries() { return zor_script().entries; }

TEST(ZorFishScript, PreambleDefinesTheThreeFunctions) {
    constexpr std::string_view expected =
        R"fish(# Print an optspec for argparse to handle cmd's options that are independent of any subcommand.
function __fish_zor_global_optspecs
    string join \n C/project-dir= c/config= j/jobs= offline fresh no-refresh refresh-index json v/verbose q/quiet h/help V/version
end

function __fish_zor_needs_command
    # Figure out if the current invocation already has a command.
    set -l cmd (commandline -opc)
    set -e cmd[1]
    argparse -s (__fish_zor_global_optspecs) -- $cmd 2>/dev/null
    or return
    if set -q argv[1]
        # Also print the command, so this can be used to figure out what it is.
        echo $argv[1]
        return 1
    end
    return 0
end

function __fish_zor_using_subcommand
    set -l cmd (__fish_zor_needs_command)
    test -z "$cmd"
    and return 1
    contains -- $cmd[1] $argv
end

)fish";
    EXPECT_EQ(script().preamble, expected);
}

TEST(ZorFishScript, BodyEndsWithALineFeed) {
    ASSERT_FALSE(script().body.empty());
    EXPECT_EQ(script().body.back(), '\n');
    EXPECT_TRUE(script().body.starts_with("complete -c zor -n \"__fish_zor_needs_command\" -s C "));
}

struct LineCase {
    const char* label;
    std::string_view line;
};

class ZorFishLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ZorFishLines, AreWritten) {
    EXPECT_TRUE(contains(texts_of(entries()), GetParam().line)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Body, ZorFishLines,
    ::testing::Values(
        LineCase{
            "path_option",
            "complete -c zor -n \"__fish_zor_needs_command\" -s C -l project-dir -d 'Run as if "
            "started in DIR' -r -F"},
        LineCase{"plain_option",
                 "complete -c zor -n \"__fish_zor_needs_command\" -s j -l jobs -d 'Override the "
                 "number of parallel jobs' -r"},
        LineCase{"flag",
                 "complete -c zor -n \"__fish_zor_needs_command\" -l offline -d 'Serve forge and "
                 "index data from the cache only'"},
        LineCase{
            "root_subcommand",
            "complete -c zor -n \"__fish_zor_needs_command\" -f -a \"aggregate\" -d 'Fetch and "
            "merge the configured PRs and branches'"},
        LineCase{"nested_subcommand",
                 "complete -c zor -n \"__fish_zor_using_subcommand verdict; and not "
                 "__fish_seen_subcommand_from add list show revoke upstream sync help\" -f -a "
                 "\"add\" -d 'Record a verdict or mute'"},
        LineCase{"value_list_with_commas_in_help",
                 "complete -c zor -n \"__fish_zor_using_subcommand verdict; and "
                 "__fish_seen_subcommand_from add\" -l kind -d 'Kind of verdict' -r -f -a "
                 "\"not-applicable\\t'The change does not apply to the target series'\n"
                 "not-needed\\t'The change is not needed on the target series'\n"
                 "superseded\\t'Superseded by another change'\n"
                 "already-present\\t'Already present on the target, possibly by another route'\n"
                 "declined\\t'Declined for this project'\n"
                 "not-wanted\\t'Not wanted in this project'\n"
                 "deferred\\t'Review later; re-checked on expiry and on target code changes'\""},
        LineCase{
            "dashboard_format",
            "complete -c zor -n \"__fish_zor_using_subcommand dashboard\" -l format -d 'Output "
            "format (`--json` overrides it)' -r -f -a \"table\\t'Terminal table'\n"
            "tui\\t'Interactive terminal UI'\n"
            "markdown\\t'Markdown, as used for the dashboard issue'\""},
        LineCase{"help_flag_quotes",
                 "complete -c zor -n \"__fish_zor_needs_command\" -s h -l help -d 'Print help (see "
                 "more with \\'--help\\')'"},
        LineCase{"apostrophe_in_about",
                 "complete -c zor -n \"__fish_zor_using_subcommand port; and not "
                 "__fish_seen_subcommand_from pr addon sweep help\" -f -a \"addon\" -d 'Port an "
                 "addon\\'s missing commits from another series'"},
        LineCase{"backquotes_in_about",
                 "complete -c zor -n \"__fish_zor_needs_command\" -f -a \"git-aggregate\" -d 'Run "
                 "the gitaggregate-compatible drop-in (same as `repoweave`)'"},
        LineCase{"alias_as_a_word",
                 "complete -c zor -n \"__fish_zor_using_subcommand track\" -s h -l help -d 'Print "
                 "help'"}),
    [](const ::testing::TestParamInfo<LineCase>& test_info) { return test_info.param.label; });

TEST(ZorFishScript, RootLinesAreOptionsThenFlagsThenSubcommands) {
    Texts expected;
    for (std::string_view arg :
         {" -s C -l project-dir", " -s c -l config", " -s j -l jobs", " -l offline", " -l fresh",
          " -l no-refresh", " -l refresh-index", " -l json", " -s v -l verbose", " -s q -l quiet",
          " -s h -l help", " -s V -l version"})
        expected.emplace_back(arg);
    for (std::string_view name :
         {"aggregate", "lock",    "vendor",      "build",         "verify",    "dev",     "add",
          "drop",      "import",  "export",      "git-aggregate", "dashboard", "status",  "track",
          "suggest",   "verdict", "check-deps",  "sniff",         "stats",     "upgrade", "port",
          "promote",   "env",     "bot",         "sync",          "daemon",    "cache",   "lint",
          "doctor",    "auth",    "completions", "help"})
        expected.push_back(" -f -a \"" + std::string(name) + "\"");

    Texts heads;
    for (const std::string& rest : rests_under(entries(), "__fish_zor_needs_command"))
        heads.push_back(rest.substr(0, rest.find(" -d ")));
    EXPECT_EQ(heads, expected);
}

TEST(ZorFishScript, CommandsFollowEachOtherInSubcommandOrder) {
    // The first word of each condition, once per run of lines: every
    // first-level command with its subtree, `status` once under each name.
    Texts order;
    for (const Entry& entry : entries()) {
        std::string word = "(root)";
        constexpr std::string_view using_prefix = "__fish_zor_using_subcommand ";
        if (entry.condition.starts_with(using_prefix)) {
            word = entry.condition.substr(using_prefix.size());
            word = word.substr(0, word.find(';'));
        }
        if (order.empty() || order.back() != word) order.push_back(word);
    }
    const Texts expected{
        "(root)", "aggregate", "lock",    "vendor",      "build",         "verify",    "dev",
        "add",    "drop",      "import",  "export",      "git-aggregate", "dashboard", "status",
        "track",  "suggest",   "verdict", "check-deps",  "sniff",         "stats",     "upgrade",
        "port",   "promote",   "env",     "bot",         "sync",          "daemon",    "cache",
        "lint",   "doctor",    "auth",    "completions", "help"};
    EXPECT_EQ(order, expected);
}

TEST(ZorFishScript, AliasRepeatsEveryLineOfItsCommand) {
    const Texts under_status = rests_under(entries(), "__fish_zor_using_subcommand status");
    EXPECT_FALSE(under_status.empty());
    EXPECT_EQ(rests_under(entries(), "__fish_zor_using_subcommand track"), under_status);
}

TEST(ZorFishScript, HelpCopiesGetLinesDownToTwoWords) {
    const Texts expected{
        " -f -a \"add\" -d 'Record a verdict or mute'",
        " -f -a \"list\" -d 'List verdicts and mutes'",
        " -f -a \"show\" -d 'Show one verdict'",
        " -f -a \"revoke\" -d 'Revoke a verdict (recorded, never deleted)'",
        " -f -a \"upstream\" -d 'Propose a verdict upstream as an oca-port blacklist entry'",
        " -f -a \"sync\" -d 'Pull and push the private verdict repository'",
    };
    EXPECT_EQ(
        rests_under(entries(),
                    "__fish_zor_using_subcommand help; and __fish_seen_subcommand_from verdict"),
        expected);
    // verdict's own `help` holds the same copies, then one more `help`.
    Texts under_verdict_help = expected;
    under_verdict_help.emplace_back(
        " -f -a \"help\" -d 'Print this message or the help of the given subcommand(s)'");
    EXPECT_EQ(
        rests_under(entries(),
                    "__fish_zor_using_subcommand verdict; and __fish_seen_subcommand_from help"),
        under_verdict_help);
    // The root's `help` names itself and all its copies; no alias is among them.
    const Texts under_help = rests_under(
        entries(),
        "__fish_zor_using_subcommand help; and not __fish_seen_subcommand_from aggregate lock "
        "vendor build verify dev add drop import export git-aggregate dashboard status suggest "
        "verdict check-deps sniff stats upgrade port promote env bot sync daemon cache lint doctor "
        "auth completions help");
    EXPECT_EQ(under_help.size(), 31u);
    EXPECT_FALSE(contains(under_help,
                          " -f -a \"track\" -d 'Aggregation and upstream status per "
                          "merge and package'"));
}

TEST(ZorFishScript, NoFileSwitchOnlyBeforeSubcommandNames) {
    // No command of zor with subcommands has a positional, so every
    // subcommand line carries -f, and no argument line does after its condition.
    for (const Entry& entry : entries()) {
        const bool argument_line = entry.rest.starts_with(" -s ") || entry.rest.starts_with(" -l ");
        EXPECT_TRUE(argument_line || entry.rest.starts_with(" -f -a \"")) << entry.text;
    }
}

// ---------------------------------------------------------------------------
// Fixture trees.

constexpr PossibleValue mode_values[] = {
    {"a,b", "Comma, kept"},
    {"it's", std::nullopt},
    {"secret", "Never offered", {}, true},
    {"back\\slash", "Line\nfeed"},
};
const ValueList mode_list{"Mode", mode_values};

Arg flag(cmdline::Text long_name, char32_t short_name, cmdline::OptionalText help) {
    Arg arg;
    arg.id = long_name.empty() ? "short" : long_name;
    arg.long_name = long_name;
    arg.short_name = short_name;
    arg.value_name = "FLAG";
    arg.help = help;
    arg.action = Action::set_true;
    return arg;
}

Arg option(cmdline::Text long_name, cmdline::OptionalText help, ValueKind kind = ValueKind::text) {
    Arg arg;
    arg.id = long_name;
    arg.long_name = long_name;
    arg.value_name = "VALUE";
    arg.help = help;
    arg.kind = kind;
    return arg;
}

Arg positional(cmdline::Text id) {
    Arg arg;
    arg.id = id;
    arg.value_name = "ITEM";
    arg.help = "An item";
    return arg;
}

Command named(cmdline::Text name, cmdline::OptionalText about) {
    Command command(name);
    command.about = about;
    return command;
}

Command completed(Command root, std::string_view bin_name) {
    root.bin_name = std::string(bin_name);
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    return root;
}

// my-app [-o/--out, --dry-run, --mode, -x]
//   first (alias one) [ITEM]
//     second [--level, -k/--keep]
//       third [--never]
// without help flags or `help` subcommands, so every line is one of these.
Command escaping_tree() {
    Command root = named("my-app", "The app");
    root.global_settings.add(Setting::no_help_flag).add(Setting::no_help_subcommand);
    Arg out = option("out", "Write to\nthe 'target' \\ dir", ValueKind::path);
    out.short_name = U'o';
    root.add_arg(out);
    root.add_arg(flag("dry-run", 0, "Only show, don't act"));
    Arg mode = option("mode", "How", ValueKind::list);
    mode.list = &mode_list;
    root.add_arg(mode);
    root.add_arg(flag("", U'x', std::nullopt));

    Command third = named("third", std::nullopt);
    third.add_arg(option("never", "Too deep"));
    Command second = named("second", "Second level");
    second.add_arg(option("level", std::nullopt));
    Arg keep = flag("keep", U'k', "Keep it");
    second.add_arg(keep);
    second.add_subcommand(std::move(third));
    Command first = named("first", "The 'first' one");
    first.aliases.push_back({"one", true});
    first.aliases.push_back({"uno", false});
    first.add_arg(positional("item"));
    first.add_subcommand(std::move(second));
    root.add_subcommand(std::move(first));
    return completed(std::move(root), "my-app");
}

TEST(FishFixture, BodyEscapesAndStopsThreeWordsDown) {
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
    Command root = named("solo", "Alone");
    root.add_arg(option("level", "Level"));
    root.add_arg(positional("item"));
    const Command tree = completed(std::move(root), "solo");

    const completion::FishScript script = completion::generate_fish_script(tree);
    EXPECT_EQ(script.preamble, "");
    EXPECT_EQ(script.body,
              "complete -c solo -l level -d 'Level' -r\n"
              "complete -c solo -s h -l help -d 'Print help'\n");

    const completion::FishFunctionNames names = completion::fish_function_names(tree);
    EXPECT_EQ(names.needs_command, "__fish_use_subcommand");
    EXPECT_EQ(names.using_subcommand, "__fish_seen_subcommand_from");
}

}  // namespace
