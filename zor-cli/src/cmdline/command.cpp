/*
 * Fills a command node and answers lookups on it by linear scan, where the first match in
 * insertion order wins. A node made from a declaration copies its texts, settings and aliases and
 * points to the rest. Lookups return pointers into the node's own vectors, so adding an entry
 * afterwards can leave them dangling.
 */
#include "cmdline/command.hpp"

#include <utility>

namespace cmdline {

// Arguments, groups and subcommands are reachable only through `pending` at first, so the
// declaration must outlive that use.
Command::Command(const CommandDecl& decl)
    : name(decl.name),
      about(decl.about),
      long_about(decl.long_about),
      version(decl.version),
      settings(decl.settings),
      global_settings(decl.global_settings),
      aliases(decl.aliases.begin(), decl.aliases.end()),
      hidden(decl.hidden),
      pending(&decl) {}

Command& Command::add_arg(Arg arg) {
    // Arguments and subcommands draw on one counter, so they share a single numbering; a preset
    // order does not advance it.
    if (!arg.is_positional() && !arg.display_order) arg.display_order = next_display_order++;
    args.push_back(std::move(arg));
    return *this;
}

Command& Command::add_subcommand(Command sub) {
    if (!sub.display_order) sub.display_order = next_display_order++;
    subcommands.push_back(std::move(sub));
    return *this;
}

Command& Command::add_subcommand(const CommandDecl& decl) {
    subcommands.emplace_back(decl).display_order = next_display_order++;
    return *this;
}

Command& Command::add_group(ArgGroup group) {
    groups.push_back(group);
    return *this;
}

Command& Command::set_about(Text text) {
    about = text;
    long_about.reset();
    return *this;
}

Command& Command::add_settings(Settings s) {
    settings.add(s);
    return *this;
}

const Arg* Command::find_arg(std::string_view id) const {
    for (const Arg& a : args)
        if (a.id == id) return &a;
    return nullptr;
}

const Arg* Command::find_long(std::string_view long_name) const {
    // Arguments without a long name store an empty one, so an empty query would match the first of
    // them.
    if (long_name.empty()) return nullptr;
    for (const Arg& a : args)
        if (a.long_name == long_name) return &a;
    return nullptr;
}

const Arg* Command::find_short(char32_t short_name) const {
    if (short_name == 0) return nullptr;
    for (const Arg& a : args)
        if (a.short_name == short_name) return &a;
    return nullptr;
}

const Arg* Command::positional_at(unsigned position) const {
    for (const Arg& a : args)
        if (a.is_positional() && a.position == position) return &a;
    return nullptr;
}

bool Command::has_positionals() const {
    for (const Arg& a : args)
        if (a.is_positional()) return true;
    return false;
}

Command* Command::find_subcommand(std::string_view sub_name) {
    for (Command& c : subcommands)
        if (c.name == sub_name) return &c;
    return nullptr;
}

const Command* Command::find_subcommand(std::string_view sub_name) const {
    for (const Command& c : subcommands)
        if (c.name == sub_name) return &c;
    return nullptr;
}

std::span<const Command> Command::own_subcommands() const {
    const std::span<const Command> all(subcommands);
    // Relies on `help` being last: with another order the cut would drop a different subcommand.
    return has_help_subcommand() ? all.first(all.size() - 1) : all;
}

const Command* Command::match_subcommand(std::string_view token) const {
    // A command's name and aliases are both tried before the next command, so an earlier alias
    // beats a later name.
    for (const Command& c : subcommands) {
        if (c.name == token) return &c;
        for (const Alias& alias : c.aliases)
            if (alias.name == token) return &c;
    }
    return nullptr;
}

}  // namespace cmdline
