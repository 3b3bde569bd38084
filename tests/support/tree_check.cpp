/*
 * Walks the tree depth first and gathers text lines in one vector that every level shares. For
 * each command a Problems object ties that vector to the command's path, the checks of arguments,
 * groups and subcommand names add to it, and then the walk goes down with a longer path. A
 * command's own lines thus come before those of its subcommands. Nothing stops at the first broken
 * rule, so one run shows them all.
 */
#include "tree_check.hpp"

#include <span>
#include <string_view>

#include "cmdline/utf8.hpp"

namespace tree_check {

using namespace cmdline;

namespace {

// Holds a reference and a view, not copies: the vector and the path string must outlive it. In
// check_command both belong to a caller's frame, which stays alive through the recursion.
class Problems {
public:
    Problems(std::vector<std::string>& lines, std::string_view path) : lines_(lines), path_(path) {}

    void add(std::string_view what, std::string_view name) {
        std::string line(path_);
        line.append(": ").append(what).append(" '").append(name).append("'");
        lines_.push_back(std::move(line));
    }

private:
    std::vector<std::string>& lines_;
    std::string_view path_;
};

// Arguments and groups share one id space for relations. Group members are held to a narrower
// rule: check_args looks them up with find_arg alone, so a group listed as a member of another
// group is reported.
bool names_arg_or_group(const Command& command, std::string_view id) {
    if (command.find_arg(id) != nullptr) return true;
    for (const ArgGroup& group : command.groups)
        if (group.id == id) return true;
    return false;
}

void check_relations(const Command& command, const Arg& arg, Problems& problems) {
    for (const Text id : arg.conflicts)
        if (!names_arg_or_group(command, id)) problems.add("conflict names no argument", id);
    for (const Text id : arg.requirements)
        if (!names_arg_or_group(command, id)) problems.add("requirement names no argument", id);
    for (const Text id : arg.required_unless_present)
        if (!names_arg_or_group(command, id)) problems.add("required-unless names no argument", id);
}

// The two tests exclude each other, so an argument gets at most one line here.
void check_list(const Arg& arg, Problems& problems) {
    if (arg.kind == ValueKind::list && arg.list == nullptr)
        problems.add("argument of the value-list kind has no list", arg.id);
    if (arg.kind != ValueKind::list && arg.list != nullptr)
        problems.add("argument with a value list is not of the value-list kind", arg.id);
}

// Compares only with the arguments before index, so a pair is reported once, at its later member.
// An id given three times yields three lines: one at the second, two at the third.
void check_unique_names(std::span<const Arg> args, std::size_t index, Problems& problems) {
    const Arg& arg = args[index];
    for (const Arg& earlier : args.first(index)) {
        if (earlier.id == arg.id) problems.add("argument id given twice", arg.id);
        // Empty means no long name, and 0 below means no short name; without these guards two
        // positionals would count as duplicates.
        if (!arg.long_name.empty() && earlier.long_name == arg.long_name)
            problems.add("long name given twice", arg.long_name);
        if (arg.short_name != 0 && earlier.short_name == arg.short_name) {
            std::string letter;
            // The short name is a code point, while add takes text, so it is encoded first.
            append_utf8(letter, arg.short_name);
            problems.add("short name given twice", letter);
        }
    }
}

void check_args(const Command& command, Problems& problems) {
    const std::span<const Arg> args(command.args);
    for (std::size_t i = 0; i < args.size(); ++i) {
        check_unique_names(args, i, problems);
        check_relations(command, args[i], problems);
        check_list(args[i], problems);
    }
    for (const ArgGroup& group : command.groups)
        for (const Text member : group.members)
            if (command.find_arg(member) == nullptr)
                problems.add("group member names no argument", member);
}

void check_subcommand_names(const Command& command, Problems& problems) {
    std::vector<std::string_view> seen;
    // A repeated name is reported but not stored again, so a name given three times yields two
    // lines. Names and aliases go into the same list, which also catches an alias equal to a
    // sibling's name.
    const auto note = [&](std::string_view name) {
        for (const std::string_view earlier : seen)
            if (earlier == name) return problems.add("subcommand name given twice", name);
        seen.push_back(name);
    };
    for (const Command& sub : command.subcommands) {
        note(sub.name);
        for (const Alias& alias : sub.aliases) note(alias.name);
    }
}

void check_command(const Command& command, const std::string& path,
                   std::vector<std::string>& lines) {
    Problems problems(lines, path);
    check_args(command, problems);
    check_subcommand_names(command, problems);
    // The automatic `help` is made from the other subcommands, whose own
    // checks cover it.
    for (const Command& sub : command.own_subcommands()) {
        // A fresh string per subcommand leaves the parent's path unchanged for the next sibling.
        std::string sub_path = path;
        sub_path.append(" ").append(sub.name);
        check_command(sub, sub_path, lines);
    }
}

}  // namespace

std::vector<std::string> tree_problems(const Command& root) {
    std::vector<std::string> lines;
    check_command(root, std::string(root.name), lines);
    return lines;
}

}  // namespace tree_check
