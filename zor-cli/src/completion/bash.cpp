#include "completion/bash.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cmdline/utf8.hpp"
#include "completion/model.hpp"
#include "completion/script_writing.hpp"

namespace completion {

namespace {

// The root's function name: its bin name with every "-" replaced by "__".
std::string root_function_name(std::string_view bin) { return replace_all(bin, "-", "__"); }

// A subcommand's function name: its parent's, the separator, then its own
// name with every "-" replaced by the separator.
std::string function_name(std::string_view parent_function, const Command& sub) {
    std::string name(parent_function);
    name += subcmd_separator;
    append_replaced(name, sub.name, "-", subcmd_separator);
    return name;
}

// A command's path: its bin name with every blank replaced by the separator.
std::string path_of(const Command& command) {
    return replace_all(command.bin_or_name(), " ", subcmd_separator);
}

// A command of the tree with the two names the script gives it.
struct NamedCommand {
    const Command* command;
    std::string function;
    std::string path;
    std::size_t parent;  // where its parent stands in the list (the root: 0, itself)
};

void add_named_below(std::vector<NamedCommand>& list, std::size_t parent) {
    for (const Command& sub : list[parent].command->subcommands) {
        list.push_back({&sub, function_name(list[parent].function, sub), path_of(sub), parent});
        add_named_below(list, list.size() - 1);
    }
}

// Every command of the tree with its names, the root first, each command
// before its subcommands.
std::vector<NamedCommand> named_commands(const Command& root, const std::string& root_function) {
    std::vector<NamedCommand> list{{&root, root_function, path_of(root), 0}};
    add_named_below(list, 0);
    return list;
}

// One arm of the command tracking: in the command of function name
// `parent`, the word `word` leads to the command of function name `function`.
struct Transition {
    std::string_view parent;
    std::string_view word;
    std::string_view function;

    friend bool operator<(const Transition& a, const Transition& b) {
        return std::tie(a.parent, a.word, a.function) < std::tie(b.parent, b.word, b.function);
    }
};

// A tracking arm: `<PARENT>,<WORD>)`, then the command it leads to.
void add_transition_arm(std::string& out, const Transition& transition) {
    out += "\n            ";
    out += transition.parent;
    out += ',';
    out += transition.word;
    out += ")\n                cmd=\"";
    out += transition.function;
    out += "\"\n                ;;";
}

// The arms of `case "${cmd},${i}"`: one per entry of the name list of each
// command below the root, sorted bytewise by the parent's function name, the
// word, then the function name.
void add_transitions(std::string& out, const std::vector<NamedCommand>& commands) {
    std::vector<Transition> transitions;
    for (std::size_t i = 1; i < commands.size(); ++i) {
        const NamedCommand& named = commands[i];
        const std::string_view parent = commands[named.parent].function;
        for_each_name(*named.command, [&](std::string_view word) {
            transitions.push_back({parent, word, named.function});
        });
    }
    std::sort(transitions.begin(), transitions.end());
    for (const Transition& transition : transitions) add_transition_arm(out, transition);
}

// Appends every word the command offers, separated by blanks: its short and
// long option spellings, the possible values of its positionals, and its
// subcommand names and aliases.
void add_word_list(std::string& out, const Command& command) {
    bool first = true;
    const auto add_word = [&](std::string_view dashes, std::string_view word) {
        if (!first) out += ' ';
        first = false;
        out += dashes;
        out += word;
    };
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) continue;
        for (const char32_t short_name : arg_short_names(arg))
            add_word("-", cmdline::utf8_bytes(short_name).view());
    }
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) continue;
        for (const std::string_view long_name : arg_long_names(arg)) add_word("--", long_name);
    }
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        for (const PossibleValue& value : arg_possible_values(arg)) add_word("", value.name);
    }
    for (const Command& sub : command.subcommands)
        for_each_name(sub, [&](std::string_view name) { add_word("", name); });
}

// Appends what `COMPREPLY` receives for the value of an option.
void add_value_words(std::string& out, const Arg& arg) {
    if (arg.list != nullptr) {
        std::vector<std::string_view> names;
        for (const PossibleValue& value : arg_possible_values(arg))
            if (!value.hidden) names.push_back(value.name);
        out += "$(compgen -W \"";
        out += join(names, " ");
        out += "\" -- \"${cur}\")";
        return;
    }
    switch (value_hint(arg)) {
    case ValueHint::dir_path: return;
    case ValueHint::other: out += "\"${cur}\""; return;
    default: out += "$(compgen -f \"${cur}\")"; return;
    }
}

// The `compopt` option that a hint asks for; empty for the others.
std::string_view completion_option(ValueHint hint) {
    switch (hint) {
    case ValueHint::other: return "nospace";
    case ValueHint::file_path: return "filenames";
    case ValueHint::dir_path: return "plusdirs";
    default: return {};
    }
}

// An arm of `case "${prev}"`: the option's spelling, then the lines that
// complete its value, each after a line feed and 20 blanks.
void add_value_arm(std::string& out, std::string_view dashes, std::string_view name,
                   const Arg& arg) {
    constexpr std::string_view feed = "\n                    ";
    const ValueHint hint = value_hint(arg);
    const bool split_at_line_feeds = hint == ValueHint::file_path;
    out += "\n                ";
    out += dashes;
    out += name;
    out += ')';
    if (split_at_line_feeds) {
        out += feed;
        out += "local oldifs=\"${IFS}\"";
        out += feed;
        out += "IFS=$'\\n'";
    }
    out += feed;
    out += "COMPREPLY=(";
    add_value_words(out, arg);
    out += ')';
    if (split_at_line_feeds) {
        out += feed;
        out += "IFS=\"${oldifs}\"";
    }
    const std::string_view option = completion_option(hint);
    if (!option.empty()) {
        out += feed;
        out += "if [[ \"${BASH_VERSINFO[0]}\" -ge 4 ]]; then";
        out += feed;
        out += "    compopt -o ";
        out += option;
        out += feed;
        out += "fi";
    }
    out +=
        "\n                    return 0"
        "\n                    ;;";
}

// The arms of `case "${prev}"`: for each option, one per long spelling, then
// one per short spelling, each after a line feed and 16 blanks.
void add_value_arms(std::string& out, const Command& command) {
    for (const Arg& arg : command.args) {
        if (!is_option(arg)) continue;
        for (const std::string_view long_name : arg_long_names(arg))
            add_value_arm(out, "--", long_name, arg);
        for (const char32_t short_name : arg_short_names(arg))
            add_value_arm(out, "-", cmdline::utf8_bytes(short_name).view(), arg);
    }
}

// The arm of `case "${cmd}"` for one command, from the `)` that closes its
// pattern to its `;;`. `level` is the word count of the command line that
// reaches the command.
void add_command_arm(std::string& out, const Command& command, std::size_t level) {
    out += ")\n            opts=\"";
    add_word_list(out, command);
    out += "\"\n            if [[ ${cur} == -* || ${COMP_CWORD} -eq ";
    out += std::to_string(level);
    out +=
        " ]] ; then"
        "\n                COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"
        "\n                return 0"
        "\n            fi"
        "\n            case \"${prev}\" in";
    add_value_arms(out, command);
    out +=
        "\n                *)"
        "\n                    COMPREPLY=()"
        "\n                    ;;"
        "\n            esac"
        "\n            COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"
        "\n            return 0"
        "\n            ;;";
}

// One arm per distinct path below the root, each after a line feed and 8
// blanks, in the bytewise order of the paths (an alias repeats the path of
// its command). A path is split back into words and looked up from the root,
// as the script does; a path that leads to no command gets no arm. Its label
// is the path with every "-" replaced by the separator.
void add_command_details(std::string& out, const std::vector<NamedCommand>& commands) {
    std::vector<std::string_view> paths;
    for (std::size_t i = 1; i < commands.size(); ++i) paths.push_back(commands[i].path);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    const Command& root = *commands.front().command;
    for (const std::string_view path : paths) {
        const std::vector<std::string_view> words = split(path, subcmd_separator);
        const Command* command = find_command_by_path(root, std::span(words).subspan(1));
        if (command == nullptr) continue;
        out += "\n        ";
        append_replaced(out, path, "-", subcmd_separator);
        add_command_arm(out, *command, words.size());
    }
}

}  // namespace

std::string generate_bash_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    const std::string function = root_function_name(bin);
    const std::vector<NamedCommand> commands = named_commands(root, function);
    std::string out;
    out += '_';
    out += function;
    out +=
        "() {\n"
        "    local i cur prev opts cmd\n"
        "    COMPREPLY=()\n"
        "    if [[ \"${BASH_VERSINFO[0]}\" -ge 4 ]]; then\n"
        "        cur=\"$2\"\n"
        "    else\n"
        "        cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
        "    fi\n"
        "    prev=\"$3\"\n"
        "    cmd=\"\"\n"
        "    opts=\"\"\n"
        "\n"
        "    for i in \"${COMP_WORDS[@]:0:COMP_CWORD}\"\n"
        "    do\n"
        "        case \"${cmd},${i}\" in\n"
        "            \",$1\")\n"
        "                cmd=\"";
    out += function;
    out += "\"\n                ;;";
    add_transitions(out, commands);
    out +=
        "\n"
        "            *)\n"
        "                ;;\n"
        "        esac\n"
        "    done\n"
        "\n"
        "    case \"${cmd}\" in\n"
        "        ";
    out += function;
    add_command_arm(out, root, 1);
    add_command_details(out, commands);
    out +=
        "\n"
        "    esac\n"
        "}\n"
        "\n"
        "if [[ \"${BASH_VERSINFO[0]}\" -eq 4 && \"${BASH_VERSINFO[1]}\" -ge 4 || \"${BASH_VERSINFO[0]}\" -gt 4 ]]; then\n"
        "    complete -F _";
    out += function;
    out += " -o nosort -o bashdefault -o default ";
    out += bin;
    out += "\nelse\n    complete -F _";
    out += function;
    out += " -o bashdefault -o default ";
    out += bin;
    out += "\nfi\n";
    return out;
}

}  // namespace completion
