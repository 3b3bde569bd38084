// Hostile argument vectors: huge counts, the longest tokens the kernel
// passes, deep help walks, every byte value and invalid UTF-8 in every
// position end with an ordinary answer, never a crash or a hang.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_case.hpp"
#include "zor_tree.hpp"

namespace zor_e2e {
namespace {

std::vector<std::string> repeated(std::vector<std::string> head, const std::string& token,
                                  std::size_t count, std::vector<std::string> tail) {
    head.reserve(head.size() + count + tail.size());
    for (std::size_t i = 0; i < count; ++i) head.push_back(token);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The not-implemented line of a top-level command, with its roadmap phase
// from the expected tree.
std::string answer_of(std::string_view command) {
    return not_implemented(command, zor_tree::at({command}).phase.value_or(-1));
}

constexpr std::string_view kFormatValues = "\n  [possible values: table, tui, markdown]";
constexpr std::string_view kVerdictAddUsage =
    "Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>";
constexpr std::string_view kHelpUsage = "Usage: zor help [COMMAND]...";
constexpr std::string_view kInvalidUtf8 = "invalid UTF-8 was detected in one or more arguments";

TEST(HostileInput, HundredThousandVerboseFlagsSaturate) {
    expect_case({"", repeated({"zor"}, "-v", 100000, {"lock"}), "", answer_of("lock"), 2});
}

TEST(HostileInput, ThreeHundredVerboseFlagsSaturate) {
    expect_case({"", repeated({"zor"}, "-v", 300, {"lock"}), "", answer_of("lock"), 2});
}

TEST(HostileInput, HundredThousandVerboseInOneCluster) {
    std::string cluster(100001, 'v');
    cluster[0] = '-';
    expect_case({"", {"zor", cluster, "lock"}, "", answer_of("lock"), 2});
}

TEST(HostileInput, ManyPaths) {
    expect_case({"", repeated({"zor", "lint"}, "a", 50000, {}), "", answer_of("lint"), 2});
}

TEST(HostileInput, ManyPathsNotUtf8) {
    expect_case({"", repeated({"zor", "lint"}, "\xff\xfe", 20000, {}), "", answer_of("lint"), 2});
}

// The longest single argument that execve(2) takes: 128 KiB with its NUL.
constexpr std::size_t kLongestArgument = 128 * 1024 - 1;

const std::string kLongName(kLongestArgument, 'a');
const std::string kLongOption = "--" + std::string(kLongestArgument - 2, 'x');
const std::string kLongValue(kLongestArgument, 'y');
const std::string kLongDigits(kLongestArgument, '9');

class LongestArgument : public ::testing::TestWithParam<Case> {};

TEST_P(LongestArgument, IsAnsweredInFull) { expect_case(GetParam()); }

std::vector<Case> longest_argument_cases() {
    return {
        Case{"unknown_subcommand",
             {"zor", kLongName},
             "",
             error_with_usage("unrecognized subcommand '" + kLongName + "'", kRootUsage),
             2},
        Case{"unknown_option",
             {"zor", kLongOption},
             "",
             error_with_usage("unexpected argument '" + kLongOption + "' found", kRootUsage),
             2},
        Case{"value_of_a_list",
             {"zor", "dashboard", "--format", kLongValue},
             "",
             error_without_usage("invalid value '" + kLongValue + "' for '--format <FORMAT>'" +
                                 std::string(kFormatValues)),
             2},
        Case{"number",
             {"zor", "-j", kLongDigits, "lock"},
             "",
             error_without_usage("invalid value '" + kLongDigits +
                                 "' for '--jobs <N>': number too large to fit in target type"),
             2},
        Case{"accepted_texts",
             {"zor", "verdict", "add", kLongDigits, "--kind", "superseded", "--reason", kLongValue},
             "",
             answer_of("verdict"),
             2}};
}

INSTANTIATE_TEST_SUITE_P(Kernel, LongestArgument, ::testing::ValuesIn(longest_argument_cases()),
                         CaseName{});

// Walks of the help subcommand that go on after the deepest page: the walk
// stops at the first name the command reached does not have.
class DeepHelpWalk : public ::testing::TestWithParam<Case> {};

TEST_P(DeepHelpWalk, StopsAtTheFirstUnknownName) { expect_case(GetParam()); }

std::vector<Case> deep_walk_cases() {
    return {Case{"help_help_help",
                 {"zor", "help", "help", "help"},
                 "",
                 error_with_usage("unrecognized subcommand 'help'", kHelpUsage),
                 2},
            Case{"fifty_thousand_helps", repeated({"zor"}, "help", 50000, {}), "",
                 error_with_usage("unrecognized subcommand 'help'", kHelpUsage), 2},
            Case{"nested_list", repeated({"zor", "help", "port"}, "help", 50000, {}), "",
                 error_with_usage("unrecognized subcommand 'help'",
                                  "Usage: zor port help [COMMAND]..."),
                 2},
            Case{"repeated_name", repeated({"zor", "help"}, "verdict", 10000, {}), "",
                 error_with_usage("unrecognized subcommand 'verdict'",
                                  "Usage: zor verdict [OPTIONS] <COMMAND>"),
                 2},
            Case{"found_below_the_root", repeated({"zor", "verdict"}, "help", 50000, {}), "",
                 error_with_usage("unrecognized subcommand 'help'",
                                  "Usage: zor verdict help [COMMAND]..."),
                 2}};
}

INSTANTIATE_TEST_SUITE_P(Walks, DeepHelpWalk, ::testing::ValuesIn(deep_walk_cases()), CaseName{});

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
    expect_case({"",
                 {"zor", "verdict", "add", "42", "--kind", "superseded", "--reason", "\xff"},
                 "",
                 error_with_usage(kInvalidUtf8, kVerdictAddUsage),
                 2});
}

// Every byte value from 0x01 to 0xFF inside a name or a value: the token is
// "zz", the byte, "zz", so that no name of zor is similar to it.
std::string with_byte(unsigned char byte) {
    return "zz" + std::string(1, static_cast<char>(byte)) + "zz";
}

// The token as an error shows it: not UTF-8 as U+FFFD, then made plain.
// Tab, line feed, form feed and carriage return stay; other controls go; ESC
// goes together with the "z" after it, the final byte of its sequence.
std::string shown(unsigned char byte) {
    if (byte >= 0x80) return "zz\xEF\xBF\xBDzz";
    if (byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r') return with_byte(byte);
    if (byte == 0x1B) return "zzz";
    if (byte < 0x20 || byte == 0x7F) return "zzzz";
    return with_byte(byte);
}

bool is_utf8(unsigned char byte) { return byte < 0x80; }

struct ByteCase {
    std::string name;
    // The argument vector and the case expected for a byte.
    Case (*make)(unsigned char byte);
};

void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

const ByteCase kByteCases[] = {
    {"program_name",
     [](unsigned char byte) {
         // the last path component is the name; one that is not UTF-8 gives "zor"
         const std::string name = byte == '/' ? "zz" : is_utf8(byte) ? shown(byte) : "zor";
         return Case{"",
                     {with_byte(byte), "frobnicate"},
                     "",
                     error_with_usage("unrecognized subcommand 'frobnicate'",
                                      "Usage: " + name + " [OPTIONS] <COMMAND>"),
                     2};
     }},
    {"subcommand_name",
     [](unsigned char byte) {
         return Case{"",
                     {"zor", with_byte(byte)},
                     "",
                     error_with_usage("unrecognized subcommand '" + shown(byte) + "'", kRootUsage),
                     2};
     }},
    {"option_name",
     [](unsigned char byte) {
         // an equal sign ends the name and attaches a value
         const std::string option = byte == '=' ? "--zz" : "--" + shown(byte);
         return Case{"",
                     {"zor", "--" + with_byte(byte)},
                     "",
                     error_with_usage("unexpected argument '" + option + "' found", kRootUsage),
                     2};
     }},
    {"text_value",
     [](unsigned char byte) {
         Case c{
             "",
             {"zor", "verdict", "add", "42", "--kind", "superseded", "--reason", with_byte(byte)},
             "",
             answer_of("verdict"),
             2};
         if (!is_utf8(byte)) {
             c.err = error_with_usage(kInvalidUtf8, kVerdictAddUsage);
         }
         return c;
     }},
    {"path_value",
     [](unsigned char byte) {
         return Case{"", {"zor", "-c", with_byte(byte), "lock"}, "", answer_of("lock"), 2};
     }},
    {"number_value",
     [](unsigned char byte) {
         return Case{"",
                     {"zor", "-j", with_byte(byte), "lock"},
                     "",
                     is_utf8(byte)
                         ? error_without_usage("invalid value '" + shown(byte) +
                                               "' for '--jobs <N>': invalid digit found in string")
                         : error_with_usage(kInvalidUtf8, kRootUsage),
                     2};
     }},
    {"list_value",
     [](unsigned char byte) {
         return Case{"",
                     {"zor", "dashboard", "--format", with_byte(byte)},
                     "",
                     error_without_usage("invalid value '" + shown(byte) +
                                         "' for '--format <FORMAT>'" + std::string(kFormatValues)),
                     2};
     }},
};

class EveryByte : public ::testing::TestWithParam<ByteCase> {};

TEST_P(EveryByte, IsAnsweredByTheRules) {
    for (unsigned byte = 0x01; byte <= 0xFF; ++byte) {
        SCOPED_TRACE("byte " + std::to_string(byte));
        expect_case(GetParam().make(static_cast<unsigned char>(byte)));
    }
}

INSTANTIATE_TEST_SUITE_P(Inside, EveryByte, ::testing::ValuesIn(kByteCases),
                         [](const auto& test_info) { return test_info.param.name; });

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

std::vector<PrefixCase> invalid_option_name_cases() {
    return {
        PrefixCase{"inside_name",
                   {"zor", "--off\xffline", "lock"},
                   "error: unexpected argument '--off\xEF\xBF\xBDline' found\n"},
        PrefixCase{"with_value",
                   {"zor", "--\xff=\xfe"},
                   "error: unexpected argument '--\xEF\xBF\xBD' found\n"},
        PrefixCase{"in_subcommand",
                   {"zor", "lock", "--\xc3\x28"},
                   "error: unexpected argument '--\xEF\xBF\xBD(' found\n"},
        PrefixCase{
            "surrogate_half", {"zor", "lint", "--\xed\xa0\x80"}, "error: unexpected argument '--"}};
}

INSTANTIATE_TEST_SUITE_P(Names, InvalidOptionName, ::testing::ValuesIn(invalid_option_name_cases()),
                         [](const auto& test_info) { return test_info.param.name; });

}  // namespace
}  // namespace zor_e2e
