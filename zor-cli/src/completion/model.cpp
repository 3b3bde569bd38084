/*
 * Answers the questions that the shell generators ask of a command tree: which names, values and
 * help an argument or command shows, and which command a path or bin name leads to. The lookups
 * descend from the root and hand back pointers and views into the tree, so the tree must outlive
 * them. broken_invariant walks the same tree and reports the first command or argument that breaks
 * the rules the lookups rest on.
 */
#include "completion/model.hpp"

#include <utility>

#include "cmdline/utf8.hpp"
#include "completion/script_writing.hpp"

namespace completion {

namespace {

// Each visible alias is paired with the bin name of the command it stands for, so looking up an
// alias's bin name leads to the real command. Only direct subcommands are listed.
void append_command_names(const Command& command, std::vector<CommandName>& names) {
    for (const Command& sub : command.subcommands) {
        const std::string_view bin = sub.bin_or_name();
        names.push_back({sub.name, bin});
        for (const cmdline::Alias& alias : sub.aliases)
            if (alias.visible) names.push_back({alias.name, bin});
    }
}

cmdline::InternalStop tree_stop(std::string_view what, std::string_view name) {
    std::string report = "completion tree: ";
    report.append(what).append(" '").append(name).append("'");
    return {std::move(report)};
}

// The first rule a tree breaks: what, and the name it concerns.
struct Broken {
    std::string_view what;
    std::string_view name;
};

// Hidden aliases count here, unlike in name_list: a hidden alias of an earlier sibling is enough
// to shadow a later name.
bool answers_to(const Command& command, std::string_view word) {
    if (command.name == word) return true;
    for (const cmdline::Alias& alias : command.aliases)
        if (alias.name == word) return true;
    return false;
}

// A subcommand can be looked up by its bin name and by its path when its bin
// name extends its parent's by its name, that name holds none of the blanks
// and separators that split bin names and paths into words, and no earlier
// sibling answers to it.
bool reachable(const Command& parent, const Command& sub) {
    if (!parent.bin_name || !sub.bin_name || sub.name.empty()) return false;
    const std::string_view name = sub.name;
    const std::string_view bin = *sub.bin_name;
    const std::string_view base = *parent.bin_name;
    // The bin name is the parent's, a blank, then the name.
    if (!bin.starts_with(base)) return false;
    // With parent "app" and subcommand "run", the bin name "app run" leaves " run" here. The test
    // for the blank comes first, so substr(1) never starts beyond the end.
    const std::string_view after_base = bin.substr(base.size());
    if (!after_base.starts_with(' ') || after_base.substr(1) != name) return false;
    if (name.find(' ') != std::string_view::npos) return false;
    if (name.find(subcmd_separator) != std::string_view::npos) return false;
    // The sibling is recognised by address, so sub must be an element of parent.subcommands and
    // not a copy. Later siblings are not compared; they are tested against this one in their own
    // turn.
    for (const Command& earlier : parent.subcommands) {
        if (&earlier == &sub) return true;
        if (answers_to(earlier, name)) return false;
    }
    return false;
}

// Goes depth first and checks a command's arguments before its subcommands. A subcommand passes
// reachable before its own subtree is entered, so its bin name is known to be set there.
std::optional<Broken> broken_below(const Command& command) {
    for (const Arg& arg : command.args)
        if (!arg.num_values) return Broken{"unsettled number of values of argument", arg.id};
    for (const Command& sub : command.subcommands) {
        if (!reachable(command, sub)) return Broken{"cannot look up the command", sub.name};
        if (const auto broken = broken_below(sub)) return broken;
    }
    return std::nullopt;
}

}  // namespace

ValueHint value_hint(const Arg& arg) {
    return arg.takes_value() && arg.kind == cmdline::ValueKind::path ? ValueHint::any_path
                                                                     : ValueHint::unspecified;
}

std::string short_spelling(char32_t short_name) {
    std::string spelling = "-";
    cmdline::append_utf8(spelling, short_name);
    return spelling;
}

std::string long_spelling(std::string_view long_name) {
    std::string spelling = "--";
    spelling += long_name;
    return spelling;
}

std::span<const PossibleValue> arg_possible_values(const Arg& arg) {
    if (!arg.takes_value() || arg.list == nullptr) return {};
    return arg.list->values;
}

// Help on a hidden value does not count, since that value is not shown.
bool has_value_help(const Arg& arg) {
    for (const PossibleValue& value : arg_possible_values(arg))
        if (!value.hidden && value.help) return true;
    return false;
}

std::vector<std::string_view> name_list(const Command& command) {
    std::vector<std::string_view> names{command.name};
    for (const cmdline::Alias& alias : command.aliases)
        if (alias.visible) names.push_back(alias.name);
    return names;
}

std::vector<CommandName> direct_command_names(const Command& command) {
    std::vector<CommandName> names;
    append_command_names(command, names);
    return names;
}

// An empty list of words yields the root itself; the first word without a match ends the search
// with null.
const Command* find_command_by_path(const Command& root, std::span<const std::string_view> words) {
    const Command* command = &root;
    for (std::string_view word : words) {
        command = command->match_subcommand(word);
        if (command == nullptr) return nullptr;
    }
    return command;
}

const Command* find_command_by_bin_name(const Command& root, std::string_view bin_name) {
    if (root.bin_name && *root.bin_name == bin_name) return &root;
    for (const Command& sub : root.subcommands)
        if (const Command* found = find_command_by_bin_name(sub, bin_name)) return found;
    return nullptr;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    append_replaced(out, text, from, to);
    return out;
}

// Yields at least one piece, and keeps empty ones: "a;b;" split at ";" gives "a", "b" and "". The
// separator must not be empty, or start would never advance.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// The first piece stands for the root, which find_command_by_path starts from, so it is dropped. A
// path without a separator gives no words.
std::vector<std::string_view> path_words(std::string_view path) {
    std::vector<std::string_view> words = split(path, subcmd_separator);
    words.erase(words.begin());
    return words;
}

std::optional<cmdline::InternalStop> broken_invariant(const Command& root) {
    if (!root.bin_name) return tree_stop("no bin name for the command", root.name);
    if (const auto broken = broken_below(root)) return tree_stop(broken->what, broken->name);
    return std::nullopt;
}

}  // namespace completion
