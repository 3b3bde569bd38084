/*
 * Converts one raw argument string into a typed value, with the parser chosen by the argument's
 * kind. A parser ends either in the typed helper, which fills the caller's value and returns no
 * error, or in an error built for that kind of failure. Text and integers must be valid UTF-8,
 * while a path keeps its bytes unchecked. The variant-returning entry point is a wrapper that
 * supplies a fresh value to the in-place one.
 */
#include "cmdline/value_parser.hpp"

#include <limits>
#include <utility>

#include "cmdline/usage.hpp"
#include "cmdline/utf8.hpp"
#include "cmdline/value_list.hpp"

namespace cmdline {

namespace {

// The reasons are views of string literals, so parse_unsigned can return them without anyone
// owning the text.
constexpr std::string_view empty_reason = "cannot parse integer from empty string";
constexpr std::string_view invalid_digit_reason = "invalid digit found in string";
constexpr std::string_view too_large_reason = "number too large to fit in target type";

using Outcome = std::optional<Error>;

// Writes type, raw and number each time, so a reused value keeps no number from an earlier parse.
// It returns the empty outcome, which lets a parser finish in one return statement.
Outcome typed(Value& value, ValueTypeId type, std::string_view raw, std::uint64_t number = 0) {
    value.type = type;
    value.raw.assign(raw);
    value.number = number;
    return std::nullopt;
}

// For types that belong to no value list, hence the null list pointer.
Outcome typed(Value& value, ValueType type, std::string_view raw, std::uint64_t number = 0) {
    return typed(value, ValueTypeId{type, nullptr}, raw, number);
}

// Text that is not UTF-8: the error carries the command's titled plain usage.
Error invalid_utf8(const Command& command) {
    Error error = error_for(ErrorKind::invalid_utf8, command);
    error.set(ContextKind::usage, titled_usage(command));
    return error;
}

// A number that does not parse: the argument, the text as typed and the
// reason as the cause; no usage.
Error number_rejected(const Command& command, const Arg& arg, std::string_view raw,
                      std::string_view reason) {
    Error error = error_for(ErrorKind::value_validation, command);
    error.set(ContextKind::offending_arg, arg_usage_form(arg));
    // The bytes can be stored as they are, because parse_integer rejects invalid UTF-8 before it
    // comes here.
    error.set(ContextKind::offending_value, std::string(raw));
    error.cause = std::string(reason);
    return error;
}

Outcome parse_text(const Command& command, std::string_view raw, Value& value) {
    if (!is_valid_utf8(raw)) return invalid_utf8(command);
    return typed(value, ValueType::text, raw);
}

// Any non-empty operating-system string; the empty one reads as a missing
// value, with no list of valid values.
Outcome parse_path(const Command& command, const Arg& arg, std::string_view raw, Value& value) {
    if (!raw.empty()) return typed(value, ValueType::path, raw);
    return invalid_value_error(command, &arg, std::string());
}

// "true" or "false", the only texts the set-true action and its default give.
Outcome parse_flag(const Command& command, const Arg& arg, std::string_view raw, Value& value) {
    // The comparison is exact, so "True" and "1" are refused. The number field carries the truth
    // value as 1 or 0.
    if (raw == "true") return typed(value, ValueType::boolean, raw, 1);
    if (raw == "false") return typed(value, ValueType::boolean, raw, 0);
    // No UTF-8 check came before this, so the rejected bytes are made into text for the message.
    return invalid_value_error(command, &arg, lossy_utf8(raw),
                               std::vector<std::string>{"true", "false"});
}

Outcome parse_integer(const Command& command, const Arg& arg, std::string_view raw, ValueType type,
                      std::uint64_t max, Value& value) {
    if (!is_valid_utf8(raw)) return invalid_utf8(command);
    const auto parsed = parse_unsigned(raw);
    if (const auto* reason = std::get_if<std::string_view>(&parsed))
        return number_rejected(command, arg, raw, *reason);
    const std::uint64_t number = std::get<std::uint64_t>(parsed);
    // Parsing always uses 64 bits, and the narrower limit is applied afterwards. For a counter,
    // "255" passes, while "256" parses and is then refused with the same reason as a 64-bit
    // overflow.
    if (number > max) return number_rejected(command, arg, raw, too_large_reason);
    // The raw text stays as typed: "+7" is stored with raw "+7" and number 7.
    return typed(value, type, raw, number);
}

// Needs a non-null arg.list, which the caller tests. Bytes that are not UTF-8 give an
// invalid_value error here, not invalid_utf8 as for text.
Outcome parse_listed(const Command& command, const Arg& arg, std::string_view raw, Value& value) {
    auto chosen = parse_list_value(*arg.list, command, &arg, raw);
    if (auto* error = std::get_if<Error>(&chosen)) return std::move(*error);
    // The number is the position in the list, and the type records which list that is. The raw
    // text may be an alias or differ in case, so the position identifies the value.
    return typed(value, ValueTypeId{ValueType::list, arg.list}, raw, std::get<std::size_t>(chosen));
}

}  // namespace

std::optional<Error> parse_value_into(const Command& command, const Arg& arg, std::string_view raw,
                                      Value& value) {
    switch (arg.kind) {
    case ValueKind::flag: return parse_flag(command, arg, raw, value);
    case ValueKind::path: return parse_path(command, arg, raw, value);
    case ValueKind::unsigned_integer:
        return parse_integer(command, arg, raw, ValueType::unsigned_integer,
                             std::numeric_limits<std::uint64_t>::max(), value);
    case ValueKind::counter:
        return parse_integer(command, arg, raw, ValueType::counter,
                             std::numeric_limits<std::uint8_t>::max(), value);
    case ValueKind::list:
        // A list kind without a list is read as plain text.
        if (arg.list != nullptr) return parse_listed(command, arg, raw, value);
        return parse_text(command, raw, value);
    case ValueKind::unset:
    case ValueKind::text: break;
    }
    return parse_text(command, raw, value);
}

std::variant<Value, Error> parse_value(const Command& command, const Arg& arg,
                                       std::string_view raw) {
    Value value;
    // The explicit move is needed because *error does not name a local variable, so returning it
    // plainly would copy the error.
    if (std::optional<Error> error = parse_value_into(command, arg, raw, value))
        return std::move(*error);
    return value;
}

Error invalid_value_error(const Command& command, const Arg* arg, std::string value,
                          std::optional<std::vector<std::string>> valid_values) {
    Error error = error_for(ErrorKind::invalid_value, command);
    error.set(ContextKind::offending_arg, arg ? arg_usage_form(*arg) : std::string("..."));
    error.set(ContextKind::offending_value, std::move(value));
    // An empty vector still sets the entry; only nullopt leaves it out.
    if (valid_values) error.set(ContextKind::valid_values, std::move(*valid_values));
    return error;
}

std::variant<std::uint64_t, std::string_view> parse_unsigned(std::string_view text) {
    if (text.empty()) return empty_reason;
    // One sign is removed at most. A "+" alone is then empty and reported as an invalid digit, as
    // is the second sign of "++5".
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return invalid_digit_reason;

    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    // The scan stops at the first problem, so a number that overflows is reported as too large
    // even if a bad character follows. Leading zeros are accepted, and "-1" fails at its sign.
    for (const char c : text) {
        if (c < '0' || c > '9') return invalid_digit_reason;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since unsigned arithmetic would wrap silently. With value
        // 1844674407370955161, digit 5 gives a limit equal to the value and the result is exactly
        // the maximum; digit 6 lowers the limit by one and the text is refused.
        if (value > (max - digit) / 10) return too_large_reason;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace cmdline
