// UTF-8 helpers: tokens are byte strings that need not be valid text.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cmdline {

bool is_valid_utf8(std::string_view bytes);

// The bytes as text, each invalid sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Decodes one scalar value at `pos`; gives it and its length in bytes, or
// nothing for an invalid sequence.
struct Decoded {
    char32_t scalar;
    std::size_t length;
};
std::optional<Decoded> decode_utf8(std::string_view bytes, std::size_t pos);

// The UTF-8 bytes of a scalar value; U+FFFD for a number that is none.
struct Utf8Bytes {
    std::array<char, 4> bytes;
    std::size_t size;

    std::string_view view() const { return {bytes.data(), size}; }
};
Utf8Bytes utf8_bytes(char32_t scalar);

void append_utf8(std::string& out, char32_t scalar);

// Number of scalar values of a valid UTF-8 text.
std::size_t char_count(std::string_view text);

}  // namespace cmdline
