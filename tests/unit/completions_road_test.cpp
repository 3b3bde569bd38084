// The completions road through the entry function: which texts reach
// standard output, in how many writes, and what a failed write gives.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "completions_road.hpp"
#include "entry.hpp"
#include "streams.hpp"

namespace {

// Every write call the streams make, by descriptor, and the failure to give
// instead of writing at one call. A plain function pointer stands for
// write(2), so the record is kept here.
struct WriteLog {
    std::vector<std::string> out;
    std::string err;
    std::size_t fail_at = 0;  // 1-based write on descriptor 1 that fails; 0: none
    int fail_errno = 0;
};

WriteLog* log_in_use = nullptr;

ssize_t logged_write(int fd, const void* bytes, std::size_t count) {
    const std::string_view text(static_cast<const char*>(bytes), count);
    if (fd == 2) {
        log_in_use->err.append(text);
        return static_cast<ssize_t>(count);
    }
    if (log_in_use->out.size() + 1 == log_in_use->fail_at) {
        log_in_use->out.emplace_back();  // the attempt counts as a write
        errno = log_in_use->fail_errno;
        return -1;
    }
    log_in_use->out.emplace_back(text);
    return static_cast<ssize_t>(count);
}

struct RoadRun {
    WriteLog log;
    zor::ExitStatus status = 0;
};

RoadRun run_completions(std::string_view shell, std::size_t fail_at = 0, int fail_errno = 0) {
    RoadRun run;
    run.log.fail_at = fail_at;
    run.log.fail_errno = fail_errno;
    log_in_use = &run.log;
    zor::OutStream out(1, zor::OutStream::Buffering::line, logged_write);
    zor::OutStream err(2, zor::OutStream::Buffering::none, logged_write);
    const std::string shell_text(shell);
    const char* argv[] = {"/usr/bin/zx", "completions", shell_text.c_str()};
    run.status = zor::run(argv, zor::Streams{out, err});
    (void)out.flush();
    log_in_use = nullptr;
    return run;
}

std::vector<std::string> expected_texts(zor::CompletionShell shell) {
    return zor::completion_script(shell, zor::completion_tree());
}

struct ShellCase {
    std::string label;  // the shell's name on the command line
    zor::CompletionShell shell;
    std::size_t texts;  // the texts written one after the other
};

std::vector<ShellCase> shells() {
    return {
        {"bash", zor::CompletionShell::bash, 1},
        {"elvish", zor::CompletionShell::elvish, 1},
        {"fish", zor::CompletionShell::fish, 2},
        {"powershell", zor::CompletionShell::powershell, 1},
        {"zsh", zor::CompletionShell::zsh, 1},
    };
}

class CompletionsRoad : public ::testing::TestWithParam<ShellCase> {};

TEST_P(CompletionsRoad, EachScriptTextGoesOutInOneWrite) {
    const ShellCase& c = GetParam();
    const RoadRun run = run_completions(c.label);
    const std::vector<std::string> texts = expected_texts(c.shell);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.log.err, "");
    EXPECT_EQ(run.log.out, texts);
    EXPECT_EQ(texts.size(), c.texts);
    for (const std::string& text : texts) EXPECT_TRUE(text.ends_with("\n"));
}

// The run was started as /usr/bin/zx.
TEST_P(CompletionsRoad, TheProgramNameDoesNotReachTheScript) {
    for (const std::string& text : run_completions(GetParam().label).log.out)
        EXPECT_EQ(text.find("zx"), std::string::npos);
}

constexpr std::string_view broken_pipe_report =
    "zor: internal error: failed to write completion file: Broken pipe\n";

TEST_P(CompletionsRoad, FailedWriteStopsTheRun) {
    const RoadRun run = run_completions(GetParam().label, 1, EPIPE);
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.log.err, broken_pipe_report);
    // A fish preamble that fails is not followed by the body.
    EXPECT_EQ(run.log.out.size(), 1u);
}

TEST_P(CompletionsRoad, ClosedStandardOutputCountsAsWritten) {
    const RoadRun run = run_completions(GetParam().label, 1, EBADF);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.log.err, "");
}

INSTANTIATE_TEST_SUITE_P(Shells, CompletionsRoad, ::testing::ValuesIn(shells()),
                         [](const auto& test_info) { return test_info.param.label; });

TEST(CompletionsRoadFish, FailedBodyWriteStopsTheRun) {
    const RoadRun run = run_completions("fish", 2, EIO);
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.log.err,
              "zor: internal error: failed to write completion file: Input/output error\n");
    ASSERT_EQ(run.log.out.size(), 2u);
    EXPECT_EQ(run.log.out.front(), expected_texts(zor::CompletionShell::fish).front());
}

}  // namespace
