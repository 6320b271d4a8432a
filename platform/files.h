// File access of this platform: Windows share modes as flock locks, close-on-exec descriptors,
// files created 0600, and whole-file replacement through a temporary file and rename.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace NsPlatform {

enum class Share {
    DenyNone,   // no lock
    DenyWrite,  // exclusive lock on a read-write open, shared lock on a read-only open
};

// The errno of an open refused because the path names no regular file (a pipe, a device, a socket); a folder
// is refused with EISDIR. GetErrnoString reads it as "Not a regular file".
constexpr int kErrNotRegularFile = 0x5251;

// open(2) with O_CLOEXEC and mode 0600 for new files, then the share lock (non-blocking).
// Only a regular file is opened: the open itself never waits (a pipe with no writer, a device), and what is
// not a regular file is refused with kErrNotRegularFile (EISDIR for a folder), untouched.
// A lock conflict fails with errno EACCES, like a sharing violation. Returns the descriptor or -1 (errno set).
int OpenLocked(const std::string& path, int flags, Share share);

// A stream opened for appending in binary mode, created 0600 when absent, close-on-exec and
// locked against other writers. Null with err = errno on failure.
FILE* OpenAppendStream(const std::string& path, int& err);

// Replaces the whole content of the file open on fd: the bytes go to a temporary file in the same
// folder, which is synced and renamed over the original; fd then refers to the new file, open for
// reading and writing and locked against other writers. A read-only descriptor is refused (EBADF). On
// failure the old content stays, errno is set and -1 is returned; the text of the failing step is put in
// step ("_write error: " and the like).
int ReplaceFileContent(int fd, const char* data, std::size_t size, std::string& step);
// The same with the content made piece by piece: writeContent hands each piece, in order, to the function it
// is given, which answers false (errno set) when the piece could not be written; writeContent then answers
// false. A content made in pieces needs no buffer of the whole file's size.
using ContentPiece = std::function<bool(const char* data, std::size_t size)>;
using ContentWriter = std::function<bool(const ContentPiece& put)>;
int ReplaceFileContent(int fd, const ContentWriter& writeContent, std::string& step);

// Writes the bytes as the whole content of the file at path, created when absent: they go to a temporary
// file in the same folder, which is synced and renamed over the path, so the file holds either all of the
// new bytes or what it held before. An existing file keeps its permissions (a symbolic link is followed
// and stays); a new one gets 0666 less the process's umask. 0, or -1 with errno set and the failing step's
// text in step.
int WriteWholeFile(const std::string& path, const char* data, std::size_t size, std::string& step);

// Writes the bytes as a new file at path, mode 0600, which appears whole or not at all: they go to a temporary
// file in the same folder, which is synced and linked into place. An existing file is never replaced: -1 with
// errno EEXIST then. 0, or -1 with errno set and the failing step's text in step.
int WriteNewFile(const std::string& path, const char* data, std::size_t size, std::string& step);

// The path a descriptor was opened with (from /proc/self/fd), or empty.
std::string PathOfDescriptor(int fd);

// The folder of the running executable (from /proc/self/exe), without a trailing "/"; false when unknown.
bool ExecutableFolder(std::string& folder);
// The part of a path before its last "/" (empty for a file at the root); false when it has no "/".
bool FolderOfPath(const std::string& path, std::string& folder);

}  // namespace NsPlatform
