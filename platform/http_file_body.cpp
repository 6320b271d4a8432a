/*
 * Feeds a file to a request in pieces and stops the transfer when the file no longer has the size
 * taken at Open. Open fixes m_size, Restart puts m_pos back to 0, and Read moves m_pos towards
 * m_size. Reads use pread at m_pos, so the descriptor's own offset plays no part and Restart needs
 * no seek.
 */
#include "platform/http_file_body.h"

#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NsHttp {

namespace {

// pread, again after a signal.
ssize_t ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t at)
{
    for (;;) {
        const ssize_t n = pread(fd, buffer, size, static_cast<off_t>(at));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

}  // namespace

HttpFileBody::~HttpFileBody()
{
    if (m_fd >= 0)
        close(m_fd);
}

int HttpFileBody::Open(const std::string& path)
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    m_path = path;
    m_size = m_pos = 0;
    m_problem.clear();
    m_sizeChanged = false;
    const int fd = NsPlatform::OpenLocked(path, O_RDONLY, NsPlatform::Share::DenyNone);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    // Set only after both checks pass: after a failed Open it stays -1, and Read answers that the
    // file is not open.
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

void HttpFileBody::Restart()
{
    m_pos = 0;
    m_problem.clear();
    m_sizeChanged = false;
}

long long HttpFileBody::Fail(const std::string& text, bool sizeChanged, std::string& problem)
{
    m_problem = text;
    m_sizeChanged = sizeChanged;
    problem = text;
    return -1;
}

long long HttpFileBody::Read(char* buffer, std::size_t size, std::string& problem)
{
    if (m_fd < 0)
        return Fail("the file is not open", false, problem);
    const std::uint64_t left = m_size - m_pos;
    if (left == 0)
        return 0;
    if (size > left)
        size = static_cast<std::size_t>(left);
    const ssize_t n = ReadAt(m_fd, buffer, size, m_pos);
    if (n < 0)
        return Fail(std::string("the file could not be read: ") + std::strerror(errno), false, problem);
    const std::string sizeText = std::to_string(m_size) + " bytes";
    if (n == 0)
        return Fail("the file shrank below its " + sizeText + " while it was being sent", true, problem);
    m_pos += static_cast<std::uint64_t>(n);
    // With 10 bytes and a buffer of 4 the reads give 4, 4 and 2, and only the third gets here. An
    // empty file has already returned 0 above, without this look.
    if (m_pos == m_size) {
        // The last piece goes out only when the file has nothing beyond it.
        char extra = 0;
        if (ReadAt(m_fd, &extra, 1, m_size) > 0)
            return Fail("the file grew beyond its " + sizeText + " while it was being sent", true, problem);
    }
    return static_cast<long long>(n);
}

}  // namespace NsHttp
