// One running instance per user: wxSingleInstanceChecker tells a second start that the program runs,
// and a Unix-domain socket in the user's private runtime folder carries that start's request to it.
// Only a peer of the same user is heard; a payload is read up to a bound and handed over as bytes.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class wxSingleInstanceChecker;

class CInstanceChannel {
public:
    // Called on the listener thread with the bytes of one connection (empty: the peer only asks the
    // running instance to come to the front). At most maxBytes + 1 bytes arrive: more is oversized.
    using Receiver = std::function<void(const std::vector<unsigned char>& payload)>;

    // folder: where the lock and the socket live; empty for the first private one of the defaults (see
    // GetDefaultFolders).
    explicit CInstanceChannel(const std::string& folder = std::string(), std::size_t maxBytes = 64 * 1024);
    ~CInstanceChannel();
    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;

    // Takes the instance lock in the first folder that is a private folder of this user; true when no other
    // instance of this user runs (also when no private folder can be had: the program then runs without a
    // channel). The folders refused on the way are told by GetRefusedFolders.
    bool IsFirstInstance();
    // Whether a private folder was found (the channel can work).
    bool HasFolder() const { return m_folderOk; }
    // What IsFirstInstance refused, each folder with the reason (separated by "; "); empty when the first
    // one served.
    const std::string& GetRefusedFolders() const { return m_refused; }

    // Second instance whose send found no running instance answering (see SendToRunningInstance): the lock
    // names a process that is no instance of the program (its number was reused), or an instance that does
    // not answer (stopped, or busy). Takes the lock over only in the first case: true when this start now
    // holds it, and report tells what was taken over. In the second case nothing is touched and
    // IsOwnerNotAnswering tells so; report names the process.
    bool TakeOverUnansweredLock(std::string& report);
    // Whether the last TakeOverUnansweredLock found the lock held by a running instance of this user that
    // does not answer.
    bool IsOwnerNotAnswering() const { return m_ownerNotAnswering; }
    // The process the lock named at the last TakeOverUnansweredLock (0 when it named none).
    long GetLockOwner() const { return m_lockOwner; }

    // Whether the process is a running instance of the program of this user: its program file is this one's,
    // or one of the same name (another copy or build of it).
    static bool IsInstanceOfThisUser(long pid);

    // First instance (after IsFirstInstance took the lock): opens the socket and hands every connection
    // to the receiver. False on failure or without the lock.
    bool StartListening(Receiver receiver, std::string& err);
    void StopListening();

    // Second instance: sends the payload to the running one. False when it cannot be reached (after
    // trying for the connect attempts, see ProgramTimings) or does not answer within the peer time-out.
    bool SendToRunningInstance(const std::vector<unsigned char>& payload, std::string& err) const;

    const std::string& GetFolder() const { return m_folder; }
    std::string GetSocketPath() const;

    // $XDG_RUNTIME_DIR/quillet when that is an absolute path, else /tmp/quillet-<uid> ($TMPDIR when it is
    // an absolute path, else /tmp).
    static std::string GetDefaultFolder();
    // The folders tried in turn: the default folder, /tmp/quillet-<uid> (as above) when the default lies in
    // the runtime folder, and last quillet-run-<uid> in the user's cache folder ($XDG_CACHE_HOME when it is
    // an absolute path, else $HOME/.cache), which only the user can create.
    static std::vector<std::string> GetDefaultFolders();
    // Creates the folder 0700 when missing; true when it is a real directory (no link) of this user
    // that no one else may enter.
    static bool EnsurePrivateFolder(const std::string& folder, std::string& err);

private:
    // Takes the lock in m_folder; false when the lock file cannot be had at all.
    bool TakeLock();
    static std::string GetLockName();
    void ListenLoop();
    void HandleConnection(int fd);

    std::vector<std::string> m_folders;
    std::string m_folder;
    std::string m_refused;
    std::size_t m_maxBytes;
    // Set by a send that found no instance answering.
    mutable bool m_unanswered = false;
    bool m_folderOk = false;
    bool m_holdsLock = false;
    bool m_ownerNotAnswering = false;
    long m_lockOwner = 0;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    Receiver m_receiver;
    std::thread m_thread;
};
