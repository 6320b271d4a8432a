#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace NsPlatform {

namespace {

int LockFor(int fd, int flags, Share share)
{
    if (share == Share::DenyNone)
        return 0;
    const int op = ((flags & O_ACCMODE) == O_RDONLY ? LOCK_SH : LOCK_EX) | LOCK_NB;
    if (flock(fd, op) != 0) {
        const int e = errno;
        errno = (e == EWOULDBLOCK) ? EACCES : e;
        return -1;
    }
    return 0;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder part of a path for mkostemp and fsync: "." for a bare name, "/" for a file at the root.
std::string FolderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

// Closes and removes a temporary file that will not be used; errno stays that of the failure. -1.
int DropTemporary(int tmp, const std::vector<char>& name, const char* what, std::string& step)
{
    const int e = errno;
    close(tmp);
    unlink(name.data());
    errno = e;
    step = what;
    return -1;
}

// A new hidden file beside the path (".name.XXXXXX", close-on-exec) with the mode and the bytes, synced to
// disk. Its descriptor, or -1 with errno and step set and nothing left behind.
int WriteTemporaryBeside(const std::string& path, mode_t mode, const ContentWriter& writeContent,
                         std::vector<char>& name, std::string& step)
{
    const std::size_t slash = path.rfind('/');
    const std::string tmpl = FolderPart(path) + (slash == 0 ? "" : "/") + "." +
                             path.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    name.assign(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int tmp = mkostemp(name.data(), O_CLOEXEC);
    if (tmp < 0) {
        step = "_chsize error: ";
        return -1;
    }
    if (fchmod(tmp, mode & 07777) != 0)
        return DropTemporary(tmp, name, "_chsize error: ", step);
    if (!writeContent([tmp](const char* data, std::size_t size) { return WriteAll(tmp, data, size); }) ||
        fsync(tmp) != 0)
        return DropTemporary(tmp, name, "_write error: ", step);
    return tmp;
}

// A writer of bytes already in memory.
ContentWriter WriterOf(const char* data, std::size_t size)
{
    return [data, size](const ContentPiece& put) { return put(data, size); };
}

// The process's file-creation mask, read without changing it (umask(2) would change it for every thread
// for a moment); 022 when it cannot be read.
mode_t ProcessUmask()
{
    std::string status;
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            status.append(buffer, static_cast<std::size_t>(n));
        close(fd);
    }
    const std::size_t at = status.find("\nUmask:");
    if (at == std::string::npos)
        return 022;
    return static_cast<mode_t>(std::strtoul(status.c_str() + at + 7, nullptr, 8) & 0777);
}

// Makes a rename in the path's folder durable.
void SyncFolderOf(const std::string& path)
{
    const int dirfd = open(FolderPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        fsync(dirfd);
        close(dirfd);
    }
}

}  // namespace

int OpenLocked(const std::string& path, int flags, Share share)
{
    // What is not a regular file is never opened (opening a device may act on it), and the open itself never
    // waits: without O_NONBLOCK the open of a pipe waits for its other end, beyond a termination signal too.
    const auto refuse = [](const struct stat& st) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : kErrNotRegularFile;
        return -1;
    };
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse(st);
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        if (errno == ENXIO && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return refuse(st);  // became a pipe meanwhile, opened for writing with no reader
        return -1;
    }
    // The path may have changed between the look and the open.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = errno;
        close(fd);
        if (!S_ISREG(st.st_mode) && st.st_mode != 0)
            return refuse(st);
        errno = e;
        return -1;
    }
    if ((flags & O_NONBLOCK) == 0)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (LockFor(fd, flags, share) != 0) {
        const int e = errno;
        close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

FILE* OpenAppendStream(const std::string& path, int& err)
{
    const int fd = OpenLocked(path, O_WRONLY | O_CREAT | O_APPEND, Share::DenyWrite);
    if (fd < 0) {
        err = errno;
        return nullptr;
    }
    FILE* file = fdopen(fd, "ab");
    if (file == nullptr) {
        err = errno;
        close(fd);
        return nullptr;
    }
    return file;
}

std::string PathOfDescriptor(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = readlink(link.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0)
        return std::string();
    std::string path(buf.data(), static_cast<std::size_t>(n));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        return std::string();
    return path;
}

int ReplaceFileContent(int fd, const char* data, std::size_t size, std::string& step)
{
    return ReplaceFileContent(fd, WriterOf(data, size), step);
}

int ReplaceFileContent(int fd, const ContentWriter& writeContent, std::string& step)
{
    const int flags = fcntl(fd, F_GETFL);
    const std::string path = PathOfDescriptor(fd);
    if (flags < 0 || path.empty()) {
        if (flags >= 0)
            errno = ENOENT;
        step = "_chsize error: ";
        return -1;
    }
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        step = "_chsize error: ";
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        step = "_chsize error: ";
        return -1;
    }

    std::vector<char> name;
    const int tmp = WriteTemporaryBeside(path, st.st_mode, writeContent, name, step);
    if (tmp < 0)
        return -1;
    // The new file carries the same lock before anyone can find it under the old name.
    if (flock(tmp, LOCK_EX | LOCK_NB) != 0)
        return DropTemporary(tmp, name, "_chsize error: ", step);
    if ((flags & O_APPEND) != 0)
        fcntl(tmp, F_SETFL, O_APPEND);
    if (rename(name.data(), path.c_str()) != 0)
        return DropTemporary(tmp, name, "_write error: ", step);
    SyncFolderOf(path);
    // The caller's descriptor now names the new file and holds its lock; the old file's lock goes with it.
    if (dup3(tmp, fd, O_CLOEXEC) < 0) {
        const int e = errno;
        close(tmp);
        errno = e;
        step = "lseek error: ";
        return -1;
    }
    close(tmp);
    lseek(fd, 0, SEEK_END);
    return 0;
}

int WriteWholeFile(const std::string& path, const char* data, std::size_t size, std::string& step)
{
    if (path.empty()) {
        errno = ENOENT;
        step = "_open error: ";
        return -1;
    }
    // An existing file keeps its mode and, behind a symbolic link, its place; a new one gets the mode a
    // plain creation would give it.
    std::string target = path;
    mode_t mode = 0;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : kErrNotRegularFile;
            step = "_open error: ";
            return -1;
        }
        std::vector<char> resolved(PATH_MAX + 1);
        if (realpath(path.c_str(), resolved.data()) != nullptr)
            target = resolved.data();
        mode = st.st_mode;
    } else {
        mode = 0666 & ~ProcessUmask();
    }
    std::vector<char> name;
    const int tmp = WriteTemporaryBeside(target, mode, WriterOf(data, size), name, step);
    if (tmp < 0)
        return -1;
    if (rename(name.data(), target.c_str()) != 0)
        return DropTemporary(tmp, name, "_write error: ", step);
    close(tmp);
    SyncFolderOf(target);
    return 0;
}

int WriteNewFile(const std::string& path, const char* data, std::size_t size, std::string& step)
{
    std::vector<char> name;
    const int tmp = WriteTemporaryBeside(path, 0600, WriterOf(data, size), name, step);
    if (tmp < 0)
        return -1;
    if (link(name.data(), path.c_str()) != 0)
        return DropTemporary(tmp, name, "_open error: ", step);
    close(tmp);
    unlink(name.data());
    SyncFolderOf(path);
    return 0;
}

bool ExecutableFolder(std::string& folder)
{
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return false;
    return FolderOfPath(std::string(buf.data(), static_cast<std::size_t>(n)), folder);
}

bool FolderOfPath(const std::string& path, std::string& folder)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    folder = path.substr(0, slash);
    return true;
}

}  // namespace NsPlatform
