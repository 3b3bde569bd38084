// expect: a field is a bool, a std::uint8_t, a std::uint64_t, a std::string, a path
// culprit: "mode"
#include "cmdline/command_table.hpp"

enum class Mode { fast, slow };

struct Run {
    Mode mode = Mode::fast;

    static constexpr auto declaration() {
        return cmdline::record<Run>("Run", cmdline::option<"mode">(&Run::mode, "How"));
    }
};

constexpr auto table = cmdline::command_table(cmdline::command<Run>("run", "Run"));
constexpr auto& declarations = cmdline::declarations_of<table>;
