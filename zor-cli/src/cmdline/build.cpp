#include "cmdline/build.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace cmdline {

namespace {

constexpr Text help_about = "Print this message or the help of the given subcommand(s)";

// Version and global settings that a command hands to one direct subcommand.
void propagate_to(const Command& command, Command& sub) {
    if (command.holds(Setting::pass_version_down) && command.version && !sub.version)
        sub.version = command.version;
    sub.settings.add(command.global_settings);
    sub.global_settings.add(command.global_settings);
}

bool list_has_value_help(const ValueList* list) {
    if (list == nullptr) return false;
    for (const PossibleValue& value : list->values)
        if (!value.hidden && value.help) return true;
    return false;
}

// Whether the long help page differs from the short one: a long about, or an
// argument with a long help or with possible values that carry help texts.
bool long_help_available(const Command& command) {
    if (command.long_about) return true;
    for (const Arg& arg : command.args) {
        if (arg.hidden) continue;
        if (arg.long_help || list_has_value_help(arg.list)) return true;
    }
    return false;
}

Arg help_flag(bool long_help) {
    Arg flag;
    flag.id = "help";
    flag.short_name = U'h';
    flag.long_name = "help";
    flag.action = Action::help;
    if (long_help) {
        flag.help = "Print help (see more with '--help')";
        flag.long_help = "Print help (see a summary with '-h')";
    } else {
        flag.help = "Print help";
    }
    return flag;
}

Arg version_flag() {
    Arg flag;
    flag.id = "version";
    flag.short_name = U'V';
    flag.long_name = "version";
    flag.action = Action::version;
    flag.help = "Print version";
    return flag;
}

// The parse-path `help` subcommand: one positional that names the way down.
Command plain_help_subcommand() {
    Command help("help");
    help.about = help_about;
    Arg names;
    names.id = "subcommand";
    names.value_name = "COMMAND";
    names.help = "Print help for the subcommand(s)";
    names.action = Action::append;
    names.num_values = ValueRange{0, unbounded};
    help.add_arg(names);
    return help;
}

// Copies the pending declaration's content into the command: its arguments
// (numbered for display as they are added), groups and subcommands (each
// pending in its turn).
void materialize(Command& command) {
    const CommandDecl* decl = command.pending;
    if (decl == nullptr) return;
    command.pending = nullptr;
    // Arguments and commands are large, and the lists grow once each: saves
    // ~9K instructions on `zor verdict add`.
    command.args.reserve(decl->args.size());
    for (const Arg& arg : decl->args) command.add_arg(arg);
    command.groups.assign(decl->groups.begin(), decl->groups.end());
    // Room for the `help` subcommand too, which the build step adds last.
    command.subcommands.reserve(decl->subcommands.size() + 1);
    for (const CommandDecl& sub : decl->subcommands) command.add_subcommand(sub);
}

// A command's stand-in inside an expanded `help`: name, about and the
// stand-ins of its own subcommands, nothing to parse.
Command help_copy(const Command& command) {
    if (command.pending != nullptr) {
        // A command that the tree still holds as its declaration.
        Command content(*command.pending);
        materialize(content);
        return help_copy(content);
    }
    Command copy(command.name);
    copy.about = command.about;
    copy.hidden = command.hidden;
    copy.global_settings.add(Setting::no_help_flag).add(Setting::no_version_flag);
    for (const Command& sub : command.own_subcommands()) copy.add_subcommand(help_copy(sub));
    return copy;
}

// The completion-path `help` subcommand: stand-ins of the command's own
// subcommands, then a `help` of its own.
Command expanded_help_subcommand(const Command& command) {
    Command help("help");
    help.about = help_about;
    help.global_settings.add(Setting::no_help_subcommand);
    for (const Command& sub : command.own_subcommands()) help.add_subcommand(help_copy(sub));
    Command nested("help");
    nested.about = help_about;
    nested.settings.add(Setting::no_help_flag).add(Setting::no_version_flag);
    help.add_subcommand(std::move(nested));
    return help;
}

Command help_subcommand(const Command& command, BuildMode mode) {
    Command help =
        mode == BuildMode::expanded ? expanded_help_subcommand(command) : plain_help_subcommand();
    // It inherits the command's global settings, but no version and no
    // passing of one: `help` has neither a version nor a version flag.
    Settings inherited = command.global_settings;
    inherited.remove(Setting::pass_version_down);
    help.settings.add(inherited).add(Setting::no_help_flag).add(Setting::no_version_flag);
    help.global_settings.add(inherited);
    return help;
}

// Appends the parent's global arguments that the command lacks (by id), in
// the parent's order.
void copy_global_args(const Command& parent, Command& command) {
    std::size_t global_count = 0;
    for (const Arg& arg : parent.args) global_count += arg.global ? 1 : 0;
    // Room for the copies and for the help and version flags, so the list
    // grows once: saves ~3.5K instructions on `zor verdict add`.
    command.args.reserve(command.args.size() + global_count + 2);
    for (const Arg& arg : parent.args)
        if (arg.global && command.find_arg(arg.id) == nullptr) command.args.push_back(arg);
}

// The `help` subcommand that the build step gave the parent receives no
// global arguments.
bool is_automatic_help(const Command& parent, const Command& command) {
    return parent.has_help_subcommand() && &parent.subcommands.back() == &command;
}

// Takes a computed default text, then fills the fields that the action
// implies where the declaration left them out.
void complete_arg(Arg& arg) {
    arg.default_value.resolve();
    const bool flag = arg.action == Action::set_true;
    const bool counter = arg.action == Action::count;
    if (!arg.default_value) {
        if (flag) arg.default_value = "false";
        if (counter) arg.default_value = "0";
    }
    if (!arg.default_missing && flag) arg.default_missing = "true";
    if (arg.kind == ValueKind::unset)
        arg.kind = flag ? ValueKind::flag : counter ? ValueKind::counter : ValueKind::text;
    if (!arg.num_values) arg.num_values = implied_values(arg.action);
}

void complete_args(Command& command) {
    unsigned next_position = 1;
    for (Arg& arg : command.args) {
        complete_arg(arg);
        if (!arg.is_positional()) continue;
        if (arg.position == 0) arg.position = next_position;
        ++next_position;
    }
}

std::string joined(std::string_view base, char separator, std::string_view name) {
    std::string text(base);
    text += separator;
    text += name;
    return text;
}

std::string_view display_base(const Command& command) {
    return command.display_name ? std::string_view(*command.display_name) : command.name;
}

// A command built in the other mode keeps everything but its `help`
// subcommand, which is made anew for the mode asked for. The parse may have
// entered the old one; nothing of it is kept.
void rebuild_help_subcommand(Command& command, BuildMode mode) {
    if (command.has_help_subcommand()) {
        Command help = help_subcommand(command, mode);
        command.subcommands.back() = std::move(help);
    }
    command.built = mode;
}

}  // namespace

void build_command(Command& command, BuildMode mode, const Command* parent) {
    if (command.built == mode) return;
    if (command.built) return rebuild_help_subcommand(command, mode);
    materialize(command);
    if (parent != nullptr && !is_automatic_help(*parent, command))
        copy_global_args(*parent, command);
    command.settings.add(command.global_settings);
    if (command.subcommands.empty()) command.settings.add(Setting::no_help_subcommand);
    for (Command& sub : command.subcommands) propagate_to(command, sub);
    command.long_help_available = long_help_available(command);
    if (!command.holds(Setting::no_help_flag))
        command.args.push_back(help_flag(command.long_help_available));
    if (!command.holds(Setting::no_version_flag) && command.version)
        command.args.push_back(version_flag());
    if (!command.holds(Setting::no_help_subcommand))
        command.subcommands.push_back(help_subcommand(command, mode));
    complete_args(command);
    // The parser matches long names, short names and positions by scanning
    // the few arguments of a command (Command::find_long and friends), so no
    // separate lookup keys are kept.
    command.built = mode;
}

Command* build_subcommand(Command& parent, std::string_view name) {
    Command* sub = parent.find_subcommand(name);
    if (sub == nullptr) return nullptr;
    std::string bin =
        parent.bin_name ? joined(*parent.bin_name, ' ', sub->name) : std::string(sub->name);
    sub->usage_name = bin;
    sub->bin_name = std::move(bin);
    if (!sub->display_name) sub->display_name = joined(display_base(parent), '-', sub->name);
    build_command(*sub, BuildMode::for_parse, &parent);
    return sub;
}

void build_command_tree(Command& command, const Command* parent) {
    build_command(command, BuildMode::expanded, parent);
    for (Command& sub : command.subcommands) build_command_tree(sub, &command);
}

void assign_bin_names(Command& command) {
    if (command.names_assigned) return;
    // The subcommands' names are strings of their own, so the view stays valid.
    const std::string_view base = command.bin_or_name();
    for (Command& sub : command.subcommands) {
        if (!sub.usage_name) sub.usage_name = joined(base, ' ', sub.name);
        if (!sub.bin_name) sub.bin_name = joined(base, ' ', sub.name);
        if (!sub.display_name) sub.display_name = joined(display_base(command), '-', sub.name);
        assign_bin_names(sub);
    }
    command.names_assigned = true;
}

void assign_completion_bin_names(Command& command) {
    const std::string_view base = command.bin_or_name();
    for (Command& sub : command.subcommands) {
        if (!sub.bin_name) sub.bin_name = joined(base, ' ', sub.name);
        assign_completion_bin_names(sub);
    }
}

void expand_for_completion(Command& root) {
    build_command_tree(root);
    assign_completion_bin_names(root);
}

}  // namespace cmdline
