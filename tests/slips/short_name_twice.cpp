// expect: two fields of the record share an id, a long name or a short name
// culprit: "update"
#include "cmdline/command_table.hpp"

struct Lock {
    bool check = false;
    bool update = false;

    static constexpr auto declaration() {
        return cmdline::record<Lock>(
            "Lock", cmdline::flag<"check">(&Lock::check, "Fail").with_short('c'),
            cmdline::flag<"update">(&Lock::update, "Update").with_short('c'));
    }
};

constexpr auto table = cmdline::command_table(cmdline::command<Lock>("lock", "Lock"));
constexpr auto& declarations = cmdline::declarations_of<table>;
