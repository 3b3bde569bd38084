// Parse results made by hand, for the tests of extraction: entries of the
// kinds a parse leaves, and results that choose subcommands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/parse_result.hpp"

namespace made_results {

using cmdline::MatchedArg;
using cmdline::ParseResult;
using cmdline::Value;
using cmdline::ValueType;
using cmdline::ValueTypeId;

// An entry given on the command line, with the values of each occurrence.
inline MatchedArg entry(std::string_view id, ValueTypeId type,
                        std::vector<std::vector<Value>> occurrences) {
    MatchedArg made;
    made.id = id;
    made.source = cmdline::Source::command_line;
    made.type = type;
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        cmdline::Values values;
        for (Value& value : occurrences[i]) values.push_back(std::move(value));
        if (i == 0) {
            made.values = std::move(values);
        } else {
            made.add_occurrence(std::move(values));
        }
    }
    return made;
}

// An entry of one value given on the command line.
inline MatchedArg single(std::string_view id, ValueTypeId type, std::string raw,
                         std::uint64_t number = 0) {
    return entry(id, type, {{Value{type, std::move(raw), number}}});
}

inline MatchedArg flag(std::string_view id, bool on) {
    return single(id, {ValueType::boolean}, on ? "true" : "false", on ? 1 : 0);
}
inline MatchedArg count(std::string_view id, std::uint64_t n) {
    return single(id, {ValueType::counter}, std::to_string(n), n);
}
inline MatchedArg text(std::string_view id, std::string raw) {
    return single(id, {ValueType::text}, std::move(raw));
}
inline MatchedArg path(std::string_view id, std::string raw) {
    return single(id, {ValueType::path}, std::move(raw));
}
inline MatchedArg number(std::string_view id, std::uint64_t n) {
    return single(id, {ValueType::unsigned_integer}, std::to_string(n), n);
}
// Value `index` of the list.
inline MatchedArg choice(std::string_view id, const cmdline::ValueList& list, std::size_t index) {
    return single(id, {ValueType::list, &list}, std::string(list.values[index].name), index);
}

inline ParseResult result_of(std::vector<MatchedArg> args) {
    ParseResult result;
    result.args = std::move(args);
    return result;
}

inline ParseResult with_subcommand(ParseResult parent, std::string_view name, ParseResult sub) {
    parent.subcommand = std::make_unique<cmdline::SubcommandResult>(
        cmdline::SubcommandResult{name, std::move(sub)});
    return parent;
}

// A result that chooses the subcommands of the path, one level each, with
// `args` at the last level and nothing at the others.
inline ParseResult choosing(std::vector<MatchedArg> args, std::span<const std::string_view> path) {
    if (path.empty()) return result_of(std::move(args));
    return with_subcommand({}, path.front(), choosing(std::move(args), path.subspan(1)));
}

}  // namespace made_results
