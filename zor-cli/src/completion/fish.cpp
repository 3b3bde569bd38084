#include "completion/fish.hpp"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "cmdline/utf8.hpp"
#include "completion/model.hpp"

namespace completion {

namespace {

// Commands this many words below the root, or deeper, get no lines: fish's
// conditions look at no more than two words.
constexpr std::size_t depth_limit = 3;

// The bytes of the preamble around the function names and the optspecs.
constexpr std::string_view optspecs_comment =
    "# Print an optspec for argparse to handle cmd's options that are independent of any "
    "subcommand.\n"
    "function ";
constexpr std::string_view optspecs_join = "\n    string join \\n";
constexpr std::string_view needs_function = "\nend\n\nfunction ";
constexpr std::string_view needs_body_start =
    "\n"
    "    # Figure out if the current invocation already has a command.\n"
    "    set -l cmd (commandline -opc)\n"
    "    set -e cmd[1]\n"
    "    argparse -s (";
constexpr std::string_view needs_body_end =
    ") -- $cmd 2>/dev/null\n"
    "    or return\n"
    "    if set -q argv[1]\n"
    "        # Also print the command, so this can be used to figure out what it is.\n"
    "        echo $argv[1]\n"
    "        return 1\n"
    "    end\n"
    "    return 0\n"
    "end\n"
    "\n"
    "function ";
constexpr std::string_view using_body_start = "\n    set -l cmd (";
constexpr std::string_view using_body_end =
    ")\n"
    "    test -z \"$cmd\"\n"
    "    and return 1\n"
    "    contains -- $cmd[1] $argv\n"
    "end\n"
    "\n";

// Whether commas are escaped too: only in the names of possible values,
// where fish would otherwise split the candidate.
enum class Commas : bool { kept, escaped };

// Appends the text with backslashes doubled and single quotes (and, when
// asked, commas) behind a backslash, for a single-quoted fish word.
void fish_escape(std::string& out, std::string_view text, Commas commas) {
    for (const char c : text) {
        if (c == '\\' || c == '\'' || (c == ',' && commas == Commas::escaped)) out.push_back('\\');
        out.push_back(c);
    }
}

// Appends a help text on one line: each line feed becomes a blank, then the
// text is escaped as any other, commas kept.
void fish_escape_help(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '\n') {
            out.push_back(' ');
            continue;
        }
        if (c == '\\' || c == '\'') out.push_back('\\');
        out.push_back(c);
    }
}

std::string fish_identifier(std::string_view bin_name) { return replace_all(bin_name, "-", "_"); }

// What the script hands argparse: one word per named argument of the root.
void append_optspecs(std::string& out, const Command& root) {
    for (const Arg& arg : root.args) {
        if (arg.is_positional()) continue;
        out.push_back(' ');
        const bool has_short = arg.short_name != 0;
        if (has_short) cmdline::append_utf8(out, arg.short_name);
        if (!arg.long_name.empty()) {
            if (has_short) out.push_back('/');
            fish_escape(out, arg.long_name, Commas::kept);
        }
        if (arg.takes_value()) out.push_back('=');
    }
}

std::string fish_preamble(const Command& root, const FishFunctionNames& names) {
    std::string out;
    out.reserve(1024);
    out.append(optspecs_comment);
    out.append(names.global_optspecs);
    out.append(optspecs_join);
    append_optspecs(out, root);
    out.append(needs_function);
    out.append(names.needs_command);
    out.append(needs_body_start);
    out.append(names.global_optspecs);
    out.append(needs_body_end);
    out.append(names.using_subcommand);
    out.append(using_body_start);
    out.append(names.needs_command);
    out.append(using_body_end);
    return out;
}

// What an option without a value list offers for its value.
std::string_view hint_value_part(ValueHint hint) {
    switch (hint) {
    case ValueHint::unspecified: return " -r";
    case ValueHint::other:
    case ValueHint::command_with_arguments:
    case ValueHint::url:
    case ValueHint::email_address: return " -r -f";
    case ValueHint::any_path:
    case ValueHint::file_path:
    case ValueHint::executable_path: return " -r -F";
    case ValueHint::dir_path: return " -r -f -a \"(__fish_complete_directories)\"";
    case ValueHint::command_name:
    case ValueHint::command_string: return " -r -f -a \"(__fish_complete_command)\"";
    case ValueHint::username: return " -r -f -a \"(__fish_complete_users)\"";
    case ValueHint::hostname: return " -r -f -a \"(__fish_print_hostnames)\"";
    }
    return " -r";
}

// A value list offers its visible names, one candidate per text line, each
// with its help after a tab; anything else follows the hint.
void append_value_part(std::string& out, const Arg& arg) {
    const std::span<const PossibleValue> values = arg_possible_values(arg);
    if (values.empty()) {
        out.append(hint_value_part(value_hint(arg)));
        return;
    }
    out.append(" -r -f -a \"");
    bool first = true;
    for (const PossibleValue& value : values) {
        if (value.hidden) continue;
        if (!first) out.push_back('\n');
        first = false;
        fish_escape(out, value.name, Commas::escaped);
        out.append("\\t'");
        if (value.help) fish_escape_help(out, *value.help);
        out.push_back('\'');
    }
    out.push_back('"');
}

void append_arg_names_and_help(std::string& out, const Arg& arg) {
    for (const char32_t short_name : arg_short_names(arg)) {
        out.append(" -s ");
        cmdline::append_utf8(out, short_name);
    }
    for (const std::string_view long_name : arg_long_names(arg)) {
        out.append(" -l ");
        fish_escape(out, long_name, Commas::kept);
    }
    if (const auto help = help_text(arg)) {
        out.append(" -d '");
        fish_escape_help(out, *help);
        out.push_back('\'');
    }
}

struct BodyContext {
    std::string_view bin;
    const FishFunctionNames& names;
    std::string& out;
};

// `complete -c <bin>` and the condition under which fish offers the
// command's lines: the words that lead to it, and for a first-level command
// with subcommands, that none of them has been typed yet.
std::string line_head(const BodyContext& context, const Command& command,
                      std::span<const std::string_view> words) {
    std::string head = "complete -c ";
    head.append(context.bin);
    if (words.empty()) {
        if (command.subcommands.empty()) return head;
        head.append(" -n \"");
        head.append(context.names.needs_command);
        head.push_back('"');
        return head;
    }
    head.append(" -n \"");
    head.append(context.names.using_subcommand);
    head.push_back(' ');
    head.append(words[0]);
    if (words.size() > 1) {
        head.append("; and __fish_seen_subcommand_from ");
        head.append(words[1]);
    } else if (!command.subcommands.empty()) {
        head.append("; and not __fish_seen_subcommand_from");
        for (const Command& sub : command.subcommands)
            for (const std::string_view name : name_list(sub)) {
                head.push_back(' ');
                head.append(name);
            }
    }
    head.push_back('"');
    return head;
}

// The lines of one command, then those of each subcommand under each of
// its names, down to the depth limit.
void fish_complete_lines(const BodyContext& context, const Command& command,
                         std::vector<std::string_view>& words) {
    if (words.size() >= depth_limit) return;
    std::string& out = context.out;
    std::string head = line_head(context, command, words);

    for (const Arg& arg : command.args) {
        if (!is_option(arg)) continue;
        out.append(head);
        append_arg_names_and_help(out, arg);
        append_value_part(out, arg);
        out.push_back('\n');
    }
    for (const Arg& arg : command.args) {
        if (!is_flag_arg(arg)) continue;
        out.append(head);
        append_arg_names_and_help(out, arg);
        out.push_back('\n');
    }

    // Without positionals nothing but the subcommands can follow, so fish
    // should not offer file names beside them.
    if (!command.has_positionals()) head.append(" -f");
    for (const Command& sub : command.subcommands)
        for (const std::string_view name : name_list(sub)) {
            out.append(head);
            out.append(" -a \"");
            out.append(name);
            out.push_back('"');
            if (const auto about = about_text(sub)) {
                out.append(" -d '");
                fish_escape_help(out, *about);
                out.push_back('\'');
            }
            out.push_back('\n');
        }

    for (const Command& sub : command.subcommands)
        for (const std::string_view name : name_list(sub)) {
            words.push_back(name);
            fish_complete_lines(context, sub, words);
            words.pop_back();
        }
}

}  // namespace

FishFunctionNames fish_function_names(const Command& root) {
    const std::string id = fish_identifier(root.bin_or_name());
    FishFunctionNames names{"__fish_" + id + "_global_optspecs", "__fish_use_subcommand",
                            "__fish_seen_subcommand_from"};
    if (root.subcommands.empty()) return names;
    names.needs_command = "__fish_" + id + "_needs_command";
    names.using_subcommand = "__fish_" + id + "_using_subcommand";
    return names;
}

FishScript generate_fish_script(const Command& root) {
    const FishFunctionNames names = fish_function_names(root);
    FishScript script;
    if (!root.subcommands.empty()) script.preamble = fish_preamble(root, names);
    // Room for a tree of zor's size (its body is some 120 KB) in one allocation.
    script.body.reserve(std::size_t{1} << 17);
    std::vector<std::string_view> words;
    words.reserve(depth_limit);
    fish_complete_lines(BodyContext{root.bin_or_name(), names, script.body}, root, words);
    return script;
}

}  // namespace completion
