/*
 * Derives the words and texts that the completion tests expect from the declared command tree.
 * Option queries gather a command's arguments through args_of, then either collect their spellings
 * or pick one argument with find_arg; subcommand queries read the tree node directly. Several
 * functions that return plain names reduce the matching described map to its keys. An argument
 * lookup that finds nothing records a test failure and yields an empty result.
 */
#include "candidates.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "zor_tree.hpp"

namespace zor_shells {
namespace {

// The flags that the build step gives every command but the copies below
// `zor help`.
const Names kHelpAndVersion = {"-h", "--help", "-V", "--version"};

bool spelled(const cmdline::Arg& arg, std::string_view spelling) {
    std::vector<std::string> all = zor_tree::spellings(arg);
    return std::find(all.begin(), all.end(), spelling) != all.end();
}

// The arguments of the command: its own, then the global ones whose id it does
// not already have.
std::vector<cmdline::Arg> args_of(const Path& path) {
    const zor_tree::Command& command = zor_tree::at(path);
    std::vector<cmdline::Arg> args(command.args.begin(), command.args.end());
    // The root's arguments are returned as they stand; the global ones are merged in only below
    // the root.
    if (path.empty()) return args;
    for (const cmdline::Arg& global : zor_tree::global_args()) {
        // Matching goes by id, not by spelling: a command that declares an argument with a
        // global's id keeps its own, and the global one is left out.
        bool shadowed = std::any_of(args.begin(), args.end(),
                                    [&](const cmdline::Arg& own) { return own.id == global.id; });
        if (!shadowed) args.push_back(global);
    }
    return args;
}

std::string shown(const Path& path) {
    std::string text = "zor";
    for (std::string_view name : path) text += " " + std::string(name);
    return text;
}

// The argument with the spelling, or the positional with a value list when
// the spelling is empty; fails the test when there is none.
const cmdline::Arg* find_arg(const std::vector<cmdline::Arg>& args, const Path& path,
                             std::string_view spelling) {
    // The result points into args, so the caller has to keep that vector alive while using it. An
    // empty spelling matches the first positional that has a value list; positionals without one
    // are passed over.
    for (const cmdline::Arg& arg : args) {
        if (spelling.empty() ? arg.is_positional() && arg.list != nullptr : spelled(arg, spelling))
            return &arg;
    }
    // ADD_FAILURE does not stop the test, so callers still have to handle the null.
    ADD_FAILURE() << shown(path) << " has no argument "
                  << (spelling.empty() ? "with a value list" : spelling);
    return nullptr;
}

}  // namespace

Names all_of(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) all.insert(part.begin(), part.end());
    return all;
}

Names starting_with(const Names& names, std::string_view prefix) {
    Names some;
    for (const std::string& name : names)
        if (name.starts_with(prefix)) some.insert(name);
    return some;
}

Names without(Names names, const Names& gone) {
    for (const std::string& name : gone) names.erase(name);
    return names;
}

Names names_in(const Described& described) {
    Names names;
    for (const auto& [name, text] : described) names.insert(name);
    return names;
}

Names subcommands_of(const Path& list) {
    Names names;
    for (std::string_view name : zor_tree::names_with_aliases(zor_tree::at(list)))
        names.emplace(name);
    return names;
}

Described described_subcommands_of(const Path& list) {
    Described described;
    for (const zor_tree::Command& sub : zor_tree::at(list).subcommands) {
        described.emplace(sub.name, sub.about);
        for (std::string_view alias : sub.aliases) described.emplace(alias, sub.about);
    }
    // A map's emplace keeps the first entry for a key, so a declared subcommand called help would
    // keep its own text.
    described.emplace("help", kHelpAbout);
    return described;
}

Names help_copies_of(const Path& list) { return names_in(described_help_copies_of(list)); }

Described described_help_copies_of(const Path& list) {
    Described described;
    for (const zor_tree::Command& sub : zor_tree::at(list).subcommands)
        described.emplace(sub.name, sub.about);
    if (list.empty()) described.emplace("help", kHelpAbout);
    return described;
}

Names options_of(const Path& command) {
    Names names = kHelpAndVersion;
    for (const cmdline::Arg& arg : args_of(command))
        for (std::string& spelling : zor_tree::spellings(arg)) names.insert(std::move(spelling));
    return names;
}

// The prefix test drops -h and keeps --help.
Names long_options_of(const Path& command) { return starting_with(options_of(command), "--"); }

Names conflicting_with(const Path& command, std::string_view spelling) {
    std::vector<cmdline::Arg> args = args_of(command);
    const cmdline::Arg* arg = find_arg(args, command, spelling);
    if (arg == nullptr) return {};
    Names names;
    // The id comparison brings in the chosen argument's own spellings. Conflicts are read only
    // from that argument's list, so one declared solely on the other argument is not picked up.
    for (const cmdline::Arg& other : args) {
        bool conflicts = other.id == arg->id ||
                         std::find(arg->conflicts.begin(), arg->conflicts.end(), other.id) !=
                             arg->conflicts.end();
        if (!conflicts) continue;
        for (std::string& name : zor_tree::spellings(other)) names.insert(std::move(name));
    }
    return names;
}

std::string help_of(const Path& command, std::string_view spelling) {
    std::vector<cmdline::Arg> args = args_of(command);
    const cmdline::Arg* arg = find_arg(args, command, spelling);
    // Empty both when the argument declares no help and when it was not found; only the second
    // also records a failure.
    return arg != nullptr && arg->help ? std::string(*arg->help) : std::string();
}

Names values_of(const Path& command, std::string_view spelling) {
    return names_in(described_values_of(command, spelling));
}

Described described_values_of(const Path& command, std::string_view spelling) {
    std::vector<cmdline::Arg> args = args_of(command);
    const cmdline::Arg* arg = find_arg(args, command, spelling);
    if (arg == nullptr) return {};
    // Reached only with a named option, since an empty spelling makes find_arg skip arguments
    // without a list.
    if (arg->list == nullptr) {
        ADD_FAILURE() << spelling << " of " << shown(command) << " has no value list";
        return {};
    }
    Described described;
    // A value without help text stays in the map with an empty description, so values_of still
    // returns it.
    for (const cmdline::PossibleValue& value : arg->list->values)
        described.emplace(value.name, value.help ? std::string(*value.help) : std::string());
    return described;
}

}  // namespace zor_shells
