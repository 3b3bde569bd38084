// The tree check on small fixture trees: a sound tree passes, and each
// broken rule gives its line, naming the command by its path.
#include "tree_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"

namespace {

using cmdline::Arg;
using cmdline::Command;
using cmdline::Text;
using Lines = std::vector<std::string>;

constexpr cmdline::PossibleValue colour_values[] = {{"red", std::nullopt}};
constexpr cmdline::ValueList colour_list{"Colour", colour_values};

Arg flag(Text id, Text long_name, char32_t short_name = 0) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.short_name = short_name;
    arg.action = cmdline::Action::set_true;
    return arg;
}

Arg positional(Text id) {
    Arg arg;
    arg.id = id;
    arg.value_name = "ITEM";
    return arg;
}

constexpr Text loud_only[] = {"loud"};
constexpr Text quiet_only[] = {"quiet"};
constexpr Text item_only[] = {"item"};

// app [--loud (global), --quiet] with sub (ITEM, --colour) and list (one, two).
Command sound_tree() {
    Command root("app");
    root.version = "1.0";
    Arg loud = flag("loud", "loud", U'l');
    loud.global = true;
    root.add_arg(loud);
    Arg quiet = flag("quiet", "quiet", U'q');
    quiet.conflicts = loud_only;
    root.add_arg(quiet);
    root.add_group({"Root", quiet_only});

    Command sub("sub");
    sub.add_arg(positional("item"));
    Arg colour = flag("colour", "colour");
    colour.action = cmdline::Action::set;
    colour.kind = cmdline::ValueKind::list;
    colour.list = &colour_list;
    colour.requirements = item_only;
    sub.add_arg(colour);
    root.add_subcommand(std::move(sub));

    Command list("list");
    list.add_subcommand(Command("one"));
    list.add_subcommand(Command("two"));
    root.add_subcommand(std::move(list));
    return root;
}

Lines problems_of(Command root) {
    cmdline::build_command_tree(root);
    return tree_check::tree_problems(root);
}

TEST(TreeCheck, ASoundTreeHasNoProblems) { EXPECT_EQ(problems_of(sound_tree()), Lines{}); }

struct BrokenCase {
    const char* label;
    void (*break_tree)(Command& root);
    Lines expected;
};

Command& sub_of(Command& root) { return root.subcommands[0]; }

constexpr Text missing_id[] = {"lound"};
constexpr Text missing_member[] = {"quiet", "gone"};
constexpr cmdline::Alias sub_alias[] = {{"list", true}};

TEST(TreeCheck, EachBrokenRuleGivesItsLine) {
    const BrokenCase cases[] = {
        {"an id twice",
         [](Command& root) { sub_of(root).add_arg(positional("item")); },
         {"app sub: argument id given twice 'item'"}},
        {"a long name twice",
         [](Command& root) { root.add_arg(flag("noisy", "quiet")); },
         {"app: long name given twice 'quiet'"}},
        // The global --loud is copied into `sub`, whose own -l then clashes.
        {"a short name twice, with a copied global",
         [](Command& root) { sub_of(root).add_arg(flag("list_all", "list-all", U'l')); },
         {"app sub: short name given twice 'l'"}},
        {"a conflict with an unknown id",
         [](Command& root) { root.args[1].conflicts = missing_id; },
         {"app: conflict names no argument 'lound'"}},
        {"a requirement with an unknown id",
         [](Command& root) { sub_of(root).args[1].requirements = missing_id; },
         {"app sub: requirement names no argument 'lound'"}},
        {"a required-unless with an unknown id",
         [](Command& root) { sub_of(root).args[0].required_unless_present = missing_id; },
         {"app sub: required-unless names no argument 'lound'"}},
        {"a group member that is no argument",
         [](Command& root) { root.groups[0].members = missing_member; },
         {"app: group member names no argument 'gone'"}},
        {"a list kind without its list",
         [](Command& root) { sub_of(root).args[1].list = nullptr; },
         {"app sub: argument of the value-list kind has no list 'colour'"}},
        {"a list on another kind",
         [](Command& root) { root.args[1].list = &colour_list; },
         {"app: argument with a value list is not of the value-list kind 'quiet'"}},
        {"a subcommand name twice",
         [](Command& root) { root.add_subcommand(Command("sub")); },
         {"app: subcommand name given twice 'sub'"}},
        {"an alias that is a sibling's name",
         [](Command& root) {
             sub_of(root).aliases.assign(std::begin(sub_alias), std::end(sub_alias));
         },
         {"app: subcommand name given twice 'list'"}},
        {"a subcommand named like the automatic help",
         [](Command& root) { root.add_subcommand(Command("help")); },
         {"app: subcommand name given twice 'help'"}},
        {"a nested name twice",
         [](Command& root) { root.subcommands[1].add_subcommand(Command("one")); },
         {"app list: subcommand name given twice 'one'"}},
    };
    for (const BrokenCase& c : cases) {
        Command root = sound_tree();
        c.break_tree(root);
        EXPECT_EQ(problems_of(std::move(root)), c.expected) << c.label;
    }
}

}  // namespace
