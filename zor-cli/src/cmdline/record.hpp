// Records: a struct that holds the values of one command's arguments, one
// field per argument. A record declares each field once, with the argument
// that fills it, in a static member function `declaration()`:
//
// clang-format off
//     struct LockArgs {
//         bool check = false;
//         bool update = false;
//         static constexpr auto declaration() {
//             using R = LockArgs;
//             return cmdline::record<R>(
//                 "LockArgs",
//                 cmdline::flag<"check">(&R::check, "Fail if ...")
//                     .conflicting_with<"update">(),
//                 cmdline::flag<"update">(&R::update, "Re-resolve ..."));
//         }
//     };
// clang-format on
//
// The command's arguments (`record_args`), its group (`record_group`, named
// by the declaration, members in field order) and the reading of a parse
// result into the record (`read_record`) all come from that declaration.
//
// A field's C++ type decides how its argument behaves and how it is read:
//   bool                a flag, true when given
//   std::uint8_t        a counter, one more per occurrence
//   T                   one value; required unless the field has a default
//   std::optional<T>    one value, or nothing
//   std::vector<T>      the values of every occurrence; a positional takes
//                       one or more per occurrence
// where T is std::uint64_t, std::string, the path type that FieldReader
// reads, or an enumeration whose value list `value_list_of(T{})` gives (found
// next to the enumeration).
//
// An argument's id is the name given to its form, which is the field's
// name; its long name is the id with '-' for '_', and its value name the id
// in capitals unless the declaration names another.
//
// What the compiler checks: a field of a type no record holds, or a form
// that does not suit its type (a flag on a text, an option on a bool); two
// fields filling one member; two fields sharing an id, a long name or a
// short name; a relation (conflict, requirement, required-unless) naming an
// id that no field of the record has. Each fails to compile with a message
// that says what is wrong, followed by a note naming the culprit (see
// cmdline/slip.hpp).
//
// What it cannot check, since nothing ties the spelling of an id to the
// name of the member beside it: a member that no field fills (it keeps its
// initial value after every parse), and two ids swapped between members of
// one type (`flag<"check">(&R::update, ...)`). Tests see both by giving each
// argument on the command line and checking the member of its own name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/slip.hpp"
#include "cmdline/take.hpp"
#include "cmdline/text.hpp"

namespace cmdline {

// The name of a field, given as a template argument to the form that
// declares it: lower-case letters, digits and underscores.
template <std::size_t N>
struct FieldName {
    char chars[N] = {};

    consteval FieldName(const char (&name)[N]) {
        if (N < 2 || name[N - 1] != '\0') throw "a field name is a non-empty literal";
        for (std::size_t i = 0; i < N; ++i) chars[i] = name[i];
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const char c = name[i];
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                throw "a field name is written in lower-case snake_case";
        }
    }
};

// The path type of the records, as FieldReader reads it.
using FieldPath = decltype(std::declval<FieldReader&>().path(std::string_view()));

// How a value of the field's type is declared and read. A type without a
// specialization cannot be the type of a field.
template <class Value>
struct FieldType {
    static constexpr bool supported = false;
};

// How many values a field holds.
enum class FieldShape : std::uint8_t { flag, counter, one, optional, many };

namespace detail {

template <ValueKind Kind, FieldShape Shape>
struct FieldTypeBase {
    static constexpr bool supported = true;
    static constexpr ValueKind kind = Kind;
    static constexpr FieldShape shape = Shape;
    static constexpr const ValueList* list() { return nullptr; }
};

template <class Enum>
constexpr const ValueList* list_of() {
    return &value_list_of(Enum{});
}

}  // namespace detail

template <>
struct FieldType<bool> : detail::FieldTypeBase<ValueKind::flag, FieldShape::flag> {
    static bool read(FieldReader& reader, std::string_view id, const ValueList*) {
        return reader.flag(id);
    }
};

template <>
struct FieldType<std::uint8_t> : detail::FieldTypeBase<ValueKind::counter, FieldShape::counter> {
    static std::uint8_t read(FieldReader& reader, std::string_view id, const ValueList*) {
        return reader.count(id);
    }
};

template <>
struct FieldType<std::uint64_t>
    : detail::FieldTypeBase<ValueKind::unsigned_integer, FieldShape::one> {
    static std::uint64_t read(FieldReader& reader, std::string_view id, const ValueList*) {
        return reader.unsigned_integer(id);
    }
};

template <>
struct FieldType<std::optional<std::uint64_t>>
    : detail::FieldTypeBase<ValueKind::unsigned_integer, FieldShape::optional> {
    static std::optional<std::uint64_t> read(FieldReader& reader, std::string_view id,
                                             const ValueList*) {
        return reader.optional_unsigned_integer(id);
    }
};

template <>
struct FieldType<std::string> : detail::FieldTypeBase<ValueKind::text, FieldShape::one> {
    static std::string read(FieldReader& reader, std::string_view id, const ValueList*) {
        return reader.text(id);
    }
};

template <>
struct FieldType<std::optional<std::string>>
    : detail::FieldTypeBase<ValueKind::text, FieldShape::optional> {
    static std::optional<std::string> read(FieldReader& reader, std::string_view id,
                                           const ValueList*) {
        return reader.optional_text(id);
    }
};

template <>
struct FieldType<std::vector<std::string>>
    : detail::FieldTypeBase<ValueKind::text, FieldShape::many> {
    static std::vector<std::string> read(FieldReader& reader, std::string_view id,
                                         const ValueList*) {
        return reader.texts(id);
    }
};

template <>
struct FieldType<FieldPath> : detail::FieldTypeBase<ValueKind::path, FieldShape::one> {
    static FieldPath read(FieldReader& reader, std::string_view id, const ValueList*) {
        return reader.path(id);
    }
};

template <>
struct FieldType<std::optional<FieldPath>>
    : detail::FieldTypeBase<ValueKind::path, FieldShape::optional> {
    static std::optional<FieldPath> read(FieldReader& reader, std::string_view id,
                                         const ValueList*) {
        return reader.optional_path(id);
    }
};

template <>
struct FieldType<std::vector<FieldPath>>
    : detail::FieldTypeBase<ValueKind::path, FieldShape::many> {
    static std::vector<FieldPath> read(FieldReader& reader, std::string_view id, const ValueList*) {
        return reader.paths(id);
    }
};

// An enumeration whose value list `value_list_of(Enum{})` gives.
template <class Enum>
concept ListedEnum = std::is_enum_v<Enum> && requires {
    value_list_of(Enum{});
};

template <ListedEnum Enum>
struct FieldType<Enum> : detail::FieldTypeBase<ValueKind::list, FieldShape::one> {
    static constexpr const ValueList* list() { return detail::list_of<Enum>(); }
    static Enum read(FieldReader& reader, std::string_view id, const ValueList* values) {
        return reader.choice<Enum>(id, *values);
    }
};

template <ListedEnum Enum>
struct FieldType<std::optional<Enum>>
    : detail::FieldTypeBase<ValueKind::list, FieldShape::optional> {
    static constexpr const ValueList* list() { return detail::list_of<Enum>(); }
    static std::optional<Enum> read(FieldReader& reader, std::string_view id,
                                    const ValueList* values) {
        return reader.optional_choice<Enum>(id, *values);
    }
};

namespace detail {

template <std::size_t N>
consteval FieldName<N> long_form(FieldName<N> name) {
    for (char& c : name.chars)
        if (c == '_') c = '-';
    return name;
}

template <std::size_t N>
consteval FieldName<N> upper_form(FieldName<N> name) {
    for (char& c : name.chars)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// The texts made from a field name live as long as the program.
template <FieldName Id>
inline constexpr auto long_name_chars = long_form(Id);
template <FieldName Id>
inline constexpr auto value_name_chars = upper_form(Id);
template <FieldName... Ids>
inline constexpr Text id_list[] = {Text(Ids.chars)...};

}  // namespace detail

// One field of a record: the member it fills and the argument that fills it.
// The marks below give a changed copy.
template <class Record, class Value>
struct Field {
    using value_type = Value;

    Value Record::*member;
    Arg arg;

    constexpr Field with_short(char32_t letter) const {
        Field field = *this;
        field.arg.short_name = letter;
        return field;
    }
    constexpr Field with_value_name(Text name) const {
        Field field = *this;
        field.arg.value_name = name;
        return field;
    }
    // A default text also makes a one-value field optional on the command line.
    constexpr Field with_default(Text text) const { return defaulting(DefaultText(text)); }
    // A default text that the function computes once per process.
    constexpr Field with_default(DefaultText::Compute compute) const {
        return defaulting(DefaultText(compute));
    }
    constexpr Field required() const {
        Field field = *this;
        field.arg.required = true;
        return field;
    }
    // Value names match whatever the case of the ASCII letters.
    constexpr Field ignoring_case() const {
        Field field = *this;
        field.arg.ignore_case = true;
        return field;
    }
    template <FieldName... Ids>
    constexpr Field conflicting_with() const {
        Field field = *this;
        field.arg.conflicts = detail::id_list<Ids...>;
        return field;
    }
    template <FieldName... Ids>
    constexpr Field requiring() const {
        Field field = *this;
        field.arg.requirements = detail::id_list<Ids...>;
        return field;
    }
    // Required unless one of the other fields is given.
    template <FieldName... Ids>
    constexpr Field required_unless() const {
        Field field = *this;
        field.arg.required_unless_present = detail::id_list<Ids...>;
        return field;
    }

private:
    constexpr Field defaulting(DefaultText text) const {
        Field field = *this;
        field.arg.default_value = text;
        field.arg.required = false;
        return field;
    }
};

namespace detail {

// The argument of a field named `Id` of type `Value`, with or without a long
// name; its kind, action, list and number of values follow from the type.
template <FieldName Id, class Value>
constexpr Arg field_arg(Text help, bool named) {
    using Type = FieldType<Value>;
    Arg arg;
    arg.id = Text(Id.chars);
    if (named) arg.long_name = Text(long_name_chars<Id>.chars);
    arg.value_name = Text(value_name_chars<Id>.chars);
    arg.help = help;
    arg.kind = Type::kind;
    arg.list = Type::list();
    switch (Type::shape) {
    case FieldShape::flag: arg.action = Action::set_true; break;
    case FieldShape::counter: arg.action = Action::count; break;
    case FieldShape::one: arg.required = true; break;
    case FieldShape::optional: break;
    case FieldShape::many:
        arg.action = Action::append;
        if (!named) arg.num_values = ValueRange{1, unbounded};
        break;
    }
    return arg;
}

template <class Value>
constexpr bool takes_values() {
    return FieldType<Value>::shape != FieldShape::flag &&
           FieldType<Value>::shape != FieldShape::counter;
}

// The field's argument, once its type is known to be one a record holds
// and to suit the form: a flag or a counter takes no values, an option or a
// positional does.
template <FieldName Id, bool Named, bool HoldsValues, class Record, class Value>
constexpr Field<Record, Value> field(Value Record::*member, Text help) {
    constexpr auto id = slip::name<sizeof(Id.chars)>(Id.chars);
    if constexpr (!FieldType<Value>::supported) {
        static_assert(slip::culprit<id, Record, Value>,
                      "a field is a bool, a std::uint8_t, a std::uint64_t, a std::string, a "
                      "path, or an enumeration with a value list, or a std::optional or "
                      "std::vector of one of these");
        return {member, Arg{}};
    } else if constexpr (HoldsValues != takes_values<Value>()) {
        static_assert(slip::culprit<id, Record, Value>,
                      "a flag fills a bool, a counter a std::uint8_t; an option or a positional "
                      "fills a field that holds values");
        return {member, Arg{}};
    } else {
        return {member, field_arg<Id, Value>(help, Named)};
    }
}

}  // namespace detail

// A flag (a bool) or a counter (a std::uint8_t): a long name, no value.
template <FieldName Id, class Record, class Value>
constexpr Field<Record, Value> flag(Value Record::*member, Text help) {
    return detail::field<Id, true, false>(member, help);
}

// An option: a long name and one value per occurrence.
template <FieldName Id, class Record, class Value>
constexpr Field<Record, Value> option(Value Record::*member, Text help) {
    return detail::field<Id, true, true>(member, help);
}

// A positional: no names; the build step gives its position, in field order
// among the record's positionals.
template <FieldName Id, class Record, class Value>
constexpr Field<Record, Value> positional(Value Record::*member, Text help) {
    return detail::field<Id, false, true>(member, help);
}

// The declaration of a record: the id of its group and its fields in order.
template <class Record, class... Values>
struct RecordDecl {
    static constexpr std::size_t size = sizeof...(Values);

    Text group;
    std::tuple<Field<Record, Values>...> fields;

    constexpr std::array<Arg, size> args() const {
        return std::apply([](const auto&... field) { return std::array<Arg, size>{field.arg...}; },
                          fields);
    }
    constexpr std::array<Text, size> ids() const {
        return std::apply(
            [](const auto&... field) { return std::array<Text, size>{field.arg.id...}; }, fields);
    }
    // Every argument of the record passed down to the subcommands.
    constexpr RecordDecl global() const {
        RecordDecl decl = *this;
        std::apply([](auto&... field) { ((field.arg.global = true), ...); }, decl.fields);
        return decl;
    }
};

namespace detail {

// The id of the first field that fills a member an earlier field fills
// already; empty when each fills its own.
template <class Record, class... Values>
consteval std::string_view member_filled_twice(const std::tuple<Field<Record, Values>...>& fields) {
    const auto same_member = [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<decltype(a.member), decltype(b.member)>)
            return a.member == b.member;
        else
            return false;
    };
    std::string_view culprit;
    std::size_t later = 0;
    std::apply(
        [&](const auto&... field) {
            const auto compare_with_earlier = [&](const auto& one) {
                std::size_t earlier = 0;
                std::apply(
                    [&](const auto&... other) {
                        ((culprit = culprit.empty() && earlier++ < later && same_member(one, other)
                                        ? one.arg.id.view()
                                        : culprit),
                         ...);
                    },
                    fields);
                ++later;
            };
            (compare_with_earlier(field), ...);
        },
        fields);
    return culprit;
}

// The first id named by a relation (conflict, requirement, required-unless)
// that no field has; empty when every relation resolves.
template <std::size_t N>
consteval std::string_view unknown_relation(const std::array<Arg, N>& args) {
    const auto known = [&](std::string_view id) {
        for (const Arg& arg : args)
            if (arg.id == id) return true;
        return false;
    };
    for (const Arg& arg : args)
        for (const std::span<const Text> ids :
             {arg.conflicts, arg.requirements, arg.required_unless_present})
            for (const Text id : ids)
                if (!known(id)) return id;
    return {};
}

// The id of the first field whose id, long name or short name an earlier
// field has already; empty when all differ.
template <std::size_t N>
consteval std::string_view name_used_twice(const std::array<Arg, N>& args) {
    for (std::size_t later = 0; later < N; ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const Arg& a = args[earlier];
            const Arg& b = args[later];
            if (a.id == b.id || (!a.long_name.empty() && a.long_name == b.long_name) ||
                (a.short_name != 0 && a.short_name == b.short_name))
                return b.id;
        }
    return {};
}

// The declaration of the record, once it is known to fill each member once,
// to give each field its own names and to relate only fields it has. A slip
// fails to compile; the message says what is wrong, the culprit is named in
// the note that follows it.
template <class Record>
consteval auto checked_declaration() {
    constexpr auto decl = Record::declaration();
    constexpr std::string_view twice = member_filled_twice(decl.fields);
    if constexpr (!twice.empty())
        static_assert(slip::culprit<slip::name<twice.size() + 1>(twice), Record>,
                      "two fields of the record fill the same member");
    constexpr std::string_view repeated = name_used_twice(decl.args());
    if constexpr (!repeated.empty())
        static_assert(slip::culprit<slip::name<repeated.size() + 1>(repeated), Record>,
                      "two fields of the record share an id, a long name or a short name");
    constexpr std::string_view unknown = unknown_relation(decl.args());
    if constexpr (!unknown.empty())
        static_assert(slip::culprit<slip::name<unknown.size() + 1>(unknown), Record>,
                      "a relation names an id that no field of the record has");
    return decl;
}

}  // namespace detail

// A record's declaration; see the top of this file. It is checked where it
// is used (`declaration_of`).
template <class Record, class... Values>
consteval RecordDecl<Record, Values...> record(Text group, Field<Record, Values>... fields) {
    return {group, {fields...}};
}

// Whether the record declares fields.
template <class Record>
concept DeclaredRecord = requires {
    Record::declaration();
};

template <DeclaredRecord Record>
inline constexpr auto declaration_of = detail::checked_declaration<Record>();

// The record's arguments in field order, its group, and the group as a list
// of one, for a command declaration.
template <DeclaredRecord Record>
inline constexpr auto record_args = declaration_of<Record>.args();
template <DeclaredRecord Record>
inline constexpr auto record_ids = declaration_of<Record>.ids();
template <DeclaredRecord Record>
inline constexpr ArgGroup record_group{declaration_of<Record>.group, record_ids<Record>};
template <DeclaredRecord Record>
inline constexpr ArgGroup record_groups[] = {record_group<Record>};

namespace detail {

template <class Record, std::size_t Index>
void read_field(FieldReader& reader, Record& record) {
    constexpr auto member = std::get<Index>(declaration_of<Record>.fields).member;
    constexpr std::string_view id = record_args<Record>[Index].id;
    constexpr const ValueList* list = record_args<Record>[Index].list;
    using Value = typename std::tuple_element_t<
        Index, std::remove_cvref_t<decltype(declaration_of<Record>.fields)>>::value_type;
    // A field of a type no record holds has failed to compile already.
    if constexpr (FieldType<Value>::supported)
        record.*member = FieldType<Value>::read(reader, id, list);
}

template <class Record, std::size_t... Index>
void read_fields(FieldReader& reader, Record& record, std::index_sequence<Index...>) {
    (read_field<Record, Index>(reader, record), ...);
}

}  // namespace detail

// Reads the record's fields from a result in field order, as FieldReader
// does: the first failure ends the reading and is what the record gives.
template <DeclaredRecord Record>
Extracted<Record> read_record(ParseResult& result) {
    FieldReader reader(result);
    Record record{};
    detail::read_fields(reader, record, std::make_index_sequence<declaration_of<Record>.size>());
    return reader.finish(std::move(record));
}

}  // namespace cmdline
