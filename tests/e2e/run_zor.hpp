// Runs the built zor binary as a child process with an exact argument vector
// and an empty environment, and collects what it wrote and how it ended.
#pragma once

#include <string>
#include <vector>

namespace zor_e2e {

// Where one of the child's output descriptors points when it starts.
enum class Sink {
    captured,     // a pipe that the runner reads to the end
    dev_full,     // /dev/full: every write fails with ENOSPC
    closed,       // the descriptor is closed before exec
    broken_pipe,  // a pipe whose reading end is closed before the child starts
};

struct RunOptions {
    Sink out = Sink::captured;
    Sink err = Sink::captured;
    // The child's environment, a null-terminated list of "NAME=value"
    // texts; none given: an empty environment.
    const char* const* environment = nullptr;
    // The program to start in place of ZOR_BINARY, for a test that runs zor
    // through another program or runs a tool beside it; none given: zor.
    const char* program = nullptr;
};

struct RunResult {
    std::string out;         // standard output, when captured
    std::string err;         // standard error, when captured
    int status = -1;         // exit status, when the child exited
    int signal = 0;          // the signal that ended the child, else 0
    bool timed_out = false;  // the runner killed a child that did not finish
    std::string failure;     // why the child could not be run at all, else empty
};

// Starts ZOR_BINARY with exactly `argv` as its argument vector: argv[0] is the
// first entry, and an empty list gives the child no arguments at all (argc 0).
// The child starts with the environment of the options (empty by default), standard input on
// /dev/null and the broken-pipe signal at its default action, so that zor itself must ignore it. A
// child that runs longer than a generous limit is killed and reported.
RunResult run_zor(const std::vector<std::string>& argv, RunOptions options = {});

// The argument vector in a readable, escaped form, for failure messages.
std::string describe_argv(const std::vector<std::string>& argv);

}  // namespace zor_e2e
