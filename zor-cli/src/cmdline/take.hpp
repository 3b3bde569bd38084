// The extraction's only access to a parse result: entries and the chosen
// subcommand are moved out, never copied.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmdline/parse_result.hpp"

namespace cmdline {

// The one internal stop: the command tree and a record disagree on a type.
// It ends the program with status 101 after `report` goes to standard error.
struct InternalStop {
    std::string report;
};

// Removes the entry of `id` and gives its first value; absent when there is no
// entry or it holds no value. A type other than `field_type` is the stop.
std::variant<std::optional<Value>, InternalStop> take_one(ParseResult& result, std::string_view id,
                                                          ValueTypeId field_type);

// Removes the entry of `id` and gives all values of all occurrences, in order.
std::variant<std::optional<std::vector<Value>>, InternalStop> take_all(ParseResult& result,
                                                                       std::string_view id,
                                                                       ValueTypeId element_type);

// Moves the chosen subcommand out of the result, which then has none.
std::unique_ptr<SubcommandResult> take_subcommand(ParseResult& result);

}  // namespace cmdline
