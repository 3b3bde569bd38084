// The README's lines for loading the completion scripts, followed as a new
// user would follow them. Each case starts from an empty home, runs blocks of
// README.md (each marked by a line `<!-- shell-test: NAME -->` before it) in
// its shell, as they stand there, then starts the shell on a terminal as an
// interactive shell, types `zor lo`, Tab and Enter, and expects the line of
// `zor lock`, which only the completed command line runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell_session.hpp"
#include "zor_tree.hpp"

#ifndef ZOR_README
#error "ZOR_README must name the README.md of the source tree"
#endif
#ifndef ZOR_CMAKE_COMMAND
#error "ZOR_CMAKE_COMMAND must name the cmake that configured the build"
#endif
#ifndef ZOR_BUILD_DIR
#error "ZOR_BUILD_DIR must name the build directory to install from"
#endif

namespace zor_shells {
namespace {

namespace fs = std::filesystem;

// The text of the block that follows the mark of that name in the README;
// empty, with the reason, when there is not exactly one such block.
struct Block {
    std::string text;
    std::string failure;
};

Block readme_block(std::string_view name) {
    const std::string mark = "<!-- shell-test: " + std::string(name) + " -->";
    std::vector<std::string> lines = lines_of(read_file(ZOR_README));
    Block block;
    int found = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != mark) continue;
        ++found;
        if (i + 1 >= lines.size() || !lines[i + 1].starts_with("```")) {
            block.failure = "the mark " + mark + " is not followed by a code block";
            return block;
        }
        std::size_t end = i + 2;
        for (; end < lines.size() && lines[end] != "```"; ++end) block.text += lines[end] + "\n";
        if (end == lines.size()) block.failure = "the block after " + mark + " does not end";
    }
    if (found != 1)
        block.failure = "README.md holds the mark " + mark + " " + std::to_string(found) + " times";
    return block;
}

std::string replaced(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Where zor comes from in a case.
enum class Zor {
    built,         // the built zor, on the PATH
    home_local,    // installed under ~/.local, its bin on the PATH
    other_prefix,  // installed under a prefix of its own, its bin on the PATH
};

struct ReadmeCase {
    std::string name;
    std::string shell;
    std::vector<std::string> blocks;  // the marks of the blocks that are run, in order
    Zor zor = Zor::built;
    // The home starts with the ~/.bashrc that Debian gives a new account.
    bool debian_bashrc = false;
    // The shell starts in the environment that ~/.profile sets, as after a
    // login through bash.
    bool after_profile = false;
    // What stands for PREFIX in the blocks; empty: the prefix's path.
    std::string prefix_written = {};
};

void PrintTo(const ReadmeCase& c, std::ostream* os) { *os << c.name; }

// What a login gives a new account, with nothing of the test's own
// environment: the PATH with zor's folder first, the home, a terminal type and
// a UTF-8 locale, and private runtime and temporary folders.
std::vector<std::string> fresh_environment(const TempDir& dir, const fs::path& home,
                                           const fs::path& zor_dir) {
    fs::path runtime = dir.make_dir("run");
    fs::permissions(runtime, fs::perms::owner_all);
    return {
        "PATH=" + zor_dir.string() + ":/usr/local/bin:/usr/bin:/bin",
        "HOME=" + home.string(),
        "TERM=xterm",
        "LANG=C.UTF-8",
        "XDG_RUNTIME_DIR=" + runtime.string(),
        "TMPDIR=" + dir.make_dir("tmp").string(),
    };
}

// `cmake --install` of the build below the prefix; empty when it succeeded.
std::string install(const fs::path& prefix) {
    Outcome outcome =
        run({.argv = {ZOR_CMAKE_COMMAND, "--install", ZOR_BUILD_DIR, "--prefix", prefix.string()},
             .env = {"PATH=/usr/local/bin:/usr/bin:/bin"},
             .cwd = "/",
             .limit = std::chrono::seconds(60)});
    return outcome.exited_with(0) ? "" : "cmake --install failed:\n" + outcome.describe();
}

// The arguments that start the shell as an interactive shell.
std::vector<std::string> interactive(const std::string& shell_path, std::string_view shell) {
    if (shell == "elvish") return {shell_path};
    return {shell_path, "-i"};
}

// The shortest start of "lock" that no other name at the root shares ("lo"
// today), so that Tab completes it to "lock" alone.
std::string start_of_lock() {
    std::vector<std::string_view> names = zor_tree::names_with_aliases(zor_tree::root());
    std::string start;
    for (char c : std::string_view("lock")) {
        start += c;
        bool shared = std::any_of(names.begin(), names.end(), [&](std::string_view name) {
            return name != "lock" && name.starts_with(start);
        });
        if (!shared) break;
    }
    return start;
}

// The line that zor writes for `zor lock`: "zor {}: not implemented yet
// (roadmap phase {})".
std::string lock_line() {
    const zor_tree::Command& lock = zor_tree::at({"lock"});
    return "zor lock: not implemented yet (roadmap phase " +
           std::to_string(lock.phase.value_or(0)) + ")";
}

class Readme : public ::testing::TestWithParam<ReadmeCase> {};

TEST_P(Readme, LoadedScriptCompletesTheCommand) {
    const ReadmeCase& c = GetParam();
    std::string shell = find_program(c.shell);
    ASSERT_NE(shell, "") << missing_shell(c.shell);
    TempDir dir;
    fs::path home = dir.make_dir("home");
    fs::path prefix = c.zor == Zor::home_local ? home / ".local" : dir.path() / "prefix";
    fs::path zor_dir = fs::path(ZOR_BINARY).parent_path();
    if (c.zor != Zor::built) {
        ASSERT_EQ(install(prefix), "");
        zor_dir = prefix / "bin";
    }
    if (c.debian_bashrc) {
        std::string bashrc = read_file("/etc/skel/.bashrc");
        ASSERT_NE(bashrc, "") << "/etc/skel/.bashrc is missing";
        dir.write("home/.bashrc", bashrc);
    }
    std::vector<std::string> env = fresh_environment(dir, home, zor_dir);

    for (const std::string& name : c.blocks) {
        Block block = readme_block(name);
        ASSERT_EQ(block.failure, "");
        std::string text = replaced(block.text, "PREFIX",
                                    c.prefix_written.empty() ? prefix.string() : c.prefix_written);
        Outcome outcome = run({.argv = {shell, "-c", text}, .env = env, .cwd = home});
        ASSERT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << "the block " << name << ":\n"
                                                                   << text << outcome.describe();
    }

    Launch launch{.argv = interactive(shell, c.shell), .env = env, .cwd = home, .terminal = true};
    if (c.after_profile) {
        launch.argv.insert(launch.argv.begin(),
                           {"/bin/sh", "-c", ". \"$HOME/.profile\" && exec \"$0\" \"$@\""});
    }
    const std::string expected = lock_line();
    // Typed early, the exit waits in the terminal until zor has answered.
    launch.typed = {{"", "zor " + start_of_lock() + "\t"}, {"", "\r"}, {"", "exit 0\r"}};
    launch.limit = std::chrono::seconds(30);
    Outcome outcome = run(launch);
    EXPECT_TRUE(outcome.exited_with(0) && outcome.steps_typed == launch.typed.size())
        << outcome.describe();
    EXPECT_NE(outcome.out.find(expected), std::string::npos)
        << "no line '" << expected << "' after zor " << start_of_lock() << ", Tab and Enter\n"
        << outcome.describe();
}

std::vector<ReadmeCase> readme_cases() {
    return {
        {"bash", "bash", {"bash"}},
        {"bash_completion_new_account", "bash", {"bash-completion"}, Zor::built, true},
        {"bash_completion_loaded", "bash", {"bash-completion-loaded", "bash-completion"}},
        {"zsh", "zsh", {"zsh"}},
        {"fish", "fish", {"fish"}},
        {"elvish", "elvish", {"elvish"}},
        // The installed scripts, which the shells find by themselves.
        {"installed_home_bash_completion", "bash", {"bash-completion-loaded"}, Zor::home_local},
        {"installed_home_fish", "fish", {}, Zor::home_local},
        {"installed_home_zsh",
         "zsh",
         {"installed-zsh"},
         Zor::home_local,
         false,
         false,
         "$HOME/.local"},
        {"installed_prefix_zsh", "zsh", {"installed-zsh"}, Zor::other_prefix},
        {"installed_prefix_bash_completion",
         "bash",
         {"bash-completion-loaded", "installed-data-dirs"},
         Zor::other_prefix,
         false,
         true},
        {"installed_prefix_fish", "fish", {"installed-data-dirs"}, Zor::other_prefix, false, true},
        {"installed_prefix_elvish", "elvish", {"installed-elvish"}, Zor::other_prefix},
    };
}

struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<ReadmeCase>& info) const {
        return info.param.name;
    }
};

INSTANTIATE_TEST_SUITE_P(Lines, Readme, ::testing::ValuesIn(readme_cases()), CaseName{});

// Where the shells look under /usr/local without being told, as the README
// says: zsh's fpath names the folder, fish's completion path only when
// XDG_DATA_DIRS names /usr/local/share. The files themselves are not
// installed there, which would change the machine.
struct SearchPathCase {
    std::string name;
    std::string shell;
    std::string print;                  // the command that prints the path, one folder a line
    std::vector<std::string> env = {};  // added to the new account's environment
    std::string folder;
    bool listed = true;
};

void PrintTo(const SearchPathCase& c, std::ostream* os) { *os << c.name; }

class ReadmeSearchPath : public ::testing::TestWithParam<SearchPathCase> {};

TEST_P(ReadmeSearchPath, NamesTheFolderOrNot) {
    const SearchPathCase& c = GetParam();
    std::string shell = find_program(c.shell);
    ASSERT_NE(shell, "") << missing_shell(c.shell);
    TempDir dir;
    fs::path home = dir.make_dir("home");
    std::vector<std::string> env = fresh_environment(dir, home, fs::path(ZOR_BINARY).parent_path());
    env.insert(env.end(), c.env.begin(), c.env.end());
    Outcome outcome = run({.argv = {shell, "-c", c.print}, .env = env, .cwd = home});
    ASSERT_TRUE(outcome.exited_with(0) && outcome.err.empty()) << outcome.describe();
    std::vector<std::string> folders = lines_of(outcome.out);
    bool listed = std::find(folders.begin(), folders.end(), c.folder) != folders.end();
    EXPECT_EQ(listed, c.listed) << c.folder << " in:\n" << outcome.out;
}

std::vector<SearchPathCase> search_path_cases() {
    const std::string fish_path = "string join \\n -- $fish_complete_path";
    const std::string fish_folder = "/usr/local/share/fish/vendor_completions.d";
    return {
        {"zsh_fpath", "zsh", "print -rl -- $fpath", {}, "/usr/local/share/zsh/site-functions"},
        {"fish_by_default", "fish", fish_path, {}, fish_folder, false},
        {"fish_with_data_dirs",
         "fish",
         fish_path,
         {"XDG_DATA_DIRS=/usr/local/share:/usr/share"},
         fish_folder},
    };
}

struct SearchPathName {
    std::string operator()(const ::testing::TestParamInfo<SearchPathCase>& info) const {
        return info.param.name;
    }
};

INSTANTIATE_TEST_SUITE_P(UsrLocal, ReadmeSearchPath, ::testing::ValuesIn(search_path_cases()),
                         SearchPathName{});

}  // namespace
}  // namespace zor_shells
