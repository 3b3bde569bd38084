// What the completion generators read off a completion tree: value hints,
// names with aliases, lookups, and the checks that guard the generators.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/command.hpp"
#include "completion/model.hpp"
#include "completions_road.hpp"
#include "fixture.hpp"

namespace {

using cmdline::Arg;
using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::ValueKind;
using cmdline::ValueList;
using completion::ValueHint;

// Only one of the two values has help. The list is there to show that a closed set of values does
// not lead to a path hint.
constexpr PossibleValue mode_values[] = {{"fast", "Quick"}, {"slow", std::nullopt}};
const ValueList mode_list{"Mode", mode_values};

// Only an argument that takes a value of the path kind hints at paths;
// other values, flags, counters, help and version hint at nothing.
TEST(CompletionModel, OnlyPathValuedArgumentsHintAtPaths) {
    const Command tree = fixture::completed(fixture::command(
        "app", {fixture::option("dir").with_kind(ValueKind::path),
                fixture::positional("file").with_kind(ValueKind::path),
                fixture::option("name").with_kind(ValueKind::text),
                fixture::option("jobs").with_kind(ValueKind::unsigned_integer),
                fixture::option("mode").with_list(mode_list), fixture::flag("loud"),
                fixture::counter("verbose"), fixture::positional("rest")}));
    // Any id missing from this set must give the unspecified hint, `rest` among them, which is
    // positional like `file` but was given no kind.
    const std::set<std::string_view> path_valued = {"dir", "file"};
    // Goes over the finished tree rather than the arguments declared above, so that flags added on
    // completion are checked as well.
    for (const Arg& arg : tree.args) {
        EXPECT_EQ(completion::value_hint(arg),
                  path_valued.contains(arg.id) ? ValueHint::any_path : ValueHint::unspecified)
            << arg.id;
    }
}

// app {one (visible alias uno, hidden alias eins), two}
Command aliased_tree() {
    Command one = fixture::command("one");
    // The flag in each pair tells whether the alias is visible; the hidden `eins` must not turn up
    // in any list below.
    one.aliases = {{"uno", true}, {"eins", false}};
    return fixture::completed(fixture::command("app", {}, {one, fixture::command("two")}));
}

TEST(CompletionModel, CommandNamesCarryTheVisibleAliases) {
    const Command tree = aliased_tree();
    std::vector<std::pair<std::string_view, std::string_view>> names;
    for (const completion::CommandName& name : completion::direct_command_names(tree))
        names.emplace_back(name.name, name.bin_name);
    // A visible alias follows its command directly and shares its bin name, so `uno` leads to "app
    // one" and not to "app uno". The automatic `help` counts as a direct command and comes last.
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {
        {"one", "app one"}, {"uno", "app one"}, {"two", "app two"}, {"help", "app help"}};
    EXPECT_EQ(names, expected);

    const Command* one = completion::find_command_by_bin_name(tree, "app one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(completion::name_list(*one), (std::vector<std::string_view>{"one", "uno"}));
}

struct LookupCase {
    std::string label;
    // The words of the path, joined by `__subcmd__`. A hyphen inside a name is kept, as in
    // `check-deps`.
    std::string_view path;
    std::string_view bin_name;
};

// The alias case is the uneven one: the path uses `track`, but the command found has the bin name
// of `status`. The help_copy and nested cases both end in `add` and must lead to different
// commands.
std::vector<LookupCase> lookups() {
    return {
        {"root", "app", "app"},
        {"hyphenated", "app__subcmd__check-deps", "app check-deps"},
        {"alias", "app__subcmd__track", "app status"},
        {"help_copy", "app__subcmd__help__subcmd__group__subcmd__add", "app help group add"},
        {"nested", "app__subcmd__group__subcmd__add", "app group add"},
    };
}

// app {check-deps, status (alias track), group {add}}
Command lookup_tree() {
    Command status = fixture::command("status");
    // Set before `status` is copied into the list below; a change made afterwards would not reach
    // the tree.
    status.aliases = {{"track", true}};
    return fixture::completed(
        fixture::command("app", {},
                         {fixture::command("check-deps"), status,
                          fixture::command("group", {}, {fixture::command("add")})}));
}

class CompletionLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CompletionLookup, ByPathAndByBinNameFindTheSameCommand) {
    const Command tree = lookup_tree();
    const LookupCase& c = GetParam();
    const Command* by_bin_name = completion::find_command_by_bin_name(tree, c.bin_name);
    ASSERT_NE(by_bin_name, nullptr) << c.bin_name;
    EXPECT_EQ(by_bin_name->bin_name, c.bin_name);
    // Compares pointers, so both lookups must arrive at the same node of the tree and not merely
    // at commands with equal names.
    EXPECT_EQ(completion::find_command_by_path(tree, completion::path_words(c.path)), by_bin_name)
        << c.path;
}

INSTANTIATE_TEST_SUITE_P(Tree, CompletionLookup, ::testing::ValuesIn(lookups()),
                         [](const auto& test_info) { return test_info.param.label; });

TEST(CompletionModel, LookupsOfWhatIsNotThereFindNothing) {
    const Command tree = lookup_tree();
    // An alias names no bin name.
    EXPECT_EQ(completion::find_command_by_bin_name(tree, "app track"), nullptr);
    // `group` exists but has no such subcommand. A path that fails at its last word must give
    // null, not the nearest command above it.
    const std::string_view no_such[] = {"group", "frobnicate"};
    EXPECT_EQ(completion::find_command_by_path(tree, no_such), nullptr);
}

TEST(CompletionModel, ZorsTreePassesTheChecks) {
    // An empty result means that no check failed, so the real tree of the program is held to the
    // same rules as the small ones here.
    EXPECT_EQ(completion::broken_invariant(zor::completion_tree()), std::nullopt);
}

// If the name is missing, the failure is recorded and the parent is returned, so the caller still
// holds a valid reference.
Command& sub_named(Command& parent, std::string_view name) {
    for (Command& sub : parent.subcommands)
        if (sub.name == name) return sub;
    ADD_FAILURE() << "no subcommand " << name;
    return parent;
}

struct BrokenCase {
    std::string label;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // one changes the finished tree in place.
    void (*spoil)(Command&);
};

std::vector<BrokenCase> broken_trees() {
    return {
        {"root_without_bin_name", [](Command& root) { root.bin_name.reset(); }},
        {"subcommand_without_bin_name",
         [](Command& root) { sub_named(root, "one").bin_name.reset(); }},
        {"bin_name_leads_elsewhere",
         [](Command& root) { sub_named(root, "one").bin_name = "app two"; }},
        {"siblings_of_one_name", [](Command& root) { sub_named(root, "two").name = "one"; }},
        {"name_with_a_blank",
         [](Command& root) {
             // The name and the bin name are changed together so that they still agree, which
             // leaves the blank as the thing that is wrong.
             Command& one = sub_named(root, "one");
             one.name = "o ne";
             one.bin_name = "app o ne";
         }},
        {"unsettled_number_of_values",
         [](Command& root) {
             // The fixture declares no arguments for `app`, so the ones that lose their range here
             // are those added when the tree was completed.
             for (Arg& arg : root.args) arg.num_values.reset();
         }},
    };
}

class BrokenTree : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTree, IsReported) {
    Command root = fixture::completed(
        fixture::command("app", {}, {fixture::command("one"), fixture::command("two")}));
    // Shows that the tree passes before it is spoiled, so the report below can only come from the
    // change.
    ASSERT_EQ(completion::broken_invariant(root), std::nullopt);
    GetParam().spoil(root);
    const std::optional<cmdline::InternalStop> stop = completion::broken_invariant(root);
    // Must hold before the report is read through the optional on the next line.
    ASSERT_TRUE(stop.has_value());
    EXPECT_TRUE(stop->report.starts_with("completion tree: ")) << stop->report;
}

INSTANTIATE_TEST_SUITE_P(Spoiled, BrokenTree, ::testing::ValuesIn(broken_trees()),
                         [](const auto& test_info) { return test_info.param.label; });

}  // namespace
