// expect: a field is a bool, a std::uint8_t, a std::uint64_t, a std::string, a path
// culprit: "count"
#include "cmdline/command_table.hpp"

struct Counted {
    int count = 0;

    static constexpr auto declaration() {
        return cmdline::record<Counted>("Counted",
                                        cmdline::option<"count">(&Counted::count, "How many"));
    }
};

constexpr auto table = cmdline::command_table(cmdline::command<Counted>("count", "Count"));
constexpr auto& declarations = cmdline::declarations_of<table>;
