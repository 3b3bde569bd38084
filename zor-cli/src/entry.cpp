#include "entry.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "cli/extract.hpp"
#include "cli/root.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/take.hpp"
#include "cmdline/utf8.hpp"
#include "completions_road.hpp"
#include "plain_text.hpp"
#include "roadmap.hpp"

namespace zor {
namespace {

constexpr ExitStatus status_done = 0;
constexpr ExitStatus status_write_failed = 1;
constexpr ExitStatus status_rejected = 2;
constexpr ExitStatus status_internal_stop = 101;

// Views of the process arguments' bytes, in order. The arguments last as
// long as the process; what outlives the parse is copied from them.
using Arguments = std::vector<std::string_view>;

Arguments argument_views(std::span<const char* const> argv) {
    Arguments arguments;
    arguments.reserve(argv.size());
    for (const char* argument : argv) {
        if (argument == nullptr) break;
        arguments.emplace_back(argument);
    }
    return arguments;
}

// The last component of the program's path when it is a normal file name
// (not a root, "." or "..") and valid UTF-8.
std::optional<std::string> program_name(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") return std::nullopt;
    if (!cmdline::is_valid_utf8(last)) return std::nullopt;
    return std::string(last);
}

// Parses the arguments after the program path against a new tree. The tree
// and the views of the arguments are dropped when the parse is over.
std::variant<cmdline::ParseResult, cmdline::Error> parse_command_line(Arguments arguments) {
    cmdline::Command root = root_command();
    std::span<const std::string_view> tokens(arguments);
    if (!tokens.empty()) {
        root.bin_name = program_name(tokens.front());
        tokens = tokens.subspan(1);
    }
    return cmdline::parse_args(root, tokens);
}

// Extraction consumes the result, which is discarded with whatever it still holds.
std::variant<Cli, cmdline::Error, cmdline::InternalStop> extract(cmdline::ParseResult result) {
    return extract_cli(std::move(result));
}

// Turns an extraction error that carries a plain message into its full text
// against a fresh root, which has no bin name: its usage always shows "zor".
cmdline::Error format_extraction_error(cmdline::Error error) {
    if (error.full_text || !error.message) return error;
    cmdline::Command root = root_command();
    error.full_text = cmdline::message_error_text(*error.message, root);
    return error;
}

// Help and version asked for go to standard output; every other error,
// the help shown for missing arguments included, to standard error.
bool goes_to_standard_output(cmdline::ErrorKind kind) {
    return kind == cmdline::ErrorKind::display_help || kind == cmdline::ErrorKind::display_version;
}

ExitStatus error_road(const cmdline::Error& error, Streams streams) {
    const std::string text = plain_text(cmdline::render_error_message(error));
    if (goes_to_standard_output(error.kind)) {
        return streams.out.write_all(text) ? status_write_failed : status_done;
    }
    return streams.err.write_all(text) ? status_write_failed : status_rejected;
}

ExitStatus internal_stop(const cmdline::InternalStop& stop, OutStream& err) {
    std::string report = "zor: internal error: ";
    report.append(stop.report);
    if (report.back() != '\n') report.push_back('\n');
    (void)err.write_all(report);
    return status_internal_stop;
}

ExitStatus not_implemented_status(std::error_code write_failure) {
    return write_failure ? status_write_failed : status_rejected;
}

std::error_code not_implemented_message(const RoadmapRow& row, OutStream& err) {
    return err.write_all(not_implemented_line(row));
}

std::error_code drop_in_not_implemented_message(repoweave::DropInAction action, OutStream& err) {
    return err.write_all(drop_in_not_implemented_line(action));
}

// The road of the chosen subcommand, reached through its record: each of
// the two records below is the record of one subcommand only, which the
// variant checks when the program is compiled.
ExitStatus dispatch(const Cli& cli, Streams streams) {
    if (const auto* completions = std::get_if<CompletionsArgs>(&cli.command)) {
        const auto stop = write_completion_script(completions->shell, streams.out);
        return stop ? internal_stop(*stop, streams.err) : status_done;
    }
    if (const auto* drop_in = std::get_if<repoweave::DropInCli>(&cli.command))
        return not_implemented_status(
            drop_in_not_implemented_message(drop_in->action, streams.err));
    const std::size_t position = cli.command.index();
    const std::optional<RoadmapRow> row = roadmap_row(position);
    if (!row) {
        return internal_stop({"no roadmap row for command position " + std::to_string(position)},
                             streams.err);
    }
    return not_implemented_status(not_implemented_message(*row, streams.err));
}

ExitStatus run_locked(Arguments arguments, Streams streams) {
    auto parsed = parse_command_line(std::move(arguments));
    if (const auto* error = std::get_if<cmdline::Error>(&parsed))
        return error_road(*error, streams);

    auto extracted = extract(std::move(std::get<cmdline::ParseResult>(parsed)));
    if (const auto* stop = std::get_if<cmdline::InternalStop>(&extracted)) {
        return internal_stop(*stop, streams.err);
    }
    if (auto* error = std::get_if<cmdline::Error>(&extracted)) {
        return error_road(format_extraction_error(std::move(*error)), streams);
    }
    return dispatch(std::get<Cli>(extracted), streams);
}

}  // namespace

ExitStatus run(std::span<const char* const> argv, Streams streams) {
    Arguments arguments = argument_views(argv);
    // Released in reverse order: standard error first, then standard output.
    const auto out_lock = streams.out.lock();
    const auto err_lock = streams.err.lock();
    return run_locked(std::move(arguments), streams);
}

}  // namespace zor
