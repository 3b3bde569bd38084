// Suggestions of similar names: Jaro similarity strictly above 0.7.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace cmdline {

// The Jaro similarity of two texts, counted in characters, from 0 to 1.
double jaro_similarity(std::string_view a, std::string_view b);

// The candidates whose similarity to `text` is above 0.7, by rising
// similarity; equal scores keep the order in which they were met. The text
// is a command-line argument: a longer one than the kernel passes (131,071
// bytes) is similar to nothing.
std::vector<std::string_view> similar_names(std::string_view text,
                                            std::span<const std::string_view> candidates);

}  // namespace cmdline
