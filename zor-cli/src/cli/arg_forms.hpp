// The three forms in which the zor builders declare arguments, and the few
// marks that some of them add. Each form gives a complete argument except for
// the marks, so a builder line reads like one row of its record.
#pragma once

#include <span>
#include <string_view>

#include "cmdline/command.hpp"

namespace zor {

// A flag: a long name and no value; true when given.
inline cmdline::Arg flag_arg(std::string_view id, std::string_view long_name,
                             std::string_view value_name, std::string_view help) {
    cmdline::Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.help = help;
    arg.action = cmdline::Action::set_true;
    arg.kind = cmdline::ValueKind::flag;
    return arg;
}

// An option: a long name and one value per occurrence.
inline cmdline::Arg option_arg(std::string_view id, std::string_view long_name,
                               std::string_view value_name, cmdline::ValueKind kind,
                               std::string_view help) {
    cmdline::Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.help = help;
    arg.action = cmdline::Action::set;
    arg.kind = kind;
    return arg;
}

// A positional: no names; the build step gives its position.
inline cmdline::Arg positional_arg(std::string_view id, std::string_view value_name,
                                   cmdline::ValueKind kind, std::string_view help) {
    cmdline::Arg arg;
    arg.id = id;
    arg.value_name = value_name;
    arg.help = help;
    arg.action = cmdline::Action::set;
    arg.kind = kind;
    return arg;
}

// An option whose value is one name of a value list.
inline cmdline::Arg list_option_arg(std::string_view id, std::string_view long_name,
                                    std::string_view value_name, const cmdline::ValueList& list,
                                    std::string_view help) {
    cmdline::Arg arg = option_arg(id, long_name, value_name, cmdline::ValueKind::list, help);
    arg.list = &list;
    return arg;
}

// A positional whose value is one name of a value list.
inline cmdline::Arg list_positional_arg(std::string_view id, std::string_view value_name,
                                        const cmdline::ValueList& list, std::string_view help) {
    cmdline::Arg arg = positional_arg(id, value_name, cmdline::ValueKind::list, help);
    arg.list = &list;
    return arg;
}

inline cmdline::Arg required(cmdline::Arg arg) {
    arg.required = true;
    return arg;
}

// Every occurrence adds its values to those of the earlier ones.
inline cmdline::Arg appending(cmdline::Arg arg) {
    arg.action = cmdline::Action::append;
    return arg;
}

// One occurrence takes one or more values, with no upper bound.
inline cmdline::Arg one_or_more(cmdline::Arg arg) {
    arg.num_values = cmdline::ValueRange{1, cmdline::unbounded};
    return arg;
}

inline cmdline::Arg with_default(cmdline::Arg arg, std::string_view text) {
    arg.default_value = text;
    return arg;
}

inline cmdline::Arg conflicting_with(cmdline::Arg arg, std::span<const std::string_view> ids) {
    arg.conflicts = ids;
    return arg;
}

inline cmdline::Arg requiring(cmdline::Arg arg, std::span<const std::string_view> ids) {
    arg.requirements = ids;
    return arg;
}

inline cmdline::Arg required_unless(cmdline::Arg arg, std::span<const std::string_view> ids) {
    arg.required_unless_present = ids;
    return arg;
}

// An argument group that allows several members and is not required.
inline cmdline::ArgGroup record_group(std::string_view id,
                                      std::span<const std::string_view> members) {
    cmdline::ArgGroup group;
    group.id = id;
    group.members = members;
    return group;
}

// A command that carries only its about text.
inline cmdline::Command plain_command(std::string_view name, std::string_view about) {
    cmdline::Command command(name);
    command.set_about(about);
    return command;
}

}  // namespace zor
