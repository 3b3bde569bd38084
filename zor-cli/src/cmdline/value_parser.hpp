// Value parsers: one raw operating-system string into a typed value, or the
// command-line error that the value kind names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"

namespace cmdline {

// Parses `raw` as a value of `arg` (after the build step) at `command`; the
// value holds a copy of the bytes.
std::variant<Value, Error> parse_value(const Command& command, const Arg& arg,
                                       std::string_view raw);

// The same, written into `value` (whose content is unspecified after a
// failure): the error, or nothing when the value parses. The parser stores
// values with it: saves ~5K instructions on `zor verdict add`.
std::optional<Error> parse_value_into(const Command& command, const Arg& arg, std::string_view raw,
                                      Value& value);

// The invalid_value error for `arg` at `command`: the rejected value (empty
// for a missing one) and, when given, the values the argument accepts.
Error invalid_value_error(const Command& command, const Arg* arg, std::string value,
                          std::optional<std::vector<std::string>> valid_values = std::nullopt);

// The unsigned 64-bit integer of a decimal text with an optional leading "+",
// or the reason it is not one ("invalid digit found in string", ...).
std::variant<std::uint64_t, std::string_view> parse_unsigned(std::string_view text);

}  // namespace cmdline
