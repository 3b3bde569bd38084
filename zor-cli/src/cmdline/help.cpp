#include "cmdline/help.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
// feed followed by `indent` blanks, a whole line at a time. Each kind of
// break is looked for again only once the one found is passed.
void append_indented(std::string& out, std::string_view text, std::size_t indent) {
    constexpr std::string_view marker = "{n}";
    std::size_t feed = text.find('\n');
    std::size_t mark = text.find(marker);
    std::size_t pos = 0;
    while (feed != std::string_view::npos || mark != std::string_view::npos) {
        const std::size_t end = std::min(feed, mark);
        out.append(text, pos, end - pos);
        out += '\n';
        append_blanks(out, indent);
        if (end == feed) {
            pos = end + 1;
            feed = text.find('\n', pos);
        } else {
            pos = end + marker.size();
            mark = text.find(marker, pos);
        }
    }
    out.append(text, pos);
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

// One line of a section. Its left column and its bracket texts are written
// once, one after the other, into the text buffer of the page's sections;
// the entry keeps where they are.
struct Entry {
    std::size_t left = 0;      // where the left column starts
    std::size_t brackets = 0;  // where the left column ends and the bracket texts start
    std::size_t end = 0;       // where the bracket texts end
    std::size_t width = 0;     // the display width of the left column
    std::string_view help;     // the help text
    const Arg* arg = nullptr;  // the argument shown; none for a subcommand
};

struct Section {
    std::string_view heading;
    std::size_t first = 0;  // its entries are [first, last)
    std::size_t last = 0;
    Layout layout;
};

// The sections of a page, worked out before anything of the page is written.
struct Sections {
    std::string texts;  // the left columns and bracket texts of every entry
    std::vector<Entry> entries;
    std::array<Section, 3> list{};
    std::size_t count = 0;

    std::string_view left_of(const Entry& entry) const {
        return std::string_view(texts).substr(entry.left, entry.brackets - entry.left);
    }
    std::string_view brackets_of(const Entry& entry) const {
        return std::string_view(texts).substr(entry.brackets, entry.end - entry.brackets);
    }
    std::span<const Entry> entries_of(const Section& section) const {
        return std::span<const Entry>(entries).subspan(section.first, section.last - section.first);
    }
};

// Starts an entry whose left column and bracket texts are written next.
Entry& open_entry(Sections& sections, std::string_view help, const Arg* arg) {
    Entry& entry = sections.entries.emplace_back();
    entry.left = sections.texts.size();
    entry.help = help;
    entry.arg = arg;
    return entry;
}

void close_left_column(Sections& sections, Entry& entry) {
    entry.brackets = sections.texts.size();
    entry.width = width_of(sections.left_of(entry));
}

void close_entry(Sections& sections, Entry& entry) { entry.end = sections.texts.size(); }

// ---- Layout of a section -----------------------------------------------------------

std::size_t longest_entry(std::span<const Entry> entries) {
    std::size_t longest = 2;
    for (const Entry& entry : entries) longest = std::max(longest, entry.width);
    return longest;
}

// Whether the left column is wide and some entry's help and bracket texts do
// not fit in the room left beside it.
bool help_overflows(const Sections& sections, std::span<const Entry> entries, std::size_t longest) {
    const std::size_t taken = longest + 4;
    if (!left_column_is_wide(taken)) return false;
    return std::any_of(entries.begin(), entries.end(), [&sections, taken](const Entry& entry) {
        return width_of(entry.help) + width_of(sections.brackets_of(entry)) > page_width - taken;
    });
}

// The layout of a section: a long page always puts help texts on the next
// line, a short page only when some of them do not fit beside the column.
Layout section_layout(const Sections& sections, std::span<const Entry> entries, bool long_page) {
    Layout layout;
    layout.long_page = long_page;
    layout.longest = longest_entry(entries);
    layout.next_line =
        long_page ? !entries.empty() : help_overflows(sections, entries, layout.longest);
    return layout;
}

// Closes the section whose entries were added since `first`.
void close_section(Sections& sections, std::string_view heading, std::size_t first,
                   bool long_page) {
    Section& section = sections.list[sections.count++];
    section.heading = heading;
    section.first = first;
    section.last = sections.entries.size();
    section.layout = section_layout(sections, sections.entries_of(section), long_page);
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
void append_arg_brackets(std::string& out, const Arg& arg, bool long_page) {
    const std::size_t start = out.size();
    if (takes_value(arg) && arg.default_value) {
        out += "[default: ";
        out += quote_if_needed(*arg.default_value);
        out += ']';
    }
    if (!arg.list || (long_page && has_value_help(arg))) return;
    if (out.size() != start) out += long_page ? '\n' : ' ';
    out += "[possible values: ";
    bool first = true;
    for (const PossibleValue& value : arg.list->values) {
        if (value.hidden) continue;
        if (!first) out += ", ";
        out += quote_if_needed(value.name);
        first = false;
    }
    out += ']';
}

// "[alias: a]" or "[aliases: a, b]" of the visible aliases.
void append_subcommand_brackets(std::string& out, const Command& sub) {
    const auto visible = std::count_if(sub.aliases.begin(), sub.aliases.end(),
                                       [](const Alias& alias) { return alias.visible; });
    if (visible == 0) return;
    out += visible == 1 ? "[alias: " : "[aliases: ";
    bool first = true;
    for (const Alias& alias : sub.aliases) {
        if (!alias.visible) continue;
        if (!first) out += ", ";
        out += alias.name;
        first = false;
    }
    out += ']';
}

// ---- Order of entries --------------------------------------------------------------

// Entries nearly always come in their display order already, which one pass
// confirms; only the others are sorted.
template <typename T, typename Less>
void sort_stably(std::vector<T>& items, Less less) {
    if (!std::is_sorted(items.begin(), items.end(), less))
        std::stable_sort(items.begin(), items.end(), less);
}

bool subcommand_before(const Command* a, const Command* b) {
    const unsigned order_a = a->display_order.value_or(last_order);
    const unsigned order_b = b->display_order.value_or(last_order);
    if (order_a != order_b) return order_a < order_b;
    return a->name < b->name;
}

// The sort key among options of equal display order, read as its head and
// then its tail: the short letter in lower case with "0" for a lower-case
// letter and "1" otherwise, else the long name, else "{" and the id.
struct OrderKey {
    std::array<char, 5> head{};
    std::size_t head_size = 0;
    std::string_view tail;

    std::size_t size() const { return head_size + tail.size(); }
    unsigned char at(std::size_t i) const {
        return static_cast<unsigned char>(i < head_size ? head[i] : tail[i - head_size]);
    }
};

OrderKey order_key(const Arg& arg) {
    OrderKey key;
    if (arg.short_name != 0) {
        const char32_t c = arg.short_name;
        const Utf8Bytes letter = utf8_bytes((c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c);
        std::copy_n(letter.bytes.begin(), letter.size, key.head.begin());
        key.head[letter.size] = (c >= U'a' && c <= U'z') ? '0' : '1';
        key.head_size = letter.size + 1;
    } else if (!arg.long_name.empty()) {
        key.tail = arg.long_name;
    } else {
        key.head[0] = '{';
        key.head_size = 1;
        key.tail = arg.id;
    }
    return key;
}

// Byte by byte, as texts compare.
bool operator<(const OrderKey& a, const OrderKey& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (a.at(i) != b.at(i)) return a.at(i) < b.at(i);
    return a.size() < b.size();
}

// An argument as it is placed in its section: by its position for a
// positional, by its display order and then its key for an option, and by
// declaration when both tie. The rank holds the position or order in its high
// half; when a sort is needed, an option's low half gets the first four
// bytes of its key (zeros after a shorter key), so ranks that differ compare
// as the order and the key do and only equal ranks need the whole keys.
struct Shown {
    std::uint64_t rank = 0;
    const Arg* arg = nullptr;
};

std::uint64_t key_prefix(const OrderKey& key) {
    constexpr std::size_t length = 4;
    std::uint64_t prefix = 0;
    const std::size_t from_head = std::min(key.head_size, length);
    for (std::size_t i = 0; i < from_head; ++i)
        prefix = (prefix << 8) | static_cast<unsigned char>(key.head[i]);
    const std::size_t from_tail = std::min(key.tail.size(), length - from_head);
    for (std::size_t i = 0; i < from_tail; ++i)
        prefix = (prefix << 8) | static_cast<unsigned char>(key.tail[i]);
    return prefix << (8 * (length - from_head - from_tail));
}

Shown shown_positional(const Arg& arg) { return {std::uint64_t{arg.position} << 32, &arg}; }

Shown shown_option(const Arg& arg) {
    return {std::uint64_t{arg.display_order.value_or(last_order)} << 32, &arg};
}

bool shown_before(const Shown& a, const Shown& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (!a.arg->is_positional()) {
        const OrderKey key_a = order_key(*a.arg);
        const OrderKey key_b = order_key(*b.arg);
        if (key_a < key_b) return true;
        if (key_b < key_a) return false;
    }
    return std::less<>{}(a.arg, b.arg);
}

// Entries nearly always come in order already, which one pass confirms.
// The order is total, so an unstable sort gives what a stable one would,
// without a buffer.
void sort_shown(std::span<Shown> shown) {
    if (std::is_sorted(shown.begin(), shown.end(), shown_before)) return;
    for (Shown& entry : shown)
        if (!entry.arg->is_positional()) entry.rank |= key_prefix(order_key(*entry.arg));
    std::sort(shown.begin(), shown.end(), shown_before);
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

void add_subcommand_entry(Sections& sections, const Command& sub) {
    Entry& entry = open_entry(sections, subcommand_about(sub), nullptr);
    sections.texts += sub.name;
    close_left_column(sections, entry);
    append_subcommand_brackets(sections.texts, sub);
    close_entry(sections, entry);
}

// Subcommand entries are always laid out as on a short page.
void add_commands_section(Sections& sections, const Command& command) {
    std::vector<const Command*> listed;
    listed.reserve(command.subcommands.size());
    for (const Command& sub : command.subcommands)
        if (!sub.hidden) listed.push_back(&sub);
    sort_stably(listed, subcommand_before);
    const std::size_t first = sections.entries.size();
    for (const Command* sub : listed) add_subcommand_entry(sections, *sub);
    close_section(sections, "Commands", first, false);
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
void append_arg_left_column(std::string& out, const Arg& arg) {
    if (arg.short_name != 0) {
        out += '-';
        append_utf8(out, arg.short_name);
        if (!arg.long_name.empty()) out += ", ";
    } else if (!arg.long_name.empty()) {
        append_blanks(out, 4);
    }
    if (!arg.long_name.empty()) {
        out += "--";
        out += arg.long_name;
    }
    append_arg_value_suffix(out, arg);
}

void add_arg_entry(Sections& sections, const Arg& arg, bool long_page) {
    Entry& entry = open_entry(sections, arg_help_text(arg, long_page), &arg);
    append_arg_left_column(sections.texts, arg);
    close_left_column(sections, entry);
    append_arg_brackets(sections.texts, arg, long_page);
    close_entry(sections, entry);
}

void add_argument_section(Sections& sections, std::string_view heading,
                          std::span<const Shown> shown, bool long_page) {
    if (shown.empty()) return;
    const std::size_t first = sections.entries.size();
    for (const Shown& entry : shown) add_arg_entry(sections, *entry.arg, long_page);
    close_section(sections, heading, first, long_page);
}

// The sections of a page in their order: Commands, Arguments, Options.
Sections page_sections(const Command& command, bool long_page) {
    std::vector<Shown> shown;
    shown.reserve(command.args.size());
    for (const Arg& arg : command.args)
        if (!arg.hidden && arg.is_positional()) shown.push_back(shown_positional(arg));
    const std::size_t positional_count = shown.size();
    for (const Arg& arg : command.args)
        if (!arg.hidden && !arg.is_positional()) shown.push_back(shown_option(arg));
    const std::span<Shown> positionals = std::span(shown).first(positional_count);
    const std::span<Shown> options = std::span(shown).subspan(positional_count);
    sort_shown(positionals);
    sort_shown(options);

    Sections sections;
    sections.entries.reserve(command.subcommands.size() + shown.size());
    sections.texts.reserve(32 * (command.subcommands.size() + shown.size()));
    if (lists_commands(command)) add_commands_section(sections, command);
    add_argument_section(sections, "Arguments", positionals, long_page);
    add_argument_section(sections, "Options", options, long_page);
    return sections;
}

// ---- Writing the page ---------------------------------------------------------------

// The entry's left column, padded to the help column when the help text goes
// beside it, then its help part.
void append_entry(std::string& out, const Sections& sections, const Layout& layout,
                  const Entry& entry) {
    out += "  ";
    out += sections.left_of(entry);
    if (!layout.long_page && !layout.next_line)
        append_blanks(out, layout.longest + 2 - entry.width);
    if (layout.long_page && entry.arg)
        append_long_help_part(out, layout, *entry.arg, entry.help, sections.brackets_of(entry));
    else
        append_short_help_part(out, layout, entry.help, sections.brackets_of(entry));
}

void append_section(std::string& out, const Sections& sections, const Section& section) {
    const Layout& layout = section.layout;
    const std::string_view separator = layout.long_page && layout.next_line ? "\n\n" : "\n";
    out += section.heading;
    out += ":\n";
    for (std::size_t i = section.first; i < section.last; ++i) {
        if (i > section.first) out += separator;
        append_entry(out, sections, layout, sections.entries[i]);
    }
}

// Room for a section as written: every entry with its indents and padding,
// and on a long page its block of possible values. Line breaks inside help
// texts add their indents on top.
std::size_t section_room(const Sections& sections, const Section& section) {
    const Layout& layout = section.layout;
    std::size_t room = section.heading.size() + 4;
    for (const Entry& entry : sections.entries_of(section)) {
        room += 8 + layout.longest + layout.indent() + (entry.end - entry.left) + entry.help.size();
        if (!layout.long_page || !entry.arg || !has_value_help(*entry.arg)) continue;
        const std::size_t line = layout.indent() + 6 + longest_value_name(*entry.arg->list);
        for (const PossibleValue& value : entry.arg->list->values)
            room += line + value.help.value_or(std::string_view{}).size();
    }
    return room;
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
    const std::optional<std::string_view> about = page_about(command, long_page);
    const std::string usage = render_usage(command);
    const Sections sections = page_sections(command, long_page);

    std::size_t room = (about ? about->size() : 0) + usage.size() + 16;
    for (std::size_t i = 0; i < sections.count; ++i)
        room += section_room(sections, sections.list[i]);
    std::string page;
    page.reserve(room + room / 8);

    // Without an about, the page starts with the usage.
    if (about) {
        append_indented(page, *about, 0);
        page += "\n\n";
    }
    page += "Usage: ";
    page += usage;
    for (std::size_t i = 0; i < sections.count; ++i) {
        page += "\n\n";
        append_section(page, sections, sections.list[i]);
    }
    finish_page(page);
    return page;
}

}  // namespace cmdline
