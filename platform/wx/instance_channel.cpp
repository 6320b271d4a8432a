#include "platform/wx/instance_channel.h"

#include "foundation/program_timings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/defs.h>
#include <wx/snglinst.h>

namespace {

const char kInstanceName[] = "F9234BBE-AF09-4c4d-9EC4-9B55D6830C6E";

std::string ErrnoText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

bool FillAddress(const std::string& path, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof(addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void SetTimeouts(int fd, int ms)
{
    timeval tv {};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

}  // namespace

CInstanceChannel::CInstanceChannel(const std::string& folder, std::size_t maxBytes)
    : m_folder(folder.empty() ? GetDefaultFolder() : folder), m_maxBytes(maxBytes)
{
}

CInstanceChannel::~CInstanceChannel()
{
    StopListening();
}

std::string CInstanceChannel::GetDefaultFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/quillet";
    return "/tmp/quillet-" + std::to_string(getuid());
}

bool CInstanceChannel::EnsurePrivateFolder(const std::string& folder, std::string& err)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        err = ErrnoText("mkdir");
        return false;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        err = ErrnoText("lstat");
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        err = "the folder '" + folder + "' is not a private folder of this user";
        return false;
    }
    return true;
}

std::string CInstanceChannel::GetSocketPath() const
{
    return m_folder + "/" + kInstanceName + ".sock";
}

bool CInstanceChannel::IsFirstInstance()
{
    std::string err;
    m_folderOk = EnsurePrivateFolder(m_folder, err);
    if (!m_folderOk)
        return true;
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    if (!m_checker->Create(std::string(kInstanceName) + ".lock", m_folder))
        return true;  // runs, but without the lock it opens no channel
    m_holdsLock = !m_checker->IsAnotherRunning();
    return m_holdsLock;
}

bool CInstanceChannel::StartListening(Receiver receiver, std::string& err)
{
    if (!m_holdsLock) {
        // Only the holder of the lock may replace a socket left in the folder.
        err = "this instance does not hold the instance lock";
        return false;
    }
    sockaddr_un addr {};
    const std::string path = GetSocketPath();
    if (!FillAddress(path, addr)) {
        err = "socket path too long: " + path;
        return false;
    }
    m_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        err = ErrnoText("socket");
        return false;
    }
    unlink(path.c_str());  // a socket left by an instance that ended without cleaning up
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(m_listenFd, 8) != 0 ||
        pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        err = ErrnoText("bind/listen");
        StopListening();
        return false;
    }
    chmod(path.c_str(), 0600);
    m_receiver = std::move(receiver);
    m_thread = std::thread([this] { ListenLoop(); });
    return true;
}

void CInstanceChannel::StopListening()
{
    if (m_thread.joinable()) {
        const char wake = 1;
        if (write(m_wakePipe[1], &wake, 1) < 0) {
            // the thread also ends when the pipe closes below
        }
        m_thread.join();
    }
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    if (m_listenFd >= 0) {
        close(m_listenFd);
        m_listenFd = -1;
        unlink(GetSocketPath().c_str());
    }
}

void CInstanceChannel::ListenLoop()
{
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        HandleConnection(fd);
        close(fd);
    }
}

void CInstanceChannel::HandleConnection(int fd)
{
    ucred cred {};
    socklen_t len = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof(cred) || cred.uid != getuid())
        return;  // only this user's own program may hand us a request
    SetTimeouts(fd, GetProgramTimings().instancePeerTimeoutMs);
    std::vector<unsigned char> payload;
    unsigned char buffer[4096];
    while (payload.size() <= m_maxBytes) {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return;  // a peer that stalls or fails hands over nothing
        if (n == 0)
            break;
        const std::size_t room = m_maxBytes + 1 - payload.size();
        payload.insert(payload.end(), buffer, buffer + std::min<std::size_t>(static_cast<std::size_t>(n), room));
    }
    const unsigned char ack = 1;
    if (write(fd, &ack, 1) < 0) {
        // the sender does not need the answer
    }
    if (m_receiver)
        m_receiver(payload);
}

bool CInstanceChannel::SendToRunningInstance(const std::vector<unsigned char>& payload, std::string& err) const
{
    if (payload.size() > m_maxBytes) {
        err = "payload too large";
        return false;
    }
    sockaddr_un addr {};
    if (!FillAddress(GetSocketPath(), addr)) {
        err = "socket path too long";
        return false;
    }
    int fd = -1;
    // The first instance may still be opening its socket.
    const ProgramTimings& timings = GetProgramTimings();
    for (int attempt = 0; attempt < timings.instanceConnectAttempts; ++attempt) {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            err = ErrnoText("socket");
            return false;
        }
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0)
            break;
        err = ErrnoText("connect");
        close(fd);
        fd = -1;
        usleep(static_cast<useconds_t>(timings.instanceConnectPauseMs) * 1000);
    }
    if (fd < 0)
        return false;
    ucred cred {};
    socklen_t len = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
        err = "the listening instance belongs to another user";
        close(fd);
        return false;
    }
    SetTimeouts(fd, GetProgramTimings().instancePeerTimeoutMs);
    std::size_t sent = 0;
    while (sent < payload.size()) {
        const ssize_t n = send(fd, payload.data() + sent, payload.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = ErrnoText("send");
            close(fd);
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    unsigned char ack = 0;
    const bool answered = read(fd, &ack, 1) == 1;
    close(fd);
    if (!answered)
        err = "the running instance did not answer";
    return answered;
}
