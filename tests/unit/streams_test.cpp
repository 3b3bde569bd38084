/*
 * Checks how zor::OutStream and zor::write_all buffer text, continue partial writes and report
 * errors. The fixture tests write into a pipe and drain it between steps, which shows what has
 * left the buffer and what is still held. The other tests use closed descriptors, /dev/full or a
 * write function passed in place of the real one. A result that tests false means success, so
 * EXPECT_FALSE around a write or flush asserts that it worked.
 */
#include "streams.hpp"

#include <cerrno>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using zor::OutStream;

// A pipe whose read end never blocks, so a test can see what has been
// written so far.
class PipeStream : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pipe(fds_), 0);
        // Without O_NONBLOCK the last read in drain would wait forever, because the write end
        // stays open while the test runs.
        ASSERT_EQ(::fcntl(fds_[0], F_SETFL, O_NONBLOCK), 0);
    }
    void TearDown() override {
        close_read_end();
        ::close(fds_[1]);
    }

    int write_end() const { return fds_[1]; }

    void close_read_end() {
        if (fds_[0] >= 0) ::close(fds_[0]);
        // TearDown calls this again after a test has closed the read end itself; the -1 keeps it
        // from closing the same number twice.
        fds_[0] = -1;
    }

    // Everything that has reached the pipe since the last call.
    std::string drain() {
        std::string out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fds_[0], buffer, sizeof buffer);
            // An empty pipe gives -1 and a closed write end gives 0; both mean there is nothing
            // more to collect.
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST_F(PipeStream, LineBufferedStreamWritesUpToTheLastLineFeed) {
    OutStream out(write_end(), OutStream::Buffering::line);

    EXPECT_FALSE(out.write_all("abc"));
    EXPECT_EQ(drain(), "");

    // The last line feed follows "e", so the held "abc" leaves together with "d\ne\n" and only "f"
    // stays behind.
    EXPECT_FALSE(out.write_all("d\ne\nf"));
    EXPECT_EQ(drain(), "abcd\ne\n");
    EXPECT_EQ(out.pending(), "f");

    EXPECT_FALSE(out.write_all("g\n"));
    EXPECT_EQ(drain(), "fg\n");

    EXPECT_FALSE(out.write_all("tail"));
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(drain(), "tail");
    EXPECT_EQ(out.pending(), "");
}

TEST_F(PipeStream, UnbufferedStreamWritesAtOnce) {
    OutStream err(write_end(), OutStream::Buffering::none);
    EXPECT_FALSE(err.write_all("no line feed"));
    EXPECT_EQ(drain(), "no line feed");
}

TEST_F(PipeStream, ClosedReaderIsReportedAsBrokenPipe) {
    struct sigaction ignore {};
    // Writing to a pipe without a reader raises SIGPIPE, which ends the process by default; when
    // it is ignored, the write fails with EPIPE instead.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &previous), 0);
    close_read_end();

    for (const auto buffering : {OutStream::Buffering::line, OutStream::Buffering::none}) {
        OutStream stream(write_end(), buffering);
        EXPECT_EQ(stream.write_all("text\n"), std::errc::broken_pipe);
    }

    ::sigaction(SIGPIPE, &previous, nullptr);
}

TEST_F(PipeStream, LockIsReentrant) {
    OutStream out(write_end(), OutStream::Buffering::line);
    const auto first = out.lock();
    // The same thread still holds the first lock here, so a lock that is not reentrant would hang
    // or fail at this line.
    const auto second = out.lock();
    EXPECT_FALSE(out.write_all("under both locks\n"));
    EXPECT_EQ(drain(), "under both locks\n");
}

TEST(Streams, ClosedDescriptorCountsAsWritten) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    ::close(fds[1]);
    const int closed = fds[1];

    for (const int fd : {closed, -1}) {
        OutStream out(fd, OutStream::Buffering::line);
        EXPECT_FALSE(out.write_all("help page\n"));
        // Without a line feed this text stays in the buffer, so the flush below has something to
        // write.
        EXPECT_FALSE(out.write_all("rest"));
        EXPECT_FALSE(out.flush());

        OutStream err(fd, OutStream::Buffering::none);
        EXPECT_FALSE(err.write_all("error: x\n"));
    }
}

TEST(Streams, FullDeviceIsReported) {
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    OutStream out(fd, OutStream::Buffering::line);
    EXPECT_EQ(out.write_all("Usage: zor\n"), std::errc::no_space_on_device);
    ::close(fd);
}

// A write call that takes at most three bytes at a time and is interrupted
// before every other call.
std::string received;
int calls = 0;

// Odd calls fail with EINTR and even calls take up to three bytes: five bytes need four calls,
// which are interrupted, take 3, are interrupted, and take 2.
ssize_t short_interrupted_write(int, const void* bytes, std::size_t count) {
    if (++calls % 2 == 1) {
        errno = EINTR;
        return -1;
    }
    const std::size_t taken = count < 3 ? count : 3;
    received.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
}

ssize_t write_nothing(int, const void*, std::size_t) { return 0; }

TEST(Streams, ShortAndInterruptedWritesAreContinued) {
    const std::string text =
        "error: unrecognized subcommand 'frob'\n\nUsage: zor [OPTIONS] <COMMAND>\n";
    for (const auto buffering : {OutStream::Buffering::line, OutStream::Buffering::none}) {
        // Both globals start afresh for each buffering mode, so each run begins with an
        // interrupted call and an empty text.
        received.clear();
        calls = 0;
        OutStream stream(99, buffering, short_interrupted_write);
        EXPECT_FALSE(stream.write_all(text));
        EXPECT_EQ(received, text);
    }
}

TEST(Streams, WriteThatTakesNothingIsAnError) {
    // A loop that merely tried again after a result of 0 would never end, since nothing is taken
    // and no errno is set.
    EXPECT_TRUE(zor::write_all(99, "x", write_nothing));
}

}  // namespace
