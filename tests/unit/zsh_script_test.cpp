// The zsh completion script: zor's own script (fixed lines, option, flag and
// positional lines, entries, dispatch, function order), and small fixture
// trees for the rules zor's tree shows little of (escaping, value counts,
// repeatable arguments, conflicts, nested dispatch, hidden aliases and values).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "completion/zsh.hpp"
#include "completions_road.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::ValueKind;
using cmdline::ValueList;
using cmdline::ValueRange;

const std::string& zor_script() {
    static const std::string script = completion::generate_zsh_script(zor::completion_tree());
    return script;
}

std::string script_of(Command root) {
    root.bin_name = std::string(root.name);
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    return completion::generate_zsh_script(root);
}

// The pieces one after the other.
std::string cat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) text.append(piece);
    return text;
}

bool contains(std::string_view text, std::string_view fragment) {
    return text.find(fragment) != std::string_view::npos;
}

bool has_line(std::string_view text, std::string_view line) {
    return contains(cat({"\n", text, "\n"}), cat({"\n", line, "\n"}));
}

// From the first occurrence of `from` (included) to the first `to` after it
// (included); empty when either is missing.
std::string_view span_of(std::string_view text, std::string_view from, std::string_view to) {
    const std::size_t start = text.find(from);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find(to, start + from.size());
    if (end == std::string_view::npos) return {};
    return text.substr(start, end + to.size() - start);
}

// The root's `_arguments` call.
std::string_view root_arguments(std::string_view script) {
    return span_of(script, "    _arguments \"", "\n&& ret=0");
}

// The `_arguments` call of the first dispatch arm of that name.
std::string_view arm_arguments(std::string_view script, std::string_view name) {
    const std::string_view arm = span_of(script, cat({"(", name, ")\n_arguments"}), "\n&& ret=0");
    return arm.empty() ? arm : arm.substr(name.size() + 3);
}

std::string_view commands_function(std::string_view script, std::string_view function_name) {
    return span_of(script, cat({"(( $+functions[_", function_name, "_commands] )) ||\n"}), "\n}");
}

// ---------------------------------------------------------------------------
// zor's own script.

constexpr std::string_view script_opening =
    "#compdef zor\n"
    "\n"
    "autoload -U is-at-least\n"
    "\n"
    "_zor() {\n"
    "    typeset -A opt_args\n"
    "    typeset -a _arguments_options\n"
    "    local ret=1\n"
    "\n"
    "    if is-at-least 5.2; then\n"
    "        _arguments_options=(-s -S -C)\n"
    "    else\n"
    "        _arguments_options=(-s -C)\n"
    "    fi\n"
    "\n"
    "    local context curcontext=\"$curcontext\" state line\n"
    "    _arguments \"${_arguments_options[@]}\" : \\\n";

// The root's `_arguments` call ends and its dispatch follows on the next line, without
// an empty line between them.
constexpr std::string_view root_dispatch_opening =
    "\"*::: :->zor\" \\\n"
    "&& ret=0\n"
    "    case $state in\n"
    "    (zor)\n"
    "        words=($line[1] \"${words[@]}\")\n"
    "        (( CURRENT += 1 ))\n"
    "        curcontext=\"${curcontext%:*:*}:zor-command-$line[1]:\"\n"
    "        case $line[1] in\n"
    "            (aggregate)\n"
    "_arguments \"${_arguments_options[@]}\" : \\\n";

constexpr std::string_view main_function_end =
    "\n"
    "        esac\n"
    "    ;;\n"
    "esac\n"
    "}\n"
    "\n"
    "(( $+functions[_zor_commands] )) ||\n"
    "_zor_commands() {\n"
    "    local commands; commands=(\n"
    "'aggregate:";

constexpr std::string_view script_closing =
    "\n"
    "}\n"
    "\n"
    "if [ \"$funcstack[1]\" = \"_zor\" ]; then\n"
    "    _zor \"$@\"\n"
    "else\n"
    "    compdef _zor zor\n"
    "fi\n";

TEST(ZorZshScript, FixedLinesOpenAndCloseTheScript) {
    const std::string& script = zor_script();
    EXPECT_TRUE(script.starts_with(script_opening));
    EXPECT_TRUE(contains(script, root_dispatch_opening));
    EXPECT_TRUE(contains(script, main_function_end));
    EXPECT_TRUE(script.ends_with(script_closing));
    EXPECT_FALSE(contains(script, "\t"));
    EXPECT_EQ(completion::generate_zsh_script(zor::completion_tree()), script);
}

struct ArgumentsLineCase {
    std::string_view arm;  // empty: the root's `_arguments` call; "*": anywhere in the script
    std::string_view line;
};

class ZorZshArgumentsLine : public ::testing::TestWithParam<ArgumentsLineCase> {};

TEST_P(ZorZshArgumentsLine, StandsInItsArgumentsCall) {
    const ArgumentsLineCase& c = GetParam();
    const std::string& script = zor_script();
    const std::string_view where = c.arm.empty()  ? root_arguments(script)
                                   : c.arm == "*" ? std::string_view(script)
                                                  : arm_arguments(script, c.arm);
    ASSERT_FALSE(where.empty()) << c.arm;
    EXPECT_TRUE(has_line(where, c.line)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ZorZshArgumentsLine,
    ::testing::Values(
        ArgumentsLineCase{"", R"('-C+[Run as if started in DIR]:DIR:_files' \)"},
        ArgumentsLineCase{"", R"('--project-dir=[Run as if started in DIR]:DIR:_files' \)"},
        ArgumentsLineCase{"", R"('--jobs=[Override the number of parallel jobs]:N:_default' \)"},
        ArgumentsLineCase{
            "",
            R"('(--offline --no-refresh)--fresh[Ignore cached data; refresh everything before answering]' \)"},
        ArgumentsLineCase{"", R"('*-v[Increase log verbosity (repeatable)]' \)"},
        ArgumentsLineCase{"", R"('*--verbose[Increase log verbosity (repeatable)]' \)"},
        ArgumentsLineCase{"", R"('(-v --verbose)-q[Errors only]' \)"},
        ArgumentsLineCase{"", R"('(-v --verbose)--quiet[Errors only]' \)"},
        ArgumentsLineCase{"", R"('-h[Print help (see more with '\''--help'\'')]' \)"},
        ArgumentsLineCase{"", R"(":: :_zor_commands" \)"},
        ArgumentsLineCase{"", R"("*::: :->zor" \)"},
        ArgumentsLineCase{"lock", R"('(--update)--check[Fail if zor.lock would change]' \)"},
        ArgumentsLineCase{"lock", R"('-h[Print help]' \)"},
        ArgumentsLineCase{"lock", R"('(-v --verbose)-q[Errors only]' \)"},
        ArgumentsLineCase{"promote", R"('(--dry-run)--yes[Apply without confirmation]' \)"},
        ArgumentsLineCase{
            "promote",
            R"('*::modules -- Modules to promote, with their dependency closure:_default' \)"},
        ArgumentsLineCase{
            "lint", R"('*::paths -- Paths to lint; defaults to the project addons:_files' \)"},
        ArgumentsLineCase{
            "dev", R"('::package -- Package to switch to an editable local clone:_default' \)"},
        ArgumentsLineCase{"import", R"('::file -- The repos.yaml to convert:_files' \)"},
        ArgumentsLineCase{
            "git-aggregate",
            R"('::action -- Action to run:((aggregate\:"Fetch and merge the configured branches and pull requests")"},
        ArgumentsLineCase{
            "completions",
            R"(':shell -- Shell to generate completions for:(bash elvish fish powershell zsh)' \)"},
        ArgumentsLineCase{"verdict", R"(":: :_zor__subcmd__verdict_commands" \)"},
        ArgumentsLineCase{"verdict", R"("*::: :->verdict" \)"},
        ArgumentsLineCase{"*", R"('*--from=[Source series; repeatable]:SERIES:_default' \)"},
        ArgumentsLineCase{
            "*",
            R"('--max-prs=[Maximum number of pull requests to open in this run]:N:_default' \)"}));

TEST(ZorZshScript, DescribedValueListSpansOneLinePerValue) {
    EXPECT_TRUE(contains(arm_arguments(zor_script(), "dashboard"),
                         "'--format=[Output format (\\`--json\\` overrides it)]:FORMAT:"
                         "((table\\:\"Terminal table\"\n"
                         "tui\\:\"Interactive terminal UI\"\n"
                         "markdown\\:\"Markdown, as used for the dashboard issue\"))' \\\n"));
}

// The file name of every line that completes files: exactly the path-valued
// arguments; every other value without a list gets the default completion.
std::string completed_name(std::string_view line) {
    line.remove_prefix(1);  // the opening quote
    if (line.starts_with('(')) line.remove_prefix(line.find(')') + 1);
    while (line.starts_with('*') || line.starts_with(':')) line.remove_prefix(1);
    const std::size_t end = line.find_first_of(line.starts_with('-') ? "+=[" : " :");
    return std::string(line.substr(0, end));
}

TEST(ZorZshScript, OnlyPathValuesCompleteFiles) {
    std::set<std::string> files;
    std::set<std::string> defaults;
    std::string_view rest = zor_script();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.starts_with('\'')) continue;
        if (line.ends_with(":_files' \\")) files.insert(completed_name(line));
        if (line.ends_with(":_default' \\")) defaults.insert(completed_name(line));
    }
    const std::set<std::string> path_valued = {
        "-C", "--project-dir", "-c", "--config", "-e", "--env-file", "--lock", "file", "paths"};
    EXPECT_EQ(files, path_valued);
    for (const std::string& name : path_valued) EXPECT_EQ(defaults.count(name), 0u) << name;
    for (const char* name : {"-j", "--jobs", "--max-prs", "--from", "spec", "package", "modules"})
        EXPECT_EQ(defaults.count(name), 1u) << name;
}

TEST(ZorZshScript, AboutTextsAreEscapedInEntries) {
    const std::string& script = zor_script();
    EXPECT_TRUE(has_line(commands_function(script, "zor__subcmd__port"),
                         R"('addon:Port an addon'\''s missing commits from another series' \)"));
    const std::string_view root_entries = commands_function(script, "zor");
    EXPECT_TRUE(has_line(
        root_entries,
        R"('git-aggregate:Run the gitaggregate-compatible drop-in (same as \`repoweave\`)' \)"));
    EXPECT_TRUE(has_line(
        root_entries,
        R"('doctor:Check the local setup\: git, mergiraf, uv, tokens, cache, vault protection' \)"));
}

TEST(ZorZshScript, AliasTrackRepeatsStatusButHasNoFunction) {
    const std::string& script = zor_script();
    constexpr std::string_view about = "Aggregation and upstream status per merge and package";
    const std::string status_entry = cat({"'status:", about, "' \\"});
    const std::string track_entry = cat({"'track:", about, "' \\"});
    EXPECT_TRUE(
        contains(commands_function(script, "zor"), cat({status_entry, "\n", track_entry, "\n"})));

    const std::string_view status_arguments = arm_arguments(script, "status");
    ASSERT_FALSE(status_arguments.empty());
    EXPECT_TRUE(contains(status_arguments, "'--json[Machine-readable output on stdout]' \\"));
    EXPECT_TRUE(contains(script, cat({"\n;;\n(status)\n", status_arguments, "\n;;\n(track)\n",
                                      status_arguments, "\n;;\n"})));

    const std::string status_function = "_zor__subcmd__status_commands() {";
    const std::size_t first = script.find(status_function);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(script.find(status_function, first + 1), std::string::npos);
    EXPECT_FALSE(contains(script, "_zor__subcmd__track"));

    EXPECT_FALSE(contains(commands_function(script, "zor__subcmd__help"), "'track:"));
    const std::size_t help_dispatch =
        script.find("curcontext=\"${curcontext%:*:*}:zor-help-command-");
    ASSERT_NE(help_dispatch, std::string::npos);
    EXPECT_EQ(script.find("(track)", help_dispatch), std::string::npos);
}

TEST(ZorZshScript, HyphenatedNamesKeepTheirHyphens) {
    const std::string& script = zor_script();
    EXPECT_EQ(commands_function(script, "zor__subcmd__check-deps"),
              "(( $+functions[_zor__subcmd__check-deps_commands] )) ||\n"
              "_zor__subcmd__check-deps_commands() {\n"
              "    local commands; commands=()\n"
              "    _describe -t commands 'zor check-deps commands' commands \"$@\"\n"
              "}");
    // check-deps has no subcommands, so it has no dispatch and no context of its own.
    EXPECT_FALSE(contains(script, "zor-check-deps-command"));
    EXPECT_TRUE(contains(
        script, "        curcontext=\"${curcontext%:*:*}:zor-help-verdict-command-$line[1]:\"\n"));
}

TEST(ZorZshScript, HelpCopiesTakeNoArguments) {
    const std::string& script = zor_script();
    constexpr std::string_view no_arguments =
        "_arguments \"${_arguments_options[@]}\" : \\\n&& ret=0\n;;\n";
    const std::size_t help_arm = script.find(
        "\n(help)\n_arguments \"${_arguments_options[@]}\" : \\\n\":: "
        ":_zor__subcmd__help_commands\" \\\n");
    ASSERT_NE(help_arm, std::string::npos);
    const std::string_view below_help = std::string_view(script).substr(help_arm);
    EXPECT_TRUE(contains(below_help, cat({"            (aggregate)\n", no_arguments, "(lock)\n"})));
    for (const char* name : {"check-deps", "completions", "help"})
        EXPECT_TRUE(contains(below_help, cat({"\n(", name, ")\n", no_arguments}))) << name;
    EXPECT_TRUE(contains(below_help, cat({"zor-help-verdict-command-$line[1]:\"\n"
                                          "        case $line[1] in\n"
                                          "            (add)\n",
                                          no_arguments, "(list)\n"})));
}

std::vector<std::string> described_bin_names(std::string_view script) {
    std::vector<std::string> names;
    constexpr std::string_view marker = "_describe -t commands '";
    for (std::size_t at = script.find(marker); at != std::string_view::npos;
         at = script.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        names.emplace_back(script.substr(start, script.find(" commands'", start) - start));
    }
    return names;
}

void collect_bin_names(const Command& command, std::set<std::string>& names) {
    for (const Command& sub : command.subcommands) {
        names.insert(*sub.bin_name);
        collect_bin_names(sub, names);
    }
}

TEST(ZorZshScript, FunctionsFollowTheRootThenTheBytewiseOrderOfBinNames) {
    const std::vector<std::string> names = described_bin_names(zor_script());
    ASSERT_GT(names.size(), 8u);
    const std::vector<std::string> opening = {"zor",
                                              "zor add",
                                              "zor aggregate",
                                              "zor auth",
                                              "zor auth help",
                                              "zor auth help help",
                                              "zor auth help login",
                                              "zor auth help logout"};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8), opening);
    EXPECT_TRUE(std::adjacent_find(names.begin() + 1, names.end(), std::greater_equal<>()) ==
                names.end());

    std::set<std::string> every_command;
    collect_bin_names(zor::completion_tree(), every_command);
    EXPECT_EQ(std::set<std::string>(names.begin() + 1, names.end()), every_command);
}

// The functions follow the bytewise order of the bin names also where it is
// not the order of the names: a name that starts with another and goes on
// with a byte below the blank sorts before the other's subcommands.
TEST(FixtureZshScript, FunctionsFollowTheBinNamesWhereNamesSortOtherwise) {
    Command a("a");
    a.add_subcommand(Command("x"));
    Command root("app");
    root.add_subcommand(Command("a\tb"));
    root.add_subcommand(std::move(a));
    const std::vector<std::string> names = described_bin_names(script_of(std::move(root)));
    const std::vector<std::string> expected = {
        "app",     "app a",    "app a\tb",   "app a help",    "app a help help", "app a help x",
        "app a x", "app help", "app help a", "app help a\tb", "app help a x",    "app help help"};
    EXPECT_EQ(names, expected);
}

// ---------------------------------------------------------------------------
// Escaping.

struct EscapeCase {
    std::string_view text;
    std::string_view help;
    std::string_view value;
};

class ZshEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ZshEscape, HelpAndValueRules) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(completion::zsh_escape_help(c.text), c.help);
    EXPECT_EQ(completion::zsh_escape_value(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ZshEscape,
    ::testing::Values(EscapeCase{"plain-text_1.0", "plain-text_1.0", "plain-text_1.0"},
                      EscapeCase{R"(a\b)", R"(a\\b)", R"(a\\b)"},
                      EscapeCase{"it's", R"(it'\''s)", R"(it'\''s)"},
                      // The backslash of a quote's escape is not doubled again.
                      EscapeCase{R"(\')", R"(\\'\'')", R"(\\'\'')"},
                      EscapeCase{"[a]:b", R"(\[a\]\:b)", R"(\[a\]\:b)"},
                      EscapeCase{"$x `y`", R"(\$x \`y\`)", R"(\$x\ \`y\`)"},
                      EscapeCase{"(a b)", "(a b)", R"(\(a\ b\))"},
                      EscapeCase{"one\ntwo", "one two", "one\ntwo"}));

// ---------------------------------------------------------------------------
// Fixture trees.

constexpr PossibleValue mode_values[] = {
    {"fast", "Quick"}, {"a b(c)", "Odd: one"}, {"gone", "Hidden", {}, true}};
constexpr PossibleValue colour_values[] = {{"red", std::nullopt}, {"dark blue", std::nullopt}};
const ValueList mode_list{"Mode", mode_values};
const ValueList colour_list{"Colour", colour_values};

constexpr cmdline::Text quiet_conflicts[] = {"level", "loud"};
constexpr cmdline::Text loud_conflicts[] = {"quiet"};

Arg option(cmdline::Text id, cmdline::Text long_name, cmdline::Text value_name,
           cmdline::OptionalText help) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.help = help;
    return arg;
}

Arg with_kind(Arg arg, ValueKind kind, const ValueList* list = nullptr) {
    arg.kind = kind;
    arg.list = list;
    return arg;
}

Arg with_values(Arg arg, ValueRange range) {
    arg.num_values = range;
    return arg;
}

Arg flag(cmdline::Text id, cmdline::Text long_name, cmdline::OptionalText help,
         Action action = Action::set_true) {
    Arg arg = option(id, long_name, {}, help);
    arg.action = action;
    return arg;
}

Arg positional(cmdline::Text id, cmdline::OptionalText help) {
    Arg arg;
    arg.id = id;
    arg.value_name = "ITEM";
    arg.help = help;
    return arg;
}

Command named(cmdline::Text name, cmdline::Text about) {
    Command command(name);
    command.set_about(about);
    return command;
}

// One command without subcommands that shows every kind of `_arguments` line.
Command flat_tool() {
    Command root = named("tool", "A tool");
    Arg out = with_kind(option("out", "out", "FILE", "It's [a]: $b `c` \\d\ne"), ValueKind::path);
    out.short_name = U'o';
    root.add_arg(out);
    root.add_arg(with_kind(option("mode", "mode", "MODE", "Mode"), ValueKind::list, &mode_list));
    root.add_arg(
        with_kind(option("colour", "colour", "COLOUR", "Colour"), ValueKind::list, &colour_list));
    Arg tag = option("tag", "tag", "TAG", "Tag");
    tag.action = Action::append;
    root.add_arg(tag);
    root.add_arg(with_values(option("pair", "pair", "PAIR", "Pair"), {2, 2}));
    root.add_arg(with_values(option("maybe", "maybe", "MAYBE", "Maybe"), {0, 1}));
    root.add_arg(option("bare", "bare", "", "Bare"));
    Arg level = option("level", "level", "LEVEL", std::nullopt);
    level.short_name = U'l';
    root.add_arg(level);
    Arg quiet = flag("quiet", "quiet", "Quiet");
    quiet.short_name = U'q';
    quiet.conflicts = quiet_conflicts;
    root.add_arg(quiet);
    root.add_arg(flag("loud", "loud", std::nullopt));
    root.add_arg(flag("count", "count", "Count", Action::count));
    Arg first = positional("first", "The [first]: it's `x` $y");
    first.required = true;
    root.add_arg(first);
    root.add_arg(positional("second", std::nullopt));
    root.add_arg(with_values(positional("rest", "Rest"), {1, cmdline::unbounded}));
    root.add_arg(with_values(positional("more", "More"), {1, cmdline::unbounded}));
    root.add_arg(with_kind(positional("last", std::nullopt), ValueKind::path));
    return root;
}

TEST(FixtureZshScript, ArgumentsLinesOfEveryKind) {
    const std::string script = script_of(flat_tool());
    EXPECT_EQ(root_arguments(script), R"zsh(    _arguments "${_arguments_options[@]}" : \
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
    Command root = named("app", "The app");
    Arg loud = flag("loud", "loud", "Loud");
    loud.global = true;
    loud.conflicts = loud_conflicts;
    root.add_arg(loud);
    Arg quiet = flag("quiet", "quiet", "Quiet");
    quiet.global = true;
    root.add_arg(quiet);
    Command own = named("own", "Own quiet");
    own.add_arg(flag("quiet", "hush", "Hush"));
    root.add_subcommand(std::move(own));
    return root;
}

TEST(FixtureZshScript, GlobalConflictsAreLookedUpInTheParent) {
    const std::string script = script_of(conflicting_app());
    EXPECT_TRUE(has_line(root_arguments(script), R"('(--quiet)--loud[Loud]' \)"));
    const std::string_view own = arm_arguments(script, "own");
    EXPECT_TRUE(has_line(own, R"('--hush[Hush]' \)"));
    EXPECT_TRUE(has_line(own, R"('(--quiet)--loud[Loud]' \)"));
}

// app with group (visible alias grp, hidden alias old; positional targets;
// subcommands one and two).
Command nested_app() {
    Command root = named("app", "The app");
    Command group = named("group", "A group");
    group.aliases = {{"grp", true}, {"old", false}};
    group.add_arg(with_values(positional("targets", "Targets"), {1, cmdline::unbounded}));
    group.add_subcommand(named("one", "First"));
    group.add_subcommand(named("two", "Second: it's"));
    root.add_subcommand(std::move(group));
    return root;
}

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
    EXPECT_TRUE(contains(script, cat({"        case $line[1] in\n            (group)\n", group_arm,
                                      "\n(grp)\n", group_arm, "\n(help)\n"})));
    EXPECT_FALSE(contains(script, "(old)"));
    EXPECT_FALSE(contains(script, "'old:"));
    EXPECT_TRUE(
        contains(commands_function(script, "app"),
                 "commands=(\n'group:A group' \\\n'grp:A group' \\\n"
                 "'help:Print this message or the help of the given subcommand(s)' \\\n    )\n"));
    EXPECT_EQ(commands_function(script, "app__subcmd__group"),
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
