/*
 * Stores what is known about a command line error and renders it as text. An `Error` collects
 * context values by kind; `render_error_message` then writes the body, the suggestions and tips,
 * the usage and a closing help hint, in that order. Each body function checks the context it needs
 * and reports failure when some is absent, which makes `append_body` use a general sentence for
 * that kind. Ready-made text bypasses parts of this path: `message` replaces the body and
 * `full_text` replaces the whole output. The pieces carry their own leading line breaks, so their
 * order and spacing depend on each other.
 */
#include "cmdline/error.hpp"

#include <cstddef>
#include <optional>

#include "cmdline/command.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

// ---- Context access by form ----------------------------------------------

const std::int64_t* get_number(const Error& error, ContextKind item) {
    // Null stands both for an absent item and for one held in another form, so callers need one
    // test for the two cases.
    const ContextValue* value = error.get(item);
    return value ? std::get_if<std::int64_t>(value) : nullptr;
}

// ---- Quoting of list entries ----------------------------------------------

bool is_white_space(char32_t c) {
    // These are the code points with the Unicode White_Space property, not just the ASCII blanks,
    // so a no-break space (0xA0) also makes an entry need quotes.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Characters that would not show as themselves: controls, separators other
// than the plain blank, invisible format characters, private-use code points
// and non-characters.
bool is_printable(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    // The plain blank is the one white space character shown as itself; the others would look like
    // it or break the line, so they are escaped.
    if (c != 0x20 && is_white_space(c)) return false;
    if (c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD || c == 0x70F ||
        c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF ||
        (c >= 0xFFF9 && c <= 0xFFFB))
        return false;
    // The open upper bound takes in the two private-use planes that start at 0xF0000 and 0x100000.
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return false;
    // The mask ignores the lowest bit and the plane, so it catches the last two code points of
    // each plane: 0x1FFFE and 0x1FFFF both give 0xFFFE.
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) return false;
    return true;
}

bool needs_quotes(std::string_view text) {
    // An empty entry would be invisible in a list, so it is shown as a pair of quotes.
    if (text.empty()) return true;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::optional<Decoded> decoded = decode_utf8(text, pos);
        // Text that fails to decode before any white space is found counts as needing no quotes,
        // and `quote_if_needed` then returns its bytes unchanged.
        if (!decoded) return false;
        if (is_white_space(decoded->scalar)) return true;
        pos += decoded->length;
    }
    return false;
}

void append_hex_escape(std::string& out, char32_t c) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\u{";
    bool started = false;
    for (int shift = 20; shift >= 0; shift -= 4) {
        const unsigned nibble = (static_cast<unsigned>(c) >> shift) & 0xF;
        if (nibble == 0 && !started && shift > 0) continue;
        started = true;
        out += digits[nibble];
    }
    out += '}';
}

void append_escaped(std::string& out, char32_t c) {
    // These cases come before the printable test because the double quote and the backslash are
    // printable, yet would be ambiguous inside a quoted entry if written as they are.
    switch (c) {
    case U'"': out += "\\\""; return;
    case U'\\': out += "\\\\"; return;
    case U'\t': out += "\\t"; return;
    case U'\r': out += "\\r"; return;
    case U'\n': out += "\\n"; return;
    case U'\0': out += "\\0"; return;
    default: break;
    }
    if (is_printable(c))
        append_utf8(out, c);
    else
        append_hex_escape(out, c);
}

// ---- Bodies ----------------------------------------------------------------

void append_quoted_name(std::string& out, std::string_view text) {
    out += '\'';
    out += text;
    out += '\'';
}

std::string_view count_word(std::int64_t actual) {
    // Zero takes the singular form as well, so a count of 0 reads "0 was provided". The leading
    // blank lets callers append the word directly after the number.
    return actual >= 2 ? " were provided" : " was provided";
}

void append_list_line(std::string& out, const Error& error, ContextKind item,
                      std::string_view name) {
    // An absent list adds nothing, and neither does an empty one, for which `value_list_line`
    // gives an empty string.
    if (const std::vector<std::string>* list = error.get_list(item))
        out += value_list_line(name, *list);
}

bool invalid_value_body(std::string& out, const Error& error) {
    const std::string* arg = error.get_text(ContextKind::offending_arg);
    const std::string* value = error.get_text(ContextKind::offending_value);
    // Both items are checked before the first write, so a false result leaves the output as it
    // was. The other body functions that can fail keep to the same order.
    if (!arg || !value) return false;
    // An empty value gets its own wording, since "invalid value ''" would not tell the user that
    // something is missing.
    if (value->empty()) {
        out += "a value is required for ";
        append_quoted_name(out, *arg);
        out += " but none was supplied";
    } else {
        out += "invalid value ";
        append_quoted_name(out, *value);
        out += " for ";
        append_quoted_name(out, *arg);
    }
    append_list_line(out, error, ContextKind::valid_values, "possible values");
    return true;
}

// A body of the form head + '{arg}' + tail that needs only `offending_arg`.
bool named_arg_body(std::string& out, const Error& error, std::string_view head,
                    std::string_view tail) {
    const std::string* arg = error.get_text(ContextKind::offending_arg);
    if (!arg) return false;
    out += head;
    append_quoted_name(out, *arg);
    out += tail;
    return true;
}

bool invalid_subcommand_body(std::string& out, const Error& error) {
    const std::string* sub = error.get_text(ContextKind::offending_subcommand);
    if (!sub) return false;
    out += "unrecognized subcommand ";
    append_quoted_name(out, *sub);
    return true;
}

bool value_validation_body(std::string& out, const Error& error) {
    const std::string* arg = error.get_text(ContextKind::offending_arg);
    const std::string* value = error.get_text(ContextKind::offending_value);
    if (!arg || !value) return false;
    out += "invalid value ";
    append_quoted_name(out, *value);
    out += " for ";
    append_quoted_name(out, *arg);
    // The cause is optional detail: without it the sentence ends after the argument name and is
    // still complete.
    if (error.cause) {
        out += ": ";
        out += *error.cause;
    }
    return true;
}

bool too_many_values_body(std::string& out, const Error& error) {
    const std::string* arg = error.get_text(ContextKind::offending_arg);
    const std::string* value = error.get_text(ContextKind::offending_value);
    if (!arg || !value) return false;
    out += "unexpected value ";
    append_quoted_name(out, *value);
    out += " for ";
    append_quoted_name(out, *arg);
    out += " found; no more were expected";
    return true;
}

bool too_few_values_body(std::string& out, const Error& error) {
    const std::string* arg = error.get_text(ContextKind::offending_arg);
    const std::int64_t* actual = get_number(error, ContextKind::actual_count);
    const std::int64_t* min = get_number(error, ContextKind::min_count);
    // All three items are needed. With minimum 3, actual 1 and the argument --point, the body
    // reads: 3 values required by '--point'; only 1 was provided.
    if (!arg || !actual || !min) return false;
    out += std::to_string(*min);
    out += " values required by ";
    append_quoted_name(out, *arg);
    out += "; only ";
    out += std::to_string(*actual);
    out += count_word(*actual);
    return true;
}

bool wrong_number_of_values_body(std::string& out, const Error& error) {
    const std::string* arg = error.get_text(ContextKind::offending_arg);
    const std::int64_t* actual = get_number(error, ContextKind::actual_count);
    const std::int64_t* expected = get_number(error, ContextKind::expected_count);
    if (!arg || !actual || !expected) return false;
    out += std::to_string(*expected);
    out += " values required for ";
    append_quoted_name(out, *arg);
    out += " but ";
    out += std::to_string(*actual);
    out += count_word(*actual);
    return true;
}

// Shared by the conflict body, when it knows neither an argument nor a subcommand to name, and by
// `fallback_text`, so both give the same wording.
constexpr std::string_view conflict_fallback =
    "an argument cannot be used with one or more of the other specified arguments";

// The prior arguments come in three forms: one text is quoted on the same line, a list is written
// one entry per indented line, and a value of another form gives a general phrase. This body has
// wording of its own for a missing name, so it returns nothing and `kind_body` reports success for
// it.
void argument_conflict_body(std::string& out, const Error& error) {
    const ContextValue* prior = error.get(ContextKind::prior_args);
    const std::string* prior_text = prior ? std::get_if<std::string>(prior) : nullptr;

    if (const std::string* arg = error.get_text(ContextKind::offending_arg)) {
        out += "the argument ";
        append_quoted_name(out, *arg);
        // An argument in conflict with itself means that it was repeated, which needs a different
        // sentence and no list of others.
        if (prior_text && *prior_text == *arg) {
            out += " cannot be used multiple times";
            return;
        }
        out += " cannot be used with";
    } else if (const std::string* sub = error.get_text(ContextKind::offending_subcommand)) {
        out += "the subcommand ";
        append_quoted_name(out, *sub);
        out += " cannot be used with";
    } else {
        out += conflict_fallback;
    }

    if (!prior) return;
    if (prior_text) {
        out += ' ';
        append_quoted_name(out, *prior_text);
    } else if (const auto* list = std::get_if<std::vector<std::string>>(prior)) {
        out += ':';
        for (const std::string& entry : *list) {
            out += "\n  ";
            out += entry;
        }
    } else {
        out += " one or more of the other specified arguments";
    }
}

bool missing_required_body(std::string& out, const Error& error) {
    // For this kind `offending_arg` must hold a list, while the other bodies read the same item as
    // one text. A single text stored here makes the function fail and leads to the fallback.
    const std::vector<std::string>* missing = error.get_list(ContextKind::offending_arg);
    if (!missing) return false;
    out += "the following required arguments were not provided:";
    for (const std::string& entry : *missing) {
        out += "\n  ";
        out += entry;
    }
    return true;
}

bool missing_subcommand_body(std::string& out, const Error& error) {
    const std::string* sub = error.get_text(ContextKind::offending_subcommand);
    if (!sub) return false;
    append_quoted_name(out, *sub);
    out += " requires a subcommand but one was not provided";
    append_list_line(out, error, ContextKind::valid_subcommands, "subcommands");
    return true;
}

// Gives a full sentence for an error that has a kind but too little context, so the output has a
// body in either case. Kinds without an entry of their own share the default.
std::string_view fallback_text(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::invalid_value: return "one of the values isn't valid for an argument";
    case ErrorKind::unknown_argument: return "unexpected argument found";
    case ErrorKind::invalid_subcommand: return "unrecognized subcommand";
    case ErrorKind::no_equals:
        return "equal is needed when assigning values to one of the arguments";
    case ErrorKind::value_validation: return "invalid value for one of the arguments";
    case ErrorKind::too_many_values: return "unexpected value for an argument found";
    case ErrorKind::too_few_values: return "more values required for an argument";
    case ErrorKind::wrong_number_of_values: return "too many or too few values for an argument";
    case ErrorKind::argument_conflict: return conflict_fallback;
    case ErrorKind::missing_required_argument:
        return "one or more required arguments were not provided";
    case ErrorKind::missing_subcommand: return "a subcommand is required but one was not provided";
    case ErrorKind::invalid_utf8: return "invalid UTF-8 was detected in one or more arguments";
    default: return "unknown cause";
    }
}

// Writes the body of the error's kind; gives false when the context lacks
// what the body needs, so that the caller writes the fallback.
bool kind_body(std::string& out, const Error& error) {
    // Kinds without a body of their own show the cause if there is one. `invalid_utf8` has no use
    // for context and goes straight to its fallback sentence.
    switch (error.kind) {
    case ErrorKind::invalid_value: return invalid_value_body(out, error);
    case ErrorKind::unknown_argument:
        return named_arg_body(out, error, "unexpected argument ", " found");
    case ErrorKind::invalid_subcommand: return invalid_subcommand_body(out, error);
    case ErrorKind::no_equals:
        return named_arg_body(out, error, "equal sign is needed when assigning values to ", "");
    case ErrorKind::value_validation: return value_validation_body(out, error);
    case ErrorKind::too_many_values: return too_many_values_body(out, error);
    case ErrorKind::too_few_values: return too_few_values_body(out, error);
    case ErrorKind::wrong_number_of_values: return wrong_number_of_values_body(out, error);
    case ErrorKind::argument_conflict: argument_conflict_body(out, error); return true;
    case ErrorKind::missing_required_argument: return missing_required_body(out, error);
    case ErrorKind::missing_subcommand: return missing_subcommand_body(out, error);
    case ErrorKind::invalid_utf8: return false;
    default:
        if (!error.cause) return false;
        out += *error.cause;
        return true;
    }
}

void append_body(std::string& out, const Error& error) {
    // A ready message takes the place of the body alone; tips, usage and closing hint still follow
    // it.
    if (error.message) {
        out += *error.message;
        return;
    }
    // The output already holds the "error: " prefix, so a failed body is cut back to this length
    // rather than cleared.
    const std::size_t start = out.size();
    if (kind_body(out, error)) return;
    out.resize(start);
    out += fallback_text(error.kind);
}

// Suggestion blocks, then the tip lines, as one run after a blank line.
void append_tips(std::string& out, const Error& error) {
    // The order of this table is the order of the output, and each word is put into the sentence
    // that `suggestion_tip` builds.
    static constexpr std::pair<ContextKind, std::string_view> suggestions[] = {
        {ContextKind::suggested_subcommands, "subcommand"},
        {ContextKind::suggested_arg, "argument"},
        {ContextKind::suggested_value, "value"},
    };
    bool wrote_suggestion = false;
    for (const auto& [item, word] : suggestions) {
        const ContextValue* value = error.get(item);
        if (!value) continue;
        std::string tip = suggestion_tip(word, *value);
        // An empty list, or a value that is neither text nor list, gives no tip and must not leave
        // a line break behind.
        if (tip.empty()) continue;
        // The first suggestion opens the run with a blank line; later ones only start a new line.
        out += wrote_suggestion ? "\n" : "\n\n";
        out += tip;
        wrote_suggestion = true;
    }

    const std::vector<std::string>* tips = error.get_list(ContextKind::tips);
    if (!tips || tips->empty()) return;
    // Each tip starts with its own line break, so this extra one makes the blank line when no
    // suggestion has made it already. With a suggestion present, the tips follow it directly.
    if (!wrote_suggestion) out += '\n';
    for (const std::string& tip : *tips) {
        out += "\n  tip: ";
        out += tip;
    }
}

// Ends the message with exactly one line break whether or not there is a flag to name; no other
// piece of the message adds a final one.
void append_closing_hint(std::string& out, const std::optional<std::string>& flag) {
    if (!flag) {
        out += '\n';
        return;
    }
    out += "\n\nFor more information, try '";
    out += *flag;
    out += "'.\n";
}

}  // namespace

// ---- Error -------------------------------------------------------------------

Error& Error::set(ContextKind item, ContextValue value) {
    // Replacing the value in place keeps one entry per item, so `get` can stop at its first match.
    // A replaced item keeps its position.
    for (auto& [key, existing] : context) {
        if (key == item) {
            existing = std::move(value);
            return *this;
        }
    }
    context.emplace_back(item, std::move(value));
    return *this;
}

const ContextValue* Error::get(ContextKind item) const {
    for (const auto& [key, value] : context)
        if (key == item) return &value;
    return nullptr;
}

const std::string* Error::get_text(ContextKind item) const {
    // An item stored as a list or a number gives null here, just like an absent one, so a body
    // function treats a value of the wrong form as missing.
    const ContextValue* value = get(item);
    return value ? std::get_if<std::string>(value) : nullptr;
}

const std::vector<std::string>* Error::get_list(ContextKind item) const {
    const ContextValue* value = get(item);
    return value ? std::get_if<std::vector<std::string>>(value) : nullptr;
}

Error error_for(ErrorKind kind, const Command& command) {
    Error error(kind);
    // The hint is worked out now and stored as a string, so rendering later needs no access to the
    // command.
    error.help_hint = help_hint_flag(command);
    return error;
}

Error error_from_message(ErrorKind kind, std::string message) {
    Error error(kind);
    error.message = std::move(message);
    return error;
}

std::optional<std::string> help_hint_flag(const Command& command) {
    // Unless the built-in flag is turned off, --help is assumed to exist without a look at the
    // arguments, so this also works before the build step has added it.
    if (!command.holds(Setting::no_help_flag)) return std::string{"--help"};
    // With the built-in flag off, the command may declare a help argument of its own. Its long
    // name is preferred over its short one, and only the first such argument counts.
    for (const Arg& arg : command.args) {
        if (arg.action != Action::help) continue;
        if (!arg.long_name.empty()) return "--" + std::string{arg.long_name};
        if (arg.short_name != 0) {
            std::string flag = "-";
            append_utf8(flag, arg.short_name);
            return flag;
        }
        break;
    }
    // The last resort is the `help` subcommand, which needs other subcommands to describe and must
    // not be turned off. Failing that, there is no hint and the message just ends.
    if (!command.subcommands.empty() && !command.holds(Setting::no_help_subcommand))
        return std::string{"help"};
    return std::nullopt;
}

std::string render_error_message(const Error& error) {
    // Text that is complete already is returned as it is, without the "error: " prefix, tips or
    // hint, so it must bring its own final line break.
    if (error.full_text) return *error.full_text;
    std::string out = "error: ";
    append_body(out, error);
    append_tips(out, error);
    if (const std::string* usage = error.get_text(ContextKind::usage)) {
        out += "\n\n";
        out += *usage;
    }
    append_closing_hint(out, error.help_hint);
    return out;
}

std::string format_message_error(std::string_view message, const Command& command,
                                 std::optional<std::string_view> usage) {
    // Uses the same frame as `render_error_message`, but with a plain message in place of an
    // `Error`: no context is read, so there are no tips, and the hint is taken from the command at
    // once.
    std::string out = "error: ";
    out += message;
    if (usage) {
        out += "\n\n";
        out += *usage;
    }
    append_closing_hint(out, help_hint_flag(command));
    return out;
}

std::string quote_if_needed(std::string_view text) {
    // Escaping happens only together with quoting, so a word that holds a backslash but no white
    // space is returned unchanged.
    if (!needs_quotes(text)) return std::string{text};
    std::string out = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        const std::optional<Decoded> decoded = decode_utf8(text, pos);
        if (!decoded) {
            // Moving on by a single byte guarantees progress and lets decoding resume at the next
            // valid character. The replacement character marks each position that failed.
            append_utf8(out, U'\uFFFD');
            ++pos;
            continue;
        }
        append_escaped(out, decoded->scalar);
        pos += decoded->length;
    }
    out += '"';
    return out;
}

std::string value_list_line(std::string_view name, const std::vector<std::string>& entries) {
    // The line break is part of the result, so an empty string here leaves no stray blank line.
    // The entries a and b c under the name values give [values: a, "b c"] on a new indented line.
    if (entries.empty()) return {};
    std::string line = "\n  [";
    line += name;
    line += ": ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) line += ", ";
        line += quote_if_needed(entries[i]);
    }
    line += ']';
    return line;
}

std::string suggestion_tip(std::string_view what, const ContextValue& value) {
    const std::string* single = std::get_if<std::string>(&value);
    const auto* list = std::get_if<std::vector<std::string>>(&value);
    // A list of one is read as a single text, so it gets the singular sentence and not "some
    // similar arguments exist".
    if (list && list->size() == 1) single = &list->front();

    std::string tip = "  tip:";
    if (single) {
        tip += " a similar ";
        tip += what;
        tip += " exists: ";
        append_quoted_name(tip, *single);
        return tip;
    }
    // The empty result tells `append_tips` to skip this item.
    if (!list || list->empty()) return {};
    tip += " some similar ";
    tip += what;
    // The plural is made by adding an s, so `what` must be a word that forms it that way, as
    // subcommand, argument and value do.
    tip += "s exist: ";
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i > 0) tip += ", ";
        append_quoted_name(tip, (*list)[i]);
    }
    return tip;
}

std::string escape_tip(std::string_view token) {
    // The token appears twice: -x gives to pass '-x' as a value, use '-- -x'. The "tip: " label is
    // left out, since `append_tips` writes it before each entry of the tips list.
    std::string tip = "to pass '";
    tip += token;
    tip += "' as a value, use '-- ";
    tip += token;
    tip += '\'';
    return tip;
}

std::string subcommand_arg_tip(std::string_view sub, std::string_view flag) {
    // One pair of quotes encloses both words, so the user can copy them as typed: build and --fast
    // give 'build --fast' exists.
    std::string tip = "'";
    tip += sub;
    tip += ' ';
    tip += flag;
    tip += "' exists";
    return tip;
}

std::string misplaced_escape_tip(std::string_view token) {
    std::string tip = "subcommand '";
    tip += token;
    tip += "' exists; to use it, remove the '--' before it";
    return tip;
}

std::string escape_subcommand_tip(std::string_view bin, std::string_view token) {
    // Unlike `escape_tip`, this shows the command line before the --, which makes clear where the
    // separator goes: with bin zor and token run, the advice is 'zor -- run'.
    std::string tip = "to pass '";
    tip += token;
    tip += "' as a value, use '";
    tip += bin;
    tip += " -- ";
    tip += token;
    tip += '\'';
    return tip;
}

}  // namespace cmdline
