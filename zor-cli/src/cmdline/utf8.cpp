#include "cmdline/utf8.hpp"

#include <cstdint>

namespace cmdline {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

// One step of decoding: the scalar value, or none for an invalid sequence,
// and how many bytes the step covers. For an invalid sequence that is its
// maximal subpart: the longest prefix that could still have begun a valid
// sequence, or one byte when the first byte cannot begin one.
struct Step {
    std::optional<char32_t> scalar;
    std::size_t length;
};

constexpr bool in_range(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The number of continuation bytes a lead byte asks for and the range the
// first of them must lie in, which excludes overlongs, surrogates and values
// above U+10FFFF. Zero continuations for a byte that cannot lead.
struct Lead {
    std::size_t continuations;
    unsigned char first_low;
    unsigned char first_high;
    char32_t bits;
};

constexpr Lead classify_lead(unsigned char byte) {
    if (in_range(byte, 0xC2, 0xDF)) return {1, 0x80, 0xBF, static_cast<char32_t>(byte & 0x1F)};
    if (byte == 0xE0) return {2, 0xA0, 0xBF, 0};
    if (byte == 0xED) return {2, 0x80, 0x9F, 0x0D};
    if (in_range(byte, 0xE1, 0xEF)) return {2, 0x80, 0xBF, static_cast<char32_t>(byte & 0x0F)};
    if (byte == 0xF0) return {3, 0x90, 0xBF, 0};
    if (in_range(byte, 0xF1, 0xF3)) return {3, 0x80, 0xBF, static_cast<char32_t>(byte & 0x07)};
    if (byte == 0xF4) return {3, 0x80, 0x8F, 4};
    return {0, 0, 0, 0};
}

Step step_at(std::string_view bytes, std::size_t pos) {
    const auto lead_byte = static_cast<unsigned char>(bytes[pos]);
    if (lead_byte < 0x80) return {lead_byte, 1};
    const Lead lead = classify_lead(lead_byte);
    if (lead.continuations == 0) return {std::nullopt, 1};

    char32_t scalar = lead.bits;
    for (std::size_t k = 1; k <= lead.continuations; ++k) {
        if (pos + k >= bytes.size()) return {std::nullopt, k};
        const auto byte = static_cast<unsigned char>(bytes[pos + k]);
        const bool fits =
            k == 1 ? in_range(byte, lead.first_low, lead.first_high) : in_range(byte, 0x80, 0xBF);
        if (!fits) return {std::nullopt, k};
        scalar = (scalar << 6) | static_cast<char32_t>(byte & 0x3F);
    }
    return {scalar, lead.continuations + 1};
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Step step = step_at(bytes, pos);
        if (!step.scalar) return false;
        pos += step.length;
    }
    return true;
}

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Step step = step_at(bytes, pos);
        if (step.scalar)
            out.append(bytes.substr(pos, step.length));
        else
            append_utf8(out, replacement_character);
        pos += step.length;
    }
    return out;
}

std::optional<Decoded> decode_utf8(std::string_view bytes, std::size_t pos) {
    if (pos >= bytes.size()) return std::nullopt;
    const Step step = step_at(bytes, pos);
    if (!step.scalar) return std::nullopt;
    return Decoded{*step.scalar, step.length};
}

Utf8Bytes utf8_bytes(char32_t scalar) {
    // A surrogate or a number beyond U+10FFFF is no scalar value.
    if ((scalar >= 0xD800 && scalar <= 0xDFFF) || scalar > 0x10FFFF) scalar = replacement_character;
    const auto byte = [](char32_t bits) {
        return static_cast<char>(static_cast<std::uint8_t>(bits));
    };
    if (scalar < 0x80) return {{byte(scalar)}, 1};
    if (scalar < 0x800) return {{byte(0xC0 | (scalar >> 6)), byte(0x80 | (scalar & 0x3F))}, 2};
    if (scalar < 0x10000) {
        return {{byte(0xE0 | (scalar >> 12)), byte(0x80 | ((scalar >> 6) & 0x3F)),
                 byte(0x80 | (scalar & 0x3F))},
                3};
    }
    return {{byte(0xF0 | (scalar >> 18)), byte(0x80 | ((scalar >> 12) & 0x3F)),
             byte(0x80 | ((scalar >> 6) & 0x3F)), byte(0x80 | (scalar & 0x3F))},
            4};
}

void append_utf8(std::string& out, char32_t scalar) {
    if (scalar < 0x80) {
        out += static_cast<char>(scalar);
        return;
    }
    out += utf8_bytes(scalar).view();
}

// Every byte but a continuation byte (10xxxxxx) starts a scalar value.
std::size_t char_count(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace cmdline
