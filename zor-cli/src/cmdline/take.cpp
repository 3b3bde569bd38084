#include "cmdline/take.hpp"

#include <algorithm>
#include <iterator>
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

// Moves the entry of `id` out of the result.
std::optional<MatchedArg> remove_entry(ParseResult& result, std::string_view id) {
    const auto found = std::find_if(result.args.begin(), result.args.end(),
                                    [id](const MatchedArg& arg) { return arg.id == id; });
    if (found == result.args.end()) return std::nullopt;
    MatchedArg entry = std::move(*found);
    result.args.erase(found);
    return entry;
}

// The first value whose own type is not its entry's type, if any.
const Value* stray_value(const MatchedArg& entry) {
    for (const auto& occurrence : entry.occurrences)
        for (const Value& value : occurrence)
            if (value.type != entry.type) return &value;
    return nullptr;
}

}  // namespace

std::variant<std::optional<Value>, InternalStop> take_one(ParseResult& result, std::string_view id,
                                                          ValueTypeId field_type) {
    std::optional<MatchedArg> entry = remove_entry(result, id);
    if (!entry) return std::optional<Value>();
    if (entry->type != field_type) return mismatch(id, field_type, entry->type);
    for (auto& occurrence : entry->occurrences) {
        if (occurrence.empty()) continue;
        Value& first = occurrence.front();
        if (first.type != entry->type) return mismatch(id, field_type, first.type);
        return std::optional<Value>(std::move(first));
    }
    return std::optional<Value>();
}

std::variant<std::optional<std::vector<Value>>, InternalStop> take_all(ParseResult& result,
                                                                       std::string_view id,
                                                                       ValueTypeId element_type) {
    std::optional<MatchedArg> entry = remove_entry(result, id);
    if (!entry) return std::optional<std::vector<Value>>();
    if (entry->type != element_type) return mismatch(id, element_type, entry->type);
    if (const Value* stray = stray_value(*entry)) return mismatch(id, element_type, stray->type);

    std::vector<Value> values;
    for (auto& occurrence : entry->occurrences)
        std::move(occurrence.begin(), occurrence.end(), std::back_inserter(values));
    return std::optional<std::vector<Value>>(std::move(values));
}

std::unique_ptr<SubcommandResult> take_subcommand(ParseResult& result) {
    return std::move(result.subcommand);
}

Value FieldReader::take_required(std::string_view id, ValueTypeId type) {
    std::optional<Value> value = take_optional(id, type);
    if (value) return std::move(*value);
    if (!failure_) {
        std::string message = "the following required argument was not provided: ";
        message += id;
        failure_ = error_from_message(ErrorKind::missing_required_argument, std::move(message));
    }
    return Value{type, {}, 0};
}

std::optional<Value> FieldReader::take_optional(std::string_view id, ValueTypeId type) {
    if (failure_) return std::nullopt;
    auto taken = take_one(result_, id, type);
    if (auto* stop = std::get_if<InternalStop>(&taken)) {
        failure_ = std::move(*stop);
        return std::nullopt;
    }
    return std::get<std::optional<Value>>(std::move(taken));
}

std::vector<Value> FieldReader::take_list(std::string_view id, ValueTypeId type) {
    if (failure_) return {};
    auto taken = take_all(result_, id, type);
    if (auto* stop = std::get_if<InternalStop>(&taken)) {
        failure_ = std::move(*stop);
        return {};
    }
    return std::get<std::optional<std::vector<Value>>>(std::move(taken))
        .value_or(std::vector<Value>{});
}

bool FieldReader::flag(std::string_view id) {
    return take_required(id, {ValueType::boolean}).number != 0;
}

std::uint8_t FieldReader::count(std::string_view id) {
    return static_cast<std::uint8_t>(take_required(id, {ValueType::counter}).number);
}

std::uint64_t FieldReader::unsigned_integer(std::string_view id) {
    return take_required(id, {ValueType::unsigned_integer}).number;
}

std::optional<std::uint64_t> FieldReader::optional_unsigned_integer(std::string_view id) {
    std::optional<Value> value = take_optional(id, {ValueType::unsigned_integer});
    if (!value) return std::nullopt;
    return value->number;
}

std::string FieldReader::text(std::string_view id) {
    return std::move(take_required(id, {ValueType::text}).raw);
}

std::optional<std::string> FieldReader::optional_text(std::string_view id) {
    std::optional<Value> value = take_optional(id, {ValueType::text});
    if (!value) return std::nullopt;
    return std::move(value->raw);
}

std::vector<std::string> FieldReader::texts(std::string_view id) {
    std::vector<std::string> out;
    for (Value& value : take_list(id, {ValueType::text})) out.push_back(std::move(value.raw));
    return out;
}

OsPath FieldReader::path(std::string_view id) {
    return OsPath(std::move(take_required(id, {ValueType::path}).raw));
}

std::optional<OsPath> FieldReader::optional_path(std::string_view id) {
    std::optional<Value> value = take_optional(id, {ValueType::path});
    if (!value) return std::nullopt;
    return OsPath(std::move(value->raw));
}

std::vector<OsPath> FieldReader::paths(std::string_view id) {
    std::vector<OsPath> out;
    for (Value& value : take_list(id, {ValueType::path})) out.emplace_back(std::move(value.raw));
    return out;
}

}  // namespace cmdline
