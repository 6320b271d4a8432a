/*
 * Finds a private folder, takes a lock in it and then either listens on a Unix socket beside the
 * lock or sends a payload to the process that listens. IsFirstInstance comes first: it settles the
 * folder and the lock flag that StartListening and TakeOverUnansweredLock test. A second start
 * calls SendToRunningInstance, and a send that got no answer opens the way for
 * TakeOverUnansweredLock. Connections are served one at a time on a thread that StopListening
 * wakes through a pipe and joins.
 */
#include "platform/wx/instance_channel.h"

#include "foundation/program_timings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/defs.h>
#include <wx/snglinst.h>

#include "platform/wx/wx_log_route.h"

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
    // The terminating zero must fit too: with the 108 bytes Linux gives sun_path, 107 characters
    // pass and 108 are refused.
    if (path.size() >= sizeof(addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Creates the missing folders above the folder, private to the user.
void MakeParents(const std::string& folder)
{
    // The search starts behind the root slash and leaves out the last name: /a/b/quillet makes /a
    // and /a/b, and EnsurePrivateFolder makes the rest.
    for (std::size_t pos = folder.find('/', 1); pos != std::string::npos; pos = folder.find('/', pos + 1)) {
        if (mkdir(folder.substr(0, pos).c_str(), 0700) != 0 && errno != EEXIST)
            return;
    }
}

void SetTimeouts(int fd, int ms)
{
    timeval tv {};
    // 2500 ms becomes 2 s and 500000 microseconds, as tv_usec must stay below a million. Zero
    // would mean no limit at all.
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

}  // namespace

CInstanceChannel::CInstanceChannel(const std::string& folder, std::size_t maxBytes)
    : m_folders(folder.empty() ? GetDefaultFolders() : std::vector<std::string>{folder}),
      m_folder(m_folders.front()),
      m_maxBytes(maxBytes)
{
}

CInstanceChannel::~CInstanceChannel()
{
    StopListening();
}

namespace {

// The value of the variable when it is an absolute path, else empty.
std::string AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string TempFolder()
{
    const std::string temp = AbsoluteFromEnvironment("TMPDIR");
    return (temp.empty() ? std::string("/tmp") : temp) + "/quillet-" + std::to_string(getuid());
}

}  // namespace

std::string CInstanceChannel::GetDefaultFolder()
{
    return GetDefaultFolders().front();
}

std::vector<std::string> CInstanceChannel::GetDefaultFolders()
{
    // For user 1000 with XDG_RUNTIME_DIR=/run/user/1000, HOME=/home/u and the other two unset:
    // /run/user/1000/quillet, /tmp/quillet-1000, /home/u/.cache/quillet-run-1000.
    std::vector<std::string> folders;
    const std::string runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.empty())
        folders.push_back(runtime + "/quillet");
    folders.push_back(TempFolder());
    std::string cache = AbsoluteFromEnvironment("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = AbsoluteFromEnvironment("HOME");
        if (!home.empty())
            cache = home + "/.cache";
    }
    if (!cache.empty())
        folders.push_back(cache + "/quillet-run-" + std::to_string(getuid()));
    return folders;
}

bool CInstanceChannel::EnsurePrivateFolder(const std::string& folder, std::string& err)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        err = ErrnoText("mkdir");
        return false;
    }
    struct stat st {};
    // lstat, as stat would follow a link and show its target instead.
    if (lstat(folder.c_str(), &st) != 0) {
        err = ErrnoText("lstat");
        return false;
    }
    // An existing folder is judged, not repaired: mode 0700 passes, 0750 leaves 050 under the mask
    // and is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
        err = "the folder '" + folder + "' is not a private folder of this user (" +
              (S_ISDIR(st.st_mode) ? "a folder" : S_ISLNK(st.st_mode) ? "a link" : "no folder") + " of user " +
              std::to_string(st.st_uid) + ", mode " + mode + ")";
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
    m_refused.clear();
    m_folderOk = false;
    // The first folder that passes ends the search. Two starts meet only when both settle on the
    // same one, so the order of m_folders matters.
    for (const std::string& folder : m_folders) {
        std::string err;
        // A folder in the user's cache may lack its parents; made as private as the folder itself.
        MakeParents(folder);
        if (EnsurePrivateFolder(folder, err)) {
            m_folder = folder;
            m_folderOk = true;
            break;
        }
        m_refused += (m_refused.empty() ? "" : "; ") + err;
    }
    if (!m_folderOk)
        return true;
    if (!TakeLock())
        return true;  // runs, but without the lock it opens no channel
    return m_holdsLock;
}

bool CInstanceChannel::TakeLock()
{
    // What wx reports about the lock file (a stale one it deleted, one it cannot read) goes to the log.
    CWxLogToProgramLog wxReports("Instance lock: ");
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    if (!m_checker->Create(GetLockName(), m_folder)) {
        m_holdsLock = false;
        return false;
    }
    // Create also succeeds when another process has the lock; this question tells the two apart.
    m_holdsLock = !m_checker->IsAnotherRunning();
    return true;
}

std::string CInstanceChannel::GetLockName()
{
    return std::string(kInstanceName) + ".lock";
}

namespace {

// The file a link of /proc names, without the mark of a file since deleted (a program rebuilt while it runs).
std::string ProcLink(const std::string& link)
{
    char buffer[4096];
    const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    std::string path(buffer, static_cast<std::size_t>(n));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CInstanceChannel::IsInstanceOfThisUser(long pid)
{
    if (pid <= 0)
        return false;
    const std::string proc = "/proc/" + std::to_string(pid);
    struct stat st {};
    if (stat(proc.c_str(), &st) != 0 || st.st_uid != getuid())
        return false;
    const std::string theirs = ProcLink(proc + "/exe");
    const std::string ours = ProcLink("/proc/self/exe");
    if (theirs.empty() || ours.empty())
        return false;
    struct stat theirFile {};
    struct stat ourFile {};
    // stat follows the link to the program file itself, so equal device and inode mean one file
    // even under two names.
    if (stat((proc + "/exe").c_str(), &theirFile) == 0 && stat("/proc/self/exe", &ourFile) == 0 &&
        theirFile.st_dev == ourFile.st_dev && theirFile.st_ino == ourFile.st_ino)
        return true;
    // A rebuilt program has a new inode but the same name, once ProcLink has cut the mark.
    return BaseName(theirs) == BaseName(ours);
}

bool CInstanceChannel::TakeOverUnansweredLock(std::string& report)
{
    m_ownerNotAnswering = false;
    m_lockOwner = 0;
    if (!m_folderOk || m_holdsLock || !m_unanswered)
        return false;
    const std::string lockPath = m_folder + "/" + GetLockName();
    std::string owner;
    {
        std::ifstream file(lockPath);
        std::getline(file, owner, '\0');
    }
    char* end = nullptr;
    const long pid = std::strtol(owner.c_str(), &end, 10);
    // "4711" gives 4711; an empty file or text without leading digits leaves end at the start and
    // gives 0, which IsInstanceOfThisUser refuses.
    m_lockOwner = end != owner.c_str() && pid > 0 ? pid : 0;
    if (IsInstanceOfThisUser(m_lockOwner)) {
        // The program itself, stopped or busy: its lock and its files stay its own.
        m_ownerNotAnswering = true;
        report = "the instance lock '" + lockPath + "' is held by process " + owner +
                 ", a running instance that does not answer on its channel";
        return false;
    }
    m_checker.reset();
    if (unlink(lockPath.c_str()) != 0 && errno != ENOENT) {
        report = ErrnoText("unlink");
        return false;
    }
    // Between the unlink and this call another start may create the lock; Create then succeeds,
    // but m_holdsLock is false.
    if (!TakeLock() || !m_holdsLock) {
        report = "another start took the lock meanwhile";
        return false;
    }
    report = "the instance lock '" + lockPath + "' of process " + (owner.empty() ? std::string("?") : owner) +
             " was taken over: it is no running instance of this user";
    return true;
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
        // Read before StopListening, whose own calls may change errno.
        err = ErrnoText("bind/listen");
        StopListening();
        return false;
    }
    chmod(path.c_str(), 0600);
    // Set before the thread starts, because the thread reads it without a lock.
    m_receiver = std::move(receiver);
    m_thread = std::thread([this] { ListenLoop(); });
    return true;
}

// Works on a half-opened channel and when called twice, since each descriptor goes back to -1 once
// closed. Not for the receiver to call: the thread would join itself.
void CInstanceChannel::StopListening()
{
    if (m_thread.joinable()) {
        const char wake = 1;
        if (write(m_wakePipe[1], &wake, 1) < 0) {
            // the thread also ends when the pipe closes below
        }
        // Waits for a connection in progress, its receiver call included; the descriptors the
        // thread polls are closed only afterwards.
        m_thread.join();
    }
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    // Only an instance that opened a listening socket removes the file: a second start must not
    // delete the socket of the running one.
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
    // Without a limit a silent peer would hold the only listener thread, and StopListening with
    // it. It applies to each call, not to the whole exchange.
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
        // One byte beyond the bound is kept as the sign of an oversized payload. With 65536,
        // sixteen full reads reach the bound, the loop runs once more, and one byte of the next
        // read makes 65537.
        const std::size_t room = m_maxBytes + 1 - payload.size();
        payload.insert(payload.end(), buffer, buffer + std::min<std::size_t>(static_cast<std::size_t>(n), room));
    }
    // The payload counts only when its sender hears that it arrived: a sender that gave up waiting (this
    // instance was stopped or busy) has told its user that nothing was handed over.
    const unsigned char ack = 1;
    // MSG_NOSIGNAL turns a vanished peer into an error; SIGPIPE would otherwise end the program by
    // default.
    if (send(fd, &ack, 1, MSG_NOSIGNAL) != 1)
        return;
    // After the answer, so the sender does not wait for the receiver's work.
    if (m_receiver)
        m_receiver(payload);
}

bool CInstanceChannel::SendToRunningInstance(const std::vector<unsigned char>& payload, std::string& err) const
{
    // Set again only where no instance answers: no connection, a failed send or no answer byte. A
    // payload too large or a socket of another user leaves it false, which keeps
    // TakeOverUnansweredLock off the lock.
    m_unanswered = false;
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
        // A new socket for each try, since POSIX leaves the state of one whose connect failed
        // unspecified.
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
    if (fd < 0) {
        m_unanswered = true;
        return false;
    }
    ucred cred {};
    socklen_t len = sizeof(cred);
    // Asked before the first byte goes out, so another user's process gets none of the payload.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
        err = "the listening instance belongs to another user";
        close(fd);
        return false;
    }
    SetTimeouts(fd, GetProgramTimings().instancePeerTimeoutMs);
    std::size_t sent = 0;
    // send may take part of the bytes; sent marks where the next call goes on. An empty payload
    // skips the loop.
    while (sent < payload.size()) {
        const ssize_t n = send(fd, payload.data() + sent, payload.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = ErrnoText("send");
            close(fd);
            m_unanswered = true;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    // Tells the listener that the payload is complete while leaving this side able to read the
    // answer. Without it the listener would wait until its time-out and drop the payload.
    shutdown(fd, SHUT_WR);
    unsigned char ack = 0;
    const bool answered = read(fd, &ack, 1) == 1;
    close(fd);
    if (!answered) {
        err = "the running instance did not answer";
        m_unanswered = true;
    }
    return answered;
}
