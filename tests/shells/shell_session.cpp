/*
 * Runs a program on pipes or on a pseudo-terminal, gathers what it writes within a time limit, and
 * builds the throwaway homes and completion scripts that the shell tests need. `run` picks one of
 * two launchers; both fork a child into a process group of its own, hand its descriptors to
 * `collect`, and then let `finish` kill the group and reap the child. On a terminal a `Typist`
 * shares the growing output text with `collect`, so that keys go out in answer to what has been
 * shown. A `Session` ties the pieces together: it finds the shell, asks zor for its script, lays
 * out a home and a working directory, and then makes launches from them. Most problems come back
 * as text in a `failure` field, so callers look at that before using the rest.
 */
#include "shell_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#ifndef ZOR_BINARY
#error "ZOR_BINARY must name the zor binary under test"
#endif
#ifndef ZOR_SHELL_DRIVERS
#error "ZOR_SHELL_DRIVERS must name the directory of the shell drivers"
#endif

namespace zor_shells {
namespace {

using Clock = std::chrono::steady_clock;

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// For runs that end before there is a child: the reason makes `exited_with` false for every
// status.
Outcome failed(std::string why) {
    Outcome outcome;
    outcome.failure = std::move(why);
    return outcome;
}

// The argument vector and environment as the exec functions want them.
struct CStrings {
    // The pointers lead into the strings of `items`, which therefore must outlive this object and
    // stay unchanged. The closing null is how exec finds the end of the list. The launchers build
    // these before they fork, so the child has nothing to allocate.
    explicit CStrings(const std::vector<std::string>& items) {
        for (const std::string& item : items) pointers.push_back(const_cast<char*>(item.c_str()));
        pointers.push_back(nullptr);
    }
    std::vector<char*> pointers;
};

// In the child, before exec: default signal handling, nothing blocked.
void reset_signals() {
    // Ignored signals and the signal mask survive exec, so a test runner that ignores SIGPIPE, for
    // one, would otherwise pass that on to the shell under test.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGTTOU, SIGTTIN})
        ::sigaction(sig, &action, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// argv[0] must be a path, since execve does not search PATH. The exit status tells which step
// failed: 126 for the working directory, 127 for the exec, and 125 in the launchers for the
// descriptors. `_exit` is used because `exit` would flush stdio buffers and run exit handlers
// copied from the parent.
[[noreturn]] void exec_child(const Launch& launch, char* const* argv, char* const* envp) {
    reset_signals();
    if (::chdir(launch.cwd.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// One descriptor that the parent reads until its end, into one text.
struct Source {
    int fd;
    std::string* text;
};

// Reads what is there without waiting; false once the descriptor has ended.
// A terminal's master side reports the end (all slaves closed) as EIO.
bool read_available(Source& source) {
    // The loop ends only on EAGAIN, end of file or an error, so the descriptor must already be
    // non-blocking, which `collect` sees to. On a blocking one the read would wait past the
    // deadline.
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(source.fd, buffer, sizeof buffer);
        if (got > 0) {
            source.text->append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return true;
        return false;
    }
}

// True once the child has ended. The child stays a zombie, so that its id,
// which is also its group's id, cannot be taken by another process before the
// group is killed.
bool child_ended(pid_t pid) {
    // With WNOHANG, waitid also returns 0 when the child is still running and leaves si_pid at the
    // zero set here, so comparing the id tells the two apart. An error other than EINTR counts as
    // ended, since asking again would not help.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno != EINTR;
    return info.si_pid == pid;
}

// Types the steps of a launch on the terminal's master side as the terminal
// shows what each step waits for.
class Typist {
public:
    // Steps and shown text are held by reference: `shown` is the very string that `collect`
    // appends to, and both must outlive the typist.
    Typist(const std::vector<Typing>& steps, int master, const std::string& shown)
        : steps_(steps), master_(master), shown_(shown) {}

    // Types every step whose wait is over. A write that fails means that the
    // terminal is gone; the steps left are not typed.
    void type_what_is_due(Clock::time_point now) {
        // The text only grows, so a changed size means new output, and the quiet period starts
        // again from now.
        if (shown_.size() != seen_) {
            seen_ = shown_.size();
            last_output_ = now;
        }
        // Moving the mark to the end of the text after each step means that the next step reacts
        // only to later output. Two steps without a wait text are thus never typed in one call: if
        // the first goes out at 120 bytes shown, the second needs more than 120 bytes and then the
        // quiet period.
        while (!broken_ && typed_ < steps_.size() && due(steps_[typed_], now)) {
            broken_ = !write_all(steps_[typed_].keys);
            if (broken_) return;
            ++typed_;
            mark_ = shown_.size();
        }
    }

    std::size_t typed() const { return typed_; }

private:
    // How long a line editor that has drawn something stays quiet before it
    // counts as waiting for keys.
    static constexpr std::chrono::milliseconds kQuiet{300};

    // A step with a wait text is due as soon as that text appears after the mark. One without
    // needs some output since the mark and then 300 ms of silence, so nothing is typed before the
    // shell has drawn anything.
    bool due(const Typing& step, Clock::time_point now) const {
        if (!step.after.empty())
            return std::string_view(shown_).substr(mark_).find(step.after) != std::string::npos;
        return shown_.size() > mark_ && now - last_output_ >= kQuiet;
    }

    // A write may take only part of the keys; the rest is sent in the next turn of the loop.
    bool write_all(std::string_view keys) const {
        while (!keys.empty()) {
            ssize_t put = ::write(master_, keys.data(), keys.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            keys.remove_prefix(static_cast<std::size_t>(put));
        }
        return true;
    }

    const std::vector<Typing>& steps_;
    int master_;
    const std::string& shown_;
    std::size_t typed_ = 0;
    bool broken_ = false;
    std::size_t mark_ = 0;  // how much the terminal had shown when the last step was typed
    std::size_t seen_ = 0;
    Clock::time_point last_output_{};
};

// Collects the sources until the child has ended and its output is read, or
// until the deadline, typing what is due after each round. Data still on the
// way when the child ends is read; a descriptor kept open by something the
// child left behind does not hold the run up, since the group is killed next.
bool collect(pid_t pid, std::vector<Source> sources, Clock::time_point deadline,
             Typist* typist = nullptr) {
    // `read_available` drains each descriptor until EAGAIN, which only a non-blocking descriptor
    // reports.
    for (Source& source : sources)
        ::fcntl(source.fd, F_SETFL, ::fcntl(source.fd, F_GETFL) | O_NONBLOCK);
    bool ended = false;
    for (;;) {
        std::vector<pollfd> fds;
        fds.reserve(sources.size());
        for (const Source& source : sources) fds.push_back({source.fd, POLLIN, 0});
        if (fds.empty() && ended) return true;
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        // Neither the child's end nor the passing of the quiet period wakes poll, so it waits at
        // most 20 ms before both are looked at again. With 7 ms left until the deadline it waits
        // 7.
        int wait_ms = static_cast<int>(left < 20 ? left : 20);
        // With every source ended but the child still running, poll serves as a plain sleep, and
        // the comma expression makes `ready` 0.
        int ready = fds.empty() ? (::poll(nullptr, 0, wait_ms), 0)
                                : ::poll(fds.data(), fds.size(), wait_ms);
        if (ready < 0 && errno != EINTR) return false;
        // Going backwards keeps `fds[i]` and `sources[i]` in step: erasing an entry moves only
        // those already visited.
        for (std::size_t i = sources.size(); i-- > 0;) {
            // After a timeout or an interrupted poll every source is tried, which costs little, as
            // an idle one answers EAGAIN at once.
            if (ready > 0 && fds[i].revents == 0) continue;
            if (!read_available(sources[i]))
                sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // `ended` still holds the answer of the round before, so this return comes only after a
        // read that began once the child was known to have ended.
        if (ended) return true;
        if (typist != nullptr) typist->type_what_is_due(Clock::now());
        ended = child_ended(pid);
        // One more round reads what the child wrote just before it ended.
    }
}

// The kill must come before waitpid: until the child is reaped, its id cannot pass to a new
// process, and after a timeout the kill is what lets waitpid return. A child that had already
// ended keeps its own exit status; one killed here reports SIGKILL.
void finish(pid_t pid, Outcome& outcome) {
    ::kill(-pid, SIGKILL);  // the child's own group: it and whatever it started
    int wait_status = 0;
    while (::waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR) {
            outcome.failure = errno_text("waitpid");
            return;
        }
    }
    if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) outcome.signal = WTERMSIG(wait_status);
}

// Standard input is /dev/null, so a program that reads it meets the end at once instead of
// waiting. The pipe ends are close-on-exec, while the copies dup2 makes are not, so the program
// gets the pipes only as descriptors 1 and 2.
Outcome run_on_pipes(const Launch& launch) {
    Outcome outcome;
    CStrings argv(launch.argv);
    CStrings envp(launch.env);
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return failed(errno_text("pipe"));
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return failed(errno_text("pipe"));
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        return failed(errno_text("fork"));
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        int in = ::open("/dev/null", O_RDONLY);
        if (in < 0 || ::dup2(in, 0) != 0 || ::dup2(out[1], 1) != 1 || ::dup2(err[1], 2) != 2)
            ::_exit(125);
        exec_child(launch, argv.pointers.data(), envp.pointers.data());
    }
    ::setpgid(pid, pid);  // also here, so that the group exists before it is killed
    ::close(out[1]);
    ::close(err[1]);
    auto deadline = Clock::now() + launch.limit;
    // The parent has closed its write ends by now; while it held them, the pipes would never
    // report their end.
    outcome.timed_out = !collect(pid, {{out[0], &outcome.out}, {err[0], &outcome.err}}, deadline);
    finish(pid, outcome);
    ::close(out[0]);
    ::close(err[0]);
    return outcome;
}

// Standard output and standard error both go to the terminal, so all text lands in `outcome.out`
// and `outcome.err` stays empty.
Outcome run_on_terminal(const Launch& launch) {
    Outcome outcome;
    CStrings argv(launch.argv);
    CStrings envp(launch.env);
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return failed(errno_text("posix_openpt"));
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        // The text is taken before close, which may change errno.
        outcome.failure = errno_text("grantpt/unlockpt");
        ::close(master);
        return outcome;
    }
    const char* slave_name = ::ptsname(master);
    if (slave_name == nullptr) {
        outcome.failure = errno_text("ptsname");
        ::close(master);
        return outcome;
    }
    // ptsname returns a buffer that a later call may overwrite, so the path is copied.
    std::string slave_path = slave_name;
    // Wide and tall enough that no shell pages a list or asks before showing it.
    winsize size{};
    // Set before the fork, so that the shell finds this size when it first asks.
    size.ws_row = 200;
    size.ws_col = 250;
    ::ioctl(master, TIOCSWINSZ, &size);

    pid_t pid = ::fork();
    if (pid < 0) {
        outcome.failure = errno_text("fork");
        ::close(master);
        return outcome;
    }
    if (pid == 0) {
        ::setsid();  // a new session and group; the terminal opened next becomes its controlling
                     // one
        int slave = ::open(slave_path.c_str(), O_RDWR);
        if (slave < 0) ::_exit(125);
        ::ioctl(slave, TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd)
            if (::dup2(slave, fd) != fd) ::_exit(125);
        // A slave numbered 0 to 2 is itself one of the standard descriptors and has to stay open.
        if (slave > 2) ::close(slave);
        exec_child(launch, argv.pointers.data(), envp.pointers.data());
    }
    auto deadline = Clock::now() + launch.limit;
    // The typist watches the same string that the source below fills, which is how typing follows
    // the output.
    Typist typist(launch.typed, master, outcome.out);
    outcome.timed_out = !collect(pid, {{master, &outcome.out}}, deadline, &typist);
    outcome.steps_typed = typist.typed();
    finish(pid, outcome);
    ::close(master);
    return outcome;
}

// Makes output fit for a test report: ESC (0x1b) becomes \x1b, from the digits 1 and 11. Bytes
// from 0x80 up pass unchanged, which keeps UTF-8 text readable.
std::string printable(std::string_view text) {
    std::string shown;
    for (char byte : text) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and be taken
        // for control characters.
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\n' || c == '\t' || (c >= 0x20 && c != 0x7f)) {
            shown += static_cast<char>(c);
        } else {
            static const char digits[] = "0123456789abcdef";
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    constexpr std::size_t kShown = 4000;
    // The end is kept, as it shows what happened last: of 4100 bytes, the first 100 give way to
    // the dots.
    if (shown.size() > kShown) shown = "..." + shown.substr(shown.size() - kShown);
    return shown;
}

}  // namespace

// A run that was cut off or killed by a signal never counts, whatever status is asked for.
// Standard error is not looked at; callers that want it empty check it themselves.
bool Outcome::exited_with(int expected) const {
    return failure.empty() && !timed_out && signal == 0 && status == expected;
}

std::string Outcome::describe() const {
    std::ostringstream text;
    if (!failure.empty()) text << "could not run: " << failure << "\n";
    if (timed_out) text << "killed after the time limit\n";
    if (signal != 0) text << "ended by signal " << signal << "\n";
    if (steps_typed > 0) text << steps_typed << " steps typed on the terminal\n";
    if (status >= 0) text << "exit status " << status << "\n";
    text << "--- standard output (or terminal) ---\n" << printable(out) << "\n";
    text << "--- standard error ---\n" << printable(err) << "\n";
    return text.str();
}

Outcome run(const Launch& launch) {
    if (launch.argv.empty()) return failed("no program given");
    return launch.terminal ? run_on_terminal(launch) : run_on_pipes(launch);
}

// Searches the test's own PATH, not that of a launch, then /usr/bin and /bin even when PATH is
// unset. The first match wins; an empty result means that there is none.
std::string find_program(std::string_view name) {
    std::vector<std::string> dirs;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (true) {
            std::size_t colon = rest.find(':');
            // Without a colon, `colon` is npos and substr takes the whole rest, so the last folder
            // is kept too.
            dirs.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    dirs.emplace_back("/usr/bin");
    dirs.emplace_back("/bin");
    for (const std::string& dir : dirs) {
        // An empty PATH entry conventionally means the current directory, which is not searched
        // here.
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + std::string(name);
        // Folders usually pass the X_OK check as well, so they are ruled out separately.
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
    }
    return {};
}

std::string missing_shell(std::string_view name) {
    return std::string(name) + " is not installed; these tests need it (apt-get install " +
           std::string(name) + ")";
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zor-shells-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failures there instead of throwing, which a destructor
    // must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::make_dir(const std::filesystem::path& relative) const {
    std::filesystem::path dir = path_ / relative;
    std::filesystem::create_directories(dir);
    return dir;
}

// Missing parent folders are made, and an existing file is replaced.
std::filesystem::path TempDir::write(const std::filesystem::path& relative,
                                     std::string_view text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    return file;
}

// The environment is built from nothing, so the tester's own variables and shell configuration do
// not reach the shell. All its folders lie in `dir` and vanish with it, so `dir` must outlive the
// result.
ShellHome make_shell_home(const TempDir& dir, const std::string& shell_path) {
    ShellHome world;
    world.home = dir.make_dir("home");
    world.work = dir.make_dir("work");
    std::filesystem::path runtime = dir.make_dir("home/run");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::string shell_dir = std::filesystem::path(shell_path).parent_path().string();
    world.env = {
        "PATH=" + shell_dir + ":/usr/local/bin:/usr/bin:/bin",
        "HOME=" + world.home.string(),
        "XDG_CONFIG_HOME=" + dir.make_dir("home/.config").string(),
        "XDG_DATA_HOME=" + dir.make_dir("home/.local/share").string(),
        "XDG_STATE_HOME=" + dir.make_dir("home/.local/state").string(),
        "XDG_CACHE_HOME=" + dir.make_dir("home/.cache").string(),
        "XDG_RUNTIME_DIR=" + runtime.string(),
        "TMPDIR=" + dir.make_dir("home/tmp").string(),
        "TERM=dumb",
        "LANG=C.UTF-8",
        "LC_ALL=C.UTF-8",
    };
    return world;
}

// A file that cannot be opened gives an empty text, just like an empty file; callers that care
// compare with "".
std::string read_file(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool file_exists(const std::filesystem::path& file) { return std::filesystem::exists(file); }

// A final newline starts no further line: "a\n" gives one line, while "a\n\nb" gives "a", "" and
// "b".
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The last word is the one being completed, so a trailing space leaves an empty one: "zor lock "
// gives "zor", "lock" and "". Runs of spaces count as one, an empty line gives a single empty
// word, and quotes have no special meaning.
std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c == ' ') {
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

Script zor_completions(std::string_view shell) {
    Launch launch;
    launch.argv = {ZOR_BINARY, "completions", std::string(shell)};
    launch.cwd = "/";
    Outcome outcome = run(launch);
    Script script;
    script.text = outcome.out;
    if (!outcome.exited_with(0)) {
        script.failure =
            "zor completions " + std::string(shell) + " failed:\n" + outcome.describe();
    } else if (outcome.out.empty()) {
        script.failure = "zor completions " + std::string(shell) + " wrote no script";
    }
    return script;
}

std::filesystem::path driver(std::string_view file) {
    return std::filesystem::path(ZOR_SHELL_DRIVERS) / file;
}

// An empty report means that each expected name was offered exactly once and nothing else was. For
// expected a and b and offered b, b and c, it lists a as missing, c as unexpected and b as offered
// 2 times.
std::string compare_candidates(const std::set<std::string>& expected,
                               const std::vector<std::string>& offered) {
    std::map<std::string, int> counts;
    for (const std::string& name : offered) ++counts[name];
    std::string missing;
    std::string unexpected;
    std::string repeated;
    for (const std::string& name : expected)
        if (counts.find(name) == counts.end()) missing += "  " + name + "\n";
    for (const auto& [name, count] : counts) {
        if (expected.count(name) == 0) unexpected += "  " + name + "\n";
        if (count > 1) repeated += "  " + name + " (" + std::to_string(count) + " times)\n";
    }
    std::string report;
    if (!missing.empty()) report += "expected but not offered:\n" + missing;
    if (!unexpected.empty()) report += "offered but not expected:\n" + unexpected;
    if (!repeated.empty()) report += "offered more than once:\n" + repeated;
    return report;
}

// On failure the constructor returns early with the script path and the environment still unset,
// so `failure()` has to be checked before `launch` is used.
Session::Session(std::string_view shell, std::string_view script_file,
                 const std::vector<std::string>& entries)
    : shell_(find_program(shell)) {
    if (shell_.empty()) {
        failure_ = missing_shell(shell);
        return;
    }
    Script script = zor_completions(shell);
    if (!script.failure.empty()) {
        failure_ = script.failure;
        return;
    }
    script_ = dir_.write(script_file, script.text);
    world_ = make_shell_home(dir_, shell_);
    for (const std::string& entry : entries) {
        // Entries go into the folder where launches start, so a shell that completes file names
        // there finds them: "src/" becomes a folder, "notes.txt" an empty file.
        std::filesystem::path place = std::filesystem::path("work") / entry;
        if (entry.ends_with('/'))
            dir_.make_dir(place);
        else
            dir_.write(place, "");
    }
}

// The shell's path is put in front, so `args` holds only what follows it. Callers may still change
// the launch, for instance to run it on a terminal.
Launch Session::launch(const std::vector<std::string>& args) const {
    Launch launch{.argv = {shell_}, .env = world_.env, .cwd = world_.work};
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    return launch;
}

}  // namespace zor_shells
