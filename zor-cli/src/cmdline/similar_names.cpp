#include "cmdline/similar_names.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

static_assert(std::numeric_limits<std::size_t>::digits <= 64, "a text's length fits in 64 bits");

// An unsigned integer in 32-bit digits, least significant first. Sixteen
// digits hold the products that comparing two scores forms, whatever the
// lengths of the texts: a score's parts stay below 2^196.
class Natural {
public:
    explicit Natural(std::uint64_t value) {
        digits_[0] = static_cast<std::uint32_t>(value);
        digits_[1] = static_cast<std::uint32_t>(value >> 32);
    }

    friend Natural operator+(const Natural& x, const Natural& y) {
        Natural sum(0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint64_t digit = std::uint64_t{x.digits_[i]} + y.digits_[i] + carry;
            sum.digits_[i] = static_cast<std::uint32_t>(digit);
            carry = digit >> 32;
        }
        return sum;
    }

    friend Natural operator*(const Natural& x, const Natural& y) {
        Natural product(0);
        for (std::size_t i = 0; i < size; ++i) {
            if (x.digits_[i] == 0) continue;
            std::uint64_t carry = 0;
            for (std::size_t j = 0; i + j < size; ++j) {
                // At most (2^32 - 1)^2 + 2 * (2^32 - 1), which is 2^64 - 1.
                const std::uint64_t digit =
                    std::uint64_t{x.digits_[i]} * y.digits_[j] + product.digits_[i + j] + carry;
                product.digits_[i + j] = static_cast<std::uint32_t>(digit);
                carry = digit >> 32;
            }
        }
        return product;
    }

    // -1, 0 or 1 as x is below, equal to or above y.
    friend int compare(const Natural& x, const Natural& y) {
        for (std::size_t i = size; i-- > 0;)
            if (x.digits_[i] != y.digits_[i]) return x.digits_[i] < y.digits_[i] ? -1 : 1;
        return 0;
    }

private:
    static constexpr std::size_t size = 16;
    std::array<std::uint32_t, size> digits_{};
};

// Texts shorter than this keep a score's numerator and denominator below
// 2^30, so two scores compare by 64-bit cross products.
constexpr std::uint64_t narrow_length = 512;

// A Jaro score held exactly. With m matches (characters that are equal
// within the window), T the number of matched characters that stand in a
// different order (twice the t of the definition, which is not rounded) and
// the lengths a and b, the score is
//   (m/a + m/b + (m - T/2)/m) / 3,
// which over the common denominator 6·m·a·b has the numerator
//   2·m²·(a + b) + (2m - T)·a·b.
// Deciding the 0.7 threshold and the order on these fractions keeps a score
// of exactly 0.7 at 0.7, where a floating-point mean can land a hair above it.
struct Score {
    // Both texts shorter than narrow_length (or a score of 0 or 1): the
    // fraction is `numerator / denominator`; else it follows from the counts.
    bool narrow = true;
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    std::uint64_t matches = 0;
    std::uint64_t out_of_order = 0;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
};

Score counted_score(std::uint64_t m, std::uint64_t twice_t, std::uint64_t a, std::uint64_t b) {
    Score score;
    score.matches = m;
    score.out_of_order = twice_t;
    score.a = a;
    score.b = b;
    score.narrow = a < narrow_length && b < narrow_length;
    if (score.narrow) {
        score.numerator = 2 * m * m * (a + b) + (2 * m - twice_t) * a * b;
        score.denominator = 6 * m * a * b;
    }
    return score;
}

Natural numerator_of(const Score& s) {
    if (s.narrow) return Natural(s.numerator);
    const Natural m(s.matches);
    const Natural a(s.a);
    const Natural b(s.b);
    // 2m - T, with T at most m.
    const Natural unordered_weight(s.matches - s.out_of_order);
    return Natural(2) * m * m * (a + b) + (unordered_weight + m) * a * b;
}

Natural denominator_of(const Score& s) {
    if (s.narrow) return Natural(s.denominator);
    return Natural(6) * Natural(s.matches) * Natural(s.a) * Natural(s.b);
}

// -1, 0 or 1 as x is below, equal to or above y: x.n/x.d against y.n/y.d
// by their cross products.
int compare(const Score& x, const Score& y) {
    if (x.narrow && y.narrow) {
        const std::uint64_t left = x.numerator * y.denominator;
        const std::uint64_t right = y.numerator * x.denominator;
        return left < right ? -1 : left > right ? 1 : 0;
    }
    return compare(numerator_of(x) * denominator_of(y), numerator_of(y) * denominator_of(x));
}

// 0.7 as a fraction.
const Score threshold = {true, 7, 10, 0, 0, 0, 0};

// The characters of a text, counted as scalar values: its bytes when they
// are all ASCII, else its decoded scalars. Bytes that are not UTF-8 count as
// the U+FFFD characters that showing the text would give.
class Characters {
public:
    explicit Characters(std::string_view text) : bytes_(text) {
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return;
        ascii_ = false;
        std::string converted;
        if (!is_valid_utf8(text)) {
            converted = lossy_utf8(text);
            text = converted;
        }
        scalars_.reserve(text.size());
        for (std::size_t pos = 0; pos < text.size();) {
            const auto decoded = decode_utf8(text, pos);
            scalars_.push_back(decoded->scalar);
            pos += decoded->length;
        }
    }

    // Calls `use` with the characters as a view of bytes or of scalars.
    template <class Use>
    Score visit(Use use) const {
        if (ascii_) return use(bytes_);
        return use(std::u32string_view(scalars_));
    }

private:
    bool ascii_ = true;
    std::string_view bytes_;
    std::u32string scalars_;
};

char32_t unit(char c) { return static_cast<unsigned char>(c); }
char32_t unit(char32_t c) { return c; }

// `marks` is working room, reused from one score to the next.
template <class A, class B>
Score jaro_score(A a, B b, std::vector<unsigned char>& marks) {
    if (a.empty() && b.empty()) return {true, 1, 1, 0, 0, 0, 0};
    if (a.empty() || b.empty()) return {};

    const std::size_t longer = std::max(a.size(), b.size());
    const std::size_t window = longer / 2 > 0 ? longer / 2 - 1 : 0;

    marks.assign(a.size() + b.size(), 0);
    unsigned char* const a_matched = marks.data();
    unsigned char* const b_matched = marks.data() + a.size();
    std::size_t matches = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t low = i > window ? i - window : 0;
        const std::size_t high = std::min(b.size(), i + window + 1);
        const char32_t wanted = unit(a[i]);
        for (std::size_t j = low; j < high; ++j) {
            if (wanted != unit(b[j]) || b_matched[j] != 0) continue;
            a_matched[i] = 1;
            b_matched[j] = 1;
            ++matches;
            break;
        }
    }
    if (matches == 0) return {};

    std::size_t out_of_order = 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a_matched[i] == 0) continue;
        while (b_matched[k] == 0) ++k;
        if (unit(a[i]) != unit(b[k])) ++out_of_order;
        ++k;
    }
    return counted_score(matches, out_of_order, a.size(), b.size());
}

Score score_of(const Characters& x, const Characters& y, std::vector<unsigned char>& marks) {
    return x.visit(
        [&](auto a) { return y.visit([&](auto b) { return jaro_score(a, b, marks); }); });
}

}  // namespace

double jaro_similarity(std::string_view a, std::string_view b) {
    std::vector<unsigned char> marks;
    const Score score = score_of(Characters(a), Characters(b), marks);
    if (score.narrow)
        return static_cast<double>(score.numerator) / static_cast<double>(score.denominator);
    const auto m = static_cast<double>(score.matches);
    const double half_t = static_cast<double>(score.out_of_order) / 2;
    return (m / static_cast<double>(score.a) + m / static_cast<double>(score.b) +
            (m - half_t) / m) /
           3;
}

std::vector<std::string_view> similar_names(std::string_view text,
                                            std::span<const std::string_view> candidates) {
    if (text.empty()) return {};

    struct Kept {
        std::string_view name;
        Score score;
    };
    std::vector<Kept> kept;
    std::vector<unsigned char> marks;
    const Characters typed(text);
    for (const std::string_view candidate : candidates) {
        const Score score = score_of(typed, Characters(candidate), marks);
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
