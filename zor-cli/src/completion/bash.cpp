#include "completion/bash.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "completion/model.hpp"

namespace completion {

namespace {

using std::string_view_literals::operator""sv;

// One arm of the command tracking: in command `parent`, the word `word`
// leads to the command of function name `function`.
struct Transition {
    std::string parent;
    std::string_view word;
    std::string function;

    friend bool operator<(const Transition& a, const Transition& b) {
        return std::tie(a.parent, a.word, a.function) < std::tie(b.parent, b.word, b.function);
    }
};

// A subcommand's function name: the parent's, "__subcmd__", then its own name
// with every "-" replaced by "__subcmd__".
std::string function_name(std::string_view parent_function, std::string_view name) {
    std::string function(parent_function);
    function.append(subcmd_separator);
    function.append(replace_all(name, "-", subcmd_separator));
    return function;
}

void collect_transitions(const Command& command, std::string_view function,
                         std::vector<Transition>& transitions) {
    for (const Command& sub : command.subcommands) {
        std::string sub_function = function_name(function, sub.name);
        transitions.push_back({std::string(function), sub.name, sub_function});
        for (const cmdline::Alias& alias : sub.aliases)
            if (alias.visible)
                transitions.push_back({std::string(function), alias.name, sub_function});
        collect_transitions(sub, sub_function, transitions);
    }
}

// The arms of `case "${cmd},${i}"`, sorted bytewise, each after a line feed.
std::string bash_add_transitions(const Command& root, std::string_view root_function) {
    std::vector<Transition> transitions;
    collect_transitions(root, root_function, transitions);
    std::sort(transitions.begin(), transitions.end());
    std::string text;
    for (const Transition& t : transitions) {
        text.append("\n            "sv).append(t.parent).append(","sv).append(t.word).append(")"sv);
        text.append("\n                cmd=\""sv).append(t.function).append("\""sv);
        text.append("\n                ;;"sv);
    }
    return text;
}

const Command* command_at(const Command& root, std::string_view path) {
    return find_command_by_path(root, path_words(path));
}

// Every word the command offers: its short and long option spellings, the
// possible values of its positionals, and its subcommand names and aliases.
std::string bash_word_list(const Command& command) {
    std::string words;
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) continue;
        for (char32_t short_name : arg_short_names(arg))
            words.append("-"sv).append(short_text(short_name)).append(" "sv);
    }
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) continue;
        for (std::string_view long_name : arg_long_names(arg))
            words.append("--"sv).append(long_name).append(" "sv);
    }
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        for (const PossibleValue& value : arg_possible_values(arg))
            words.append(value.name).append(" "sv);
    }
    for (const CommandName& name : direct_command_names(command))
        words.append(name.name).append(" "sv);
    if (!words.empty()) words.pop_back();
    return words;
}

// What `COMPREPLY` receives for the value of an option.
std::string bash_value_words(const Arg& arg) {
    if (arg.list != nullptr) {
        std::string names;
        for (const PossibleValue& value : arg_possible_values(arg)) {
            if (value.hidden) continue;
            if (!names.empty()) names.append(" "sv);
            names.append(value.name);
        }
        return "$(compgen -W \"" + names + "\" -- \"${cur}\")";
    }
    switch (value_hint(arg)) {
    case ValueHint::dir_path: return {};
    case ValueHint::other: return "\"${cur}\"";
    default: return "$(compgen -f \"${cur}\")";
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

// The lines of one arm after its pattern, each after a line feed and 20 blanks.
std::string value_arm_body(const Arg& arg) {
    constexpr std::string_view feed = "\n                    ";
    const ValueHint hint = value_hint(arg);
    const bool split_at_line_feeds = hint == ValueHint::file_path;
    std::string body;
    if (split_at_line_feeds) body.append(feed).append("local oldifs=\"${IFS}\""sv);
    if (split_at_line_feeds) body.append(feed).append("IFS=$'\\n'"sv);
    body.append(feed).append("COMPREPLY=("sv).append(bash_value_words(arg)).append(")"sv);
    if (split_at_line_feeds) body.append(feed).append("IFS=\"${oldifs}\""sv);
    const std::string_view option = completion_option(hint);
    if (!option.empty()) {
        body.append(feed).append("if [[ \"${BASH_VERSINFO[0]}\" -ge 4 ]]; then"sv);
        body.append(feed).append("    compopt -o "sv).append(option);
        body.append(feed).append("fi"sv);
    }
    body.append(feed).append("return 0"sv);
    body.append(feed).append(";;"sv);
    return body;
}

// The arms of `case "${prev}"`: one per spelling of each option.
std::string bash_value_cases(const Command& command) {
    constexpr std::string_view feed = "\n                ";
    std::string cases;
    for (const Arg& arg : command.args) {
        if (!is_option(arg)) continue;
        const std::string body = value_arm_body(arg);
        for (std::string_view long_name : arg_long_names(arg))
            cases.append(feed).append("--"sv).append(long_name).append(")"sv).append(body);
        for (char32_t short_name : arg_short_names(arg))
            cases.append(feed)
                .append("-"sv)
                .append(short_text(short_name))
                .append(")"sv)
                .append(body);
    }
    return cases;
}

// The arm of `case "${cmd}"` for one command, from its pattern to its `;;`,
// without the line feed before it. `level` is the word count of the command
// line that reaches the command.
std::string command_arm(const Command& command, std::string_view label, std::size_t level) {
    std::string arm;
    arm.append(label).append(")"sv);
    arm.append("\n            opts=\""sv).append(bash_word_list(command)).append("\""sv);
    arm.append("\n            if [[ ${cur} == -* || ${COMP_CWORD} -eq "sv)
        .append(std::to_string(level))
        .append(" ]] ; then"sv);
    arm.append("\n                COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"sv);
    arm.append("\n                return 0"sv);
    arm.append("\n            fi"sv);
    arm.append("\n            case \"${prev}\" in"sv).append(bash_value_cases(command));
    arm.append("\n                *)"sv);
    arm.append("\n                    COMPREPLY=()"sv);
    arm.append("\n                    ;;"sv);
    arm.append("\n            esac"sv);
    arm.append("\n            COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"sv);
    arm.append("\n            return 0"sv);
    arm.append("\n            ;;"sv);
    return arm;
}

// The paths of every command below the root, sorted bytewise, without repeats.
std::vector<std::string> subcommand_paths(const Command& root) {
    std::vector<std::string> paths;
    for (const CommandName& name : all_command_names(root))
        paths.push_back(command_path(name.bin_name));
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// One arm per command below the root, each after a line feed and 8 blanks.
std::string command_details(const Command& root) {
    std::string details;
    for (const std::string& path : subcommand_paths(root)) {
        const Command* command = command_at(root, path);
        if (command == nullptr) continue;
        const std::size_t level = split(path, subcmd_separator).size();
        details.append("\n        "sv);
        details.append(command_arm(*command, replace_all(path, "-", subcmd_separator), level));
    }
    return details;
}

}  // namespace

std::string generate_bash_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    const std::string function = replace_all(bin, "-", "__");
    std::string script;
    script.reserve(std::size_t{1} << 18);  // room for a tree of zor's size
    script.append("_"sv).append(function).append("() {\n"sv);
    script.append(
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
        "                cmd=\""sv);
    script.append(function).append("\"\n                ;;"sv);
    script.append(bash_add_transitions(root, function));
    script.append(
        "\n"
        "            *)\n"
        "                ;;\n"
        "        esac\n"
        "    done\n"
        "\n"
        "    case \"${cmd}\" in\n"
        "        "sv);
    script.append(command_arm(root, function, 1));
    script.append(command_details(root));
    script.append(
        "\n"
        "    esac\n"
        "}\n"
        "\n"
        "if [[ \"${BASH_VERSINFO[0]}\" -eq 4 && \"${BASH_VERSINFO[1]}\" -ge 4 || \"${BASH_VERSINFO[0]}\" -gt 4 ]]; then\n"
        "    complete -F _"sv);
    script.append(function).append(" -o nosort -o bashdefault -o default "sv).append(bin);
    script.append("\nelse\n    complete -F _"sv);
    script.append(function).append(" -o bashdefault -o default "sv).append(bin).append("\nfi\n"sv);
    return script;
}

}  // namespace completion
