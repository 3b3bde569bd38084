// The build step on small fixture trees: built-in flags and their texts, the
// automatic `help` subcommand in both forms, propagation of versions,
// settings and global arguments, completed argument fields, and the names
// that subcommands receive.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "fixture.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::Setting;
using cmdline::ValueKind;
using cmdline::ValueList;
using cmdline::ValueRange;
using Names = std::vector<std::string_view>;
using fixture::counter;
using fixture::flag;
using fixture::option;
using fixture::positional;

// Both entries carry help text, which is enough to give a command a long page: the
// values_with_help case expects two forms of `help` from this list alone.
constexpr PossibleValue described_values[] = {{"fast", "Quick"}, {"slow", "Careful"}};
constexpr PossibleValue bare_values[] = {{"red", std::nullopt}, {"blue", std::nullopt}};
// The one help text sits on the entry marked hidden, and the visible entry has none. The list
// therefore gives a help page nothing more to show, and the case built on it expects a single
// form.
constexpr PossibleValue hidden_described_values[] = {{"secret", "Not shown", {}, true},
                                                     {"plain", std::nullopt}};
const ValueList described_list{"Speed", described_values};
const ValueList bare_list{"Colour", bare_values};
const ValueList hidden_described_list{"Mode", hidden_described_values};

constexpr cmdline::Text mode_conflicts[] = {"loud"};

// The fixture's commands all carry an about.
Command named(cmdline::Text name, cmdline::Text about, std::initializer_list<Arg> args = {},
              std::initializer_list<Command> subcommands = {}) {
    // Wraps the fixture's own command builder, so that a tree can be written as one nested
    // expression.
    return fixture::with_about(fixture::command(name, args, subcommands), about);
}

// app [--dir, --loud, --count (global), --local] with
//   leaf (--force), group (one, two), own (its own `dir`), versioned (2.0).
Command fixture_tree() {
    // `group` and `versioned` are separate locals because the initializer list below copies its
    // elements: settings, aliases and versions must be in place before `root` is built, as a later
    // change to these locals would not reach the tree.
    Command group = named("group", "A group", {}, {named("one", "First"), named("two", "Second")});
    group.settings.add(Setting::subcommand_required);
    // This alias serves two checks: the copies under `help` must drop it, and build_subcommand
    // must not accept it in place of the name.
    group.aliases.push_back({"grp", true});

    Command versioned = named("versioned", "Has a version");
    // A version of its own, so that the tests can tell a version that stands from one handed down,
    // which would be 1.0.
    versioned.version = "2.0";

    // The order of declaration matters. Later tests expect dir, loud and count to keep the display
    // orders 0, 1 and 2 in each subcommand that receives them; `local` comes last and is the one
    // argument not marked global.
    Command root =
        named("app", "The app",
              {option("dir").with_short(U'd').as_global(), flag("loud").as_global(),
               counter("count").as_global(), option("local")},
              {named("leaf", "A leaf", {flag("force")}), group,
               named("own", "Own dir", {positional("dir").with_help("Its own")}), versioned});
    // The help copies must leave a long about behind, and the root is given one so that the
    // fixture has both kinds of text.
    root.long_about = "The app.\n\nLonger.";
    root.version = "1.0";
    root.settings.add(Setting::subcommand_required).add(Setting::pass_version_down);
    // The global set is what reaches the subcommands' own settings. With it, `group` also hands
    // its version on, and `one`, two levels below the root, still gets 1.0.
    root.global_settings.add(Setting::pass_version_down);
    return root;
}

Names arg_ids(const Command& command) {
    Names ids;
    for (const Arg& arg : command.args) ids.push_back(arg.id);
    return ids;
}

Names subcommand_names(const Command& command) {
    Names names;
    for (const Command& sub : command.subcommands) names.push_back(sub.name);
    return names;
}

// A missing argument is recorded as a failure without ending the test, and a default Arg stands
// in, so the checks that follow still have something to read. It is static because the function
// returns a reference.
const Arg& arg_of(const Command& command, std::string_view id) {
    const Arg* arg = command.find_arg(id);
    EXPECT_NE(arg, nullptr) << "no argument " << id << " in " << command.name;
    static const Arg none;
    return arg ? *arg : none;
}

// The reference is not const, so the result can be built further or serve as the parent in another
// sub_of call; sub_of(sub_of(root, "help"), "group") walks down two levels.
Command& sub_of(Command& command, std::string_view name) {
    Command* sub = command.find_subcommand(name);
    EXPECT_NE(sub, nullptr) << "no subcommand " << name << " in " << command.name;
    return *sub;
}

// ---------------------------------------------------------------------------
// Help and version flags.

struct HelpFlagCase {
    const char* label;
    cmdline::OptionalText long_about;
    // Null means that the argument gets no list of values at all, which differs from a list whose
    // values have no help.
    const ValueList* list;
    cmdline::OptionalText arg_long_help;
    // True when `-h` and `--help` are expected to print different pages, so that the text of each
    // points to the other.
    bool two_forms;
};

class HelpFlagText : public ::testing::TestWithParam<HelpFlagCase> {};

// Each case sets at most one possible source of long text: the command's long about, a value list
// or the argument's long help. A failing label therefore points straight at the source that was
// misjudged.
TEST_P(HelpFlagText, FollowsWhetherALongPageExists) {
    const HelpFlagCase& c = GetParam();
    Command command = named("cmd", "About");
    command.long_about = c.long_about;
    fixture::ArgSpec pick = option("pick");
    if (c.list) pick = pick.with_list(*c.list);
    pick.long_help = c.arg_long_help;
    // The argument has to be added before the build, because the build reads the arguments to
    // choose the text of the `help` flag.
    command.add_arg(pick);
    cmdline::build_command(command, cmdline::BuildMode::for_parse);

    const Arg& help = arg_of(command, "help");
    EXPECT_EQ(command.long_help_available, c.two_forms);
    EXPECT_EQ(help.short_name, U'h');
    EXPECT_EQ(help.long_name, "help");
    EXPECT_EQ(help.action, Action::help);
    // An empty order, not zero: zero is a real place, held by the first declared argument.
    EXPECT_FALSE(help.display_order);
    if (c.two_forms) {
        EXPECT_EQ(help.help, "Print help (see more with '--help')");
        EXPECT_EQ(help.long_help, "Print help (see a summary with '-h')");
    } else {
        EXPECT_EQ(help.help, "Print help");
        EXPECT_FALSE(help.long_help);
    }
}

// The third and fourth cases differ only in whether the values have help. Having a list is not
// enough; a visible value with help is what makes the second form.
std::vector<HelpFlagCase> help_flag_cases() {
    return {
        {"plain", std::nullopt, nullptr, std::nullopt, false},
        {"long_about", "Long.", nullptr, std::nullopt, true},
        {"values_with_help", std::nullopt, &described_list, std::nullopt, true},
        {"values_without_help", std::nullopt, &bare_list, std::nullopt, false},
        {"only_hidden_value_has_help", std::nullopt, &hidden_described_list, std::nullopt, false},
        {"arg_long_help", std::nullopt, nullptr, "More.", true},
    };
}

// The label becomes part of the test's name, so it has to be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HelpFlagText, ::testing::ValuesIn(help_flag_cases()),
                         [](const auto& test_info) { return std::string(test_info.param.label); });

// The same long help on a visible argument gives two forms in the arg_long_help case above.
// Hidden, it must count for nothing, or `-h` would promise a longer page that shows nothing new.
TEST(BuildFlags, HiddenArgumentDoesNotMakeALongPage) {
    Command command = named("cmd", "About");
    command.add_arg(option("pick").with_long_help("More.").as_hidden());
    cmdline::build_command(command, cmdline::BuildMode::for_parse);
    EXPECT_FALSE(command.long_help_available);
    EXPECT_EQ(arg_of(command, "help").help, "Print help");
}

TEST(BuildFlags, VersionFlagOnlyWithAVersion) {
    Command with = named("with", "About");
    with.version = "3.1";
    Command without = named("without", "About");
    cmdline::build_command(with, cmdline::BuildMode::for_parse);
    cmdline::build_command(without, cmdline::BuildMode::for_parse);

    // The full list of ids also fixes the order of the built-in flags: help first, then version.
    EXPECT_EQ(arg_ids(with), (Names{"help", "version"}));
    const Arg& version = arg_of(with, "version");
    EXPECT_EQ(version.short_name, U'V');
    EXPECT_EQ(version.long_name, "version");
    EXPECT_EQ(version.action, Action::version);
    EXPECT_EQ(version.help, "Print version");
    EXPECT_FALSE(version.display_order);
    EXPECT_EQ(arg_ids(without), (Names{"help"}));
}

TEST(BuildFlags, SettingsSuppressFlags) {
    Command command = named("cmd", "About");
    command.version = "1";
    // The settings go only into the global set, so this also shows that a command obeys its own
    // global settings and does not merely pass them on. The version is set because without one the
    // `version` flag would be missing anyway.
    command.global_settings.add(Setting::no_help_flag).add(Setting::no_version_flag);
    cmdline::build_command(command, cmdline::BuildMode::for_parse);
    EXPECT_TRUE(command.args.empty());
}

TEST(BuildFlags, BuiltInsTakeNoDisplayOrderAndLeaveTheCounter) {
    Command root = fixture_tree();
    // Read before the build, when the fixture's arguments and subcommands are already in place, so
    // that a number taken by a built-in would show as a difference.
    const unsigned counter = root.next_display_order;
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    EXPECT_EQ(root.next_display_order, counter);
    EXPECT_FALSE(arg_of(root, "help").display_order);
    EXPECT_FALSE(arg_of(root, "version").display_order);
    // The last subcommand is the automatic `help`, which the build appends after the declared
    // ones.
    EXPECT_FALSE(root.subcommands.back().display_order);
}

// ---------------------------------------------------------------------------
// Propagation to subcommands.

TEST(BuildPropagation, VersionPassesDownToEveryLevel) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    // `leaf` has not been built itself yet. Building the root already writes the version into its
    // direct subcommands.
    EXPECT_EQ(sub_of(root, "leaf").version, "1.0");
    EXPECT_EQ(sub_of(root, "versioned").version, "2.0");

    // The build goes one level at a time: `group` must be built before `one` can receive anything,
    // since each command hands on only what it has itself received.
    Command& group = *cmdline::build_subcommand(root, "group");
    EXPECT_EQ(sub_of(group, "one").version, "1.0");
    // The setting must arrive in both sets: in the first it acts on `one`, in the second it can
    // travel on to a deeper level.
    EXPECT_TRUE(sub_of(group, "one").settings.has(Setting::pass_version_down));
    EXPECT_TRUE(sub_of(group, "one").global_settings.has(Setting::pass_version_down));

    Command& one = *cmdline::build_subcommand(group, "one");
    // A version that was handed down must also lead to a `version` flag, which comes last, after
    // `help`.
    EXPECT_EQ(arg_ids(one).back(), "version");
}

// Both halves are checked: the version field stays empty, and so no `version` flag appears in
// `leaf`.
TEST(BuildPropagation, NoVersionWithoutPassVersionDown) {
    Command root = named("app", "About");
    root.version = "1.0";
    root.add_subcommand(named("leaf", "Leaf"));
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command& leaf = *cmdline::build_subcommand(root, "leaf");
    EXPECT_FALSE(leaf.version);
    EXPECT_EQ(arg_ids(leaf), (Names{"help"}));
}

TEST(BuildPropagation, GlobalArgumentsAreCopiedAfterOwnArguments) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    // The copies arrive when the subcommand itself is built.
    EXPECT_EQ(arg_ids(sub_of(root, "leaf")), (Names{"force"}));

    Command& leaf = *cmdline::build_subcommand(root, "leaf");
    // Three groups in a fixed order: the subcommand's own arguments, the global ones in the root's
    // order without `local`, and then the built-in flags.
    EXPECT_EQ(arg_ids(leaf), (Names{"force", "dir", "loud", "count", "help", "version"}));
    const Arg& dir = arg_of(leaf, "dir");
    EXPECT_TRUE(dir.global);
    EXPECT_EQ(dir.display_order, 0u);  // as declared on the root
    EXPECT_EQ(dir.short_name, U'd');
    // `force` and the copied `dir` both have order 0. Numbers are given by the command that
    // declares an argument and are not dealt out again on copying, so equal numbers within one
    // command are normal.
    EXPECT_EQ(arg_of(leaf, "force").display_order, 0u);
    EXPECT_EQ(arg_of(leaf, "count").display_order, 2u);
}

// The root's `dir` is an option with a short name, while that of `own` is positional with its own
// help. The checks would fail if the copy replaced it or was added beside it; the other two global
// arguments still arrive.
TEST(BuildPropagation, SubcommandArgumentOfTheSameIdStands) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command& own = *cmdline::build_subcommand(root, "own");
    EXPECT_EQ(arg_ids(own), (Names{"dir", "loud", "count", "help", "version"}));
    EXPECT_TRUE(arg_of(own, "dir").is_positional());
    EXPECT_EQ(arg_of(own, "dir").help, "Its own");
}

TEST(BuildPropagation, GlobalArgumentsReachNestedLevels) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command& group = *cmdline::build_subcommand(root, "group");
    Command& one = *cmdline::build_subcommand(group, "one");
    EXPECT_EQ(arg_ids(one), (Names{"dir", "loud", "count", "help", "version"}));
    // The order is still the one from the root after two steps, through `group` to `one`.
    EXPECT_EQ(arg_of(one, "loud").display_order, 1u);
}

TEST(BuildPropagation, HelpSubcommandGetsNoGlobalArguments) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command& help = *cmdline::build_subcommand(root, "help");
    // Neither the root's global arguments nor the built-in flags may join the single positional,
    // whose values are the names of subcommands.
    EXPECT_EQ(arg_ids(help), (Names{"subcommand"}));
}

TEST(BuildPropagation, LocalArgumentsStayLocal) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    EXPECT_EQ(sub_of(root, "leaf").find_arg("local"), nullptr);
}

// ---------------------------------------------------------------------------
// The automatic `help` subcommand.

TEST(BuildHelpSubcommand, ParsePathForm) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    EXPECT_EQ(subcommand_names(root), (Names{"leaf", "group", "own", "versioned", "help"}));

    // This reference and `names` below stay in use after `help` has been built, so they rely on
    // that build adding no subcommand to the root and no argument to `help`.
    Command& help = root.subcommands.back();
    EXPECT_EQ(help.about, "Print this message or the help of the given subcommand(s)");
    // The root passes 1.0 down to its other unversioned subcommands, but `help` is exempt; the
    // missing pass_version_down settings below belong to the same exception.
    EXPECT_FALSE(help.version);
    EXPECT_FALSE(help.display_order);
    EXPECT_TRUE(help.settings.has(Setting::no_help_flag));
    EXPECT_TRUE(help.settings.has(Setting::no_version_flag));
    EXPECT_FALSE(help.settings.has(Setting::pass_version_down));
    EXPECT_FALSE(help.global_settings.has(Setting::pass_version_down));

    ASSERT_EQ(help.args.size(), 1u);
    const Arg& names = help.args.front();
    EXPECT_EQ(names.id, "subcommand");
    EXPECT_TRUE(names.is_positional());
    EXPECT_EQ(names.action, Action::append);
    EXPECT_EQ(names.value_name, "COMMAND");
    EXPECT_EQ(names.help, "Print help for the subcommand(s)");
    // The lower bound of zero lets `help` stand alone, and the missing upper bound leaves room for
    // a path of several names, such as `group one`.
    EXPECT_EQ(names.num_values, (ValueRange{0, cmdline::unbounded}));

    cmdline::build_subcommand(root, "help");
    EXPECT_EQ(arg_ids(help), (Names{"subcommand"}));
    // The position is settled only when `help` itself is built. It is 1 because positions start at
    // one, and this is the sole positional.
    EXPECT_EQ(names.position, 1u);
    EXPECT_TRUE(help.subcommands.empty());
}

TEST(BuildHelpSubcommand, CommandsWithoutSubcommandsGetNone) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command& leaf = *cmdline::build_subcommand(root, "leaf");
    EXPECT_TRUE(leaf.subcommands.empty());
    // A command with nothing below it has no use for a `help` subcommand, and after the build it
    // carries the setting that says so.
    EXPECT_TRUE(leaf.settings.has(Setting::no_help_subcommand));
}

TEST(BuildHelpSubcommand, ExpandedFormHoldsHelpCopies) {
    Command root = fixture_tree();
    cmdline::build_command_tree(root);

    Command& help = root.subcommands.back();
    ASSERT_EQ(help.name, "help");
    // In this form the names are real subcommands rather than values of a positional, so the
    // argument of the parse form must be gone.
    EXPECT_TRUE(help.args.empty());
    // Set globally so that it reaches the copies as well: without it, the copy of `group`, which
    // has subcommands, would get a `help` of its own.
    EXPECT_TRUE(help.global_settings.has(Setting::no_help_subcommand));
    EXPECT_EQ(subcommand_names(help), (Names{"leaf", "group", "own", "versioned", "help"}));
    // The copies are numbered afresh from zero, from `leaf` at 0 to `help` at 4. The nested `help`
    // takes a number too, unlike the `help` directly under the root on the parse path.
    for (unsigned i = 0; i < help.subcommands.size(); ++i)
        EXPECT_EQ(help.subcommands[i].display_order, i) << help.subcommands[i].name;

    // A copy keeps the name, the about and the subcommands, and that is repeated at each level.
    // Aliases, versions, long texts and arguments are left out, even those that the real `group`
    // has.
    Command& group_copy = sub_of(help, "group");
    EXPECT_EQ(group_copy.about, "A group");
    EXPECT_TRUE(group_copy.aliases.empty());
    EXPECT_FALSE(group_copy.version);
    EXPECT_FALSE(group_copy.long_about);
    EXPECT_TRUE(group_copy.args.empty());
    EXPECT_EQ(subcommand_names(group_copy), (Names{"one", "two"}));
    EXPECT_TRUE(sub_of(group_copy, "one").args.empty());

    Command& nested = help.subcommands.back();
    EXPECT_EQ(nested.about, "Print this message or the help of the given subcommand(s)");
    EXPECT_FALSE(nested.version);
    EXPECT_TRUE(nested.args.empty());
    // The nested `help` is an end point. If it held copies in turn, the tree would never stop
    // growing.
    EXPECT_TRUE(nested.subcommands.empty());
}

TEST(BuildHelpSubcommand, CompletionTreeBuildsEveryLevel) {
    Command root = fixture_tree();
    cmdline::build_command_tree(root);
    Command& group = sub_of(root, "group");
    // One call on the root reaches each level, whereas the parse path needs a build_subcommand
    // call for each step.
    EXPECT_EQ(group.built, cmdline::BuildMode::expanded);
    EXPECT_EQ(subcommand_names(group), (Names{"one", "two", "help"}));
    // The `help` of `group` mirrors only what lies below `group`, so it starts at `one` and does
    // not repeat the root's commands.
    EXPECT_EQ(subcommand_names(sub_of(group, "help")), (Names{"one", "two", "help"}));
    EXPECT_EQ(arg_ids(sub_of(group, "one")), (Names{"dir", "loud", "count", "help", "version"}));
    EXPECT_EQ(sub_of(sub_of(root, "help"), "leaf").built, cmdline::BuildMode::expanded);
}

// ---------------------------------------------------------------------------
// Completed argument fields.

TEST(BuildArguments, FieldsImpliedByTheAction) {
    Command command = named("cmd", "About");
    command.add_arg(option("name"));
    command.add_arg(option("tag").with_action(Action::append));
    command.add_arg(flag("yes"));
    command.add_arg(counter("verbose"));
    cmdline::build_command(command, cmdline::BuildMode::for_parse);

    // An empty optional is an expectation in its own right: the field must still be unset after
    // the build.
    struct Expected {
        std::string_view id;
        ValueRange values;
        std::optional<std::string_view> default_value;
        std::optional<std::string_view> default_missing;
        ValueKind kind;
    };
    // An option takes exactly one value, whether it is set or appended. Flags and counters take
    // none, so their values come from defaults: a flag reads "false" when absent and "true" when
    // given, and a counter starts at "0". The `help` flag takes no value and gets no default.
    const Expected expected[] = {
        {"name", {1, 1}, std::nullopt, std::nullopt, ValueKind::text},
        {"tag", {1, 1}, std::nullopt, std::nullopt, ValueKind::text},
        {"yes", {0, 0}, "false", "true", ValueKind::flag},
        {"verbose", {0, 0}, "0", std::nullopt, ValueKind::counter},
        {"help", {0, 0}, std::nullopt, std::nullopt, ValueKind::text},
    };
    for (const Expected& e : expected) {
        const Arg& arg = arg_of(command, e.id);
        EXPECT_EQ(arg.num_values, e.values) << e.id;
        EXPECT_EQ(arg.default_value, e.default_value) << e.id;
        EXPECT_EQ(arg.default_missing, e.default_missing) << e.id;
        EXPECT_EQ(arg.kind, e.kind) << e.id;
    }
}

// The build fills in only what was left open. Here the range, the kind and the default are given
// beforehand, and each has to survive although the action would imply something else or nothing.
TEST(BuildArguments, BuilderChoicesStand) {
    Command command = named("cmd", "About");
    command.add_arg(positional("paths")
                        .with_action(Action::append)
                        .with_values(1, cmdline::unbounded)
                        .with_kind(ValueKind::path));
    command.add_arg(positional("file").with_default("repos.yaml"));
    cmdline::build_command(command, cmdline::BuildMode::for_parse);

    EXPECT_EQ(arg_of(command, "paths").num_values, (ValueRange{1, cmdline::unbounded}));
    EXPECT_EQ(arg_of(command, "paths").kind, ValueKind::path);
    EXPECT_EQ(arg_of(command, "file").default_value, "repos.yaml");
}

TEST(BuildArguments, PositionsCountFromOneInArgumentOrder) {
    Command command = named("cmd", "About");
    command.add_arg(positional("a"));
    // An option between the two positionals, to show that it uses up no position: `b` gets 2, not
    // 3. The option itself keeps 0, which stands for having no position.
    command.add_arg(option("mid"));
    command.add_arg(positional("b"));
    cmdline::build_command(command, cmdline::BuildMode::for_parse);
    EXPECT_EQ(arg_of(command, "a").position, 1u);
    EXPECT_EQ(arg_of(command, "b").position, 2u);
    EXPECT_EQ(arg_of(command, "mid").position, 0u);
    // Looks up by the same count from one, and the equal pointers show that it finds the stored
    // argument itself, not a copy.
    EXPECT_EQ(command.positional_at(2), command.find_arg("b"));
}

TEST(BuildArguments, CopiedFlagsAreCompletedAtTheirNewLevel) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command& leaf = *cmdline::build_subcommand(root, "leaf");
    // Nothing in `leaf` declares `loud` or `count`, so the copies must come out of its build with
    // the same implied fields as arguments declared there.
    EXPECT_EQ(arg_of(leaf, "loud").default_value, "false");
    EXPECT_EQ(arg_of(leaf, "count").default_value, "0");
    EXPECT_EQ(arg_of(leaf, "dir").num_values, (ValueRange{1, 1}));
}

// ---------------------------------------------------------------------------
// Names of subcommands.

struct NameCase {
    const char* label;
    // Empty leaves the root without a bin name, which is different from using the root's declared
    // name.
    std::optional<std::string> root_bin;
    // The subcommand names below the root, in the order in which the parse would enter them.
    Names path;
    // Expected for both the bin name and the usage name, with the parts joined by blanks.
    std::string bin;
    // Joined by hyphens and starting from the root's declared name, whatever the program was
    // started as.
    std::string display;
};

class ParsePathNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ParsePathNames, FollowThePathTaken) {
    const NameCase& c = GetParam();
    Command root = fixture_tree();
    // Must come before any subcommand is built, as the names below extend the root's bin name.
    root.bin_name = c.root_bin;
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command* command = &root;
    for (std::string_view name : c.path) {
        // Each step extends the names of the step before. With "xx" as the root's bin name,
        // `group` becomes "xx group" and `one` becomes "xx group one", while the display name
        // grows from "app-group" to "app-group-one".
        command = cmdline::build_subcommand(*command, name);
        // Stops the test here, because the next step and the checks below would follow a null
        // pointer.
        ASSERT_NE(command, nullptr) << name;
    }
    EXPECT_EQ(command->bin_name, c.bin);
    EXPECT_EQ(command->usage_name, c.bin);
    EXPECT_EQ(command->display_name, c.display);
}

// Without a root bin name the path starts at the first subcommand, giving "group one" with no
// leading blank, and the display name still begins with "app". Only the started_as_other case can
// show that the two names have different sources, since "xx" appears in one and not in the other.
std::vector<NameCase> name_cases() {
    return {
        {"leaf", "app", {"leaf"}, "app leaf", "app-leaf"},
        {"nested", "app", {"group", "two"}, "app group two", "app-group-two"},
        {"started_as_other", "xx", {"group", "one"}, "xx group one", "app-group-one"},
        {"no_root_bin_name", std::nullopt, {"leaf"}, "leaf", "app-leaf"},
        {"no_root_bin_name_nested", std::nullopt, {"group", "one"}, "group one", "app-group-one"},
        {"help", "app", {"help"}, "app help", "app-help"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ParsePathNames, ::testing::ValuesIn(name_cases()),
                         [](const auto& test_info) { return std::string(test_info.param.label); });

TEST(BuildNames, UnknownSubcommandGivesNothing) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    EXPECT_EQ(cmdline::build_subcommand(root, "grp"), nullptr);  // aliases are not names
    EXPECT_EQ(cmdline::build_subcommand(root, "nope"), nullptr);
}

TEST(BuildNames, AssignBinNamesCoversTheExpandedTree) {
    Command root = fixture_tree();
    root.bin_name = "app";
    // The tree is expanded first, so that the naming pass also finds the copies under `help`.
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);

    Command& two = sub_of(sub_of(root, "group"), "two");
    EXPECT_EQ(two.bin_name, "app group two");
    EXPECT_EQ(two.usage_name, "app group two");
    EXPECT_EQ(two.display_name, "app-group-two");

    Command& copy = sub_of(sub_of(sub_of(root, "help"), "group"), "one");
    // A copy is named by where it stands, with `help` in its path, and so it never shares a bin
    // name with the command it copies.
    EXPECT_EQ(copy.bin_name, "app help group one");
    EXPECT_EQ(copy.display_name, "app-help-group-one");
    // The pass names what lies below the root; the root's own display name stays empty.
    EXPECT_FALSE(root.display_name);
    EXPECT_TRUE(root.names_assigned);
}

// Two rules meet here. `leaf` was named on the parse path, when the root had no bin name, and
// keeps "leaf". `group` is still unnamed, and the pass falls back on the root's declared name,
// which gives "app group".
TEST(BuildNames, AssignBinNamesKeepsNamesAlreadyGiven) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    cmdline::build_subcommand(root, "leaf");  // root without bin name: "leaf"
    cmdline::assign_bin_names(root);
    EXPECT_EQ(sub_of(root, "leaf").bin_name, "leaf");
    EXPECT_EQ(sub_of(root, "group").bin_name, "app group");
    EXPECT_EQ(sub_of(root, "group").display_name, "app-group");
}

// ---------------------------------------------------------------------------
// Building again.

TEST(BuildTwice, ChangesNothing) {
    Command root = fixture_tree();
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    cmdline::build_subcommand(root, "group");
    // Taken after the first build, so the comparison covers the built-in flags, the copied global
    // arguments and the `help` subcommands, all of which a careless second build would add once
    // more.
    const Names ids = arg_ids(root);
    const Names subs = subcommand_names(root);
    const Names group_ids = arg_ids(sub_of(root, "group"));
    const Names group_subs = subcommand_names(sub_of(root, "group"));

    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    cmdline::build_subcommand(root, "group");
    EXPECT_EQ(arg_ids(root), ids);
    EXPECT_EQ(subcommand_names(root), subs);
    EXPECT_EQ(arg_ids(sub_of(root, "group")), group_ids);
    EXPECT_EQ(subcommand_names(sub_of(root, "group")), group_subs);
    // Both builds were for the parse, so `help` must still hold its positional and not the copies.
    EXPECT_EQ(arg_ids(root.subcommands.back()), (Names{"subcommand"}));
}

// The names of a tree, depth first, one text per command: its path and
// argument ids.
void describe_tree(const Command& command, const std::string& path, std::vector<std::string>& out) {
    // For example, the line for a nested command reads "app group one: dir loud count help
    // version". The text is pushed before the subcommands are visited, so a parent precedes its
    // children.
    std::string line = path + ":";
    // Piece by piece: g++ 12 at -O3 sees a false overlap (-Wrestrict) in
    // `" " + std::string(...)`.
    for (const Arg& arg : command.args) {
        line += ' ';
        line += arg.id;
    }
    out.push_back(line);
    for (const Command& sub : command.subcommands)
        describe_tree(sub, path + " " + std::string(sub.name), out);
}

std::vector<std::string> described(const Command& root) {
    std::vector<std::string> out;
    // Starts from the declared name, not the bin name, so that two trees can be compared whether
    // or not they have been named.
    describe_tree(root, std::string(root.name), out);
    return out;
}

// A tree that the parse has entered, expanded afterwards, is the same tree
// as one expanded from scratch: no `help` keeps the parse form, and the help
// copies hold no `help` of the commands that the parse built.
TEST(BuildTwice, ExpandingATreeTheParseEnteredGivesTheExpandedTree) {
    Command entered = fixture_tree();
    cmdline::build_command(entered, cmdline::BuildMode::for_parse);
    // Building `group` for the parse gives it a `help` subcommand. The copies made later have to
    // leave that one out, which the last check of this test looks at directly.
    cmdline::build_subcommand(entered, "group");
    cmdline::build_subcommand(entered, "help");
    cmdline::build_command_tree(entered);

    Command fresh = fixture_tree();
    cmdline::build_command_tree(fresh);

    // The texts cover paths and argument ids only, so the build mode is checked on its own below.
    EXPECT_EQ(described(entered), described(fresh));
    EXPECT_EQ(entered.built, cmdline::BuildMode::expanded);
    EXPECT_EQ(sub_of(entered, "group").built, cmdline::BuildMode::expanded);
    EXPECT_EQ(subcommand_names(sub_of(sub_of(entered, "help"), "group")), (Names{"one", "two"}));
}

// An expanded tree asked to serve the parse gets the parse form of `help` back.
TEST(BuildTwice, BuildingAnExpandedTreeForTheParseRestoresTheParseHelp) {
    Command root = fixture_tree();
    cmdline::build_command_tree(root);
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    // The field holds the mode of the latest build, not the first one or the fullest.
    EXPECT_EQ(root.built, cmdline::BuildMode::for_parse);
    EXPECT_EQ(arg_ids(root.subcommands.back()), (Names{"subcommand"}));
    EXPECT_TRUE(root.subcommands.back().subcommands.empty());
}

TEST(BuildTwice, TreeBuildAndNamingAreIdempotent) {
    Command root = fixture_tree();
    root.bin_name = "app";
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    // Counting the copies catches a `help` that was filled twice, and the ids of `leaf` catch
    // arguments that were added twice.
    const std::size_t help_copies = root.subcommands.back().subcommands.size();
    const Names leaf_ids = arg_ids(sub_of(root, "leaf"));

    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    EXPECT_EQ(root.subcommands.back().subcommands.size(), help_copies);
    EXPECT_EQ(arg_ids(sub_of(root, "leaf")), leaf_ids);
    EXPECT_EQ(sub_of(root, "leaf").bin_name, "app leaf");
}

// Conflicts and other relations travel with a copied argument.
TEST(BuildPropagation, CopiesKeepEveryField) {
    Command root = named("app", "About");
    root.add_arg(flag("loud").as_global());
    root.add_arg(flag("mode").as_global().conflicting_with(mode_conflicts).with_help("Mode"));
    root.add_subcommand(named("leaf", "Leaf"));
    cmdline::build_command(root, cmdline::BuildMode::for_parse);
    Command& leaf = *cmdline::build_subcommand(root, "leaf");
    const Arg& copy = arg_of(leaf, "mode");
    // Ends the test if the list is empty or too long, since front() below needs an element.
    ASSERT_EQ(copy.conflicts.size(), 1u);
    EXPECT_EQ(copy.conflicts.front(), "loud");
    EXPECT_EQ(copy.help, "Mode");
    // `mode` is the second argument declared on the root, so its copy keeps order 1 although
    // `leaf` declares nothing itself.
    EXPECT_EQ(copy.display_order, 1u);
}

}  // namespace
