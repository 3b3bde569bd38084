// The two standard streams of the process, written with write(2).
//
// Standard output is line-buffered: the text up to the last line feed of a
// write goes out at once, the rest waits for a later line feed or a flush.
// Standard error is unbuffered. Each stream is guarded by a reentrant lock
// that the entry function takes once at start and holds for the whole run.
// A write to a closed descriptor (EBADF) counts as done; every other failure
// is handed back to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace zor {

// The system call that writes bytes; write(2) outside of tests.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t count);

// Writes every byte: short writes are continued and interrupted writes
// retried. EBADF counts as written. Gives the error of any other failure.
std::error_code write_all(int fd, std::string_view bytes, WriteCall write_call);
std::error_code write_all(int fd, std::string_view bytes);

class OutStream {
public:
    enum class Buffering : std::uint8_t { line, none };

    OutStream(int fd, Buffering buffering, WriteCall write_call = nullptr) noexcept;
    OutStream(const OutStream&) = delete;
    OutStream& operator=(const OutStream&) = delete;

    // Takes the stream's reentrant lock; it is released with the guard.
    std::unique_lock<std::recursive_mutex> lock();

    // Writes the whole text under the buffering policy of the stream.
    std::error_code write_all(std::string_view text);

    // Writes out what the buffer still holds.
    std::error_code flush();

    // The bytes held back until the next line feed or flush.
    std::string_view pending() const { return pending_; }

private:
    std::error_code write_out(std::string_view bytes);

    int fd_;
    Buffering buffering_;
    WriteCall write_call_;
    std::string pending_;
    std::recursive_mutex mutex_;
};

// The process-wide standard output (descriptor 1, line-buffered) and
// standard error (descriptor 2, unbuffered), made on first use.
OutStream& standard_output();
OutStream& standard_error();

struct Streams {
    OutStream& out;
    OutStream& err;
};

Streams standard_streams();

}  // namespace zor
