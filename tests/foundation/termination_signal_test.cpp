// The termination signal reaches the main loop as a byte on a pipe; the handler does nothing more.
#include "platform/termination_signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool Readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

class TerminationSignalTest : public ::testing::Test {
protected:
    void TearDown() override { NsPlatform::StopWatchingTerminationSignal(); }
};

TEST_F(TerminationSignalTest, ASignalBecomesAByteAndTheProcessGoesOn)
{
    const int fd = NsPlatform::WatchTerminationSignal(SIGTERM);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fd, NsPlatform::WatchTerminationSignal(SIGTERM)) << "one pipe for the run";
    EXPECT_FALSE(Readable(fd));

    errno = ENOTDIR;
    ASSERT_EQ(0, raise(SIGTERM));
    EXPECT_EQ(ENOTDIR, errno) << "the handler leaves errno as it was";
    EXPECT_TRUE(Readable(fd));
    EXPECT_EQ(1, NsPlatform::DrainTerminationPipe(fd));
    EXPECT_FALSE(Readable(fd));
}

TEST_F(TerminationSignalTest, AFloodOfSignalsNeverBlocksTheHandler)
{
    // More signals than the pipe holds bytes: the handler must not block once it is full.
    const int fd = NsPlatform::WatchTerminationSignal(SIGTERM);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 70000; ++i)
        ASSERT_EQ(0, raise(SIGTERM));
    const int waiting = NsPlatform::DrainTerminationPipe(fd);
    EXPECT_GT(waiting, 0);
    EXPECT_LE(waiting, 70000);
    EXPECT_EQ(0, NsPlatform::DrainTerminationPipe(fd));
}

// Watched without resuming, a call that waits on something outside the program (here a read of a pipe no one
// writes) ends when the signal comes, instead of waiting on: the loop then hears the signal at once. Watched
// with resuming (the toolkit's start), the call goes on.
TEST_F(TerminationSignalTest, ASignalEndsAWaitingReadUnlessCallsResume)
{
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "resuming" : "not resuming");
        const int fd = NsPlatform::WatchTerminationSignal(SIGTERM, resume);
        ASSERT_GE(fd, 0);
        int pipe[2];
        ASSERT_EQ(pipe2(pipe, O_CLOEXEC), 0);
        const pthread_t reader = pthread_self();
        std::atomic<bool> done{false};
        // The signal goes to the reading thread until its read has ended, for at most a while; then a byte ends
        // the read.
        const auto limit = resume ? std::chrono::milliseconds(500) : std::chrono::milliseconds(5000);
        std::thread sender([&] {
            const auto end = std::chrono::steady_clock::now() + limit;
            while (!done && std::chrono::steady_clock::now() < end) {
                pthread_kill(reader, SIGTERM);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!done) {
                const char byte = 0;
                EXPECT_EQ(write(pipe[1], &byte, 1), 1);
            }
        });
        char byte = 0;
        const ssize_t n = read(pipe[0], &byte, 1);
        const int readErr = errno;
        done = true;
        sender.join();
        if (resume) {
            EXPECT_EQ(n, 1) << "the read went on until its byte came";
        } else {
            EXPECT_EQ(n, -1) << "the read waited on after the signal";
            EXPECT_EQ(readErr, EINTR);
        }
        EXPECT_GT(NsPlatform::DrainTerminationPipe(fd), 0);
        close(pipe[0]);
        close(pipe[1]);
    }
}

}  // namespace
