// What the shell tests share: running a shell as a child process, on pipes or
// on a pseudo-terminal (typing on it, step by step), with a time limit and a
// private environment; a temporary directory per case; the completion script
// that the built zor writes for a shell; and the session that a case of any
// shell starts from.
#pragma once

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zor_shells {

// One step of typing on the terminal: wait until the terminal has shown
// `after` since the previous step was typed, or, when `after` is empty, until
// it has shown anything since then and has been quiet for a moment (a line
// editor waiting for keys); then type `keys`.
struct Typing {
    std::string after;
    std::string keys;
};

struct Launch {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::vector<std::string> env;   // the child's whole environment, NAME=value
    std::filesystem::path cwd;      // the child's working directory
    // On a pseudo-terminal the child is a session leader with the terminal's
    // slave side as its controlling terminal and standard streams; otherwise
    // standard input is /dev/null and standard output and error are pipes.
    bool terminal = false;
    // What is typed on the terminal, in order; only with `terminal`.
    std::vector<Typing> typed = {};
    std::chrono::milliseconds limit = std::chrono::seconds(10);
};

struct Outcome {
    std::string out;  // standard output, or everything the terminal was sent
    std::string err;  // standard error (pipes only)
    int status = -1;  // exit status, when the child exited
    int signal = 0;   // the signal that ended the child, else 0
    bool timed_out = false;
    std::size_t steps_typed = 0;  // how many steps of `typed` were typed
    std::string failure;          // why the child could not be run at all, else empty

    bool exited_with(int expected) const;
    // How the child ended and what it wrote, for failure messages.
    std::string describe() const;
};

// Runs the child to its end or to the time limit. The child gets a process
// group of its own; when it has ended, or is killed for taking too long,
// whatever is left of that group is killed too, so no process outlives a case.
Outcome run(const Launch& launch);

// The path of an installed program: the first match in the test's PATH, then
// in /usr/bin and /bin; empty when there is none.
std::string find_program(std::string_view name);

// The message for a shell that is missing: its tests fail rather than skip.
std::string missing_shell(std::string_view name);

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Makes a directory below this one (and its parents) and gives its path.
    std::filesystem::path make_dir(const std::filesystem::path& relative) const;
    // Writes a file below this one and gives its path.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

// A case's private world for one shell: a home with its XDG directories, an
// empty working directory and a place for the script and the results.
struct ShellHome {
    std::filesystem::path home;
    std::filesystem::path work;
    std::vector<std::string> env;  // PATH, HOME, XDG_*, TMPDIR, TERM and a UTF-8 locale
};
ShellHome make_shell_home(const TempDir& dir, const std::string& shell_path);

// The file's whole content; empty when it cannot be read.
std::string read_file(const std::filesystem::path& file);
bool file_exists(const std::filesystem::path& file);

// The text split at line feeds; a final line feed ends the last line.
std::vector<std::string> lines_of(std::string_view text);

// A partial command line split at blanks into words; a blank at its end
// starts an empty word, the one being completed.
std::vector<std::string> words_of(std::string_view line);

// The completion script that the built zor writes for the shell.
struct Script {
    std::string text;
    std::string failure;  // empty when zor wrote a script and exited with 0
};
Script zor_completions(std::string_view shell);

// A driver file of these tests, from the source tree.
std::filesystem::path driver(std::string_view file);

// Compares the candidates a shell offered with the expected ones as a whole,
// each expected name once: empty when they agree, else what is missing, what
// is unexpected and what was offered more than once.
std::string compare_candidates(const std::set<std::string>& expected,
                               const std::vector<std::string>& offered);

// What every case of a shell starts from: the shell found, the script that zor
// wrote for it in a file, a private home and a working directory that holds
// only the entries the case names (a name that ends in "/" is a folder).
class Session {
public:
    Session(std::string_view shell, std::string_view script_file,
            const std::vector<std::string>& entries = {});

    // Why the case cannot run, else empty.
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& script() const { return script_; }
    const TempDir& dir() const { return dir_; }

    // A run of the shell with these arguments after its path, in the private
    // home and working directory.
    Launch launch(const std::vector<std::string>& args) const;

private:
    TempDir dir_;
    std::string shell_;
    std::string failure_;
    std::filesystem::path script_;
    ShellHome world_;
};

}  // namespace zor_shells
