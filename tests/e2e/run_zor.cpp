/*
 * Runs one child process and gathers its output and its end in a RunResult. run_zor prepares a
 * pipe for each output that asks for one and forks; the child goes through exec_child, which
 * resets its signals, connects descriptors 0 to 2 and executes the program. The parent closes its
 * writing ends, lets drain read until end of file or the deadline, and then reaps the child with
 * waitpid. The Pipe structs are the shared state: a descriptor of -1 counts as closed, which lets
 * the clean-up paths call close_fd on any of them. describe_argv is independent of all this and
 * formats an argument list for messages.
 */
#include "run_zor.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#ifndef ZOR_BINARY
#error "ZOR_BINARY must name the zor binary under test"
#endif

namespace zor_e2e {
namespace {

// A child that needs longer than this is taken to hang.
constexpr auto kTimeLimit = std::chrono::seconds(60);

struct Pipe {
    int read_end = -1;
    int write_end = -1;
};

void close_fd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// The pipe (or nothing) that the parent prepares for one output descriptor.
// A broken pipe loses its reading end here, before the child exists, so that
// no process holds it open when the child writes.
bool prepare(Sink sink, Pipe& pipe_fds) {
    // Sinks without a pipe leave both ends at -1, so drain skips them and the later close_fd calls
    // do nothing.
    if (sink != Sink::captured && sink != Sink::broken_pipe) return true;
    int fds[2];
    // The close-on-exec flag keeps the pipe's original descriptors out of the executed program;
    // the duplicates that dup2 makes on 1 and 2 do not carry the flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pipe_fds.read_end = fds[0];
    pipe_fds.write_end = fds[1];
    if (sink == Sink::broken_pipe) close_fd(pipe_fds.read_end);
    return true;
}

// In the child: points descriptor `target` at what `sink` asks for.
bool connect_in_child(Sink sink, const Pipe& pipe_fds, int target) {
    switch (sink) {
    case Sink::captured:
    case Sink::broken_pipe: return ::dup2(pipe_fds.write_end, target) == target;
    case Sink::dev_full: {
        int fd = ::open("/dev/full", O_WRONLY);
        if (fd < 0) return false;
        // open returns the lowest free descriptor, which may already be the target. Closing it
        // then would undo the connection, so the duplicate and the close are done only when the
        // two differ.
        if (fd != target) {
            if (::dup2(fd, target) != target) return false;
            ::close(fd);
        }
        return true;
    }
    case Sink::closed: ::close(target); return true;
    }
    return false;
}

[[noreturn]] void exec_child(char* const* child_argv, RunOptions options, const Pipe& out,
                             const Pipe& err) {
    // The test process may ignore SIGPIPE or block signals; zor must get the
    // default disposition and handle the broken pipe on its own.
    struct sigaction action {};
    // An ignored signal stays ignored across execve, and so does the signal mask, so both are
    // reset here between fork and exec.
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0 && in != 0) {
        ::dup2(in, 0);
        ::close(in);
    }
    // Output goes before error. With out closed and err on /dev/full, the open for err can return
    // the freed 1; it is duplicated to 2 and 1 is closed again, as asked. _exit skips the exit
    // handlers and the stdio buffers copied from the test process.
    if (!connect_in_child(options.out, out, 1)) ::_exit(127);
    if (!connect_in_child(options.err, err, 2)) ::_exit(127);
    char* empty_env[] = {nullptr};
    char* const* environment =
        options.environment ? const_cast<char* const*>(options.environment) : empty_env;
    ::execve(options.program ? options.program : ZOR_BINARY, child_argv, environment);
    ::_exit(127);
}

// Reads both captured pipes until both are at end of file or time runs out.
bool drain(Pipe& out, Pipe& err, std::string& out_text, std::string& err_text,
           std::chrono::steady_clock::time_point deadline) {
    char buffer[65536];
    while (out.read_end >= 0 || err.read_end >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast to milliseconds truncates, so less than 1 ms left already counts as expired.
        if (left.count() <= 0) return false;
        pollfd fds[2];
        nfds_t count = 0;
        int* owners[2];
        std::string* texts[2];
        if (out.read_end >= 0) {
            fds[count] = {out.read_end, POLLIN, 0};
            owners[count] = &out.read_end;
            texts[count++] = &out_text;
        }
        if (err.read_end >= 0) {
            fds[count] = {err.read_end, POLLIN, 0};
            owners[count] = &err.read_end;
            texts[count++] = &err_text;
        }
        int ready = ::poll(fds, count, static_cast<int>(left.count()));
        // A poll that times out returns 0 and leaves revents at zero; the loop below then reads
        // nothing and the next round finds the deadline passed.
        if (ready < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            // A hang-up without data also sets revents, and read then returns 0. One read per pipe
            // and round keeps both moving, so a child blocked on one full pipe gets room while the
            // other is busy.
            ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // Clears the descriptor in the Pipe itself through the pointer, which is what ends
                // the outer loop.
                close_fd(*owners[i]);
            }
        }
    }
    return true;
}

}  // namespace

RunResult run_zor(const std::vector<std::string>& argv, RunOptions options) {
    RunResult result;
    std::vector<char*> child_argv;
    child_argv.reserve(argv.size() + 1);
    // The pointers refer to the strings of argv, which must outlive the execve call; the cast only
    // fits the signature of execve.
    for (const std::string& arg : argv) child_argv.push_back(const_cast<char*>(arg.c_str()));
    child_argv.push_back(nullptr);

    Pipe out;
    Pipe err;
    if (!prepare(options.out, out) || !prepare(options.err, err)) {
        result.failure = std::string("pipe: ") + std::strerror(errno);
        close_fd(out.read_end);
        close_fd(out.write_end);
        return result;
    }

    pid_t pid = ::fork();
    if (pid < 0) {
        result.failure = std::string("fork: ") + std::strerror(errno);
        for (int* fd : {&out.read_end, &out.write_end, &err.read_end, &err.write_end})
            close_fd(*fd);
        return result;
    }
    if (pid == 0) exec_child(child_argv.data(), options, out, err);

    // While the parent holds a writing end, read cannot report end of file, so both must go before
    // drain starts.
    close_fd(out.write_end);
    close_fd(err.write_end);
    auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    if (!drain(out, err, result.out, result.err, deadline)) {
        result.timed_out = true;
        ::kill(pid, SIGKILL);
        close_fd(out.read_end);
        close_fd(err.read_end);
    }

    int wait_status = 0;
    // A killed child is reaped here too, and its status then shows SIGKILL as the signal.
    while (::waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR) {
            result.failure = std::string("waitpid: ") + std::strerror(errno);
            return result;
        }
    }
    if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
    return result;
}

std::string describe_argv(const std::vector<std::string>& argv) {
    if (argv.empty()) return "(no arguments at all)";
    std::string text;
    for (const std::string& arg : argv) {
        if (!text.empty()) text += ' ';
        text += '\'';
        std::size_t shown = 0;
        for (char byte : arg) {
            // As a plain char, a byte above 0x7f could be negative and print as ffffffc3 in place
            // of c3.
            const auto c = static_cast<unsigned char>(byte);
            // The first 60 bytes are shown and the 61st triggers the cut; the note gives the full
            // length. Escapes count as one byte: a quote appears as \x27.
            if (++shown > 60) {
                text += "...(" + std::to_string(arg.size()) + " bytes)";
                break;
            }
            if (c < 0x20 || c >= 0x7f || c == '\'' || c == '\\') {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                text += hex;
            } else {
                text += static_cast<char>(c);
            }
        }
        text += '\'';
    }
    // With more than 40 arguments only the first 400 bytes of the text stay, which may cut an
    // argument in its middle; the count is added behind.
    if (argv.size() > 40)
        text = text.substr(0, 400) + " ...(" + std::to_string(argv.size()) + " arguments)";
    return text;
}

}  // namespace zor_e2e
