#include "cli/extract.hpp"

#include <utility>
#include <variant>

#include "cmdline/command_table.hpp"
#include "cmdline/record.hpp"

namespace zor {

Extracted<Cli> extract_cli(cmdline::ParseResult&& result) {
    Extracted<GlobalArgs> global = extract_global_args(result);
    if (auto* error = std::get_if<cmdline::Error>(&global)) return std::move(*error);
    if (auto* stop = std::get_if<cmdline::InternalStop>(&global)) return std::move(*stop);
    Extracted<Commands> command = extract_commands(result);
    if (auto* error = std::get_if<cmdline::Error>(&command)) return std::move(*error);
    if (auto* stop = std::get_if<cmdline::InternalStop>(&command)) return std::move(*stop);
    return Cli{std::get<0>(std::move(global)), std::get<0>(std::move(command))};
}

Extracted<GlobalArgs> extract_global_args(cmdline::ParseResult& result) {
    return cmdline::read_record<GlobalArgs>(result);
}

Extracted<Commands> extract_commands(cmdline::ParseResult& result) {
    return cmdline::extract_choice<subcommand_table>(result);
}

}  // namespace zor
