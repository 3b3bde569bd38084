// Plain text for the terminal: every text of the error road is written
// without terminal control sequences, whatever the stream is connected to.
#pragma once

#include <string>
#include <string_view>

namespace zor {

// The text without its terminal control sequences (CSI, string sequences
// such as OSC, other escape sequences, in their 7-bit and UTF-8 C1 forms) and
// without control characters other than tab, line feed, form feed and
// carriage return. Each invalid UTF-8 sequence becomes U+FFFD first, so the
// result is valid UTF-8 whatever the bytes: no stray byte can stand for an
// 8-bit C1 control, and no removal can join the bytes around it into one.
// A second pass changes nothing.
std::string plain_text(std::string_view text);

}  // namespace zor
