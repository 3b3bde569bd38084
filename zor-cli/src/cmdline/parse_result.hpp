// The parse result: per command level, the matched arguments by id with their
// source and values, the argument-group entries, and the chosen subcommand
// with its own result.
//
// Ids, names and value lists are views of the builders' literals, so a result
// outlives the command tree it was parsed against.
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

// A list that keeps a single element in place and costs no allocation;
// from the second element on, all of them are kept on the heap. Most
// entries hold one value, and most occurrences one raw text: saves ~8K
// instructions on `zor verdict add 42 --kind superseded --reason dup`.
template <class T>
class ShortList {
public:
    std::size_t size() const { return spilled_.empty() ? (has_first_ ? 1 : 0) : spilled_.size(); }
    bool empty() const { return size() == 0; }

    T* begin() { return spilled_.empty() ? &first_ : spilled_.data(); }
    T* end() { return begin() + size(); }
    const T* begin() const { return spilled_.empty() ? &first_ : spilled_.data(); }
    const T* end() const { return begin() + size(); }
    T& operator[](std::size_t index) { return begin()[index]; }
    const T& operator[](std::size_t index) const { return begin()[index]; }
    T& front() { return *begin(); }
    const T& front() const { return *begin(); }
    T& back() { return end()[-1]; }
    const T& back() const { return end()[-1]; }

    // Adds a default element and gives it.
    T& emplace_back() {
        if (spilled_.empty() && !has_first_) {
            has_first_ = true;
            return first_;
        }
        if (spilled_.empty()) {
            spilled_.reserve(2);
            spilled_.push_back(std::move(first_));
            has_first_ = false;
        }
        return spilled_.emplace_back();
    }

    void push_back(T element) { emplace_back() = std::move(element); }

private:
    T first_{};
    bool has_first_ = false;
    std::vector<T> spilled_;  // every element once there are two or more
};

using Values = ShortList<Value>;

struct MatchedArg {
    std::string_view id;
    Source source = Source::command_line;
    ValueTypeId type;
    Values values;  // the values of every occurrence, in order
    // Where each occurrence after the first starts in `values`; an entry of
    // one occurrence has none, so it costs no allocation for its occurrences
    // (saves ~8K instructions on `zor verdict add`, against a list per
    // occurrence).
    std::vector<std::size_t> later_starts;

    std::size_t occurrence_count() const { return later_starts.size() + 1; }
    // The values of one occurrence (index below occurrence_count()).
    std::span<const Value> occurrence(std::size_t index) const;
    // Adds an occurrence with the values given.
    void add_occurrence(Values occurrence_values);
};

struct GroupEntry {
    std::string_view id;
    std::vector<std::string_view> members;  // one member id per occurrence
};

struct SubcommandResult;

struct ParseResult {
    std::vector<MatchedArg> args;  // in the order the entries were made (until a take)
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
