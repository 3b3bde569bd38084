// Usage lines, argument forms and the version text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/parse_result.hpp"

namespace cmdline {

enum class Required : unsigned char { yes, no, as_declared };

// One argument's form: `--kind <KIND>`, `--verbose...`, `<ID>`, `[MODULES]...`.
std::string arg_usage_form(const Arg& arg, Required required = Required::as_declared);

// The value suffix of an argument's form: " <DIR>", "...", "<ID>", "[MODULES]...".
// For a positional it is the whole form.
std::string arg_value_suffix(const Arg& arg, Required required = Required::as_declared);

// The usage of a command. Empty `used` gives the plain usage; otherwise the
// in-context usage. `required_set` null means the arguments marked required.
// Titled, the text starts with "Usage: ". Never ends in whitespace.
std::string render_usage(const Command& command, std::span<const std::string_view> used = {},
                         const std::vector<std::string_view>* required_set = nullptr,
                         bool titled = false);

// The plain usage with its "Usage: " title, as most errors carry it.
std::string titled_usage(const Command& command);

// The forms, as required, of the required arguments followed by `ids`:
// options first (each once), then positionals by position. With a result,
// arguments given on the command line are left out.
std::vector<std::string> required_usage_list(const Command& command,
                                             std::span<const std::string_view> ids,
                                             const std::vector<std::string_view>* required_set,
                                             const ParseResult* result);

// "{display name or name} {version}\n".
std::string version_text(const Command& command);

}  // namespace cmdline
