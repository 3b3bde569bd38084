// zor's own completion scripts as `zor completions <shell>` writes them:
// every fragment of the five scripts checked here, once. The generators'
// rules on small trees are the unit tests' business; here stand the texts
// of zor's tree, the fixed lines of each script with zor's name filled in,
// and the orders that the whole tree gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "case_label.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/command.hpp"
#include "e2e_case.hpp"
#include "script_text.hpp"
#include "zor_tree.hpp"

namespace zor_e2e {
namespace {

using script_text::cat;
using script_text::contains;
using script_text::FragmentCase;
using script_text::has_line;
using script_text::lines_of;
using Names = std::vector<std::string_view>;
using Texts = std::vector<std::string>;

using case_label::ByLabel;

// ---------------------------------------------------------------------------
// The runs: one per shell and test process.

const RunResult& run_of(std::string_view shell) {
    // Kept for the life of the process, so the views that script_of hands out stay valid. A
    // std::map does not move its elements when others are added, which makes the returned
    // references stable, and std::less<> lets find take the string_view without building a string.
    static std::map<std::string, RunResult, std::less<>> runs;
    const auto found = runs.find(shell);
    if (found != runs.end()) return found->second;
    // The right side of the assignment is evaluated first, so the entry for the shell comes into
    // being only after run_zor has returned.
    return runs[std::string(shell)] = run_zor({"zor", "completions", std::string(shell)});
}

// The script of the shell, as standard output held it.
std::string_view script_of(std::string_view shell) { return run_of(shell).out; }

// The label serves twice: as the name of the test instance and as the shell argument of the run.
struct ShellCase {
    std::string label;
};

// Reads the shells from the list that zor declares, so a shell added there gets these general
// checks without a change here. The detailed tests below name their shells themselves.
std::vector<ShellCase> every_shell() {
    std::vector<ShellCase> shells;
    for (const cmdline::PossibleValue& value : zor::completion_shell_list.values)
        shells.push_back({std::string(value.name)});
    return shells;
}

class EveryShell : public ::testing::TestWithParam<ShellCase> {};

// The checks that hold for any shell: nothing on standard error, a final line feed, and no tab.
// The last one matters because the fragments below spell out indentation in blanks.
TEST_P(EveryShell, WritesItsScriptAndNothingElse) {
    const RunResult& run = run_of(GetParam().label);
    expect_clean_exit(run, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.ends_with("\n"));
    EXPECT_FALSE(contains(run.out, "\t"));
}

INSTANTIATE_TEST_SUITE_P(Zor, EveryShell, ::testing::ValuesIn(every_shell()), ByLabel());

// ---------------------------------------------------------------------------
// zor's tree as the scripts see it.

// Whether an argument of a declaration takes a value: the number of values
// it declares, or else the one its action implies.
bool takes_value(const cmdline::Arg& arg) {
    // A flag ends up with a maximum of 0. Since the maximum decides, an argument whose value is
    // optional counts as taking one.
    return arg.num_values.value_or(cmdline::implied_values(arg.action)).max > 0;
}

// A command of the completion tree below the root, by the words after "zor".
struct TreeCommand {
    // Does not include "zor" itself; joined puts that in front where a test needs the full name. A
    // command at depth n therefore has n words here and n + 1 in its bin name.
    Names words;
    bool has_subcommands = false;
    // The `help` subcommands and their copies take no arguments.
    bool takes_arguments = true;
};

// Walks the subcommands depth first and records each as a command without arguments. Unlike
// add_below it adds no `help` under nested lists, because a copy has none. `words` is one shared
// stack: each push is matched by a pop, so the caller gets it back unchanged.
void add_copies(const zor_tree::Command& list, Names& words, std::vector<TreeCommand>& all) {
    for (const zor_tree::Command& sub : list.subcommands) {
        words.push_back(sub.name);
        all.push_back({words, sub.is_list(), false});
        add_copies(sub, words, all);
        words.pop_back();
    }
}

// The declared commands below `command`, each before its subcommands, and
// below each list its `help`: copies of the list's subcommands with their
// own lists, then one more `help`.
void add_below(const zor_tree::Command& command, Names& words, std::vector<TreeCommand>& all) {
    for (const zor_tree::Command& sub : command.subcommands) {
        words.push_back(sub.name);
        // The current words are copied into the entry, so the pops that follow do not change what
        // is recorded.
        all.push_back({words, sub.is_list(), true});
        add_below(sub, words, all);
        words.pop_back();
    }
    // A command without subcommands has no `help` of its own. For `verdict` the lines below add
    // `verdict help`, then copies such as `verdict help add`, and at last `verdict help help`. The
    // same steps at the root give `help verdict add` and `help help`.
    if (!command.is_list()) return;
    words.push_back("help");
    all.push_back({words, true, false});
    add_copies(command, words, all);
    words.push_back("help");
    all.push_back({words, false, false});
    words.pop_back();
    words.pop_back();
}

// Builds the list that the bash, zsh and keyed-script tests compare against. The root itself is
// not in it, so tests that expect a root entry add it on their own.
std::vector<TreeCommand> completion_commands() {
    std::vector<TreeCommand> all;
    Names words;
    add_below(zor_tree::root(), words, all);
    return all;
}

// The separator goes before each word and not between words only: "zor" with verdict and add and
// the separator ";" gives "zor;verdict;add", and without words the result is just "zor".
std::string joined(std::string_view first, const Names& words, std::string_view separator) {
    std::string text(first);
    for (std::string_view word : words) text.append(separator).append(word);
    return text;
}

// The variant without a first part, so the separator must be left out before the first word. The
// fish conditions list their subcommand names in this form.
std::string joined(const Names& words) {
    std::string text;
    for (std::string_view word : words) text.append(text.empty() ? "" : " ").append(word);
    return text;
}

// Replaces one character by a text of any length: "check-deps" with '-' turned into "__subcmd__"
// becomes "check__subcmd__deps", the form that bash function names use.
std::string replaced(std::string_view text, char from, std::string_view to) {
    std::string out;
    for (const char c : text) {
        if (c == from)
            out.append(to);
        else
            out.push_back(c);
    }
    return out;
}

// The bytewise first of the root's subcommand names and aliases.
std::string_view first_word_of_root() {
    // Dereferences the minimum directly, so the root must have at least one name. Among the root
    // words that the bash word list below spells out, the first is "add", ahead of "aggregate",
    // although it is declared later.
    const Names words = zor_tree::names_with_aliases(zor_tree::root());
    return *std::min_element(words.begin(), words.end());
}

// ---------------------------------------------------------------------------
// bash

std::string_view bash() { return script_of("bash"); }

// The script registers its function twice, in the two branches of a condition: with `nosort` where
// bash knows that option, and without it otherwise. The first is looked for inside the script,
// while the second must be the last thing before the closing `fi`.
TEST(ZorBashScript, NamesZorAtBothEnds) {
    EXPECT_TRUE(bash().starts_with("_zor() {\n"));
    EXPECT_TRUE(contains(bash(), lines_of({{12, "\",$1\")"}, {16, "cmd=\"zor\""}, {16, ";;"}})));
    EXPECT_TRUE(contains(
        bash(), lines_of({{4, "complete -F _zor -o nosort -o bashdefault -o default zor"}})));
    EXPECT_TRUE(bash().ends_with(
        lines_of({{4, "complete -F _zor -o bashdefault -o default zor"}, {0, "fi"}})));
}

TEST(ZorBashScript, RootWordListListsEverySpellingAndSubcommand) {
    // The order is part of the check: short spellings first, then the long ones, then the
    // subcommands as declared, with the alias `track` right behind `status` and `help` at the end.
    // The level in the last line is 1 because the word after "zor" is the first that can be
    // completed here.
    EXPECT_TRUE(contains(
        bash(),
        "        zor)\n"
        "            opts=\"-C -c -j -v -q -h -V --project-dir --config --jobs --offline --fresh "
        "--no-refresh --refresh-index --json --verbose --quiet --help --version aggregate lock "
        "vendor build verify dev add drop import export git-aggregate dashboard status track "
        "suggest verdict check-deps sniff stats upgrade port promote env bot sync daemon cache "
        "lint doctor auth completions help\"\n"
        "            if [[ ${cur} == -* || ${COMP_CWORD} -eq 1 ]] ; then\n"));
}

TEST(ZorBashScript, RootValueArmsCompleteFileNames) {
    // Long spelling before short, each with an arm of its own. The fragment ends with the label of
    // the next option, which pins that nothing stands between the two options.
    EXPECT_TRUE(contains(bash(), lines_of({
                                     {12, "case \"${prev}\" in"},
                                     {16, "--project-dir)"},
                                     {20, "COMPREPLY=($(compgen -f \"${cur}\"))"},
                                     {20, "return 0"},
                                     {20, ";;"},
                                     {16, "-C)"},
                                     {20, "COMPREPLY=($(compgen -f \"${cur}\"))"},
                                     {20, "return 0"},
                                     {20, ";;"},
                                     {16, "--config)"},
                                 })));
}

TEST(ZorBashScript, CommandTrackingStartsWithTheFirstNameAndFollowsTheAlias) {
    // The arms of the tracking loop are sorted, so the arm right after the root's one belongs to
    // the bytewise first name and not to the first declared one.
    const std::string first(first_word_of_root());
    const std::string function = "zor__subcmd__" + replaced(first, '-', "__subcmd__");
    EXPECT_TRUE(contains(bash(), lines_of({{16, "cmd=\"zor\""},
                                           {16, ";;"},
                                           {12, "zor," + first + ")"},
                                           {16, "cmd=\"" + function + "\""},
                                           {16, ";;"}})));
    // An alias has an arm that switches to the function name of its command, so later words after
    // `track` are followed as if `status` had been typed.
    EXPECT_TRUE(
        contains(bash(), lines_of({{12, "zor,track)"}, {16, "cmd=\"zor__subcmd__status\""}})));
    // The label keeps the hyphen, because it is compared with what the user typed; the function
    // name has it replaced.
    EXPECT_TRUE(contains(bash(), lines_of({{12, "zor,check-deps)"},
                                           {16, "cmd=\"zor__subcmd__check__subcmd__deps\""}})));
    // The alias must not leak further: `help` does not follow it, and no function name is built
    // from it.
    EXPECT_FALSE(contains(bash(), "zor__subcmd__help,track)"));
    EXPECT_FALSE(contains(bash(), "zor__subcmd__track"));
}

// The details arms, each a label line with 8 blanks, and the test line two
// lines below it.
std::vector<std::pair<std::string, std::string>> details_arms(std::string_view script) {
    // Relies on layout alone: exactly 8 blanks, then a label that ends in a closing parenthesis.
    // Deeper `case` arms fail the test for a non-blank ninth character. The loop stops two lines
    // before the end because it reads the line at i + 2, past the `opts=` line that follows a
    // label.
    const std::vector<std::string_view> lines = script_text::split_lines(script);
    std::vector<std::pair<std::string, std::string>> arms;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A length above 9 leaves room for the 8 blanks, at least one character of label and the
        // parenthesis, and makes line[8] valid. For "        zor)" with 12 characters, the label
        // is the 3 characters from position 8, "zor".
        if (line.size() > 9 && line.starts_with("        ") && line[8] != ' ' &&
            line.ends_with(')'))
            arms.emplace_back(line.substr(8, line.size() - 9), lines[i + 2]);
    }
    return arms;
}

// COMP_CWORD is the index of the word under the cursor, counted from 0 at "zor". A bin name of n
// words fills the indexes 0 to n - 1, so its own first completion is at n.
std::string level_test_line(std::size_t level) {
    return "            if [[ ${cur} == -* || ${COMP_CWORD} -eq " + std::to_string(level) +
           " ]] ; then";
}

// The root's arm, then one arm per command of the tree in the bytewise order
// of the paths, each labelled by its function name and tested against the
// number of words of its bin name.
TEST(ZorBashScript, EachCommandHasOneDetailsArmInBytewiseOrderOfPaths) {
    // The paths are sorted while their hyphens are still there and converted to function names
    // afterwards. The order of these steps matters, since a hyphen (0x2d) and an underscore (0x5f)
    // sort at different places.
    std::vector<std::pair<std::string, std::size_t>> by_path;
    for (const TreeCommand& command : completion_commands())
        by_path.emplace_back(joined("zor", command.words, "__subcmd__"), command.words.size() + 1);
    std::sort(by_path.begin(), by_path.end());

    std::vector<std::pair<std::string, std::string>> expected = {{"zor", level_test_line(1)}};
    for (const auto& [path, level] : by_path)
        expected.emplace_back(replaced(path, '-', "__subcmd__"), level_test_line(level));
    // Comparing the whole lists catches a missing, doubled or misplaced arm as well as a wrong
    // level.
    EXPECT_EQ(details_arms(bash()), expected);
}

TEST(ZorBashScript, HelpCopyArmHasNoWordsAndTheLevelOfItsBinName) {
    // The bin name is "zor help verdict add", four words, hence the level 4. A copy has no
    // options, so its word list is empty and the `case` on the previous word has nothing but the
    // fallback arm.
    EXPECT_TRUE(contains(bash(), lines_of({
                                     {8, "zor__subcmd__help__subcmd__verdict__subcmd__add)"},
                                     {12, "opts=\"\""},
                                     {12, "if [[ ${cur} == -* || ${COMP_CWORD} -eq 4 ]] ; then"},
                                     {16, "COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"},
                                     {16, "return 0"},
                                     {12, "fi"},
                                     {12, "case \"${prev}\" in"},
                                     {16, "*)"},
                                     {20, "COMPREPLY=()"},
                                     {20, ";;"},
                                     {12, "esac"},
                                     {12, "COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"},
                                     {12, "return 0"},
                                     {12, ";;"},
                                 })));
}

TEST(ZorBashScript, ValueListsAndPositionalValuesAreOffered) {
    // A value list shows up in two places: for an option in the arm of its spelling, and for a
    // positional as extra words at the end of the command's `opts`, as with the five shell names
    // below.
    EXPECT_TRUE(contains(
        bash(),
        lines_of({{16, "--format)"},
                  {20, "COMPREPLY=($(compgen -W \"table tui markdown\" -- \"${cur}\"))"}})));
    EXPECT_TRUE(contains(bash(), "--help --version bash elvish fish powershell zsh\"\n"));
    // Options without a list complete file names, also counts.
    for (const char* option : {"--max-prs)", "-j)"}) {
        EXPECT_TRUE(contains(
            bash(), lines_of({{16, option}, {20, "COMPREPLY=($(compgen -f \"${cur}\"))"}})))
            << option;
    }
}

// ---------------------------------------------------------------------------
// zsh

std::string_view zsh() { return script_of("zsh"); }

TEST(ZorZshScript, FixedLinesOpenTheScript) {
    // The `#compdef` tag has to be the very first line, as zsh's completion system reads it from
    // there. `is-at-least` is loaded before the function that calls it.
    EXPECT_TRUE(zsh().starts_with(lines_of({
        {0, "#compdef zor"},
        {0, ""},
        {0, "autoload -U is-at-least"},
        {0, ""},
        {0, "_zor() {"},
        {4, "typeset -A opt_args"},
        {4, "typeset -a _arguments_options"},
        {4, "local ret=1"},
        {0, ""},
        {4, "if is-at-least 5.2; then"},
        {8, "_arguments_options=(-s -S -C)"},
        {4, "else"},
        {8, "_arguments_options=(-s -C)"},
        {4, "fi"},
        {0, ""},
        {4, "local context curcontext=\"$curcontext\" state line"},
        {4, "_arguments \"${_arguments_options[@]}\" : \\"},
    })));
}

// The root's `_arguments` call ends and its dispatch follows on the next
// line, without an empty line between them.
TEST(ZorZshScript, RootDispatchFollowsTheRootCall) {
    // zsh arms follow the order of declaration, so the first declared subcommand is the right one
    // here. The bash test of command tracking needs the bytewise first name instead.
    const std::string first(zor_tree::root().subcommands.front().name);
    EXPECT_TRUE(contains(zsh(), lines_of({
                                    {0, "\"*::: :->zor\" \\"},
                                    {0, "&& ret=0"},
                                    {4, "case $state in"},
                                    {4, "(zor)"},
                                    {8, "words=($line[1] \"${words[@]}\")"},
                                    {8, "(( CURRENT += 1 ))"},
                                    {8, "curcontext=\"${curcontext%:*:*}:zor-command-$line[1]:\""},
                                    {8, "case $line[1] in"},
                                    {12, "(" + first + ")"},
                                    {0, "_arguments \"${_arguments_options[@]}\" : \\"},
                                })));
}

TEST(ZorZshScript, MainFunctionEndsBeforeTheCommandFunctions) {
    const std::string first(zor_tree::root().subcommands.front().name);
    // One fragment from the end of the main function to the first entry of the root's command
    // list, so nothing can stand between them. It stops behind the colon that divides name and
    // description, which leaves the about text to other tests.
    EXPECT_TRUE(contains(zsh(), cat({"\n",
                                     lines_of({
                                         {8, "esac"},
                                         {4, ";;"},
                                         {0, "esac"},
                                         {0, "}"},
                                         {0, ""},
                                         {0, "(( $+functions[_zor_commands] )) ||"},
                                         {0, "_zor_commands() {"},
                                         {4, "local commands; commands=("},
                                     }),
                                     "'", first, ":"})));
}

TEST(ZorZshScript, FixedLinesCloseTheScript) {
    // The leading line feed makes sure that the closing brace is a line of its own. The condition
    // serves both ways of loading: autoloaded as `_zor`, the file calls its function at once;
    // sourced, it registers the function with compdef.
    EXPECT_TRUE(zsh().ends_with(cat({"\n", lines_of({
                                               {0, "}"},
                                               {0, ""},
                                               {0, "if [ \"$funcstack[1]\" = \"_zor\" ]; then"},
                                               {4, "_zor \"$@\""},
                                               {0, "else"},
                                               {4, "compdef _zor zor"},
                                               {0, "fi"},
                                           })})));
}

// One expected line together with the part of the script where it must stand. Options such as -q
// occur in many commands, so a search through the whole script would not tell which command has
// the line.
struct ArgumentsLineCase {
    std::string label;
    std::string_view arm;  // empty: the root's `_arguments` call; "*": anywhere in the script
    std::string_view line;
};

// Raw strings, since the lines are full of quotes and backslashes. The rows show zsh's notation: a
// group in parentheses lists what the option excludes, a leading `*` allows repetition, `-C+` and
// `--jobs=` take a value, and `::` opens an optional positional where a single `:` opens a
// required one. An apostrophe becomes `'\''`, which closes the quotes, adds the character and
// opens them again. The row for `git-aggregate` holds just the first line of a longer list.
std::vector<ArgumentsLineCase> arguments_lines() {
    return {
        {"root_short_path", "", R"('-C+[Run as if started in DIR]:DIR:_files' \)"},
        {"root_long_path", "", R"('--project-dir=[Run as if started in DIR]:DIR:_files' \)"},
        {"root_jobs", "", R"('--jobs=[Override the number of parallel jobs]:N:_default' \)"},
        {"root_fresh_conflicts", "",
         R"('(--offline --no-refresh)--fresh[Ignore cached data; refresh everything before answering]' \)"},
        {"root_counter_short", "", R"('*-v[Increase log verbosity (repeatable)]' \)"},
        {"root_counter_long", "", R"('*--verbose[Increase log verbosity (repeatable)]' \)"},
        {"root_quiet_short", "", R"('(-v --verbose)-q[Errors only]' \)"},
        {"root_quiet_long", "", R"('(-v --verbose)--quiet[Errors only]' \)"},
        {"root_help_quotes", "", R"('-h[Print help (see more with '\''--help'\'')]' \)"},
        {"root_commands", "", R"(":: :_zor_commands" \)"},
        {"root_state", "", R"("*::: :->zor" \)"},
        {"lock_check", "lock", R"('(--update)--check[Fail if zor.lock would change]' \)"},
        {"lock_help", "lock", R"('-h[Print help]' \)"},
        {"lock_global_quiet", "lock", R"('(-v --verbose)-q[Errors only]' \)"},
        {"promote_yes", "promote", R"('(--dry-run)--yes[Apply without confirmation]' \)"},
        {"promote_modules", "promote",
         R"('*::modules -- Modules to promote, with their dependency closure:_default' \)"},
        {"lint_paths", "lint",
         R"('*::paths -- Paths to lint; defaults to the project addons:_files' \)"},
        {"dev_package", "dev",
         R"('::package -- Package to switch to an editable local clone:_default' \)"},
        {"import_file", "import", R"('::file -- The repos.yaml to convert:_files' \)"},
        {"drop_in_action", "git-aggregate",
         R"('::action -- Action to run:((aggregate\:"Fetch and merge the configured branches and pull requests")"},
        {"completions_shell", "completions",
         R"(':shell -- Shell to generate completions for:(bash elvish fish powershell zsh)' \)"},
        {"verdict_commands", "verdict", R"(":: :_zor__subcmd__verdict_commands" \)"},
        {"verdict_state", "verdict", R"("*::: :->verdict" \)"},
        {"sweep_from", "*", R"('*--from=[Source series; repeatable]:SERIES:_default' \)"},
        {"bot_max_prs", "*",
         R"('--max-prs=[Maximum number of pull requests to open in this run]:N:_default' \)"},
    };
}

class ZorZshArgumentsLine : public ::testing::TestWithParam<ArgumentsLineCase> {};

TEST_P(ZorZshArgumentsLine, StandsInItsArgumentsCall) {
    const ArgumentsLineCase& c = GetParam();
    // Cuts the script down to the call that the case names. The check that follows separates a
    // call that was not found from a call that lacks the line.
    const std::string_view where = c.arm.empty()  ? script_text::zsh_root_arguments(zsh())
                                   : c.arm == "*" ? zsh()
                                                  : script_text::zsh_arm_arguments(zsh(), c.arm);
    ASSERT_FALSE(where.empty()) << c.arm;
    EXPECT_TRUE(has_line(where, c.line)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Lines, ZorZshArgumentsLine, ::testing::ValuesIn(arguments_lines()),
                         ByLabel());

TEST(ZorZshScript, DescribedValueListSpansOneLinePerValue) {
    // Checked as one fragment because the argument runs over three lines, and the order of the
    // values counts. Inside the quotes the colons of the value list and the backquotes stand
    // behind a backslash.
    EXPECT_TRUE(contains(script_text::zsh_arm_arguments(zsh(), "dashboard"),
                         "'--format=[Output format (\\`--json\\` overrides it)]:FORMAT:"
                         "((table\\:\"Terminal table\"\n"
                         "tui\\:\"Interactive terminal UI\"\n"
                         "markdown\\:\"Markdown, as used for the dashboard issue\"))' \\\n"));
}

// The name that a `_arguments` line completes: the option's spelling or the
// positional's id.
std::string completed_name(std::string_view line) {
    // Strips a line from the front: the quote, then a group of exclusions, then the repetition and
    // positional marks. What is left starts with the name. An option ends at `+`, `=` or `[`, a
    // positional at a blank or a colon. So `'-C+[Run` gives "-C", `'*--from=[Source` gives
    // "--from" and `'*::modules -- Modules` gives "modules".
    line.remove_prefix(1);  // the opening quote
    if (line.starts_with('(')) line.remove_prefix(line.find(')') + 1);
    while (line.starts_with('*') || line.starts_with(':')) line.remove_prefix(1);
    const std::size_t end = line.find_first_of(line.starts_with('-') ? "+=[" : " :");
    return std::string(line.substr(0, end));
}

// Exactly the path-valued arguments complete files; every other value
// without a list gets the default completion.
TEST(ZorZshScript, OnlyPathValuesCompleteFiles) {
    // Collects names over all commands into sets, once from the declarations and once from the
    // script, and compares both ways. A name declared with a path in one command and another kind
    // elsewhere would stand in both sets. The sets ignore how often and where a name occurs; the
    // line cases above cover places.
    std::set<std::string> path_valued;
    std::set<std::string> other_values;
    for (const zor_tree::Placed& placed : zor_tree::every_command()) {
        for (const cmdline::Arg& arg : placed.command->args) {
            // Flags complete nothing, and arguments with a value list offer that list, so neither
            // kind may appear among the files or the defaults.
            if (!takes_value(arg) || arg.list != nullptr) continue;
            std::set<std::string>& names =
                arg.kind == cmdline::ValueKind::path ? path_valued : other_values;
            const Texts spellings = zor_tree::spellings(arg);
            // A positional has no spelling and is known in the script by its id; the insert below
            // then adds nothing.
            if (spellings.empty()) names.emplace(arg.id);
            names.insert(spellings.begin(), spellings.end());
        }
    }
    std::set<std::string> files;
    std::set<std::string> defaults;
    for (std::string_view line : script_text::split_lines(zsh())) {
        if (!line.starts_with('\'')) continue;
        if (line.ends_with(":_files' \\")) files.insert(completed_name(line));
        if (line.ends_with(":_default' \\")) defaults.insert(completed_name(line));
    }
    EXPECT_EQ(files, path_valued);
    EXPECT_EQ(defaults, other_values);
}

TEST(ZorZshScript, AboutTextsAreEscapedInEntries) {
    // Three characters need care in an entry: the apostrophe and the backquote for the quoting,
    // and the colon because the first plain one ends the name. "setup: git" is therefore written
    // as `setup\: git`.
    EXPECT_TRUE(has_line(script_text::zsh_commands_function(zsh(), "zor__subcmd__port"),
                         R"('addon:Port an addon'\''s missing commits from another series' \)"));
    const std::string_view root_entries = script_text::zsh_commands_function(zsh(), "zor");
    EXPECT_TRUE(has_line(
        root_entries,
        R"('git-aggregate:Run the gitaggregate-compatible drop-in (same as \`repoweave\`)' \)"));
    EXPECT_TRUE(has_line(
        root_entries,
        R"('doctor:Check the local setup\: git, mergiraf, uv, tokens, cache, vault protection' \)"));
}

TEST(ZorZshScript, AliasTrackRepeatsStatusButHasNoFunction) {
    constexpr std::string_view about = "Aggregation and upstream status per merge and package";
    // The two entries are checked as one fragment, which also pins that the alias comes directly
    // after its command.
    EXPECT_TRUE(contains(script_text::zsh_commands_function(zsh(), "zor"),
                         cat({"'status:", about, "' \\\n'track:", about, "' \\\n"})));

    const std::string_view status_arguments = script_text::zsh_arm_arguments(zsh(), "status");
    ASSERT_FALSE(status_arguments.empty());
    EXPECT_TRUE(contains(status_arguments, "'--json[Machine-readable output on stdout]' \\"));
    // The arms for `status` and `track` must follow each other with the same body, so the text
    // taken from the first is used to look for both.
    EXPECT_TRUE(contains(zsh(), cat({"\n;;\n(status)\n", status_arguments, "\n;;\n(track)\n",
                                     status_arguments, "\n;;\n"})));

    // Although the arguments are repeated, the function that lists subcommands exists once, under
    // the real name.
    EXPECT_EQ(script_text::count_of(zsh(), "_zor__subcmd__status_commands() {"), 1u);
    EXPECT_FALSE(contains(zsh(), "_zor__subcmd__track"));

    EXPECT_FALSE(
        contains(script_text::zsh_commands_function(zsh(), "zor__subcmd__help"), "'track:"));
    // From the dispatch of the root's `help` the search runs to the end of the script. The arm of
    // the alias checked above lies before this point, so a `(track)` found after it would belong
    // to the copies.
    const std::size_t help_dispatch =
        zsh().find("curcontext=\"${curcontext%:*:*}:zor-help-command-");
    ASSERT_NE(help_dispatch, std::string_view::npos);
    EXPECT_EQ(zsh().find("(track)", help_dispatch), std::string_view::npos);
}

TEST(ZorZshScript, HyphenatedNamesKeepTheirHyphens) {
    // zsh accepts hyphens in function names, so they stay, where bash replaces them. The function
    // is written even for a command without subcommands, with an empty list.
    EXPECT_EQ(script_text::zsh_commands_function(zsh(), "zor__subcmd__check-deps"),
              "(( $+functions[_zor__subcmd__check-deps_commands] )) ||\n"
              "_zor__subcmd__check-deps_commands() {\n"
              "    local commands; commands=()\n"
              "    _describe -t commands 'zor check-deps commands' commands \"$@\"\n"
              "}");
    // check-deps has no subcommands, so it has no dispatch and no context of its own.
    EXPECT_FALSE(contains(zsh(), "zor-check-deps-command"));
    // In a context name hyphens join the words of the path, so this one stands for `zor help
    // verdict`.
    EXPECT_TRUE(contains(
        zsh(), "        curcontext=\"${curcontext%:*:*}:zor-help-verdict-command-$line[1]:\"\n"));
}

// Below the dispatch of context `context`, which holds copies of the
// subcommands of `list` (and one more `help` in a `help` of the list's
// own), the copy of each command without subcommands has an `_arguments`
// call without a line, and the arm of the next name follows it.
void expect_bare_copies(std::string_view context, const zor_tree::Command& list, bool own_help) {
    // Ends with the 12 blanks before the first arm, so the text behind it starts with that arm's
    // parenthesis. The line feed put in front of `arms` lets the first arm match the same
    // "\n(name)" pattern as the later ones.
    const std::string head = cat({"curcontext=\"${curcontext%:*:*}:", context,
                                  "-command-$line[1]:\"\n        case $line[1] in\n            "});
    const std::size_t at = zsh().find(head);
    // ASSERT returns from this helper alone, which is why it has to be void; the test that called
    // it goes on with its next context.
    ASSERT_NE(at, std::string_view::npos) << context;
    const std::string arms = cat({"\n", zsh().substr(at + head.size())});
    constexpr std::string_view no_arguments =
        "_arguments \"${_arguments_options[@]}\" : \\\n&& ret=0\n;;\n";
    Names names = zor_tree::names_of(list);
    if (own_help) names.emplace_back("help");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The extra `help` is not a declared subcommand, so find gives null for it and it is
        // checked like any copy without subcommands. Copies that are lists are skipped, since
        // their arm goes on with a dispatch of its own.
        const zor_tree::Command* copied = list.find(names[i]);
        if (copied != nullptr && copied->is_list()) continue;
        // The expected text reaches to the start of the next arm, or to the `esac` after the last
        // one, which proves that the call has no line of its own. For `add` followed by `list`,
        // the fragment runs from "(add)" through ";;" to "(list)".
        const std::string next =
            i + 1 < names.size() ? cat({"(", names[i + 1], ")\n"}) : "        esac";
        EXPECT_TRUE(contains(arms, cat({"\n(", names[i], ")\n", no_arguments, next})))
            << context << ": " << names[i];
    }
}

TEST(ZorZshScript, HelpCopiesTakeNoArguments) {
    // The flag tells whether the dispatch has one more `help`. It does in a `help` that belongs to
    // a list, at the root or at `verdict`; the copy of `verdict` inside the root's `help` has
    // none.
    expect_bare_copies("zor-help", zor_tree::root(), true);
    expect_bare_copies("zor-verdict-help", zor_tree::at({"verdict"}), true);
    expect_bare_copies("zor-help-verdict", zor_tree::at({"verdict"}), false);
}

// The root's function, then one per command in the bytewise order of the
// bin names, blanks included.
TEST(ZorZshScript, FunctionsFollowTheRootThenTheBytewiseOrderOfBinNames) {
    // A blank (0x20) sorts before hyphens and letters, so the subtree of a command follows it
    // directly. The root is put in front after the sort because completion_commands leaves it out.
    Texts bin_names;
    for (const TreeCommand& command : completion_commands())
        bin_names.push_back(joined("zor", command.words, " "));
    std::sort(bin_names.begin(), bin_names.end());
    bin_names.insert(bin_names.begin(), "zor");
    EXPECT_EQ(script_text::zsh_described_bin_names(zsh()), bin_names);
}

// ---------------------------------------------------------------------------
// fish

// The fish preamble, as the fish run writes it first.
std::string fish_preamble() {
    // The three functions build on each other. The first lists the global options, such as
    // `C/project-dir=` for a short and a long spelling with a value. The second parses the typed
    // words with that list; it succeeds when no command is there yet, and otherwise prints the
    // rest and fails. The third takes that output and compares its first word with the names it is
    // given. The doubled backslash in `\\n` puts a backslash and an n into the script.
    return lines_of({
        {0,
         "# Print an optspec for argparse to handle cmd's options that are independent of any "
         "subcommand."},
        {0, "function __fish_zor_global_optspecs"},
        {4,
         "string join \\n C/project-dir= c/config= j/jobs= offline fresh no-refresh "
         "refresh-index json v/verbose q/quiet h/help V/version"},
        {0, "end"},
        {0, ""},
        {0, "function __fish_zor_needs_command"},
        {4, "# Figure out if the current invocation already has a command."},
        {4, "set -l cmd (commandline -opc)"},
        {4, "set -e cmd[1]"},
        {4, "argparse -s (__fish_zor_global_optspecs) -- $cmd 2>/dev/null"},
        {4, "or return"},
        {4, "if set -q argv[1]"},
        {8, "# Also print the command, so this can be used to figure out what it is."},
        {8, "echo $argv[1]"},
        {8, "return 1"},
        {4, "end"},
        {4, "return 0"},
        {0, "end"},
        {0, ""},
        {0, "function __fish_zor_using_subcommand"},
        {4, "set -l cmd (__fish_zor_needs_command)"},
        {4, "test -z \"$cmd\""},
        {4, "and return 1"},
        {4, "contains -- $cmd[1] $argv"},
        {0, "end"},
        {0, ""},
    });
}

// The fish body: what follows the preamble.
std::string_view fish_body() {
    const std::string_view script = script_of("fish");
    const std::string preamble = fish_preamble();
    // The result is a view into the stored script, not into the local preamble. If the preamble
    // differs, the body is empty, so the body is not cut at a wrong place.
    return script.starts_with(preamble) ? script.substr(preamble.size()) : std::string_view();
}

// One `complete` command of the body; a value list makes it span several
// text lines.
struct Entry {
    std::string condition;  // between the quotes after -n; empty when there is none
    std::string rest;       // everything after the condition
    std::string text;       // the whole entry, without its final line feed
};

// Works in two passes, because the text of an entry is complete only when the next one begins. A
// line that does not start with "complete " continues the entry before it; the test for an empty
// list makes sure that there is one to append to.
std::vector<Entry> entries_of(std::string_view body) {
    constexpr std::string_view start = "complete -c zor";
    std::vector<Entry> entries;
    for (std::string_view line : script_text::split_lines(body)) {
        if (line.starts_with("complete ") || entries.empty())
            entries.push_back({{}, {}, std::string(line)});
        else
            entries.back().text.append("\n").append(line);
    }
    for (Entry& entry : entries) {
        // Splits the text behind the fixed start. From `complete -c zor -n
        // "__fish_zor_needs_command" -s j -l jobs` the condition becomes
        // `__fish_zor_needs_command` and the rest ` -s j -l jobs`, with its leading blank. Without
        // a condition the rest is everything after the start.
        std::string_view after = std::string_view(entry.text).substr(start.size());
        if (after.starts_with(" -n \"")) {
            // The 5 characters are the blank, `-n`, a blank and the opening quote. The condition
            // ends at the next double quote, so it must not contain one.
            after.remove_prefix(5);
            const std::size_t quote = after.find('"');
            entry.condition = std::string(after.substr(0, quote));
            after.remove_prefix(quote + 1);
        }
        entry.rest = std::string(after);
    }
    return entries;
}

const std::vector<Entry>& fish_entries() {
    // Parsed on first use and shared by the fish tests, so the script is split once per process.
    static const std::vector<Entry> entries = entries_of(fish_body());
    return entries;
}

// The condition must match as a whole: lines under `... verdict; and not ...` do not count for
// plain `verdict`. The order of the script is kept, which lets the callers compare sequences.
Texts rests_under(std::string_view condition) {
    Texts rests;
    for (const Entry& entry : fish_entries())
        if (entry.condition == condition) rests.push_back(entry.rest);
    return rests;
}

// The rests up to their description, if any.
Texts heads_of(const Texts& rests) {
    // Without a description find gives npos and the text stays whole. With one, everything behind
    // it goes too: ` -s j -l jobs -d '...' -r` is reduced to ` -s j -l jobs`.
    Texts heads;
    for (const std::string& rest : rests) heads.push_back(rest.substr(0, rest.find(" -d ")));
    return heads;
}

// The heads of the subcommand lines for the names.
Texts subcommand_heads(const Names& names) {
    // The form matches what heads_of leaves of a subcommand line, so the two can be compared
    // directly.
    Texts heads;
    for (std::string_view name : names) heads.push_back(cat({" -f -a \"", name, "\""}));
    return heads;
}

// If the first check fails, the second does too, since fish_body is then empty; the cause is the
// preamble.
TEST(ZorFishScript, PreambleComesFirstAndTheBodyAfterIt) {
    EXPECT_TRUE(script_of("fish").starts_with(fish_preamble()));
    EXPECT_TRUE(fish_body().starts_with("complete -c zor -n \"__fish_zor_needs_command\" -s C "));
}

struct LineCase {
    std::string label;
    std::string_view line;
};

// Each row is a whole entry and not a part of one. In the value lists `\\t` is a backslash and a t
// in the script, while `\n` is a real line feed. `-r` marks a required value, `-F` asks for file
// names and `-f` turns them off. The nested row has a condition with `and not`, so its name is
// offered only until one of the listed subcommands has been typed.
std::vector<LineCase> fish_lines() {
    return {
        {"path_option",
         "complete -c zor -n \"__fish_zor_needs_command\" -s C -l project-dir -d 'Run as if "
         "started in DIR' -r -F"},
        {"plain_option",
         "complete -c zor -n \"__fish_zor_needs_command\" -s j -l jobs -d 'Override the "
         "number of parallel jobs' -r"},
        {"flag",
         "complete -c zor -n \"__fish_zor_needs_command\" -l offline -d 'Serve forge and "
         "index data from the cache only'"},
        {"root_subcommand",
         "complete -c zor -n \"__fish_zor_needs_command\" -f -a \"aggregate\" -d 'Fetch and "
         "merge the configured PRs and branches'"},
        {"nested_subcommand",
         "complete -c zor -n \"__fish_zor_using_subcommand verdict; and not "
         "__fish_seen_subcommand_from add list show revoke upstream sync help\" -f -a "
         "\"add\" -d 'Record a verdict or mute'"},
        {"help_copy",
         "complete -c zor -n \"__fish_zor_using_subcommand help; and "
         "__fish_seen_subcommand_from verdict\" -f -a \"add\" -d 'Record a verdict or mute'"},
        {"value_list_with_commas_in_help",
         "complete -c zor -n \"__fish_zor_using_subcommand verdict; and "
         "__fish_seen_subcommand_from add\" -l kind -d 'Kind of verdict' -r -f -a "
         "\"not-applicable\\t'The change does not apply to the target series'\n"
         "not-needed\\t'The change is not needed on the target series'\n"
         "superseded\\t'Superseded by another change'\n"
         "already-present\\t'Already present on the target, possibly by another route'\n"
         "declined\\t'Declined for this project'\n"
         "not-wanted\\t'Not wanted in this project'\n"
         "deferred\\t'Review later; re-checked on expiry and on target code changes'\""},
        {"dashboard_format",
         "complete -c zor -n \"__fish_zor_using_subcommand dashboard\" -l format -d 'Output "
         "format (`--json` overrides it)' -r -f -a \"table\\t'Terminal table'\n"
         "tui\\t'Interactive terminal UI'\n"
         "markdown\\t'Markdown, as used for the dashboard issue'\""},
        {"help_flag_quotes",
         "complete -c zor -n \"__fish_zor_needs_command\" -s h -l help -d 'Print help (see "
         "more with \\'--help\\')'"},
        {"apostrophe_in_about",
         "complete -c zor -n \"__fish_zor_using_subcommand port; and not "
         "__fish_seen_subcommand_from pr addon sweep help\" -f -a \"addon\" -d 'Port an "
         "addon\\'s missing commits from another series'"},
        {"backquotes_in_about",
         "complete -c zor -n \"__fish_zor_needs_command\" -f -a \"git-aggregate\" -d 'Run "
         "the gitaggregate-compatible drop-in (same as `repoweave`)'"},
        {"alias_as_a_word",
         "complete -c zor -n \"__fish_zor_using_subcommand track\" -s h -l help -d 'Print "
         "help'"},
    };
}

class ZorFishLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ZorFishLine, IsWritten) {
    const std::string_view line = GetParam().line;
    const std::vector<Entry>& entries = fish_entries();
    // Equality, not containment: an entry with something extra at its end does not count as a
    // match.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [line](const Entry& entry) {
        return entry.text == line;
    })) << line;
}

INSTANTIATE_TEST_SUITE_P(Body, ZorFishLine, ::testing::ValuesIn(fish_lines()), ByLabel());

// The ` -s` and ` -l` parts of an argument's lines.
std::string fish_names(const cmdline::Arg& arg) {
    // Takes the leading dashes off and keeps the inner ones: the spellings "-C" and
    // "--project-dir" give " -s C -l project-dir".
    std::string names;
    for (const std::string& spelling : zor_tree::spellings(arg))
        names.append(spelling.starts_with("--") ? " -l " : " -s ")
            .append(spelling.substr(spelling.find_first_not_of('-')));
    return names;
}

TEST(ZorFishScript, RootLinesAreOptionsThenFlagsThenSubcommands) {
    Texts expected;
    // Two passes over the same arguments, first those with a value and then the flags, each in the
    // order of declaration. The help and version flags are added by hand after them, and the
    // subcommands with their aliases come last.
    for (const bool options : {true, false}) {
        for (const cmdline::Arg& arg : zor_tree::global_args())
            if (takes_value(arg) == options) expected.push_back(fish_names(arg));
    }
    expected.emplace_back(" -s h -l help");
    expected.emplace_back(" -s V -l version");
    for (const std::string& head : subcommand_heads(zor_tree::names_with_aliases(zor_tree::root())))
        expected.push_back(head);
    EXPECT_EQ(heads_of(rests_under("__fish_zor_needs_command")), expected);
}

TEST(ZorFishScript, CommandsFollowEachOtherInSubcommandOrder) {
    // The first word of each condition, once per run of lines: every
    // first-level command with its subtree, `status` once under each name.
    Texts order;
    // Reduces each entry to its top-level command. `__fish_zor_using_subcommand verdict; and not
    // ...` gives "verdict"; a condition without a semicolon is used up to its end. Entries under
    // another condition count as "(root)".
    for (const Entry& entry : fish_entries()) {
        std::string word = "(root)";
        constexpr std::string_view using_prefix = "__fish_zor_using_subcommand ";
        if (entry.condition.starts_with(using_prefix)) {
            word = entry.condition.substr(using_prefix.size());
            word = word.substr(0, word.find(';'));
        }
        // Only neighbours are merged, so a command whose lines were torn apart would show up twice
        // and fail the comparison.
        if (order.empty() || order.back() != word) order.push_back(word);
    }
    Texts expected{"(root)"};
    for (std::string_view name : zor_tree::names_with_aliases(zor_tree::root()))
        expected.emplace_back(name);
    EXPECT_EQ(order, expected);
}

TEST(ZorFishScript, AliasRepeatsEveryLineOfItsCommand) {
    const Texts under_status = rests_under("__fish_zor_using_subcommand status");
    // Two missing commands would compare as equal empty lists, so the lines of `status` must exist
    // first.
    EXPECT_FALSE(under_status.empty());
    EXPECT_EQ(rests_under("__fish_zor_using_subcommand track"), under_status);
}

// A text in fish's single quotes: backslashes doubled, quotes behind a
// backslash.
std::string fish_quoted(std::string_view text) {
    // Backquotes pass unchanged, unlike in zsh. "Port an addon's" becomes 'Port an addon\'s', with
    // one backslash before the quote.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\\' || c == '\'') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "'";
}

// The subcommand lines of a `help` after their condition: one per copy of
// the list's subcommands, with its about, then one more `help` when asked.
Texts help_lines(const zor_tree::Command& list, bool own_help) {
    // Builds the text with the description, so the tests that use it check names, abouts and
    // quoting at once. Aliases are left out because they are not subcommands of the list.
    Texts lines;
    for (const zor_tree::Command& sub : list.subcommands)
        lines.push_back(cat({" -f -a \"", sub.name, "\" -d ", fish_quoted(sub.about)}));
    if (own_help)
        lines.emplace_back(
            " -f -a \"help\" -d 'Print this message or the help of the given subcommand(s)'");
    return lines;
}

TEST(ZorFishScript, HelpCopiesGetLinesDownToTwoWords) {
    const zor_tree::Command& verdict = zor_tree::at({"verdict"});
    // Both conditions name two words. A third level below the root's `help` is offered without
    // regard to deeper words, which is why the copies under `verdict` stand directly beneath it.
    EXPECT_EQ(
        rests_under("__fish_zor_using_subcommand help; and __fish_seen_subcommand_from verdict"),
        help_lines(verdict, false));
    // verdict's own `help` holds the same copies, then one more `help`.
    EXPECT_EQ(
        rests_under("__fish_zor_using_subcommand verdict; and __fish_seen_subcommand_from help"),
        help_lines(verdict, true));
}

// The root's `help` names itself and all its copies; no alias is among them.
TEST(ZorFishScript, RootHelpNamesEveryCopyAndNoAlias) {
    // The names also form the condition that is looked up. A script with a missing name or an
    // added alias would have a different condition, no line would be found, and the comparison
    // would fail.
    Names copies = zor_tree::names_of(zor_tree::root());
    copies.emplace_back("help");
    EXPECT_EQ(rests_under("__fish_zor_using_subcommand help; and not __fish_seen_subcommand_from " +
                          joined(copies)),
              help_lines(zor_tree::root(), true));
}

TEST(ZorFishScript, NoFileSwitchOnlyBeforeSubcommandNames) {
    // No command of zor with subcommands has a positional, so every
    // subcommand line carries -f, and no argument line does after its condition.
    for (const Entry& entry : fish_entries()) {
        // The rest of an argument line begins with a spelling. Whatever does not must be a
        // subcommand line, so the single check covers both kinds; a `-f` behind a value list comes
        // later in the line and is not concerned.
        const bool argument_line = entry.rest.starts_with(" -s ") || entry.rest.starts_with(" -l ");
        EXPECT_TRUE(argument_line || entry.rest.starts_with(" -f -a \"")) << entry.text;
    }
}

// ---------------------------------------------------------------------------
// elvish and PowerShell

std::string_view elvish() { return script_of("elvish"); }
// A plain function without parameters, like elvish(), so that keyed_scripts can store the address
// of either.
std::string_view powershell() { return script_of("powershell"); }

// The key of a command of the completion tree.
std::string key_of(const Names& words) { return joined("zor", words, ";"); }

TEST(ZorElvishScript, OpensWithTheCompleterAndTheRootBlock) {
    // The loop in the script builds the key under which a block is found: it joins the words with
    // semicolons, leaves out the last one, which is still being typed, and stops at the first
    // option. `zor verdict add` followed by a new word gives "zor;verdict;add", the form that
    // key_of builds. The `cand` function pads each name to a width of 14 before its description.
    EXPECT_TRUE(elvish().starts_with(lines_of({
        {0, ""},
        {0, "use builtin;"},
        {0, "use str;"},
        {0, ""},
        {0, "set edit:completion:arg-completer[zor] = {|@words|"},
        {4, "fn spaces {|n|"},
        {8, "builtin:repeat $n ' ' | str:join ''"},
        {4, "}"},
        {4, "fn cand {|text desc|"},
        {8, "edit:complex-candidate $text &display=$text' '(spaces (- 14 (wcswidth $text)))$desc"},
        {4, "}"},
        {4, "var command = 'zor'"},
        {4, "for word $words[1..-1] {"},
        {8, "if (str:has-prefix $word '-') {"},
        {12, "break"},
        {8, "}"},
        {8, "set command = $command';'$word"},
        {4, "}"},
        {4, "var completions = ["},
        {8, "&'zor'= {"},
        {12, "cand -C 'Run as if started in DIR'"},
        {12, "cand --project-dir 'Run as if started in DIR'"},
        {12, "cand -c 'The pyproject.toml or repos.yaml to use'"},
    })));
}

// The root's `help` comes last, and its own `help` last of all; a copy has
// no arguments and no subcommands, so its block holds no candidate.
TEST(ZorElvishScript, ClosesWithTheLastHelpBlockAndTheLookup) {
    // The lookup stands outside the list of blocks and is the last statement of the completer, so
    // its candidates are the result.
    EXPECT_TRUE(elvish().ends_with(cat({"\n", lines_of({
                                                  {8, "&'zor;help;help'= {"},
                                                  {8, "}"},
                                                  {4, "]"},
                                                  {4, "$completions[$command]"},
                                                  {0, "}"},
                                              })})));
}

TEST(ZorPowerShellScript, OpensWithTheCompleterAndTheRootBlock) {
    // As in elvish the words are joined with semicolons, but the loop also stops at a word that
    // equals the one being completed. The second argument of the `-C` candidate has a blank at its
    // end, which keeps it apart from `-c`: PowerShell compares texts without regard to case.
    EXPECT_TRUE(powershell().starts_with(lines_of({
        {0, ""},
        {0, "using namespace System.Management.Automation"},
        {0, "using namespace System.Management.Automation.Language"},
        {0, ""},
        {0, "Register-ArgumentCompleter -Native -CommandName 'zor' -ScriptBlock {"},
        {4, "param($wordToComplete, $commandAst, $cursorPosition)"},
        {0, ""},
        {4, "$commandElements = $commandAst.CommandElements"},
        {4, "$command = @("},
        {8, "'zor'"},
        {8, "for ($i = 1; $i -lt $commandElements.Count; $i++) {"},
        {12, "$element = $commandElements[$i]"},
        {12, "if ($element -isnot [StringConstantExpressionAst] -or"},
        {16, "$element.StringConstantType -ne [StringConstantType]::BareWord -or"},
        {16, "$element.Value.StartsWith('-') -or"},
        {16, "$element.Value -eq $wordToComplete) {"},
        {16, "break"},
        {8, "}"},
        {8, "$element.Value"},
        {4, "}) -join ';'"},
        {0, ""},
        {4, "$completions = @(switch ($command) {"},
        {0, ""},
        {8, "'zor' {"},
        {12,
         "[CompletionResult]::new('-C', '-C ', [CompletionResultType]::ParameterName, 'Run as if "
         "started in DIR')"},
        {12,
         "[CompletionResult]::new('--project-dir', '--project-dir', "
         "[CompletionResultType]::ParameterName, 'Run as if started in DIR')"},
    })));
}

// The root's `help` comes last, and its own `help` last of all; a copy has
// no arguments and no subcommands, so its block holds only `break`.
TEST(ZorPowerShellScript, ClosesWithTheLastHelpBlockAndTheFilter) {
    // The filter stands after the `switch`, so one piece of code narrows the candidates of any
    // block to those that begin with the typed word and then sorts them.
    EXPECT_TRUE(powershell().ends_with(cat({"\n", lines_of({
                                                      {0, ""},
                                                      {8, "'zor;help;help' {"},
                                                      {12, "break"},
                                                      {8, "}"},
                                                      {4, "})"},
                                                      {0, ""},
                                                      {4,
                                                       "$completions.Where{ $_.CompletionText "
                                                       "-like \"$wordToComplete*\" } |"},
                                                      {8, "Sort-Object -Property ListItemText"},
                                                      {0, "}"},
                                                  })})));
}

// Each row gives a test name, the key of a block and the text expected in it. The row for the
// alias holds two lines, which pins that `track` follows `status` directly. The last row reaches a
// third level under `help`. Quotes inside quotes are doubled, and backquotes need nothing.
std::vector<FragmentCase> elvish_lines() {
    return {
        {"help_flag_quotes_doubled", "zor",
         "            cand -h 'Print help (see more with ''--help'')'"},
        {"apostrophe_of_addon", "zor;port",
         "            cand addon 'Port an addon''s missing commits from another series'"},
        {"backquotes_unchanged", "zor",
         "            cand git-aggregate 'Run the gitaggregate-compatible drop-in (same "
         "as `repoweave`)'"},
        {"alias_after_its_name", "zor",
         "            cand status 'Aggregation and upstream status per merge and package'\n"
         "            cand track 'Aggregation and upstream status per merge and package'"},
        {"no_depth_limit", "zor;help;verdict", "            cand add 'Record a verdict or mute'"},
    };
}

class ZorElvishBlockLine : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(ZorElvishBlockLine, StandsInTheBlock) {
    const FragmentCase& c = GetParam();
    // The finder gives no value for a missing block, which differs from a block that is there and
    // empty. The test stops at the first case, before the body is used.
    const std::optional<std::string_view> body = script_text::elvish_block(elvish(), c.key);
    ASSERT_TRUE(body) << "no block " << c.key;
    EXPECT_TRUE(has_line(*body, c.line)) << *body;
}

INSTANTIATE_TEST_SUITE_P(Zor, ZorElvishBlockLine, ::testing::ValuesIn(elvish_lines()), ByLabel());

// The four arguments of a candidate are the text to insert, the text in the list, its kind and the
// tooltip. Options are of the kind ParameterName, subcommands and aliases ParameterValue. The rows
// for `-c`, `-v` and `-V` show that only the upper-case spelling gets the blank in the second
// argument.
std::vector<FragmentCase> powershell_lines() {
    return {
        {"lower_case_short_without_blank", "zor",
         "            [CompletionResult]::new('-c', '-c', [CompletionResultType]::ParameterName, "
         "'The pyproject.toml or repos.yaml to use')"},
        {"upper_case_version_with_blank", "zor",
         "            [CompletionResult]::new('-V', '-V ', [CompletionResultType]::ParameterName, "
         "'Print version')"},
        {"lower_case_verbose_without_blank", "zor",
         "            [CompletionResult]::new('-v', '-v', [CompletionResultType]::ParameterName, "
         "'Increase log verbosity (repeatable)')"},
        {"help_flag_quotes_doubled", "zor",
         "            [CompletionResult]::new('-h', '-h', [CompletionResultType]::ParameterName, "
         "'Print help (see more with ''--help'')')"},
        {"subcommand", "zor",
         "            [CompletionResult]::new('aggregate', 'aggregate', "
         "[CompletionResultType]::ParameterValue, 'Fetch and merge the configured PRs and "
         "branches')"},
        {"alias", "zor",
         "            [CompletionResult]::new('track', 'track', "
         "[CompletionResultType]::ParameterValue, 'Aggregation and upstream status per merge and "
         "package')"},
        {"apostrophe_of_addon", "zor;port",
         "            [CompletionResult]::new('addon', 'addon', "
         "[CompletionResultType]::ParameterValue, 'Port an addon''s missing commits from another "
         "series')"},
        {"backquotes_unchanged", "zor",
         "            [CompletionResult]::new('git-aggregate', 'git-aggregate', "
         "[CompletionResultType]::ParameterValue, 'Run the gitaggregate-compatible drop-in (same "
         "as `repoweave`)')"},
        {"no_depth_limit", "zor;help;verdict",
         "            [CompletionResult]::new('add', 'add', [CompletionResultType]::ParameterValue, "
         "'Record a verdict or mute')"},
    };
}

class ZorPowerShellBlockLine : public ::testing::TestWithParam<FragmentCase> {};

// Failures print the whole block, because the expected line alone would not show what the script
// has in its place.
TEST_P(ZorPowerShellBlockLine, StandsInTheBlock) {
    const FragmentCase& c = GetParam();
    const std::optional<std::string_view> body = script_text::powershell_block(powershell(), c.key);
    ASSERT_TRUE(body) << "no block " << c.key;
    EXPECT_TRUE(has_line(*body, c.line)) << *body;
}

INSTANTIATE_TEST_SUITE_P(Zor, ZorPowerShellBlockLine, ::testing::ValuesIn(powershell_lines()),
                         ByLabel());

// What the two keyed scripts share, with the finder of a block.
struct KeyedCase {
    // Function pointers let one set of tests run over both scripts. `script` is called inside the
    // test and not while the cases are built, so zor does not run before the tests do.
    std::string label;
    std::string_view (*script)();
    std::optional<std::string_view> (*block)(std::string_view script, std::string_view key);
    std::string_view candidate;  // what opens a candidate's name
};

// The candidate texts end right where a name begins: elvish writes `cand add`, PowerShell
// `::new('add'`. OffersNoValues puts a value behind them to look for it as a candidate.
std::vector<KeyedCase> keyed_scripts() {
    return {
        {"elvish", elvish, script_text::elvish_block, "cand "},
        {"powershell", powershell, script_text::powershell_block, "::new('"},
    };
}

class ZorKeyedScript : public ::testing::TestWithParam<KeyedCase> {};

TEST_P(ZorKeyedScript, AliasHasABlockWithTheSameCandidates) {
    const KeyedCase& c = GetParam();
    const std::optional<std::string_view> status = c.block(c.script(), "zor;status");
    const std::optional<std::string_view> track = c.block(c.script(), "zor;track");
    // Both blocks must exist before they are dereferenced, and `status` must have candidates, as
    // otherwise two empty blocks would pass.
    ASSERT_TRUE(status);
    ASSERT_TRUE(track);
    EXPECT_FALSE(status->empty());
    EXPECT_EQ(*status, *track);
}

// Every `help` copy, at every depth, has a block without candidates.
TEST_P(ZorKeyedScript, HelpCopiesHaveEmptyBlocks) {
    const KeyedCase& c = GetParam();
    for (const TreeCommand& command : completion_commands()) {
        // Leaves the declared commands out, which have at least their help flag, and also the
        // copies of lists, which offer their subcommands. What remains are copies such as `help
        // lock` and `verdict help help`.
        if (command.takes_arguments || command.has_subcommands) continue;
        const std::string key = key_of(command.words);
        const std::optional<std::string_view> body = c.block(c.script(), key);
        ASSERT_TRUE(body) << "no block " << key;
        EXPECT_EQ(*body, "") << key;
    }
}

// No possible value of any list, behind options and positionals alike, is a
// candidate.
TEST_P(ZorKeyedScript, OffersNoValues) {
    const KeyedCase& c = GetParam();
    for (const zor_tree::Placed& placed : zor_tree::every_command()) {
        const std::string key = key_of(placed.path);
        const std::optional<std::string_view> body = c.block(c.script(), key);
        ASSERT_TRUE(body) << "no block " << key;
        for (const cmdline::Arg& arg : placed.command->args) {
            // Arguments without a value list have nothing that could be offered by mistake.
            if (arg.list == nullptr) continue;
            // The character behind the name closes it, a blank in elvish and a quote in
            // PowerShell. Without it a value would also match a longer candidate that begins with
            // the same letters. Both endings are tried for both scripts, so the cases need no
            // field for it.
            for (const cmdline::PossibleValue& value : arg.list->values)
                EXPECT_FALSE(contains(*body, cat({c.candidate, value.name, " "})) ||
                             contains(*body, cat({c.candidate, value.name, "'"})))
                    << key << ": " << value.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zor, ZorKeyedScript, ::testing::ValuesIn(keyed_scripts()), ByLabel());

// Both shells select the same blocks by the same keys, in the same order.
TEST(ZorPowerShellScript, HasTheBlocksOfTheElvishScript) {
    // The keys are compared as sequences, so order and repetition count. Two scripts in which no
    // key was found would be equal as well, hence the second check.
    const std::vector<std::string_view> keys = script_text::powershell_keys(powershell());
    EXPECT_EQ(keys, script_text::elvish_keys(elvish()));
    EXPECT_FALSE(keys.empty());
}

}  // namespace
}  // namespace zor_e2e
