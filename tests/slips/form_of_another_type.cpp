// expect: a flag fills a bool, a counter a std::uint8_t
// culprit: "name"
#include <string>

#include "cmdline/command_table.hpp"

struct Named {
    std::string name;

    static constexpr auto declaration() {
        return cmdline::record<Named>("Named", cmdline::flag<"name">(&Named::name, "The name"));
    }
};

constexpr auto table = cmdline::command_table(cmdline::command<Named>("name", "Name"));
constexpr auto& declarations = cmdline::declarations_of<table>;
