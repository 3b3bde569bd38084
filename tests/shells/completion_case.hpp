// One test for every shell: a partial command line completed in the shell with
// zor's script loaded, the candidates compared with the expected ones. Each
// shell's file gives how its shell is asked (a `Shell`) and its table of cases.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "candidates.hpp"
#include "shell_session.hpp"

namespace zor_shells {

// What a shell offered for one partial command line.
struct Offer {
    std::vector<std::string> candidates = {};
    Described descriptions = {};  // the text shown beside a candidate, where the shell shows one
    std::string failure = {};     // why the shell could not be asked, else empty
};

// How one shell is asked for its candidates.
struct Shell {
    std::string_view name;         // the program, and the argument of `zor completions`
    std::string_view script_file;  // the name of the script's file in the session
    // Completes the line, the cursor at its end, in the session's shell.
    Offer (*ask)(const Session& session, std::string_view line);
};

struct Case {
    const Shell* shell;
    std::string name;  // the case's label
    std::string line;  // the partial command line, the cursor at its end
    Names expected;    // exactly the candidates offered
    // The text that the shell shows beside some of the candidates.
    Described descriptions = {};
    // The entries of the otherwise empty working directory; a name that ends
    // in "/" is a folder.
    std::vector<std::string> entries = {};
};

void PrintTo(const Case& c, std::ostream* os);

// A case that expects the described candidates, each with its text.
Case described(const Shell& shell, std::string name, std::string line, const Described& expected,
               std::vector<std::string> entries = {});

class Completion : public ::testing::TestWithParam<Case> {};

struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace zor_shells
