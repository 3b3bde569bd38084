// Standard streams: failing, closed and broken outputs, and the plain-text
// filter on everything the error road writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_case.hpp"

namespace zor_e2e {
namespace {

struct StreamCase {
    std::string name;
    std::vector<std::string> argv;
    RunOptions options;
    std::string out;  // expected when standard output is captured
    std::string err;  // expected when standard error is captured
    int status;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << describe_argv(c.argv); }

class Streams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Streams, EndWithStatus) {
    const StreamCase& c = GetParam();
    SCOPED_TRACE("argv: " + describe_argv(c.argv));
    RunResult result = run_zor(c.argv, c.options);
    expect_clean_exit(result, c.status);
    if (c.options.out == Sink::captured) {
        EXPECT_EQ(result.out, c.out) << "standard output differs";
    }
    if (c.options.err == Sink::captured) {
        EXPECT_EQ(result.err, c.err) << "standard error differs";
    }
}

const std::string kFrobnicateError =
    error_with_usage("unrecognized subcommand 'frobnicate'", kRootUsage);

constexpr RunOptions kOutFull{Sink::dev_full, Sink::captured};
constexpr RunOptions kOutClosed{Sink::closed, Sink::captured};
constexpr RunOptions kOutBroken{Sink::broken_pipe, Sink::captured};
constexpr RunOptions kErrFull{Sink::captured, Sink::dev_full};
constexpr RunOptions kErrClosed{Sink::captured, Sink::closed};
constexpr RunOptions kErrBroken{Sink::captured, Sink::broken_pipe};
constexpr RunOptions kBothClosed{Sink::closed, Sink::closed};

std::vector<StreamCase> outputs() {
    return {
        // a write that fails gives status 1
        StreamCase{"help_to_dev_full", {"zor", "--help"}, kOutFull, "", "", 1},
        StreamCase{"version_to_dev_full", {"zor", "-V"}, kOutFull, "", "", 1},
        StreamCase{"error_to_dev_full", {"zor", "frobnicate"}, kErrFull, "", "", 1},
        StreamCase{"not_implemented_to_dev_full", {"zor", "lock"}, kErrFull, "", "", 1},
        // a full standard output does not matter when nothing goes there
        StreamCase{
            "error_with_stdout_full", {"zor", "frobnicate"}, kOutFull, "", kFrobnicateError, 2},
        StreamCase{"not_implemented_with_stdout_full",
                   {"zor", "lock"},
                   kOutFull,
                   "",
                   not_implemented("lock", 4),
                   2},
        // a broken stream that nothing is written to does not matter either
        StreamCase{"version_with_stderr_broken", {"zor", "-V"}, kErrBroken, "zor 0.0.1\n", "", 0},
        StreamCase{"not_implemented_with_stdout_broken",
                   {"zor", "lock"},
                   kOutBroken,
                   "",
                   not_implemented("lock", 4),
                   2},
        // a descriptor closed before start is reopened on /dev/null
        StreamCase{"help_stdout_closed", {"zor", "--help"}, kOutClosed, "", "", 0},
        StreamCase{"version_stdout_closed", {"zor", "-V"}, kOutClosed, "", "", 0},
        StreamCase{"error_stderr_closed", {"zor", "frobnicate"}, kErrClosed, "", "", 2},
        StreamCase{"help_on_missing_stderr_closed", {"zor"}, kErrClosed, "", "", 2},
        StreamCase{"not_implemented_stderr_closed", {"zor", "lock"}, kErrClosed, "", "", 2},
        StreamCase{"both_closed", {"zor", "verdict", "list"}, kBothClosed, "", "", 2},
        // a reader that has gone away: an ordinary write error, never a signal
        StreamCase{"help_broken_pipe", {"zor", "--help"}, kOutBroken, "", "", 1},
        StreamCase{"version_broken_pipe", {"zor", "--version"}, kOutBroken, "", "", 1},
        StreamCase{"error_broken_pipe", {"zor", "frobnicate"}, kErrBroken, "", "", 1},
        StreamCase{"help_on_missing_broken_pipe", {"zor"}, kErrBroken, "", "", 1},
        StreamCase{"not_implemented_broken_pipe", {"zor", "lock"}, kErrBroken, "", "", 1},
        StreamCase{"drop_in_broken_pipe", {"zor", "git-aggregate"}, kErrBroken, "", "", 1},
    };
}

INSTANTIATE_TEST_SUITE_P(Outputs, Streams, ::testing::ValuesIn(outputs()),
                         [](const auto& test_info) { return test_info.param.name; });

// The completion scripts are not checked here; only an error on the way to
// them.
TEST(Completions, UnknownShell) {
    expect_case({"",
                 {"zor", "completions", "nosuch"},
                 "",
                 error_without_usage(
                     "invalid value 'nosuch' for '<SHELL>'\n  [possible values: bash, elvish, "
                     "fish, powershell, zsh]"),
                 2});
}

struct PlainCase {
    std::string name;
    std::string token;  // as given on the command line
    std::string shown;  // as the error must show it
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << describe_argv({c.token}); }

class PlainText : public ::testing::TestWithParam<PlainCase> {};

// `verdict show` has one positional and no subcommands, so an extra token is
// echoed as an unexpected argument with no suggestion and no tip.
TEST_P(PlainText, ErrorEchoesTokenWithoutControls) {
    const PlainCase& c = GetParam();
    expect_case({"",
                 {"zor", "verdict", "show", "1", c.token},
                 "",
                 error_with_usage("unexpected argument '" + c.shown + "' found",
                                  "Usage: zor verdict show [OPTIONS] <ID>"),
                 2});
}

std::vector<PlainCase> sequences() {
    return {
        PlainCase{"csi_colour", "\x1b[31mred\x1b[0m", "red"},
        PlainCase{"csi_with_intermediate", "a\x1b[1 qb", "ab"},
        PlainCase{"c1_csi",
                  "\xc2\x9b"
                  "1mbold",
                  "bold"},
        PlainCase{"osc_bel", "\x1b]0;title\x07x", "x"},
        PlainCase{"osc_st", "\x1b]8;;http://e.x/\x1b\\link\x1b]8;;\x1b\\", "link"},
        PlainCase{"c1_osc_c1_st", "\xc2\x9dtitle\xc2\x9cz", "z"},
        PlainCase{"dcs", "\x1bPq#0\x1b\\y", "y"},
        PlainCase{"apc", "\x1b_hidden\x07w", "w"},
        // a string sequence without terminator loses only its introducer
        PlainCase{"osc_unterminated", "\x1b]0;abc", "0;abc"},
        PlainCase{"other_escape", "\x1b(Bplain", "plain"},
        PlainCase{"keypad_escape", "\x1b=k", "k"},
        // a sequence broken off by another character ends there; that character stays
        PlainCase{"csi_broken_off",
                  "a\x1b[12\xc3\xa9"
                  "b",
                  "a\xc3\xa9"
                  "b"},
        PlainCase{"control_characters",
                  "a\x01"
                  "b\x7f"
                  "c\xc2\x85"
                  "d",
                  "abcd"},
        PlainCase{"tab_kept", "a\tb", "a\tb"},
        PlainCase{"carriage_return_kept", "a\rb", "a\rb"},
        PlainCase{"form_feed_kept", "a\fb", "a\fb"},
        PlainCase{"line_feed_kept", "a\nb", "a\nb"},
    };
}

INSTANTIATE_TEST_SUITE_P(Sequences, PlainText, ::testing::ValuesIn(sequences()),
                         [](const auto& test_info) { return test_info.param.name; });

// The filter reads the whole text, not the token alone: an escape at the end
// of the token takes the quote and blank after it as intermediate bytes and
// the "f" of "found" as its final byte.
TEST(PlainText, EscapeAtEndOfTokenJoinsTheFollowingText) {
    expect_case({"",
                 {"zor", "verdict", "show", "1", "abc\x1b"},
                 "",
                 "error: unexpected argument 'abcound\n\nUsage: zor verdict show [OPTIONS] <ID>\n\n"
                 "For more information, try '--help'.\n",
                 2});
}

TEST(PlainText, UnknownSubcommandWithColourCodes) {
    expect_case({"",
                 {"zor", "\x1b[31mred\x1b[0m"},
                 "",
                 error_with_usage("unrecognized subcommand 'red'", kRootUsage),
                 2});
}

TEST(PlainText, UnterminatedStringKeepsTheRestOfTheText) {
    expect_case({"",
                 {"zor", "\x1b]0;abc"},
                 "",
                 error_with_usage("unrecognized subcommand '0;abc'", kRootUsage),
                 2});
}

}  // namespace
}  // namespace zor_e2e
