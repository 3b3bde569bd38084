// The declarations of the zor command tree, checked after the build step has
// completed them, as the parser and the completion generators see them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/extract.hpp"
#include "cli/root.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "cmdline/parser.hpp"
#include "lib/drop_in_cli.hpp"
#include "lib/drop_in_lists.hpp"
#include "tree_check.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::Setting;
using cmdline::ValueKind;
using Names = std::vector<std::string_view>;

// A tree built the way the parse builds it: the root, then each command on
// the path when it is entered.
class ParsedTree : public ::testing::Test {
protected:
    ParsedTree() { cmdline::build_command(root, cmdline::BuildMode::for_parse); }

    Command& reach(const Names& path) {
        Command* command = &root;
        for (std::string_view name : path) {
            command = cmdline::build_subcommand(*command, name);
            if (command == nullptr) throw std::runtime_error("no subcommand " + std::string(name));
        }
        return *command;
    }

    const Arg& arg(const Names& path, std::string_view id) {
        const Arg* found = reach(path).find_arg(id);
        if (found == nullptr) throw std::runtime_error("no argument " + std::string(id));
        return *found;
    }

    Command root = zor::root_command();
};

Names ids_of(const Command& command) {
    Names ids;
    for (const Arg& a : command.args) ids.push_back(a.id);
    return ids;
}

std::vector<std::optional<unsigned>> display_orders_of(const Command& command) {
    std::vector<std::optional<unsigned>> orders;
    for (const Arg& a : command.args) orders.push_back(a.display_order);
    return orders;
}

Names names_of(std::span<const cmdline::Text> ids) { return Names(ids.begin(), ids.end()); }

Names names_of_commands(const Command& command) {
    Names names;
    for (const Command& sub : command.subcommands) names.push_back(sub.name);
    return names;
}

Names list_names(const cmdline::ValueList& list) {
    Names names;
    for (const cmdline::PossibleValue& v : list.values) names.push_back(v.name);
    return names;
}

// Visits every command of a fully built tree with its path ("zor verdict
// add"), leaving out the `help` subcommands and their help copies.
void visit_commands(const Command& command, const std::string& path,
                    const std::function<void(const Command&, const std::string&)>& visit) {
    visit(command, path);
    for (const Command& sub : command.subcommands)
        if (sub.name != "help") visit_commands(sub, path + " " + std::string(sub.name), visit);
}

Command full_tree() {
    Command root = zor::root_command();
    cmdline::build_command_tree(root);
    return root;
}

const Names global_ids = {"project_dir", "config",        "jobs", "offline", "fresh",
                          "no_refresh",  "refresh_index", "json", "verbose", "quiet"};

constexpr std::optional<unsigned> none = std::nullopt;

TEST_F(ParsedTree, RootListsTheThirtySubcommandsInOrderThenHelp) {
    const Names expected = {"aggregate",     "lock",      "vendor", "build",   "verify",
                            "dev",           "add",       "drop",   "import",  "export",
                            "git-aggregate", "dashboard", "status", "suggest", "verdict",
                            "check-deps",    "sniff",     "stats",  "upgrade", "port",
                            "promote",       "env",       "bot",    "sync",    "daemon",
                            "cache",         "lint",      "doctor", "auth",    "completions"};
    ASSERT_EQ(root.subcommands.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Command& sub = root.subcommands[i];
        EXPECT_EQ(sub.name, expected[i]);
        EXPECT_EQ(sub.display_order, 10 + i) << sub.name;
        if (sub.name == "status") {
            ASSERT_EQ(sub.aliases.size(), 1u);
            EXPECT_EQ(sub.aliases[0].name, "track");
            EXPECT_TRUE(sub.aliases[0].visible);
        } else {
            EXPECT_TRUE(sub.aliases.empty()) << sub.name;
        }
    }
    EXPECT_EQ(root.subcommands.back().name, "help");
    EXPECT_EQ(root.subcommands.back().display_order, none);
    EXPECT_EQ(root.match_subcommand("track"), &root.subcommands[12]);
}

TEST_F(ParsedTree, RootCarriesItsTextsVersionSettingsAndGroups) {
    EXPECT_EQ(root.name, "zor");
    EXPECT_EQ(root.version, "0.0.1");
    EXPECT_EQ(root.about, "Tarn-native workspace manager for Odoo projects");
    EXPECT_EQ(
        root.long_about,
        "Tarn-native workspace manager for Odoo projects.\n\nAggregates pull requests, locks "
        "and vaults every commit, ports fixes across Odoo series and promotes exact pins "
        "between environments, with pyproject.toml [tool.zor] as the single source of truth.");
    EXPECT_TRUE(root.settings.has(Setting::subcommand_required));
    EXPECT_TRUE(root.settings.has(Setting::help_on_no_arguments));
    EXPECT_TRUE(root.settings.has(Setting::pass_version_down));
    EXPECT_TRUE(root.global_settings.has(Setting::pass_version_down));
    EXPECT_FALSE(root.global_settings.has(Setting::subcommand_required));
    EXPECT_FALSE(root.global_settings.has(Setting::help_on_no_arguments));

    ASSERT_EQ(root.groups.size(), 2u);
    EXPECT_EQ(root.groups[0].id, "Cli");
    EXPECT_TRUE(root.groups[0].members.empty());
    EXPECT_EQ(root.groups[1].id, "GlobalArgs");
    EXPECT_EQ(names_of(root.groups[1].members), global_ids);
}

TEST_F(ParsedTree, GlobalOptionsOnTheRoot) {
    struct Row {
        std::string_view id, long_name;
        char32_t short_name;
        std::string_view value_name;
        ValueKind kind;
        Action action;
        std::string_view help;
    };
    const Row rows[] = {
        {"project_dir", "project-dir", 'C', "DIR", ValueKind::path, Action::set,
         "Run as if started in DIR"},
        {"config", "config", 'c', "FILE", ValueKind::path, Action::set,
         "The pyproject.toml or repos.yaml to use"},
        {"jobs", "jobs", 'j', "N", ValueKind::unsigned_integer, Action::set,
         "Override the number of parallel jobs"},
        {"offline", "offline", 0, "OFFLINE", ValueKind::flag, Action::set_true,
         "Serve forge and index data from the cache only"},
        {"fresh", "fresh", 0, "FRESH", ValueKind::flag, Action::set_true,
         "Ignore cached data; refresh everything before answering"},
        {"no_refresh", "no-refresh", 0, "NO_REFRESH", ValueKind::flag, Action::set_true,
         "Use cached data even when stale"},
        {"refresh_index", "refresh-index", 0, "REFRESH_INDEX", ValueKind::flag, Action::set_true,
         "Rebuild the addon index for the series involved"},
        {"json", "json", 0, "JSON", ValueKind::flag, Action::set_true,
         "Machine-readable output on stdout"},
        {"verbose", "verbose", 'v', "VERBOSE", ValueKind::counter, Action::count,
         "Increase log verbosity (repeatable)"},
        {"quiet", "quiet", 'q', "QUIET", ValueKind::flag, Action::set_true, "Errors only"},
    };
    ASSERT_EQ(ids_of(root),
              (Names{"project_dir", "config", "jobs", "offline", "fresh", "no_refresh",
                     "refresh_index", "json", "verbose", "quiet", "help", "version"}));
    for (unsigned i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const Arg& a = root.args[i];
        SCOPED_TRACE(std::string(row.id));
        EXPECT_EQ(a.long_name, row.long_name);
        EXPECT_EQ(a.short_name, row.short_name);
        EXPECT_EQ(a.value_name, row.value_name);
        EXPECT_EQ(a.kind, row.kind);
        EXPECT_EQ(a.action, row.action);
        EXPECT_EQ(a.help, row.help);
        EXPECT_EQ(a.display_order, i);
        EXPECT_TRUE(a.global);
        EXPECT_FALSE(a.required);
        EXPECT_FALSE(a.long_help);
    }
    // Flags and the counter take their defaults from the build step only.
    EXPECT_EQ(root.find_arg("config")->default_value, std::nullopt);
    EXPECT_EQ(root.find_arg("jobs")->default_value, std::nullopt);
    EXPECT_EQ(root.find_arg("verbose")->default_value, "0");
    EXPECT_EQ(root.find_arg("offline")->default_value, "false");
}

TEST_F(ParsedTree, AggregateInterleavesItsFlagsWithTheGlobalOptions) {
    const Command& aggregate = reach({"aggregate"});
    EXPECT_EQ(ids_of(aggregate), (Names{"fetch_only", "keep_conflicts", "project_dir", "config",
                                        "jobs", "offline", "fresh", "no_refresh", "refresh_index",
                                        "json", "verbose", "quiet", "help", "version"}));
    EXPECT_EQ(display_orders_of(aggregate), (std::vector<std::optional<unsigned>>{
                                                0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, none, none}));
    EXPECT_EQ(aggregate.about, "Fetch and merge the configured PRs and branches");
}

TEST_F(ParsedTree, GitAggregateCarriesTheDropInBesideSevenGlobalOptions) {
    const Command& drop_in = reach({"git-aggregate"});
    EXPECT_EQ(
        ids_of(drop_in),
        (Names{"action",        "config",  "jobs",        "dirmatch", "push",        "expand_env",
               "env_file",      "force",   "log_level",   "no_color", "allow_shell", "lock",
               "mergiraf",      "json",    "project_dir", "offline",  "fresh",       "no_refresh",
               "refresh_index", "verbose", "quiet",       "help",     "version"}));
    EXPECT_EQ(display_orders_of(drop_in),
              (std::vector<std::optional<unsigned>>{none, 0,  1, 2, 3, 4, 5, 6, 7, 8,    9,   10,
                                                    11,   12, 0, 3, 4, 5, 6, 8, 9, none, none}));
    EXPECT_EQ(drop_in.version, "0.0.1");
    EXPECT_EQ(drop_in.about, "Run the gitaggregate-compatible drop-in (same as `repoweave`)");
    EXPECT_EQ(drop_in.long_about, std::nullopt);

    // The drop-in's own config, jobs and json stand in place of the global ones.
    const Arg& config = *drop_in.find_arg("config");
    EXPECT_EQ(config.help, "Path to the repositories file");
    EXPECT_EQ(config.short_name, U'c');
    EXPECT_EQ(config.value_name, "FILE");
    EXPECT_FALSE(config.global);
    EXPECT_EQ(drop_in.find_arg("jobs")->help, "Number of repositories to process in parallel");
    EXPECT_EQ(drop_in.find_arg("jobs")->kind, ValueKind::unsigned_integer);
    EXPECT_FALSE(drop_in.find_arg("json")->global);

    const Arg& action = *drop_in.find_arg("action");
    EXPECT_TRUE(action.is_positional());
    EXPECT_EQ(action.position, 1u);
    EXPECT_FALSE(action.required);
    EXPECT_EQ(action.list, &repoweave::drop_in_action_list);
    EXPECT_FALSE(action.ignore_case);

    struct Short {
        std::string_view id;
        char32_t name;
    };
    for (const Short s :
         {Short{"dirmatch", 'd'}, Short{"push", 'p'}, Short{"env_file", 'e'}, Short{"force", 'f'},
          Short{"expand_env", 0}, Short{"log_level", 0}, Short{"lock", 0}}) {
        EXPECT_EQ(drop_in.find_arg(s.id)->short_name, s.name) << s.id;
    }
}

TEST_F(ParsedTree, OnlyTheDropInLogLevelIgnoresCase) {
    const Arg& log_level = arg({"git-aggregate"}, "log_level");
    EXPECT_TRUE(log_level.ignore_case);
    EXPECT_EQ(log_level.list, &repoweave::drop_in_log_level_list);
    EXPECT_EQ(log_level.value_name, "LOG_LEVEL");

    visit_commands(full_tree(), "zor", [](const Command& command, const std::string& path) {
        for (const Arg& a : command.args)
            if (a.ignore_case) {
                EXPECT_EQ(path + " " + std::string(a.id), "zor git-aggregate log_level");
            }
    });
}

TEST_F(ParsedTree, EnvDiffTakesTwoPositionalsInOrder) {
    const Command& diff = reach({"env", "diff"});
    const Arg* a = diff.positional_at(1);
    const Arg* b = diff.positional_at(2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->id, "a");
    EXPECT_EQ(a->value_name, "A");
    EXPECT_TRUE(a->required);
    EXPECT_EQ(b->id, "b");
    EXPECT_EQ(b->value_name, "B");
    EXPECT_TRUE(b->required);
    EXPECT_EQ(diff.positional_at(3), nullptr);
}

TEST_F(ParsedTree, DefaultsOfTheRecords) {
    struct Row {
        Names path;
        std::string_view id;
        std::string_view text;
    };
    const Row rows[] = {
        {{"import"}, "file", "repos.yaml"},         {{"dashboard"}, "format", "table"},
        {{"git-aggregate"}, "action", "aggregate"}, {{"git-aggregate"}, "config", "repos.yaml"},
        {{"git-aggregate"}, "jobs", "1"},           {{"git-aggregate"}, "log_level", "info"},
        {{"git-aggregate"}, "push", "false"},       {{"verdict", "upstream"}, "open_pr", "false"},
    };
    for (const Row& row : rows) EXPECT_EQ(arg(row.path, row.id).default_value, row.text) << row.id;

    for (const auto& [path, id] : {std::pair{"dashboard", "env"}, std::pair{"suggest", "env"},
                                   std::pair{"dev", "package"}, std::pair{"upgrade", "target"}})
        EXPECT_EQ(arg({path}, id).default_value, std::nullopt) << path << " " << id;
}

TEST(ComputedDefaults, AreComputedOnceAndSharedByEveryTree) {
    // Each later tree installs the very same text, not a new copy of it.
    Command first = zor::root_command();
    Command second = zor::root_command();
    const auto text_of = [](Command& root, std::string_view sub, std::string_view id) {
        cmdline::build_command(root, cmdline::BuildMode::for_parse);
        return cmdline::build_subcommand(root, sub)->find_arg(id)->default_value.value();
    };
    for (std::string_view id : {"action", "jobs", "log_level"})
        EXPECT_EQ(text_of(first, "git-aggregate", id).data(),
                  text_of(second, "git-aggregate", id).data())
            << id;
    EXPECT_EQ(text_of(first, "dashboard", "format").data(),
              text_of(second, "dashboard", "format").data());
    EXPECT_EQ(zor::default_dashboard_format_text(), "table");
    EXPECT_EQ(repoweave::default_action_text(), "aggregate");
    EXPECT_EQ(repoweave::default_jobs_text(), "1");
    EXPECT_EQ(repoweave::default_log_level_text(), "info");
}

TEST(FullTree, KeepsTheRulesOfTheTreeCheck) {
    EXPECT_EQ(tree_check::tree_problems(full_tree()), std::vector<std::string>{});
}

// The shortest valid command line below a built command: a value for each
// required argument (or one required unless another is given), and the first
// subcommand of a list that requires one.
void append_minimal_arguments(const Command& command, std::vector<std::string>& tokens) {
    for (const Arg& a : command.args) {
        if (!a.required && a.required_unless_present.empty()) continue;
        if (!a.is_positional()) tokens.push_back("--" + std::string(a.long_name));
        if (a.kind == ValueKind::list)
            tokens.emplace_back(a.list->values[0].name);
        else
            tokens.emplace_back(a.kind == ValueKind::unsigned_integer ? "1" : "x");
    }
    if (command.holds(Setting::subcommand_required)) {
        const Command& first = command.subcommands.front();
        tokens.emplace_back(first.name);
        append_minimal_arguments(first, tokens);
    }
}

template <class T>
constexpr bool is_variant = false;
template <class... T>
constexpr bool is_variant<std::variant<T...>> = true;

// The alternative chosen inside a nested list's variant, if the command is one.
std::optional<std::size_t> nested_position(const zor::Commands& command) {
    return std::visit(
        [](const auto& record) -> std::optional<std::size_t> {
            if constexpr (is_variant<std::remove_cvref_t<decltype(record)>>)
                return record.index();
            else
                return std::nullopt;
        },
        command);
}

// Alternative i of each list's variant is the record of subcommand i of the
// tree: a valid command line for each subcommand, nested ones included,
// extracts into the alternative at the subcommand's position.
TEST(FullTree, EachSubcommandExtractsIntoTheAlternativeAtItsPosition) {
    const Command tree = full_tree();
    const std::span<const Command> top = tree.own_subcommands();
    ASSERT_EQ(top.size(), std::variant_size_v<zor::Commands>);
    for (std::size_t i = 0; i < top.size(); ++i) {
        const std::span<const Command> nested = top[i].own_subcommands();
        const std::size_t choices = top[i].holds(Setting::subcommand_required) ? nested.size() : 1;
        for (std::size_t j = 0; j < choices; ++j) {
            std::vector<std::string> tokens{std::string(top[i].name)};
            const Command& chosen = nested.empty() ? top[i] : nested[j];
            if (!nested.empty()) tokens.emplace_back(chosen.name);
            append_minimal_arguments(chosen, tokens);
            SCOPED_TRACE(tokens.size() > 1 ? tokens[0] + " " + tokens[1] : tokens[0]);

            Command root = zor::root_command();
            const std::vector<std::string_view> views(tokens.begin(), tokens.end());
            auto parsed = cmdline::parse_args(root, views);
            ASSERT_TRUE(std::holds_alternative<cmdline::ParseResult>(parsed));
            auto extracted = zor::extract_cli(std::get<cmdline::ParseResult>(std::move(parsed)));
            ASSERT_TRUE(std::holds_alternative<zor::Cli>(extracted));
            const zor::Commands& command = std::get<zor::Cli>(extracted).command;
            EXPECT_EQ(command.index(), i);
            EXPECT_EQ(nested_position(command),
                      nested.empty() ? std::nullopt : std::optional<std::size_t>(j));
        }
    }
}

TEST(FullTree, LongHelpOnlyWhereALongAboutOrValueHelpsExist) {
    std::set<std::string> with_long_help;
    visit_commands(full_tree(), "zor", [&](const Command& command, const std::string& path) {
        if (command.long_help_available) with_long_help.insert(path);
    });
    EXPECT_EQ(with_long_help, (std::set<std::string>{"zor", "zor verdict add", "zor dashboard",
                                                     "zor git-aggregate"}));
}

TEST(FullTree, OnlyTheRootAndTheSevenListsNeedASubcommand) {
    const std::set<std::string> lists = {"zor",     "zor verdict", "zor port",  "zor env",
                                         "zor bot", "zor daemon",  "zor cache", "zor auth"};
    std::set<std::string> required, help_on_nothing;
    visit_commands(full_tree(), "zor", [&](const Command& command, const std::string& path) {
        if (command.holds(Setting::subcommand_required)) required.insert(path);
        if (command.holds(Setting::help_on_no_arguments)) help_on_nothing.insert(path);
    });
    EXPECT_EQ(required, lists);
    EXPECT_EQ(help_on_nothing, lists);
}

TEST(FullTree, EveryCommandHasTheVersionAndTheGlobalOptions) {
    visit_commands(full_tree(), "zor", [](const Command& command, const std::string& path) {
        SCOPED_TRACE(path);
        EXPECT_EQ(command.version, "0.0.1");
        EXPECT_NE(command.find_arg("version"), nullptr);
        EXPECT_NE(command.find_arg("help"), nullptr);
        for (std::string_view id : global_ids) EXPECT_NE(command.find_arg(id), nullptr) << id;
        if (path != "zor") {
            EXPECT_EQ(command.long_about, std::nullopt);
        }
    });
}

// The expanded `help` of the root mirrors the thirty subcommands as bare
// stand-ins: no arguments, no alias, no `help` of their own, its own `help`
// last; the bin names lead through "zor help".
TEST(FullTree, ExpandedHelpHoldsStandInsOfEverySubcommand) {
    Command root = full_tree();
    root.bin_name = "zor";
    cmdline::assign_bin_names(root);
    const Command& help = root.subcommands.back();
    ASSERT_EQ(help.name, "help");
    EXPECT_TRUE(help.args.empty());
    ASSERT_EQ(help.subcommands.size(), 31u);
    for (unsigned i = 0; i < 31; ++i) {
        const Command& copy = help.subcommands[i];
        SCOPED_TRACE(std::string(copy.name));
        EXPECT_EQ(copy.display_order, i);
        EXPECT_TRUE(copy.args.empty());
        EXPECT_TRUE(copy.aliases.empty());
        if (i < 30) {
            EXPECT_EQ(copy.name, root.subcommands[i].name);
        }
    }
    EXPECT_EQ(help.subcommands[30].name, "help");

    const Command& verdict = help.subcommands[14];
    ASSERT_EQ(verdict.name, "verdict");
    EXPECT_EQ(names_of_commands(verdict),
              (Names{"add", "list", "show", "revoke", "upstream", "sync"}));
    EXPECT_EQ(verdict.subcommands[0].bin_name, "zor help verdict add");
    EXPECT_EQ(verdict.subcommands[0].display_name, "zor-help-verdict-add");
}

TEST_F(ParsedTree, SubcommandsShowTheirOwnAboutNotTheRecordsOne) {
    struct Row {
        Names path;
        std::string_view about;
    };
    const Row rows[] = {
        {{"lock"}, "Resolve every merge and package to a SHA, vault it, write zor.lock"},
        {{"verify"},
         "Check that the working tree, lockfiles, vendored content or installed wheels match"},
        {{"add"}, "Add a repository, merge or package to pyproject.toml"},
        {{"drop"}, "Remove a merge or package from pyproject.toml and zor.lock"},
        {{"verdict"}, "Record, list, revoke and share decisions about upstream changes"},
        {{"promote"},
         "Copy exact pins (and optionally code) of modules or a feature between environments"},
        {{"env"}, "Compare environments"},
        {{"bot"}, "Upstream dashboard issue and actionable PRs (nightly CI)"},
        {{"auth"}, "Store or remove forge tokens in the OS keyring"},
        {{"daemon"}, "Run sync continuously or install it as a user-level scheduled job"},
        {{"cache"}, "Inspect and garbage-collect the shared cache"},
        {{"completions"}, "Print shell completions"},
        {{"verdict", "add"}, "Record a verdict or mute"},
        {{"verdict", "sync"}, "Pull and push the private verdict repository"},
        {{"port", "sweep"},
         "Sweep every addon of a repository against older series (maintainer mode)"},
        {{"daemon", "status"}, "Show the scheduled job and last sync"},
        {{"auth", "status"}, "Show which token source is used per host"},
        {{"bot", "run"}, "Update the dashboard issue and open actionable pull requests"},
    };
    for (const Row& row : rows) {
        const Command& command = reach(row.path);
        EXPECT_EQ(command.about, row.about) << command.name;
        EXPECT_EQ(command.long_about, std::nullopt) << command.name;
    }
}

TEST_F(ParsedTree, NestedListsInOrderWithDisplayOrdersFromZero) {
    struct Row {
        std::string_view list;
        Names subcommands;
    };
    const Row rows[] = {
        {"verdict", {"add", "list", "show", "revoke", "upstream", "sync", "help"}},
        {"port", {"pr", "addon", "sweep", "help"}},
        {"env", {"diff", "help"}},
        {"bot", {"run", "help"}},
        {"daemon", {"install", "uninstall", "run", "status", "help"}},
        {"cache", {"info", "gc", "help"}},
        {"auth", {"login", "logout", "status", "help"}},
    };
    for (const Row& row : rows) {
        const Command& list = reach({row.list});
        Names names;
        for (const Command& sub : list.subcommands) names.push_back(sub.name);
        EXPECT_EQ(names, row.subcommands) << row.list;
        for (std::size_t i = 0; i + 1 < list.subcommands.size(); ++i) {
            EXPECT_EQ(list.subcommands[i].display_order, i) << row.list;
            EXPECT_TRUE(list.subcommands[i].aliases.empty());
        }
    }
}

TEST_F(ParsedTree, ArgumentDeclarations) {
    struct Row {
        Names path;
        std::string_view id;
        std::string_view long_name;
        std::string_view value_name;
        ValueKind kind;
        Action action;
        bool required;
        cmdline::ValueRange values;
        std::optional<unsigned> display_order;
    };
    constexpr std::size_t many = cmdline::unbounded;
    const Row rows[] = {
        {{"dev"}, "package", "", "PACKAGE", ValueKind::text, Action::set, false, {1, 1}, none},
        {{"dev"},
         "restore",
         "restore",
         "RESTORE",
         ValueKind::flag,
         Action::set_true,
         false,
         {0, 0},
         0},
        {{"add"}, "spec", "", "SPEC", ValueKind::text, Action::set, true, {1, 1}, none},
        {{"drop"}, "spec", "", "SPEC", ValueKind::text, Action::set, true, {1, 1}, none},
        {{"import"}, "file", "", "FILE", ValueKind::path, Action::set, false, {1, 1}, none},
        {{"dashboard"},
         "format",
         "format",
         "FORMAT",
         ValueKind::list,
         Action::set,
         false,
         {1, 1},
         0},
        {{"suggest"},
         "show_muted",
         "show-muted",
         "SHOW_MUTED",
         ValueKind::flag,
         Action::set_true,
         false,
         {0, 0},
         1},
        {{"upgrade"}, "target", "target", "SERIES", ValueKind::text, Action::set, true, {1, 1}, 0},
        {{"lint"}, "paths", "", "PATHS", ValueKind::path, Action::append, false, {1, many}, none},
        {{"completions"}, "shell", "", "SHELL", ValueKind::list, Action::set, true, {1, 1}, none},
        {{"lock"},
         "auto_update",
         "auto-update",
         "AUTO_UPDATE",
         ValueKind::flag,
         Action::set_true,
         false,
         {0, 0},
         2},
        {{"verify"},
         "requirements",
         "requirements",
         "REQUIREMENTS",
         ValueKind::flag,
         Action::set_true,
         false,
         {0, 0},
         2},
        {{"verdict", "add"}, "id", "", "ID", ValueKind::text, Action::set, true, {1, 1}, none},
        {{"verdict", "add"}, "kind", "kind", "KIND", ValueKind::list, Action::set, true, {1, 1}, 0},
        {{"verdict", "add"},
         "scope",
         "scope",
         "SCOPE",
         ValueKind::list,
         Action::set,
         false,
         {1, 1},
         2},
        {{"verdict", "add"},
         "until",
         "until",
         "DATE",
         ValueKind::text,
         Action::set,
         false,
         {1, 1},
         3},
        {{"verdict", "upstream"},
         "public_reason",
         "public-reason",
         "PUBLIC_REASON",
         ValueKind::text,
         Action::set,
         true,
         {1, 1},
         0},
        {{"port", "pr"}, "to", "to", "SERIES", ValueKind::text, Action::set, true, {1, 1}, 0},
        {{"port", "addon"},
         "from",
         "from",
         "SERIES",
         ValueKind::text,
         Action::set,
         true,
         {1, 1},
         0},
        {{"port", "sweep"},
         "from",
         "from",
         "SERIES",
         ValueKind::text,
         Action::append,
         true,
         {1, 1},
         1},
        {{"port", "sweep"},
         "write_blacklist",
         "write-blacklist",
         "WRITE_BLACKLIST",
         ValueKind::flag,
         Action::set_true,
         false,
         {0, 0},
         2},
        {{"promote"},
         "modules",
         "",
         "MODULES",
         ValueKind::text,
         Action::append,
         false,
         {1, many},
         none},
        {{"promote"}, "feature", "feature", "NAME", ValueKind::text, Action::set, false, {1, 1}, 0},
        {{"promote"}, "search", "search", "TEXT", ValueKind::text, Action::set, false, {1, 1}, 1},
        {{"promote"}, "to", "to", "ENV", ValueKind::text, Action::set, false, {1, 1}, 3},
        {{"promote"}, "yes", "yes", "YES", ValueKind::flag, Action::set_true, false, {0, 0}, 7},
        {{"bot", "run"},
         "max_prs",
         "max-prs",
         "N",
         ValueKind::unsigned_integer,
         Action::set,
         false,
         {1, 1},
         1},
        {{"auth", "login"}, "host", "", "HOST", ValueKind::text, Action::set, true, {1, 1}, none},
    };
    for (const Row& row : rows) {
        const Arg& a = arg(row.path, row.id);
        SCOPED_TRACE(std::string(reach(row.path).name) + " " + std::string(row.id));
        EXPECT_EQ(a.long_name, row.long_name);
        EXPECT_EQ(a.short_name, 0u);
        EXPECT_EQ(a.value_name, row.value_name);
        EXPECT_EQ(a.kind, row.kind);
        EXPECT_EQ(a.action, row.action);
        EXPECT_EQ(a.required, row.required);
        EXPECT_EQ(a.num_values, row.values);
        EXPECT_EQ(a.display_order, row.display_order);
        EXPECT_FALSE(a.global);
        if (a.is_positional()) {
            EXPECT_EQ(a.position, 1u);
        }
    }
    EXPECT_EQ(arg({"auth", "login"}, "host").help, "Forge host, for example `github.com`");
    EXPECT_EQ(arg({"auth", "logout"}, "host").help, "Forge host");
}

TEST_F(ParsedTree, RelationsBetweenArguments) {
    struct Row {
        Names path;
        std::string_view id;
        Names conflicts, requirements, required_unless;
    };
    const Row rows[] = {
        {{}, "fresh", {"offline", "no_refresh"}, {}, {}},
        {{}, "quiet", {"verbose"}, {}, {}},
        {{}, "offline", {}, {}, {}},
        {{}, "verbose", {}, {}, {}},
        {{"lock"}, "check", {"update"}, {}, {}},
        {{"lock"}, "update", {}, {}, {}},
        {{"dev"}, "restore", {}, {"package"}, {}},
        {{"promote"}, "yes", {"dry_run"}, {}, {}},
        {{"promote"}, "dry_run", {}, {}, {}},
        {{"promote"}, "modules", {}, {}, {"feature", "search"}},
        // The copies of the global options keep their relations.
        {{"verdict", "add"}, "fresh", {"offline", "no_refresh"}, {}, {}},
    };
    for (const Row& row : rows) {
        const Arg& a = arg(row.path, row.id);
        EXPECT_EQ(names_of(a.conflicts), row.conflicts) << row.id;
        EXPECT_EQ(names_of(a.requirements), row.requirements) << row.id;
        EXPECT_EQ(names_of(a.required_unless_present), row.required_unless) << row.id;
    }
}

TEST_F(ParsedTree, EachRecordRegistersItsGroupWithItsFieldIds) {
    struct Row {
        Names path;
        std::string_view group;
        Names members;
    };
    const Row rows[] = {
        {{"aggregate"}, "AggregateArgs", {"fetch_only", "keep_conflicts"}},
        {{"lock"}, "LockArgs", {"check", "update", "auto_update"}},
        {{"verify"}, "VerifyArgs", {"vendored", "installed", "requirements"}},
        {{"add"}, "SpecArgs", {"spec"}},
        {{"dashboard"}, "DashboardArgs", {"format", "env"}},
        {{"git-aggregate"},
         "Cli",
         {"action", "config", "jobs", "dirmatch", "push", "expand_env", "env_file", "force",
          "log_level", "no_color", "allow_shell", "lock", "mergiraf", "json"}},
        {{"promote"},
         "PromoteArgs",
         {"modules", "feature", "search", "from", "to", "with_code", "no_with_odoo", "dry_run",
          "yes"}},
        {{"completions"}, "CompletionsArgs", {"shell"}},
        {{"verdict", "add"}, "Add", {"id", "kind", "reason", "scope", "until"}},
        {{"verdict", "upstream"}, "Upstream", {"id", "public_reason", "open_pr"}},
        {{"port", "sweep"}, "Sweep", {"to", "from", "write_blacklist"}},
        {{"env", "diff"}, "Diff", {"a", "b"}},
        {{"bot", "run"}, "Run", {"apply", "max_prs"}},
        {{"auth", "logout"}, "Logout", {"host"}},
    };
    for (const Row& row : rows) {
        const Command& command = reach(row.path);
        ASSERT_EQ(command.groups.size(), 1u) << command.name;
        EXPECT_EQ(command.groups[0].id, row.group);
        EXPECT_EQ(names_of(command.groups[0].members), row.members) << row.group;
        EXPECT_TRUE(command.groups[0].multiple);
        EXPECT_FALSE(command.groups[0].required);
    }
    const Names without_group[] = {{"export"},         {"status"},
                                   {"verdict"},        {"verdict", "list"},
                                   {"auth", "status"}, {"daemon", "install"},
                                   {"cache"}};
    for (const Names& path : without_group)
        EXPECT_TRUE(reach(path).groups.empty()) << reach(path).name;
}

TEST(ValueLists, NamesInDeclarationOrder) {
    EXPECT_EQ(list_names(zor::verdict_scope_list),
              (Names{"environment", "project", "organisation"}));
    EXPECT_EQ(list_names(zor::verdict_kind_list),
              (Names{"not-applicable", "not-needed", "superseded", "already-present", "declined",
                     "not-wanted", "deferred"}));
    EXPECT_EQ(list_names(zor::dashboard_format_list), (Names{"table", "tui", "markdown"}));
    EXPECT_EQ(list_names(zor::completion_shell_list),
              (Names{"bash", "elvish", "fish", "powershell", "zsh"}));
    EXPECT_EQ(list_names(repoweave::drop_in_action_list),
              (Names{"aggregate", "show-closed-prs", "show-all-prs"}));
    EXPECT_EQ(list_names(repoweave::drop_in_log_level_list),
              (Names{"debug", "info", "warning", "error"}));
}

TEST(ValueLists, OnlyTheShellNamesLackHelpTexts) {
    for (const cmdline::ValueList* list :
         {&zor::verdict_scope_list, &zor::verdict_kind_list, &zor::dashboard_format_list,
          &repoweave::drop_in_action_list, &repoweave::drop_in_log_level_list}) {
        for (const cmdline::PossibleValue& v : list->values) {
            EXPECT_TRUE(v.help.has_value()) << v.name;
            EXPECT_FALSE(v.hidden);
            EXPECT_TRUE(v.aliases.empty());
        }
    }
    for (const cmdline::PossibleValue& v : zor::completion_shell_list.values)
        EXPECT_FALSE(v.help.has_value()) << v.name;
    EXPECT_EQ(zor::dashboard_format_list.values[2].help,
              "Markdown, as used for the dashboard issue");
    EXPECT_EQ(repoweave::drop_in_log_level_list.values[1].help, "Progress per repository");
}

}  // namespace
