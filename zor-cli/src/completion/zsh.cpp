#include "completion/zsh.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/utf8.hpp"
#include "completion/model.hpp"
#include "completion/script_writing.hpp"

namespace completion {

namespace {

// The opening of the root's function, up to the indent of its `_arguments` call.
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

// The bytes that a help text, a possible value's name and a positional's
// help escape.
constexpr ByteSet help_specials("\\'[]:$`\n");
constexpr ByteSet value_specials("\\'[]:$`() ");
constexpr ByteSet positional_help_specials("[]:'");

// A backslash is doubled, a single quote closed, escaped and reopened, and
// any other character put behind a backslash; a line feed becomes a blank.
// Each rule's output holds no character that a later rule rewrites, so one
// pass gives the same text as applying the rules one after the other.
void add_escaped_char(std::string& out, char c) {
    if (c == '\n') {
        out += ' ';
    } else if (c == '\'') {
        out += "'\\''";
    } else {
        out += '\\';
        out += c;
    }
}

// Appends a help or about text as `zsh_escape_help` gives it.
void add_help(std::string& out, std::string_view text) {
    append_escaped(out, text, help_specials, add_escaped_char);
}

// Appends a possible value's name as `zsh_escape_value` gives it: line
// feeds stay, and parentheses and blanks are escaped too.
void add_value_name(std::string& out, std::string_view text) {
    append_escaped(out, text, value_specials, add_escaped_char);
}

// Appends the help of a positional, after " -- ": only brackets, quotes and
// colons are escaped there.
void add_positional_help(std::string& out, std::string_view text) {
    append_escaped(out, text, positional_help_specials, add_escaped_char);
}

// A command's function name: its bin name with every blank replaced by the separator.
std::string function_name(const Command& command) {
    return replace_all(command.bin_or_name(), " ", subcmd_separator);
}

// A command's context name: its bin name with every blank replaced by "-".
std::string context_name(const Command& command) {
    return replace_all(command.bin_or_name(), " ", "-");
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

// Appends what zsh offers for the argument's value: the names of its value
// list, described when any visible value has a help text, else the action
// of its hint, which may be empty.
void add_value_action(std::string& out, const Arg& arg) {
    if (arg.list == nullptr || !arg.takes_value()) {
        out += hint_action(value_hint(arg));
        return;
    }
    const bool described = has_value_help(arg);
    out += described ? "((" : "(";
    bool first = true;
    for (const PossibleValue& value : arg_possible_values(arg)) {
        if (value.hidden) continue;
        if (!first) out += described ? '\n' : ' ';
        first = false;
        add_value_name(out, value.name);
        if (!described) continue;
        out += "\\:\"";
        if (value.help) add_help(out, *value.help);
        out += '"';
    }
    out += described ? "))" : ")";
}

// Appends the exclusion list of an argument: the spellings of the arguments
// its own conflicts name, in parentheses; nothing when it names none. A
// global argument's conflicts are looked up in the parent, where it was
// declared.
void add_conflict_list(std::string& out, const Arg& arg, const Command& command,
                       const Command* parent) {
    const Command& owner = arg.global && parent != nullptr ? *parent : command;
    std::vector<std::string> spellings;
    for (const std::string_view id : arg.conflicts) {
        const Arg* other = owner.find_arg(id);
        if (other == nullptr) continue;
        for (const char32_t short_name : arg_short_names(*other))
            spellings.push_back(short_spelling(short_name));
        for (const std::string_view long_name : arg_long_names(*other))
            spellings.push_back(long_spelling(long_name));
    }
    if (spellings.empty()) return;
    out += '(';
    out += join(spellings, " ");
    out += ')';
}

// Appends ":<VN>:<ACTION>", once per value an occurrence needs at least; a
// value that may be left out is marked by one more colon. A blank stands
// for a missing value name or action.
void add_value_pieces(std::string& out, const Arg& arg) {
    const std::size_t least = arg.num_values ? arg.num_values->min : 1;
    const std::size_t copies = least == 0 ? 1 : least;
    if (least == 0) out += ':';
    for (std::size_t i = 0; i < copies; ++i) {
        out += ':';
        out += arg.value_name.empty() ? " " : arg.value_name.view();
        out += ':';
        const std::size_t before = out.size();
        add_value_action(out, arg);
        if (out.size() == before) out += ' ';
    }
}

// How one line spells its argument: the dashes, the name, and the mark that
// tells zsh a value follows.
struct Spelling {
    std::string_view dashes;
    std::string_view name;
    std::string_view mark;
};

// One option or flag line: "'<CONFLICTS><MULTIPLE>", the spelling, the help
// in brackets and, for an option, the value pieces.
void add_arg_line(std::string& out, const Spelling& spelling, const Arg& arg,
                  const Command& command, const Command* parent, bool option) {
    out += "\n'";
    add_conflict_list(out, arg, command, parent);
    if (is_repeatable(arg)) out += '*';
    out += spelling.dashes;
    out += spelling.name;
    out += spelling.mark;
    out += '[';
    if (const auto help = help_text(arg)) add_help(out, *help);
    out += ']';
    if (option) add_value_pieces(out, arg);
    out += "' \\";
}

// The option or flag lines of an argument, one per spelling, short ones
// first; an option's short spelling is marked by "+", its long one by "=".
void add_arg_lines(std::string& out, const Arg& arg, const Command& command, const Command* parent,
                   bool option) {
    for (const char32_t short_name : arg_short_names(arg)) {
        const cmdline::Utf8Bytes letter = cmdline::utf8_bytes(short_name);
        add_arg_line(out, {"-", letter.view(), option ? "+" : ""}, arg, command, parent, option);
    }
    for (const std::string_view long_name : arg_long_names(arg))
        add_arg_line(out, {"--", long_name, option ? "=" : ""}, arg, command, parent, option);
}

// One line per positional. The first that takes several values, in a
// command without subcommands, catches all the remaining words ("*:");
// later ones of that kind could never be reached and get no line.
void add_positional_lines(std::string& out, const Command& command) {
    bool catch_all_written = false;
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        const bool several = takes_several_values(arg);
        if (catch_all_written && several) continue;
        out += "\n'";
        if (several && command.subcommands.empty()) {
            out += "*:";
            catch_all_written = true;
        } else if (!arg.required) {
            out += ':';
        }
        out += ':';
        out += arg.id;
        if (const auto help = help_text(arg)) {
            out += " -- ";
            add_positional_help(out, *help);
        }
        out += ':';
        add_value_action(out, arg);
        out += "' \\";
    }
}

void add_subcommand_lines(std::string& out, const Command& command) {
    if (command.subcommands.empty()) return;
    out += "\n\":: :_";
    out += function_name(command);
    out += "_commands\" \\\n\"*::: :->";
    out += command.name;
    out += "\" \\";
}

// The `_arguments` call of a command: options, flags, positionals, and the
// hand-over to the subcommand names and states.
void add_arguments_spec(std::string& out, const Command& command, const Command* parent) {
    out += "_arguments \"${_arguments_options[@]}\" : \\";
    for (const Arg& arg : command.args)
        if (is_option(arg)) add_arg_lines(out, arg, command, parent, true);
    for (const Arg& arg : command.args)
        if (is_flag_arg(arg)) add_arg_lines(out, arg, command, parent, false);
    add_positional_lines(out, command);
    add_subcommand_lines(out, command);
    out += "\n&& ret=0";
}

void add_state_dispatch(std::string& out, const Command& command);

// The arm of one name under which a subcommand is reached: the
// subcommand's own `_arguments` call and dispatch.
void add_dispatch_arm(std::string& out, std::string_view name, const Command& sub,
                      const Command& parent) {
    out += '(';
    out += name;
    out += ")\n";
    add_arguments_spec(out, sub, &parent);
    if (!sub.subcommands.empty()) {
        out += '\n';
        add_state_dispatch(out, sub);
    }
    out += "\n;;";
}

// The arms of every subcommand, one per entry of its name list, joined by line feeds.
void add_dispatch_arms(std::string& out, const Command& command) {
    bool first = true;
    for (const Command& sub : command.subcommands)
        for_each_name(sub, [&](std::string_view name) {
            if (!first) out += '\n';
            first = false;
            add_dispatch_arm(out, name, sub, command);
        });
}

// The `case $state` that moves completion into the chosen subcommand; nothing
// for a command without subcommands.
void add_state_dispatch(std::string& out, const Command& command) {
    if (command.subcommands.empty()) return;
    const std::string line = std::to_string(positional_count(command) + 1);
    out += "\n    case $state in\n    (";
    out += command.name;
    out += ")\n        words=($line[";
    out += line;
    out +=
        "] \"${words[@]}\")\n        (( CURRENT += 1 ))\n"
        "        curcontext=\"${curcontext%:*:*}:";
    out += context_name(command);
    out += "-command-$line[";
    out += line;
    out += "]:\"\n        case $line[";
    out += line;
    out += "] in\n            ";
    add_dispatch_arms(out, command);
    out += "\n        esac\n    ;;\nesac";
}

// The `_describe` function that lists a command's subcommands.
void add_commands_function(std::string& out, const Command& command) {
    const std::string function = function_name(command);
    out += "(( $+functions[_";
    out += function;
    out += "_commands] )) ||\n_";
    out += function;
    out += "_commands() {\n    local commands; commands=(";
    for (const Command& sub : command.subcommands) {
        const auto about = about_text(sub);
        for_each_name(sub, [&](std::string_view name) {
            out += "\n'";
            out += name;
            out += ':';
            if (about) add_help(out, *about);
            out += "' \\";
        });
    }
    if (!command.subcommands.empty()) out += "\n    ";
    out += ")\n    _describe -t commands '";
    out += command.bin_or_name();
    out += " commands' commands \"$@\"\n}";
}

// Every command below `command`, each before its subcommands.
void collect_commands(const Command& command, std::vector<const Command*>& commands) {
    for (const Command& sub : command.subcommands) {
        commands.push_back(&sub);
        collect_commands(sub, commands);
    }
}

// One command per distinct bin name below the root, in the bytewise order of
// the bin names; of commands that share a bin name, the first depth first.
// An alias repeats the bin name of its command, so these are the bin names
// of all the root's command names.
std::vector<const Command*> commands_by_bin_name(const Command& root) {
    std::vector<const Command*> commands;
    collect_commands(root, commands);
    std::stable_sort(commands.begin(), commands.end(), [](const Command* a, const Command* b) {
        return a->bin_or_name() < b->bin_or_name();
    });
    const auto same_bin = [](const Command* a, const Command* b) {
        return a->bin_or_name() == b->bin_or_name();
    };
    commands.erase(std::unique(commands.begin(), commands.end(), same_bin), commands.end());
    return commands;
}

}  // namespace

std::string zsh_escape_help(std::string_view text) {
    std::string escaped;
    add_help(escaped, text);
    return escaped;
}

std::string zsh_escape_value(std::string_view text) {
    std::string escaped;
    add_value_name(escaped, text);
    return escaped;
}

std::string generate_zsh_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    std::string out;
    out += "#compdef ";
    out += bin;
    out += "\n\nautoload -U is-at-least\n\n_";
    out += bin;
    out += function_head;
    add_arguments_spec(out, root, nullptr);
    add_state_dispatch(out, root);
    out += "\n}\n\n";
    // The root's commands function, then one for every other command.
    add_commands_function(out, root);
    for (const Command* command : commands_by_bin_name(root)) {
        out += '\n';
        add_commands_function(out, *command);
    }
    out += "\n\nif [ \"$funcstack[1]\" = \"_";
    out += bin;
    out += "\" ]; then\n    _";
    out += bin;
    out += " \"$@\"\nelse\n    compdef _";
    out += bin;
    out += ' ';
    out += bin;
    out += "\nfi\n";
    return out;
}

}  // namespace completion
