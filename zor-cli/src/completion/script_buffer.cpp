#include "completion/script_buffer.hpp"

#include <algorithm>
#include <utility>

#include "cmdline/utf8.hpp"

namespace completion {

namespace {

// How far the string is lengthened past the bytes written. The new bytes
// are zeroed first; a step shorter than the lengths at which the C library
// turns to string instructions keeps that to a few vector stores a step.
constexpr std::size_t step = 1536;

}  // namespace

void ScriptBuffer::add_utf8(char32_t scalar) {
    if (scalar < 0x80) return add(static_cast<char>(scalar));
    add(cmdline::utf8_bytes(scalar).view());
}

void ScriptBuffer::add_number(std::size_t number) {
    char digits[20];
    std::size_t first = sizeof digits;
    do {
        digits[--first] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    add(std::string_view(digits + first, sizeof digits - first));
}

std::string ScriptBuffer::take() {
    text_.resize(used_);
    used_ = 0;
    return std::move(text_);
}

void ScriptBuffer::lengthen(std::size_t count) {
    text_.resize(std::max(used_ + count, text_.size() + step));
}

}  // namespace completion
