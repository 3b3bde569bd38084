/*
 * Builds the expected tree once, from a table of rows made by small helpers, and answers queries
 * over that single static object. Lookups go name by name from the root, and the walks hand out
 * pointers and views into the tree instead of copying commands. The order of the rows counts: it
 * decides positions, the order of name lists and which subcommand stands in for a list in a
 * minimal command line. A failed lookup records a test failure and still returns a value, so the
 * calling test runs on.
 */
#include "zor_tree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/commands.hpp"
#include "cli/records.hpp"
#include "cmdline/record.hpp"
#include "lib/drop_in_cli.hpp"

namespace zor_tree {

namespace {

// A command whose arguments fill `Record`, named `group` when it has fields.
template <class Record>
Command command(std::string_view name, std::string_view group, std::string_view about,
                std::optional<int> phase = std::nullopt) {
    // The row's args are a span over the record's declared arguments, so the row doesn't own them
    // and they must outlive the tree. For a type that is no DeclaredRecord the branch is dropped
    // at compile time, record_args is not instantiated for it, and args stays empty.
    Command row{.name = name, .about = about, .phase = phase, .group = group};
    if constexpr (cmdline::DeclaredRecord<Record>) row.args = cmdline::record_args<Record>;
    return row;
}

// A command without arguments of its own.
Command plain(std::string_view name, std::string_view about,
              std::optional<int> phase = std::nullopt) {
    return {.name = name, .about = about, .phase = phase};
}

// A command that holds a list of subcommands.
Command list(std::string_view name, std::string_view about, std::optional<int> phase,
             std::vector<Command> subcommands) {
    return {.name = name, .about = about, .phase = phase, .subcommands = std::move(subcommands)};
}

// Wraps a finished row, so that the other helpers need no alias parameter. The row is taken by
// value and handed back changed.
Command aliased(Command row, std::vector<std::string_view> aliases) {
    row.aliases = std::move(aliases);
    return row;
}

using namespace zor;

// Names and texts are views of string literals, which live as long as the program, so the rows may
// keep them without copies. Nested rows leave out the phase, since it belongs to top-level
// commands.
Command make_root() {
    Command root =
        command<GlobalArgs>("zor", "GlobalArgs", "Tarn-native workspace manager for Odoo projects");
    // Keep the rows in the product's order. The first row of each list has a second role:
    // minimal_line picks it when a path ends at a list, so moving another row to the front changes
    // the command lines that tests run.
    root.subcommands = {
        command<AggregateArgs>("aggregate", "AggregateArgs",
                               "Fetch and merge the configured PRs and branches", 3),
        command<LockArgs>("lock", "LockArgs",
                          "Resolve every merge and package to a SHA, vault it, write zor.lock", 4),
        command<VendorArgs>("vendor", "VendorArgs",
                            "Install the locked packages into the addon directories; write the "
                            "platform requirements",
                            5),
        command<BuildArgs>("build", "BuildArgs",
                           "Build (and publish) wheels of aggregated, unmerged and private addons",
                           5),
        command<VerifyArgs>("verify", "VerifyArgs",
                            "Check that the working tree, lockfiles, vendored content or installed "
                            "wheels match",
                            4),
        command<DevArgs>("dev", "DevArgs",
                         "Prepare a local development workspace, or develop one package", 6),
        command<SpecArgs>("add", "SpecArgs", "Add a repository, merge or package to pyproject.toml",
                          1),
        command<SpecArgs>("drop", "SpecArgs",
                          "Remove a merge or package from pyproject.toml and zor.lock", 1),
        command<ImportArgs>("import", "ImportArgs",
                            "Convert repos.yaml (and addons.yaml) into [tool.zor]", 1),
        plain("export", "Write repos.yaml / addons.yaml from [tool.zor]", 1),
        command<repoweave::DropInCli>(
            "git-aggregate", "Cli", "Run the gitaggregate-compatible drop-in (same as `repoweave`)",
            3),
        command<DashboardArgs>(
            "dashboard", "DashboardArgs",
            "One combined view of pinned PRs, upstream changes, ports, updates and drift", 7),
        aliased(plain("status", "Aggregation and upstream status per merge and package", 7),
                {"track"}),
        command<SuggestArgs>("suggest", "SuggestArgs",
                             "Upstream changes on other series that touch your modules", 7),
        list("verdict", "Record, list, revoke and share decisions about upstream changes", 7,
             {
                 command<VerdictAdd>("add", "Add", "Record a verdict or mute"),
                 plain("list", "List verdicts and mutes"),
                 command<VerdictShow>("show", "Show", "Show one verdict"),
                 command<VerdictRevoke>("revoke", "Revoke",
                                        "Revoke a verdict (recorded, never deleted)"),
                 command<VerdictUpstream>(
                     "upstream", "Upstream",
                     "Propose a verdict upstream as an oca-port blacklist entry"),
                 plain("sync", "Pull and push the private verdict repository"),
             }),
        plain("check-deps", "Compare __manifest__.py dependencies with pyproject.toml", 7),
        plain("sniff", "List database migration scripts introduced by merges", 5),
        plain("stats", "Lines of code per language", 5),
        command<UpgradeArgs>("upgrade", "UpgradeArgs",
                             "Module availability and code readiness for the next Odoo series", 7),
        list("port", "Port PRs or missing commits to another series; maintainer sweeps; blacklists",
             8,
             {
                 command<PortPr>("pr", "Pr", "Port one pull request to another series"),
                 command<PortAddon>("addon", "Addon",
                                    "Port an addon's missing commits from another series"),
                 command<PortSweep>(
                     "sweep", "Sweep",
                     "Sweep every addon of a repository against older series (maintainer mode)"),
             }),
        command<PromoteArgs>("promote", "PromoteArgs",
                             "Copy exact pins (and optionally code) of modules or a feature "
                             "between environments",
                             10),
        list("env", "Compare environments", 10,
             {command<EnvDiff>("diff", "Diff", "Compare the pins of two environments")}),
        list("bot", "Upstream dashboard issue and actionable PRs (nightly CI)", 11,
             {command<BotRun>("run", "Run",
                              "Update the dashboard issue and open actionable pull requests")}),
        plain("sync", "Prefetch repositories, PR refs, index metadata and wheels into the cache",
              6),
        list("daemon", "Run sync continuously or install it as a user-level scheduled job", 6,
             {
                 plain("install", "Install the user-level scheduled sync job"),
                 plain("uninstall", "Remove the scheduled sync job"),
                 plain("run", "Run the sync loop in the foreground"),
                 plain("status", "Show the scheduled job and last sync"),
             }),
        list("cache", "Inspect and garbage-collect the shared cache", 6,
             {
                 plain("info", "Show cache location, size and freshness"),
                 plain("gc", "Remove least recently used data above the configured size"),
             }),
        command<LintArgs>("lint", "LintArgs", "Odoo-specific lint checks with project context", 9),
        plain("doctor", "Check the local setup: git, mergiraf, uv, tokens, cache, vault protection",
              6),
        list("auth", "Store or remove forge tokens in the OS keyring", 6,
             {
                 command<AuthLogin>("login", "Login", "Store a token for a forge host"),
                 command<AuthLogout>("logout", "Logout", "Remove the token for a forge host"),
                 plain("status", "Show which token source is used per host"),
             }),
        command<CompletionsArgs>("completions", "CompletionsArgs", "Print shell completions"),
    };
    return root;
}

// Visits a command before its subcommands, in table order. The path is one shared buffer: each
// Placed copies its current state, and the push and pop around the recursion restore it for the
// next sibling. The stored pointer refers into the tree passed in, so it stays good only while
// that tree exists unchanged; every_command passes the static one.
void collect(const Command& command, std::vector<std::string_view>& path,
             std::vector<Placed>& all) {
    all.push_back({path, &command});
    for (const Command& sub : command.subcommands) {
        path.push_back(sub.name);
        collect(sub, path, all);
        path.pop_back();
    }
}

// An argument required unless another is present counts as required, because minimal_line doesn't
// look whether the other one is on the line.
bool is_required(const cmdline::Arg& arg) {
    return arg.required || !arg.required_unless_present.empty();
}

// The value list is asked first, because an argument with a list accepts only names from it; its
// first name is taken, so the list must not be empty. An unsigned integer gets "1", since "x"
// would not parse as a number, and everything else gets "x".
std::string some_value(const cmdline::Arg& arg) {
    if (arg.list != nullptr) return std::string(arg.list->values.front().name);
    if (arg.kind == cmdline::ValueKind::unsigned_integer) return "1";
    return "x";
}

// A required option adds two words, its long spelling and a value, while a positional adds the
// value alone. This relies on each required option having a long name and taking a value: without
// a long name the first word would be a bare "--".
void append_required(const Command& command, std::vector<std::string>& line) {
    for (const cmdline::Arg& arg : command.args) {
        if (!is_required(arg)) continue;
        if (!arg.is_positional()) line.push_back("--" + std::string(arg.long_name));
        line.push_back(some_value(arg));
    }
}

}  // namespace

// Looks one level down only. The pointer refers into the subcommands vector, so it holds until
// that vector changes or is destroyed.
const Command* Command::find(std::string_view sub_name) const {
    for (const Command& sub : subcommands)
        if (sub.name == sub_name) return &sub;
    return nullptr;
}

std::size_t Command::position_of(std::string_view sub_name) const {
    for (std::size_t i = 0; i < subcommands.size(); ++i)
        if (subcommands[i].name == sub_name) return i;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value must
    // follow. The size is one past the last position and equals no real one; a caller must not
    // index with it.
    ADD_FAILURE() << "the expected tree has no subcommand " << sub_name << " below " << name;
    return subcommands.size();
}

const Command& root() {
    // Built on the first call and kept to the end of the program. Every caller gets the same
    // object, which is why pointers and references from find, at and every_command can be kept by
    // tests.
    static const Command tree = make_root();
    return tree;
}

// Goes down one level per name, so {"verdict", "add"} finds the nested add and not the top-level
// one. Aliases don't match: {"track"} fails, {"status"} succeeds.
const Command& at(const std::vector<std::string_view>& path) {
    const Command* command = &root();
    for (std::string_view name : path) {
        command = command->find(name);
        if (command == nullptr) {
            ADD_FAILURE() << "the expected tree has no command " << name;
            // A reference needs an object to refer to, so the root serves after the failure is
            // recorded.
            return root();
        }
    }
    return *command;
}

// The first entry is the root with an empty path; the verdict list comes with path {"verdict"},
// directly followed by {"verdict", "add"}.
std::vector<Placed> every_command() {
    std::vector<Placed> all;
    std::vector<std::string_view> path;
    collect(root(), path, all);
    return all;
}

std::vector<std::string_view> names_of(const Command& list) {
    std::vector<std::string_view> names;
    for (const Command& sub : list.subcommands) names.push_back(sub.name);
    return names;
}

// Around the aliased row the root's result reads "status", "track", "suggest".
std::vector<std::string_view> names_with_aliases(const Command& list) {
    std::vector<std::string_view> names;
    for (const Command& sub : list.subcommands) {
        names.push_back(sub.name);
        names.insert(names.end(), sub.aliases.begin(), sub.aliases.end());
    }
    // The table has no row for the automatic help, so it is added here, after all the others. A
    // command without subcommands would give just "help".
    names.push_back("help");
    return names;
}

std::span<const cmdline::Arg> global_args() { return root().args; }

std::vector<std::string> spellings(const cmdline::Arg& arg) {
    std::vector<std::string> all;
    // The braces make a string of two characters; with parentheses '-' would be taken as a count
    // and give 45 copies of the letter. The cast keeps a single char, so the short name has to be
    // ASCII.
    if (arg.short_name != 0) all.push_back(std::string{'-', static_cast<char>(arg.short_name)});
    if (!arg.long_name.empty()) all.push_back("--" + std::string(arg.long_name));
    return all;
}

// Works in two steps: the given path word by word, then down through first subcommands until a
// command that is no list. Required arguments follow the name of the command they belong to,
// before the next name. The root's own arguments are not looked at, as both steps start below it.
// For example, {"daemon"} gives "daemon", "install", and an empty path starts with "aggregate".
std::vector<std::string> minimal_line(const std::vector<std::string_view>& path) {
    std::vector<std::string> line;
    const Command* command = &root();
    for (std::string_view name : path) {
        command = command->find(name);
        if (command == nullptr) {
            ADD_FAILURE() << "the expected tree has no command " << name;
            // After an unknown name the words gathered so far are returned, which is not a
            // complete command line.
            return line;
        }
        line.emplace_back(name);
        append_required(*command, line);
    }
    // A list requires one of its subcommands, so stopping at it would leave the line invalid.
    // is_list means that there is at least one, which makes front() valid here.
    while (command->is_list()) {
        command = &command->subcommands.front();
        line.emplace_back(command->name);
        append_required(*command, line);
    }
    return line;
}

// Test names in GoogleTest are made of letters, digits and underscores, hence the replaced
// hyphens. The result is not unique by construction: {"a-b"} and {"a", "b"} would both give "a_b",
// so keep that in mind when adding a command.
std::string label_of(const std::vector<std::string_view>& path) {
    if (path.empty()) return "zor";
    std::string label;
    for (std::string_view name : path) {
        if (!label.empty()) label += '_';
        label += name;
    }
    // Runs over the joined label, so hyphens within any name of the path are covered in one pass.
    for (char& c : label)
        if (c == '-') c = '_';
    return label;
}

const std::vector<std::string>& drop_in_line_with_every_argument() {
    static const std::vector<std::string> line = {"git-aggregate",
                                                  "show-closed-prs",
                                                  "-c",
                                                  "other.yaml",
                                                  "-j",
                                                  "8",
                                                  "-d",
                                                  "addons/*",
                                                  "-p",
                                                  "-e",
                                                  ".env",
                                                  "-f",
                                                  "--log-level",
                                                  "ERROR",
                                                  "--lock",
                                                  "zor.lock",
                                                  "--mergiraf",
                                                  "--json",
                                                  "--no-color",
                                                  "--allow-shell",
                                                  "--expand-env"};
    return line;
}

}  // namespace zor_tree
