// expect: a relation names an id that no field of the record has
// culprit: "updte"
#include "cmdline/command_table.hpp"

struct Lock {
    bool check = false;
    bool update = false;

    static constexpr auto declaration() {
        return cmdline::record<Lock>(
            "Lock", cmdline::flag<"check">(&Lock::check, "Fail").conflicting_with<"updte">(),
            cmdline::flag<"update">(&Lock::update, "Update"));
    }
};

constexpr auto table = cmdline::command_table(cmdline::command<Lock>("lock", "Lock"));
constexpr auto& declarations = cmdline::declarations_of<table>;
