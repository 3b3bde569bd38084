/*
 * Turns a command's declaration into the text shown to users: the usage line, the forms of its
 * required arguments and the version line. Both usage functions first build one list of ids, the
 * required arguments preceded by what they require and followed by the caller's extras, then write
 * from it in a fixed order: options, required groups, positionals. A member of a required group
 * appears only inside the group's form, so the other steps skip it. The id lists hold views and
 * the positional lists hold pointers into the command, so the command must stay unchanged during a
 * call; the results own their text.
 */
#include "cmdline/usage.hpp"

#include <algorithm>
#include <cstddef>

#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

// The values one occurrence takes: the build step's number, or what the
// action implies for an argument that has not been built yet.
ValueRange value_range(const Arg& arg) {
    return arg.num_values ? *arg.num_values : implied_values(arg.action);
}

// An explicit yes or no from the caller overrides the argument's own mark, which decides only
// under `as_declared`.
bool counts_as_required(const Arg& arg, Required required) {
    if (required == Required::yes) return true;
    if (required == Required::no) return false;
    return arg.required;
}

bool contains(const std::vector<std::string_view>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool contains(const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Gives the first required group that lists `id`, or null. Callers use it mostly as a test of
// whether the group's form already covers the argument; groups that are not required are passed
// over, so their members are written one by one.
const ArgGroup* required_group_of(const Command& command, std::string_view id) {
    for (const ArgGroup& group : command.groups) {
        if (!group.required) continue;
        if (std::find(group.members.begin(), group.members.end(), id) != group.members.end())
            return &group;
    }
    return nullptr;
}

// The name at the head of the usage: usage name, else bin name, else name.
std::string_view shown_name(const Command& command) {
    if (command.usage_name) return *command.usage_name;
    if (command.bin_name) return *command.bin_name;
    return command.name;
}

// `[OPTIONS]` stands for the options the line does not spell out, so one visible, optional option
// outside every required group is enough.
bool shows_options_placeholder(const Command& command) {
    for (const Arg& arg : command.args) {
        if (arg.is_positional() || arg.required || arg.hidden) continue;
        if (arg.long_name == "help" || arg.long_name == "version") continue;
        // The name test above misses a help or version option under another long name; the action
        // catches it.
        if (arg.action == Action::help || arg.action == Action::version) continue;
        if (required_group_of(command, arg.id)) continue;
        return true;
    }
    return false;
}

bool has_visible_subcommand(const Command& command) {
    for (const Command& sub : command.subcommands)
        if (!sub.hidden && sub.name != "help") return true;
    return false;
}

// Appends `id` after the arguments it requires, recursively; an id already
// listed or still being expanded (a requirement cycle) is not added again.
void append_with_requirements(const Command& command, std::string_view id,
                              std::vector<std::string_view>& out,
                              std::vector<std::string_view>& expanding) {
    if (contains(out, id) || contains(expanding, id)) return;
    if (const Arg* arg = command.find_arg(id)) {
        // `expanding` is the path of the recursion, pushed and popped in pairs. If a requires b
        // and b requires a, starting at a skips the inner a, lists b, then a.
        expanding.push_back(id);
        for (std::string_view requirement : arg->requirements)
            append_with_requirements(command, requirement, out, expanding);
        expanding.pop_back();
    }
    // An id that names no argument is listed too; the functions that write forms drop it.
    if (!contains(out, id)) out.push_back(id);
}

std::vector<std::string_view> default_required_set(const Command& command) {
    std::vector<std::string_view> ids;
    for (const Arg& arg : command.args)
        if (arg.required) ids.push_back(arg.id);
    return ids;
}

// The required ids with their requirements, then the extra ids in order.
std::vector<std::string_view> required_list(const Command& command,
                                            const std::vector<std::string_view>* required_set,
                                            std::span<const std::string_view> extra) {
    std::vector<std::string_view> set_storage;
    // Null asks for the arguments marked required, whereas an empty set means that none is. The
    // storage is declared outside this block because the pointer is read after it.
    if (!required_set) {
        set_storage = default_required_set(command);
        required_set = &set_storage;
    }
    std::vector<std::string_view> out;
    std::vector<std::string_view> expanding;
    for (std::string_view id : *required_set) append_with_requirements(command, id, out, expanding);
    // Extra ids are added as they are, without their requirements.
    for (std::string_view id : extra)
        if (!contains(out, id)) out.push_back(id);
    return out;
}

std::vector<const Arg*> positionals_by_position(const Command& command) {
    std::vector<const Arg*> positionals;
    for (const Arg& arg : command.args)
        if (arg.is_positional()) positionals.push_back(&arg);
    // Stable, so arguments with equal positions keep their order of declaration.
    std::stable_sort(positionals.begin(), positionals.end(),
                     [](const Arg* a, const Arg* b) { return a->position < b->position; });
    return positionals;
}

// The forms, as required, of the listed options, each form once.
std::vector<std::string> required_option_forms(const Command& command,
                                               const std::vector<std::string_view>& ids) {
    std::vector<std::string> forms;
    for (std::string_view id : ids) {
        const Arg* arg = command.find_arg(id);
        if (!arg || arg->is_positional() || required_group_of(command, id)) continue;
        std::string form = arg_usage_form(*arg, Required::yes);
        if (!contains(forms, form)) forms.push_back(std::move(form));
    }
    return forms;
}

std::string group_form(const Command& command, const ArgGroup& group) {
    std::string form = "<";
    bool first = true;
    for (std::string_view member : group.members) {
        const Arg* arg = command.find_arg(member);
        if (!arg) continue;
        // A flag rather than an index decides on the bar, so a first member that names no argument
        // leaves no leading `|`.
        if (!first) form += '|';
        form += arg_usage_form(*arg, Required::yes);
        first = false;
    }
    form += '>';
    return form;
}

void append_item(std::string& out, std::string_view item) {
    out += item;
    out += ' ';
}

void trim_trailing_whitespace(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r'))
        text.pop_back();
}

}  // namespace

std::string arg_value_suffix(const Arg& arg, Required required) {
    const ValueRange range = value_range(arg);
    std::string out;
    if (range.max == 0) {
        if (arg.action == Action::count) out += "...";
        return out;
    }

    const std::string_view name = arg.value_name.empty() ? arg.id : arg.value_name;
    // At least one place is written even when the minimum is 0, so that the value's name shows.
    const std::size_t written = std::max<std::size_t>(range.min, 1);
    const bool positional = arg.is_positional();
    const bool angle_when_needed = !positional || counts_as_required(arg, required);

    if (!positional) out += ' ';
    for (std::size_t place = 0; place < written; ++place) {
        if (place > 0) out += ' ';
        // An option's places all get angle brackets, so `required` matters only for a positional.
        // A positional with minimum 0 keeps `[ID]` even when required.
        const bool angle = (!positional && place == 0) || (place < range.min && angle_when_needed);
        out += angle ? '<' : '[';
        out += name;
        out += angle ? '>' : ']';
    }
    // Dots mean that more values may follow than the places written: an option taking 2 to 3
    // values gives ` <X> <X>...`. A positional that appends gets them even at one value per
    // occurrence.
    if (written < range.max || (positional && arg.action == Action::append)) out += "...";
    return out;
}

std::string arg_usage_form(const Arg& arg, Required required) {
    std::string form;
    if (!arg.long_name.empty()) {
        form += "--";
        form += arg.long_name;
    } else if (arg.short_name != 0) {
        form += '-';
        append_utf8(form, arg.short_name);
    }
    form += arg_value_suffix(arg, required);
    return form;
}

std::string render_usage(const Command& command, std::span<const std::string_view> used,
                         const std::vector<std::string_view>* required_set, bool titled) {
    const bool in_context = !used.empty();
    std::string out;
    if (titled) out += "Usage: ";

    const std::string_view name = shown_name(command);
    if (!name.empty()) append_item(out, name);
    if (!in_context && shows_options_placeholder(command)) append_item(out, "[OPTIONS]");

    const std::vector<std::string_view> listed = required_list(command, required_set, used);
    for (const std::string& form : required_option_forms(command, listed)) append_item(out, form);
    for (const ArgGroup& group : command.groups)
        if (group.required) append_item(out, group_form(command, group));

    for (const Arg* arg : positionals_by_position(command)) {
        if (arg->hidden || required_group_of(command, arg->id)) continue;
        // Membership in the list decides, not the argument's own mark: an optional positional that
        // a required argument needs shows as `<ID>`, and one left out of a given `required_set`
        // shows as `[ID]`.
        const Required required = contains(listed, arg->id) ? Required::yes : Required::no;
        append_item(out, arg_usage_form(*arg, required));
    }

    if (in_context) {
        // In context a subcommand is mentioned only when one must follow, and hidden ones count
        // here, unlike in the plain usage.
        if (command.holds(Setting::subcommand_required) && !command.subcommands.empty())
            append_item(out, "<COMMAND>");
    } else if (has_visible_subcommand(command)) {
        append_item(out, command.holds(Setting::subcommand_required) ? "<COMMAND>" : "[COMMAND]");
    }

    // Each item ends in a space, so the last one leaves one behind.
    trim_trailing_whitespace(out);
    return out;
}

std::vector<std::string> required_usage_list(const Command& command,
                                             std::span<const std::string_view> ids,
                                             const std::vector<std::string_view>* required_set,
                                             const ParseResult* result) {
    std::vector<std::string_view> listed = required_list(command, required_set, ids);
    if (result) {
        // Erased after the expansion, so that a given argument's requirements stay listed: if a is
        // given and requires b, the list b, a becomes b.
        std::erase_if(listed, [result](std::string_view id) { return result->given(id); });
    }

    std::vector<std::string> forms = required_option_forms(command, listed);
    for (const ArgGroup& group : command.groups) {
        if (!group.required) continue;
        // One given member satisfies the whole group; without a result every required group is
        // listed.
        const bool member_given =
            result && std::any_of(group.members.begin(), group.members.end(),
                                  [result](std::string_view id) { return result->given(id); });
        if (!member_given) forms.push_back(group_form(command, group));
    }
    for (const Arg* arg : positionals_by_position(command)) {
        if (!contains(listed, arg->id) || required_group_of(command, arg->id)) continue;
        std::string form = arg_usage_form(*arg, Required::yes);
        if (!contains(forms, form)) forms.push_back(std::move(form));
    }
    return forms;
}

std::string titled_usage(const Command& command) {
    return render_usage(command, {}, nullptr, true);
}

// The display name wins over the name. Without a version the text is the name and the newline
// alone.
std::string version_text(const Command& command) {
    std::string text{command.display_name ? std::string_view{*command.display_name} : command.name};
    if (command.version) {
        text += ' ';
        text += *command.version;
    }
    text += '\n';
    return text;
}

}  // namespace cmdline
