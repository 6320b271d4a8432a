// A termination signal turned into a byte on a pipe that the program's main loop watches. The handler
// only writes that byte (async-signal-safe, errno kept); everything else happens in the loop.
#pragma once

namespace NsPlatform {

// Installs the handler of the signal (SIGTERM) and gives the read end of its pipe (non-blocking,
// close-on-exec), or -1 with errno set. Installing again keeps the pipe and gives the same descriptor.
// With resumeCalls, a call the signal interrupts goes on (SA_RESTART: for the toolkit's start, whose libraries
// do not all try a connection again after EINTR); without it, a call that waits on something outside the
// program (a read, an open) ends with EINTR, so that the loop hears the signal soon.
int WatchTerminationSignal(int signal, bool resumeCalls = true);
// Reads away every byte waiting on the pipe; how many there were.
int DrainTerminationPipe(int fd);
// Gives the signal its default action back and closes the pipe.
void StopWatchingTerminationSignal();

}  // namespace NsPlatform
