// Command tables: a list of subcommands declared once each, with the record
// that a parse of it fills. The records of a table, in order, are the
// alternatives of its variant (`variant_of`), so alternative i is the record
// of subcommand i; the table gives the command declarations of the tree
// (`declarations_of`) and the extraction of the chosen subcommand into the
// variant (`extract_choice`), both from the same entries.
//
// An entry is made by `command<Record>` (a record with declared fields, or
// an empty struct for a subcommand without arguments) or by `nested<Table>`
// (a subcommand that holds a list of its own, whose record is that list's
// variant). A table may be extended entry by entry (see `CommandOf`): any
// type with `record_type`, `decl` and `extract` serves.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/record.hpp"
#include "cmdline/slip.hpp"
#include "cmdline/take.hpp"
#include "cmdline/text.hpp"

namespace cmdline {

// A subcommand whose parse result fills a `Record`: its constant
// declaration and its extraction.
template <class Record>
struct CommandOf {
    using record_type = Record;

    CommandDecl decl;
    Extracted<Record> (*extract)(ParseResult&) = nullptr;

    constexpr CommandOf aliased(std::span<const Alias> aliases) const {
        CommandOf command = *this;
        command.decl.aliases = aliases;
        return command;
    }
    constexpr CommandOf with_settings(Settings settings) const {
        CommandOf command = *this;
        command.decl.settings.add(settings);
        return command;
    }
    constexpr CommandOf with_version(Text version) const {
        CommandOf command = *this;
        command.decl.version = version;
        return command;
    }
};

template <class... Entries>
struct CommandTable {
    using Variant = std::variant<typename Entries::record_type...>;
    static constexpr std::size_t size = sizeof...(Entries);

    std::tuple<Entries...> entries;
};

// The variant whose alternative i is the record of the table's entry i.
template <const auto& Table>
using variant_of = typename std::remove_cvref_t<decltype(Table)>::Variant;

namespace detail {

template <class Record>
Extracted<Record> empty_record(ParseResult&) {
    return Record{};
}

// The first name or alias of a subcommand that an earlier subcommand answers
// to already; empty when all differ.
consteval std::string_view name_used_twice(std::span<const CommandDecl> decls) {
    const auto answers_to = [](const CommandDecl& decl, std::string_view name) {
        if (decl.name == name) return true;
        for (const Alias& alias : decl.aliases)
            if (alias.name == name) return true;
        return false;
    };
    for (std::size_t later = 0; later < decls.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (answers_to(decls[earlier], decls[later].name)) return decls[later].name;
            for (const Alias& alias : decls[later].aliases)
                if (answers_to(decls[earlier], alias.name)) return alias.name;
        }
    return {};
}

// The declarations of the table's entries, once their names and aliases are
// known to differ. A name used twice fails to compile, named in the note
// that follows the message.
template <const auto& Table>
consteval auto checked_declarations() {
    constexpr auto decls = std::apply(
        [](const auto&... entry) {
            return std::array<CommandDecl, sizeof...(entry)>{entry.decl...};
        },
        Table.entries);
    constexpr std::string_view twice = name_used_twice(decls);
    if constexpr (!twice.empty())
        static_assert(slip::culprit<slip::name<twice.size() + 1>(twice)>,
                      "two subcommands of a table answer to the same name");
    return decls;
}

}  // namespace detail

// The command declarations of the table's entries, in order.
template <const auto& Table>
inline constexpr auto declarations_of = detail::checked_declarations<Table>();

// A table of the entries, in order; their names and aliases must differ,
// which `declarations_of` checks.
template <class... Entries>
consteval CommandTable<Entries...> command_table(Entries... entries) {
    return {{entries...}};
}

// A subcommand named `name` that fills `Record`: the arguments and group of
// the record's declaration, or nothing for an empty record.
template <class Record>
constexpr CommandOf<Record> command(Text name, Text about) {
    CommandOf<Record> command;
    command.decl.name = name;
    command.decl.about = about;
    if constexpr (DeclaredRecord<Record>) {
        command.decl.args = record_args<Record>;
        command.decl.groups = record_groups<Record>;
        command.extract = &read_record<Record>;
    } else {
        static_assert(std::is_empty_v<Record>,
                      "a record with fields declares them; a nested list is declared by `nested`");
        command.extract = &detail::empty_record<Record>;
    }
    return command;
}

template <const auto& Table>
Extracted<variant_of<Table>> extract_choice(ParseResult& result);

// A subcommand named `name` that holds the subcommands of `Table`; it
// requires one of them.
template <const auto& Table>
constexpr CommandOf<variant_of<Table>> nested(Text name, Text about) {
    CommandOf<variant_of<Table>> command;
    command.decl.name = name;
    command.decl.about = about;
    command.decl.settings.add(Setting::subcommand_required);
    command.decl.subcommands = declarations_of<Table>;
    command.extract = &extract_choice<Table>;
    return command;
}

// The position of the subcommand of exactly that name among the
// declarations (no alias, no prefix), if any.
std::optional<std::size_t> position_of_name(std::span<const CommandDecl> decls,
                                            std::string_view name);

// The errors of an extraction that finds no subcommand, or one of a name
// that the table does not hold.
Error missing_subcommand_in_result();
Error unknown_subcommand_in_result(std::string_view name);

namespace detail {

template <class To, class From>
Extracted<To> failure_of(Extracted<From>&& failed) {
    if (auto* error = std::get_if<Error>(&failed)) return std::move(*error);
    return std::get<InternalStop>(std::move(failed));
}

template <const auto& Table, std::size_t Index>
Extracted<variant_of<Table>> alternative(ParseResult& result) {
    using Variant = variant_of<Table>;
    auto payload = std::get<Index>(Table.entries).extract(result);
    if (payload.index() != 0) return failure_of<Variant>(std::move(payload));
    return Extracted<Variant>(std::in_place_index<0>, std::in_place_index<Index>,
                              std::get<0>(std::move(payload)));
}

template <const auto& Table, std::size_t... Index>
constexpr auto alternatives(std::index_sequence<Index...>) {
    using Extract = Extracted<variant_of<Table>> (*)(ParseResult&);
    return std::array<Extract, sizeof...(Index)>{&alternative<Table, Index>...};
}

}  // namespace detail

// Moves the chosen subcommand out of the result and fills the alternative
// of the table's variant whose name it is exactly. The sub-result, with
// whatever the record left in it, is dropped on the way out.
template <const auto& Table>
Extracted<variant_of<Table>> extract_choice(ParseResult& result) {
    static constexpr auto extract = detail::alternatives<Table>(
        std::make_index_sequence<std::remove_cvref_t<decltype(Table)>::size>());
    const std::unique_ptr<SubcommandResult> chosen = take_subcommand(result);
    if (!chosen) return missing_subcommand_in_result();
    const std::optional<std::size_t> position =
        position_of_name(declarations_of<Table>, chosen->name);
    if (!position) return unknown_subcommand_in_result(chosen->name);
    return extract[*position](chosen->result);
}

// The position of `Record` among the alternatives of `Variant`, which holds
// it exactly once.
template <class Variant, class Record>
consteval std::size_t alternative_position() {
    return []<std::size_t... Index>(std::index_sequence<Index...>) {
        std::size_t position = 0;
        std::size_t found = 0;
        ((std::is_same_v<std::variant_alternative_t<Index, Variant>, Record>
              ? (position = Index, ++found)
              : found),
         ...);
        if (found != 1) throw "the record is not exactly one alternative of the variant";
        return position;
    }
    (std::make_index_sequence<std::variant_size_v<Variant>>());
}

}  // namespace cmdline
