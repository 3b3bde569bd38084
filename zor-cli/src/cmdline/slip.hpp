// Compile-time reports of slips in declarations: a record naming a field
// that is not there, a table holding one name twice, a value list out of
// step with its enumeration. A check that fails is a static assertion whose
// message says what is wrong and whose condition names the culprit, so the
// compiler's first error reads, for a misspelled relation:
//
//   error: static assertion failed: a relation names an id that no field of
//          the record has
//   note: 'cmdline::slip::culprit<cmdline::slip::Name<6>{"updte"}, LockArgs>'
//         evaluates to false
#pragma once

#include <cstddef>
#include <string_view>

namespace cmdline::slip {

// A name as a template argument, so that the compiler shows its characters.
template <std::size_t N>
struct Name {
    char chars[N] = {};
};

// The text as a name of `N` - 1 characters, N being its size plus one.
template <std::size_t N>
consteval Name<N> name(std::string_view text) {
    Name<N> made;
    for (std::size_t i = 0; i + 1 < N && i < text.size(); ++i) made.chars[i] = text[i];
    return made;
}

// Always false: its arguments name the culprit of a failed check and where
// it was found.
template <Name What, class... Where>
inline constexpr bool culprit = false;

}  // namespace cmdline::slip
