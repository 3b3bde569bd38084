#include "cmdline/parse_result.hpp"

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
