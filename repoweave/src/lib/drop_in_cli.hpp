// The drop-in's record and its command line: the arguments that `zor
// git-aggregate` carries, with the three defaults computed once per process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cmdline/command_table.hpp"
#include "cmdline/os_path.hpp"
#include "cmdline/record.hpp"
#include "cmdline/text.hpp"
#include "lib/drop_in_lists.hpp"
#include "repoweave_version.hpp"

namespace repoweave {

// The three default texts, each computed on first use and then reused.
std::string_view default_action_text();
std::string_view default_jobs_text();
std::string_view default_log_level_text();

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

    // The fourteen fields in order. The four plain values have defaults and
    // the seven flags "false", so they always have an entry after a parse;
    // `dirmatch`, `env_file` and `lock` stay absent unless given.
    static constexpr auto declaration() {
        using cmdline::flag;
        using cmdline::option;
        using cmdline::positional;
        using R = DropInCli;
        return cmdline::record<R>(
            "Cli",
            positional<"action">(&R::action, "Action to run").with_default(default_action_text),
            option<"config">(&R::config, "Path to the repositories file")
                .with_value_name("FILE")
                .with_short('c')
                .with_default("repos.yaml"),
            option<"jobs">(&R::jobs, "Number of repositories to process in parallel")
                .with_value_name("N")
                .with_short('j')
                .with_default(default_jobs_text),
            option<"dirmatch">(&R::dirmatch, "Only process target directories matching this glob")
                .with_value_name("GLOB")
                .with_short('d'),
            flag<"push">(&R::push, "Push each aggregated target branch to its remote")
                .with_short('p'),
            flag<"expand_env">(&R::expand_env,
                               "Expand `$VAR` and `${VAR}` in the repositories file"),
            option<"env_file">(&R::env_file,
                               "Load environment variables from FILE before expanding")
                .with_value_name("FILE")
                .with_short('e'),
            flag<"force">(&R::force, "Discard local changes in the target directories")
                .with_short('f'),
            option<"log_level">(&R::log_level, "Logging verbosity")
                .with_default(default_log_level_text)
                .ignoring_case(),
            flag<"no_color">(&R::no_color, "Disable colored output (also honors `NO_COLOR`)"),
            flag<"allow_shell">(&R::allow_shell,
                                "Allow `shell_command_after` entries to run (off by default)"),
            option<"lock">(&R::lock, "Write a reproducible lockfile with the resolved commits")
                .with_value_name("FILE"),
            flag<"mergiraf">(&R::mergiraf, "Use mergiraf for syntax-aware conflict resolution"),
            flag<"json">(&R::json, "Machine-readable output on stdout"));
    }
};

// The drop-in's own about, for a command that carries it under its own name.
inline constexpr cmdline::Text drop_in_about =
    "Aggregate git branches and pull requests from repos.yaml (gitaggregate drop-in)";

// A subcommand that carries the drop-in: the record's group and fourteen
// arguments, no long about, and the drop-in's version.
constexpr cmdline::CommandOf<DropInCli> drop_in_command(cmdline::Text name,
                                                        cmdline::Text about = drop_in_about) {
    return cmdline::command<DropInCli>(name, about).with_version(version);
}

}  // namespace repoweave
