#include "completion/fish.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/utf8.hpp"
#include "completion/model.hpp"
#include "completion/script_writing.hpp"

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

// The bytes that a single-quoted word escapes, with or without commas, and
// that a help text rewrites.
constexpr ByteSet word_specials("\\'");
constexpr ByteSet word_specials_with_commas("\\',");
constexpr ByteSet help_specials("\\'\n");

// Whether commas are escaped too: only in the names of possible values,
// where fish would otherwise split the candidate.
enum class Commas : bool { kept, escaped };

void add_behind_backslash(std::string& out, char c) {
    out += '\\';
    out += c;
}

// Appends the text with backslashes doubled and single quotes (and, when
// asked, commas) behind a backslash, for a single-quoted fish word.
void add_fish_escaped(std::string& out, std::string_view text, Commas commas) {
    append_escaped(out, text, commas == Commas::escaped ? word_specials_with_commas : word_specials,
                   add_behind_backslash);
}

// Appends a help text on one line: each line feed becomes a blank, then the
// text is escaped as any other, commas kept.
void add_help(std::string& out, std::string_view text) {
    append_escaped(out, text, help_specials, [](std::string& to, char c) {
        if (c == '\n')
            to += ' ';
        else
            add_behind_backslash(to, c);
    });
}

std::string fish_identifier(std::string_view bin_name) { return replace_all(bin_name, "-", "_"); }

// What the script hands argparse: one word per named argument of the root.
void add_optspecs(std::string& out, const Command& root) {
    for (const Arg& arg : root.args) {
        if (arg.is_positional()) continue;
        out += ' ';
        const bool has_short = arg.short_name != 0;
        if (has_short) cmdline::append_utf8(out, arg.short_name);
        if (!arg.long_name.empty()) {
            if (has_short) out += '/';
            add_fish_escaped(out, arg.long_name, Commas::kept);
        }
        if (arg.takes_value()) out += '=';
    }
}

std::string fish_preamble(const Command& root, const FishFunctionNames& names) {
    std::string out;
    out += optspecs_comment;
    out += names.global_optspecs;
    out += optspecs_join;
    add_optspecs(out, root);
    out += needs_function;
    out += names.needs_command;
    out += needs_body_start;
    out += names.global_optspecs;
    out += needs_body_end;
    out += names.using_subcommand;
    out += using_body_start;
    out += names.needs_command;
    out += using_body_end;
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

// Appends the value part of an option: a value list offers its visible
// names, one candidate per text line, each with its help after a tab;
// anything else follows the hint.
void add_value_part(std::string& out, const Arg& arg) {
    const std::span<const PossibleValue> values = arg_possible_values(arg);
    if (values.empty()) {
        out += hint_value_part(value_hint(arg));
        return;
    }
    out += " -r -f -a \"";
    bool first = true;
    for (const PossibleValue& value : values) {
        if (value.hidden) continue;
        if (!first) out += '\n';
        first = false;
        add_fish_escaped(out, value.name, Commas::escaped);
        out += "\\t'";
        if (value.help) add_help(out, *value.help);
        out += '\'';
    }
    out += '"';
}

// Appends the ` -s`, ` -l` and ` -d` parts of an argument's line.
void add_names_and_help(std::string& out, const Arg& arg) {
    for (const char32_t short_name : arg_short_names(arg)) {
        out += " -s ";
        cmdline::append_utf8(out, short_name);
    }
    for (const std::string_view long_name : arg_long_names(arg)) {
        out += " -l ";
        add_fish_escaped(out, long_name, Commas::kept);
    }
    if (const auto help = help_text(arg)) {
        out += " -d '";
        add_help(out, *help);
        out += '\'';
    }
}

// Writes the body: the lines of every command down to the depth limit.
struct BodyWriter {
    std::string_view bin;
    const FishFunctionNames& names;
    std::string& out;
    std::vector<std::string_view> words;  // the words that lead to the command under way

    // `complete -c <bin>` and the condition under which fish offers the
    // command's lines: the words that lead to it, and for a first-level
    // command with subcommands, that none of them has been typed yet.
    std::string head(const Command& command) const {
        std::string text = "complete -c ";
        text += bin;
        if (words.empty()) {
            if (command.subcommands.empty()) return text;
            text += " -n \"";
            text += names.needs_command;
            text += '"';
            return text;
        }
        text += " -n \"";
        text += names.using_subcommand;
        text += ' ';
        text += words[0];
        if (words.size() > 1) {
            text += "; and __fish_seen_subcommand_from ";
            text += words[1];
        } else if (!command.subcommands.empty()) {
            text += "; and not __fish_seen_subcommand_from";
            for (const Command& sub : command.subcommands)
                for_each_name(sub, [&](std::string_view name) {
                    text += ' ';
                    text += name;
                });
        }
        text += '"';
        return text;
    }

    // The lines of one command, each starting with its head, then those of
    // each subcommand under each of its names, down to the depth limit.
    void lines(const Command& command) {
        if (words.size() >= depth_limit) return;
        const std::string line_head = head(command);

        for (const Arg& arg : command.args) {
            if (!is_option(arg)) continue;
            out += line_head;
            add_names_and_help(out, arg);
            add_value_part(out, arg);
            out += '\n';
        }
        for (const Arg& arg : command.args) {
            if (!is_flag_arg(arg)) continue;
            out += line_head;
            add_names_and_help(out, arg);
            out += '\n';
        }

        // Without positionals nothing but the subcommands can follow, so
        // fish should not offer file names beside them.
        const bool no_files = !command.has_positionals();
        for (const Command& sub : command.subcommands) {
            const auto about = about_text(sub);
            for_each_name(sub, [&](std::string_view name) {
                out += line_head;
                if (no_files) out += " -f";
                out += " -a \"";
                out += name;
                out += '"';
                if (about) {
                    out += " -d '";
                    add_help(out, *about);
                    out += '\'';
                }
                out += '\n';
            });
        }

        for (const Command& sub : command.subcommands)
            for_each_name(sub, [&](std::string_view name) {
                words.push_back(name);
                lines(sub);
                words.pop_back();
            });
    }
};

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
    BodyWriter writer{root.bin_or_name(), names, script.body, {}};
    writer.lines(root);
    return script;
}

}  // namespace completion
