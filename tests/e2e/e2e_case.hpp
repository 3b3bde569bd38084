// One end-to-end case: an exact argument vector and the exact bytes expected
// on standard output and standard error, with the exit status.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "run_zor.hpp"

namespace zor_e2e {

struct Case {
    std::string name;  // test name suffix: letters, digits and '_' only
    std::vector<std::string> argv;
    std::string out;
    std::string err;
    int status = 0;
};

// gtest prints a parameter with this when a case fails.
void PrintTo(const Case& c, std::ostream* os);

// Runs the case and checks stdout, stderr and status byte for byte, and that
// zor ended by exiting (no signal, no hang).
void expect_case(const Case& c, RunOptions options = {});

// Checks only that zor exited normally with `status`, without a signal or hang.
void expect_clean_exit(const RunResult& result, int status);

// The test name of a parameterised case.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

// The lines joined by line feeds, each line ended by one.
std::string lines(std::initializer_list<std::string_view> text_lines);

// The error text "error: {body}", a blank line and the usage line, then the
// closing hint naming --help.
std::string error_with_usage(std::string_view body, std::string_view usage);

// The error text "error: {body}" followed directly by the closing hint.
std::string error_without_usage(std::string_view body);

// The not-implemented line of a top-level command.
std::string not_implemented(std::string_view command, int phase);

// The usage line of the root as started under the name "zor".
inline constexpr std::string_view kRootUsage = "Usage: zor [OPTIONS] <COMMAND>";

// The names of the root's subcommands with the alias after status, as the
// missing-subcommand error lists them.
inline constexpr std::string_view kRootSubcommandList =
    "[subcommands: aggregate, lock, vendor, build, verify, dev, add, drop, import, export, "
    "git-aggregate, dashboard, status, track, suggest, verdict, check-deps, sniff, stats, "
    "upgrade, port, promote, env, bot, sync, daemon, cache, lint, doctor, auth, completions, "
    "help]";

}  // namespace zor_e2e
