// Small command trees for the tests of the engine, made one way everywhere:
// an argument starts from its form (`flag`, `counter`, `option`,
// `positional`) and each mark gives a changed copy,
//
//     fixture::option("mode").with_short('m').with_list(modes).as_required()
//
// and a command takes its arguments and subcommands in order, each argument
// and subcommand numbered for display as `Command` numbers them:
//
//     fixture::command("app", {fixture::flag("loud").as_global()},
//                      {fixture::command("run", {fixture::positional("target")})})
//
// The finishers at the end complete a fixture as the parser, the renderers
// or the completion generators need it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "cmdline/text.hpp"

namespace fixture {

using cmdline::Text;

// An argument of a fixture. It is an `Arg`, so it goes wherever one does.
struct ArgSpec : cmdline::Arg {
    ArgSpec with_short(char32_t letter) const {
        return changed([&](Arg& a) { a.short_name = letter; });
    }
    ArgSpec with_long(Text name) const {
        return changed([&](Arg& a) { a.long_name = name; });
    }
    ArgSpec with_value_name(Text name) const {
        return changed([&](Arg& a) { a.value_name = name; });
    }
    ArgSpec with_help(Text text) const {
        return changed([&](Arg& a) { a.help = text; });
    }
    ArgSpec with_long_help(Text text) const {
        return changed([&](Arg& a) { a.long_help = text; });
    }
    ArgSpec with_default(Text text) const {
        return changed([&](Arg& a) { a.default_value = text; });
    }
    ArgSpec with_kind(cmdline::ValueKind value_kind) const {
        return changed([&](Arg& a) { a.kind = value_kind; });
    }
    // Values from the list; also makes the kind a list.
    ArgSpec with_list(const cmdline::ValueList& values) const {
        return changed([&](Arg& a) {
            a.kind = cmdline::ValueKind::list;
            a.list = &values;
        });
    }
    ArgSpec with_action(cmdline::Action occurrence_action) const {
        return changed([&](Arg& a) { a.action = occurrence_action; });
    }
    // Values that one occurrence takes; `cmdline::unbounded` for no upper bound.
    ArgSpec with_values(std::size_t min, std::size_t max) const {
        return changed([&](Arg& a) { a.num_values = cmdline::ValueRange{min, max}; });
    }
    ArgSpec with_order(unsigned order) const {
        return changed([&](Arg& a) { a.display_order = order; });
    }
    ArgSpec with_position(unsigned place) const {
        return changed([&](Arg& a) { a.position = place; });
    }
    ArgSpec conflicting_with(std::span<const Text> ids) const {
        return changed([&](Arg& a) { a.conflicts = ids; });
    }
    ArgSpec requiring(std::span<const Text> ids) const {
        return changed([&](Arg& a) { a.requirements = ids; });
    }
    ArgSpec required_unless(std::span<const Text> ids) const {
        return changed([&](Arg& a) { a.required_unless_present = ids; });
    }
    ArgSpec as_required() const {
        return changed([](Arg& a) { a.required = true; });
    }
    ArgSpec as_global() const {
        return changed([](Arg& a) { a.global = true; });
    }
    ArgSpec as_hidden() const {
        return changed([](Arg& a) { a.hidden = true; });
    }
    ArgSpec ignoring_case() const {
        return changed([](Arg& a) { a.ignore_case = true; });
    }

private:
    template <class Change>
    ArgSpec changed(Change change) const {
        ArgSpec copy = *this;
        change(copy);
        return copy;
    }
};

namespace detail {

inline ArgSpec arg(Text id, Text long_name, Text value_name, cmdline::Action action) {
    ArgSpec spec;
    spec.id = id;
    spec.long_name = long_name;
    spec.value_name = value_name;
    spec.action = action;
    return spec;
}

}  // namespace detail

// `--{id}` (or `--{long_name}`), true when given; value name "FLAG".
inline ArgSpec flag(Text id, Text long_name = {}) {
    return detail::arg(id, long_name.empty() ? id : long_name, "FLAG", cmdline::Action::set_true);
}

// `--{id}` (or `--{long_name}`), one more per occurrence; value name "COUNT".
inline ArgSpec counter(Text id, Text long_name = {}) {
    return detail::arg(id, long_name.empty() ? id : long_name, "COUNT", cmdline::Action::count);
}

// `--{id} <VALUE>` (or `--{long_name}`), one value per occurrence.
inline ArgSpec option(Text id, Text long_name = {}) {
    return detail::arg(id, long_name.empty() ? id : long_name, "VALUE", cmdline::Action::set);
}

// `<ITEM>`, placed by the build step after the positionals before it.
inline ArgSpec positional(Text id) { return detail::arg(id, {}, "ITEM", cmdline::Action::set); }

// A command with its arguments and then its subcommands, in order; the about
// is set when given.
inline cmdline::Command command(Text name, std::initializer_list<cmdline::Arg> args = {},
                                std::initializer_list<cmdline::Command> subcommands = {}) {
    cmdline::Command made(name);
    for (const cmdline::Arg& a : args) made.add_arg(a);
    for (const cmdline::Command& sub : subcommands) made.add_subcommand(sub);
    return made;
}

inline cmdline::Command with_about(cmdline::Command command, Text about) {
    command.set_about(about);
    return command;
}

// ---- Command marks ------------------------------------------------------------
// Each gives the command changed; `with_about` clears a long about, so a long
// about is set after it.

inline cmdline::Command with_long_about(cmdline::Command command, Text text) {
    command.long_about = text;
    return command;
}

inline cmdline::Command with_version(cmdline::Command command, Text version) {
    command.version = version;
    return command;
}

// The command with the settings added: for example without its built-in help
// flag and `help` subcommand, so that a page shows only what a test gave it.
inline cmdline::Command with_settings(cmdline::Command command, cmdline::Settings settings) {
    command.add_settings(settings);
    return command;
}

inline cmdline::Command with_global_settings(cmdline::Command command, cmdline::Settings settings) {
    command.global_settings.add(settings);
    return command;
}

// A visible alias.
inline cmdline::Command with_alias(cmdline::Command command, Text alias) {
    command.aliases.push_back(cmdline::Alias{alias, true});
    return command;
}

// An argument group of the members given, which may be given together.
inline cmdline::Command with_group(cmdline::Command command, Text id,
                                   std::span<const Text> members) {
    command.add_group(cmdline::ArgGroup{id, members});
    return command;
}

// ---- Finishers ----------------------------------------------------------------

// The command as the build step leaves it for a parse, without a parent.
inline cmdline::Command built(cmdline::Command command) {
    cmdline::build_command(command, cmdline::BuildMode::for_parse);
    return command;
}

// The whole tree as the completion generators read it: the root's bin name
// is its name, every command is built in the expanded mode and named.
inline cmdline::Command completed(cmdline::Command root) {
    root.bin_name = std::string(root.name);
    cmdline::build_command_tree(root);
    cmdline::assign_bin_names(root);
    return root;
}

}  // namespace fixture
