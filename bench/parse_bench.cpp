// Parse cost against the real command tree for long argument lists: prints
// the best time per token (of a few runs) for each case and size.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "cli/root.hpp"
#include "cmdline/parser.hpp"

namespace {

using Tokens = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr int runs = 5;

// `-v` repeated, then a subcommand so that the line is valid.
Tokens repeated_verbose(std::size_t count) {
    Tokens tokens(count - 1, "-v");
    tokens.push_back("lock");
    return tokens;
}

Tokens lint_paths(std::size_t count) {
    Tokens tokens{"lint"};
    for (std::size_t i = 1; i < count; ++i) tokens.push_back("addons/module_" + std::to_string(i));
    return tokens;
}

// Modules interleaved with a repeatable option, so that every level stays valid.
Tokens promote_interleaved(std::size_t count) {
    Tokens tokens{"promote"};
    for (std::size_t i = 1; i < count; ++i) {
        tokens.push_back(i % 2 == 1 ? "module_" + std::to_string(i) : std::string("-v"));
    }
    return tokens;
}

// One short cluster `-vvv...` with `letters` letters, then a subcommand.
Tokens verbose_cluster(std::size_t letters) {
    return Tokens{"-" + std::string(letters, 'v'), "lock"};
}

// Best wall time of one parse, in nanoseconds; the tree is built outside the
// timed part. Gives a negative time when the line does not parse.
double best_parse_ns(const Tokens& tokens) {
    double best = -1;
    for (int run = 0; run < runs; ++run) {
        cmdline::Command root = zor::root_command();
        const auto start = Clock::now();
        auto result = cmdline::parse_args(root, tokens);
        const auto stop = Clock::now();
        if (std::holds_alternative<cmdline::Error>(result)) return -1;
        const double ns = std::chrono::duration<double, std::nano>(stop - start).count();
        best = best < 0 ? ns : std::min(best, ns);
    }
    return best;
}

void report(const char* name, std::size_t units, const char* unit, const Tokens& tokens) {
    const std::string plural = std::string(unit) + "s";
    const double ns = best_parse_ns(tokens);
    if (ns < 0) {
        std::printf("%-22s %8zu %-8s the line was rejected\n", name, units, plural.c_str());
        return;
    }
    std::printf("%-22s %8zu %-8s %10.1f ns/%s %12.3f ms total\n", name, units, plural.c_str(),
                ns / static_cast<double>(units), unit, ns / 1e6);
}

}  // namespace

int main() {
    const std::size_t sizes[] = {1'000, 10'000, 100'000};
    struct Case {
        const char* name;
        Tokens (*make)(std::size_t);
    };
    const Case cases[] = {
        {"repeated -v", repeated_verbose},
        {"lint paths", lint_paths},
        {"promote modules + -v", promote_interleaved},
    };
    std::printf("best of %d runs\n", runs);
    for (const Case& c : cases) {
        for (const std::size_t size : sizes) report(c.name, size, "token", c.make(size));
    }
    report("cluster -vvv...", 100'000, "letter", verbose_cluster(100'000));
    return 0;
}
