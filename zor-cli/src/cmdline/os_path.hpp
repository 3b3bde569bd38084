// A path as given on the command line: a non-empty operating-system string,
// kept byte for byte. Nothing is decoded, normalised or checked against the
// file system; the records only carry it.
#pragma once

#include <string>
#include <utility>

namespace cmdline {

class OsPath {
public:
    OsPath() = default;
    explicit OsPath(std::string bytes) : bytes_(std::move(bytes)) {}

    // The bytes exactly as the operating system gave them.
    const std::string& native() const { return bytes_; }

    friend bool operator==(const OsPath&, const OsPath&) = default;

private:
    std::string bytes_;
};

}  // namespace cmdline
