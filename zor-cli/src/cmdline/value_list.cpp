#include "cmdline/value_list.hpp"

#include <cstddef>

#include "cmdline/similar_names.hpp"
#include "cmdline/usage.hpp"
#include "cmdline/utf8.hpp"
#include "cmdline/value_parser.hpp"

namespace cmdline {

namespace {

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal byte for byte, or, folding, of the same length and equal once the
// ASCII letters A to Z are mapped onto a to z.
bool names_equal(std::string_view text, std::string_view name, bool fold) {
    if (!fold) return text == name;
    if (text.size() != name.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (ascii_lower(text[i]) != ascii_lower(name[i])) return false;
    return true;
}

bool selects(const PossibleValue& value, std::string_view text, bool fold) {
    if (names_equal(text, value.name, fold)) return true;
    for (const std::string_view alias : value.aliases)
        if (names_equal(text, alias, fold)) return true;
    return false;
}

// The invalid_value error for a text that selects no value: the accepted
// names as valid values and, when one is similar enough (compared with case),
// the most similar as the suggestion. No usage.
Error no_such_value(const ValueList& list, const Command& command, const Arg* arg,
                    std::string text) {
    const std::vector<std::string_view> names = accepted_names(list);
    const std::vector<std::string_view> similar = similar_names(text, names);

    Error error = invalid_value_error(command, arg, std::move(text),
                                      std::vector<std::string>(names.begin(), names.end()));
    if (!similar.empty()) error.set(ContextKind::suggested_value, std::string(similar.back()));
    return error;
}

}  // namespace

const PossibleValue& possible_value(const ValueList& list, std::size_t index) {
    return list.values[index];
}

std::span<const PossibleValue> possible_values(const ValueList& list) { return list.values; }

std::vector<std::string_view> accepted_names(const ValueList& list) {
    std::vector<std::string_view> names;
    names.reserve(list.values.size());
    for (const PossibleValue& value : list.values)
        if (!value.hidden) names.push_back(value.name);
    return names;
}

std::variant<std::size_t, Error> parse_list_value(const ValueList& list, const Command& command,
                                                  const Arg* arg, std::string_view raw) {
    if (!is_valid_utf8(raw)) return no_such_value(list, command, arg, lossy_utf8(raw));

    const bool fold = arg != nullptr && arg->ignore_case;
    for (std::size_t index = 0; index < list.values.size(); ++index)
        if (selects(list.values[index], raw, fold)) return index;
    return no_such_value(list, command, arg, std::string(raw));
}

std::string_view value_name(const ValueList& list, std::size_t index) {
    return possible_value(list, index).name;
}

}  // namespace cmdline
