/*
 * Turns signals into bytes on a pipe, so that a loop can wait for them on a descriptor.
 * WatchTerminationSignal creates the pipe once and installs the handler, which writes one byte per
 * delivery; DrainTerminationPipe empties it and returns the count.
 */
#include "platform/termination_signal.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace NsPlatform {

namespace {

volatile std::sig_atomic_t g_writeFd = -1;
int g_readFd = -1;
int g_signal = 0;

void OnSignal(int)
{
    // The handler may interrupt code that is about to check errno, so the value is put back.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a byte for the loop: a failed write loses nothing.
    if (write(g_writeFd, &byte, 1) < 0) {
    }
    errno = saved;
}

}  // namespace

int WatchTerminationSignal(int signal, bool resumeCalls)
{
    if (g_readFd < 0) {
        int fds[2];
        // Non-blocking at both ends: the handler cannot hang on a full pipe, and draining stops
        // once it is empty.
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return -1;
        g_readFd = fds[0];
        g_writeFd = fds[1];
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = resumeCalls ? SA_RESTART : 0;
    if (sigaction(signal, &action, nullptr) != 0)
        return -1;
    g_signal = signal;
    return g_readFd;
}

int DrainTerminationPipe(int fd)
{
    int count = 0;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            count += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return count;
    }
}

void StopWatchingTerminationSignal()
{
    if (g_signal != 0) {
        std::signal(g_signal, SIG_DFL);
        g_signal = 0;
    }
    if (g_readFd >= 0) {
        close(g_readFd);
        close(g_writeFd);
        g_readFd = -1;
        g_writeFd = -1;
    }
}

}  // namespace NsPlatform
