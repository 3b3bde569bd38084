// Process start: make the standard descriptors safe to write, then run zor.
#include <cerrno>
#include <cstdlib>
#include <new>
#include <span>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "entry.hpp"
#include "streams.hpp"

namespace {

// A closed descriptor 0, 1 or 2 is opened on /dev/null, so that nothing the
// run opens can take its place and writes to it are swallowed.
void reopen_closed_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is `fd`, since those below it are open.
        if (::open("/dev/null", O_RDWR) != fd) std::abort();
    }
}

void out_of_memory() {
    static constexpr char message[] = "zor: memory allocation failed\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    reopen_closed_standard_descriptors();
    // Writing to a closed pipe becomes an ordinary write error (EPIPE).
    ::signal(SIGPIPE, SIG_IGN);
    std::set_new_handler(out_of_memory);

    const std::span<const char* const> arguments(argv,
                                                 argc < 0 ? 0 : static_cast<std::size_t>(argc));
    const zor::ExitStatus status = zor::run(arguments, zor::standard_streams());
    (void)zor::standard_output().flush();
    return status;
}
