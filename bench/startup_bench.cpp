// Whole runs of the built zor against a trivial program built the same way.
// Per command line, N runs of zor alternate with N runs of the trivial
// program (output sent to /dev/null), so that both meet the same machine
// state; it prints the median wall time of each and their ratio.
//
// Usage: startup_bench [RUNS] [ZOR] [TRIVIAL]; the programs default to
// `zor` and `trivial` beside this program.
#include <algorithm>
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
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    char* no_environment[] = {nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), no_environment) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double run_us(const std::vector<std::string>& args, int& status,
              posix_spawn_file_actions_t* actions) {
    const auto start = Clock::now();
    status = run_once(args, actions);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Timing {
    double program_us;
    double trivial_us;
    int status;
};

// Median wall times of the program and of the trivial program over
// alternating runs, and the status of the program's last run.
Timing alternating_medians(const std::vector<std::string>& args, const std::string& trivial,
                           int runs, posix_spawn_file_actions_t* actions) {
    int status = 0;
    int trivial_status = 0;
    run_us(args, status, actions);  // warm the page cache
    run_us({trivial}, trivial_status, actions);
    std::vector<double> program;
    std::vector<double> baseline;
    for (int i = 0; i < runs; ++i) {
        program.push_back(run_us(args, status, actions));
        baseline.push_back(run_us({trivial}, trivial_status, actions));
    }
    return {median(program), median(baseline), trivial_status < 0 ? -1 : status};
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
        {zor},
        {zor, "lock"},
        {zor, "-V"},
        {zor, "--help"},
        {zor, "verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
        {zor, "statu"},
        {zor, "git-aggregate", "show-all-prs", "-j", "4", "--log-level", "DEBUG"},
        {zor, "completions", "bash"},
        {zor, "completions", "elvish"},
        {zor, "completions", "fish"},
        {zor, "completions", "powershell"},
        {zor, "completions", "zsh"},
    };

    std::printf("%d alternating runs each; median wall time of zor and of the trivial program\n",
                runs);
    for (const auto& line : lines) {
        const Timing timing = alternating_medians(line, trivial, runs, &actions);
        std::string shown = "zor";
        for (std::size_t i = 1; i < line.size(); ++i) shown += " " + line[i];
        if (timing.status < 0) {
            std::printf("%-60s could not be run\n", shown.c_str());
            continue;
        }
        std::printf("%-60s %8.1f us  trivial %8.1f us  ratio %.2f  (status %d)\n", shown.c_str(),
                    timing.program_us, timing.trivial_us, timing.program_us / timing.trivial_us,
                    timing.status);
    }
    posix_spawn_file_actions_destroy(&actions);
    return 0;
}
