// How the cases of a parameterised test are named and shown: by their
// `label`, a short text of letters, digits and '_'.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace case_label {

// The test name of a case: its label.
struct ByLabel {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.label);
    }
};

// A case shown in a failure by its label; a test file takes it with
// `using case_label::PrintTo;` beside its cases.
template <class Case>
requires std::is_same_v<decltype(Case::label), std::string_view>
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

}  // namespace case_label
