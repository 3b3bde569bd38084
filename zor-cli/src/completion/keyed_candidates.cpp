#include "completion/keyed_candidates.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cmdline/utf8.hpp"
#include "completion/model.hpp"

namespace completion {

namespace {

// Everything the lines of one argument are made from.
struct ArgKey {
    char32_t short_name;
    TextKey long_name;
    TextKey help;
    bool has_help;

    friend bool operator==(const ArgKey&, const ArgKey&) = default;
    std::uint64_t hash() const { return long_name.hash() ^ (help.hash() << 1) ^ short_name; }
};

// What the lines of every block write with: the shell's form, and the
// argument lines and tooltips written so far, which are copied when met
// again (the global arguments, in every command; the abouts, in the help
// copies).
struct LineWriter {
    ScriptBuffer& out;
    const CandidateForm& form;
    WrittenPieces<ArgKey> arg_pieces;
    WrittenTexts tooltips;

    // One line; its tooltip is the quoted text, or the fallback unquoted.
    void line(CandidateKind kind, std::string_view name, std::optional<std::string_view> text,
              std::string_view fallback) {
        form.open(out, kind, name);
        if (text)
            tooltips.add(out, *text, form.quote);
        else
            out.add(fallback);
        out.add(form.close);
    }

    void arg_lines(const Arg& arg) {
        const std::optional<std::string_view> help = help_text(arg);
        const ArgKey key{arg.short_name, TextKey(arg.long_name), TextKey(help.value_or("")),
                         help.has_value()};
        arg_pieces.add(out, key, [&] {
            const std::span<const char32_t> shorts = arg_short_names(arg);
            if (!shorts.empty()) {
                const cmdline::Utf8Bytes first = cmdline::utf8_bytes(shorts.front());
                for (const char32_t name : shorts)
                    line(CandidateKind::short_name, cmdline::utf8_bytes(name).view(), help,
                         first.view());
            }
            const auto longs = arg_long_names(arg);
            for (const std::string_view name : longs)
                line(CandidateKind::long_name, name, help, longs.front());
        });
    }

    // The candidate lines of one command, in order: the short then the long
    // names of each option, the same of each flag, then every entry of each
    // subcommand's name list. Positionals and values are never offered.
    void command_lines(const Command& command) {
        for (const Arg& arg : command.args)
            if (is_option(arg)) arg_lines(arg);
        for (const Arg& arg : command.args)
            if (is_flag_arg(arg)) arg_lines(arg);
        for (const Command& sub : command.subcommands) {
            const std::optional<std::string_view> about = about_text(sub);
            for_each_name(sub, [&](std::string_view name) {
                line(CandidateKind::subcommand, name, about, name);
            });
        }
    }
};

// The keys of the visits under way, one after the other in one text; each
// key is a range of it.
struct KeyRange {
    std::size_t begin;
    std::size_t end;
};

struct BlockWriter {
    ScriptBuffer& out;
    BlockFrame frame;
    LineWriter& lines;
    std::string key_text;
    std::vector<KeyRange> keys;  // a stack: the keys of each visit under way

    std::string_view key(const KeyRange& range) const {
        return std::string_view(key_text).substr(range.begin, range.end - range.begin);
    }

    // The blocks of one visit of the command, whose keys are
    // keys[first, keys.size()), then the visits of its subcommands.
    void visit(const Command& command, std::size_t first) {
        const std::size_t last = keys.size();
        std::size_t lines_begin = 0;
        std::size_t lines_end = 0;
        for (std::size_t k = first; k < last; ++k) {
            out.add(frame.open);
            out.add(key(keys[k]));
            out.add(frame.after_key);
            if (k == first) {
                lines_begin = out.size();
                lines.command_lines(command);
                lines_end = out.size();
            } else {
                out.add_copy(lines_begin, lines_end);
            }
            out.add(frame.close);
        }
        for (const Command& sub : command.subcommands)
            for (std::size_t k = first; k < last; ++k) visit_sub(sub, keys[k]);
    }

    void visit_sub(const Command& sub, KeyRange parent) {
        const std::size_t text_size = key_text.size();
        const std::size_t first = keys.size();
        for_each_name(sub, [&](std::string_view name) {
            const std::size_t begin = key_text.size();
            key_text.append(key_text, parent.begin, parent.end - parent.begin);
            key_text.push_back(';');
            key_text.append(name);
            keys.push_back({begin, key_text.size()});
        });
        visit(sub, first);
        keys.resize(first);
        key_text.resize(text_size);
    }
};

}  // namespace

void append_blocks(ScriptBuffer& out, const Command& root, BlockFrame frame,
                   const CandidateForm& form) {
    LineWriter lines{out, form, {}, {}};
    BlockWriter writer{out, frame, lines, std::string(root.bin_or_name()), {}};
    writer.key_text.reserve(256);
    writer.keys.reserve(16);
    writer.keys.push_back({0, writer.key_text.size()});
    writer.visit(root, 0);
}

}  // namespace completion
