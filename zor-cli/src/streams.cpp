/*
 * Writes text to a descriptor and holds back an unfinished last line when the stream is
 * line-buffered. Stream writes and flushes take the stream's mutex, then pass through one loop
 * that repeats the write call until every byte is out or an error ends it. Held bytes leave only
 * with a later line feed or a flush, as destroying a stream does not write them.
 */
#include "streams.hpp"

#include <cerrno>

#include <unistd.h>

namespace zor {
namespace {

ssize_t system_write(int fd, const void* bytes, std::size_t count) {
    return ::write(fd, bytes, count);
}

}  // namespace

std::error_code write_all(int fd, std::string_view bytes, WriteCall write_call) {
    while (!bytes.empty()) {
        const ssize_t written = write_call(fd, bytes.data(), bytes.size());
        if (written > 0) {
            // After 4 of 10 bytes are written, the next call starts at the fifth with 6 left.
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        // Without this, a call that keeps returning 0 would loop forever.
        if (written == 0) return std::make_error_code(std::errc::io_error);
        const int code = errno;
        if (code == EINTR) continue;
        if (code == EBADF) return {};
        return {code, std::generic_category()};
    }
    return {};
}

std::error_code write_all(int fd, std::string_view bytes) {
    return write_all(fd, bytes, system_write);
}

OutStream::OutStream(int fd, Buffering buffering, WriteCall write_call) noexcept
    : fd_(fd), buffering_(buffering), write_call_(write_call ? write_call : system_write) {}

std::unique_lock<std::recursive_mutex> OutStream::lock() {
    return std::unique_lock<std::recursive_mutex>(mutex_);
}

std::error_code OutStream::write_out(std::string_view bytes) {
    return zor::write_all(fd_, bytes, write_call_);
}

std::error_code OutStream::write_all(std::string_view text) {
    // The mutex is recursive, so a thread that already holds the guard from lock() can write
    // without deadlock.
    const std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (buffering_ == Buffering::none) return write_out(text);

    const std::size_t last_feed = text.rfind('\n');
    if (last_feed == std::string_view::npos) {
        pending_.append(text);
        return {};
    }
    const std::string_view complete = text.substr(0, last_feed + 1);
    const std::string_view rest = text.substr(last_feed + 1);
    std::error_code failure;
    if (pending_.empty()) {
        failure = write_out(complete);
    } else {
        // With "x" pending, the text "a\nb" sends "xa\n" in one call and leaves "b" pending.
        pending_.append(complete);
        failure = write_out(pending_);
        // Cleared even after a failure, so a later write never sends these bytes again.
        pending_.clear();
    }
    pending_.assign(rest);
    return failure;
}

std::error_code OutStream::flush() {
    const std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (pending_.empty()) return {};
    const std::error_code failure = write_out(pending_);
    pending_.clear();
    return failure;
}

OutStream& standard_output() {
    static OutStream stream(STDOUT_FILENO, OutStream::Buffering::line);
    return stream;
}

OutStream& standard_error() {
    static OutStream stream(STDERR_FILENO, OutStream::Buffering::none);
    return stream;
}

Streams standard_streams() { return Streams{standard_output(), standard_error()}; }

}  // namespace zor
