// Operations every value list offers.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/slip.hpp"

namespace cmdline {

// One value of an enumeration's list, given with the enumerator it stands for.
template <class Enum>
struct EnumValue {
    Enum enumerator;
    PossibleValue value;
};

namespace detail {

// The name of the first value that does not stand at the place of its
// enumerator; empty when every one does.
template <class Enum, std::size_t N>
consteval std::string_view value_out_of_place(const EnumValue<Enum> (&entries)[N]) {
    for (std::size_t place = 0; place < N; ++place)
        if (static_cast<std::size_t>(entries[place].enumerator) != place)
            return entries[place].value.name;
    return {};
}

template <const auto& Entries>
consteval auto checked_enum_values() {
    constexpr std::string_view out_of_place = value_out_of_place(Entries);
    if constexpr (!out_of_place.empty())
        static_assert(slip::culprit<slip::name<out_of_place.size() + 1>(out_of_place),
                                    decltype(Entries[0].enumerator)>,
                      "each value of a list stands at the place of its enumerator");
    std::array<PossibleValue, std::size(Entries)> values{};
    for (std::size_t place = 0; place < values.size(); ++place)
        values[place] = Entries[place].value;
    return values;
}

}  // namespace detail

// The possible values of an enumeration's list, from entries that give each
// value with its enumerator. The value of enumerator i must stand at place
// i, since a parse gives the place and extraction reads it as enumerator i:
// a value out of place fails to compile, named in the note that follows the
// message. An enumerator added after the last value, with no value of its
// own, is the one slip the compiler cannot see.
template <const auto& Entries>
inline constexpr auto enum_values = detail::checked_enum_values<Entries>();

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
