// expect: two subcommands of a table answer to the same name
// culprit: "track"
#include "cmdline/command_table.hpp"

struct Status {};
struct Track {};

constexpr cmdline::Alias status_aliases[] = {{"track", true}};

constexpr auto table =
    cmdline::command_table(cmdline::command<Status>("status", "Status").aliased(status_aliases),
                           cmdline::command<Track>("track", "Track"));
constexpr auto& declarations = cmdline::declarations_of<table>;
