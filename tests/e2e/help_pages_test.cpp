// Help pages, usage lines and version texts as the built binary prints them.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_case.hpp"
#include "zor_tree.hpp"

namespace zor_e2e {
namespace {

// The short page of `zor lock`, exactly as documented.
constexpr std::string_view kLockPage =
    R"(Resolve every merge and package to a SHA, vault it, write zor.lock

Usage: zor lock [OPTIONS]

Options:
  -C, --project-dir <DIR>  Run as if started in DIR
      --check              Fail if zor.lock would change
  -c, --config <FILE>      The pyproject.toml or repos.yaml to use
      --update             Re-resolve every entry instead of keeping existing pins
      --auto-update        Apply the configured lock auto-update policy to PyPI packages
  -j, --jobs <N>           Override the number of parallel jobs
      --offline            Serve forge and index data from the cache only
      --fresh              Ignore cached data; refresh everything before answering
      --no-refresh         Use cached data even when stale
      --refresh-index      Rebuild the addon index for the series involved
      --json               Machine-readable output on stdout
  -v, --verbose...         Increase log verbosity (repeatable)
  -q, --quiet              Errors only
  -h, --help               Print help
  -V, --version            Print version
)";

// The short page of the root, exactly as documented.
constexpr std::string_view kRootShortPage = R"(Tarn-native workspace manager for Odoo projects

Usage: zor [OPTIONS] <COMMAND>

Commands:
  aggregate      Fetch and merge the configured PRs and branches
  lock           Resolve every merge and package to a SHA, vault it, write zor.lock
  vendor         Install the locked packages into the addon directories; write the platform requirements
  build          Build (and publish) wheels of aggregated, unmerged and private addons
  verify         Check that the working tree, lockfiles, vendored content or installed wheels match
  dev            Prepare a local development workspace, or develop one package
  add            Add a repository, merge or package to pyproject.toml
  drop           Remove a merge or package from pyproject.toml and zor.lock
  import         Convert repos.yaml (and addons.yaml) into [tool.zor]
  export         Write repos.yaml / addons.yaml from [tool.zor]
  git-aggregate  Run the gitaggregate-compatible drop-in (same as `repoweave`)
  dashboard      One combined view of pinned PRs, upstream changes, ports, updates and drift
  status         Aggregation and upstream status per merge and package [alias: track]
  suggest        Upstream changes on other series that touch your modules
  verdict        Record, list, revoke and share decisions about upstream changes
  check-deps     Compare __manifest__.py dependencies with pyproject.toml
  sniff          List database migration scripts introduced by merges
  stats          Lines of code per language
  upgrade        Module availability and code readiness for the next Odoo series
  port           Port PRs or missing commits to another series; maintainer sweeps; blacklists
  promote        Copy exact pins (and optionally code) of modules or a feature between environments
  env            Compare environments
  bot            Upstream dashboard issue and actionable PRs (nightly CI)
  sync           Prefetch repositories, PR refs, index metadata and wheels into the cache
  daemon         Run sync continuously or install it as a user-level scheduled job
  cache          Inspect and garbage-collect the shared cache
  lint           Odoo-specific lint checks with project context
  doctor         Check the local setup: git, mergiraf, uv, tokens, cache, vault protection
  auth           Store or remove forge tokens in the OS keyring
  completions    Print shell completions
  help           Print this message or the help of the given subcommand(s)

Options:
  -C, --project-dir <DIR>  Run as if started in DIR
  -c, --config <FILE>      The pyproject.toml or repos.yaml to use
  -j, --jobs <N>           Override the number of parallel jobs
      --offline            Serve forge and index data from the cache only
      --fresh              Ignore cached data; refresh everything before answering
      --no-refresh         Use cached data even when stale
      --refresh-index      Rebuild the addon index for the series involved
      --json               Machine-readable output on stdout
  -v, --verbose...         Increase log verbosity (repeatable)
  -q, --quiet              Errors only
  -h, --help               Print help (see more with '--help')
  -V, --version            Print version
)";

// The documented beginning of the long page of `zor verdict add`.
constexpr std::string_view kVerdictAddLongPrefix = R"(Record a verdict or mute

Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>

Arguments:
  <ID>
          Suggestion or change id, as shown by `zor dashboard`

Options:
  -C, --project-dir <DIR>
          Run as if started in DIR

      --kind <KIND>
          Kind of verdict

          Possible values:
          - not-applicable:  The change does not apply to the target series
          - not-needed:      The change is not needed on the target series
          - superseded:      Superseded by another change
          - already-present: Already present on the target, possibly by another route
          - declined:        Declined for this project
          - not-wanted:      Not wanted in this project
          - deferred:        Review later; re-checked on expiry and on target code changes

  -c, --config <FILE>
          The pyproject.toml or repos.yaml to use
)";

// One entry of an argument list: the left column as printed (two leading
// blanks, short name, long name, value) and the help part.
struct Row {
    // Its length in bytes is what short_section subtracts from the help column, so the leading
    // blanks must be part of the text. An option without a short name starts with six blanks,
    // which puts its `--` under the `--` of rows such as `  -C, --project-dir <DIR>`.
    std::string_view left;
    // Printed unchanged by both layouts. In long pages it may hold line feeds, and then each
    // further line must bring its own ten blanks, because long_entries indents the first line
    // alone.
    std::string_view help;
};

// At 25 characters this is the widest left column among the shared rows. With the two blanks that
// follow it, it sets the help column of 27 passed to short_section for most option lists below.
constexpr Row kProjectDir{"  -C, --project-dir <DIR>", "Run as if started in DIR"};
// The git-aggregate pages do not use this row: their `-c` has the same left column but its own
// help text and a default.
constexpr Row kConfig{"  -c, --config <FILE>", "The pyproject.toml or repos.yaml to use"};
// Replaced by a separate row on the git-aggregate pages, where `-j` counts repositories and shows
// a default of 1.
constexpr Row kJobs{"  -j, --jobs <N>", "Override the number of parallel jobs"};
constexpr Row kOffline{"      --offline", "Serve forge and index data from the cache only"};
constexpr Row kFresh{"      --fresh", "Ignore cached data; refresh everything before answering"};
constexpr Row kNoRefresh{"      --no-refresh", "Use cached data even when stale"};
constexpr Row kRefreshIndex{"      --refresh-index",
                            "Rebuild the addon index for the series involved"};
constexpr Row kJson{"      --json", "Machine-readable output on stdout"};
// The three dots mark a repeatable flag and belong to the left column, so they count towards its
// width.
constexpr Row kVerbose{"  -v, --verbose...", "Increase log verbosity (repeatable)"};
constexpr Row kQuiet{"  -q, --quiet", "Errors only"};
// For pages whose short and long forms are the same, as with import, status and promote. The two
// rows after this one serve commands with two different pages, so the choice among the three must
// match whether a long page exists.
constexpr Row kHelp{"  -h, --help", "Print help"};
// For the short page of a command that also has a longer one, here verdict add, dashboard and
// git-aggregate.
constexpr Row kHelpMore{"  -h, --help", "Print help (see more with '--help')"};
// For the long page, pointing back to the short one. A command that uses this row on its long page
// uses the "see more" row on its short page.
constexpr Row kHelpSummary{"  -h, --help", "Print help (see a summary with '-h')"};
constexpr Row kVersion{"  -V, --version", "Print version"};

// A short-page section: every help part starts at `column`.
std::string short_section(std::string_view heading, std::initializer_list<Row> rows,
                          std::size_t column) {
    // The heading comes in without its colon. The colon and line feed are added here, so "Options"
    // becomes the line `Options:`.
    std::string text(heading);
    text += ":\n";
    bool first = true;
    for (const Row& row : rows) {
        // The line feed goes before every row but the first, so the section ends without one.
        // page() relies on that when it adds the blank line between sections and the final line
        // feed.
        if (!first) text += '\n';
        first = false;
        text += row.left;
        // Pads with blanks up to the column: `  -C, --project-dir <DIR>` has 25 characters, so
        // column 27 gives 2 blanks, and `  -q, --quiet` has 13 and gets 14. The comparison comes
        // first because the sizes are unsigned: for a left part as wide as the column or wider,
        // the subtraction would give zero or wrap to a huge count, so one blank is used instead.
        text.append(column > row.left.size() ? column - row.left.size() : 1, ' ');
        text += row.help;
    }
    // Callers pass the column by hand as the widest left part plus two. Adding a wider option
    // means raising that number, or the rows no longer line up with the printed page.
    return text;
}

// Long-page entries: each help part on the next line, indented by ten
// blanks, and one blank line between entries. Help parts that span lines
// carry their own indentation.
std::string long_entries(std::initializer_list<Row> rows) {
    std::string text;
    bool first = true;
    for (const Row& row : rows) {
        // The first line feed ends the previous help part and the second makes the blank line. As
        // in short_section, nothing follows the last entry, so the caller supplies the ending.
        if (!first) text += "\n\n";
        first = false;
        text += row.left;
        // The ten blanks are fixed and do not depend on the width of the left part, which is why
        // long pages need no column argument.
        text += "\n          ";
        text += row.help;
    }
    return text;
}

std::string long_section(std::string_view heading, std::initializer_list<Row> rows) {
    std::string text(heading);
    text += ":\n";
    // The entries are built by a separate function because the long page of verdict add needs them
    // without a heading, to continue a section that its prefix has already opened.
    text += long_entries(rows);
    return text;
}

// About, blank line, usage line, blank line, sections separated by one blank
// line, one final line feed.
std::string page(std::string_view about, std::string_view usage,
                 std::initializer_list<std::string> sections) {
    // The about text may itself contain blank lines. The root's long page passes two paragraphs in
    // this argument.
    std::string text(about);
    text += "\n\n";
    text += usage;
    text += "\n\n";
    bool first = true;
    for (const std::string& section : sections) {
        // Each section must arrive without a trailing line feed. One that brought its own would
        // leave an extra empty line here and break the exact comparison.
        if (!first) text += "\n\n";
        first = false;
        text += section;
    }
    // Ends the last section's last line, so that the text equals the whole output of the program
    // and not just its visible part.
    text += '\n';
    return text;
}

// The root's "Commands" section, taken from its documented short page.
std::string root_commands_section() {
    // Cutting the list out of the short page keeps one copy of it, so a new or renamed command is
    // edited in a single place for both root pages.
    std::string_view page_text = kRootShortPage;
    // The match begins at the heading itself, so the heading stays in the result, as it does in
    // what short_section and long_section return. The marker has to remain in the page: with npos
    // as the start, substr throws while the constants below are being initialized.
    auto begin = page_text.find("Commands:\n");
    // The search text starts with the two line feeds before the next heading, so the cut ends
    // right after the last command's help. page() then puts the blank line back.
    auto end = page_text.find("\n\nOptions:\n");
    return std::string(page_text.substr(begin, end - begin));
}

// Shared by commands with no options of their own. It must stay above the pages that use it, since
// strings at namespace scope in one source file are initialized in the order of their definitions,
// and a page built earlier would read a string that does not exist yet.
const std::string kGlobalsOnlyShort =
    short_section("Options",
                  {kProjectDir, kConfig, kJobs, kOffline, kFresh, kNoRefresh, kRefreshIndex, kJson,
                   kVerbose, kQuiet, kHelp, kVersion},
                  27);

// Differs from the short page in three ways: the about ends in a full stop and gains a paragraph,
// each option's help moves to its own line, and the help flag's text points to `-h`. The command
// list keeps its one-line form.
const std::string kRootLongPage = page(
    "Tarn-native workspace manager for Odoo projects.\n\nAggregates pull requests, locks and "
    "vaults every commit, ports fixes across Odoo series and promotes exact pins between "
    "environments, with pyproject.toml [tool.zor] as the single source of truth.",
    "Usage: zor [OPTIONS] <COMMAND>",
    {root_commands_section(),
     long_section("Options", {kProjectDir, kConfig, kJobs, kOffline, kFresh, kNoRefresh,
                              kRefreshIndex, kJson, kVerbose, kQuiet, kHelpSummary, kVersion})});

// Own options alternate with the first global ones: `--kind` after `-C`, `--reason` after `-c`,
// `--scope` after `-j`, `--until` after `--offline`. The rows have to be listed in that printed
// order, as nothing here sorts them. The arguments use column 8 because `  <ID>` has 6 characters,
// and each section is aligned on its own.
const std::string kVerdictAddShortPage =
    page("Record a verdict or mute",
         "Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>",
         {short_section("Arguments",
                        {{"  <ID>", "Suggestion or change id, as shown by `zor dashboard`"}}, 8),
          short_section(
              "Options",
              {kProjectDir,
               {"      --kind <KIND>",
                "Kind of verdict [possible values: not-applicable, not-needed, superseded, "
                "already-present, declined, not-wanted, deferred]"},
               kConfig,
               {"      --reason <REASON>", "Why; mandatory"},
               kJobs,
               {"      --scope <SCOPE>",
                "Scope; the default depends on the kind [possible values: environment, project, "
                "organisation]"},
               kOffline,
               {"      --until <DATE>", "Expiry date (YYYY-MM-DD) for deferred verdicts"},
               kFresh,
               kNoRefresh,
               kRefreshIndex,
               kJson,
               kVerbose,
               kQuiet,
               kHelpMore,
               kVersion},
              27)});

// The beginning above, then the entries after --config.
const std::string kVerdictAddLongPage =
    std::string(kVerdictAddLongPrefix) + "\n" +
    long_entries({{"      --reason <REASON>", "Why; mandatory"},
                  kJobs,
                  {"      --scope <SCOPE>",
                   "Scope; the default depends on the kind\n"
                   "\n"
                   "          Possible values:\n"
                   "          - environment:  One environment of this project\n"
                   "          - project:      Every environment of this project\n"
                   "          - organisation: Every project of the organisation"},
                  kOffline,
                  {"      --until <DATE>", "Expiry date (YYYY-MM-DD) for deferred verdicts"},
                  kFresh,
                  kNoRefresh,
                  kRefreshIndex,
                  kJson,
                  kVerbose,
                  kQuiet,
                  kHelpSummary,
                  kVersion}) +
    "\n";

// The short form puts everything about `--format` on one line, with the default bracket before the
// possible values. The long form lists the values first and the default last, so the two texts
// cannot share a row.
const std::string kDashboardShortPage = page(
    "One combined view of pinned PRs, upstream changes, ports, updates and drift",
    "Usage: zor dashboard [OPTIONS]",
    {short_section("Options",
                   {kProjectDir,
                    {"      --format <FORMAT>",
                     "Output format (`--json` overrides it) [default: table] [possible values: "
                     "table, tui, markdown]"},
                    kConfig,
                    {"      --env <ENV>", "Environment to show; defaults to all"},
                    kJobs,
                    kOffline,
                    kFresh,
                    kNoRefresh,
                    kRefreshIndex,
                    kJson,
                    kVerbose,
                    kQuiet,
                    kHelpMore,
                    kVersion},
                   27)});

// The possible values of --format come after a blank line; the line before
// the default bracket holds the ten blanks of the indent.
const std::string kDashboardLongPage = page(
    "One combined view of pinned PRs, upstream changes, ports, updates and drift",
    "Usage: zor dashboard [OPTIONS]",
    {long_section("Options", {kProjectDir,
                              {"      --format <FORMAT>",
                               "Output format (`--json` overrides it)\n"
                               "\n"
                               "          Possible values:\n"
                               "          - table:    Terminal table\n"
                               "          - tui:      Interactive terminal UI\n"
                               "          - markdown: Markdown, as used for the dashboard issue\n"
                               "          \n"
                               "          [default: table]"},
                              kConfig,
                              {"      --env <ENV>", "Environment to show; defaults to all"},
                              kJobs,
                              kOffline,
                              kFresh,
                              kNoRefresh,
                              kRefreshIndex,
                              kJson,
                              kVerbose,
                              kQuiet,
                              kHelpSummary,
                              kVersion})});

// Column 10 is the 8 characters of `  [FILE]` plus two blanks. The positional stands in square
// brackets in the usage line too, because it may be left out.
const std::string kImportPage = page(
    "Convert repos.yaml (and addons.yaml) into [tool.zor]", "Usage: zor import [OPTIONS] [FILE]",
    {short_section("Arguments", {{"  [FILE]", "The repos.yaml to convert [default: repos.yaml]"}},
                   10),
     short_section(
         "Options",
         {kProjectDir,
          {"      --write", "Write the result into pyproject.toml instead of printing it"},
          kConfig,
          kJobs,
          kOffline,
          kFresh,
          kNoRefresh,
          kRefreshIndex,
          kJson,
          kVerbose,
          kQuiet,
          kHelp,
          kVersion},
         27)});

// The drop-in's options interleave with the seven copied global options; the
// widest left column is --log-level <LOG_LEVEL>, so help starts at column 31.
const std::string kGitAggregateShortPage = page(
    "Run the gitaggregate-compatible drop-in (same as `repoweave`)",
    "Usage: zor git-aggregate [OPTIONS] [ACTION]",
    {short_section("Arguments",
                   {{"  [ACTION]",
                     "Action to run [default: aggregate] [possible values: aggregate, "
                     "show-closed-prs, show-all-prs]"}},
                   12),
     short_section(
         "Options",
         {{"  -c, --config <FILE>", "Path to the repositories file [default: repos.yaml]"},
          kProjectDir,
          {"  -j, --jobs <N>", "Number of repositories to process in parallel [default: 1]"},
          {"  -d, --dirmatch <GLOB>", "Only process target directories matching this glob"},
          kOffline,
          {"  -p, --push", "Push each aggregated target branch to its remote"},
          {"      --expand-env", "Expand `$VAR` and `${VAR}` in the repositories file"},
          kFresh,
          {"  -e, --env-file <FILE>", "Load environment variables from FILE before expanding"},
          kNoRefresh,
          {"  -f, --force", "Discard local changes in the target directories"},
          kRefreshIndex,
          {"      --log-level <LOG_LEVEL>",
           "Logging verbosity [default: info] [possible values: debug, info, warning, error]"},
          {"      --no-color", "Disable colored output (also honors `NO_COLOR`)"},
          kVerbose,
          {"      --allow-shell", "Allow `shell_command_after` entries to run (off by default)"},
          kQuiet,
          {"      --lock <FILE>", "Write a reproducible lockfile with the resolved commits"},
          {"      --mergiraf", "Use mergiraf for syntax-aware conflict resolution"},
          {"      --json", "Machine-readable output on stdout"},
          kHelpMore,
          kVersion},
         31)});

// Where an entry has a default, the line before the bracket holds ten blanks, even with no list of
// values, as in `-c` and `-j`. The line before "Possible values:" is truly empty. The comparison
// is exact, so an editor that strips trailing blanks from these strings would break the tests. The
// rows keep the order of the short page.
const std::string kGitAggregateLongPage = page(
    "Run the gitaggregate-compatible drop-in (same as `repoweave`)",
    "Usage: zor git-aggregate [OPTIONS] [ACTION]",
    {long_section(
         "Arguments",
         {{"  [ACTION]",
           "Action to run\n"
           "\n"
           "          Possible values:\n"
           "          - aggregate:       Fetch and merge the configured branches and pull requests\n"
           "          - show-closed-prs: List pull requests in the configuration that are closed or merged\n"
           "          - show-all-prs:    List every pull request in the configuration with its state\n"
           "          \n"
           "          [default: aggregate]"}}),
     long_section(
         "Options",
         {{"  -c, --config <FILE>",
           "Path to the repositories file\n          \n          [default: repos.yaml]"},
          kProjectDir,
          {"  -j, --jobs <N>",
           "Number of repositories to process in parallel\n          \n          [default: 1]"},
          {"  -d, --dirmatch <GLOB>", "Only process target directories matching this glob"},
          kOffline,
          {"  -p, --push", "Push each aggregated target branch to its remote"},
          {"      --expand-env", "Expand `$VAR` and `${VAR}` in the repositories file"},
          kFresh,
          {"  -e, --env-file <FILE>", "Load environment variables from FILE before expanding"},
          kNoRefresh,
          {"  -f, --force", "Discard local changes in the target directories"},
          kRefreshIndex,
          {"      --log-level <LOG_LEVEL>",
           "Logging verbosity\n"
           "\n"
           "          Possible values:\n"
           "          - debug:   Everything, including fetch and merge details\n"
           "          - info:    Progress per repository\n"
           "          - warning: Warnings and errors\n"
           "          - error:   Errors only\n"
           "          \n"
           "          [default: info]"},
          {"      --no-color", "Disable colored output (also honors `NO_COLOR`)"},
          kVerbose,
          {"      --allow-shell", "Allow `shell_command_after` entries to run (off by default)"},
          kQuiet,
          {"      --lock <FILE>", "Write a reproducible lockfile with the resolved commits"},
          {"      --mergiraf", "Use mergiraf for syntax-aware conflict resolution"},
          {"      --json", "Machine-readable output on stdout"},
          kHelpSummary,
          kVersion})});

// The shells carry no help texts, so both lengths list them inline.
const std::string kCompletionsPage =
    page("Print shell completions", "Usage: zor completions [OPTIONS] <SHELL>",
         {short_section("Arguments",
                        {{"  <SHELL>",
                          "Shell to generate completions for [possible values: bash, elvish, fish, "
                          "powershell, zsh]"}},
                        11),
          kGlobalsOnlyShort});

// The automatic help subcommand has one positional and no flags at all.
const std::string kHelpHelpPage = page(
    "Print this message or the help of the given subcommand(s)", "Usage: zor help [COMMAND]...",
    {short_section("Arguments", {{"  [COMMAND]...", "Print help for the subcommand(s)"}}, 16)});

// `upstream` is the widest command name here: two blanks and 8 letters make 10, and two more give
// column 12. The same text is expected for `-h`, for `help verdict` and, on standard error, for
// the command given alone.
const std::string kVerdictPage = page(
    "Record, list, revoke and share decisions about upstream changes",
    "Usage: zor verdict [OPTIONS] <COMMAND>",
    {short_section("Commands",
                   {{"  add", "Record a verdict or mute"},
                    {"  list", "List verdicts and mutes"},
                    {"  show", "Show one verdict"},
                    {"  revoke", "Revoke a verdict (recorded, never deleted)"},
                    {"  upstream", "Propose a verdict upstream as an oca-port blacklist entry"},
                    {"  sync", "Pull and push the private verdict repository"},
                    {"  help", "Print this message or the help of the given subcommand(s)"}},
                   12),
     kGlobalsOnlyShort});

// `  uninstall` has 11 characters, hence column 13. The `help` row is written out by hand in these
// lists and comes last.
const std::string kDaemonPage =
    page("Run sync continuously or install it as a user-level scheduled job",
         "Usage: zor daemon [OPTIONS] <COMMAND>",
         {short_section("Commands",
                        {{"  install", "Install the user-level scheduled sync job"},
                         {"  uninstall", "Remove the scheduled sync job"},
                         {"  run", "Run the sync loop in the foreground"},
                         {"  status", "Show the scheduled job and last sync"},
                         {"  help", "Print this message or the help of the given subcommand(s)"}},
                        13),
          kGlobalsOnlyShort});

// The status page; the alias never shows in its usage.
const std::string kStatusPage = page("Aggregation and upstream status per merge and package",
                                     "Usage: zor status [OPTIONS]", {kGlobalsOnlyShort});

// promote's own options interleave with the global ones by display order,
// ties broken by key: --from (2, "from") comes before -j (2, "j0").
const std::string kPromotePage = page(
    "Copy exact pins (and optionally code) of modules or a feature between environments",
    "Usage: zor promote [OPTIONS] [MODULES]...",
    {short_section("Arguments",
                   {{"  [MODULES]...", "Modules to promote, with their dependency closure"}}, 16),
     short_section(
         "Options",
         {kProjectDir,
          {"      --feature <NAME>", "Promote a feature set from [tool.zor.features]"},
          kConfig,
          {"      --search <TEXT>", "Find modules by functional description and show candidates"},
          {"      --from <ENV>", "Source environment"},
          kJobs,
          kOffline,
          {"      --to <ENV>", "Target environment"},
          kFresh,
          {"      --with-code", "Also promote code by patch-id"},
          kNoRefresh,
          {"      --no-with-odoo", "Do not promote the Odoo core revision"},
          {"      --dry-run", "Show the plan without changing anything"},
          kRefreshIndex,
          kJson,
          {"      --yes", "Apply without confirmation"},
          kVerbose,
          kQuiet,
          kHelp,
          kVersion},
         27)});

// Both names, `run` and `help`, fit before column 8, which is the 6 characters of `  help` plus
// two.
const std::string kBotPage =
    page("Upstream dashboard issue and actionable PRs (nightly CI)",
         "Usage: zor bot [OPTIONS] <COMMAND>",
         {short_section("Commands",
                        {{"  run", "Update the dashboard issue and open actionable pull requests"},
                         {"  help", "Print this message or the help of the given subcommand(s)"}},
                        8),
          kGlobalsOnlyShort});

// `  <HOST>` has 8 characters, hence column 10. The backquotes in the help text are printed as
// they are.
const std::string kAuthLoginPage =
    page("Store a token for a forge host", "Usage: zor auth login [OPTIONS] <HOST>",
         {short_section("Arguments", {{"  <HOST>", "Forge host, for example `github.com`"}}, 10),
          kGlobalsOnlyShort});

// Two positionals share one section, each 5 characters wide with its blanks, hence column 7. They
// appear in the order in which the usage line takes them.
const std::string kEnvDiffPage =
    page("Compare the pins of two environments", "Usage: zor env diff [OPTIONS] <A> <B>",
         {short_section("Arguments",
                        {{"  <A>", "First environment"}, {"  <B>", "Second environment"}}, 7),
          kGlobalsOnlyShort});

// The page as a program started under another name shows it: the usage
// line takes the name, help texts that mention zor keep it.
std::string under_name(std::string_view page_text, std::string_view program) {
    // The blank at the end makes the match a whole word, so a longer program name that begins with
    // zor would not match.
    constexpr std::string_view usage = "Usage: zor ";
    std::string text(page_text);
    // find returns the first match, so one usage line is changed and other mentions, such as `zor
    // dashboard` in the help of `<ID>`, stay as they are.
    const std::size_t at = text.find(usage);
    // 7 is the length of "Usage: " and 3 that of "zor", so only the name is swapped: `Usage: zor
    // verdict add` becomes `Usage: zz verdict add`. The new name may have any length. A text
    // without the usage line is returned unchanged.
    if (at != std::string::npos) text.replace(at + 7, 3, program);
    return text;
}

// Empty on purpose: each fixture gives gtest a separate suite name, to which one table of cases is
// bound further down.
class HelpPage : public ::testing::TestWithParam<Case> {};

TEST_P(HelpPage, PrintsExactly) { expect_case(GetParam()); }

std::vector<Case> help_page_cases() {
    // The page constants are string views, which do not convert to std::string implicitly, so the
    // pages used by several rows are copied into strings once.
    std::string lock(kLockPage);
    std::string root(kRootShortPage);
    // Each row gives a name, the argument list, standard output, standard error and the exit
    // status. Help that is asked for expects the page on output with status 0, and a list command
    // given alone expects it on standard error with status 2. `help` followed by a path matches
    // `--help`, not `-h`. An empty argument list, `/x/..` and a name that is not UTF-8 still
    // expect the page that says `zor`.
    return {
        {"lock_short", {"zor", "lock", "-h"}, lock, "", 0},
        // lock has no long help, so both lengths are the same page
        {"lock_long", {"zor", "lock", "--help"}, lock, "", 0},
        {"help_lock", {"zor", "help", "lock"}, lock, "", 0},
        {"root_short", {"zor", "-h"}, root, "", 0},
        {"root_alone_on_stderr", {"zor"}, "", root, 2},
        {"no_arguments_at_all", {}, "", root, 2},
        {"program_dot_dot_alone", {"/x/.."}, "", root, 2},
        {"program_not_utf8_alone", {"\xff"}, "", root, 2},
        {"root_long", {"zor", "--help"}, kRootLongPage, "", 0},
        {"help_alone_is_root_long", {"zor", "help"}, kRootLongPage, "", 0},
        {"global_before_help", {"zor", "--json", "help"}, kRootLongPage, "", 0},
        // the help flag ends the parse before --frob is looked at
        {"help_before_unknown", {"zor", "--help", "--frob"}, kRootLongPage, "", 0},
        {"verdict_add_short", {"zor", "verdict", "add", "-h"}, kVerdictAddShortPage, "", 0},
        {"verdict_add_long", {"zor", "verdict", "add", "--help"}, kVerdictAddLongPage, "", 0},
        {"help_verdict_add", {"zor", "help", "verdict", "add"}, kVerdictAddLongPage, "", 0},
        {"verdict_help_add", {"zor", "verdict", "help", "add"}, kVerdictAddLongPage, "", 0},
        // missing required arguments do not stop the help flag
        {"verdict_add_partial_long",
         {"zor", "verdict", "add", "42", "--help"},
         kVerdictAddLongPage,
         "",
         0},
        {"dashboard_short", {"zor", "dashboard", "-h"}, kDashboardShortPage, "", 0},
        {"dashboard_long", {"zor", "dashboard", "--help"}, kDashboardLongPage, "", 0},
        {"import_short", {"zor", "import", "-h"}, kImportPage, "", 0},
        {"git_aggregate_short", {"zor", "git-aggregate", "-h"}, kGitAggregateShortPage, "", 0},
        {"git_aggregate_long", {"zor", "git-aggregate", "--help"}, kGitAggregateLongPage, "", 0},
        {"completions_short", {"zor", "completions", "-h"}, kCompletionsPage, "", 0},
        {"completions_long", {"zor", "completions", "--help"}, kCompletionsPage, "", 0},
        {"help_help", {"zor", "help", "help"}, kHelpHelpPage, "", 0},
        {"verdict_short", {"zor", "verdict", "-h"}, kVerdictPage, "", 0},
        {"help_verdict", {"zor", "help", "verdict"}, kVerdictPage, "", 0},
        {"verdict_alone_on_stderr", {"zor", "verdict"}, "", kVerdictPage, 2},
        {"daemon_alone_on_stderr", {"zor", "daemon"}, "", kDaemonPage, 2},
        {"track_short_is_status", {"zor", "track", "-h"}, kStatusPage, "", 0},
        {"help_track_is_status", {"zor", "help", "track"}, kStatusPage, "", 0},
        {"promote_short", {"zor", "promote", "-h"}, kPromotePage, "", 0},
        {"bot_short", {"zor", "bot", "-h"}, kBotPage, "", 0},
        {"bot_alone_on_stderr", {"zor", "bot"}, "", kBotPage, 2},
        {"auth_login_short", {"zor", "auth", "login", "-h"}, kAuthLoginPage, "", 0},
        {"env_diff_short", {"zor", "env", "diff", "-h"}, kEnvDiffPage, "", 0},
        // Started under another name.
        {"program_zz", {"zz", "-h"}, under_name(root, "zz"), "", 0},
        {"program_zz_verdict_add",
         {"zz", "verdict", "add", "-h"},
         under_name(kVerdictAddShortPage, "zz"),
         "",
         0},
        {"program_zz_help_walk",
         {"zz", "help", "verdict", "add"},
         under_name(kVerdictAddLongPage, "zz"),
         "",
         0},
    };
}

// CaseName turns a row into the last part of the test's name. gtest accepts letters, digits and
// underscores there and requires each name to be unique within the suite, so a new row needs a
// fresh name of that form.
INSTANTIATE_TEST_SUITE_P(Pages, HelpPage, ::testing::ValuesIn(help_page_cases()), CaseName{});

// ---- Usage lines of the pages not pinned whole -------------------------------------

// The usage line of a help page: the line after "Usage: " up to its end.
std::string usage_line_of(const std::string& page_text) {
    // The leading line feed ties the match to the start of a line, so the same word inside an
    // about or help text is not taken for the usage line.
    auto begin = page_text.find("\nUsage: ");
    // Without this check, npos plus 1 would wrap to 0 and the page's first line would be returned.
    // The fixed text makes the comparison fail with a readable reason instead.
    if (begin == std::string::npos) return "(no usage line)";
    // Steps over the matched line feed but keeps "Usage: ", which the expected strings contain as
    // well.
    begin += 1;
    auto end = page_text.find('\n', begin);
    // If no line feed follows, end is npos and the length is still larger than what remains, so
    // substr returns everything up to the end of the text.
    return page_text.substr(begin, end - begin);
}

// Holds no standard error text and no exit status, because the test expects an empty error stream
// and status 0 for every row.
struct UsageCase {
    std::string name;
    std::vector<std::string> argv;
    // The complete line, from "Usage: " to the last argument, without the line feed.
    std::string usage;
};

// gtest finds this overload through the type's namespace and uses it when it reports the parameter
// of a failed test. The argument list says more there than a dump of the struct's bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << describe_argv(c.argv); }

class UsageLine : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageLine, OfHelpPage) {
    const UsageCase& c = GetParam();
    // Adds the argument list to every failure reported while this scope is active, including those
    // raised inside the helper functions.
    SCOPED_TRACE("argv: " + describe_argv(c.argv));
    RunResult result = run_zor(c.argv);
    expect_clean_exit(result, 0);
    // Just the usage line is compared, so the about and option texts of these pages can change
    // without touching this table.
    EXPECT_EQ(usage_line_of(result.out), c.usage);
    EXPECT_EQ(result.err, "");
}

std::vector<UsageCase> usage_cases() {
    // Required options are spelled out between `[OPTIONS]` and the positionals. Their order
    // belongs to the command and is not alphabetical: `port addon` shows `--from` before `--to`,
    // `port sweep` the reverse. `[PATHS]...` may be absent or repeated, `[PACKAGE]` may be absent,
    // and `<SPEC>` must be given.
    return {
        {"upgrade", {"zor", "upgrade", "-h"}, "Usage: zor upgrade [OPTIONS] --target <SERIES>"},
        {"port_addon",
         {"zor", "port", "addon", "-h"},
         "Usage: zor port addon [OPTIONS] --from <SERIES> --to <SERIES> <ADDON>"},
        {"port_sweep",
         {"zor", "port", "sweep", "-h"},
         "Usage: zor port sweep [OPTIONS] --to <SERIES> --from <SERIES>"},
        {"lint", {"zor", "lint", "-h"}, "Usage: zor lint [OPTIONS] [PATHS]..."},
        {"verdict_upstream",
         {"zor", "verdict", "upstream", "-h"},
         "Usage: zor verdict upstream [OPTIONS] --public-reason <PUBLIC_REASON> <ID>"},
        {"dev", {"zor", "dev", "-h"}, "Usage: zor dev [OPTIONS] [PACKAGE]"},
        {"add", {"zor", "add", "-h"}, "Usage: zor add [OPTIONS] <SPEC>"},
        {"daemon_status", {"zor", "daemon", "status", "-h"}, "Usage: zor daemon status [OPTIONS]"},
    };
}

// The lambda takes the row's name as the test's name. CaseName is used for the tables of Case,
// while this table has another row type.
INSTANTIATE_TEST_SUITE_P(Commands, UsageLine, ::testing::ValuesIn(usage_cases()),
                         [](const auto& test_info) { return test_info.param.name; });

// ---- Every command of the tree -----------------------------------------------------

// A command of zor's tree, reached by its path of names.
struct TreeCase {
    std::string name;  // the path joined by '_', "zor" for the root
    // The names after `zor`, and empty for the root. argv_to puts the program name in front, so it
    // must not be stored here as well.
    std::vector<std::string> path;
    // Points at the tree's own description and does not own it. The tree therefore has to stay
    // alive until the tests have run, long after the vector of cases is built.
    const zor_tree::Command* command = nullptr;
};

// Prints the short label in place of gtest's default output for a struct, which would show raw
// bytes.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

// With false it returns every command of the tree, with true just those that hold subcommands. The
// two suites below differ in this argument, so a command added to the tree is tested without an
// edit here.
std::vector<TreeCase> tree_cases(bool lists_only) {
    std::vector<TreeCase> cases;
    for (const zor_tree::Placed& placed : zor_tree::every_command()) {
        // A command that is not a list does its work when called alone, so it has no place in the
        // tests of a bare list.
        if (lists_only && !placed.command->is_list()) continue;
        cases.push_back({zor_tree::label_of(placed.path),
                         std::vector<std::string>(placed.path.begin(), placed.path.end()),
                         placed.command});
    }
    return cases;
}

// "zor", the path, then the extra arguments.
std::vector<std::string> argv_to(const TreeCase& c, std::initializer_list<std::string> extra) {
    // For the path `verdict`, `add` and the extra `-h` the result is `zor verdict add -h`. For the
    // root the path adds nothing and the result is `zor -h`.
    std::vector<std::string> argv{"zor"};
    argv.insert(argv.end(), c.path.begin(), c.path.end());
    // The extra arguments come last, so a flag applies to the command at the end of the path and
    // not to one of its parents.
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
}

// The lines of the page's section `heading`, without the heading.
std::vector<std::string> section_lines(const std::string& page_text, std::string_view heading) {
    std::vector<std::string> found;
    // The line feed in front and the colon and line feed behind make the heading match as a whole
    // line, so the word "Commands" inside a help text is not found.
    const std::size_t start = page_text.find("\n" + std::string(heading) + ":\n");
    // A missing section gives an empty vector. The caller notices it when it compares the number
    // of lines.
    if (start == std::string::npos) return found;
    // The 3 stands for the line feed before the heading, the colon and the line feed after it. For
    // "Commands" that is 8 + 3 = 11 characters past the match, the first character of the first
    // row.
    std::size_t pos = start + heading.size() + 3;
    while (pos < page_text.size()) {
        const std::size_t end = page_text.find('\n', pos);
        // An empty line, where the next line feed is at pos itself, ends the section. A last line
        // without a line feed is not collected, so the loop counts on pages that end in one, as
        // page() builds them.
        if (end == pos || end == std::string::npos) break;
        found.push_back(page_text.substr(pos, end - pos));
        // Moves past the line feed, so every turn advances by at least one character and the loop
        // ends.
        pos = end + 1;
    }
    return found;
}

// Takes TreeCase rows from the tree instead of a handwritten table. Expected texts are derived
// from each command's description.
class EveryCommand : public ::testing::TestWithParam<TreeCase> {};

// Every command shows its about and then its usage line, named by the path
// that leads to it; every command of zor takes options.
TEST_P(EveryCommand, ShortPageBeginsWithItsAboutAndUsage) {
    const TreeCase& c = GetParam();
    const RunResult result = run_zor(argv_to(c, {"-h"}));
    expect_clean_exit(result, 0);
    // For `verdict add` the expected beginning is the about, a blank line and `Usage: zor verdict
    // add [OPTIONS]`. What follows differs from command to command and is left to the tables
    // above.
    std::string head(c.command->about);
    head += "\n\nUsage: zor";
    // Each name brings its own blank in front, so the root, with an empty path, gives `Usage: zor
    // [OPTIONS]` without a double blank.
    for (const std::string& name : c.path) head += " " + name;
    head += " [OPTIONS]";
    // Compares as many characters as the expected beginning has. substr stops at the end of a
    // shorter output, which then compares as unequal instead of throwing.
    EXPECT_EQ(result.out.substr(0, head.size()), head);
    EXPECT_EQ(result.err, "");
}

// The argument false keeps leaf commands, lists and the root alike.
INSTANTIATE_TEST_SUITE_P(Tree, EveryCommand, ::testing::ValuesIn(tree_cases(false)),
                         [](const auto& test_info) { return test_info.param.name; });

// A separate fixture is needed because a suite's parameters apply to all its tests, and this test
// makes sense for lists alone.
class EveryList : public ::testing::TestWithParam<TreeCase> {};

// A list reached with nothing more shows its short page, as `-h` prints it,
// on standard error. The page lists the subcommands in order, `help` last,
// each with its about and visible aliases, the abouts in one column.
TEST_P(EveryList, AloneShowsItsShortPageOnStandardError) {
    const TreeCase& c = GetParam();
    // This run serves as the reference text. Its exit status is not checked here because
    // EveryCommand already does so for the same arguments.
    const RunResult asked = run_zor(argv_to(c, {"-h"}));
    // The same path with nothing after it, which for the root is the bare `zor`.
    const RunResult alone = run_zor(argv_to(c, {}));
    expect_clean_exit(alone, 2);
    EXPECT_EQ(alone.out, "");
    // Shows that the two pages are equal but says nothing about their content. The checks from
    // here on read the page itself.
    EXPECT_EQ(alone.err, asked.out);

    // One expected row of the "Commands" section: the name as typed and the complete help part,
    // including any alias note.
    struct Listed {
        std::string name;
        std::string help;
    };
    // Filled in the order of the tree, so the comparison by index below also proves the order of
    // the printed rows.
    std::vector<Listed> listed;
    for (const zor_tree::Command& sub : c.command->subcommands) {
        std::string help(sub.about);
        // A command without aliases gets no bracket at all. For `status` with the alias `track`
        // the help ends in ` [alias: track]`. Two or more aliases switch to the plural and are
        // joined by a comma and a blank.
        if (!sub.aliases.empty()) {
            help += sub.aliases.size() == 1 ? " [alias: " : " [aliases: ";
            // The separator is put before each alias except the first, where the index is 0, so
            // none is left over before the closing bracket.
            for (std::size_t i = 0; i < sub.aliases.size(); ++i)
                help += (i ? ", " : "") + std::string(sub.aliases[i]);
            help += "]";
        }
        listed.push_back({std::string(sub.name), help});
    }
    // Appended by hand after the tree's own subcommands, because each list ends with this row.
    listed.push_back({"help", "Print this message or the help of the given subcommand(s)"});

    const std::vector<std::string> lines = section_lines(alone.err, "Commands");
    // An assertion that stops the test, since the loop uses one index for both vectors and would
    // otherwise read past the end of the shorter one. The page is printed to show which row is
    // missing or extra.
    ASSERT_EQ(lines.size(), listed.size()) << alone.err;
    std::size_t column = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The blank after the name closes the word: a row for a longer name with the same
        // beginning does not pass.
        const std::string name = "  " + listed[i].name + " ";
        EXPECT_TRUE(line.starts_with(name)) << line;
        // The blank in front of the help makes sure that at least one separates it from the name.
        EXPECT_TRUE(line.ends_with(" " + listed[i].help)) << line;
        // Finds the start of the help by counting back from the end of the line. For `status` on
        // the root page this is 17, two past the 15 characters of `  git-aggregate`, the widest
        // name.
        const std::size_t at = line.size() - listed[i].help.size();
        // The first character after the name that is not a blank must be where the help starts, so
        // nothing else may stand between them. For `status` the search starts at 9 and has to stop
        // at 17.
        EXPECT_EQ(line.find_first_not_of(' ', name.size()), at) << line;
        // The first row sets the column and the others must agree with it. The number itself is
        // not fixed, so a longer command name may shift the whole column without breaking this
        // test.
        if (i == 0) column = at;
        EXPECT_EQ(at, column) << line;
    }
}

// The argument true limits the rows to lists. The prefix Tree can be used twice because the
// fixture's name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Tree, EveryList, ::testing::ValuesIn(tree_cases(true)),
                         [](const auto& test_info) { return test_info.param.name; });

// ---- Version texts -------------------------------------------------------------------

class Version : public ::testing::TestWithParam<Case> {};

// Uses the same comparison as the help pages, so the line feed at the end of the version text is
// part of what is checked.
TEST_P(Version, PrintsExactly) { expect_case(GetParam()); }

std::vector<Case> version_cases() {
    // The name is built from the command's path joined by hyphens, as in `zor-verdict-add`, and
    // the short and long flags print the same line. An alias gives the command's real name, so
    // `track` prints `zor-status`. All rows expect standard output and status 0. The number is
    // repeated in each row, so a new version means changing them all.
    return {
        {"root_short", {"zor", "-V"}, "zor 0.0.1\n", "", 0},
        {"root_long", {"zor", "--version"}, "zor 0.0.1\n", "", 0},
        {"verdict_add", {"zor", "verdict", "add", "-V"}, "zor-verdict-add 0.0.1\n", "", 0},
        {"track_is_status", {"zor", "track", "-V"}, "zor-status 0.0.1\n", "", 0},
        {"git_aggregate",
         {"zor", "git-aggregate", "--version"},
         "zor-git-aggregate 0.0.1\n",
         "",
         0},
        {"lock", {"zor", "lock", "-V"}, "zor-lock 0.0.1\n", "", 0},
        {"daemon_status",
         {"zor", "daemon", "status", "--version"},
         "zor-daemon-status 0.0.1\n",
         "",
         0},
        // the version text never takes the program's file name
        {"program_zz", {"zz", "-V"}, "zor 0.0.1\n", "", 0},
        {"program_zz_lock", {"zz", "lock", "-V"}, "zor-lock 0.0.1\n", "", 0},
        {"program_path_zx",
         {"/usr/local/bin/zx", "verdict", "add", "--version"},
         "zor-verdict-add 0.0.1\n",
         "",
         0},
        // the version flag ends the parse before the missing arguments count
        {"before_missing_arguments",
         {"zor", "verdict", "add", "42", "-V"},
         "zor-verdict-add 0.0.1\n",
         "",
         0},
    };
}

// A row name such as `lock` only has to be unique within this table, so names used for the help
// pages, `root_short` among them, may appear here again.
INSTANTIATE_TEST_SUITE_P(Texts, Version, ::testing::ValuesIn(version_cases()), CaseName{});

}  // namespace
}  // namespace zor_e2e
