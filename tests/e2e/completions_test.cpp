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

struct Shell {
    std::string_view name;
    zor::CompletionShell shell;
};

constexpr Shell kShells[] = {
    {"bash", zor::CompletionShell::bash}, {"elvish", zor::CompletionShell::elvish},
    {"fish", zor::CompletionShell::fish}, {"powershell", zor::CompletionShell::powershell},
    {"zsh", zor::CompletionShell::zsh},
};

std::string generated_script(zor::CompletionShell shell) {
    std::string script;
    for (const std::string& text : zor::completion_script(shell, zor::completion_tree()))
        script.append(text);
    return script;
}

const char* const kBusyEnvironment[] = {
    "TERM=xterm-256color", "COLUMNS=40", "LANG=de_DE.UTF-8", "SHELL=/bin/zsh", "CLICOLOR_FORCE=1",
    "HOME=/nonexistent",   nullptr,
};

struct StartCase {
    std::string label;
    std::string program;
    const char* const* environment;
};

const StartCase kStarts[] = {
    {"plain name", "zor", nullptr},
    {"other name", "/usr/local/bin/zx", nullptr},
    {"dot dot", "..", nullptr},
    {"not UTF-8", "/tmp/\xff\xfe", nullptr},
    {"empty", "", nullptr},
    {"trailing slash", "a/zy/", nullptr},
    {"busy environment", "zor", kBusyEnvironment},
};

TEST(CompletionsRun, ScriptIsTheSameUnderEveryStart) {
    for (const Shell& shell : kShells) {
        const std::string expected = generated_script(shell.shell);
        ASSERT_FALSE(expected.empty()) << shell.name;
        for (const StartCase& start : kStarts) {
            SCOPED_TRACE(std::string(shell.name) + ", " + start.label);
            RunOptions options;
            options.environment = start.environment;
            const RunResult result =
                run_zor({start.program, "completions", std::string(shell.name)}, options);
            expect_clean_exit(result, 0);
            EXPECT_TRUE(result.out == expected)
                << "standard output differs from the generated script";
            EXPECT_EQ(result.err, "");
        }
    }
}

struct FailureCase {
    std::string label;
    Sink out;
    std::string err;
    int status;
};

TEST(CompletionsRun, WriteFailuresStopWithTheReport) {
    const FailureCase cases[] = {
        {"reader gone", Sink::broken_pipe,
         "zor: internal error: failed to write completion file: Broken pipe\n", 101},
        {"device full", Sink::dev_full,
         "zor: internal error: failed to write completion file: No space left on device\n", 101},
        {"closed descriptor", Sink::closed, "", 0},
    };
    for (const Shell& shell : kShells) {
        for (const FailureCase& c : cases) {
            SCOPED_TRACE(std::string(shell.name) + ", " + c.label);
            const RunResult result = run_zor({"zor", "completions", std::string(shell.name)},
                                             RunOptions{c.out, Sink::captured});
            expect_clean_exit(result, c.status);
            EXPECT_EQ(result.err, c.err);
        }
    }
}

}  // namespace
}  // namespace zor_e2e
