#include "completion/zsh.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "completion/model.hpp"
#include "completion/script_buffer.hpp"

namespace completion {

namespace {

// The fixed opening of the script, up to the indent of the root's `_arguments` call.
constexpr std::string_view script_head =
    "autoload -U is-at-least\n"
    "\n"
    "_";
constexpr std::string_view function_head =
    "() {\n"
    "    typeset -A opt_args\n"
    "    typeset -a _arguments_options\n"
    "    local ret=1\n"
    "\n"
    "    if is-at-least 5.2; then\n"
    "        _arguments_options=(-s -S -C)\n"
    "    else\n"
    "        _arguments_options=(-s -C)\n"
    "    fi\n"
    "\n"
    "    local context curcontext=\"$curcontext\" state line\n"
    "    ";

// Room for the whole script of zor's tree, so that it grows at most once.
constexpr std::size_t script_room = std::size_t{128} * 1024;

// Escapes one text for an `_arguments` line or an entry. Each rule's output
// holds no character that a later rule rewrites, so one pass over the
// characters gives the same text as applying the rules one after the other.
void escape_char(ScriptBuffer& out, char c, bool value) {
    switch (c) {
    case '\\': return out.add("\\\\");
    case '\'': return out.add("'\\''");
    case '\n': return out.add(value ? '\n' : ' ');
    case '[':
    case ']':
    case ':':
    case '$':
    case '`':
    case '(':
    case ')':
    case ' ': break;
    default: return out.add(c);
    }
    out.add('\\');
    out.add(c);
}

void append_zsh_escape_help(ScriptBuffer& out, std::string_view text) {
    add_escaped(out, text, "\\'[]:$`\n",
                [](ScriptBuffer& to, char c) { escape_char(to, c, false); });
}

void append_zsh_escape_value(ScriptBuffer& out, std::string_view text) {
    add_escaped(out, text, "\\'[]:$`\n() ",
                [](ScriptBuffer& to, char c) { escape_char(to, c, true); });
}

// The help of a positional, after " -- ": only brackets, quotes and colons
// are escaped there.
void append_positional_help(ScriptBuffer& out, std::string_view text) {
    add_escaped(out, text, "[]':", [](ScriptBuffer& to, char c) {
        if (c == '\'') return to.add("'\\''");
        to.add('\\');
        to.add(c);
    });
}

void append_with_separators(ScriptBuffer& out, std::string_view text) {
    add_escaped(out, text, " ", [](ScriptBuffer& to, char) { to.add(subcmd_separator); });
}

void append_with_hyphens(ScriptBuffer& out, std::string_view text) {
    add_escaped(out, text, " ", [](ScriptBuffer& to, char) { to.add('-'); });
}

std::string_view hint_action(ValueHint hint) {
    switch (hint) {
    case ValueHint::unspecified: return "_default";
    case ValueHint::other: return "";
    case ValueHint::any_path:
    case ValueHint::file_path: return "_files";
    case ValueHint::dir_path: return "_files -/";
    case ValueHint::executable_path: return "_absolute_command_paths";
    case ValueHint::command_name: return "_command_names -e";
    case ValueHint::command_string: return "_cmdstring";
    case ValueHint::command_with_arguments: return "_cmdambivalent";
    case ValueHint::username: return "_users";
    case ValueHint::hostname: return "_hosts";
    case ValueHint::url: return "_urls";
    case ValueHint::email_address: return "_email_addresses";
    }
    return "";
}

bool is_repeatable(const Arg& arg) {
    return arg.action == cmdline::Action::append || arg.action == cmdline::Action::count;
}

bool takes_several_values(const Arg& arg) { return arg.num_values && arg.num_values->max > 1; }

std::size_t positional_count(const Command& command) {
    return static_cast<std::size_t>(
        std::count_if(command.args.begin(), command.args.end(),
                      [](const Arg& arg) { return arg.is_positional(); }));
}

// Two views of the same text of the tree.
bool same_place(std::string_view a, std::string_view b) {
    return a.data() == b.data() && a.size() == b.size();
}

bool same_help_place(const Arg& a, const Arg& b) {
    const std::optional<std::string_view> x = help_text(a);
    const std::optional<std::string_view> y = help_text(b);
    return x.has_value() == y.has_value() && (!x || same_place(*x, *y));
}

// What the option or flag lines of an argument are made from: the
// argument's fields that they show, and the command whose arguments its
// conflicts name (none when it names no conflict).
struct ArgLinesKey {
    const Arg* arg;
    const Command* owner;
    bool option;

    friend bool operator==(const ArgLinesKey& a, const ArgLinesKey& b) {
        const Arg& x = *a.arg;
        const Arg& y = *b.arg;
        return a.owner == b.owner && a.option == b.option && x.short_name == y.short_name &&
               same_place(x.long_name, y.long_name) && same_help_place(x, y) &&
               x.conflicts.data() == y.conflicts.data() &&
               x.conflicts.size() == y.conflicts.size() && x.action == y.action &&
               x.num_values == y.num_values && same_place(x.value_name, y.value_name) &&
               x.list == y.list && x.kind == y.kind;
    }
    std::uint64_t hash() const { return TextKey(arg->long_name).hash() ^ arg->short_name; }
};

// Writes the script. Pieces met again (the lines and help texts of the
// global arguments, in every command; the function names) are copied from
// their first writing.
struct ZshWriter {
    ScriptBuffer& out;
    WrittenPieces<ArgLinesKey> arg_pieces;
    WrittenTexts helps;           // escaped by append_zsh_escape_help
    WrittenTexts function_names;  // bin names, by append_with_separators
    WrittenTexts context_names;   // bin names, by append_with_hyphens

    void add_help(std::string_view text) { helps.add(out, text, append_zsh_escape_help); }

    // The command's function name: its bin name with every blank replaced
    // by "__subcmd__".
    void function_name(const Command& command) {
        function_names.add(out, command.bin_or_name(), append_with_separators);
    }

    // What zsh offers for the argument's value: the names of its value list,
    // described when any visible value has a help text, else by its hint.
    // Gives whether an action was written.
    bool value_action(const Arg& arg) {
        if (arg.list != nullptr && arg.takes_value()) {
            const bool described = has_value_help(arg);
            out.add(described ? "((" : "(");
            bool first = true;
            for (const PossibleValue& value : arg_possible_values(arg)) {
                if (value.hidden) continue;
                if (!first) out.add(described ? '\n' : ' ');
                first = false;
                append_zsh_escape_value(out, value.name);
                if (!described) continue;
                out.add("\\:\"");
                if (value.help) add_help(*value.help);
                out.add('"');
            }
            out.add(described ? "))" : ")");
            return true;
        }
        const std::string_view action = hint_action(value_hint(arg));
        out.add(action);
        return !action.empty();
    }

    // The exclusion list of an argument: the names of the arguments its own
    // conflicts name. A global argument's conflicts are looked up in the
    // parent, where it was declared.
    void conflict_list(const Arg& arg, const Command& command, const Command* parent) {
        if (arg.conflicts.empty()) return;
        const Command& owner = arg.global && parent != nullptr ? *parent : command;
        bool any = false;
        for (const std::string_view id : arg.conflicts) {
            const Arg* other = owner.find_arg(id);
            if (other == nullptr) continue;
            for (const char32_t short_name : arg_short_names(*other)) {
                out.add(any ? " -" : "(-");
                any = true;
                out.add_utf8(short_name);
            }
            for (const std::string_view long_name : arg_long_names(*other)) {
                out.add(any ? " --" : "(--");
                any = true;
                out.add(long_name);
            }
        }
        if (any) out.add(')');
    }

    // The option or flag lines of an argument, one per spelling:
    // "'<CONFLICTS><MULTIPLE>", the spelling, then what follows it (the help
    // in brackets, and for an option the value pieces). Each part but the
    // spelling is the same on every line, so it is written once and copied.
    // The lines of an argument met again with the same fields and the
    // same owner of its conflicts (a global argument, in every subcommand
    // of one command) are copied.
    void arg_lines(const Arg& arg, const Command& command, const Command* parent, bool option) {
        const Command* owner = nullptr;
        if (!arg.conflicts.empty()) owner = arg.global && parent != nullptr ? parent : &command;
        arg_pieces.add(out, ArgLinesKey{&arg, owner, option},
                       [&] { make_arg_lines(arg, command, parent, option); });
    }

    void make_arg_lines(const Arg& arg, const Command& command, const Command* parent,
                        bool option) {
        Piece start;
        Piece rest;
        for (const char32_t short_name : arg_short_names(arg)) {
            line_start(start, arg, command, parent);
            out.add('-');
            out.add_utf8(short_name);
            if (option) out.add('+');
            line_rest(rest, arg, option);
        }
        for (const std::string_view long_name : arg_long_names(arg)) {
            line_start(start, arg, command, parent);
            out.add("--");
            out.add(long_name);
            if (option) out.add('=');
            line_rest(rest, arg, option);
        }
    }

    // A part of the lines of one argument: written the first time, copied after.
    struct Piece {
        bool written = false;
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    template <typename Write>
    void add_piece(Piece& piece, Write write) {
        if (piece.written) return out.add_copy(piece.begin, piece.end);
        piece.begin = out.size();
        write();
        piece.end = out.size();
        piece.written = true;
    }

    void line_start(Piece& start, const Arg& arg, const Command& command, const Command* parent) {
        add_piece(start, [&] {
            out.add("\n'");
            conflict_list(arg, command, parent);
            if (is_repeatable(arg)) out.add('*');
        });
    }

    void line_rest(Piece& rest, const Arg& arg, bool option) {
        add_piece(rest, [&] {
            out.add('[');
            if (const auto help = help_text(arg)) add_help(*help);
            out.add(']');
            if (option) value_pieces(arg);
            out.add("' \\");
        });
    }

    // ":<VN>:<ACTION>", once per value an occurrence needs at least; a value
    // that may be left out is marked by one more colon.
    void value_pieces(const Arg& arg) {
        const std::size_t least = arg.num_values ? arg.num_values->min : 1;
        const std::size_t copies = least == 0 ? 1 : least;
        if (least == 0) out.add(':');
        for (std::size_t i = 0; i < copies; ++i) {
            out.add(':');
            if (arg.value_name.empty())
                out.add(' ');
            else
                out.add(arg.value_name);
            out.add(':');
            if (!value_action(arg)) out.add(' ');
        }
    }

    // One line per positional. The first that takes several values, in a
    // command without subcommands, catches all the remaining words ("*:");
    // later ones of that kind could never be reached and get no line.
    void positional_lines(const Command& command) {
        bool catch_all_written = false;
        for (const Arg& arg : command.args) {
            if (!arg.is_positional()) continue;
            const bool several = takes_several_values(arg);
            if (catch_all_written && several) continue;
            out.add("\n'");
            if (several && command.subcommands.empty()) {
                out.add("*:");
                catch_all_written = true;
            } else if (!arg.required) {
                out.add(':');
            }
            out.add(':');
            out.add(arg.id);
            if (const auto help = help_text(arg)) {
                out.add(" -- ");
                append_positional_help(out, *help);
            }
            out.add(':');
            value_action(arg);
            out.add("' \\");
        }
    }

    void subcommand_lines(const Command& command) {
        if (command.subcommands.empty()) return;
        out.add("\n\":: :_");
        function_name(command);
        out.add("_commands\" \\\n\"*::: :->");
        out.add(command.name);
        out.add("\" \\");
    }

    // The `_arguments` call of a command: options, flags, positionals, and
    // the hand-over to the subcommand names and states.
    void arguments_spec(const Command& command, const Command* parent) {
        out.add("_arguments \"${_arguments_options[@]}\" : \\");
        for (const Arg& arg : command.args)
            if (is_option(arg)) arg_lines(arg, command, parent, true);
        for (const Arg& arg : command.args)
            if (is_flag_arg(arg)) arg_lines(arg, command, parent, false);
        positional_lines(command);
        subcommand_lines(command);
        out.add("\n&& ret=0");
    }

    // One arm per name under which a subcommand is reached, each with the
    // subcommand's own `_arguments` call and dispatch; an alias repeats the
    // arm of its command, copied.
    void dispatch_arms(const Command& command) {
        bool first = true;
        for (const Command& sub : command.subcommands) {
            bool body_written = false;
            std::size_t body_begin = 0;
            std::size_t body_end = 0;
            for_each_name(sub, [&](std::string_view name) {
                if (!first) out.add('\n');
                first = false;
                out.add('(');
                out.add(name);
                out.add(")\n");
                if (body_written) return out.add_copy(body_begin, body_end);
                body_begin = out.size();
                arguments_spec(sub, &command);
                if (!sub.subcommands.empty()) {
                    out.add('\n');
                    state_dispatch(sub);
                }
                out.add("\n;;");
                body_end = out.size();
                body_written = true;
            });
        }
    }

    // The `case $state` that moves completion into the chosen subcommand.
    void state_dispatch(const Command& command) {
        if (command.subcommands.empty()) return;
        const std::size_t line = positional_count(command) + 1;
        out.add("\n    case $state in\n    (");
        out.add(command.name);
        out.add(")\n        words=($line[");
        out.add_number(line);
        out.add(
            "] \"${words[@]}\")\n        (( CURRENT += 1 ))\n"
            "        curcontext=\"${curcontext%:*:*}:");
        context_names.add(out, command.bin_or_name(), append_with_hyphens);
        out.add("-command-$line[");
        out.add_number(line);
        out.add("]:\"\n        case $line[");
        out.add_number(line);
        out.add("] in\n            ");
        dispatch_arms(command);
        out.add("\n        esac\n    ;;\nesac");
    }

    // The `_describe` function that lists a command's subcommands.
    void commands_function(const Command& command) {
        out.add("(( $+functions[_");
        function_name(command);
        out.add("_commands] )) ||\n_");
        function_name(command);
        out.add("_commands() {\n    local commands; commands=(");
        for (const Command& sub : command.subcommands) {
            const auto about = about_text(sub);
            for_each_name(sub, [&](std::string_view name) {
                out.add("\n'");
                out.add(name);
                out.add(':');
                if (about) add_help(*about);
                out.add("' \\");
            });
        }
        if (!command.subcommands.empty()) out.add("\n    ");
        out.add(")\n    _describe -t commands '");
        out.add(command.bin_or_name());
        out.add(" commands' commands \"$@\"\n}");
    }
};

// Appends the commands below `command` depth first, siblings in the
// bytewise order of their names; `siblings` holds the siblings of every
// level under way.
void collect_in_name_order(const Command& command, std::vector<const Command*>& commands,
                           std::vector<const Command*>& siblings) {
    const std::size_t first = siblings.size();
    for (const Command& sub : command.subcommands) siblings.push_back(&sub);
    std::sort(siblings.begin() + static_cast<std::ptrdiff_t>(first), siblings.end(),
              [](const Command* a, const Command* b) { return a->name < b->name; });
    const std::size_t last = siblings.size();
    for (std::size_t i = first; i < last; ++i) {
        commands.push_back(siblings[i]);
        collect_in_name_order(*siblings[i], commands, siblings);
    }
    siblings.resize(first);
}

// Every command below the root once, in the bytewise order of the bin
// names. These are exactly the distinct bin names of the root's command
// names, since an alias repeats the bin name of its command. A bin name
// extends its parent's by a blank and the name, so taking the commands
// depth first with siblings sorted by name gives that order already unless
// a name is another's start followed by a byte below the blank; the order is
// checked, and only then sorted.
std::vector<const Command*> commands_by_bin_name(const Command& root) {
    std::vector<const Command*> commands;
    std::vector<const Command*> siblings;
    collect_in_name_order(root, commands, siblings);
    const auto by_bin = [](const Command* a, const Command* b) {
        return a->bin_or_name() < b->bin_or_name();
    };
    if (!std::is_sorted(commands.begin(), commands.end(), by_bin))
        std::sort(commands.begin(), commands.end(), by_bin);
    const auto same_bin = [](const Command* a, const Command* b) {
        return a->bin_or_name() == b->bin_or_name();
    };
    commands.erase(std::unique(commands.begin(), commands.end(), same_bin), commands.end());
    return commands;
}

}  // namespace

std::string zsh_escape_help(std::string_view text) {
    ScriptBuffer out(text.size());
    append_zsh_escape_help(out, text);
    return out.take();
}

std::string zsh_escape_value(std::string_view text) {
    ScriptBuffer out(text.size());
    append_zsh_escape_value(out, text);
    return out.take();
}

std::string generate_zsh_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    ScriptBuffer out(script_room);
    ZshWriter writer{out, {}, {}, {}, {}};
    out.add("#compdef ");
    out.add(bin);
    out.add("\n\n");
    out.add(script_head);
    out.add(bin);
    out.add(function_head);
    writer.arguments_spec(root, nullptr);
    writer.state_dispatch(root);
    out.add("\n}\n\n");
    // The root's commands function, then one for every other command.
    writer.commands_function(root);
    for (const Command* command : commands_by_bin_name(root)) {
        out.add('\n');
        writer.commands_function(*command);
    }
    out.add("\n\nif [ \"$funcstack[1]\" = \"_");
    out.add(bin);
    out.add("\" ]; then\n    _");
    out.add(bin);
    out.add(" \"$@\"\nelse\n    compdef _");
    out.add(bin);
    out.add(' ');
    out.add(bin);
    out.add("\nfi\n");
    return out.take();
}

}  // namespace completion
