// Whole runs of a dynamically linked zor under valgrind's memcheck, one per
// road of the entry function: help, version, every kind of error that a
// command line can raise, the not-implemented lines, the drop-in, the
// completion scripts and failed writes. A run passes when memcheck finds no
// error and no leaked or still reachable block, zor ends with the status of
// its road, and what it wrote begins with the text of that road.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "run_zor.hpp"

#ifndef ZOR_VALGRIND
#error "ZOR_VALGRIND must name the valgrind program"
#endif

namespace zor_e2e {
namespace {

namespace fs = std::filesystem;

// Memcheck's status for a run with errors; zor itself ends with 0, 1, 2 or 101.
constexpr int kMemcheckFailed = 99;

// The tables below fill this aggregate by position, so the order of the members is part of every
// row: status, both texts, then both sinks.
struct Road {
    std::string name;               // test name suffix: letters, digits and '_' only
    std::vector<std::string> args;  // after the program path
    // What zor itself must end with; a run in which memcheck counts an error ends with
    // `kMemcheckFailed` instead and so fails the comparison.
    int status = 0;
    std::string out;  // what standard output begins with, when captured
    std::string err;  // what standard error begins with, when captured
    // With another sink there is no text to compare, and the expected text of that stream is not
    // looked at.
    Sink out_sink = Sink::captured;
    Sink err_sink = Sink::captured;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Road`. Without it a failing case would be printed as raw bytes.
void PrintTo(const Road& road, std::ostream* os) {
    *os << describe_argv(road.args) << " -> " << road.status;
}

// The empty last text is a demand as well: standard error has to stay silent when the run
// succeeds.
Road shows(std::string name, std::vector<std::string> args, std::string out) {
    return {std::move(name), std::move(args), 0, std::move(out), ""};
}

// Status 2 with everything on standard error; standard output must stay empty.
Road rejects(std::string name, std::vector<std::string> args, std::string err) {
    return {std::move(name), std::move(args), 2, "", std::move(err)};
}

// The first line of an error's text.
std::string error_line(std::string_view body) { return "error: " + std::string(body) + "\n"; }

// The long help puts a full stop and a longer text after this line, the short help goes on with
// the usage, so the two parts are kept separate and joined in the rows.
constexpr std::string_view kRootAbout = "Tarn-native workspace manager for Odoo projects";
constexpr std::string_view kRootUsage = "Usage: zor [OPTIONS] <COMMAND>\n";

// A file for memcheck's report, removed when the object goes.
class ReportFile {
public:
    // `mkstemp` overwrites the six X's in place and creates the file, which is why the pattern is
    // a mutable string. The descriptor is closed at once because valgrind opens the file by its
    // path.
    ReportFile() {
        std::string pattern = (fs::temp_directory_path() / "zor-memcheck-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            // Assigned only on success: an empty path is how the test notices the failure and how
            // the destructor knows that there is nothing to remove.
            path_ = pattern;
        }
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    ~ReportFile() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove(path_, ignored);
    }
    // Two objects with one path would both remove the file, the first while the second may still
    // need it.
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    const fs::path& path() const { return path_; }
    // Reads the file anew at each call, so it has to be called after the run has ended. A file
    // that cannot be opened gives an empty text.
    std::string text() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path path_;
};

// A captured stream begins with the road's text; a road without one leaves
// the stream empty.
void expect_stream(std::string_view stream, const std::string& text, const std::string& start) {
    // Every text starts with an empty string, so the prefix test below would accept unexpected
    // output here; the empty case therefore asks for equality.
    if (start.empty()) {
        EXPECT_EQ(text, "") << "on " << stream;
    } else {
        EXPECT_TRUE(text.starts_with(start)) << stream << ":\n"
                                             << text << "\nexpected to begin with:\n"
                                             << start;
    }
}

class Memcheck : public ::testing::TestWithParam<Road> {};

TEST_P(Memcheck, RunIsCleanAndEndsAsItsRoad) {
    const Road& road = GetParam();
    // Declared before the run and kept to the end of the test, because the status check still
    // reads the report.
    const ReportFile report;
    ASSERT_FALSE(report.path().empty()) << "no file for memcheck's report";

    // Options up to `ZOR_BINARY` are valgrind's, what follows is zor's. Leaks of every kind count
    // as errors, still reachable blocks included, and errors turn the exit status into 99. The log
    // file keeps the report out of standard error, which is compared with the road's text.
    std::vector<std::string> argv = {
        ZOR_VALGRIND,
        "--tool=memcheck",
        "--quiet",
        "--error-exitcode=" + std::to_string(kMemcheckFailed),
        "--leak-check=full",
        "--show-leak-kinds=all",
        "--errors-for-leak-kinds=all",
        "--log-file=" + report.path().string(),
        ZOR_BINARY,
    };
    argv.insert(argv.end(), road.args.begin(), road.args.end());
    RunOptions options;
    // The program that is started is valgrind, the same as the first entry of `argv`; zor runs
    // inside it.
    options.program = ZOR_VALGRIND;
    options.out = road.out_sink;
    options.err = road.err_sink;
    const RunResult run = run_zor(argv, options);

    // These three stop the test, since a run that did not start, ran too long or was killed by a
    // signal has no exit status to compare. The checks after them go on after a failure, so one
    // run reports a wrong status and wrong streams together.
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timed_out);
    ASSERT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, road.status) << "memcheck's report:\n" << report.text();
    if (road.out_sink == Sink::captured) expect_stream("standard output", run.out, road.out);
    if (road.err_sink == Sink::captured) expect_stream("standard error", run.err, road.err);
}

// One naming functor for all suites here. A name needs to be unique only within its suite, so
// `drop_in` can appear under Help, Version and NotImplemented.
struct RoadName {
    std::string operator()(const ::testing::TestParamInfo<Road>& info) const {
        return info.param.name;
    }
};

// `missing_at_root` and `missing_nested` give a command that needs a subcommand no arguments at
// all. They get the text of the short help, but on standard error and with status 2, while a
// requested help goes to standard output with status 0.
std::vector<Road> help_roads() {
    return {
        shows("long", {"--help"},
              std::string(kRootAbout) + ".\n\nAggregates pull requests, locks and vaults"),
        shows("short", {"-h"}, std::string(kRootAbout) + "\n\n" + std::string(kRootUsage)),
        shows("help_subcommand", {"help", "port"},
              "Port PRs or missing commits to another series; maintainer sweeps; blacklists\n\n"
              "Usage: zor port [OPTIONS] <COMMAND>\n"),
        shows("subcommand", {"lock", "--help"},
              "Resolve every merge and package to a SHA, vault it, write zor.lock\n\n"
              "Usage: zor lock [OPTIONS]\n"),
        shows("drop_in", {"git-aggregate", "-h"},
              "Run the gitaggregate-compatible drop-in (same as `repoweave`)\n\n"
              "Usage: zor git-aggregate [OPTIONS] [ACTION]\n"),
        Road{"missing_at_root",
             {},
             2,
             "",
             std::string(kRootAbout) + "\n\n" + std::string(kRootUsage)},
        Road{"missing_nested",
             {"verdict"},
             2,
             "",
             "Record, list, revoke and share decisions about upstream changes\n\n"
             "Usage: zor verdict [OPTIONS] <COMMAND>\n"},
    };
}

INSTANTIATE_TEST_SUITE_P(Help, Memcheck, ::testing::ValuesIn(help_roads()), RoadName{});

// The version line joins the command path with hyphens: `zor verdict add --version` answers as
// `zor-verdict-add`.
std::vector<Road> version_roads() {
    return {
        shows("root", {"-V"}, "zor 0.0.1\n"),
        shows("nested", {"verdict", "add", "--version"}, "zor-verdict-add 0.0.1\n"),
        shows("drop_in", {"git-aggregate", "-V"}, "zor-git-aggregate 0.0.1\n"),
    };
}

INSTANTIATE_TEST_SUITE_P(Version, Memcheck, ::testing::ValuesIn(version_roads()), RoadName{});

// Each row compares only the beginning, mostly the first line; some go on to the tip or the
// closing hint. `missing_subcommand` passes `--json`, so the command line is not empty and an
// error line comes instead of the help. A lone byte 0xFF is shown as U+FFFD, the bytes EF BF BD.
// In `control_sequences` the colour sequence and the bell are dropped, which leaves `frob`.
std::vector<Road> rejected_roads() {
    return {
        rejects("invalid_value", {"dashboard", "--format", "tabel"},
                error_line("invalid value 'tabel' for '--format <FORMAT>'")),
        rejects("missing_value", {"verdict", "add", "42", "--kind"},
                error_line("a value is required for '--kind <KIND>' but none was supplied")),
        rejects("drop_in_value", {"git-aggregate", "--log-level", "warn"},
                error_line("invalid value 'warn' for '--log-level <LOG_LEVEL>'")),
        rejects("unknown_argument", {"lock", "--chek"},
                error_line("unexpected argument '--chek' found") +
                    "\n  tip: a similar argument exists: '--check'\n"),
        rejects("misplaced_escape", {"--", "lock"}, error_line("unexpected argument 'lock' found")),
        rejects("invalid_subcommand", {"statu"},
                error_line("unrecognized subcommand 'statu'") +
                    "\n  tip: some similar subcommands exist: 'stats', 'status'\n"),
        rejects("value_validation", {"-j", "x", "lint"},
                error_line("invalid value 'x' for '--jobs <N>': invalid digit found in string") +
                    "\nFor more information, try '--help'.\n"),
        rejects("too_many_values", {"lock", "--offline=yes"},
                error_line("unexpected value 'yes' for '--offline' found; no more were expected")),
        rejects("argument_conflict", {"lock", "--check", "--update"},
                error_line("the argument '--check' cannot be used with '--update'")),
        rejects("repeated", {"-j", "2", "-j", "3", "lock"},
                error_line("the argument '--jobs <N>' cannot be used multiple times")),
        rejects("missing_required_argument", {"verdict", "add", "42", "--kind", "superseded"},
                error_line("the following required arguments were not provided:") +
                    "  --reason <REASON>\n"),
        rejects("missing_subcommand", {"--json"},
                error_line("'zor' requires a subcommand but one was not provided")),
        rejects("invalid_utf8", {"dashboard", "--env", "pro\xc3"},
                error_line("invalid UTF-8 was detected in one or more arguments")),
        rejects("replaced_utf8", {"\xff"}, error_line("unrecognized subcommand '\xEF\xBF\xBD'")),
        rejects("control_sequences", {"\x1b[31mfrob\x07"},
                error_line("unrecognized subcommand 'frob'")),
    };
}

INSTANTIATE_TEST_SUITE_P(Rejected, Memcheck, ::testing::ValuesIn(rejected_roads()), RoadName{});

// These command lines parse, and then the work is refused with status 2. The line names the
// command and not the alias, so `track` answers as `status`; below `verdict` only the top command
// is named. The drop-in without an action answers as `aggregate`. The phase numbers repeat those
// of `subcommand_table` and have to change with them.
std::vector<Road> not_implemented_roads() {
    return {
        rejects("lock", {"lock"}, "zor lock: not implemented yet (roadmap phase 4)\n"),
        rejects("nested", {"verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
                "zor verdict: not implemented yet (roadmap phase 7)\n"),
        rejects("alias", {"track"}, "zor status: not implemented yet (roadmap phase 7)\n"),
        rejects("global_options", {"--offline", "-j", "4", "lint", "a", "b"},
                "zor lint: not implemented yet (roadmap phase 9)\n"),
        rejects("drop_in", {"git-aggregate"},
                "zor git-aggregate aggregate: not implemented yet (roadmap phase 3)\n"),
        rejects("drop_in_action",
                {"git-aggregate", "show-closed-prs", "--log-level", "WARNING", "-j", "3", "-d", "x",
                 "--lock", "zor.lock"},
                "zor git-aggregate show-closed-prs: not implemented yet (roadmap phase 3)\n"),
    };
}

INSTANTIATE_TEST_SUITE_P(NotImplemented, Memcheck, ::testing::ValuesIn(not_implemented_roads()),
                         RoadName{});

// The scripts go to standard output with status 0. Only their first lines are compared here; the
// point is that memcheck follows each generator from start to end.
std::vector<Road> completions_roads() {
    return {
        shows("bash", {"completions", "bash"}, "_zor() {\n"),
        shows("elvish", {"completions", "elvish"}, "\nuse builtin;\nuse str;\n"),
        shows("fish", {"completions", "fish"},
              "# Print an optspec for argparse to handle cmd's options that are "
              "independent of any subcommand.\nfunction __fish_zor_global_optspecs\n"),
        shows("powershell", {"completions", "powershell"},
              "\nusing namespace System.Management.Automation\n"),
        shows("zsh", {"completions", "zsh"}, "#compdef zor\n\n"),
    };
}

INSTANTIATE_TEST_SUITE_P(Completions, Memcheck, ::testing::ValuesIn(completions_roads()),
                         RoadName{});

// Failed writes: the status tells the road; nothing else may go wrong.
std::vector<Road> write_fails_roads() {
    // A failed write replaces the usual status: help would end with 0 and a rejected command line
    // with 2, but both end with 1. Help must also stay silent on standard error. Completions end
    // with 101 and a message that carries the system's error text. In `completions_reader_gone`
    // zor has to report the broken pipe itself, since the test refuses a run that was ended by a
    // signal.
    return {
        Road{"help", {"--help"}, 1, "", "", Sink::dev_full},
        Road{"error", {"frobnicate"}, 1, "", "", Sink::captured, Sink::dev_full},
        Road{"not_implemented", {"lock"}, 1, "", "", Sink::captured, Sink::dev_full},
        Road{"completions",
             {"completions", "fish"},
             101,
             "",
             "zor: internal error: failed to write completion file: No space left on device\n",
             Sink::dev_full},
        Road{"completions_reader_gone",
             {"completions", "zsh"},
             101,
             "",
             "zor: internal error: failed to write completion file: Broken pipe\n",
             Sink::broken_pipe},
    };
}

INSTANTIATE_TEST_SUITE_P(WriteFails, Memcheck, ::testing::ValuesIn(write_fails_roads()),
                         RoadName{});

}  // namespace
}  // namespace zor_e2e
