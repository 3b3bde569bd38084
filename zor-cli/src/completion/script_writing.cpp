/*
 * Replaces matches left to right in one pass, never searching the inserted text again.
 */
#include "completion/script_writing.hpp"

namespace completion {

void append_replaced(std::string& out, std::string_view text, std::string_view from,
                     std::string_view to) {
    // An empty `from` would match at 0 forever, since nothing is removed.
    if (from.empty()) {
        out += text;
        return;
    }
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        out += text.substr(0, at);
        out += to;
        text.remove_prefix(at + from.size());
    }
    out += text;
}

}  // namespace completion
