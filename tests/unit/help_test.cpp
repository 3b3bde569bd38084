// Help pages: layout rules on small commands, and the pages of the zor tree.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cli/root.hpp"
#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "cmdline/help.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::Setting;
using cmdline::Settings;
using cmdline::ValueKind;
using cmdline::ValueList;

Arg flag(cmdline::Text long_name, cmdline::Text help) {
    Arg arg;
    arg.id = long_name;
    arg.long_name = long_name;
    arg.value_name = "FLAG";
    arg.help = help;
    arg.action = Action::set_true;
    return arg;
}

Arg option(cmdline::Text long_name, cmdline::Text value_name, cmdline::Text help) {
    Arg arg;
    arg.id = long_name;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.help = help;
    return arg;
}

Arg short_flag(char32_t letter, cmdline::Text id, unsigned order) {
    Arg arg;
    arg.id = id;
    arg.short_name = letter;
    arg.value_name = "FLAG";
    arg.help = id;
    arg.action = Action::set_true;
    arg.display_order = order;
    return arg;
}

// A command that shows only what the test gives it: no version, no help
// flag and no `help` subcommand unless asked for.
Command bare(cmdline::Text name, cmdline::Text about = "About.") {
    Command command(name);
    command.set_about(about);
    command.add_settings(Settings{}.add(Setting::no_help_flag).add(Setting::no_help_subcommand));
    return command;
}

std::string page(Command command, bool long_requested = false) {
    cmdline::build_command(command, cmdline::BuildMode::for_parse);
    return cmdline::render_help(command, long_requested);
}

// `count` copies of `c`, as a constant array that a tree can hold as a text.
template <char C, std::size_t Count>
struct Repeated {
    char chars[Count + 1] = {};
    constexpr Repeated() {
        for (std::size_t i = 0; i < Count; ++i) chars[i] = C;
    }
};
template <char C, std::size_t Count>
constexpr Repeated<C, Count> repeated_chars{};
template <char C, std::size_t Count>
constexpr cmdline::Text repeated = repeated_chars<C, Count>.chars;

constexpr std::string_view lock_page =
    "Resolve every merge and package to a SHA, vault it, write zor.lock\n"
    "\n"
    "Usage: zor lock [OPTIONS]\n"
    "\n"
    "Options:\n"
    "  -C, --project-dir <DIR>  Run as if started in DIR\n"
    "      --check              Fail if zor.lock would change\n"
    "  -c, --config <FILE>      The pyproject.toml or repos.yaml to use\n"
    "      --update             Re-resolve every entry instead of keeping existing pins\n"
    "      --auto-update        Apply the configured lock auto-update policy to PyPI packages\n"
    "  -j, --jobs <N>           Override the number of parallel jobs\n"
    "      --offline            Serve forge and index data from the cache only\n"
    "      --fresh              Ignore cached data; refresh everything before answering\n"
    "      --no-refresh         Use cached data even when stale\n"
    "      --refresh-index      Rebuild the addon index for the series involved\n"
    "      --json               Machine-readable output on stdout\n"
    "  -v, --verbose...         Increase log verbosity (repeatable)\n"
    "  -q, --quiet              Errors only\n"
    "  -h, --help               Print help\n"
    "  -V, --version            Print version\n";

constexpr std::string_view root_short_page =
    "Tarn-native workspace manager for Odoo projects\n"
    "\n"
    "Usage: zor [OPTIONS] <COMMAND>\n"
    "\n"
    "Commands:\n"
    "  aggregate      Fetch and merge the configured PRs and branches\n"
    "  lock           Resolve every merge and package to a SHA, vault it, write zor.lock\n"
    "  vendor         Install the locked packages into the addon directories; write the platform requirements\n"
    "  build          Build (and publish) wheels of aggregated, unmerged and private addons\n"
    "  verify         Check that the working tree, lockfiles, vendored content or installed wheels match\n"
    "  dev            Prepare a local development workspace, or develop one package\n"
    "  add            Add a repository, merge or package to pyproject.toml\n"
    "  drop           Remove a merge or package from pyproject.toml and zor.lock\n"
    "  import         Convert repos.yaml (and addons.yaml) into [tool.zor]\n"
    "  export         Write repos.yaml / addons.yaml from [tool.zor]\n"
    "  git-aggregate  Run the gitaggregate-compatible drop-in (same as `repoweave`)\n"
    "  dashboard      One combined view of pinned PRs, upstream changes, ports, updates and drift\n"
    "  status         Aggregation and upstream status per merge and package [alias: track]\n"
    "  suggest        Upstream changes on other series that touch your modules\n"
    "  verdict        Record, list, revoke and share decisions about upstream changes\n"
    "  check-deps     Compare __manifest__.py dependencies with pyproject.toml\n"
    "  sniff          List database migration scripts introduced by merges\n"
    "  stats          Lines of code per language\n"
    "  upgrade        Module availability and code readiness for the next Odoo series\n"
    "  port           Port PRs or missing commits to another series; maintainer sweeps; blacklists\n"
    "  promote        Copy exact pins (and optionally code) of modules or a feature between environments\n"
    "  env            Compare environments\n"
    "  bot            Upstream dashboard issue and actionable PRs (nightly CI)\n"
    "  sync           Prefetch repositories, PR refs, index metadata and wheels into the cache\n"
    "  daemon         Run sync continuously or install it as a user-level scheduled job\n"
    "  cache          Inspect and garbage-collect the shared cache\n"
    "  lint           Odoo-specific lint checks with project context\n"
    "  doctor         Check the local setup: git, mergiraf, uv, tokens, cache, vault protection\n"
    "  auth           Store or remove forge tokens in the OS keyring\n"
    "  completions    Print shell completions\n"
    "  help           Print this message or the help of the given subcommand(s)\n"
    "\n"
    "Options:\n"
    "  -C, --project-dir <DIR>  Run as if started in DIR\n"
    "  -c, --config <FILE>      The pyproject.toml or repos.yaml to use\n"
    "  -j, --jobs <N>           Override the number of parallel jobs\n"
    "      --offline            Serve forge and index data from the cache only\n"
    "      --fresh              Ignore cached data; refresh everything before answering\n"
    "      --no-refresh         Use cached data even when stale\n"
    "      --refresh-index      Rebuild the addon index for the series involved\n"
    "      --json               Machine-readable output on stdout\n"
    "  -v, --verbose...         Increase log verbosity (repeatable)\n"
    "  -q, --quiet              Errors only\n"
    "  -h, --help               Print help (see more with '--help')\n"
    "  -V, --version            Print version\n";

constexpr std::string_view verdict_add_long_start =
    "Record a verdict or mute\n"
    "\n"
    "Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>\n"
    "\n"
    "Arguments:\n"
    "  <ID>\n"
    "          Suggestion or change id, as shown by `zor dashboard`\n"
    "\n"
    "Options:\n"
    "  -C, --project-dir <DIR>\n"
    "          Run as if started in DIR\n"
    "\n"
    "      --kind <KIND>\n"
    "          Kind of verdict\n"
    "\n"
    "          Possible values:\n"
    "          - not-applicable:  The change does not apply to the target series\n"
    "          - not-needed:      The change is not needed on the target series\n"
    "          - superseded:      Superseded by another change\n"
    "          - already-present: Already present on the target, possibly by another route\n"
    "          - declined:        Declined for this project\n"
    "          - not-wanted:      Not wanted in this project\n"
    "          - deferred:        Review later; re-checked on expiry and on target code changes\n"
    "\n"
    "  -c, --config <FILE>\n"
    "          The pyproject.toml or repos.yaml to use\n";

// ---- Template --------------------------------------------------------------------

TEST(RenderHelp, AboutUsageAndSectionsEndWithOneLineFeed) {
    Command command = bare("tool", "Does things");
    command.add_arg(flag("dry-run", "Only pretend"));
    EXPECT_EQ(page(command),
              "Does things\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --dry-run  Only pretend\n");
}

TEST(RenderHelp, WithoutAboutThePageStartsWithTheUsage) {
    Command command("tool");
    command.add_settings(Settings{}.add(Setting::no_help_flag));
    command.add_arg(flag("dry-run", "Only pretend"));
    EXPECT_EQ(page(std::move(command)),
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --dry-run  Only pretend\n");
}

TEST(RenderHelp, LineBreakMarksInAboutAndHelp) {
    Command command = bare("tool", "First{n}second");
    command.add_arg(flag("wrap", "one{n}two"));
    EXPECT_EQ(page(command),
              "First\n"
              "second\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --wrap  one\n"
              "              two\n");
}

TEST(RenderHelp, LineFeedsAndLineBreakMarksMixInOneText) {
    Command command = bare("tool");
    command.add_arg(flag("mix", "a{n}b\nc{n}{n}d\n\ne{n"));
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --mix  a\n"
              "             b\n"
              "             c\n"
              "             \n"
              "             d\n"
              "             \n"
              "             e{n\n");
}

TEST(RenderHelp, TrailingBlanksOfTheLastEntryAreRemoved) {
    Command command = bare("tool");
    Command longer("longer");
    longer.set_about("Has an about");
    command.add_subcommand(std::move(longer));
    command.add_subcommand(Command("quiet"));
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: tool [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  longer  Has an about\n"
              "  quiet\n");
}

// ---- Commands section --------------------------------------------------------------

TEST(RenderHelp, CommandsAlignByCharactersAndShowAliases) {
    Command command = bare("tool");
    Command cafe("caf\u00e9");
    cafe.set_about("Coffee");
    cafe.aliases = {{"espresso", true}, {"hidden-name", false}, {"latte", true}};
    Command tea("tea");
    tea.set_about("Tea");
    tea.aliases = {{"chai", true}};
    command.add_subcommand(std::move(cafe));
    command.add_subcommand(std::move(tea));
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: tool [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  caf\u00e9  Coffee [aliases: espresso, latte]\n"
              "  tea   Tea [alias: chai]\n");
}

TEST(RenderHelp, CommandsSortByDisplayOrderThenName) {
    Command command = bare("tool");
    for (const cmdline::Text name :
         {cmdline::Text("zeta"), cmdline::Text("beta"), cmdline::Text("alpha")}) {
        Command sub(name);
        sub.set_about(name);
        sub.display_order = name == "zeta" ? 0u : 1u;
        command.add_subcommand(std::move(sub));
    }
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: tool [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  zeta   zeta\n"
              "  alpha  alpha\n"
              "  beta   beta\n");
}

TEST(RenderHelp, WideCommandColumnPutsAboutsOnTheNextLine) {
    // A 37-character name makes the column take 41 of 100 columns, above 40 %.
    const cmdline::Text name = repeated<'n', 37>;
    const cmdline::Text about = repeated<'a', 60>;
    Command command = bare("tool");
    Command sub(name);
    sub.set_about(about);
    command.add_subcommand(std::move(sub));
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: tool [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  " +
                  std::string(name) +
                  "\n"
                  "          " +
                  std::string(about) + "\n");
}

// ---- Arguments and Options sections ----------------------------------------------------

TEST(RenderHelp, OptionsSortByDisplayOrderThenKey) {
    Command command = bare("tool");
    command.add_arg(short_flag(U'C', "upper_c", 0));
    command.add_arg(short_flag(U'c', "lower_c", 0));
    Arg check = flag("check", "check");
    check.display_order = 0;
    command.add_arg(check);
    Arg apple = flag("apple", "apple");
    apple.display_order = 1;
    command.add_arg(apple);
    command.add_arg(short_flag(U'B', "upper_b", 1));
    command.add_arg(short_flag(U'a', "lower_a", 2));
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "  -c           lower_c\n"
              "  -C           upper_c\n"
              "      --check  check\n"
              "      --apple  apple\n"
              "  -B           upper_b\n"
              "  -a           lower_a\n");
}

TEST(RenderHelp, OptionsOfEqualOrderSortByTheirWholeLongNames) {
    Command command = bare("tool");
    constexpr cmdline::Text names[] = {"colour", "color", "colo", "col", "colors"};
    for (const cmdline::Text name : names) {
        Arg arg = flag(name, name);
        arg.display_order = 0;
        command.add_arg(arg);
    }
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --col     col\n"
              "      --colo    colo\n"
              "      --color   color\n"
              "      --colors  colors\n"
              "      --colour  colour\n");
}

TEST(RenderHelp, PositionalsComeByPositionUnderArguments) {
    Command command = bare("pair");
    Arg a;
    a.id = "a";
    a.value_name = "A";
    a.help = "First";
    a.required = true;
    Arg b = a;
    b.id = "b";
    b.value_name = "BETA";
    b.help = "Second";
    b.required = false;
    command.add_arg(a);
    command.add_arg(b);
    EXPECT_EQ(page(command),
              "About.\n"
              "\n"
              "Usage: pair <A> [BETA]\n"
              "\n"
              "Arguments:\n"
              "  <A>     First\n"
              "  [BETA]  Second\n");
}

struct NextLineCase {
    cmdline::Text name;
    cmdline::Text help;
    bool next_line;
};

TEST(RenderHelp, ShortPageNextLineNeedsAWideColumnAndALongHelp) {
    // The entry of --<name> is name + 6 wide, so the column takes name + 10.
    const NextLineCase cases[] = {
        // exactly 40 % of the page is not above it
        {repeated<'w', 30>, repeated<'h', 61>, false},
        // 41 columns leave 59 for a help of 60
        {repeated<'w', 31>, repeated<'h', 60>, true},
        // the help fits beside the column
        {repeated<'w', 31>, repeated<'h', 59>, false},
    };
    for (const NextLineCase& c : cases) {
        const std::string name(c.name);
        const std::string help(c.help);
        Command command = bare("tool");
        command.add_arg(flag(c.name, c.help));
        // The expected entry, written for reading rather than for speed.
        // NOLINTBEGIN(performance-inefficient-string-concatenation)
        const std::string expected_entry = c.next_line
                                               ? "      --" + name + "\n          " + help + "\n"
                                               : "      --" + name + "  " + help + "\n";
        // NOLINTEND(performance-inefficient-string-concatenation)
        EXPECT_EQ(page(command), "About.\n\nUsage: tool [OPTIONS]\n\nOptions:\n" + expected_entry)
            << c.name.size() << " " << c.help.size();
    }
}

TEST(RenderHelp, BracketTextsOnTheShortPage) {
    static constexpr PossibleValue values[] = {{"fast", "Quick"}, {"two words", "Spaced"}};
    static constexpr ValueList speeds{"Speed", values};
    Command command = bare("tool");
    Arg speed = option("speed", "SPEED", "How fast");
    speed.kind = ValueKind::list;
    speed.list = &speeds;
    speed.default_value = "fast";
    command.add_arg(speed);
    Arg label = option("label", "LABEL", "A label");
    label.default_value = "my label";
    command.add_arg(label);
    Arg off = flag("off", "Turn off");
    command.add_arg(off);
    EXPECT_EQ(
        page(command),
        "About.\n"
        "\n"
        "Usage: tool [OPTIONS]\n"
        "\n"
        "Options:\n"
        "      --speed <SPEED>  How fast [default: fast] [possible values: fast, \"two words\"]\n"
        "      --label <LABEL>  A label [default: \"my label\"]\n"
        "      --off            Turn off\n");
}

TEST(RenderHelp, LongPageBlocksAndBrackets) {
    static constexpr PossibleValue values[] = {
        {"on", "Enabled{n}really"}, {"off", std::nullopt}, {"auto", "Decide"}};
    static constexpr ValueList modes{"Mode", values};
    Command command = bare("tool");
    Arg mode = option("mode", "MODE", "");
    mode.help.reset();
    mode.kind = ValueKind::list;
    mode.list = &modes;
    mode.default_value = "auto";
    command.add_arg(mode);
    Arg name = option("name", "NAME", "The name");
    name.long_help = "The name,{n}in full";
    name.default_value = "x";
    command.add_arg(name);
    EXPECT_EQ(page(command, true),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --mode <MODE>\n"
              "          Possible values:\n"
              "          - on:   Enabled\n"
              "            really\n"
              "          - off\n"
              "          - auto: Decide\n"
              "          \n"
              "          [default: auto]\n"
              "\n"
              "      --name <NAME>\n"
              "          The name,\n"
              "          in full\n"
              "          \n"
              "          [default: x]\n");
    // The short page of the same command keeps everything on one line.
    EXPECT_EQ(page(command, false),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --mode <MODE>  [default: auto] [possible values: on, off, auto]\n"
              "      --name <NAME>  The name [default: x]\n");
}

// ---- Pages of the zor tree ----------------------------------------------------------

// The command on `path`, entered the way the parser enters subcommands, in a
// tree whose root was started as "zor".
struct Reached {
    Command root;
    Command* command = nullptr;
};

Reached reach(std::initializer_list<std::string_view> path) {
    Reached reached{zor::root_command()};
    reached.root.bin_name = "zor";
    cmdline::build_command(reached.root, cmdline::BuildMode::for_parse);
    reached.command = &reached.root;
    for (std::string_view name : path) {
        reached.command = cmdline::build_subcommand(*reached.command, name);
        if (!reached.command) break;
    }
    return reached;
}

std::string zor_page(std::initializer_list<std::string_view> path, bool long_requested) {
    Reached reached = reach(path);
    if (!reached.command) return "no such command";
    return cmdline::render_help(*reached.command, long_requested);
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The lines of the page's section `heading`, without the heading.
std::vector<std::string> section_lines(const std::string& page, std::string_view heading) {
    std::vector<std::string> lines;
    const std::size_t start = page.find(std::string{heading} + ":\n");
    if (start == std::string::npos) return lines;
    std::size_t pos = start + heading.size() + 2;
    while (pos < page.size()) {
        const std::size_t end = page.find('\n', pos);
        const std::string line = page.substr(pos, end - pos);
        if (line.empty()) break;
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

TEST(ZorHelp, LockPageIsTheSameOnBothLengths) {
    EXPECT_EQ(zor_page({"lock"}, false), lock_page);
    EXPECT_EQ(zor_page({"lock"}, true), lock_page);
}

TEST(ZorHelp, RootShortPage) { EXPECT_EQ(zor_page({}, false), root_short_page); }

TEST(ZorHelp, RootLongPageStartsWithTheLongAboutAndPutsHelpsBelow) {
    const std::string page = zor_page({}, true);
    EXPECT_TRUE(starts_with(page,
                            "Tarn-native workspace manager for Odoo projects.\n"
                            "\n"
                            "Aggregates pull requests, locks and vaults every commit, ports fixes "
                            "across Odoo series and promotes exact pins between environments, with "
                            "pyproject.toml [tool.zor] as the single source of truth.\n"
                            "\n"
                            "Usage: zor [OPTIONS] <COMMAND>\n"
                            "\n"
                            "Commands:\n"
                            "  aggregate      Fetch and merge the configured PRs and branches\n"))
        << page;
    EXPECT_NE(page.find("Options:\n"
                        "  -C, --project-dir <DIR>\n"
                        "          Run as if started in DIR\n"
                        "\n"
                        "  -c, --config <FILE>\n"),
              std::string::npos)
        << page;
    EXPECT_TRUE(
        page.ends_with("  -h, --help\n"
                       "          Print help (see a summary with '-h')\n"
                       "\n"
                       "  -V, --version\n"
                       "          Print version\n"))
        << page;
}

TEST(ZorHelp, VerdictAddLongPage) {
    const std::string page = zor_page({"verdict", "add"}, true);
    EXPECT_TRUE(starts_with(page, verdict_add_long_start)) << page;
    EXPECT_TRUE(
        page.ends_with("  -h, --help\n"
                       "          Print help (see a summary with '-h')\n"
                       "\n"
                       "  -V, --version\n"
                       "          Print version\n"))
        << page;
}

TEST(ZorHelp, VerdictAddShortPageKeepsLongEntriesOnOneLine) {
    const std::string page = zor_page({"verdict", "add"}, false);
    EXPECT_NE(page.find("Arguments:\n"
                        "  <ID>  Suggestion or change id, as shown by `zor dashboard`\n"
                        "\n"
                        "Options:\n"),
              std::string::npos)
        << page;
    EXPECT_NE(
        page.find("\n      --kind <KIND>        Kind of verdict [possible values: not-applicable, "
                  "not-needed, superseded, already-present, declined, not-wanted, deferred]\n"),
        std::string::npos)
        << page;
    EXPECT_NE(page.find("\n  -h, --help               Print help (see more with '--help')\n"),
              std::string::npos)
        << page;
}

TEST(ZorHelp, DashboardLongPageListsFormatValuesThenTheDefault) {
    const std::string page = zor_page({"dashboard"}, true);
    EXPECT_NE(page.find("      --format <FORMAT>\n"
                        "          Output format (`--json` overrides it)\n"
                        "\n"
                        "          Possible values:\n"
                        "          - table:    Terminal table\n"
                        "          - tui:      Interactive terminal UI\n"
                        "          - markdown: Markdown, as used for the dashboard issue\n"
                        "          \n"
                        "          [default: table]\n"
                        "\n"),
              std::string::npos)
        << page;
}

TEST(ZorHelp, DashboardShortPageShowsDefaultThenValuesInline) {
    const std::string page = zor_page({"dashboard"}, false);
    EXPECT_NE(page.find("\n      --format <FORMAT>    Output format (`--json` overrides it) "
                        "[default: table] [possible values: table, tui, markdown]\n"),
              std::string::npos)
        << page;
}

TEST(ZorHelp, ImportShortPageShowsTheDefaultOfItsPositional) {
    const std::string page = zor_page({"import"}, false);
    EXPECT_NE(page.find("Arguments:\n"
                        "  [FILE]  The repos.yaml to convert [default: repos.yaml]\n"),
              std::string::npos)
        << page;
}

TEST(ZorHelp, GitAggregateShortPageInterleavesCopiedGlobalOptions) {
    const std::string page = zor_page({"git-aggregate"}, false);
    EXPECT_EQ(section_lines(page, "Arguments"),
              std::vector<std::string>{"  [ACTION]  Action to run [default: aggregate] [possible "
                                       "values: aggregate, show-closed-prs, show-all-prs]"});

    const std::vector<std::string> lines = section_lines(page, "Options");
    const std::vector<std::string_view> expected_heads = {
        "  -c, --config <FILE>",
        "  -C, --project-dir <DIR>",
        "  -j, --jobs <N>",
        "  -d, --dirmatch <GLOB>",
        "      --offline",
        "  -p, --push",
        "      --expand-env",
        "      --fresh",
        "  -e, --env-file <FILE>",
        "      --no-refresh",
        "  -f, --force",
        "      --refresh-index",
        "      --log-level <LOG_LEVEL>",
        "      --no-color",
        "  -v, --verbose...",
        "      --allow-shell",
        "  -q, --quiet",
        "      --lock <FILE>",
        "      --mergiraf",
        "      --json",
        "  -h, --help",
        "  -V, --version",
    };
    ASSERT_EQ(lines.size(), expected_heads.size()) << page;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(starts_with(lines[i], expected_heads[i])) << lines[i];
        // Every help text starts at column 31.
        EXPECT_EQ(lines[i].find_first_not_of(' ', expected_heads[i].size()), 31u) << lines[i];
    }
    EXPECT_EQ(lines.front(),
              "  -c, --config <FILE>          Path to the repositories file [default: repos.yaml]");
}

TEST(ZorHelp, CompletionsListShellsInlineOnBothLengths) {
    const std::string short_page = zor_page({"completions"}, false);
    EXPECT_EQ(zor_page({"completions"}, true), short_page);
    EXPECT_NE(
        short_page.find("Arguments:\n"
                        "  <SHELL>  Shell to generate completions for [possible values: bash, "
                        "elvish, fish, powershell, zsh]\n"),
        std::string::npos)
        << short_page;
    EXPECT_NE(short_page.find("\n  -h, --help               Print help\n"), std::string::npos);
}

TEST(ZorHelp, HelpSubcommandPage) {
    EXPECT_EQ(zor_page({"help"}, true),
              "Print this message or the help of the given subcommand(s)\n"
              "\n"
              "Usage: zor help [COMMAND]...\n"
              "\n"
              "Arguments:\n"
              "  [COMMAND]...  Print help for the subcommand(s)\n");
}

TEST(ZorHelp, NestedListShortPage) {
    EXPECT_EQ(section_lines(zor_page({"verdict"}, false), "Commands"),
              (std::vector<std::string>{
                  "  add       Record a verdict or mute",
                  "  list      List verdicts and mutes",
                  "  show      Show one verdict",
                  "  revoke    Revoke a verdict (recorded, never deleted)",
                  "  upstream  Propose a verdict upstream as an oca-port blacklist entry",
                  "  sync      Pull and push the private verdict repository",
                  "  help      Print this message or the help of the given subcommand(s)",
              }));
}

}  // namespace
