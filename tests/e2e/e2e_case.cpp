/*
 * Runs one described command line through run_zor and checks what it left behind, byte for byte.
 * expect_case passes the result to expect_clean_exit first, then compares both output streams
 * itself. The text builders wrap a caller's body in the fixed opening word and closing hint, so an
 * expected error holds just its own part.
 */
#include "e2e_case.hpp"

#include <gtest/gtest.h>

namespace zor_e2e {

void PrintTo(const Case& c, std::ostream* os) { *os << describe_argv(c.argv); }

void expect_clean_exit(const RunResult& result, int status) {
    // A fatal assertion returns from this function alone, so expect_case still compares the
    // streams after a failed run.
    ASSERT_TRUE(result.failure.empty()) << result.failure;
    EXPECT_FALSE(result.timed_out) << "zor did not finish";
    EXPECT_EQ(result.signal, 0) << "zor died by signal " << result.signal;
    EXPECT_EQ(result.status, status);
}

void expect_case(const Case& c, RunOptions options) {
    SCOPED_TRACE("argv: " + describe_argv(c.argv));
    RunResult result = run_zor(c.argv, options);
    expect_clean_exit(result, c.status);
    EXPECT_EQ(result.out, c.out) << "standard output differs";
    EXPECT_EQ(result.err, c.err) << "standard error differs";
}

std::string lines(std::initializer_list<std::string_view> text_lines) {
    std::string text;
    for (std::string_view line : text_lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string error_with_usage(std::string_view body, std::string_view usage) {
    std::string text = "error: ";
    text += body;
    text += "\n\n";
    text += usage;
    text += "\n\nFor more information, try '--help'.\n";
    return text;
}

std::string error_without_usage(std::string_view body) {
    std::string text = "error: ";
    text += body;
    text += "\n\nFor more information, try '--help'.\n";
    return text;
}

std::string not_implemented(std::string_view command, int phase) {
    return "zor " + std::string(command) + ": not implemented yet (roadmap phase " +
           std::to_string(phase) + ")\n";
}

}  // namespace zor_e2e
