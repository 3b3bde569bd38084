// Fuzz target: the plain-text conversion of the error road on raw bytes. Its
// output never holds ESC, DEL, a C0 control other than tab, line feed, form
// feed and carriage return, or a C1 control in any encoding (7-bit as ESC
// and a byte, UTF-8, or a lone 8-bit byte), is valid UTF-8, and a second
// pass changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cmdline/utf8.hpp"
#include "plain_text.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text, std::size_t pos) {
    std::fprintf(stderr, "plain_text_fuzz: %s at byte %zu of %zu:", what, pos, text.size());
    for (const char c : text) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

bool is_kept_control(unsigned char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

void check_plain(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c == 0x1B) fail("ESC", text, pos);
        if (c == 0x7F) fail("DEL", text, pos);
        if (c < 0x20 && !is_kept_control(c)) fail("a C0 control", text, pos);
        if (c < 0x80) {
            ++pos;
            continue;
        }
        const auto decoded = cmdline::decode_utf8(text, pos);
        // A byte that starts no valid sequence could stand for an 8-bit C1
        // control (0x80 to 0x9F) or join a neighbour into one.
        if (!decoded) fail("a byte outside any valid UTF-8 sequence", text, pos);
        if (decoded->scalar >= 0x80 && decoded->scalar <= 0x9F) fail("a C1 control", text, pos);
        pos += decoded->length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string once = zor::plain_text(input);
    check_plain(once);
    const std::string twice = zor::plain_text(once);
    if (twice != once) fail("a second pass changed the text", once, 0);
    return 0;
}
