// The drop-in's record and its command line: the arguments that `zor
// git-aggregate` carries, with the three defaults computed once per process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/os_path.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/take.hpp"
#include "lib/drop_in_lists.hpp"

namespace repoweave {

struct DropInCli {
    DropInAction action = DropInAction::aggregate;
    cmdline::OsPath config;
    std::uint64_t jobs = 1;
    std::optional<std::string> dirmatch;
    bool push = false;
    bool expand_env = false;
    std::optional<cmdline::OsPath> env_file;
    bool force = false;
    DropInLogLevel log_level = DropInLogLevel::info;
    bool no_color = false;
    bool allow_shell = false;
    std::optional<cmdline::OsPath> lock;
    bool mergiraf = false;
    bool json = false;
};

// The three default texts, each computed on first use and then reused.
std::string_view default_action_text();
std::string_view default_jobs_text();
std::string_view default_log_level_text();

// Puts the group "Cli", the fourteen arguments and the command attributes
// (about, no long about, version) on the command.
cmdline::Command add_drop_in_args(cmdline::Command command);

// Fills a DropInCli from the git-aggregate sub-result.
std::variant<DropInCli, cmdline::Error, cmdline::InternalStop> extract_drop_in_cli(
    cmdline::ParseResult& result);

}  // namespace repoweave
