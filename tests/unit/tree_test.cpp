// zor's command tree as the parse builds it (the root, then each command on
// the path when it is entered) and as the completions road expands it,
// checked command by command against the expected tree of the tests
// (zor_tree.hpp) and the product's declarations.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/commands.hpp"
#include "cli/extract.hpp"
#include "cli/root.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "cmdline/command_table.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "completions_road.hpp"
#include "lib/drop_in_cli.hpp"
#include "tree_check.hpp"
#include "zor_tree.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::Setting;
using cmdline::ValueKind;
using Names = std::vector<std::string_view>;

// ---- Reaching commands ---------------------------------------------------------

// A tree of zor built the way the parse builds it: the root, then each
// command on the path when it is entered.
class ParsedTree {
public:
    ParsedTree() { cmdline::build_command(root_, cmdline::BuildMode::for_parse); }

    const Command& root() const { return root_; }

    // The command at the path, built; the root for an empty path. Fails the
    // test and gives the root when a name is not there.
    const Command& reach(const Names& path) {
        Command* command = &root_;
        for (std::string_view name : path) {
            Command* sub = cmdline::build_subcommand(*command, name);
            if (sub == nullptr) {
                ADD_FAILURE() << "the parse finds no subcommand " << name;
                return root_;
            }
            command = sub;
        }
        return *command;
    }

    const Arg& arg(const Names& path, std::string_view id) {
        const Arg* found = reach(path).find_arg(id);
        if (found == nullptr) {
            ADD_FAILURE() << "no argument " << id;
            static const Arg none{};
            return none;
        }
        return *found;
    }

private:
    Command root_ = zor::root_command();
};

// The command at the path below a whole tree, by exact names.
const Command* find_in(const Command& root, const Names& path) {
    const Command* command = &root;
    for (std::string_view name : path) {
        command = command->find_subcommand(name);
        if (command == nullptr) return nullptr;
    }
    return command;
}

// ---- What the expected tree implies ----------------------------------------------

Names ids_of(std::span<const Arg> args) {
    Names ids;
    for (const Arg& a : args) ids.push_back(a.id);
    return ids;
}

Names ids_of(std::span<const cmdline::Text> texts) { return Names(texts.begin(), texts.end()); }

Names subcommand_names(const Command& command) {
    Names names;
    for (const Command& sub : command.subcommands) names.push_back(sub.name);
    return names;
}

bool declares(std::span<const Arg> args, std::string_view id) {
    for (const Arg& a : args)
        if (a.id == id) return true;
    return false;
}

// The arguments of a built command in order: its own, the copies of the
// global options that it does not declare itself, then the help and version
// flags.
Names expected_ids(const zor_tree::Command& row) {
    Names ids = ids_of(row.args);
    for (const Arg& global : zor_tree::global_args())
        if (!declares(row.args, global.id)) ids.push_back(global.id);
    ids.push_back("help");
    ids.push_back("version");
    return ids;
}

// The subcommands of a built command: the expected ones, then `help` for a
// list.
Names expected_subcommands(const zor_tree::Command& row) {
    Names names = zor_tree::names_of(row);
    if (row.is_list()) names.push_back("help");
    return names;
}

// The display order that a command's counter has after its own arguments:
// each option and flag takes one, a positional none.
unsigned options_counted(std::span<const Arg> args) {
    unsigned count = 0;
    for (const Arg& a : args)
        if (!a.is_positional()) ++count;
    return count;
}

// Whether a declared argument brings a long help page: a long help, or a
// value list with a value that has a help text.
bool brings_long_help(std::span<const Arg> args) {
    for (const Arg& a : args) {
        if (a.hidden) continue;
        if (a.long_help) return true;
        if (a.list == nullptr) continue;
        for (const cmdline::PossibleValue& value : a.list->values)
            if (!value.hidden && value.help) return true;
    }
    return false;
}

// "zor" and the names of the path, joined by blanks: the command line
// that leads to the command, and its bin name in a tree named "zor".
std::string command_line(const Names& path) {
    std::string text = "zor";
    for (std::string_view name : path) {
        text += ' ';
        text += name;
    }
    return text;
}

// ---- The commands of the expected tree as cases -------------------------------

struct CommandCase {
    std::string label;  // letters, digits and '_'
    Names path;
    const zor_tree::Command* row;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << command_line(c.path); }

std::vector<CommandCase> every_command_case() {
    std::vector<CommandCase> cases;
    for (const zor_tree::Placed& placed : zor_tree::every_command())
        cases.push_back({zor_tree::label_of(placed.path), placed.path, placed.command});
    return cases;
}

std::vector<CommandCase> list_cases() {
    std::vector<CommandCase> cases;
    for (CommandCase& c : every_command_case())
        if (c.row->is_list()) cases.push_back(std::move(c));
    return cases;
}

// The commands that end a command line: those below the root without
// subcommands of their own.
std::vector<CommandCase> last_word_cases() {
    std::vector<CommandCase> cases;
    for (CommandCase& c : every_command_case())
        if (!c.path.empty() && !c.row->is_list()) cases.push_back(std::move(c));
    return cases;
}

struct CaseLabel {
    std::string operator()(const ::testing::TestParamInfo<CommandCase>& info) const {
        return info.param.label;
    }
};

// ---- Field checks --------------------------------------------------------------

// The fields of an argument that the build step leaves as they were declared.
void expect_as_declared(const Arg& built, const Arg& declared) {
    SCOPED_TRACE("argument " + std::string(declared.id));
    EXPECT_EQ(built.id, declared.id);
    EXPECT_EQ(built.long_name, declared.long_name);
    EXPECT_EQ(built.short_name, declared.short_name);
    EXPECT_EQ(built.value_name, declared.value_name);
    EXPECT_EQ(built.help, declared.help);
    EXPECT_EQ(built.long_help, declared.long_help);
    EXPECT_EQ(built.action, declared.action);
    EXPECT_EQ(built.list, declared.list);
    EXPECT_EQ(built.required, declared.required);
    EXPECT_EQ(built.global, declared.global);
    EXPECT_EQ(built.hidden, declared.hidden);
    EXPECT_EQ(built.ignore_case, declared.ignore_case);
    EXPECT_EQ(ids_of(built.conflicts), ids_of(declared.conflicts));
    EXPECT_EQ(ids_of(built.requirements), ids_of(declared.requirements));
    EXPECT_EQ(ids_of(built.required_unless_present), ids_of(declared.required_unless_present));
}

// The arguments of a built command against its row: its own as declared,
// options numbered from 0 and positionals placed from 1; the copies of the
// global options as the root declares them, with the root's display orders;
// the help and version flags last, without display orders; and the defaults
// that the build step gives flags and counters.
void expect_arguments(const Command& command, const zor_tree::Command& row) {
    ASSERT_EQ(ids_of(command.args), expected_ids(row));
    const std::span<const Arg> globals = zor_tree::global_args();

    unsigned next_order = 0;
    unsigned next_position = 1;
    for (std::size_t i = 0; i < row.args.size(); ++i) {
        const Arg& built = command.args[i];
        expect_as_declared(built, row.args[i]);
        if (built.is_positional()) {
            EXPECT_EQ(built.display_order, std::nullopt) << built.id;
            EXPECT_EQ(built.position, next_position++) << built.id;
        } else {
            EXPECT_EQ(built.display_order, next_order++) << built.id;
        }
    }
    for (std::size_t i = row.args.size(); i + 2 < command.args.size(); ++i) {
        const Arg& copy = command.args[i];
        for (unsigned g = 0; g < globals.size(); ++g) {
            if (globals[g].id != copy.id) continue;
            expect_as_declared(copy, globals[g]);
            EXPECT_TRUE(copy.global) << copy.id;
            EXPECT_EQ(copy.display_order, g) << copy.id;
        }
    }

    const Arg& help = command.args[command.args.size() - 2];
    EXPECT_EQ(help.short_name, U'h');
    EXPECT_EQ(help.long_name, "help");
    EXPECT_EQ(help.action, Action::help);
    EXPECT_EQ(help.display_order, std::nullopt);
    const Arg& version = command.args.back();
    EXPECT_EQ(version.short_name, U'V');
    EXPECT_EQ(version.long_name, "version");
    EXPECT_EQ(version.action, Action::version);
    EXPECT_EQ(version.display_order, std::nullopt);

    for (const Arg& a : command.args) {
        if (a.action == Action::set_true) {
            EXPECT_EQ(a.default_value, "false") << a.id;
        }
        if (a.action == Action::count) {
            EXPECT_EQ(a.default_value, "0") << a.id;
        }
    }
}

// The subcommands of a built command against its row: in order, numbered
// after the command's options, visible aliases as the row gives them, and
// the automatic `help` last without a display order.
void expect_subcommands(const Command& command, const zor_tree::Command& row) {
    ASSERT_EQ(subcommand_names(command), expected_subcommands(row));
    const unsigned first_order = options_counted(row.args);
    for (std::size_t i = 0; i < row.subcommands.size(); ++i) {
        const Command& sub = command.subcommands[i];
        const zor_tree::Command& expected = row.subcommands[i];
        SCOPED_TRACE("subcommand " + std::string(sub.name));
        EXPECT_EQ(sub.display_order, first_order + i);
        Names aliases;
        for (const cmdline::Alias& alias : sub.aliases) {
            aliases.push_back(alias.name);
            EXPECT_TRUE(alias.visible) << alias.name;
            EXPECT_EQ(command.match_subcommand(alias.name), &sub) << alias.name;
        }
        EXPECT_EQ(aliases, expected.aliases);
    }
    if (row.is_list()) {
        EXPECT_EQ(command.subcommands.back().display_order, std::nullopt);
    }
}

// ---- Every command, as the parse builds it and as the completions road
// expands it --------------------------------------------------------------------

class EveryCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EveryCommand, ParsedAsExpected) {
    const CommandCase& c = GetParam();
    const zor_tree::Command& row = *c.row;
    ParsedTree tree;
    const Command& command = tree.reach(c.path);

    EXPECT_EQ(command.name, row.name);
    EXPECT_EQ(command.about, row.about);
    // The root alone has a long about: the about that a subcommand's
    // declaration sets last clears the record's.
    EXPECT_EQ(command.long_about.has_value(), c.path.empty());
    EXPECT_EQ(command.version, tree.root().version);
    EXPECT_EQ(command.holds(Setting::subcommand_required), row.is_list());
    EXPECT_EQ(command.holds(Setting::help_on_no_arguments), row.is_list());

    expect_arguments(command, row);
    expect_subcommands(command, row);
}

// Each record registers its group, named after it, with its field ids in
// order; the root registers the group of `Cli`, without members, first.
TEST_P(EveryCommand, RegistersTheGroupOfItsRecord) {
    const CommandCase& c = GetParam();
    const zor_tree::Command& row = *c.row;
    ParsedTree tree;
    const Command& command = tree.reach(c.path);

    const std::size_t expected = (c.path.empty() ? 1u : 0u) + (row.group.empty() ? 0u : 1u);
    ASSERT_EQ(command.groups.size(), expected);
    if (c.path.empty()) {
        EXPECT_EQ(command.groups.front().id, "Cli");
        EXPECT_TRUE(command.groups.front().members.empty());
    }
    if (!row.group.empty()) {
        const cmdline::ArgGroup& group = command.groups.back();
        EXPECT_EQ(group.id, row.group);
        EXPECT_EQ(ids_of(group.members), ids_of(row.args));
    }
    for (const cmdline::ArgGroup& group : command.groups) {
        EXPECT_TRUE(group.multiple) << group.id;
        EXPECT_FALSE(group.required) << group.id;
    }
}

TEST_P(EveryCommand, ExpandedAsExpected) {
    const CommandCase& c = GetParam();
    const zor_tree::Command& row = *c.row;
    const Command tree = zor::completion_tree();
    const Command* command = find_in(tree, c.path);
    ASSERT_NE(command, nullptr);

    EXPECT_EQ(command->bin_name, command_line(c.path));
    EXPECT_EQ(command->version, tree.version);
    EXPECT_EQ(command->holds(Setting::subcommand_required), row.is_list());
    EXPECT_EQ(command->holds(Setting::help_on_no_arguments), row.is_list());
    // A long page only where a long about or value helps exist.
    EXPECT_EQ(command->long_help_available,
              command->long_about.has_value() || brings_long_help(row.args));

    expect_arguments(*command, row);
    expect_subcommands(*command, row);
}

// On the parse path a list's `help` subcommand takes the names of the way
// down and nothing else: no global options, no help or version flag.
class EveryList : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EveryList, ParsedHelpSubcommandTakesOnlyTheWayDown) {
    const CommandCase& c = GetParam();
    Names path = c.path;
    path.push_back("help");
    ParsedTree tree;
    const Command& help = tree.reach(path);
    ASSERT_EQ(ids_of(help.args), Names{"subcommand"});
    EXPECT_TRUE(help.args.front().is_positional());
    EXPECT_EQ(help.args.front().action, Action::append);
}

// In the expanded tree the `help` of a list holds a bare stand-in of each
// of its subcommands, numbered from 0 by the `help`'s own counter, with the
// stand-ins of their own subcommands and no `help` of their own; its own
// `help` comes last. The names lead through the `help`.
void expect_stand_ins(const Command& copy, const zor_tree::Command& row, const std::string& bin) {
    SCOPED_TRACE(bin);
    EXPECT_EQ(copy.name, row.name);
    EXPECT_TRUE(copy.args.empty());
    EXPECT_TRUE(copy.aliases.empty());
    EXPECT_EQ(copy.long_about, std::nullopt);
    EXPECT_EQ(copy.bin_name, bin);
    std::string display = bin;
    for (char& ch : display)
        if (ch == ' ') ch = '-';
    EXPECT_EQ(copy.display_name, display);
    ASSERT_EQ(subcommand_names(copy), zor_tree::names_of(row));
    for (std::size_t i = 0; i < row.subcommands.size(); ++i) {
        EXPECT_EQ(copy.subcommands[i].display_order, i);
        expect_stand_ins(copy.subcommands[i], row.subcommands[i],
                         bin + " " + std::string(row.subcommands[i].name));
    }
}

TEST_P(EveryList, ExpandedHelpHoldsStandIns) {
    const CommandCase& c = GetParam();
    const zor_tree::Command& row = *c.row;
    Command tree = zor::root_command();
    tree.bin_name = "zor";
    cmdline::build_command_tree(tree);
    cmdline::assign_bin_names(tree);
    const Command* command = find_in(tree, c.path);
    ASSERT_NE(command, nullptr);

    const Command& help = command->subcommands.back();
    ASSERT_EQ(help.name, "help");
    EXPECT_TRUE(help.args.empty());
    ASSERT_EQ(subcommand_names(help), expected_subcommands(row));
    const std::string base = *command->bin_name + " help ";
    for (std::size_t i = 0; i < row.subcommands.size(); ++i) {
        EXPECT_EQ(help.subcommands[i].display_order, i);
        expect_stand_ins(help.subcommands[i], row.subcommands[i],
                         base + std::string(row.subcommands[i].name));
    }
    const Command& last = help.subcommands.back();
    EXPECT_EQ(last.display_order, row.subcommands.size());
    EXPECT_TRUE(last.args.empty());
}

INSTANTIATE_TEST_SUITE_P(Tree, EveryCommand, ::testing::ValuesIn(every_command_case()),
                         CaseLabel{});
INSTANTIATE_TEST_SUITE_P(Tree, EveryList, ::testing::ValuesIn(list_cases()), CaseLabel{});

// ---- Extraction: each command into the alternative of its name -----------------

template <class T>
constexpr bool is_variant = false;
template <class... T>
constexpr bool is_variant<std::variant<T...>> = true;

// The alternatives chosen at each level of an extracted command and the
// declared arguments of the record at the end.
struct Choice {
    std::vector<std::size_t> positions;
    std::span<const Arg> args;
};

template <class Value>
void follow(const Value& value, Choice& choice) {
    if constexpr (is_variant<Value>) {
        choice.positions.push_back(value.index());
        std::visit([&](const auto& alternative) { follow(alternative, choice); }, value);
    } else if constexpr (cmdline::DeclaredRecord<Value>) {
        choice.args = cmdline::record_args<Value>;
    }
}

// The position of each name of the path among the declarations of its list.
std::vector<std::size_t> declared_positions(const Names& path) {
    std::vector<std::size_t> positions;
    std::span<const cmdline::CommandDecl> decls = cmdline::declarations_of<zor::subcommand_table>;
    for (std::string_view name : path) {
        const std::optional<std::size_t> position = cmdline::position_of_name(decls, name);
        if (!position) {
            ADD_FAILURE() << "no declaration named " << name;
            return positions;
        }
        positions.push_back(*position);
        decls = decls[*position].subcommands;
    }
    return positions;
}

class LastWord : public ::testing::TestWithParam<CommandCase> {};

TEST_P(LastWord, MinimalLineExtractsIntoTheAlternativeOfItsName) {
    const CommandCase& c = GetParam();
    const std::vector<std::string> line = zor_tree::minimal_line(c.path);
    Command root = zor::root_command();
    auto parsed = cmdline::parse_args(root, line);
    ASSERT_TRUE(std::holds_alternative<cmdline::ParseResult>(parsed));
    auto extracted = zor::extract_cli(std::get<cmdline::ParseResult>(std::move(parsed)));
    ASSERT_TRUE(std::holds_alternative<zor::Cli>(extracted));

    Choice choice;
    follow(std::get<zor::Cli>(extracted).command, choice);
    EXPECT_EQ(choice.positions, declared_positions(c.path));
    // The alternative holds the record that the expected tree names.
    const std::span<const Arg> expected_args = c.row->args;
    EXPECT_EQ(ids_of(choice.args), ids_of(expected_args));
    if (!expected_args.empty()) {
        EXPECT_EQ(choice.args.data(), expected_args.data());
    }
}

INSTANTIATE_TEST_SUITE_P(Tree, LastWord, ::testing::ValuesIn(last_word_cases()), CaseLabel{});

// ---- The whole tree --------------------------------------------------------------

TEST(WholeTree, KeepsTheRulesOfTheTreeCheck) {
    EXPECT_EQ(tree_check::tree_problems(zor::completion_tree()), std::vector<std::string>{});
}

// The root passes its version down to every level; the settings that make a
// list require a subcommand are its own and pass down to nothing.
TEST(WholeTree, RootPassesItsVersionDown) {
    const ParsedTree tree;
    const Command& root = tree.root();
    EXPECT_TRUE(root.version.has_value());
    EXPECT_TRUE(root.settings.has(Setting::pass_version_down));
    EXPECT_TRUE(root.global_settings.has(Setting::pass_version_down));
    EXPECT_FALSE(root.global_settings.has(Setting::subcommand_required));
    EXPECT_FALSE(root.global_settings.has(Setting::help_on_no_arguments));
}

// Walks every command of a whole tree but the `help` subcommands and their
// stand-ins, with its path.
template <class Visit>
void visit_commands(const Command& command, const std::string& path, const Visit& visit) {
    visit(command, path);
    for (const Command& sub : command.own_subcommands())
        visit_commands(sub, path + " " + std::string(sub.name), visit);
}

TEST(WholeTree, OnlyTheDropInLogLevelIgnoresCase) {
    std::vector<std::string> ignoring;
    visit_commands(zor::completion_tree(), "zor",
                   [&](const Command& command, const std::string& path) {
                       for (const Arg& a : command.args)
                           if (a.ignore_case) ignoring.push_back(path + " " + std::string(a.id));
                   });
    EXPECT_EQ(ignoring, std::vector<std::string>{"zor git-aggregate log_level"});
}

// No value of a list behind an argument is hidden or has an alias.
TEST(WholeTree, ValuesOfTheListsAreAllShownUnderOneName) {
    visit_commands(
        zor::completion_tree(), "zor", [](const Command& command, const std::string& path) {
            for (const Arg& a : command.args) {
                if (a.list == nullptr) continue;
                for (const cmdline::PossibleValue& value : a.list->values) {
                    EXPECT_FALSE(value.hidden) << path << " " << a.id << " " << value.name;
                    EXPECT_TRUE(value.aliases.empty()) << path << " " << a.id << " " << value.name;
                }
            }
        });
}

// ---- Computed defaults -----------------------------------------------------------

struct ComputedDefault {
    Names path;
    std::string_view id;
    std::string_view (*text)();
};

std::vector<ComputedDefault> computed_defaults() {
    return {
        {{"git-aggregate"}, "action", repoweave::default_action_text},
        {{"git-aggregate"}, "jobs", repoweave::default_jobs_text},
        {{"git-aggregate"}, "log_level", repoweave::default_log_level_text},
        {{"dashboard"}, "format", zor::default_dashboard_format_text},
    };
}

// Every tree installs the very text that the process computed once, not a
// copy of it.
TEST(ComputedDefaults, AreComputedOnceAndSharedByEveryTree) {
    ParsedTree first;
    ParsedTree second;
    for (const ComputedDefault& d : computed_defaults()) {
        SCOPED_TRACE(std::string(d.id));
        const cmdline::DefaultText& in_first = first.arg(d.path, d.id).default_value;
        const cmdline::DefaultText& in_second = second.arg(d.path, d.id).default_value;
        ASSERT_TRUE(in_first.has_value());
        ASSERT_TRUE(in_second.has_value());
        EXPECT_EQ(in_first->data(), d.text().data());
        EXPECT_EQ(in_second->data(), d.text().data());
    }
}

// The dashboard's default format is the name of the first format.
TEST(ComputedDefaults, DashboardFormatIsTheFirstOfItsList) {
    EXPECT_EQ(zor::default_dashboard_format_text(), zor::dashboard_format_list.values[0].name);
}

// ---- Declarations that no page or error text shows in full -----------------------

struct DeclaredArg {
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

std::vector<DeclaredArg> declared_args() {
    constexpr std::size_t many = cmdline::unbounded;
    constexpr std::optional<unsigned> none = std::nullopt;
    const auto text = ValueKind::text;
    const auto flag = ValueKind::flag;
    return {
        {{"dev"}, "package", "", "PACKAGE", text, Action::set, false, {1, 1}, none},
        {{"dev"}, "restore", "restore", "RESTORE", flag, Action::set_true, false, {0, 0}, 0},
        {{"add"}, "spec", "", "SPEC", text, Action::set, true, {1, 1}, none},
        {{"drop"}, "spec", "", "SPEC", text, Action::set, true, {1, 1}, none},
        {{"import"}, "file", "", "FILE", ValueKind::path, Action::set, false, {1, 1}, none},
        {{"suggest"},
         "show_muted",
         "show-muted",
         "SHOW_MUTED",
         flag,
         Action::set_true,
         false,
         {0, 0},
         1},
        {{"upgrade"}, "target", "target", "SERIES", text, Action::set, true, {1, 1}, 0},
        {{"verify"},
         "requirements",
         "requirements",
         "REQUIREMENTS",
         flag,
         Action::set_true,
         false,
         {0, 0},
         2},
        {{"verdict", "add"}, "until", "until", "DATE", text, Action::set, false, {1, 1}, 3},
        {{"verdict", "upstream"},
         "public_reason",
         "public-reason",
         "PUBLIC_REASON",
         text,
         Action::set,
         true,
         {1, 1},
         0},
        {{"port", "pr"}, "to", "to", "SERIES", text, Action::set, true, {1, 1}, 0},
        {{"port", "addon"}, "from", "from", "SERIES", text, Action::set, true, {1, 1}, 0},
        {{"port", "sweep"}, "from", "from", "SERIES", text, Action::append, true, {1, 1}, 1},
        {{"port", "sweep"},
         "write_blacklist",
         "write-blacklist",
         "WRITE_BLACKLIST",
         flag,
         Action::set_true,
         false,
         {0, 0},
         2},
        {{"promote"}, "modules", "", "MODULES", text, Action::append, false, {1, many}, none},
        {{"promote"}, "search", "search", "TEXT", text, Action::set, false, {1, 1}, 1},
        {{"promote"}, "to", "to", "ENV", text, Action::set, false, {1, 1}, 3},
        {{"bot", "run"},
         "max_prs",
         "max-prs",
         "N",
         ValueKind::unsigned_integer,
         Action::set,
         false,
         {1, 1},
         1},
        {{"auth", "login"}, "host", "", "HOST", text, Action::set, true, {1, 1}, none},
    };
}

TEST(Declarations, ArgumentsOfTheRecords) {
    for (const DeclaredArg& row : declared_args()) {
        ParsedTree tree;
        const Arg& a = tree.arg(row.path, row.id);
        SCOPED_TRACE(command_line(row.path) + " " + std::string(row.id));
        EXPECT_EQ(a.long_name, row.long_name);
        EXPECT_EQ(a.short_name, 0u);
        EXPECT_EQ(a.value_name, row.value_name);
        EXPECT_EQ(a.kind, row.kind);
        EXPECT_EQ(a.action, row.action);
        EXPECT_EQ(a.required, row.required);
        EXPECT_EQ(a.num_values, row.values);
        EXPECT_EQ(a.display_order, row.display_order);
    }
}

TEST(Declarations, HelpOfTheLogoutHost) {
    ParsedTree tree;
    EXPECT_EQ(tree.arg({"auth", "logout"}, "host").help, "Forge host");
}

TEST(Declarations, ArgumentsWithoutADefault) {
    const std::vector<std::pair<Names, std::string_view>> rows = {
        {{"suggest"}, "env"}, {{"dev"}, "package"}, {{"upgrade"}, "target"}};
    for (const auto& [path, id] : rows) {
        ParsedTree tree;
        EXPECT_EQ(tree.arg(path, id).default_value, std::nullopt) << id;
    }
}

// A relation is recorded on one side only; the parser applies it both ways.
TEST(Declarations, RelationsOnOneSideOnly) {
    const std::vector<std::pair<Names, std::string_view>> rows = {
        {{}, "offline"}, {{}, "verbose"}, {{"lock"}, "update"}, {{"promote"}, "dry_run"}};
    for (const auto& [path, id] : rows) {
        ParsedTree tree;
        const Arg& a = tree.arg(path, id);
        EXPECT_TRUE(a.conflicts.empty()) << id;
        EXPECT_TRUE(a.requirements.empty()) << id;
        EXPECT_TRUE(a.required_unless_present.empty()) << id;
    }
}

}  // namespace
