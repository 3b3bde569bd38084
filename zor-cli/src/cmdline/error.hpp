// The command-line error: a kind, its context items, and what the renderer
// needs to turn it into text. Rendering (render_error_message) never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cmdline {

struct Command;

enum class ErrorKind : std::uint8_t {
    invalid_value,
    unknown_argument,
    invalid_subcommand,
    no_equals,
    value_validation,
    too_many_values,
    too_few_values,
    wrong_number_of_values,
    argument_conflict,
    missing_required_argument,
    missing_subcommand,
    invalid_utf8,
    display_help,
    display_help_on_missing,
    display_version,
    io,
    format,
};

enum class ContextKind : std::uint8_t {
    offending_arg,
    prior_args,
    offending_subcommand,
    offending_value,
    valid_values,
    valid_subcommands,
    actual_count,
    expected_count,
    min_count,
    suggested_subcommands,
    suggested_arg,
    suggested_value,
    tips,
    usage,
};

using ContextValue = std::variant<std::string, std::vector<std::string>, std::int64_t>;

struct Error {
    ErrorKind kind = ErrorKind::format;
    std::vector<std::pair<ContextKind, ContextValue>> context;
    std::optional<std::string> cause;      // the value parser's own message
    std::optional<std::string> full_text;  // help page, version text, formatted message
    std::optional<std::string> message;    // plain message of an extraction error
    std::optional<std::string> help_hint;  // flag named by the closing hint

    Error() = default;
    explicit Error(ErrorKind k) : kind(k) {}

    // Sets an item, replacing an earlier one of the same kind.
    Error& set(ContextKind item, ContextValue value);
    const ContextValue* get(ContextKind item) const;
    const std::string* get_text(ContextKind item) const;
    const std::vector<std::string>* get_list(ContextKind item) const;
};

// An error made for a command: its help-hint flag is fixed from that command.
Error error_for(ErrorKind kind, const Command& command);

// An error that carries a plain message and no context.
Error error_from_message(ErrorKind kind, std::string message);

// The flag text of the closing hint for errors made at this command, if any.
std::optional<std::string> help_hint_flag(const Command& command);

// The text of an error: its full text, or the text built from kind and context.
std::string render_error_message(const Error& error);

// "error: ", the message, the usage when given, then the closing hint.
std::string format_message_error(std::string_view message, const Command& command,
                                 std::optional<std::string_view> usage);

// "\n  [name: a, b]" for a non-empty list, quoting entries that need it.
std::string value_list_line(std::string_view name, const std::vector<std::string>& entries);

// The text as shown in a list of values: unchanged, or, when it is empty or
// holds white space, double-quoted with escapes.
std::string quote_if_needed(std::string_view text);

// One suggestion line: "  tip: a similar {what} exists: 'x'" and its plural.
std::string suggestion_tip(std::string_view what, const ContextValue& value);

// Tip texts attached when an error arises.
std::string escape_tip(std::string_view token);
std::string subcommand_arg_tip(std::string_view sub, std::string_view flag);
std::string misplaced_escape_tip(std::string_view token);
std::string escape_subcommand_tip(std::string_view bin, std::string_view token);

}  // namespace cmdline
