// Whole runs of the built zor against a trivial program built the same way,
// for each road of the table below. Runs by hand, never in CI.
//
// Per road, RUNS runs of zor alternate with RUNS runs of the trivial program
// (same arguments, empty environment, output on /dev/null), so that both meet
// the same machine state; each is started and measured by the small program
// `run_measured` beside this one, so that its peak memory is its own. It prints the median wall
// time of each and their ratio, and the median minor page faults and peak resident memory of each.
// Where valgrind is on the PATH, it then counts the instructions of one run
// of each under callgrind: zor's, the trivial program's, zor's own (the
// difference) and, for a completion script, zor's own per byte of the script.
// Each figure is printed beside the limit it is held to, marked met or not.
// The instruction limits are those of the gate.instructions tests
// (cmake/instructions.cmake), which hold them in CI.
//
// Usage: startup_bench [RUNS] [FILTER] [ZOR] [TRIVIAL]
//   RUNS     runs of each program per road (default 300);
//   FILTER   only the roads whose command line contains it (default: all);
//   ZOR, TRIVIAL  the programs (default: `zor` and `trivial` beside this one).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Args = std::vector<std::string>;

// A command line of zor and the limits it is held to.
struct Road {
    Args args;                  // after the program name
    double max_ratio;           // median wall time against the trivial program
    long max_own_instructions;  // zor's minus the trivial program's; 0: none
    bool script;                // a completion script: instructions per byte are held
};

constexpr long max_extra_faults = 20;    // minor page faults above the trivial program's
constexpr long max_extra_rss_kib = 512;  // peak resident memory above the trivial program's
// A completion script is written once per install or per shell start.
constexpr double max_instructions_per_byte = 25;

const std::vector<Road> roads = {
    {{"-V"}, 1.15, 25'000, false},
    {{"lock"}, 1.15, 60'000, false},
    {{"lock", "-h"}, 1.15, 60'000, false},
    {{"statu"}, 1.15, 60'000, false},
    {{"verdict", "add", "42", "--kind", "superseded", "--reason", "dup"}, 1.15, 60'000, false},
    {{"--help"}, 1.15, 120'000, false},
    {{}, 1.15, 0, false},
    {{"git-aggregate", "--help"}, 1.15, 0, false},
    {{"completions", "bash"}, 3, 0, true},
    {{"completions", "elvish"}, 3, 0, true},
    {{"completions", "fish"}, 3, 0, true},
    {{"completions", "powershell"}, 3, 0, true},
    {{"completions", "zsh"}, 3, 0, true},
};

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

std::string shown(const Road& road) {
    std::string line = "zor";
    for (const std::string& arg : road.args) line += " " + arg;
    return line;
}

std::string sibling(const char* self, const char* name) {
    const std::string path = self;
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + name;
}

std::string find_in_path(const char* name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = std::min(dirs.find(':'), dirs.size());
        std::string candidate = std::string(dirs.substr(0, colon)) + "/" + name;
        if (colon > 0 && access(candidate.c_str(), X_OK) == 0) return candidate;
        dirs.remove_prefix(std::min(colon + 1, dirs.size()));
    }
    return "";
}

Args command(const std::string& program, const Args& args) {
    Args line{program};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

// One finished run of a program.
struct Run {
    double wall_us = 0;
    long minor_faults = 0;
    long max_rss_kib = 0;
    int status = -1;  // exit status; -1 when it could not be run or was killed
};

// Runs the command with an empty environment and the given file actions,
// calling `read_output` (if any) while it runs, and waits for it.
template <typename Reader>
Run run(const Args& line, const posix_spawn_file_actions_t& actions, Reader read_output) {
    std::vector<char*> argv;
    for (const std::string& arg : line) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    char* no_environment[] = {nullptr};
    Run result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), no_environment) != 0) {
        read_output();
        return result;
    }
    read_output();
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) return result;
    }
    result.wall_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    result.minor_faults = usage.ru_minflt;
    result.max_rss_kib = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Where a run's stdout and stderr go: /dev/null, or one of them to `fd`.
class Outputs {
public:
    explicit Outputs(int target = -1, int fd = -1) {
        posix_spawn_file_actions_init(&actions_);
        for (const int out : {STDOUT_FILENO, STDERR_FILENO}) {
            if (out == target) {
                posix_spawn_file_actions_adddup2(&actions_, fd, out);
            } else {
                posix_spawn_file_actions_addopen(&actions_, out, "/dev/null", O_WRONLY, 0);
            }
        }
    }
    ~Outputs() { posix_spawn_file_actions_destroy(&actions_); }
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;
    const posix_spawn_file_actions_t& actions() const { return actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// What the command writes on `target` (stdout or stderr); the other goes to /dev/null.
std::string captured(const Args& line, int target) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return "";
    const Outputs outputs(target, ends[1]);
    std::string text;
    run(line, outputs.actions(), [&] {
        close(ends[1]);
        char buffer[65536];
        ssize_t got = 0;
        while ((got = read(ends[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(ends[0]);
    });
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Medians of the runs of one program.
struct Medians {
    double wall_us;
    double minor_faults;
    double max_rss_kib;
};

Medians medians(const std::vector<Run>& runs) {
    std::vector<double> wall, faults, rss;
    for (const Run& r : runs) {
        wall.push_back(r.wall_us);
        faults.push_back(static_cast<double>(r.minor_faults));
        rss.push_back(static_cast<double>(r.max_rss_kib));
    }
    return {median(wall), median(faults), median(rss)};
}

struct WholeRuns {
    Medians zor;
    Medians trivial;
    int status;  // zor's exit status; -1 when a run of either failed
};

// One run of the command through the small launcher `run_measured`, whose
// report comes back on descriptor 3; output goes to /dev/null.
Run measured_run(const std::string& launcher, const Args& line) {
    int ends[2];
    Run result;
    if (pipe2(ends, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int out : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, out, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    std::string report;
    run(command(launcher, line), actions, [&] {
        close(ends[1]);
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(ends[0], buffer, sizeof buffer)) > 0)
            report.append(buffer, static_cast<std::size_t>(got));
        close(ends[0]);
    });
    posix_spawn_file_actions_destroy(&actions);
    long wall = 0, faults = 0, rss = 0, status = -1;
    if (std::sscanf(report.c_str(), "%ld %ld %ld %ld", &wall, &faults, &rss, &status) != 4)
        return result;
    result.wall_us = static_cast<double>(wall);
    result.minor_faults = faults;
    result.max_rss_kib = rss;
    result.status = static_cast<int>(status);
    return result;
}

WholeRuns alternating_runs(const std::string& launcher, const Args& zor, const Args& trivial,
                           int count) {
    const auto once = [&](const Args& line) { return measured_run(launcher, line); };
    once(zor);  // warm the page cache
    once(trivial);
    std::vector<Run> zor_runs, trivial_runs;
    bool failed = false;
    for (int i = 0; i < count; ++i) {
        zor_runs.push_back(once(zor));
        trivial_runs.push_back(once(trivial));
        failed = failed || zor_runs.back().status < 0 || trivial_runs.back().status < 0;
    }
    return {medians(zor_runs), medians(trivial_runs), failed ? -1 : zor_runs.back().status};
}

// Instructions of one run under callgrind, read from its "Collected : N"
// line; -1 when valgrind gave none.
long instructions(const std::string& valgrind, const Args& line) {
    Args under{valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null"};
    under.insert(under.end(), line.begin(), line.end());
    const std::string report = captured(under, STDERR_FILENO);
    const std::string key = "Collected : ";
    const std::size_t at = report.rfind(key);
    if (at == std::string::npos) return -1;
    return std::strtol(report.c_str() + at + key.size(), nullptr, 10);
}

void print_whole_runs(const std::vector<const Road*>& chosen, const std::string& launcher,
                      const std::string& zor, const std::string& trivial, int count) {
    std::printf("Whole runs: %d alternating runs of zor and trivial per road; medians\n", count);
    std::printf("%-50s %4s %8s %8s %-21s %-21s %s\n", "road", "exit", "zor us", "triv us", "ratio",
                "minor faults", "peak RSS KiB");
    for (const Road* road : chosen) {
        const WholeRuns r = alternating_runs(launcher, command(zor, road->args),
                                             command(trivial, road->args), count);
        if (r.status < 0) {
            std::printf("%-50s could not be run, or was killed\n", shown(*road).c_str());
            continue;
        }
        const double ratio = r.zor.wall_us / r.trivial.wall_us;
        const double extra_faults = r.zor.minor_faults - r.trivial.minor_faults;
        const double extra_rss = r.zor.max_rss_kib - r.trivial.max_rss_kib;
        char ratio_text[32], faults_text[48], rss_text[48];
        std::snprintf(ratio_text, sizeof ratio_text, "%.2f <= %.2f %s", ratio, road->max_ratio,
                      verdict(ratio <= road->max_ratio));
        // A script's output fills memory of its own: its faults and memory are shown, not held.
        const auto held = [&](bool met) { return road->script ? "" : verdict(met); };
        std::snprintf(faults_text, sizeof faults_text, "%.0f/%.0f +%.0f %s", r.zor.minor_faults,
                      r.trivial.minor_faults, extra_faults,
                      held(extra_faults <= static_cast<double>(max_extra_faults)));
        std::snprintf(rss_text, sizeof rss_text, "%.0f/%.0f +%.0f %s", r.zor.max_rss_kib,
                      r.trivial.max_rss_kib, extra_rss,
                      held(extra_rss <= static_cast<double>(max_extra_rss_kib)));
        std::printf("%-50s %4d %8.1f %8.1f %-21s %-21s %s\n", shown(*road).c_str(), r.status,
                    r.zor.wall_us, r.trivial.wall_us, ratio_text, faults_text, rss_text);
        std::fflush(stdout);
    }
    std::printf(
        "Faults and RSS: zor/trivial +difference, held to at most +%ld faults and +%ld KiB\n"
        "(but for the completion scripts)\n\n",
        max_extra_faults, max_extra_rss_kib);
}

void print_instructions(const std::vector<const Road*>& chosen, const std::string& zor,
                        const std::string& trivial) {
    const std::string valgrind = find_in_path("valgrind");
    if (valgrind.empty()) {
        std::printf("Instructions: valgrind is not on the PATH; not counted\n");
        return;
    }
    std::printf("Instructions: one run of each under callgrind (%s)\n", valgrind.c_str());
    std::printf("%-50s %10s %10s %10s %8s  %s\n", "road", "zor", "trivial", "own", "bytes",
                "own, held to");
    for (const Road* road : chosen) {
        const long zor_count = instructions(valgrind, command(zor, road->args));
        const long trivial_count = instructions(valgrind, command(trivial, road->args));
        if (zor_count < 0 || trivial_count < 0) {
            std::printf("%-50s valgrind gave no count\n", shown(*road).c_str());
            continue;
        }
        const long own = zor_count - trivial_count;
        std::printf("%-50s %10ld %10ld %10ld", shown(*road).c_str(), zor_count, trivial_count, own);
        if (road->script) {
            const std::size_t bytes = captured(command(zor, road->args), STDOUT_FILENO).size();
            const double per_byte =
                static_cast<double>(own) / static_cast<double>(std::max<std::size_t>(bytes, 1));
            std::printf(" %8zu  %.2f per byte <= %.0f %s", bytes, per_byte,
                        max_instructions_per_byte, verdict(per_byte <= max_instructions_per_byte));
        } else if (road->max_own_instructions > 0) {
            std::printf(" %8s  <= %ld %s", "", road->max_own_instructions,
                        verdict(own <= road->max_own_instructions));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string filter = argc > 2 ? argv[2] : "";
    const std::string zor = argc > 3 ? argv[3] : sibling(argv[0], "zor");
    const std::string trivial = argc > 4 ? argv[4] : sibling(argv[0], "trivial");
    if (count <= 0) {
        std::fprintf(stderr, "usage: startup_bench [RUNS] [FILTER] [ZOR] [TRIVIAL]\n");
        return 2;
    }
    std::vector<const Road*> chosen;
    for (const Road& road : roads) {
        if (shown(road).find(filter) != std::string::npos) chosen.push_back(&road);
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "startup_bench: no road contains \"%s\"\n", filter.c_str());
        return 2;
    }
    print_whole_runs(chosen, sibling(argv[0], "run_measured"), zor, trivial, count);
    print_instructions(chosen, zor, trivial);
    return 0;
}
