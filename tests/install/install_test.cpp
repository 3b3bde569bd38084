// `cmake --install` of the build into a fresh prefix: zor and the five
// completion scripts where the shells look for them and nothing else, each
// script as the built zor writes it, and the installed zor runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "run_zor.hpp"

#ifndef ZOR_CMAKE_COMMAND
#error "ZOR_CMAKE_COMMAND must name the cmake that configured the build"
#endif
#ifndef ZOR_BUILD_DIR
#error "ZOR_BUILD_DIR must name the build directory to install from"
#endif

namespace zor_e2e {
namespace {

namespace fs = std::filesystem;

// One prefix per test program, installed into on first use and removed with
// everything in it when the program ends.
class Installation {
public:
    Installation() {
        std::string pattern = (fs::temp_directory_path() / "zor-install-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            failure_ = "mkdtemp failed for " + pattern;
            return;
        }
        prefix_ = pattern;
        RunOptions options;
        options.program = ZOR_CMAKE_COMMAND;
        result_ = run_zor(
            {ZOR_CMAKE_COMMAND, "--install", ZOR_BUILD_DIR, "--prefix", prefix_.string()}, options);
    }
    ~Installation() {
        std::error_code ignored;
        if (!prefix_.empty()) fs::remove_all(prefix_, ignored);
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    const fs::path& prefix() const { return prefix_; }

    // Empty when the install ran and succeeded, else what went wrong.
    std::string problem() const {
        if (!failure_.empty()) return failure_;
        if (!result_.failure.empty()) return "cmake could not be run: " + result_.failure;
        if (result_.status == 0) return {};
        return "cmake --install ended with status " + std::to_string(result_.status) + " (signal " +
               std::to_string(result_.signal) + ")\nstdout:\n" + result_.out + "\nstderr:\n" +
               result_.err;
    }

private:
    fs::path prefix_;
    RunResult result_;
    std::string failure_;
};

const Installation& installation() {
    static const Installation installed;
    return installed;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The installed files below the prefix, as paths relative to it.
std::set<std::string> installed_files(const fs::path& prefix) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (!entry.is_directory()) files.insert(entry.path().lexically_relative(prefix).string());
    }
    return files;
}

struct Script {
    std::string shell;
    std::string path;  // relative to the prefix
};

void PrintTo(const Script& script, std::ostream* os) { *os << script.shell << " " << script.path; }

// Where each shell looks for completions below a prefix; elvish and
// PowerShell have no such place and get one of zor's own.
const std::vector<Script>& scripts() {
    static const std::vector<Script> all = {
        {"bash", "share/bash-completion/completions/zor"},
        {"zsh", "share/zsh/site-functions/_zor"},
        {"fish", "share/fish/vendor_completions.d/zor.fish"},
        {"elvish", "share/zor/completions/zor.elv"},
        {"powershell", "share/zor/completions/zor.ps1"},
    };
    return all;
}

TEST(Install, SucceedsIntoAFreshPrefix) { EXPECT_EQ(installation().problem(), ""); }

TEST(Install, PutsZorAndTheScriptsAndNothingElse) {
    ASSERT_EQ(installation().problem(), "");
    std::set<std::string> expected = {"bin/zor"};
    for (const Script& script : scripts()) expected.insert(script.path);
    EXPECT_EQ(installed_files(installation().prefix()), expected);
}

TEST(Install, InstalledZorRuns) {
    ASSERT_EQ(installation().problem(), "");
    const std::string program = (installation().prefix() / "bin" / "zor").string();
    RunOptions options;
    options.program = program.c_str();
    const RunResult version = run_zor({"zor", "-V"}, options);
    EXPECT_EQ(version.failure, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zor 0.0.1\n");
    EXPECT_EQ(version.err, "");
}

class InstalledScript : public ::testing::TestWithParam<Script> {};

TEST_P(InstalledScript, IsWhatTheBuiltZorWrites) {
    ASSERT_EQ(installation().problem(), "");
    const Script& script = GetParam();
    const fs::path file = installation().prefix() / script.path;
    ASSERT_TRUE(fs::is_regular_file(file)) << file << " is not installed";

    const RunResult written = run_zor({"zor", "completions", script.shell});
    ASSERT_EQ(written.status, 0) << written.err;
    ASSERT_NE(written.out, "");
    EXPECT_TRUE(read_file(file) == written.out)
        << file << " differs from the output of zor completions " << script.shell;
}

INSTANTIATE_TEST_SUITE_P(Shells, InstalledScript, ::testing::ValuesIn(scripts()),
                         [](const auto& test_info) { return test_info.param.shell; });

}  // namespace
}  // namespace zor_e2e
