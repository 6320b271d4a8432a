// The termination signal reaches the main loop as a byte on a pipe; the handler does nothing more.
#include "platform/termination_signal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <poll.h>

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

}  // namespace
