#include "cmdline/similar_names.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

// The characters of a text as scalar values. Bytes that are not UTF-8 count
// as the U+FFFD characters that showing the text would give.
std::u32string characters_of(std::string_view text) {
    std::string repaired;
    if (!is_valid_utf8(text)) {
        repaired = lossy_utf8(text);
        text = repaired;
    }
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded decoded = *decode_utf8(text, pos);
        characters.push_back(decoded.scalar);
        pos += decoded.length;
    }
    return characters;
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What the Jaro similarity counts of two texts: the matches m (characters
// that are equal within the window, each used once) and T, the number of
// matched characters that stand in a different order, which is twice the t
// of the definition (t itself need not be whole).
struct Counts {
    std::uint64_t matches = 0;
    std::uint64_t out_of_order = 0;
};

template <class Text>
Counts counts_of(Text a, Text b) {
    const std::size_t longer = std::max(a.size(), b.size());
    const std::size_t window = longer / 2 > 0 ? longer / 2 - 1 : 0;

    // Whether each character of a, and of b, is matched.
    std::vector<char> a_matched(a.size(), 0);
    std::vector<char> b_matched(b.size(), 0);
    Counts counts;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t low = i > window ? i - window : 0;
        const std::size_t high = std::min(b.size(), i + window + 1);
        for (std::size_t j = low; j < high; ++j) {
            if (b_matched[j] || a[i] != b[j]) continue;
            a_matched[i] = 1;
            b_matched[j] = 1;
            ++counts.matches;
            break;
        }
    }

    // The matched characters of each text, in order, compared pairwise.
    std::size_t k = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a_matched[i]) continue;
        while (!b_matched[k]) ++k;
        if (a[i] != b[k]) ++counts.out_of_order;
        ++k;
    }
    return counts;
}

// The longest argument the kernel passes to a program: 32 pages of 4 KiB,
// less the NUL that ends it.
constexpr std::uint64_t longest_argument = 131'071;

// The score held exactly, as a fraction, so that a score of exactly 0.7 is
// dropped where a floating-point mean can land a hair above it. With the
// lengths a and b, the score
//   (m/a + m/b + (m - T/2)/m) / 3
// is, over the common denominator 6·m·a·b,
//   (2·m²·(a + b) + (2m - T)·a·b) / (6·m·a·b).
struct Score {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
};

// Which lengths can score above 0.7. Each of m/b and (m - t)/m is at most 1,
// so a score above 0.7 needs m/a > 0.1; as m is at most b, that needs
// b/a > 0.1, and the same holds with a and b swapped. So a text at least ten
// times as long as the other (10·shorter <= longer) scores 0.7 or less and
// is ruled out before anything is matched. For what remains, with s the
// shorter length and the longer below 10·s, m <= s and 2m - T <= 2s give
//   denominator 6·m·a·b                   <= 6·s·s·10s          = 60·s³
//   numerator   2·m²·(a + b) + (2m - T)·a·b <= 2·s²·11s + 2s·10s² = 42·s³
// The shorter text is never longer than the typed one, which came as one
// argument and has no more characters than bytes: s <= longest_argument, so
// both stay below 60·131071³ < 2^57 and fit 64 bits. Comparing two scores
// multiplies such numbers crosswise, which takes the 128-bit product below.
bool may_pass(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t shorter = std::min(a, b);
    return 10 * shorter > std::max(a, b);
}
static_assert(60 * longest_argument * longest_argument * longest_argument < std::uint64_t{1} << 57);

Score score_of(Counts counts, std::uint64_t a, std::uint64_t b) {
    const std::uint64_t m = counts.matches;
    if (m == 0) return {};
    return {2 * m * m * (a + b) + (2 * m - counts.out_of_order) * a * b, 6 * m * a * b};
}

// The 128-bit product of two 64-bit numbers, in two halves.
struct Product {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend bool operator<(const Product& x, const Product& y) {
        return x.high != y.high ? x.high < y.high : x.low < y.low;
    }
};

// Long multiplication in 32-bit halves: x·y = hh·2^64 + (hl + lh)·2^32 + ll.
Product product(std::uint64_t x, std::uint64_t y) {
    constexpr std::uint64_t half = 0xffff'ffff;
    const std::uint64_t ll = (x & half) * (y & half);
    const std::uint64_t hl = (x >> 32) * (y & half);
    const std::uint64_t lh = (x & half) * (y >> 32);
    const std::uint64_t hh = (x >> 32) * (y >> 32);
    // The sum of the 32-bit column: three numbers below 2^32, so no overflow.
    const std::uint64_t middle = (ll >> 32) + (hl & half) + (lh & half);
    return {hh + (hl >> 32) + (lh >> 32) + (middle >> 32), (middle << 32) | (ll & half)};
}

// x below y: x.n/x.d < y.n/y.d by their cross products (denominators are positive).
bool below(Score x, Score y) {
    return product(x.numerator, y.denominator) < product(y.numerator, x.denominator);
}

constexpr Score threshold = {7, 10};

// The score of the typed text `a` against the candidate `b` when it is above
// 0.7.
template <class Text>
std::optional<Score> passing_score(Text a, Text b) {
    if (!may_pass(a.size(), b.size())) return std::nullopt;
    const Score score = score_of(counts_of(a, b), a.size(), b.size());
    if (!below(threshold, score)) return std::nullopt;
    return score;
}

}  // namespace

double jaro_similarity(std::string_view a, std::string_view b) {
    const std::u32string x = characters_of(a);
    const std::u32string y = characters_of(b);
    if (x.empty() && y.empty()) return 1;
    if (x.empty() || y.empty()) return 0;
    const Counts counts = counts_of(std::u32string_view(x), std::u32string_view(y));
    if (counts.matches == 0) return 0;
    const auto m = static_cast<double>(counts.matches);
    const double t = static_cast<double>(counts.out_of_order) / 2;
    return (m / static_cast<double>(x.size()) + m / static_cast<double>(y.size()) + (m - t) / m) /
           3;
}

std::vector<std::string_view> similar_names(std::string_view text,
                                            std::span<const std::string_view> candidates) {
    // A text longer than one argument comes from no command line; the bound
    // on its length keeps the scores within 64 bits.
    if (text.empty() || text.size() > longest_argument) return {};

    struct Kept {
        std::string_view name;
        Score score;
    };
    std::vector<Kept> kept;
    const bool typed_is_ascii = is_ascii(text);
    const std::u32string typed = characters_of(text);
    for (const std::string_view candidate : candidates) {
        // Where both are ASCII their bytes are their characters. Scoring zor's
        // names without decoding or copying them keeps the road of an unknown
        // subcommand within its instruction limit.
        const std::optional<Score> score =
            typed_is_ascii && is_ascii(candidate)
                ? passing_score(text, candidate)
                : passing_score(std::u32string_view(typed),
                                std::u32string_view(characters_of(candidate)));
        if (score) kept.push_back({candidate, *score});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& x, const Kept& y) { return below(x.score, y.score); });

    std::vector<std::string_view> names;
    names.reserve(kept.size());
    for (const Kept& k : kept) names.push_back(k.name);
    return names;
}

}  // namespace cmdline
