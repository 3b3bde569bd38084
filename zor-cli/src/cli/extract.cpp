/*
 * Turns one parse result into a `Cli` in two steps that consume the same result, global options
 * first and the chosen subcommand second. A failed step returns at once, with its error retyped
 * for the caller.
 */
#include "cli/extract.hpp"

#include <utility>
#include <variant>

#include "cmdline/command_table.hpp"
#include "cmdline/record.hpp"

namespace zor {

namespace {

template <class T>
bool succeeded(const Extracted<T>& outcome) {
    return outcome.index() == 0;
}

// The failure of one extraction passed on as the failure of the enclosing one.
template <class T, class U>
Extracted<T> failure_of(Extracted<U>&& failed) {
    // Requires a failed extraction: what is not an Error must then be an InternalStop, and
    // std::get would throw if a value were held.
    if (auto* error = std::get_if<cmdline::Error>(&failed)) return std::move(*error);
    return std::get<cmdline::InternalStop>(std::move(failed));
}

}  // namespace

Extracted<Cli> extract_cli(cmdline::ParseResult&& result) {
    Extracted<GlobalArgs> global = extract_global_args(result);
    if (!succeeded(global)) return failure_of<Cli>(std::move(global));
    Extracted<Commands> command = extract_commands(result);
    if (!succeeded(command)) return failure_of<Cli>(std::move(command));
    return Cli{std::get<0>(std::move(global)), std::get<0>(std::move(command))};
}

Extracted<GlobalArgs> extract_global_args(cmdline::ParseResult& result) {
    return cmdline::read_record<GlobalArgs>(result);
}

Extracted<Commands> extract_commands(cmdline::ParseResult& result) {
    return cmdline::extract_choice<subcommand_table>(result);
}

}  // namespace zor
