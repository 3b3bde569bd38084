// The three forms in which builders declare arguments, and the few
// marks that some of them add. Each form gives a complete argument except for
// the marks, so a builder line reads like one row of its record.
#pragma once

#include <span>
#include "cmdline/text.hpp"

#include "cmdline/command.hpp"

namespace cmdline::arg_forms {

// A flag: a long name and no value; true when given.
inline Arg flag_arg(Text id, Text long_name, Text value_name, Text help) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.help = help;
    arg.action = Action::set_true;
    arg.kind = ValueKind::flag;
    return arg;
}

// An option: a long name and one value per occurrence.
inline Arg option_arg(Text id, Text long_name, Text value_name, ValueKind kind, Text help) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.help = help;
    arg.action = Action::set;
    arg.kind = kind;
    return arg;
}

// A positional: no names; the build step gives its position.
inline Arg positional_arg(Text id, Text value_name, ValueKind kind, Text help) {
    Arg arg;
    arg.id = id;
    arg.value_name = value_name;
    arg.help = help;
    arg.action = Action::set;
    arg.kind = kind;
    return arg;
}

// An option whose value is one name of a value list.
inline Arg list_option_arg(Text id, Text long_name, Text value_name, const ValueList& list,
                           Text help) {
    Arg arg = option_arg(id, long_name, value_name, ValueKind::list, help);
    arg.list = &list;
    return arg;
}

// A positional whose value is one name of a value list.
inline Arg list_positional_arg(Text id, Text value_name, const ValueList& list, Text help) {
    Arg arg = positional_arg(id, value_name, ValueKind::list, help);
    arg.list = &list;
    return arg;
}

inline Arg with_short(Arg arg, char32_t short_name) {
    arg.short_name = short_name;
    return arg;
}

inline Arg required(Arg arg) {
    arg.required = true;
    return arg;
}

// Every occurrence adds its values to those of the earlier ones.
inline Arg appending(Arg arg) {
    arg.action = Action::append;
    return arg;
}

// One occurrence takes one or more values, with no upper bound.
inline Arg one_or_more(Arg arg) {
    arg.num_values = ValueRange{1, unbounded};
    return arg;
}

inline Arg with_default(Arg arg, DefaultText text) {
    arg.default_value = text;
    return arg;
}

inline Arg conflicting_with(Arg arg, std::span<const Text> ids) {
    arg.conflicts = ids;
    return arg;
}

inline Arg requiring(Arg arg, std::span<const Text> ids) {
    arg.requirements = ids;
    return arg;
}

inline Arg required_unless(Arg arg, std::span<const Text> ids) {
    arg.required_unless_present = ids;
    return arg;
}

// An argument group that allows several members and is not required.
inline ArgGroup record_group(Text id, std::span<const Text> members) {
    ArgGroup group;
    group.id = id;
    group.members = members;
    return group;
}

// A command that carries only its about text.
inline Command plain_command(Text name, Text about) {
    Command command(name);
    command.set_about(about);
    return command;
}

}  // namespace cmdline::arg_forms
