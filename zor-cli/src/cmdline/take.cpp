#include "cmdline/take.hpp"

#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

namespace cmdline {

namespace {

// The report of a disagreement between the tree and a record: the field's
// type first, then the type that was actually stored.
InternalStop mismatch(std::string_view id, ValueTypeId field_type, ValueTypeId stored_type) {
    std::string report = "Mismatch between definition and access of `";
    report += id;
    report += "`. Could not downcast to ";
    report += type_name(field_type);
    report += ", need to downcast to ";
    report += type_name(stored_type);
    report += "\n";
    return InternalStop{std::move(report)};
}

constexpr std::size_t none = static_cast<std::size_t>(-1);

std::size_t position_of(const ParseResult& result, std::string_view id) {
    const MatchedArg* entry = result.find(id);
    return entry == nullptr ? none : static_cast<std::size_t>(entry - result.args.data());
}

// Removes one entry; the last entry takes its place, so that no other moves:
// saves ~2.5K instructions on `zor verdict add 42 --kind superseded --reason dup`.
void remove_at(ParseResult& result, std::size_t position) {
    if (position + 1 != result.args.size()) result.args[position] = std::move(result.args.back());
    result.args.pop_back();
}

// Reads the first value of the entry of `id` with `read` and removes the
// entry; nothing when there is no entry or it holds no value. A type other
// than `field_type`, of the entry or of that value, is the stop, kept in `stop`.
// Reading a flag's number or a text straight from the entry, rather than
// moving the value out first, saves ~1K instructions on `zor lock`.
template <class Read>
auto read_first(ParseResult& result, std::string_view id, ValueTypeId field_type,
                std::optional<InternalStop>& stop, Read read)
    -> std::optional<std::invoke_result_t<Read, Value&>> {
    const std::size_t position = position_of(result, id);
    if (position == none) return std::nullopt;
    MatchedArg& entry = result.args[position];
    std::optional<std::invoke_result_t<Read, Value&>> read_value;
    if (entry.type != field_type) {
        stop = mismatch(id, field_type, entry.type);
    } else if (!entry.values.empty()) {
        Value& first = entry.values.front();
        if (first.type == entry.type)
            read_value = read(first);
        else
            stop = mismatch(id, field_type, first.type);
    }
    remove_at(result, position);
    return read_value;
}

Value moved(Value& value) { return std::move(value); }
std::uint64_t number_of(const Value& value) { return value.number; }
std::string moved_raw(Value& value) { return std::move(value.raw); }

// The first value whose own type is not its entry's type, if any.
const Value* stray_value(const MatchedArg& entry) {
    for (const Value& value : entry.values)
        if (value.type != entry.type) return &value;
    return nullptr;
}

// Moves every value of the entry of `id` into `values` (left empty when there
// is no entry) and removes the entry; a type other than `element_type` is the stop.
std::optional<InternalStop> take_values(ParseResult& result, std::string_view id,
                                        ValueTypeId element_type,
                                        std::optional<std::vector<Value>>& values) {
    const std::size_t position = position_of(result, id);
    if (position == none) return std::nullopt;
    MatchedArg& entry = result.args[position];
    std::optional<InternalStop> stop;
    if (entry.type != element_type) {
        stop = mismatch(id, element_type, entry.type);
    } else if (const Value* stray = stray_value(entry)) {
        stop = mismatch(id, element_type, stray->type);
    } else {
        values.emplace(std::make_move_iterator(entry.values.begin()),
                       std::make_move_iterator(entry.values.end()));
    }
    remove_at(result, position);
    return stop;
}

}  // namespace

std::variant<std::optional<Value>, InternalStop> take_one(ParseResult& result, std::string_view id,
                                                          ValueTypeId field_type) {
    std::optional<InternalStop> stop;
    std::optional<Value> value = read_first(result, id, field_type, stop, moved);
    if (stop) return std::move(*stop);
    return value;
}

std::variant<std::optional<std::vector<Value>>, InternalStop> take_all(ParseResult& result,
                                                                       std::string_view id,
                                                                       ValueTypeId element_type) {
    std::optional<std::vector<Value>> values;
    if (std::optional<InternalStop> stop = take_values(result, id, element_type, values))
        return std::move(*stop);
    return values;
}

std::unique_ptr<SubcommandResult> take_subcommand(ParseResult& result) {
    return std::move(result.subcommand);
}

void FieldReader::note_missing(std::string_view id) {
    if (failure_) return;
    std::string message = "the following required argument was not provided: ";
    message += id;
    failure_ = error_from_message(ErrorKind::missing_required_argument, std::move(message));
}

template <class Read>
auto FieldReader::take_first(std::string_view id, ValueTypeId type, Read read)
    -> std::optional<std::invoke_result_t<Read, Value&>> {
    if (failure_) return std::nullopt;
    std::optional<InternalStop> stop;
    auto read_value = read_first(result_, id, type, stop, read);
    if (stop) failure_ = std::move(*stop);
    return read_value;
}

std::optional<std::uint64_t> FieldReader::take_number(std::string_view id, ValueTypeId type) {
    return take_first(id, type, number_of);
}

std::uint64_t FieldReader::required_number(std::string_view id, ValueTypeId type) {
    const std::optional<std::uint64_t> number = take_number(id, type);
    if (number) return *number;
    note_missing(id);
    return 0;
}

std::vector<Value> FieldReader::take_list(std::string_view id, ValueTypeId type) {
    std::optional<std::vector<Value>> values;
    if (failure_) return {};
    if (std::optional<InternalStop> stop = take_values(result_, id, type, values)) {
        failure_ = std::move(*stop);
        return {};
    }
    if (!values) return {};
    return std::move(*values);
}

bool FieldReader::flag(std::string_view id) {
    return required_number(id, {ValueType::boolean}) != 0;
}

std::uint8_t FieldReader::count(std::string_view id) {
    return static_cast<std::uint8_t>(required_number(id, {ValueType::counter}));
}

std::uint64_t FieldReader::unsigned_integer(std::string_view id) {
    return required_number(id, {ValueType::unsigned_integer});
}

std::optional<std::uint64_t> FieldReader::optional_unsigned_integer(std::string_view id) {
    return take_number(id, {ValueType::unsigned_integer});
}

std::string FieldReader::text(std::string_view id) {
    std::optional<std::string> raw = take_first(id, {ValueType::text}, moved_raw);
    if (raw) return std::move(*raw);
    note_missing(id);
    return {};
}

std::optional<std::string> FieldReader::optional_text(std::string_view id) {
    return take_first(id, {ValueType::text}, moved_raw);
}

std::vector<std::string> FieldReader::texts(std::string_view id) {
    std::vector<std::string> out;
    for (Value& value : take_list(id, {ValueType::text})) out.push_back(std::move(value.raw));
    return out;
}

OsPath FieldReader::path(std::string_view id) {
    std::optional<std::string> raw = take_first(id, {ValueType::path}, moved_raw);
    if (raw) return OsPath(std::move(*raw));
    note_missing(id);
    return OsPath(std::string());
}

std::optional<OsPath> FieldReader::optional_path(std::string_view id) {
    std::optional<std::string> raw = take_first(id, {ValueType::path}, moved_raw);
    if (!raw) return std::nullopt;
    return OsPath(std::move(*raw));
}

std::vector<OsPath> FieldReader::paths(std::string_view id) {
    std::vector<OsPath> out;
    for (Value& value : take_list(id, {ValueType::path})) out.emplace_back(std::move(value.raw));
    return out;
}

}  // namespace cmdline
