// Operations every value list offers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"

namespace cmdline {

const PossibleValue& possible_value(const ValueList& list, std::size_t index);
std::span<const PossibleValue> possible_values(const ValueList& list);
// Names of the values that are not hidden, in declaration order.
std::vector<std::string_view> accepted_names(const ValueList& list);

// The position of the value that `raw` selects, or the invalid_value error.
// `arg` may be null (then the error names the argument "...").
std::variant<std::size_t, Error> parse_list_value(const ValueList& list, const Command& command,
                                                  const Arg* arg, std::string_view raw);

// The name of value `index`: what a default computed from a list holds.
std::string_view value_name(const ValueList& list, std::size_t index);

}  // namespace cmdline
