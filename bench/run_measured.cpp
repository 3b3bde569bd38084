// Runs one program for the start-up benchmark and reports how the run went.
//
// A spawned program starts inside its parent's memory until it executes,
// and the kernel carries the parent's peak resident memory into the
// program's own figure. The benchmark is large, so its programs are started
// from this small one instead: what it reports is the program's own peak.
//
// Usage: run_measured PROGRAM [ARG...]; the program gets no environment and
// this process's standard streams. On descriptor 3 it writes one line: the
// wall time in microseconds, the minor page faults, the peak resident memory
// in KiB and the exit status (-1 when the program could not be run or was
// killed).
#include <cerrno>
#include <charconv>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int report_fd = 3;

long microseconds_between(const timespec& start, const timespec& stop) {
    return (stop.tv_sec - start.tv_sec) * 1'000'000L + (stop.tv_nsec - start.tv_nsec) / 1'000L;
}

// Appends the number and a blank.
char* put(char* at, char* end, long value) {
    at = std::to_chars(at, end, value).ptr;
    *at++ = ' ';
    return at;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    // The report stays with this process; the program does not inherit it.
    (void)fcntl(report_fd, F_SETFD, FD_CLOEXEC);
    char* no_environment[] = {nullptr};
    timespec start{};
    timespec stop{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    long exit_status = -1;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, no_environment) == 0) {
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) exit_status = WEXITSTATUS(status);
    }
    clock_gettime(CLOCK_MONOTONIC, &stop);
    char line[128];
    char* at = line;
    char* const end = line + sizeof line;
    at = put(at, end, microseconds_between(start, stop));
    at = put(at, end, usage.ru_minflt);
    at = put(at, end, usage.ru_maxrss);
    at = std::to_chars(at, end, exit_status).ptr;
    *at++ = '\n';
    return write(report_fd, line, static_cast<std::size_t>(at - line)) < 0 ? 1 : 0;
}
