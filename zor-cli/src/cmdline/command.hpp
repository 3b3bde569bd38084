// The command tree: commands, their arguments, argument groups and subcommands.
//
// Declarations (`CommandDecl`) are constant data; a tree holds a subcommand
// as its declaration until the build step (build.hpp) enters it, and the build
// step completes each command before the parser, the renderers or the
// completion generators use it. Names and texts are `Text`s, views of string
// literals (text.hpp), so a tree copies no text; only the names computed per
// tree (bin, usage and display names) are owned strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/text.hpp"

namespace cmdline {

// What one occurrence of an argument does at parse time.
enum class Action : std::uint8_t { set, append, set_true, count, help, version };

// How one value text becomes a typed value. `unset` until the build step.
enum class ValueKind : std::uint8_t { unset, flag, text, path, unsigned_integer, counter, list };

// One possible value of a value list.
struct PossibleValue {
    Text name{};
    OptionalText help{};
    std::span<const Text> aliases{};
    bool hidden = false;
};

// A closed, ordered list of possible values behind one argument. Value i of
// the list's enumeration is `values[i]`.
struct ValueList {
    Text type_name{};  // the enumeration's name, e.g. "VerdictKind"
    std::span<const PossibleValue> values;
};

inline constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

// Values taken by one occurrence.
struct ValueRange {
    std::size_t min = 1;
    std::size_t max = 1;  // `unbounded` for no upper bound
    friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// The values one occurrence takes when nothing sets it: exactly one for the
// actions that store values, none for the others.
constexpr ValueRange implied_values(Action action) {
    return action == Action::set || action == Action::append ? ValueRange{1, 1} : ValueRange{0, 0};
}

// Command settings, as a bit set.
enum class Setting : std::uint8_t {
    subcommand_required = 1u << 0,
    help_on_no_arguments = 1u << 1,
    pass_version_down = 1u << 2,
    no_help_flag = 1u << 3,
    no_version_flag = 1u << 4,
    no_help_subcommand = 1u << 5,
};

class Settings {
public:
    constexpr Settings() = default;
    constexpr bool has(Setting s) const { return (bits_ & bit(s)) != 0; }
    constexpr Settings& add(Setting s) {
        bits_ |= bit(s);
        return *this;
    }
    constexpr Settings& add(Settings other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr Settings& remove(Setting s) {
        bits_ &= static_cast<std::uint8_t>(~bit(s));
        return *this;
    }
    friend constexpr bool operator==(Settings, Settings) = default;

private:
    static constexpr std::uint8_t bit(Setting s) { return static_cast<std::uint8_t>(s); }
    std::uint8_t bits_ = 0;
};

// An argument. One with neither a long nor a short name is a positional.
struct Arg {
    Text id{};
    Text long_name{};         // empty: none
    char32_t short_name = 0;  // 0: none
    Text value_name{};        // empty: none (only the built-in help and version flags)
    OptionalText help{};
    OptionalText long_help{};
    Action action = Action::set;
    ValueKind kind = ValueKind::unset;
    const ValueList* list = nullptr;         // set when kind == list
    std::optional<ValueRange> num_values{};  // absent until the build step unless set
    DefaultText default_value{};             // a computed one is resolved by the build step
    OptionalText default_missing{};
    bool required = false;
    bool global = false;
    bool hidden = false;
    bool ignore_case = false;
    std::span<const Text> conflicts{};
    std::span<const Text> requirements{};
    std::span<const Text> required_unless_present{};
    std::optional<unsigned> display_order{};
    unsigned position = 0;  // 1-based place of a positional; 0 until the build step

    constexpr bool is_positional() const { return long_name.empty() && short_name == 0; }
    // Whether an occurrence takes at least one value (after the build step).
    constexpr bool takes_value() const { return num_values && num_values->max > 0; }
};

struct ArgGroup {
    Text id{};
    std::span<const Text> members{};
    bool multiple = true;
    bool required = false;
};

// How the build step completed a command. A tree built for the parse gives
// each `help` subcommand one positional naming the way down; an expanded tree,
// made for the completion scripts, gives it copies of the command's siblings.
enum class BuildMode : std::uint8_t { for_parse, expanded };

struct Alias {
    Text name{};
    bool visible = true;
};

struct Command;

// The constant declaration of a command: its texts, settings and aliases, its
// arguments, groups and subcommands. A tree holds a subcommand as its
// declaration until the build step enters it, so a parse pays only for the
// commands on its way.
struct CommandDecl {
    Text name{};
    OptionalText about{};
    OptionalText long_about{};
    OptionalText version{};
    Settings settings{};
    Settings global_settings{};
    std::span<const Alias> aliases{};
    std::span<const ArgGroup> groups{};
    std::span<const Arg> args{};
    std::span<const CommandDecl> subcommands{};
    bool hidden = false;
};

struct Command {
    Text name{};
    std::optional<std::string> bin_name;
    std::optional<std::string> usage_name;
    std::optional<std::string> display_name;
    OptionalText about{};
    OptionalText long_about{};
    OptionalText version{};
    Settings settings{};
    Settings global_settings{};
    std::optional<unsigned> display_order{};
    unsigned next_display_order = 0;
    std::vector<Alias> aliases;
    std::vector<Arg> args;
    std::vector<ArgGroup> groups;
    std::vector<Command> subcommands;
    bool hidden = false;
    bool long_help_available = false;
    std::optional<BuildMode> built;  // absent until the build step
    bool names_assigned = false;

    // The declaration whose arguments, groups and subcommands are not in the
    // command yet; `materialize` moves them in.
    const CommandDecl* pending = nullptr;

    Command() = default;
    explicit Command(Text command_name) : name(command_name) {}
    // A command that holds its declaration's texts, settings and aliases, and
    // the rest of the declaration as pending.
    explicit Command(const CommandDecl& decl);

    // Adds an argument; one that is not a positional and has no display
    // order takes the next display order of this command.
    Command& add_arg(Arg arg);
    // Adds a subcommand; one without a display order takes the next one.
    Command& add_subcommand(Command sub);
    // Adds a subcommand held as its declaration, with the next display order.
    Command& add_subcommand(const CommandDecl& decl);
    Command& add_group(ArgGroup group);
    Command& set_about(Text text);  // also clears the long about
    Command& add_settings(Settings s);

    // The command line that leads to the command, or its name when it has none.
    std::string_view bin_or_name() const {
        return bin_name ? std::string_view(*bin_name) : name.view();
    }

    // Whether a setting is held, in the settings or the global settings.
    bool holds(Setting s) const { return settings.has(s) || global_settings.has(s); }

    const Arg* find_arg(std::string_view id) const;
    const Arg* find_long(std::string_view long_name) const;
    const Arg* find_short(char32_t short_name) const;
    const Arg* positional_at(unsigned position) const;
    bool has_positionals() const;
    // Whether the build step gave the command its automatic `help`
    // subcommand, which is then the last subcommand.
    bool has_help_subcommand() const { return built && !holds(Setting::no_help_subcommand); }
    // The subcommands without the automatic `help` one.
    std::span<const Command> own_subcommands() const;
    Command* find_subcommand(std::string_view sub_name);
    const Command* find_subcommand(std::string_view sub_name) const;
    // The subcommand whose name or one of whose aliases equals the token.
    const Command* match_subcommand(std::string_view token) const;
};

}  // namespace cmdline
