// The text of one completion script as it is written. Pieces are copied
// into one string whose room is reserved once; the string is lengthened a
// few kilobytes at a time, so adding a piece is a copy and a comparison,
// and a piece of fixed length (a literal) needs no call at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace completion {

class ScriptBuffer {
public:
    // `room`: the bytes the script is expected to take; more is allowed.
    explicit ScriptBuffer(std::size_t room) { text_.reserve(room); }

    void add(std::string_view piece) {
        if (!piece.empty()) std::memcpy(claim(piece.size()), piece.data(), piece.size());
    }
    void add(char c) { *claim(1) = c; }
    // The UTF-8 bytes of one scalar value.
    void add_utf8(char32_t scalar);
    // A number in decimal digits.
    void add_number(std::size_t number);
    // Appends again the bytes already written between the two offsets.
    void add_copy(std::size_t begin, std::size_t end) {
        const std::size_t count = end - begin;
        char* at = claim(count);
        std::memcpy(at, text_.data() + begin, count);
    }

    // The bytes written so far, as an offset for `add_copy`.
    std::size_t size() const { return used_; }
    std::string_view written() const { return {text_.data(), used_}; }

    // The script; the buffer is left empty.
    std::string take();

private:
    char* claim(std::size_t count) {
        if (text_.size() - used_ < count) lengthen(count);
        char* at = text_.data() + used_;
        used_ += count;
        return at;
    }
    void lengthen(std::size_t count);

    std::string text_;      // its length runs ahead of the bytes written
    std::size_t used_ = 0;  // the bytes written
};

// The offset of the first byte of `text` that is one of `bytes`, or the
// text's size when there is none: each byte is looked for with memchr, only
// in front of the earliest one found so far.
inline std::size_t first_of(std::string_view text, std::string_view bytes) {
    std::size_t first = text.size();
    for (const char byte : bytes) {
        if (first == 0) break;
        const void* at = std::memchr(text.data(), byte, first);
        if (at != nullptr)
            first = static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
    }
    return first;
}

// Appends the text with each byte that is one of `specials` replaced by
// what `escape(out, byte)` writes for it; the runs between them are copied.
template <typename Escape>
void add_escaped(ScriptBuffer& out, std::string_view text, std::string_view specials,
                 Escape escape) {
    while (!text.empty()) {
        const std::size_t at = first_of(text, specials);
        out.add(text.substr(0, at));
        if (at == text.size()) return;
        escape(out, text[at]);
        text.remove_prefix(at + 1);
    }
}

// Where texts were written into a script before, by the address and the
// length of the source text: a text met again (the help of a global
// argument, in every command) is copied from its first writing instead of
// being escaped anew. One table serves one way of writing. It is a small
// fixed table: a text whose slot another text took is escaped anew and takes
// the slot back.
class WrittenTexts {
public:
    // Writes `text` as `write(out, text)` does, or copies what it wrote for
    // the same text before.
    template <typename Write>
    void add(ScriptBuffer& out, std::string_view text, Write write) {
        Entry& entry = slots_[slot(text.data())];
        if (entry.data == text.data() && entry.size == text.size() && entry.data != nullptr)
            return out.add_copy(entry.begin, entry.end);
        const std::size_t begin = out.size();
        write(out, text);
        const std::size_t end = out.size();
        if (text.size() > limit || end > limit) return;
        entry = {text.data(), static_cast<std::uint32_t>(text.size()),
                 static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
    }

private:
    // Sizes and offsets are kept in 32 bits, so that the table stays small;
    // what lies beyond is written every time.
    static constexpr std::size_t limit = 0xFFFF'FFFF;

    struct Entry {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    static constexpr std::size_t slot_count = 128;

    static std::size_t slot(const char* data) {
        const auto address = reinterpret_cast<std::uintptr_t>(data);
        return (address ^ (address >> 7) ^ (address >> 14)) % slot_count;
    }

    Entry slots_[slot_count];
};

}  // namespace completion
