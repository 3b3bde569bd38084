// How the generators write the text of a script: the script's own string,
// escaping the bytes a shell reads specially, replacing and joining texts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace completion {

// A set of bytes, as the characters a shell escapes.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view bytes) {
        for (const char byte : bytes) has_[static_cast<unsigned char>(byte)] = true;
    }
    constexpr bool has(char byte) const { return has_[static_cast<unsigned char>(byte)]; }

private:
    std::array<bool, 256> has_{};
};

// Appends `text` with each byte of `specials` written by `escape(out, byte)`;
// the runs between them are copied whole.
template <typename Escape>
void append_escaped(std::string& out, std::string_view text, const ByteSet& specials,
                    Escape escape) {
    const auto special = [&specials](char byte) { return specials.has(byte); };
    auto run = text.begin();
    for (auto at = std::find_if(run, text.end(), special); at != text.end();
         at = std::find_if(run, text.end(), special)) {
        out.append(run, at);
        escape(out, *at);
        run = at + 1;
    }
    out.append(run, text.end());
}

// Appends `text` with every occurrence of `from` replaced by `to`.
void append_replaced(std::string& out, std::string_view text, std::string_view from,
                     std::string_view to);

// The items (texts) joined by `separator`, which stands between items only.
template <typename Items>
std::string join(const Items& items, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& item : items) {
        if (!first) text += separator;
        first = false;
        text += item;
    }
    return text;
}

}  // namespace completion
