#include "platform/files.h"

#include <cerrno>
#include <climits>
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

}  // namespace

int OpenLocked(const std::string& path, int flags, Share share)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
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

    const std::size_t slash = path.rfind('/');
    std::string tmpl = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/." +
                       path.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int tmp = mkostemp(name.data(), O_CLOEXEC);
    if (tmp < 0) {
        step = "_chsize error: ";
        return -1;
    }
    auto fail = [&](const char* what) {
        const int e = errno;
        close(tmp);
        unlink(name.data());
        errno = e;
        step = what;
        return -1;
    };
    if (fchmod(tmp, st.st_mode & 07777) != 0)
        return fail("_chsize error: ");
    if (!WriteAll(tmp, data, size))
        return fail("_write error: ");
    if (fsync(tmp) != 0)
        return fail("_write error: ");
    // The new file carries the same lock before anyone can find it under the old name.
    if (flock(tmp, LOCK_EX | LOCK_NB) != 0)
        return fail("_chsize error: ");
    if ((flags & O_APPEND) != 0)
        fcntl(tmp, F_SETFL, O_APPEND);
    if (rename(name.data(), path.c_str()) != 0)
        return fail("_write error: ");
    // The folder entry is durable too.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    const int dirfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        fsync(dirfd);
        close(dirfd);
    }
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
