// expect: two fields of the record fill the same member
// culprit: "update"
#include "cmdline/command_table.hpp"

struct Lock {
    bool check = false;
    bool update = false;

    static constexpr auto declaration() {
        return cmdline::record<Lock>("Lock", cmdline::flag<"check">(&Lock::check, "Fail"),
                                     cmdline::flag<"update">(&Lock::check, "Update"));
    }
};

constexpr auto table = cmdline::command_table(cmdline::command<Lock>("lock", "Lock"));
constexpr auto& declarations = cmdline::declarations_of<table>;
