// The names of zor's command tree that the completion scripts offer, written
// out by hand from the command tree (not taken from zor or from any script),
// and the candidate sets that follow from them.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zor_shells::tree {

using Names = std::set<std::string>;

// A value of a value list with its help text.
struct Value {
    std::string name;
    std::string help;
};
using Values = std::vector<Value>;

inline Names names(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) all.insert(part.begin(), part.end());
    return all;
}

inline Names names_of(const Values& values) {
    Names all;
    for (const Value& value : values) all.insert(value.name);
    return all;
}

// Only the names that start with the prefix.
inline Names starting_with(const Names& all, const std::string& prefix) {
    Names some;
    for (const std::string& name : all)
        if (name.compare(0, prefix.size(), prefix) == 0) some.insert(name);
    return some;
}

// The names without the ones given.
inline Names without(Names all, const Names& gone) {
    for (const std::string& name : gone) all.erase(name);
    return all;
}

// The thirty subcommands of zor.
inline const Names kSubcommands = {
    "aggregate", "lock",    "vendor",  "build",      "verify",        "dev",
    "add",       "drop",    "import",  "export",     "git-aggregate", "dashboard",
    "status",    "suggest", "verdict", "check-deps", "sniff",         "stats",
    "upgrade",   "port",    "promote", "env",        "bot",           "sync",
    "daemon",    "cache",   "lint",    "doctor",     "auth",          "completions",
};
inline const Names kAlias = {"track"};
inline const Names kHelp = {"help"};

// The ten global options, which every command but the help tree accepts.
inline const Names kGlobalShort = {"-C", "-c", "-j", "-v", "-q"};
inline const Names kGlobalLong = {
    "--project-dir", "--config",        "--jobs", "--offline", "--fresh",
    "--no-refresh",  "--refresh-index", "--json", "--verbose", "--quiet",
};
// The help and version flags of every command but the help tree.
inline const Names kBuiltinShort = {"-h", "-V"};
inline const Names kBuiltinLong = {"--help", "--version"};

// Every option spelling of a command: its own, the global ones, help and version.
inline Names options_of(const Names& own = {}) {
    return names({own, kGlobalShort, kGlobalLong, kBuiltinShort, kBuiltinLong});
}
inline const Names kRootOptions = options_of();

inline const Names kVerdictSubcommands = {"add", "list", "show", "revoke", "upstream", "sync"};
inline const Names kLockOwn = {"--check", "--update", "--auto-update"};
inline const Names kVerdictAddOwn = {"--kind", "--reason", "--scope", "--until"};
inline const Names kDashboardOwn = {"--format", "--env"};
// The drop-in's own options under git-aggregate; its -c, -j and --json stand
// in place of the global ones, which spell the same.
inline const Names kDropInOwn = {
    "-c",         "--config",      "-j",     "--jobs",     "-d",     "--dirmatch", "-p",
    "--push",     "--expand-env",  "-e",     "--env-file", "-f",     "--force",    "--log-level",
    "--no-color", "--allow-shell", "--lock", "--mergiraf", "--json",
};

// The value lists.
inline const Values kKinds = {
    {"not-applicable", "The change does not apply to the target series"},
    {"not-needed", "The change is not needed on the target series"},
    {"superseded", "Superseded by another change"},
    {"already-present", "Already present on the target, possibly by another route"},
    {"declined", "Declined for this project"},
    {"not-wanted", "Not wanted in this project"},
    {"deferred", "Review later; re-checked on expiry and on target code changes"},
};
inline const Values kFormats = {
    {"table", "Terminal table"},
    {"tui", "Interactive terminal UI"},
    {"markdown", "Markdown, as used for the dashboard issue"},
};
inline const Names kShells = {"bash", "elvish", "fish", "powershell", "zsh"};
inline const Values kActions = {
    {"aggregate", "Fetch and merge the configured branches and pull requests"},
    {"show-closed-prs", "List pull requests in the configuration that are closed or merged"},
    {"show-all-prs", "List every pull request in the configuration with its state"},
};
inline const Values kLogLevels = {
    {"debug", "Everything, including fetch and merge details"},
    {"info", "Progress per repository"},
    {"warning", "Warnings and errors"},
    {"error", "Errors only"},
};

// About texts, where a shell shows them beside the names.
inline const Values kVerdictAbouts = {
    {"add", "Record a verdict or mute"},
    {"list", "List verdicts and mutes"},
    {"show", "Show one verdict"},
    {"revoke", "Revoke a verdict (recorded, never deleted)"},
    {"upstream", "Propose a verdict upstream as an oca-port blacklist entry"},
    {"sync", "Pull and push the private verdict repository"},
};
inline const Values kPortAbouts = {
    {"pr", "Port one pull request to another series"},
    {"addon", "Port an addon's missing commits from another series"},
    {"sweep", "Sweep every addon of a repository against older series (maintainer mode)"},
};
inline const Value kHelpAbout = {"help",
                                 "Print this message or the help of the given subcommand(s)"};

inline Values with(Values values, std::initializer_list<Value> more) {
    values.insert(values.end(), more);
    return values;
}

}  // namespace zor_shells::tree
