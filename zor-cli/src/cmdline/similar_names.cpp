#include "cmdline/similar_names.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

// Wide enough that the numerator and denominator of a score cannot overflow
// for texts of any length that fits in memory.
__extension__ typedef unsigned __int128 Wide;

// A Jaro score held exactly as numerator / denominator (denominator > 0).
// Deciding the 0.7 threshold and the order on fractions keeps a score of
// exactly 0.7 at 0.7, where a floating-point mean can land a hair above it.
struct Score {
    Wide numerator = 0;
    Wide denominator = 1;
};

// Compares a/b with c/d (b, d > 0) without multiplying: once the integer
// parts agree, ra/b < rc/d exactly when d/rc < b/ra, so the remainders are
// compared as inverted fractions. Gives -1, 0 or 1.
int compare_fractions(Wide a, Wide b, Wide c, Wide d) {
    for (;;) {
        const Wide qa = a / b;
        const Wide qc = c / d;
        if (qa != qc) return qa < qc ? -1 : 1;
        const Wide ra = a % b;
        const Wide rc = c % d;
        if (ra == 0 && rc == 0) return 0;
        if (ra == 0) return -1;
        if (rc == 0) return 1;
        const Wide old_b = b;
        const Wide old_d = d;
        a = old_d;
        b = rc;
        c = old_b;
        d = ra;
    }
}

int compare(const Score& x, const Score& y) {
    return compare_fractions(x.numerator, x.denominator, y.numerator, y.denominator);
}

// The scalar values of a text. Bytes that are not UTF-8 count as the U+FFFD
// characters that showing the text would give.
std::u32string scalars(std::string_view text) {
    std::string converted;
    if (!is_valid_utf8(text)) {
        converted = lossy_utf8(text);
        text = converted;
    }
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto decoded = decode_utf8(text, pos);
        out.push_back(decoded->scalar);
        pos += decoded->length;
    }
    return out;
}

// The Jaro similarity of two texts, exactly. With m matches (characters that
// are equal within the window) and t half the number of matched characters
// that stand in a different order, the score is
//   (m/|a| + m/|b| + (m - t)/m) / 3,
// which over the common denominator 6·m·|a|·|b| has the numerator
//   2·m²·(|a| + |b|) + (2m - 2t)·|a|·|b|.
Score jaro_score(const std::u32string& a, const std::u32string& b) {
    if (a.empty() && b.empty()) return {1, 1};
    if (a.empty() || b.empty()) return {0, 1};

    const std::size_t longer = std::max(a.size(), b.size());
    const std::size_t window = longer / 2 > 0 ? longer / 2 - 1 : 0;

    std::vector<bool> a_matched(a.size(), false);
    std::vector<bool> b_matched(b.size(), false);
    std::size_t matches = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t low = i > window ? i - window : 0;
        const std::size_t high = std::min(b.size(), i + window + 1);
        for (std::size_t j = low; j < high; ++j) {
            if (b_matched[j] || a[i] != b[j]) continue;
            a_matched[i] = true;
            b_matched[j] = true;
            ++matches;
            break;
        }
    }
    if (matches == 0) return {0, 1};

    std::size_t out_of_order = 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a_matched[i]) continue;
        while (!b_matched[k]) ++k;
        if (a[i] != b[k]) ++out_of_order;
        ++k;
    }

    const Wide m = matches;
    const Wide la = a.size();
    const Wide lb = b.size();
    const Wide twice_t = out_of_order;  // t itself is half of this, not rounded
    return {2 * m * m * (la + lb) + (2 * m - twice_t) * la * lb, 6 * m * la * lb};
}

// 0.7 as a fraction.
constexpr Score threshold{7, 10};

}  // namespace

double jaro_similarity(std::string_view a, std::string_view b) {
    const Score score = jaro_score(scalars(a), scalars(b));
    return static_cast<double>(score.numerator) / static_cast<double>(score.denominator);
}

std::vector<std::string_view> similar_names(std::string_view text,
                                            std::span<const std::string_view> candidates) {
    if (text.empty()) return {};

    struct Kept {
        std::string_view name;
        Score score;
    };
    std::vector<Kept> kept;
    const std::u32string typed = scalars(text);
    for (const std::string_view candidate : candidates) {
        const Score score = jaro_score(typed, scalars(candidate));
        if (compare(score, threshold) > 0) kept.push_back({candidate, score});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& x, const Kept& y) { return compare(x.score, y.score) < 0; });

    std::vector<std::string_view> names;
    names.reserve(kept.size());
    for (const Kept& k : kept) names.push_back(k.name);
    return names;
}

}  // namespace cmdline
