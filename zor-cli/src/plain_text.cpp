#include "plain_text.hpp"

#include <algorithm>
#include <cstddef>

#include "cmdline/utf8.hpp"

namespace zor {
namespace {

constexpr unsigned char esc = 0x1B;
constexpr unsigned char bel = 0x07;
// Lead byte of the two-byte UTF-8 forms of U+0080 to U+00BF; the C1 controls
// U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F.
constexpr unsigned char c1_lead = 0xC2;
constexpr unsigned char c1_csi = 0x9B;
constexpr unsigned char c1_st = 0x9C;

unsigned char byte_at(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

bool in_range(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

bool is_c1_at(std::string_view text, std::size_t pos) {
    return pos + 1 < text.size() && byte_at(text, pos) == c1_lead &&
           in_range(byte_at(text, pos + 1), 0x80, 0x9F);
}

// The second byte of a C1 control that opens a string sequence: DCS, SOS,
// OSC, PM, APC.
bool opens_c1_string(unsigned char second) {
    return second == 0x90 || second == 0x98 || second == 0x9D || second == 0x9E || second == 0x9F;
}

// The byte after ESC that opens a string sequence: DCS, SOS, OSC, PM, APC.
bool opens_esc_string(unsigned char c) {
    return c == 'P' || c == 'X' || c == ']' || c == '^' || c == '_';
}

bool is_kept_control(unsigned char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool is_removed_control(unsigned char c) { return (c < 0x20 && !is_kept_control(c)) || c == 0x7F; }

// Whether the byte needs a closer look: a control, or the lead of a C1 form.
bool is_special(unsigned char c) { return c < 0x20 || c == 0x7F || c == c1_lead; }

// End of a CSI whose body starts at `pos`: parameter bytes, intermediate
// bytes, a final byte. A body broken off by another character ends before it.
std::size_t csi_end(std::string_view text, std::size_t pos) {
    while (pos < text.size() && in_range(byte_at(text, pos), 0x30, 0x3F)) ++pos;
    while (pos < text.size() && in_range(byte_at(text, pos), 0x20, 0x2F)) ++pos;
    if (pos < text.size() && in_range(byte_at(text, pos), 0x40, 0x7E)) ++pos;
    return pos;
}

// End of a string sequence whose body starts at `pos`: just past its
// terminator (BEL, ESC \ or ST). Without a terminator only the introducer
// goes, so the body is kept.
std::size_t string_end(std::string_view text, std::size_t pos) {
    for (std::size_t i = pos; i < text.size(); ++i) {
        const unsigned char c = byte_at(text, i);
        if (c == bel) return i + 1;
        if (c == esc && i + 1 < text.size() && text[i + 1] == '\\') return i + 2;
        if (c == c1_lead && i + 1 < text.size() && byte_at(text, i + 1) == c1_st) return i + 2;
    }
    return pos;
}

// End of an escape sequence other than CSI and string sequences whose body
// starts at `pos`: intermediate bytes, then a final byte.
std::size_t other_escape_end(std::string_view text, std::size_t pos) {
    while (pos < text.size() && in_range(byte_at(text, pos), 0x20, 0x2F)) ++pos;
    if (pos < text.size() && in_range(byte_at(text, pos), 0x30, 0x7E)) ++pos;
    return pos;
}

// End of the sequence that ESC at `pos` introduces.
std::size_t escape_end(std::string_view text, std::size_t pos) {
    const std::size_t next = pos + 1;
    if (next >= text.size()) return next;
    const unsigned char c = byte_at(text, next);
    if (c == '[') return csi_end(text, next + 1);
    if (opens_esc_string(c)) return string_end(text, next + 1);
    return other_escape_end(text, next);
}

// End of the sequence or control that the C1 form at `pos` introduces.
std::size_t c1_end(std::string_view text, std::size_t pos) {
    const unsigned char second = byte_at(text, pos + 1);
    if (second == c1_csi) return csi_end(text, pos + 2);
    if (opens_c1_string(second)) return string_end(text, pos + 2);
    return pos + 2;
}

// End of what starts at `pos` and is removed; `pos` itself when it is kept.
std::size_t removed_end(std::string_view text, std::size_t pos) {
    const unsigned char c = byte_at(text, pos);
    if (c == esc) return escape_end(text, pos);
    if (is_c1_at(text, pos)) return c1_end(text, pos);
    if (is_removed_control(c)) return pos + 1;
    return pos;
}

// Removes what `plain_text` removes from a valid UTF-8 text. Every removal
// starts and ends at a character boundary, since the sequences consist of
// ASCII bytes and whole C1 characters, so what is kept stays valid.
std::string without_controls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t run = pos;
        while (run < text.size() && !is_special(byte_at(text, run))) ++run;
        out.append(text.substr(pos, run - pos));
        pos = run;
        if (pos == text.size()) break;
        const std::size_t end = removed_end(text, pos);
        if (end == pos) {
            out.push_back(text[pos]);
            ++pos;
        } else {
            pos = end;
        }
    }
    return out;
}

// Whether the byte is printable ASCII or a control that is kept.
bool is_kept_ascii(unsigned char c) { return (c >= 0x20 && c < 0x7F) || is_kept_control(c); }

// Whether the text is printable ASCII with tabs, line feeds, form feeds and
// carriage returns only, which `plain_text` keeps as it is. Most texts are,
// and checking first spares them the two passes of a change: saves ~80K
// instructions on `zor --help`.
bool is_kept_as_is(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return is_kept_ascii(static_cast<unsigned char>(c)); });
}

// The plain text of one that is not kept as it is.
std::string changed_text(std::string_view text) {
    if (cmdline::is_valid_utf8(text)) return without_controls(text);
    return without_controls(cmdline::lossy_utf8(text));
}

}  // namespace

std::string plain_text(std::string_view text) {
    if (is_kept_as_is(text)) return std::string(text);
    return changed_text(text);
}

}  // namespace zor
