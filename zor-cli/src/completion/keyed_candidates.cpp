#include "completion/keyed_candidates.hpp"

#include <utility>

#include "completion/model.hpp"

namespace completion {

namespace {

void append_arg_candidates(const Arg& arg, QuoteText quote, std::vector<Candidate>& candidates) {
    const std::optional<std::string_view> help = help_text(arg);
    const std::span<const char32_t> shorts = arg_short_names(arg);
    if (!shorts.empty()) {
        const std::string tooltip = candidate_tooltip(help, short_text(shorts.front()), quote);
        for (char32_t name : shorts)
            candidates.push_back({CandidateKind::short_name, short_text(name), tooltip});
    }
    const std::span<const cmdline::Text> longs = arg_long_names(arg);
    if (!longs.empty()) {
        const std::string tooltip = candidate_tooltip(help, longs.front(), quote);
        for (std::string_view name : longs)
            candidates.push_back({CandidateKind::long_name, std::string(name), tooltip});
    }
}

std::vector<std::string> subcommand_keys(std::string_view parent_key, const Command& sub) {
    std::vector<std::string> keys;
    for (std::string_view name : name_list(sub)) {
        std::string key;
        key.reserve(parent_key.size() + 1 + name.size());
        key.append(parent_key).append(";").append(name);
        keys.push_back(std::move(key));
    }
    return keys;
}

void append_keyed(const Command& command, const std::vector<std::string>& keys,
                  std::vector<KeyedCommand>& blocks) {
    for (const std::string& key : keys) blocks.push_back({key, &command});
    for (const Command& sub : command.subcommands)
        for (const std::string& key : keys) append_keyed(sub, subcommand_keys(key, sub), blocks);
}

}  // namespace

std::string candidate_tooltip(std::optional<std::string_view> text, std::string_view candidate,
                              QuoteText quote) {
    if (!text) return std::string(candidate);
    return quote(replace_all(*text, "\n", " "));
}

std::vector<Candidate> command_candidates(const Command& command, QuoteText quote) {
    std::vector<Candidate> candidates;
    for (const Arg& arg : command.args)
        if (is_option(arg)) append_arg_candidates(arg, quote, candidates);
    for (const Arg& arg : command.args)
        if (is_flag_arg(arg)) append_arg_candidates(arg, quote, candidates);
    for (const Command& sub : command.subcommands) {
        const std::optional<std::string_view> about = about_text(sub);
        for (std::string_view name : name_list(sub))
            candidates.push_back({CandidateKind::subcommand, std::string(name),
                                  candidate_tooltip(about, name, quote)});
    }
    return candidates;
}

std::vector<KeyedCommand> keyed_commands(const Command& root) {
    std::vector<KeyedCommand> blocks;
    append_keyed(root, {std::string(root.bin_or_name())}, blocks);
    return blocks;
}

void append_blocks(std::string& script, const Command& root, BlockFrame frame,
                   CandidateLines lines_of) {
    const Command* lines_made_for = nullptr;
    std::string lines;
    for (const KeyedCommand& block : keyed_commands(root)) {
        if (block.command != lines_made_for) {
            lines = lines_of(*block.command);
            lines_made_for = block.command;
        }
        script.append(frame.open)
            .append(block.key)
            .append(frame.after_key)
            .append(lines)
            .append(frame.close);
    }
}

}  // namespace completion
