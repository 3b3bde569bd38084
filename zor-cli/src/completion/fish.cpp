#include "completion/fish.hpp"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "completion/model.hpp"
#include "completion/script_buffer.hpp"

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
void fish_escape(ScriptBuffer& out, std::string_view text, Commas commas) {
    const auto behind_backslash = [](ScriptBuffer& to, char c) {
        to.add('\\');
        to.add(c);
    };
    add_escaped(out, text, commas == Commas::escaped ? "\\'," : "\\'", behind_backslash);
}

// Appends a help text on one line: each line feed becomes a blank, then the
// text is escaped as any other, commas kept.
void fish_escape_help(ScriptBuffer& out, std::string_view text) {
    add_escaped(out, text, "\\'\n", [](ScriptBuffer& to, char c) {
        if (c == '\n') return to.add(' ');
        to.add('\\');
        to.add(c);
    });
}

std::string fish_identifier(std::string_view bin_name) { return replace_all(bin_name, "-", "_"); }

// What the script hands argparse: one word per named argument of the root.
void append_optspecs(ScriptBuffer& out, const Command& root) {
    for (const Arg& arg : root.args) {
        if (arg.is_positional()) continue;
        out.add(' ');
        const bool has_short = arg.short_name != 0;
        if (has_short) out.add_utf8(arg.short_name);
        if (!arg.long_name.empty()) {
            if (has_short) out.add('/');
            fish_escape(out, arg.long_name, Commas::kept);
        }
        if (arg.takes_value()) out.add('=');
    }
}

std::string fish_preamble(const Command& root, const FishFunctionNames& names) {
    ScriptBuffer out(1024);
    out.add(optspecs_comment);
    out.add(names.global_optspecs);
    out.add(optspecs_join);
    append_optspecs(out, root);
    out.add(needs_function);
    out.add(names.needs_command);
    out.add(needs_body_start);
    out.add(names.global_optspecs);
    out.add(needs_body_end);
    out.add(names.using_subcommand);
    out.add(using_body_start);
    out.add(names.needs_command);
    out.add(using_body_end);
    return out.take();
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

// Writes the body: the lines of every command down to the depth limit.
struct BodyWriter {
    std::string_view bin;
    const FishFunctionNames& names;
    ScriptBuffer& out;
    WrittenTexts helps;  // help and about texts, escaped by fish_escape_help
    std::vector<std::string_view> words;

    void add_help(std::string_view text) { helps.add(out, text, fish_escape_help); }

    // A value list offers its visible names, one candidate per text line,
    // each with its help after a tab; anything else follows the hint.
    void value_part(const Arg& arg) {
        const std::span<const PossibleValue> values = arg_possible_values(arg);
        if (values.empty()) return out.add(hint_value_part(value_hint(arg)));
        out.add(" -r -f -a \"");
        bool first = true;
        for (const PossibleValue& value : values) {
            if (value.hidden) continue;
            if (!first) out.add('\n');
            first = false;
            fish_escape(out, value.name, Commas::escaped);
            out.add("\\t'");
            if (value.help) add_help(*value.help);
            out.add('\'');
        }
        out.add('"');
    }

    void names_and_help(const Arg& arg) {
        for (const char32_t short_name : arg_short_names(arg)) {
            out.add(" -s ");
            out.add_utf8(short_name);
        }
        for (const std::string_view long_name : arg_long_names(arg)) {
            out.add(" -l ");
            fish_escape(out, long_name, Commas::kept);
        }
        if (const auto help = help_text(arg)) {
            out.add(" -d '");
            add_help(*help);
            out.add('\'');
        }
    }

    // `complete -c <bin>` and the condition under which fish offers the
    // command's lines: the words that lead to it, and for a first-level
    // command with subcommands, that none of them has been typed yet.
    void head(const Command& command) {
        out.add("complete -c ");
        out.add(bin);
        if (words.empty()) {
            if (command.subcommands.empty()) return;
            out.add(" -n \"");
            out.add(names.needs_command);
            out.add('"');
            return;
        }
        out.add(" -n \"");
        out.add(names.using_subcommand);
        out.add(' ');
        out.add(words[0]);
        if (words.size() > 1) {
            out.add("; and __fish_seen_subcommand_from ");
            out.add(words[1]);
        } else if (!command.subcommands.empty()) {
            out.add("; and not __fish_seen_subcommand_from");
            for (const Command& sub : command.subcommands)
                for_each_name(sub, [&](std::string_view name) {
                    out.add(' ');
                    out.add(name);
                });
        }
        out.add('"');
    }

    // The lines of one command, then those of each subcommand under each of
    // its names, down to the depth limit. Every line starts with the same
    // head, written once and copied.
    void lines(const Command& command) {
        if (words.size() >= depth_limit) return;
        bool head_written = false;
        std::size_t head_begin = 0;
        std::size_t head_end = 0;
        const auto add_head = [&] {
            if (head_written) return out.add_copy(head_begin, head_end);
            head_begin = out.size();
            head(command);
            head_end = out.size();
            head_written = true;
        };

        for (const Arg& arg : command.args) {
            if (!is_option(arg)) continue;
            add_head();
            names_and_help(arg);
            value_part(arg);
            out.add('\n');
        }
        for (const Arg& arg : command.args) {
            if (!is_flag_arg(arg)) continue;
            add_head();
            names_and_help(arg);
            out.add('\n');
        }

        // Without positionals nothing but the subcommands can follow, so
        // fish should not offer file names beside them.
        const bool no_files = !command.has_positionals();
        for (const Command& sub : command.subcommands) {
            const auto about = about_text(sub);
            for_each_name(sub, [&](std::string_view name) {
                add_head();
                if (no_files) out.add(" -f");
                out.add(" -a \"");
                out.add(name);
                out.add('"');
                if (about) {
                    out.add(" -d '");
                    add_help(*about);
                    out.add('\'');
                }
                out.add('\n');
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

// Room for the body of zor's tree, so that it grows at most once.
constexpr std::size_t body_room = std::size_t{128} * 1024;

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
    ScriptBuffer body(body_room);
    BodyWriter writer{root.bin_or_name(), names, body, {}, {}};
    writer.words.reserve(depth_limit);
    writer.lines(root);
    script.body = body.take();
    return script;
}

}  // namespace completion
