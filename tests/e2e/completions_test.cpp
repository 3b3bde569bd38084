// `zor completions <shell>` as a whole run: the script that the generators
// make reaches standard output unchanged whatever the program was started as
// and whatever the environment holds, and a failed write stops the run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "completions_road.hpp"
#include "e2e_case.hpp"

namespace zor_e2e {
namespace {

// The label serves twice, as the argument after `completions` and as the suffix of the test name,
// so it must be a word that GoogleTest accepts in names.
struct ShellCase {
    std::string label;  // the shell's name on the command line
    zor::CompletionShell shell;
};

std::vector<ShellCase> shells() {
    return {
        {"bash", zor::CompletionShell::bash}, {"elvish", zor::CompletionShell::elvish},
        {"fish", zor::CompletionShell::fish}, {"powershell", zor::CompletionShell::powershell},
        {"zsh", zor::CompletionShell::zsh},
    };
}

// Joins the generator's pieces in order, inside the test process. The tests therefore check that
// the program passes the script on unchanged, not that the script itself is right.
std::string generated_script(zor::CompletionShell shell) {
    std::string script;
    for (const std::string& text : zor::completion_script(shell, zor::completion_tree()))
        script.append(text);
    return script;
}

// Settings for terminal type, width, language, shell and colour that could tempt a program to
// alter its output. The closing nullptr ends the array, as for any environment block.
const char* const kBusyEnvironment[] = {
    "TERM=xterm-256color", "COLUMNS=40", "LANG=de_DE.UTF-8", "SHELL=/bin/zsh", "CLICOLOR_FORCE=1",
    "HOME=/nonexistent",   nullptr,
};

struct StartCase {
    std::string label;
    std::string program;
    const char* const* environment;
};

// The program texts are only what zor sees as argv[0]; ".." or an empty text could not be started
// as a file.
const StartCase kStarts[] = {
    {"plain_name", "zor", nullptr},
    {"other_name", "/usr/local/bin/zx", nullptr},
    {"dot_dot", "..", nullptr},
    {"not_utf8", "/tmp/\xff\xfe", nullptr},
    {"empty", "", nullptr},
    {"trailing_slash", "a/zy/", nullptr},
    {"busy_environment", "zor", kBusyEnvironment},
};

class CompletionsRun : public ::testing::TestWithParam<ShellCase> {};

TEST_P(CompletionsRun, ScriptIsTheSameUnderEveryStart) {
    const std::string expected = generated_script(GetParam().shell);
    // Without this stop, an empty script would equal an empty output and the comparison below
    // would pass for nothing.
    ASSERT_FALSE(expected.empty());
    for (const StartCase& start : kStarts) {
        SCOPED_TRACE(start.label);
        RunOptions options;
        options.environment = start.environment;
        const RunResult result = run_zor({start.program, "completions", GetParam().label}, options);
        expect_clean_exit(result, 0);
        // Compared as a bool, so a mismatch prints this one sentence instead of two whole scripts.
        EXPECT_TRUE(result.out == expected) << "standard output differs from the generated script";
        EXPECT_EQ(result.err, "");
    }
}

struct FailureCase {
    std::string label;
    Sink out;
    std::string err;
    int status;
};

TEST_P(CompletionsRun, WriteFailuresStopWithTheReport) {
    // A gone reader and a full device end with the report and status 101, but a descriptor closed
    // from the start counts as success: no report and status 0.
    const FailureCase cases[] = {
        {"reader_gone", Sink::broken_pipe,
         "zor: internal error: failed to write completion file: Broken pipe\n", 101},
        {"device_full", Sink::dev_full,
         "zor: internal error: failed to write completion file: No space left on device\n", 101},
        {"closed_descriptor", Sink::closed, "", 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Only standard output gets the failing sink; standard error stays captured so that the
        // report can be compared.
        const RunResult result =
            run_zor({"zor", "completions", GetParam().label}, RunOptions{c.out, Sink::captured});
        expect_clean_exit(result, c.status);
        EXPECT_EQ(result.err, c.err);
    }
}

INSTANTIATE_TEST_SUITE_P(Shells, CompletionsRun, ::testing::ValuesIn(shells()),
                         [](const auto& test_info) { return test_info.param.label; });

}  // namespace
}  // namespace zor_e2e
