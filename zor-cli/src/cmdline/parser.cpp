#include "cmdline/parser.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/help.hpp"
#include "cmdline/usage.hpp"
#include "cmdline/utf8.hpp"
#include "cmdline/validate.hpp"
#include "cmdline/value_list.hpp"
#include "cmdline/value_parser.hpp"

namespace cmdline {

namespace {

using Tokens = std::span<const std::string_view>;
// The raw texts of one occurrence: views of the tokens, which last until
// the parse is over, or of the builders' literals.
using Raws = std::span<const std::string_view>;

// How an occurrence was written; the help flag shows the short page only
// when written "-h".
enum class Named : unsigned char { none, short_name, long_name, position };

struct Pending {
    const Arg* arg = nullptr;
    Named how = Named::none;
    ShortList<std::string_view> raws;
};

enum class State : unsigned char { values_done, awaiting_value, collecting };

// The working state of one level's token loop.
struct Level {
    Command& command;
    ParseResult& result;
    std::optional<Pending> pending;
    State state = State::values_done;
    unsigned position = 1;
    bool escape_seen = false;
};

// A chosen command and its result, from the root down.
struct Link {
    const Command* command;
    ParseResult* result;
};

using Chain = std::vector<Link>;

using Outcome = std::optional<Error>;

ValueTypeId value_type_of(const Arg& arg) {
    switch (arg.kind) {
    case ValueKind::flag: return {ValueType::boolean, nullptr};
    case ValueKind::path: return {ValueType::path, nullptr};
    case ValueKind::unsigned_integer: return {ValueType::unsigned_integer, nullptr};
    case ValueKind::counter: return {ValueType::counter, nullptr};
    case ValueKind::list: return {ValueType::list, arg.list};
    case ValueKind::unset:
    case ValueKind::text: break;
    }
    return {ValueType::text, nullptr};
}

std::vector<std::string> accepted_names_of(const Arg& arg) {
    std::vector<std::string> names;
    if (arg.list == nullptr) return names;
    for (std::string_view name : accepted_names(*arg.list)) names.emplace_back(name);
    return names;
}

// Each raw value through the argument's value parser, in order, into `values`.
Outcome parse_values(const Command& command, const Arg& arg, Raws raws, Values& values) {
    for (const std::string_view raw : raws)
        if (Outcome error = parse_value_into(command, arg, raw, values.emplace_back()))
            return error;
    return std::nullopt;
}

// Every group that the argument belongs to records one member per occurrence.
void add_group_entries(const Command& command, ParseResult& result, std::string_view id) {
    for (const ArgGroup& group : command.groups) {
        if (std::find(group.members.begin(), group.members.end(), id) == group.members.end())
            continue;
        auto entry = std::find_if(result.groups.begin(), result.groups.end(),
                                  [&](const GroupEntry& g) { return g.id == group.id; });
        if (entry == result.groups.end()) {
            result.groups.push_back(GroupEntry{group.id, {}});
            entry = result.groups.end() - 1;
        }
        entry->members.push_back(id);
    }
}

Error repeated_error(const Command& command, const Arg& arg) {
    Error error = error_for(ErrorKind::argument_conflict, command);
    const std::string form = arg_usage_form(arg);
    error.set(ContextKind::offending_arg, form);
    error.set(ContextKind::prior_args, form);
    error.set(ContextKind::usage, titled_usage(command));
    return error;
}

Error missing_value_error(const Command& command, const Arg& arg) {
    return invalid_value_error(command, &arg, std::string(), accepted_names_of(arg));
}

// An entry without values at the end of the result.
MatchedArg& added_entry(const Command& command, ParseResult& result, const Arg& arg,
                        Source source) {
    // At most one entry per argument, and rarely another from sharing, so
    // the entries never move: saves ~4K instructions on `zor verdict add`.
    if (result.args.capacity() == 0) result.args.reserve(command.args.size());
    MatchedArg& entry = result.args.emplace_back();
    entry.id = arg.id;
    entry.source = source;
    entry.type = value_type_of(arg);
    return entry;
}

// A new entry at the end of the result; none when a value does not parse.
Outcome new_entry(const Command& command, ParseResult& result, const Arg& arg, Source source,
                  Raws raws) {
    MatchedArg& entry = added_entry(command, result, arg, source);
    if (Outcome error = parse_values(command, arg, raws, entry.values)) {
        result.args.pop_back();
        return error;
    }
    return std::nullopt;
}

Outcome append_occurrence(const Command& command, ParseResult& result, const Arg& arg,
                          Source source, Raws raws) {
    MatchedArg* entry = result.find(arg.id);
    if (entry == nullptr) return new_entry(command, result, arg, source, raws);
    Values values;
    if (Outcome error = parse_values(command, arg, raws, values)) return error;
    entry->add_occurrence(std::move(values));
    return std::nullopt;
}

// One more than this level's count, kept at 255; the entry moves to the end.
Outcome count_occurrence(const Command& command, ParseResult& result, const Arg& arg) {
    std::uint64_t count = 0;
    auto entry = std::find_if(result.args.begin(), result.args.end(),
                              [&](const MatchedArg& m) { return m.id == arg.id; });
    if (entry != result.args.end()) {
        const std::span<const Value> last = entry->occurrence(entry->occurrence_count() - 1);
        if (!last.empty()) count = last.back().number;
        result.args.erase(entry);
    }
    if (count < 255) ++count;
    const std::string text = std::to_string(count);
    const std::string_view raw = text;
    return new_entry(command, result, arg, Source::command_line, Raws(&raw, 1));
}

Outcome help_or_version(const Command& command, const Arg& arg, Named how) {
    if (arg.action == Action::help) {
        Error error = error_for(ErrorKind::display_help, command);
        error.full_text = render_help(command, how != Named::short_name);
        return error;
    }
    Error error = error_for(ErrorKind::display_version, command);
    error.full_text = version_text(command);
    return error;
}

// Stores one occurrence given on the command line (the pending values
// already committed).
Outcome store_occurrence(const Command& command, ParseResult& result, const Arg& arg, Named how,
                         Raws raws) {
    if (arg.num_values && arg.num_values->min > 0 && raws.empty())
        return missing_value_error(command, arg);

    switch (arg.action) {
    case Action::help:
    case Action::version: return help_or_version(command, arg, how);
    case Action::set:
    case Action::set_true: {
        if (result.find(arg.id) != nullptr) return repeated_error(command, arg);
        if (arg.action == Action::set_true && raws.empty() && arg.default_missing)
            raws = Raws(&*arg.default_missing, 1);
        if (Outcome error = new_entry(command, result, arg, Source::command_line, raws))
            return error;
        break;
    }
    case Action::append:
        if (Outcome error = append_occurrence(command, result, arg, Source::command_line, raws))
            return error;
        break;
    case Action::count:
        if (Outcome error = count_occurrence(command, result, arg)) return error;
        break;
    }
    add_group_entries(command, result, arg.id);
    return std::nullopt;
}

// Stores the default of an argument that has no entry: its one value, as
// the entry's only occurrence, parsed straight into it (saves ~1K
// instructions on `zor verdict add`, against a list of one raw text).
Outcome store_default(const Command& command, ParseResult& result, const Arg& arg) {
    if (arg.action == Action::help || arg.action == Action::version)
        return help_or_version(command, arg, Named::none);
    MatchedArg& entry = added_entry(command, result, arg, Source::default_value);
    if (Outcome error =
            parse_value_into(command, arg, *arg.default_value, entry.values.emplace_back())) {
        result.args.pop_back();
        return error;
    }
    return std::nullopt;
}

Outcome commit_pending(Level& level) {
    if (!level.pending) return std::nullopt;
    const Pending pending = std::move(*level.pending);
    level.pending.reset();
    return store_occurrence(level.command, level.result, *pending.arg, pending.how,
                            Raws(pending.raws.begin(), pending.raws.size()));
}

// A commit made while another error is being built: its failure is dropped.
void commit_pending_discarding(Level& level) { (void)commit_pending(level); }

Outcome apply_action(Level& level, const Arg& arg, Named how, Raws raws) {
    if (Outcome error = commit_pending(level)) return error;
    level.state = State::values_done;
    return store_occurrence(level.command, level.result, arg, how, raws);
}

Outcome await_value(Level& level, const Arg& arg, Named how) {
    if (Outcome error = commit_pending(level)) return error;
    level.pending = Pending{&arg, how, {}};
    level.state = State::awaiting_value;
    return std::nullopt;
}

Error unknown_short_error(Level& level, std::string offending) {
    commit_pending_discarding(level);
    Error error = error_for(ErrorKind::unknown_argument, level.command);
    if (level.command.has_positionals() && !level.escape_seen)
        error.set(ContextKind::tips, std::vector<std::string>{escape_tip(offending)});
    error.set(ContextKind::offending_arg, std::move(offending));
    error.set(ContextKind::usage, titled_usage(level.command));
    return error;
}

Error attached_to_flag_error(Level& level, const Arg& arg, std::string_view attached) {
    commit_pending_discarding(level);
    Command& command = level.command;
    std::vector<std::string_view> used;
    for (const Arg* given : given_args(command, level.result))
        if (!given->hidden && !given->required) used.push_back(given->id);
    if (std::find(used.begin(), used.end(), arg.id) == used.end()) used.push_back(arg.id);
    Error error = error_for(ErrorKind::too_many_values, command);
    error.set(ContextKind::offending_value, lossy_utf8(attached));
    error.set(ContextKind::offending_arg, arg_usage_form(arg));
    error.set(ContextKind::usage, render_usage(command, used, nullptr, true));
    return error;
}

// "--name" or "--name=value"; `later` are the tokens after this one.
Outcome long_option(Level& level, std::string_view token, Tokens later) {
    const std::string_view body = token.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = body.substr(equals + 1);

    const Arg* arg = is_valid_utf8(name) ? level.command.find_long(name) : nullptr;
    if (arg == nullptr) {
        commit_pending_discarding(level);
        return unknown_long_error(level.command, name, later, level.result);
    }
    if (arg->takes_value()) {
        if (attached) return apply_action(level, *arg, Named::long_name, Raws(&*attached, 1));
        return await_value(level, *arg, Named::long_name);
    }
    if (attached) return attached_to_flag_error(level, *arg, *attached);
    return apply_action(level, *arg, Named::long_name, {});
}

// "-" and the text, as an unknown short option is named.
std::string short_form(std::string_view text) {
    std::string form = "-";
    form += text;
    return form;
}

// "-abc": flags one by one; an option takes the rest of the cluster (one
// leading "=" dropped) or, when nothing follows it, the next token.
Outcome short_cluster(Level& level, std::string_view token) {
    std::size_t pos = 1;
    while (pos < token.size()) {
        const std::optional<Decoded> decoded = decode_utf8(token, pos);
        if (!decoded) return unknown_short_error(level, short_form(lossy_utf8(token.substr(pos))));
        const std::string_view character = token.substr(pos, decoded->length);
        pos += decoded->length;

        const Arg* arg = level.command.find_short(decoded->scalar);
        if (arg == nullptr) return unknown_short_error(level, short_form(character));
        if (!arg->takes_value()) {
            if (Outcome error = apply_action(level, *arg, Named::short_name, {})) return error;
            continue;
        }
        std::string_view rest = token.substr(pos);
        if (rest.empty()) return await_value(level, *arg, Named::short_name);
        if (rest.front() == '=') rest.remove_prefix(1);
        return apply_action(level, *arg, Named::short_name, Raws(&rest, 1));
    }
    return std::nullopt;
}

Outcome positional(Level& level, std::string_view token) {
    const Arg* arg = level.command.positional_at(level.position);
    if (arg == nullptr) {
        commit_pending_discarding(level);
        return stray_token_error(level.command, token, level.escape_seen);
    }
    const bool several = arg->num_values && arg->num_values->max > 1;
    const bool same_occurrence = level.pending && level.pending->arg == arg && several;
    if (!same_occurrence) {
        if (Outcome error = commit_pending(level)) return error;
        level.pending = Pending{arg, Named::position, {}};
    }
    level.pending->raws.push_back(token);
    if (several) {
        level.state = State::collecting;
    } else {
        ++level.position;
        level.state = State::values_done;
    }
    return std::nullopt;
}

// `help` followed by subcommand names: the long page of the last one named.
Error help_subcommand_walk(Command& command, Tokens names) {
    Command* current = &command;
    for (const std::string_view token : names) {
        const std::optional<std::string_view> name = match_subcommand(*current, token);
        Command* next = name ? build_subcommand(*current, *name) : nullptr;
        if (next == nullptr) {
            Error error = error_for(ErrorKind::invalid_subcommand, command);
            error.set(ContextKind::offending_subcommand, lossy_utf8(token));
            error.set(ContextKind::usage, titled_usage(*current));
            return error;
        }
        current = next;
    }
    Error error = error_for(ErrorKind::display_help, *current);
    error.full_text = render_help(*current, true);
    return error;
}

bool is_help_subcommand(const Command& command, std::string_view name) {
    return name == "help" && !command.holds(Setting::no_help_subcommand) &&
           !command.subcommands.empty() && command.subcommands.back().name == "help";
}

Outcome add_defaults(const Command& command, ParseResult& result) {
    for (const Arg& arg : command.args) {
        if (!arg.default_value || result.find(arg.id) != nullptr) continue;
        if (Outcome error = store_default(command, result, arg)) return error;
    }
    return std::nullopt;
}

Outcome parse_level(Command& command, Tokens tokens, ParseResult& result, Chain& chain);

// The subcommand's whole parse; its result is stored under its own name.
Outcome enter_subcommand(Command& command, std::string_view name, Tokens rest, ParseResult& result,
                         Chain& chain) {
    Command* sub = build_subcommand(command, name);
    if (sub == nullptr) return std::nullopt;
    auto chosen = std::make_unique<SubcommandResult>();
    chosen->name = sub->name;
    chain.push_back({sub, &chosen->result});
    if (Outcome error = parse_level(*sub, rest, chosen->result, chain)) return error;
    result.subcommand = std::move(chosen);
    return std::nullopt;
}

Outcome parse_level(Command& command, Tokens tokens, ParseResult& result, Chain& chain) {
    Level level{command, result, std::nullopt};
    std::optional<std::string_view> chosen;
    std::size_t index = 0;
    for (; index < tokens.size(); ++index) {
        const std::string_view token = tokens[index];
        const Tokens later = tokens.subspan(index + 1);
        if (level.escape_seen) {
            if (Outcome error = positional(level, token)) return error;
            continue;
        }
        if (level.state == State::values_done) {
            if (std::optional<std::string_view> name = match_subcommand(command, token)) {
                if (is_help_subcommand(command, *name)) return help_subcommand_walk(command, later);
                chosen = name;
                break;
            }
        }
        if (token == "--") {
            level.escape_seen = true;
            continue;
        }
        Outcome error;
        if (token.starts_with("--")) {
            error = long_option(level, token, later);
        } else if (token.size() > 1 && token[0] == '-') {
            error = short_cluster(level, token);
        } else if (level.state == State::awaiting_value) {
            level.pending->raws.push_back(token);
            level.state = State::values_done;
        } else {
            error = positional(level, token);
        }
        if (error) return error;
    }

    if (chosen) {
        if (Outcome error =
                enter_subcommand(command, *chosen, tokens.subspan(index + 1), result, chain))
            return error;
    }
    if (Outcome error = commit_pending(level)) return error;
    if (Outcome error = add_defaults(command, result)) return error;
    return validate_level(command, result);
}

constexpr std::size_t none = static_cast<std::size_t>(-1);

// The global ids of the chosen commands, in the order first met from the root down.
std::vector<std::string_view> global_ids(const Chain& chain) {
    std::vector<std::string_view> ids;
    for (const Link& level : chain)
        for (const Arg& arg : level.command->args)
            if (arg.global && std::find(ids.begin(), ids.end(), arg.id) == ids.end())
                ids.push_back(arg.id);
    return ids;
}

// Gives every level the same entry for each global id: a command-line entry
// beats a default, and of two from the same source the deeper one wins. The
// winner replaces a level's own entry; a level without one gets a copy at
// the end, in the order in which the ids' first entries were found, level
// by level from the root down.
void share_globals(const Chain& chain) {
    if (chain.size() < 2) return;
    const std::vector<std::string_view> ids = global_ids(chain);
    const std::size_t levels = chain.size();

    // Where the entry of each id stands among a level's entries, if it has one.
    std::vector<std::size_t> positions(levels * ids.size(), none);
    const auto position = [&](std::size_t level, std::size_t id) -> std::size_t& {
        return positions[level * ids.size() + id];
    };
    for (std::size_t level = 0; level < levels; ++level) {
        const std::vector<MatchedArg>& args = chain[level].result->args;
        for (std::size_t at = 0; at < args.size(); ++at) {
            const auto id = std::find(ids.begin(), ids.end(), args[at].id);
            if (id != ids.end()) position(level, static_cast<std::size_t>(id - ids.begin())) = at;
        }
    }
    const auto entry = [&](std::size_t level, std::size_t id) -> const MatchedArg& {
        return chain[level].result->args[position(level, id)];
    };

    std::vector<std::size_t> winner(ids.size(), none);  // per id, the level whose entry wins
    std::vector<std::size_t> found;                     // the ids with an entry, in order
    found.reserve(ids.size());
    for (std::size_t level = 0; level < levels; ++level) {
        for (std::size_t id = 0; id < ids.size(); ++id) {
            if (position(level, id) == none) continue;
            if (winner[id] == none) {
                winner[id] = level;
                found.push_back(id);
            } else if (!(entry(winner[id], id).source > entry(level, id).source)) {
                winner[id] = level;
            }
        }
    }

    for (std::size_t level = 0; level < levels; ++level) {
        std::vector<MatchedArg>& args = chain[level].result->args;
        for (const std::size_t id : found) {
            if (winner[id] == level) continue;
            const MatchedArg& shared = entry(winner[id], id);
            if (position(level, id) == none)
                args.push_back(shared);
            else
                args[position(level, id)] = shared;
        }
    }
}

}  // namespace

std::variant<ParseResult, Error> parse_args(Command& root, std::span<const std::string> tokens) {
    const std::vector<std::string_view> views(tokens.begin(), tokens.end());
    return parse_args(root, std::span<const std::string_view>(views));
}

std::variant<ParseResult, Error> parse_args(Command& root,
                                            std::span<const std::string_view> tokens) {
    build_command(root, cmdline::BuildMode::for_parse);
    ParseResult result;
    Chain chain{{&root, &result}};
    if (Outcome error = parse_level(root, tokens, result, chain)) return std::move(*error);
    share_globals(chain);
    return result;
}

std::string message_error_text(std::string_view message, Command& root) {
    build_command(root, cmdline::BuildMode::for_parse);
    return format_message_error(message, root, titled_usage(root));
}

}  // namespace cmdline
