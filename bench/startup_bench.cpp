// Whole runs of the built zor against a trivial program built the same way:
// the mean wall time per run over N spawned runs, output sent to /dev/null.
//
// Usage: startup_bench [RUNS] [ZOR] [TRIVIAL]; the programs default to
// `zor` and `trivial` beside this program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string sibling(const char* self, const char* name) {
    const std::string path = self;
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + name;
}

// Runs the program once with stdout and stderr on /dev/null; gives its status.
int run_once(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    char* no_environment[] = {nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), no_environment) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Mean wall time of one run in microseconds, and the status of the last run.
double mean_run_us(const std::vector<std::string>& args, int runs, int& status,
                   posix_spawn_file_actions_t* actions) {
    status = run_once(args, actions);  // warm the page cache
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) status = run_once(args, actions);
    const auto stop = Clock::now();
    return std::chrono::duration<double, std::micro>(stop - start).count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 500;
    const std::string zor = argc > 2 ? argv[2] : sibling(argv[0], "zor");
    const std::string trivial = argc > 3 ? argv[3] : sibling(argv[0], "trivial");
    if (runs <= 0) {
        std::fprintf(stderr, "startup_bench: RUNS must be a positive number\n");
        return 2;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::vector<std::vector<std::string>> lines = {
        {trivial},
        {zor, "lock"},
        {zor, "-V"},
        {zor, "--help"},
        {zor, "verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
        {zor, "statu"},
        {zor, "git-aggregate", "show-all-prs", "-j", "4", "--log-level", "DEBUG"},
    };

    std::printf("%d runs each\n", runs);
    double baseline = 0;
    for (const auto& line : lines) {
        int status = 0;
        const double us = mean_run_us(line, runs, status, &actions);
        if (&line == &lines.front()) baseline = us;
        std::string shown = line.front() == trivial ? "trivial" : "zor";
        for (std::size_t i = 1; i < line.size(); ++i) shown += " " + line[i];
        if (status < 0) {
            std::printf("%-60s could not be run\n", shown.c_str());
            continue;
        }
        std::printf("%-60s %8.1f us/run  (+%.1f us, status %d)\n", shown.c_str(), us, us - baseline,
                    status);
    }
    posix_spawn_file_actions_destroy(&actions);
    return 0;
}
