#include "cmdline/help.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/error.hpp"
#include "cmdline/usage.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

// The page is laid out for this many columns; it only decides whether help
// texts go on the next line. Nothing is ever wrapped or cut.
constexpr std::size_t page_width = 100;
// The indent of help texts placed on the line after their entry.
constexpr std::size_t next_line_indent = 10;
// The display order of entries that have none (built-in flags, `help`).
constexpr unsigned last_order = 999;

std::size_t width_of(std::string_view text) { return char_count(text); }

void append_blanks(std::string& out, std::size_t count) { out.append(count, ' '); }

// Appends the text with every "{n}" turned into a line feed and every line
// feed followed by `indent` blanks.
void append_indented(std::string& out, std::string_view text, std::size_t indent) {
    constexpr std::string_view marker = "{n}";
    for (;;) {
        const std::size_t feed = text.find('\n');
        const std::size_t mark = text.find(marker);
        const std::size_t end = std::min(feed, mark);
        if (end == std::string_view::npos) break;
        out.append(text.substr(0, end));
        out += '\n';
        append_blanks(out, indent);
        text.remove_prefix(end + (end == feed ? 1 : marker.size()));
    }
    out.append(text);
}

// Whether a left column `taken` wide uses more than 40 % of the page, the
// ratio computed in single precision (so exactly 40 columns do not).
bool left_column_is_wide(std::size_t taken) {
    return page_width >= taken && static_cast<float>(taken) / static_cast<float>(page_width) > 0.4f;
}

// ---- Page settings -----------------------------------------------------------

struct Layout {
    bool long_page = false;
    bool next_line = false;
    std::size_t longest = 2;

    std::size_t indent() const { return next_line ? next_line_indent : longest + 4; }
};

// ---- Sections ------------------------------------------------------------------

// One line of a section, worked out once and then used both to lay out the
// section and to write it.
struct Entry {
    std::string left;          // the left column, without its two-blank indent
    std::size_t width = 0;     // the display width of `left`
    std::string_view help;     // the help text
    std::string brackets;      // the bracket texts after (or below) the help text
    const Arg* arg = nullptr;  // the argument shown; none for a subcommand
};

struct Section {
    std::string_view heading;
    std::vector<Entry> entries;
    Layout layout;
};

// ---- Layout of a section -----------------------------------------------------------

std::size_t longest_entry(const std::vector<Entry>& entries) {
    std::size_t longest = 2;
    for (const Entry& entry : entries) longest = std::max(longest, entry.width);
    return longest;
}

// Whether the left column is wide and some entry's help and bracket texts do
// not fit in the room left beside it.
bool help_overflows(const std::vector<Entry>& entries, std::size_t longest) {
    const std::size_t taken = longest + 4;
    if (!left_column_is_wide(taken)) return false;
    return std::any_of(entries.begin(), entries.end(), [taken](const Entry& entry) {
        return width_of(entry.help) + width_of(entry.brackets) > page_width - taken;
    });
}

// The layout of a section: a long page always puts help texts on the next
// line, a short page only when some of them do not fit beside the column.
Layout section_layout(const std::vector<Entry>& entries, bool long_page) {
    Layout layout;
    layout.long_page = long_page;
    layout.longest = longest_entry(entries);
    layout.next_line = long_page ? !entries.empty() : help_overflows(entries, layout.longest);
    return layout;
}

Section section(std::string_view heading, std::vector<Entry> entries, bool long_page) {
    const Layout layout = section_layout(entries, long_page);
    return {heading, std::move(entries), layout};
}

// ---- Help part of an entry ------------------------------------------------------

// The help part of an entry in the short manner: the text, then the bracket
// texts after a blank. Subcommand entries always use it.
void append_short_help_part(std::string& out, const Layout& layout, std::string_view text,
                            std::string_view brackets) {
    if (layout.next_line) {
        out += '\n';
        append_blanks(out, next_line_indent);
    }
    append_indented(out, text, layout.indent());
    if (brackets.empty()) return;
    if (!text.empty()) out += ' ';
    out += brackets;
}

bool has_value_help(const Arg& arg) {
    if (!arg.list) return false;
    return std::any_of(arg.list->values.begin(), arg.list->values.end(),
                       [](const PossibleValue& value) { return !value.hidden && value.help; });
}

std::size_t longest_value_name(const ValueList& list) {
    std::size_t longest = 0;
    for (const PossibleValue& value : list.values)
        if (!value.hidden) longest = std::max(longest, width_of(value.name));
    return longest;
}

void append_possible_values_block(std::string& out, const Arg& arg, std::size_t indent,
                                  bool after_text) {
    if (after_text) {
        out += "\n\n";
        append_blanks(out, indent);
    }
    out += "Possible values:";
    const std::size_t longest_name = longest_value_name(*arg.list);
    for (const PossibleValue& value : arg.list->values) {
        if (value.hidden) continue;
        out += '\n';
        append_blanks(out, indent);
        out += "- ";
        out += value.name;
        if (!value.help) continue;
        out += ": ";
        append_blanks(out, longest_name - width_of(value.name));
        append_indented(out, *value.help, indent + 2);
    }
}

// The help part of an argument entry on a long page: the text, the block of
// possible values, then the bracket texts below them.
void append_long_help_part(std::string& out, const Layout& layout, const Arg& arg,
                           std::string_view text, std::string_view brackets) {
    const std::size_t indent = layout.indent();
    if (layout.next_line) {
        out += '\n';
        append_blanks(out, next_line_indent);
    }
    append_indented(out, text, indent);
    bool wrote = !text.empty();
    if (has_value_help(arg)) {
        append_possible_values_block(out, arg, indent, wrote);
        wrote = true;
    }
    if (brackets.empty()) return;
    if (wrote) append_indented(out, "\n\n", indent);
    append_indented(out, brackets, indent);
}

// ---- Bracket texts ---------------------------------------------------------------

bool takes_value(const Arg& arg) {
    if (arg.num_values) return arg.num_values->max > 0;
    return arg.action == Action::set || arg.action == Action::append;
}

// "[default: ...]" and "[possible values: ...]", joined by a blank on a short
// page and by a line feed on a long one.
std::string arg_brackets(const Arg& arg, bool long_page) {
    std::string out;
    if (takes_value(arg) && arg.default_value) {
        out += "[default: ";
        out += quote_if_needed(*arg.default_value);
        out += ']';
    }
    if (!arg.list || (long_page && has_value_help(arg))) return out;
    if (!out.empty()) out += long_page ? '\n' : ' ';
    out += "[possible values: ";
    bool first = true;
    for (const PossibleValue& value : arg.list->values) {
        if (value.hidden) continue;
        if (!first) out += ", ";
        out += quote_if_needed(value.name);
        first = false;
    }
    out += ']';
    return out;
}

// "[alias: a]" or "[aliases: a, b]" of the visible aliases.
std::string subcommand_brackets(const Command& sub) {
    const auto visible = std::count_if(sub.aliases.begin(), sub.aliases.end(),
                                       [](const Alias& alias) { return alias.visible; });
    if (visible == 0) return {};
    std::string out = visible == 1 ? "[alias: " : "[aliases: ";
    bool first = true;
    for (const Alias& alias : sub.aliases) {
        if (!alias.visible) continue;
        if (!first) out += ", ";
        out += alias.name;
        first = false;
    }
    out += ']';
    return out;
}

// ---- Order of entries --------------------------------------------------------------

bool subcommand_before(const Command* a, const Command* b) {
    const unsigned order_a = a->display_order.value_or(last_order);
    const unsigned order_b = b->display_order.value_or(last_order);
    if (order_a != order_b) return order_a < order_b;
    return a->name < b->name;
}

// The sort key among options of equal display order: the short letter in
// lower case with "0" for a lower-case letter and "1" otherwise, else the
// long name, else "{" and the id.
std::string order_key(const Arg& arg) {
    std::string key;
    if (arg.short_name != 0) {
        const char32_t c = arg.short_name;
        append_utf8(key, (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c);
        key += (c >= U'a' && c <= U'z') ? '0' : '1';
    } else if (!arg.long_name.empty()) {
        key = arg.long_name;
    } else {
        key = "{";
        key += arg.id;
    }
    return key;
}

// The options by display order, then by key; options that tie keep their
// order of declaration.
std::vector<const Arg*> sorted_options(const std::vector<const Arg*>& options) {
    struct Keyed {
        unsigned order;
        std::string key;
        const Arg* arg;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(options.size());
    for (const Arg* arg : options)
        keyed.push_back({arg->display_order.value_or(last_order), order_key(*arg), arg});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    std::vector<const Arg*> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& entry : keyed) sorted.push_back(entry.arg);
    return sorted;
}

// The positionals by position; those that tie keep their order of declaration.
std::vector<const Arg*> sorted_positionals(std::vector<const Arg*> positionals) {
    std::stable_sort(positionals.begin(), positionals.end(),
                     [](const Arg* a, const Arg* b) { return a->position < b->position; });
    return positionals;
}

// ---- Commands section ------------------------------------------------------------

std::string_view subcommand_about(const Command& sub) {
    if (sub.about) return *sub.about;
    if (sub.long_about) return *sub.long_about;
    return {};
}

bool lists_commands(const Command& command) {
    return std::any_of(command.subcommands.begin(), command.subcommands.end(),
                       [](const Command& sub) { return !sub.hidden && sub.name != "help"; });
}

Entry subcommand_entry(const Command& sub) {
    return {std::string(sub.name), width_of(sub.name), subcommand_about(sub),
            subcommand_brackets(sub)};
}

// Subcommand entries are always laid out as on a short page.
Section commands_section(const Command& command) {
    std::vector<const Command*> listed;
    for (const Command& sub : command.subcommands)
        if (!sub.hidden) listed.push_back(&sub);
    std::stable_sort(listed.begin(), listed.end(), subcommand_before);
    std::vector<Entry> entries;
    entries.reserve(listed.size());
    for (const Command* sub : listed) entries.push_back(subcommand_entry(*sub));
    return section("Commands", std::move(entries), false);
}

// ---- Arguments and Options sections -----------------------------------------------

// The help text an entry shows: the long help first on a long page, the
// help first on a short one.
std::string_view arg_help_text(const Arg& arg, bool long_page) {
    const OptionalText& first = long_page ? arg.long_help : arg.help;
    const OptionalText& second = long_page ? arg.help : arg.long_help;
    if (first) return *first;
    if (second) return *second;
    return {};
}

// The left column of an argument: "-c, --config <FILE>", "    --offline",
// "-v..." or "[MODULES]...".
std::string arg_left_column(const Arg& arg) {
    std::string left;
    if (arg.short_name != 0) {
        left += '-';
        append_utf8(left, arg.short_name);
        if (!arg.long_name.empty()) left += ", ";
    } else if (!arg.long_name.empty()) {
        append_blanks(left, 4);
    }
    if (!arg.long_name.empty()) {
        left += "--";
        left += arg.long_name;
    }
    left += arg_value_suffix(arg);
    return left;
}

Entry arg_entry(const Arg& arg, bool long_page) {
    std::string left = arg_left_column(arg);
    const std::size_t width = width_of(left);
    return {std::move(left), width, arg_help_text(arg, long_page), arg_brackets(arg, long_page),
            &arg};
}

Section argument_section(std::string_view heading, const std::vector<const Arg*>& shown,
                         bool long_page) {
    std::vector<Entry> entries;
    entries.reserve(shown.size());
    for (const Arg* arg : shown) entries.push_back(arg_entry(*arg, long_page));
    return section(heading, std::move(entries), long_page);
}

// ---- Writing the page ---------------------------------------------------------------

// The entry's left column, padded to the help column when the help text goes
// beside it, then its help part.
void append_entry(std::string& out, const Layout& layout, const Entry& entry) {
    out += "  ";
    out += entry.left;
    if (!layout.long_page && !layout.next_line)
        append_blanks(out, layout.longest + 2 - entry.width);
    if (layout.long_page && entry.arg)
        append_long_help_part(out, layout, *entry.arg, entry.help, entry.brackets);
    else
        append_short_help_part(out, layout, entry.help, entry.brackets);
}

// A section after the blank line that ends what comes before it.
void append_section(std::string& out, const Section& section) {
    const Layout& layout = section.layout;
    const std::string_view separator = layout.long_page && layout.next_line ? "\n\n" : "\n";
    out += "\n\n";
    out += section.heading;
    out += ":\n";
    for (std::size_t i = 0; i < section.entries.size(); ++i) {
        if (i > 0) out += separator;
        append_entry(out, layout, section.entries[i]);
    }
}

// The sections of a page in their order, each written once it is laid out:
// Commands, Arguments, Options.
void append_sections(std::string& out, const Command& command, bool long_page) {
    std::vector<const Arg*> positionals;
    std::vector<const Arg*> options;
    for (const Arg& arg : command.args) {
        if (arg.hidden) continue;
        (arg.is_positional() ? positionals : options).push_back(&arg);
    }
    if (lists_commands(command)) append_section(out, commands_section(command));
    if (!positionals.empty())
        append_section(
            out,
            argument_section("Arguments", sorted_positionals(std::move(positionals)), long_page));
    if (!options.empty())
        append_section(out, argument_section("Options", sorted_options(options), long_page));
}

std::optional<std::string_view> page_about(const Command& command, bool long_page) {
    if (long_page && command.long_about) return command.long_about.get();
    return command.about.get();
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Drops a first line that holds only whitespace, then every trailing
// whitespace, and ends the page with one line feed.
void finish_page(std::string& page) {
    const std::size_t first_break = page.find('\n');
    const std::size_t first_end = first_break == std::string::npos ? page.size() : first_break;
    if (std::all_of(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(first_end), is_blank))
        page.erase(0, first_break == std::string::npos ? page.size() : first_break + 1);
    while (!page.empty() && is_blank(page.back())) page.pop_back();
    page += '\n';
}

}  // namespace

std::string render_help(const Command& command, bool long_requested) {
    const bool long_page = long_requested && command.long_help_available;
    std::string page;
    // Without an about, the page starts with the usage.
    if (const std::optional<std::string_view> about = page_about(command, long_page)) {
        append_indented(page, *about, 0);
        page += "\n\n";
    }
    page += "Usage: ";
    page += render_usage(command);
    append_sections(page, command, long_page);
    finish_page(page);
    return page;
}

}  // namespace cmdline
