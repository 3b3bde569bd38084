// The tree check on small fixture trees: a sound tree passes, and each
// broken rule gives its line, naming the command by its path.
#include "tree_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "fixture.hpp"

namespace {

using cmdline::Arg;
using cmdline::Command;
using cmdline::Text;
using fixture::flag;
using fixture::option;
using fixture::positional;
using Lines = std::vector<std::string>;

constexpr cmdline::PossibleValue colour_values[] = {{"red", std::nullopt}};
// Used twice: as the proper list of --colour, and in a broken case as a list put on the flag
// --quiet, which is of another kind.
constexpr cmdline::ValueList colour_list{"Colour", colour_values};

constexpr Text loud_only[] = {"loud"};
constexpr Text quiet_only[] = {"quiet"};
constexpr Text item_only[] = {"item"};

// app [--loud (global), --quiet] with sub (ITEM, --colour) and list (one, two).
Command sound_tree() {
    // Every name used as a reference exists in the command that uses it: quiet conflicts with
    // loud, and colour requires item. Each broken case below spoils one such rule and leaves the
    // rest sound.
    Command root = fixture::command(
        "app",
        {flag("loud").with_short(U'l').as_global(),
         flag("quiet").with_short(U'q').conflicting_with(loud_only)},
        {fixture::command("sub", {positional("item"),
                                  option("colour").with_list(colour_list).requiring(item_only)}),
         fixture::command("list", {}, {fixture::command("one"), fixture::command("two")})});
    root.version = "1.0";
    // One broken case replaces the members of the first group, so the root must have at least one.
    root.add_group({"Root", quiet_only});
    return root;
}

// The tree is built before it is checked, so the check also sees what the build adds, such as the
// copy of a global argument in a subcommand. The command is taken by value because the build
// changes it.
Lines problems_of(Command root) {
    cmdline::build_command_tree(root);
    return tree_check::tree_problems(root);
}

// This is the baseline for the broken cases: as the unbroken tree gives no line, any line they get
// comes from the break itself.
TEST(TreeCheck, ASoundTreeHasNoProblems) { EXPECT_EQ(problems_of(sound_tree()), Lines{}); }

struct BrokenCase {
    const char* label;
    // A plain function pointer is enough, since the lambdas in the table capture nothing and reach
    // the tree through their parameter.
    void (*break_tree)(Command& root);
    // Compared as a whole list, so a case fails on a missing line and also on an extra one.
    Lines expected;
};

// The argument and the subcommand of the fixture that a case breaks, by name.
Arg& arg_of(Command& command, std::string_view id) {
    for (Arg& arg : command.args)
        if (arg.id == id) return arg;
    // ADD_FAILURE records the failure but does not leave the function, so a reference must still
    // be returned. The static stand-by object outlives the call, and the case can change it
    // without touching the tree.
    ADD_FAILURE() << "no argument " << id << " in " << command.name;
    static Arg none;
    return none;
}

Command& sub_of(Command& command, std::string_view name) {
    Command* sub = command.find_subcommand(name);
    // The reference points into the command's own tree, so a change made through it is a change to
    // the tree being tested.
    if (sub) return *sub;
    ADD_FAILURE() << "no subcommand " << name << " in " << command.name;
    static Command none;
    return none;
}

// Names no argument of the fixture; it is close to "loud", but the ids are expected to match
// exactly.
constexpr Text missing_id[] = {"lound"};
// Only "gone" is unknown. The expected line names it alone, which shows that the members are
// checked one by one and that "quiet" still passes.
constexpr Text missing_member[] = {"quiet", "gone"};
constexpr cmdline::Alias sub_alias[] = {{"list", true}};

TEST(TreeCheck, EachBrokenRuleGivesItsLine) {
    const BrokenCase cases[] = {
        {"an id twice",
         [](Command& root) { sub_of(root, "sub").add_arg(positional("item")); },
         {"app sub: argument id given twice 'item'"}},
        {"a long name twice",
         [](Command& root) { root.add_arg(flag("noisy", "quiet")); },
         {"app: long name given twice 'quiet'"}},
        // The global --loud is copied into `sub`, whose own -l then clashes.
        {"a short name twice, with a copied global",
         [](Command& root) {
             // The id and the long name are both new, so the short name is the only clash. It does
             // not exist until the build has copied --loud with its -l into this command.
             sub_of(root, "sub").add_arg(flag("list_all", "list-all").with_short(U'l'));
         },
         {"app sub: short name given twice 'l'"}},
        {"a conflict with an unknown id",
         [](Command& root) { arg_of(root, "quiet").conflicts = missing_id; },
         {"app: conflict names no argument 'lound'"}},
        {"a requirement with an unknown id",
         [](Command& root) { arg_of(sub_of(root, "sub"), "colour").requirements = missing_id; },
         {"app sub: requirement names no argument 'lound'"}},
        {"a required-unless with an unknown id",
         [](Command& root) {
             // The item is still named correctly by the requirement of --colour, so only its own
             // reference is broken.
             arg_of(sub_of(root, "sub"), "item").required_unless_present = missing_id;
         },
         {"app sub: required-unless names no argument 'lound'"}},
        {"a group member that is no argument",
         [](Command& root) { root.groups.front().members = missing_member; },
         {"app: group member names no argument 'gone'"}},
        {"a list kind without its list",
         [](Command& root) { arg_of(sub_of(root, "sub"), "colour").list = nullptr; },
         {"app sub: argument of the value-list kind has no list 'colour'"}},
        {"a list on another kind",
         [](Command& root) { arg_of(root, "quiet").list = &colour_list; },
         {"app: argument with a value list is not of the value-list kind 'quiet'"}},
        {"a subcommand name twice",
         [](Command& root) { root.add_subcommand(fixture::command("sub")); },
         {"app: subcommand name given twice 'sub'"}},
        {"an alias that is a sibling's name",
         [](Command& root) {
             // The line names "app" and not "app sub", because the names and aliases of siblings
             // are compared within their parent.
             sub_of(root, "sub").aliases.assign(std::begin(sub_alias), std::end(sub_alias));
         },
         {"app: subcommand name given twice 'list'"}},
        {"a subcommand named like the automatic help",
         [](Command& root) { root.add_subcommand(fixture::command("help")); },
         {"app: subcommand name given twice 'help'"}},
        {"a nested name twice",
         [](Command& root) { sub_of(root, "list").add_subcommand(fixture::command("one")); },
         {"app list: subcommand name given twice 'one'"}},
    };
    for (const BrokenCase& c : cases) {
        // A fresh tree for each case keeps the breaks from adding up.
        Command root = sound_tree();
        c.break_tree(root);
        // The break comes before the build inside problems_of. For the unknown conflict, quiet
        // first gets "lound" in place of "loud", then the tree is built, and the check gives the
        // one line for "app". The tree is moved in because the loop does not use it again.
        EXPECT_EQ(problems_of(std::move(root)), c.expected) << c.label;
    }
}

}  // namespace
