/*
 * Finds a level's entries by linear search and cuts an argument's flat value list into occurrences
 * at the recorded start offsets.
 */
#include "cmdline/parse_result.hpp"

#include <utility>

namespace cmdline {

std::string_view type_name(ValueTypeId type) {
    switch (type.type) {
    case ValueType::boolean: return "bool";
    case ValueType::text: return "String";
    case ValueType::path: return "PathBuf";
    case ValueType::unsigned_integer: return "u64";
    case ValueType::counter: return "u8";
    case ValueType::list: return type.list != nullptr ? type.list->type_name : "value list";
    }
    return "unknown type";
}

// The index is not checked. With five values and `later_starts` {2, 3}, occurrence 1 is the single
// value at 2, and occurrence 2 runs to the end.
std::span<const Value> MatchedArg::occurrence(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : later_starts[index - 1];
    const std::size_t end = index < later_starts.size() ? later_starts[index] : values.size();
    return {values.begin() + start, end - start};
}

void MatchedArg::add_occurrence(Values occurrence_values) {
    // Noted before the values go in, so an occurrence without values still counts and spans
    // nothing.
    later_starts.push_back(values.size());
    for (Value& value : occurrence_values) values.push_back(std::move(value));
}

// The pointer lasts only until `args` reallocates or the entry is moved or erased.
MatchedArg* ParseResult::find(std::string_view id) {
    for (MatchedArg& arg : args)
        if (arg.id == id) return &arg;
    return nullptr;
}

const MatchedArg* ParseResult::find(std::string_view id) const {
    for (const MatchedArg& arg : args)
        if (arg.id == id) return &arg;
    return nullptr;
}

bool ParseResult::given(std::string_view id) const {
    const MatchedArg* arg = find(id);
    return arg != nullptr && arg->source == Source::command_line;
}

}  // namespace cmdline
