#include "completion/zsh.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "cmdline/utf8.hpp"
#include "completion/model.hpp"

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
constexpr std::size_t script_reserve = std::size_t{128} * 1024;

enum class Escape { help, value };

// Escapes one text for an `_arguments` line or an entry. Each rule's output
// holds no character that a later rule rewrites, so one pass over the
// characters gives the same text as applying the rules one after the other.
void append_escaped(std::string& out, std::string_view text, Escape kind) {
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "'\\''"; break;
        case '[': out += "\\["; break;
        case ']': out += "\\]"; break;
        case ':': out += "\\:"; break;
        case '$': out += "\\$"; break;
        case '`': out += "\\`"; break;
        case '\n': out += kind == Escape::help ? ' ' : '\n'; break;
        case '(':
        case ')':
        case ' ':
            if (kind == Escape::value) out += '\\';
            out += c;
            break;
        default: out += c;
        }
    }
}

void append_zsh_escape_help(std::string& out, std::string_view text) {
    append_escaped(out, text, Escape::help);
}

void append_zsh_escape_value(std::string& out, std::string_view text) {
    append_escaped(out, text, Escape::value);
}

// The help of a positional, after " -- ": only brackets, quotes and colons
// are escaped there.
void append_positional_help(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '[': out += "\\["; break;
        case ']': out += "\\]"; break;
        case '\'': out += "'\\''"; break;
        case ':': out += "\\:"; break;
        default: out += c;
        }
    }
}

void append_with_blanks_replaced(std::string& out, std::string_view text, std::string_view by) {
    for (const char c : text) {
        if (c == ' ')
            out += by;
        else
            out += c;
    }
}

// The command's function name: its bin name with every blank replaced by "__subcmd__".
void append_function_name(std::string& out, const Command& command) {
    append_with_blanks_replaced(out, command.bin_or_name(), subcmd_separator);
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

// What zsh offers for the argument's value: the names of its value list,
// described when any visible value has a help text, else by its hint.
// Gives whether an action was written.
bool zsh_value_action(std::string& out, const Arg& arg) {
    if (arg.list != nullptr && arg.takes_value()) {
        const bool described = has_value_help(arg);
        out += described ? "((" : "(";
        bool first = true;
        for (const PossibleValue& value : arg_possible_values(arg)) {
            if (value.hidden) continue;
            if (!first) out += described ? '\n' : ' ';
            first = false;
            append_zsh_escape_value(out, value.name);
            if (!described) continue;
            out += "\\:\"";
            if (value.help) append_zsh_escape_help(out, *value.help);
            out += '"';
        }
        out += described ? "))" : ")";
        return true;
    }
    const std::string_view action = hint_action(value_hint(arg));
    out += action;
    return !action.empty();
}

// The exclusion list of an argument: the names of the arguments its own
// conflicts name. A global argument's conflicts are looked up in the parent,
// where it was declared.
void zsh_conflict_list(std::string& out, const Arg& arg, const Command& command,
                       const Command* parent) {
    const Command& owner = arg.global && parent != nullptr ? *parent : command;
    bool any = false;
    for (const std::string_view id : arg.conflicts) {
        const Arg* other = owner.find_arg(id);
        if (other == nullptr) continue;
        for (const char32_t short_name : arg_short_names(*other)) {
            out += any ? " -" : "(-";
            any = true;
            cmdline::append_utf8(out, short_name);
        }
        for (const std::string_view long_name : arg_long_names(*other)) {
            out += any ? " --" : "(--";
            any = true;
            out += long_name;
        }
    }
    if (any) out += ')';
}

bool is_repeatable(const Arg& arg) {
    return arg.action == cmdline::Action::append || arg.action == cmdline::Action::count;
}

// "'<CONFLICTS><MULTIPLE>" opening every option and flag line.
void append_line_start(std::string& out, const Arg& arg, const Command& command,
                       const Command* parent) {
    out += "\n'";
    zsh_conflict_list(out, arg, command, parent);
    if (is_repeatable(arg)) out += '*';
}

void append_bracketed_help(std::string& out, const Arg& arg) {
    out += '[';
    if (const auto help = help_text(arg)) append_zsh_escape_help(out, *help);
    out += ']';
}

// ":<VN>:<ACTION>", once per value an occurrence needs at least; a value
// that may be left out is marked by one more colon.
void append_value_pieces(std::string& out, const Arg& arg) {
    const std::size_t least = arg.num_values ? arg.num_values->min : 1;
    const std::size_t copies = least == 0 ? 1 : least;
    if (least == 0) out += ':';
    for (std::size_t i = 0; i < copies; ++i) {
        out += ':';
        if (arg.value_name.empty())
            out += ' ';
        else
            out += arg.value_name;
        out += ':';
        if (!zsh_value_action(out, arg)) out += ' ';
    }
}

void append_option_lines(std::string& out, const Arg& arg, const Command& command,
                         const Command* parent) {
    for (const char32_t short_name : arg_short_names(arg)) {
        append_line_start(out, arg, command, parent);
        out += '-';
        cmdline::append_utf8(out, short_name);
        out += '+';
        append_bracketed_help(out, arg);
        append_value_pieces(out, arg);
        out += "' \\";
    }
    for (const std::string_view long_name : arg_long_names(arg)) {
        append_line_start(out, arg, command, parent);
        out += "--";
        out += long_name;
        out += '=';
        append_bracketed_help(out, arg);
        append_value_pieces(out, arg);
        out += "' \\";
    }
}

void append_flag_lines(std::string& out, const Arg& arg, const Command& command,
                       const Command* parent) {
    for (const char32_t short_name : arg_short_names(arg)) {
        append_line_start(out, arg, command, parent);
        out += '-';
        cmdline::append_utf8(out, short_name);
        append_bracketed_help(out, arg);
        out += "' \\";
    }
    for (const std::string_view long_name : arg_long_names(arg)) {
        append_line_start(out, arg, command, parent);
        out += "--";
        out += long_name;
        append_bracketed_help(out, arg);
        out += "' \\";
    }
}

bool takes_several_values(const Arg& arg) { return arg.num_values && arg.num_values->max > 1; }

// One line per positional. The first that takes several values, in a
// command without subcommands, catches all the remaining words ("*:");
// later ones of that kind could never be reached and get no line.
void append_positional_lines(std::string& out, const Command& command) {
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
            append_positional_help(out, *help);
        }
        out += ':';
        zsh_value_action(out, arg);
        out += "' \\";
    }
}

void append_subcommand_lines(std::string& out, const Command& command) {
    if (command.subcommands.empty()) return;
    out += "\n\":: :_";
    append_function_name(out, command);
    out += "_commands\" \\\n\"*::: :->";
    out += command.name;
    out += "\" \\";
}

// The `_arguments` call of a command: options, flags, positionals, and the
// hand-over to the subcommand names and states.
void zsh_arguments_spec(std::string& out, const Command& command, const Command* parent) {
    out += "_arguments \"${_arguments_options[@]}\" : \\";
    for (const Arg& arg : command.args)
        if (is_option(arg)) append_option_lines(out, arg, command, parent);
    for (const Arg& arg : command.args)
        if (is_flag_arg(arg)) append_flag_lines(out, arg, command, parent);
    append_positional_lines(out, command);
    append_subcommand_lines(out, command);
    out += "\n&& ret=0";
}

std::size_t positional_count(const Command& command) {
    return static_cast<std::size_t>(
        std::count_if(command.args.begin(), command.args.end(),
                      [](const Arg& arg) { return arg.is_positional(); }));
}

void zsh_state_dispatch(std::string& out, const Command& command);

// One arm per name under which a subcommand is reached (an alias repeats
// the arm of its command), each with the subcommand's own `_arguments` call and dispatch.
void append_dispatch_arms(std::string& out, const Command& command) {
    bool first = true;
    for (const Command& sub : command.subcommands) {
        for (const std::string_view name : name_list(sub)) {
            if (!first) out += '\n';
            first = false;
            out += '(';
            out += name;
            out += ")\n";
            zsh_arguments_spec(out, sub, &command);
            if (!sub.subcommands.empty()) {
                out += '\n';
                zsh_state_dispatch(out, sub);
            }
            out += "\n;;";
        }
    }
}

// The `case $state` that moves completion into the chosen subcommand.
void zsh_state_dispatch(std::string& out, const Command& command) {
    if (command.subcommands.empty()) return;
    const std::string line = std::to_string(positional_count(command) + 1);
    out += "\n    case $state in\n    (";
    out += command.name;
    out += ")\n        words=($line[";
    out += line;
    out +=
        "] \"${words[@]}\")\n        (( CURRENT += 1 ))\n"
        "        curcontext=\"${curcontext%:*:*}:";
    append_with_blanks_replaced(out, command.bin_or_name(), "-");
    out += "-command-$line[";
    out += line;
    out += "]:\"\n        case $line[";
    out += line;
    out += "] in\n            ";
    append_dispatch_arms(out, command);
    out += "\n        esac\n    ;;\nesac";
}

// The `_describe` function that lists a command's subcommands.
void append_commands_function(std::string& out, const Command& command) {
    out += "(( $+functions[_";
    append_function_name(out, command);
    out += "_commands] )) ||\n_";
    append_function_name(out, command);
    out += "_commands() {\n    local commands; commands=(";
    for (const Command& sub : command.subcommands) {
        const auto about = about_text(sub);
        for (const std::string_view name : name_list(sub)) {
            out += "\n'";
            out += name;
            out += ':';
            if (about) append_zsh_escape_help(out, *about);
            out += "' \\";
        }
    }
    if (!command.subcommands.empty()) out += "\n    ";
    out += ")\n    _describe -t commands '";
    out += command.bin_or_name();
    out += " commands' commands \"$@\"\n}";
}

void collect_descendants(const Command& command, std::vector<const Command*>& commands) {
    for (const Command& sub : command.subcommands) {
        commands.push_back(&sub);
        collect_descendants(sub, commands);
    }
}

// Every command below the root once, in the bytewise order of the bin
// names. These are exactly the distinct bin names of the root's command
// names, since an alias repeats the bin name of its command.
std::vector<const Command*> commands_by_bin_name(const Command& root) {
    std::vector<const Command*> commands;
    collect_descendants(root, commands);
    std::sort(commands.begin(), commands.end(), [](const Command* a, const Command* b) {
        return a->bin_or_name() < b->bin_or_name();
    });
    const auto same_bin = [](const Command* a, const Command* b) {
        return a->bin_or_name() == b->bin_or_name();
    };
    commands.erase(std::unique(commands.begin(), commands.end(), same_bin), commands.end());
    return commands;
}

// The root's commands function, then one for every other command.
void zsh_command_entries(std::string& out, const Command& root) {
    append_commands_function(out, root);
    for (const Command* command : commands_by_bin_name(root)) {
        out += '\n';
        append_commands_function(out, *command);
    }
}

}  // namespace

std::string zsh_escape_help(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_zsh_escape_help(out, text);
    return out;
}

std::string zsh_escape_value(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_zsh_escape_value(out, text);
    return out;
}

std::string generate_zsh_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    std::string out;
    out.reserve(script_reserve);
    out += "#compdef ";
    out += bin;
    out += "\n\n";
    out += script_head;
    out += bin;
    out += function_head;
    zsh_arguments_spec(out, root, nullptr);
    zsh_state_dispatch(out, root);
    out += "\n}\n\n";
    zsh_command_entries(out, root);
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
