#include "completion/keyed_candidates.hpp"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/utf8.hpp"
#include "completion/model.hpp"

namespace completion {

namespace {

// One candidate line: its tooltip is the quoted text, or the fallback,
// unquoted, when there is none.
void add_line(std::string& out, const CandidateForm& form, CandidateKind kind,
              std::string_view name, std::optional<std::string_view> text,
              std::string_view fallback) {
    form.open(out, kind, name);
    if (text)
        form.quote(out, *text);
    else
        out += fallback;
    out += form.close;
}

// The lines of an argument: its short names, then its long names, all with
// its help as the tooltip; without help, each kind falls back on its first name.
void add_arg_lines(std::string& out, const CandidateForm& form, const Arg& arg) {
    const std::optional<std::string_view> help = help_text(arg);
    const std::span<const char32_t> shorts = arg_short_names(arg);
    if (!shorts.empty()) {
        const cmdline::Utf8Bytes first = cmdline::utf8_bytes(shorts.front());
        for (const char32_t name : shorts)
            add_line(out, form, CandidateKind::short_name, cmdline::utf8_bytes(name).view(), help,
                     first.view());
    }
    const auto longs = arg_long_names(arg);
    for (const std::string_view name : longs)
        add_line(out, form, CandidateKind::long_name, name, help, longs.front());
}

// Appends the candidate lines of one command, in order: the short then the
// long names of each option, the same of each flag, then every entry of each
// subcommand's name list. Positionals and values are never offered.
void add_command_lines(std::string& out, const CandidateForm& form, const Command& command) {
    for (const Arg& arg : command.args)
        if (is_option(arg)) add_arg_lines(out, form, arg);
    for (const Arg& arg : command.args)
        if (is_flag_arg(arg)) add_arg_lines(out, form, arg);
    for (const Command& sub : command.subcommands) {
        const std::optional<std::string_view> about = about_text(sub);
        for_each_name(sub, [&](std::string_view name) {
            add_line(out, form, CandidateKind::subcommand, name, about, name);
        });
    }
}

struct BlockWriter {
    std::string& out;
    BlockFrame frame;
    const CandidateForm& form;

    // The blocks of one visit of the command, one per key, then the visits
    // of its subcommands, each once per key.
    void visit(const Command& command, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            out += frame.open;
            out += key;
            out += frame.after_key;
            add_command_lines(out, form, command);
            out += frame.close;
        }
        for (const Command& sub : command.subcommands)
            for (const std::string& key : keys) visit(sub, sub_keys(key, sub));
    }

    // The keys of a subcommand under one key of its parent: one per entry of
    // its name list.
    static std::vector<std::string> sub_keys(const std::string& parent_key, const Command& sub) {
        std::vector<std::string> keys;
        for_each_name(sub, [&](std::string_view name) {
            std::string key = parent_key;
            key += ';';
            key += name;
            keys.push_back(std::move(key));
        });
        return keys;
    }
};

}  // namespace

void append_blocks(std::string& out, const Command& root, BlockFrame frame,
                   const CandidateForm& form) {
    BlockWriter writer{out, frame, form};
    writer.visit(root, {std::string(root.bin_or_name())});
}

}  // namespace completion
