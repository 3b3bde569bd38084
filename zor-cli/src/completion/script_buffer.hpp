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

// A text of the tree identified by where it lies, not by its bytes: the
// texts of a tree stay in place while a script is written, so the same view
// stands for the same bytes.
struct TextKey {
    const char* data;
    std::size_t size;

    TextKey() = default;
    explicit TextKey(std::string_view text) : data(text.data()), size(text.size()) {}
    friend bool operator==(const TextKey&, const TextKey&) = default;
    std::uint64_t hash() const { return reinterpret_cast<std::uintptr_t>(data) + size; }
};

// Where pieces of a script were written before, by a key that names all
// they are made from: a piece met again (the lines of a global argument, in
// every command) is copied from its first writing instead of being made
// anew. One table serves one way of writing. It is a small fixed table: a
// piece whose slot another piece took is made anew and takes the slot back.
template <typename Key>
class WrittenPieces {
public:
    // Only the marks of the used slots are cleared; the slots are filled as
    // the script goes. The constructor is user-provided (not defaulted) so
    // that `{}` does not clear the slots either.
    WrittenPieces() {}

    // Writes the piece of `key` as `write()` does, or copies what it wrote
    // for the same key before.
    template <typename Write>
    void add(ScriptBuffer& out, const Key& key, Write write) {
        const std::size_t at = slot(key.hash());
        Entry& entry = slots_[at];
        const std::uint64_t bit = std::uint64_t{1} << (at % 64);
        std::uint64_t& used = used_[at / 64];
        if ((used & bit) != 0 && entry.key == key) return out.add_copy(entry.begin, entry.end);
        const std::size_t begin = out.size();
        write();
        const std::size_t end = out.size();
        if (end > limit) return;
        entry = {key, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
        used |= bit;
    }

private:
    // Offsets are kept in 32 bits, so that the table stays small; a piece
    // that lies beyond is made every time.
    static constexpr std::size_t limit = 0xFFFF'FFFF;
    static constexpr int slot_bits = 8;
    static constexpr std::size_t slot_count = std::size_t{1} << slot_bits;

    // The top bits of the key's hash times a large odd number: addresses
    // that differ in any bits fall in slots spread over the table.
    static std::size_t slot(std::uint64_t hash) {
        return static_cast<std::size_t>((hash * 0x9E37'79B9'7F4A'7C15u) >> (64 - slot_bits));
    }

    struct Entry {
        Key key;
        std::uint32_t begin;
        std::uint32_t end;
    };

    // Which slots hold an entry: only those are read, so the slots need
    // no filling beforehand.
    std::uint64_t used_[slot_count / 64] = {};
    Entry slots_[slot_count];
};

// Texts written by one function, `write(out, text)`, each copied when met again.
class WrittenTexts {
public:
    WrittenTexts() {}  // user-provided, as WrittenPieces'

    template <typename Write>
    void add(ScriptBuffer& out, std::string_view text, Write write) {
        pieces_.add(out, TextKey(text), [&] { write(out, text); });
    }

private:
    WrittenPieces<TextKey> pieces_;
};

}  // namespace completion
