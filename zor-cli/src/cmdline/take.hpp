// The extraction's only access to a parse result: entries and the chosen
// subcommand are moved out, never copied. Removing an entry puts the last
// entry in its place, so the entries left keep no order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cmdline/error.hpp"
#include "cmdline/os_path.hpp"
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

// What an extraction gives: the filled value, a command-line error, or the stop.
template <class T>
using Extracted = std::variant<T, Error, InternalStop>;

// Reads the fields of one record from a result, in the order of the calls:
// flags, counters and plain values must have an entry (else the error
// missing_required_argument naming the id), optional values may be absent,
// lists are empty when absent. The first failure ends the reading: later
// calls take nothing and give empty values, and `finish` gives the failure.
class FieldReader {
public:
    explicit FieldReader(ParseResult& result) : result_(result) {}

    bool flag(std::string_view id);
    std::uint8_t count(std::string_view id);
    std::uint64_t unsigned_integer(std::string_view id);
    std::optional<std::uint64_t> optional_unsigned_integer(std::string_view id);
    std::string text(std::string_view id);
    std::optional<std::string> optional_text(std::string_view id);
    std::vector<std::string> texts(std::string_view id);
    OsPath path(std::string_view id);
    std::optional<OsPath> optional_path(std::string_view id);
    std::vector<OsPath> paths(std::string_view id);

    // A value of a value list, as the list's enumeration.
    template <class Enum>
    Enum choice(std::string_view id, const ValueList& list) {
        return static_cast<Enum>(required_number(id, {ValueType::list, &list}));
    }
    template <class Enum>
    std::optional<Enum> optional_choice(std::string_view id, const ValueList& list) {
        const std::optional<std::uint64_t> number = take_number(id, {ValueType::list, &list});
        if (!number) return std::nullopt;
        return static_cast<Enum>(*number);
    }

    // The record, or the first failure met while reading it.
    template <class T>
    Extracted<T> finish(T record) {
        if (!failure_) return record;
        return std::visit(
            [](auto&& failure) -> Extracted<T> { return std::forward<decltype(failure)>(failure); },
            std::move(*failure_));
    }

private:
    // What `read` gives of the first value of the entry of `id`, which is
    // then removed; nothing when there is none or a failure was met before.
    template <class Read>
    auto take_first(std::string_view id, ValueTypeId type, Read read)
        -> std::optional<std::invoke_result_t<Read, Value&>>;
    std::optional<std::uint64_t> take_number(std::string_view id, ValueTypeId type);
    std::uint64_t required_number(std::string_view id, ValueTypeId type);
    std::vector<Value> take_list(std::string_view id, ValueTypeId type);
    // Records the missing_required_argument error, unless a failure came first.
    void note_missing(std::string_view id);

    ParseResult& result_;
    std::optional<std::variant<Error, InternalStop>> failure_;
};

}  // namespace cmdline
