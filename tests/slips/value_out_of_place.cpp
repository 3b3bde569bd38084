// expect: each value of a list stands at the place of its enumerator
// culprit: "slow"
#include "cmdline/value_list.hpp"

enum class Speed { fast, medium, slow };

constexpr cmdline::EnumValue<Speed> speed_values[] = {
    {Speed::fast, {"fast", "Fast"}},
    {Speed::slow, {"slow", "Slow"}},
    {Speed::medium, {"medium", "Medium"}},
};

constexpr cmdline::ValueList speed_list{"Speed", cmdline::enum_values<speed_values>};
