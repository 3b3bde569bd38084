// The parse result: per command level, the matched arguments by id with their
// source and values, the argument-group entries, and the chosen subcommand
// with its own result.
//
// Ids, names and value lists are views of the builders' literals, so a result
// outlives the command tree it was parsed against.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace cmdline {

enum class Source : std::uint8_t { default_value, command_line };

// The type that a value parser produces.
enum class ValueType : std::uint8_t { boolean, text, path, unsigned_integer, counter, list };

struct ValueTypeId {
    ValueType type = ValueType::text;
    const ValueList* list = nullptr;  // which list, for ValueType::list
    friend bool operator==(const ValueTypeId&, const ValueTypeId&) = default;
};

// The name under which a type is reported when a record and the tree disagree.
std::string_view type_name(ValueTypeId type);

// One value, held typed and as its raw token text. Text and path values are
// the raw bytes themselves; booleans, counts, integers and list positions are
// held in `number`.
struct Value {
    ValueTypeId type;
    std::string raw;
    std::uint64_t number = 0;
};

struct MatchedArg {
    std::string_view id;
    Source source = Source::command_line;
    ValueTypeId type;
    std::vector<std::vector<Value>> occurrences;  // one value group per occurrence
};

struct GroupEntry {
    std::string_view id;
    std::vector<std::string_view> members;  // one member id per occurrence
};

struct SubcommandResult;

struct ParseResult {
    std::vector<MatchedArg> args;  // in the order the entries were made
    std::vector<GroupEntry> groups;
    std::unique_ptr<SubcommandResult> subcommand;

    MatchedArg* find(std::string_view id);
    const MatchedArg* find(std::string_view id) const;
    // Whether the id has an entry that came from the command line.
    bool given(std::string_view id) const;
};

struct SubcommandResult {
    std::string_view name;  // the subcommand's own name, also when an alias was typed
    ParseResult result;
};

}  // namespace cmdline
