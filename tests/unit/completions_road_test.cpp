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
    std::string_view name;
    zor::CompletionShell shell;
};

const ShellCase shells[] = {
    {"bash", zor::CompletionShell::bash}, {"elvish", zor::CompletionShell::elvish},
    {"fish", zor::CompletionShell::fish}, {"powershell", zor::CompletionShell::powershell},
    {"zsh", zor::CompletionShell::zsh},
};

TEST(CompletionsRoad, EachScriptTextGoesOutInOneWrite) {
    for (const ShellCase& c : shells) {
        const RoadRun run = run_completions(c.name);
        const std::vector<std::string> texts = expected_texts(c.shell);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.log.err, "") << c.name;
        EXPECT_EQ(run.log.out, texts) << c.name;
        EXPECT_EQ(texts.size(), c.shell == zor::CompletionShell::fish ? 2u : 1u) << c.name;
        for (const std::string& text : texts) EXPECT_TRUE(text.ends_with("\n")) << c.name;
    }
}

TEST(CompletionsRoad, TheProgramNameDoesNotReachTheScript) {
    for (const ShellCase& c : shells) {
        for (const std::string& text : expected_texts(c.shell))
            EXPECT_EQ(text.find("zx"), std::string::npos) << c.name;
    }
}

constexpr std::string_view broken_pipe_report =
    "zor: internal error: failed to write completion file: Broken pipe\n";

TEST(CompletionsRoad, FailedWriteStopsTheRun) {
    for (const ShellCase& c : shells) {
        const RoadRun run = run_completions(c.name, 1, EPIPE);
        EXPECT_EQ(run.status, 101) << c.name;
        EXPECT_EQ(run.log.err, broken_pipe_report) << c.name;
        // A fish preamble that fails is not followed by the body.
        EXPECT_EQ(run.log.out.size(), 1u) << c.name;
    }
}

TEST(CompletionsRoad, FailedFishBodyWriteStopsTheRun) {
    const RoadRun run = run_completions("fish", 2, EIO);
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.log.err,
              "zor: internal error: failed to write completion file: Input/output error\n");
    ASSERT_EQ(run.log.out.size(), 2u);
    EXPECT_EQ(run.log.out[0], expected_texts(zor::CompletionShell::fish)[0]);
}

TEST(CompletionsRoad, ClosedStandardOutputCountsAsWritten) {
    for (const ShellCase& c : shells) {
        const RoadRun run = run_completions(c.name, 1, EBADF);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.log.err, "") << c.name;
    }
}

}  // namespace
