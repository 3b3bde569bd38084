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

// The quoted text, when there is one.
std::optional<std::string> quoted(const CandidateForm& form, std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string quoted_text;
    form.quote(quoted_text, *text);
    return quoted_text;
}

// One candidate line: its tooltip is the quoted text, or the fallback when
// there is none.
void add_line(std::string& out, const CandidateForm& form, CandidateKind kind,
              std::string_view name, const std::optional<std::string>& tip,
              std::string_view fallback) {
    form.open(out, kind, name);
    out += tip ? std::string_view(*tip) : fallback;
    out += form.close;
}

// The lines of an argument: its short names, then its long names, all with
// its quoted help; without help, each kind falls back on its first name.
void add_arg_lines(std::string& out, const CandidateForm& form, const Arg& arg) {
    const std::optional<std::string> tip = quoted(form, help_text(arg));
    const std::span<const char32_t> shorts = arg_short_names(arg);
    if (!shorts.empty()) {
        const cmdline::Utf8Bytes first = cmdline::utf8_bytes(shorts.front());
        for (const char32_t name : shorts)
            add_line(out, form, CandidateKind::short_name, cmdline::utf8_bytes(name).view(), tip,
                     first.view());
    }
    const auto longs = arg_long_names(arg);
    for (const std::string_view name : longs)
        add_line(out, form, CandidateKind::long_name, name, tip, longs.front());
}

// The candidate lines of one command, in order: the short then the long
// names of each option, the same of each flag, then every entry of each
// subcommand's name list. Positionals and values are never offered.
std::string command_lines(const CandidateForm& form, const Command& command) {
    std::string lines;
    for (const Arg& arg : command.args)
        if (is_option(arg)) add_arg_lines(lines, form, arg);
    for (const Arg& arg : command.args)
        if (is_flag_arg(arg)) add_arg_lines(lines, form, arg);
    for (const Command& sub : command.subcommands) {
        const std::optional<std::string> tip = quoted(form, about_text(sub));
        for_each_name(sub, [&](std::string_view name) {
            add_line(lines, form, CandidateKind::subcommand, name, tip, name);
        });
    }
    return lines;
}

struct BlockWriter {
    std::string& out;
    BlockFrame frame;
    const CandidateForm& form;

    // The blocks of one visit of the command, one per key, then the visits
    // of its subcommands, each once per key.
    void visit(const Command& command, const std::vector<std::string>& keys) {
        const std::string lines = command_lines(form, command);
        for (const std::string& key : keys) {
            out += frame.open;
            out += key;
            out += frame.after_key;
            out += lines;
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
