/*
 * Checks one parsed command level and builds the errors for tokens that no argument takes. The
 * level check collects the arguments typed on the command line once, then passes that list to the
 * conflict check and the required check, so both work from the same set. Each check returns its
 * first error or nothing, and the caller stops at the first error. The two token errors are
 * separate entry points: they compare the token with known names to choose a suggestion or a tip.
 * Ids and names move between the helpers as views that own nothing, and are copied into strings
 * when stored in an error.
 */
#include "cmdline/validate.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "cmdline/build.hpp"
#include "cmdline/help.hpp"
#include "cmdline/similar_names.hpp"
#include "cmdline/usage.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

bool contains(std::span<const std::string_view> ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The same linear search for the Text lists an argument holds, such as its conflicts.
bool contains(std::span<const Text> ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A repeated id keeps its first position. The missing list and the usage lists rely on this for
// their order.
void push_unique(std::vector<std::string_view>& ids, std::string_view id) {
    if (!contains(ids, id)) ids.push_back(id);
}

// Leaves out hidden arguments, so that an error's usage does not reveal an argument merely because
// it was typed.
std::vector<std::string_view> visible_ids(const std::vector<const Arg*>& args) {
    std::vector<std::string_view> ids;
    for (const Arg* arg : args)
        if (!arg->hidden) ids.push_back(arg->id);
    return ids;
}

// False for an empty list. A caller must therefore test for an empty list first, or an argument
// without alternatives would look as if all of them were absent.
bool any_given(const ParseResult& result, std::span<const Text> ids) {
    return std::any_of(ids.begin(), ids.end(),
                       [&](std::string_view id) { return result.given(id); });
}

// Each subcommand's name followed by its aliases, in subcommand order.
std::vector<std::string_view> subcommand_names(const Command& command) {
    std::vector<std::string_view> names;
    for (const Command& sub : command.subcommands) {
        names.push_back(sub.name);
        for (const Alias& alias : sub.aliases) names.push_back(alias.name);
    }
    return names;
}

// A conflict holds in both directions, whichever side records it.
bool in_conflict(const Arg& a, const Arg& b) {
    return contains(a.conflicts, b.id) || contains(b.conflicts, a.id);
}

// The rendered help goes into full_text, and no context entries are set here.
Error missing_value_help(const Command& command) {
    Error error = error_for(ErrorKind::display_help_on_missing, command);
    error.full_text = render_help(command, false);
    return error;
}

Error missing_subcommand_error(const Command& command) {
    Error error = error_for(ErrorKind::missing_subcommand, command);
    // No subcommand was typed, so the name reported is that of the command that lacks one.
    error.set(ContextKind::offending_subcommand, std::string(command.bin_or_name()));
    const std::vector<std::string_view> names = subcommand_names(command);
    error.set(ContextKind::valid_subcommands, std::vector<std::string>(names.begin(), names.end()));
    error.set(ContextKind::usage, titled_usage(command));
    return error;
}

// The given arguments other than the conflicting ones, preceded by what they
// require and was not given: the arguments of a conflict error's usage.
std::vector<std::string_view> conflict_usage_ids(const Command& command,
                                                 const std::vector<const Arg*>& given,
                                                 const std::vector<const Arg*>& conflicting) {
    std::vector<std::string_view> kept;
    for (const Arg* arg : given)
        if (!arg->hidden &&
            std::find(conflicting.begin(), conflicting.end(), arg) == conflicting.end())
            kept.push_back(arg->id);
    // Requirements go in before the kept arguments. With a, b and c given, a in conflict with b,
    // and c requiring an absent d, kept is [a, c] and the result is [d, a, c].
    std::vector<std::string_view> used;
    for (std::string_view id : kept) {
        // Each kept id comes from an argument that given_args found in this same command, so the
        // result is used without a null test.
        const Arg* arg = command.find_arg(id);
        for (std::string_view requirement : arg->requirements) {
            // A requirement may name an id that find_arg does not resolve. It then counts as not
            // conflicting and still enters the usage.
            const Arg* other = command.find_arg(requirement);
            const bool is_conflicting = other && std::find(conflicting.begin(), conflicting.end(),
                                                           other) != conflicting.end();
            if (!contains(kept, requirement) && !is_conflicting) push_unique(used, requirement);
        }
    }
    for (std::string_view id : kept) push_unique(used, id);
    return used;
}

// Reports the first given argument that has a conflict, together with all given arguments that
// conflict with it, and looks no further. With a, b and c given and b in conflict with both
// others, the scan stops at a: the error names a against b, and the clash of b with c is not
// mentioned.
std::optional<Error> conflict_error(const Command& command, const std::vector<const Arg*>& given) {
    for (const Arg* arg : given) {
        std::vector<const Arg*> others;
        // An argument never conflicts with itself here, even if its own list names it, and one
        // that occurs twice among the given is reported once.
        for (const Arg* other : given)
            if (other != arg && in_conflict(*arg, *other) &&
                std::find(others.begin(), others.end(), other) == others.end())
                others.push_back(other);
        if (others.empty()) continue;

        Error error = error_for(ErrorKind::argument_conflict, command);
        error.set(ContextKind::offending_arg, arg_usage_form(*arg));
        // The entry holds a single string for one conflict and a list for several, so code that
        // reads prior_args has to handle both forms.
        if (others.size() == 1) {
            error.set(ContextKind::prior_args, arg_usage_form(*others.front()));
        } else {
            std::vector<std::string> forms;
            forms.reserve(others.size());
            for (const Arg* other : others) forms.push_back(arg_usage_form(*other));
            error.set(ContextKind::prior_args, std::move(forms));
        }
        const std::vector<std::string_view> used = conflict_usage_ids(command, given, others);
        error.set(ContextKind::usage, render_usage(command, used, nullptr, true));
        return error;
    }
    return std::nullopt;
}

// Demanding an argument that conflicts with a given one would ask for a command line that the
// conflict check rejects, so such an argument is not reported as missing.
bool excused_by_conflict(const Arg& arg, const std::vector<const Arg*>& given) {
    return std::any_of(given.begin(), given.end(),
                       [&](const Arg* other) { return in_conflict(arg, *other); });
}

// Whether an id that must be given is missing: not given, and not excused
// by a conflict with a given argument.
bool is_missing(const Command& command, const ParseResult& result,
                const std::vector<const Arg*>& given, std::string_view id) {
    if (result.given(id)) return false;
    const Arg* arg = command.find_arg(id);
    // An id that find_arg does not resolve has no conflicts to excuse it, so it counts as missing.
    return !(arg && excused_by_conflict(*arg, given));
}

// The error for the ids that must be given and are missing: the required
// arguments, the requirements of the given ones and the arguments whose
// alternatives are all absent, each once in that order; none when nothing
// is missing.
std::optional<Error> missing_required_error(const Command& command, const ParseResult& result,
                                            const std::vector<const Arg*>& given) {
    std::vector<std::string_view> missing;
    // The three passes below share this test. An id found by more than one of them stays where the
    // first put it.
    const auto check = [&](std::string_view id) {
        if (is_missing(command, result, given, id)) push_unique(missing, id);
    };
    for (const Arg& arg : command.args)
        if (arg.required) check(arg.id);
    for (const Arg* arg : given)
        for (std::string_view requirement : arg->requirements) check(requirement);
    // An empty list means that the argument has no such rule, and is skipped before any_given
    // would answer false for it.
    for (const Arg& arg : command.args)
        if (!arg.required_unless_present.empty() && !any_given(result, arg.required_unless_present))
            check(arg.id);
    if (missing.empty()) return std::nullopt;

    // The usage counts as required what is marked so and what the given
    // arguments require.
    std::vector<std::string_view> required_set;
    // Unlike the missing list, this set also holds required arguments that were given or are
    // excused by a conflict.
    for (const Arg& arg : command.args)
        if (arg.required) push_unique(required_set, arg.id);
    for (const Arg* arg : given)
        for (std::string_view requirement : arg->requirements)
            push_unique(required_set, requirement);

    Error error = error_for(ErrorKind::missing_required_argument, command);
    error.set(ContextKind::offending_arg, required_usage_list(command, {}, &missing, &result));
    // Given arguments come first, without the hidden ones. A missing argument is added even when
    // it is hidden, since the error is about it.
    std::vector<std::string_view> used = visible_ids(given);
    for (std::string_view id : missing) push_unique(used, id);
    error.set(ContextKind::usage, render_usage(command, used, &required_set, true));
    return error;
}

// A lone "-" and a lone "--" are not options, while "-x" and "--x" are. The "--" case needs its
// own branch, because its two characters would pass the length test for a single dash.
bool looks_like_option(std::string_view token) {
    if (token.starts_with("--")) return token.size() > 2;
    return token.starts_with("-") && token.size() > 1;
}

// "--" and the name, as a long option is written.
std::string long_form(std::string_view name) {
    std::string form = "--";
    form += name;
    return form;
}

// Arguments with an empty long_name have no long option to suggest and are skipped.
std::vector<std::string_view> long_names(const Command& command) {
    std::vector<std::string_view> names;
    for (const Arg& arg : command.args)
        if (!arg.long_name.empty()) names.push_back(arg.long_name);
    return names;
}

// The most similar long name of the command: the last of the ascending list.
std::optional<std::string_view> best_long_name(const Command& command, std::string_view name) {
    const std::vector<std::string_view> candidates = long_names(command);
    const std::vector<std::string_view> similar = similar_names(name, candidates);
    if (similar.empty()) return std::nullopt;
    return similar.back();
}

// Searches the subcommands that the later tokens name, in token order, for a
// long option similar to `name`; the first such subcommand gives the tip.
std::optional<std::string> subcommand_option_tip(Command& command, std::string_view name,
                                                 std::span<const std::string_view> later_tokens) {
    // Holds subcommand names rather than tokens, so a name and its alias among the later tokens
    // lead to one search, not two.
    std::vector<std::string_view> searched;
    for (const std::string_view token : later_tokens) {
        const Command* named = command.find_subcommand(token);
        if (named == nullptr || contains(searched, named->name)) continue;
        searched.push_back(named->name);
        // Building may change the command tree, which is why this function and unknown_long_error
        // take a non-const command.
        Command* sub = build_subcommand(command, named->name);
        if (sub == nullptr) continue;
        if (std::optional<std::string_view> similar = best_long_name(*sub, name)) {
            return subcommand_arg_tip(sub->name, long_form(*similar));
        }
        // Once each subcommand has been searched, further tokens cannot lead to a new one.
        if (searched.size() == command.subcommands.size()) break;
    }
    return std::nullopt;
}

}  // namespace

// Values from other sources, such as defaults, are skipped, and so are entries whose id is not an
// argument of this command. The checks compare the resulting pointers by address.
std::vector<const Arg*> given_args(const Command& command, const ParseResult& result) {
    std::vector<const Arg*> given;
    for (const MatchedArg& entry : result.args) {
        if (entry.source != Source::command_line) continue;
        if (const Arg* arg = command.find_arg(entry.id)) given.push_back(arg);
    }
    return given;
}

std::optional<std::string_view> match_subcommand(const Command& command, std::string_view token) {
    if (!is_valid_utf8(token)) return std::nullopt;
    const Command* sub = command.match_subcommand(token);
    if (sub == nullptr) return std::nullopt;
    return sub->name;
}

std::optional<Error> validate_level(const Command& command, const ParseResult& result) {
    const std::vector<const Arg*> given = given_args(command, result);
    if (!result.subcommand) {
        // Only typed arguments count, so a default value does not suppress the help. This test
        // precedes the next one: a command with both settings shows its help when nothing is
        // typed, and the missing subcommand error when an option is typed without a subcommand.
        if (command.holds(Setting::help_on_no_arguments) && given.empty())
            return missing_value_help(command);
        if (command.holds(Setting::subcommand_required)) return missing_subcommand_error(command);
    }
    // A conflict hides a missing argument: if a and b clash and a required c is absent, only the
    // clash is reported.
    if (std::optional<Error> conflict = conflict_error(command, given)) return conflict;
    return missing_required_error(command, result, given);
}

// Gives at most one kind of hint, tried in this order: a similar option of this command, a similar
// option of a subcommand named later, then the escape tip. The subcommand search comes second
// because it has to build subcommands, which a match in this command makes unnecessary.
Error unknown_long_error(Command& command, std::string_view name,
                         std::span<const std::string_view> later_tokens,
                         const ParseResult& result) {
    const std::string text = lossy_utf8(name);
    const std::string offending = long_form(text);

    Error error = error_for(ErrorKind::unknown_argument, command);
    error.set(ContextKind::offending_arg, offending);

    std::vector<std::string_view> used = visible_ids(given_args(command, result));
    if (std::optional<std::string_view> similar = best_long_name(command, text)) {
        error.set(ContextKind::suggested_arg, long_form(*similar));
        // The usage shows the suggested option beside the given ones, and does not repeat it if it
        // was already given.
        if (const Arg* suggested = command.find_long(*similar)) push_unique(used, suggested->id);
    } else if (std::optional<std::string> tip =
                   subcommand_option_tip(command, text, later_tokens)) {
        error.set(ContextKind::tips, std::vector<std::string>{std::move(*tip)});
    } else if (command.has_positionals()) {
        // Escaping the token helps only where a positional could take it as a value.
        error.set(ContextKind::tips, std::vector<std::string>{escape_tip(offending)});
    }
    error.set(ContextKind::usage, render_usage(command, used, nullptr, true));
    return error;
}

Error stray_token_error(const Command& command, std::string_view token, bool escape_seen) {
    const std::string text = lossy_utf8(token);
    const bool option_like = looks_like_option(token);

    // A token after the escape that exactly names a subcommand was probably meant as one. The raw
    // token is matched, not its lossy text, so replaced bytes cannot produce a match.
    if (escape_seen && match_subcommand(command, token)) {
        Error error = error_for(ErrorKind::unknown_argument, command);
        error.set(ContextKind::offending_arg, text);
        error.set(ContextKind::tips, std::vector<std::string>{misplaced_escape_tip(text)});
        error.set(ContextKind::usage, titled_usage(command));
        return error;
    }

    if (!command.subcommands.empty()) {
        const std::vector<std::string_view> similar =
            similar_names(text, subcommand_names(command));
        // A similar name makes the token a mistyped subcommand even if the command has
        // positionals. Without positionals the token is reported as an invalid subcommand in any
        // case, with no suggestion when nothing is similar.
        if (!similar.empty() || !command.has_positionals()) {
            Error error = error_for(ErrorKind::invalid_subcommand, command);
            error.set(ContextKind::offending_subcommand, text);
            if (!similar.empty()) {
                error.set(ContextKind::suggested_subcommands,
                          std::vector<std::string>(similar.begin(), similar.end()));
                // The tip is left out once the escape was seen, because the user has already done
                // what it advises.
                if (option_like && !escape_seen && command.has_positionals()) {
                    error.set(ContextKind::tips, std::vector<std::string>{escape_subcommand_tip(
                                                     command.bin_or_name(), text)});
                }
            }
            error.set(ContextKind::usage, titled_usage(command));
            return error;
        }
    }

    // Reached when the command has no subcommands, or when it has positionals and no subcommand
    // name is similar.
    Error error = error_for(ErrorKind::unknown_argument, command);
    error.set(ContextKind::offending_arg, text);
    if (option_like && !escape_seen && command.has_positionals())
        error.set(ContextKind::tips, std::vector<std::string>{escape_tip(text)});
    error.set(ContextKind::usage, titled_usage(command));
    return error;
}

}  // namespace cmdline
