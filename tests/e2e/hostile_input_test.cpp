// Hostile argument vectors: huge counts, very long tokens and invalid UTF-8
// in every position end with an ordinary answer, never a crash or a hang.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_case.hpp"

namespace zor_e2e {
namespace {

std::vector<std::string> repeated(std::vector<std::string> head, const std::string& token,
                                  std::size_t count, std::vector<std::string> tail) {
    head.reserve(head.size() + count + tail.size());
    for (std::size_t i = 0; i < count; ++i) head.push_back(token);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(HostileInput, HundredThousandVerboseFlagsSaturate) {
    expect_case({"", repeated({"zor"}, "-v", 100000, {"lock"}), "", not_implemented("lock", 4), 2});
}

TEST(HostileInput, ThreeHundredVerboseFlagsSaturate) {
    expect_case({"", repeated({"zor"}, "-v", 300, {"lock"}), "", not_implemented("lock", 4), 2});
}

TEST(HostileInput, HundredThousandVerboseInOneCluster) {
    std::string cluster(100001, 'v');
    cluster[0] = '-';
    expect_case({"", {"zor", cluster, "lock"}, "", not_implemented("lock", 4), 2});
}

TEST(HostileInput, ManyPaths) {
    expect_case({"", repeated({"zor", "lint"}, "a", 50000, {}), "", not_implemented("lint", 9), 2});
}

TEST(HostileInput, ManyPathsNotUtf8) {
    expect_case(
        {"", repeated({"zor", "lint"}, "\xff\xfe", 20000, {}), "", not_implemented("lint", 9), 2});
}

TEST(HostileInput, LongHelpWalk) {
    expect_case({"", repeated({"zor", "help"}, "verdict", 10000, {}), "",
                 error_with_usage("unrecognized subcommand 'verdict'",
                                  "Usage: zor verdict [OPTIONS] <COMMAND>"),
                 2});
}

TEST(HostileInput, VeryLongSubcommandName) {
    std::string name(100000, 'a');
    expect_case({"",
                 {"zor", name},
                 "",
                 error_with_usage("unrecognized subcommand '" + name + "'", kRootUsage),
                 2});
}

TEST(HostileInput, VeryLongOptionName) {
    std::string name = "--" + std::string(100000, 'x');
    expect_case({"",
                 {"zor", name},
                 "",
                 error_with_usage("unexpected argument '" + name + "' found", kRootUsage),
                 2});
}

TEST(HostileInput, VeryLongValue) {
    std::string value(100000, 'y');
    expect_case({"",
                 {"zor", "dashboard", "--format", value},
                 "",
                 error_without_usage(
                     "invalid value '" + value +
                     "' for '--format <FORMAT>'\n  [possible values: table, tui, markdown]"),
                 2});
}

TEST(HostileInput, VeryLongNumber) {
    std::string digits(100000, '9');
    expect_case({"",
                 {"zor", "-j", digits, "lock"},
                 "",
                 error_without_usage("invalid value '" + digits +
                                     "' for '--jobs <N>': number too large to fit in target type"),
                 2});
}

TEST(HostileInput, VeryLongAcceptedText) {
    expect_case({"",
                 {"zor", "verdict", "add", std::string(100000, '4'), "--kind", "superseded",
                  "--reason", std::string(100000, 'r')},
                 "",
                 not_implemented("verdict", 7),
                 2});
}

TEST(HostileInput, EmptyTokenAfterSubcommand) {
    expect_case({"",
                 {"zor", "lock", ""},
                 "",
                 error_with_usage("unexpected argument '' found", "Usage: zor lock [OPTIONS]"),
                 2});
}

TEST(HostileInput, LoneDashAtRoot) {
    expect_case(
        {"", {"zor", "-"}, "", error_with_usage("unrecognized subcommand '-'", kRootUsage), 2});
}

TEST(HostileInput, TruncatedSequenceInCluster) {
    // the truncated three-byte sequence is one invalid sequence, shown as one U+FFFD
    expect_case({"",
                 {"zor", "-v\xe2\x82"},
                 "",
                 error_with_usage("unexpected argument '-\xEF\xBF\xBD' found", kRootUsage),
                 2});
    expect_case({"",
                 {"zor", "-\xc3"},
                 "",
                 error_with_usage("unexpected argument '-\xEF\xBF\xBD' found", kRootUsage),
                 2});
}

TEST(HostileInput, InvalidUtf8InTextValue) {
    expect_case(
        {"",
         {"zor", "verdict", "add", "42", "--kind", "superseded", "--reason", "\xff"},
         "",
         error_with_usage("invalid UTF-8 was detected in one or more arguments",
                          "Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>"),
         2});
}

// Option names that are not UTF-8 are unknown options; only the start of the
// text is fixed here, since whether a similar name is offered for them is not.
struct PrefixCase {
    std::string name;
    std::vector<std::string> argv;
    std::string err_prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << describe_argv(c.argv); }

class InvalidOptionName : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(InvalidOptionName, IsAnUnknownArgument) {
    const PrefixCase& c = GetParam();
    SCOPED_TRACE("argv: " + describe_argv(c.argv));
    RunResult result = run_zor(c.argv);
    expect_clean_exit(result, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, c.err_prefix.size()), c.err_prefix);
    EXPECT_EQ(result.err.substr(result.err.size() < 38 ? 0 : result.err.size() - 38),
              "\n\nFor more information, try '--help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, InvalidOptionName,
    ::testing::Values(PrefixCase{"inside_name",
                                 {"zor", "--off\xffline", "lock"},
                                 "error: unexpected argument '--off\xEF\xBF\xBDline' found\n"},
                      PrefixCase{"with_value",
                                 {"zor", "--\xff=\xfe"},
                                 "error: unexpected argument '--\xEF\xBF\xBD' found\n"},
                      PrefixCase{"in_subcommand",
                                 {"zor", "lock", "--\xc3\x28"},
                                 "error: unexpected argument '--\xEF\xBF\xBD(' found\n"},
                      PrefixCase{"surrogate_half",
                                 {"zor", "lint", "--\xed\xa0\x80"},
                                 "error: unexpected argument '--"}),
    [](const auto& test_info) { return test_info.param.name; });

}  // namespace
}  // namespace zor_e2e
