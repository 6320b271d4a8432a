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

    // folder: where the lock and the socket live; empty for the default (see GetDefaultFolder).
    explicit CInstanceChannel(const std::string& folder = std::string(), std::size_t maxBytes = 64 * 1024);
    ~CInstanceChannel();
    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;

    // Takes the instance lock; true when no other instance of this user runs (also when the private
    // folder cannot be had: the program then runs without a channel).
    bool IsFirstInstance();

    // First instance (after IsFirstInstance took the lock): opens the socket and hands every connection
    // to the receiver. False on failure or without the lock.
    bool StartListening(Receiver receiver, std::string& err);
    void StopListening();

    // Second instance: sends the payload to the running one. False when it cannot be reached.
    bool SendToRunningInstance(const std::vector<unsigned char>& payload, std::string& err) const;

    const std::string& GetFolder() const { return m_folder; }
    std::string GetSocketPath() const;

    // $XDG_RUNTIME_DIR/quillet when that is an absolute path, else /tmp/quillet-<uid>.
    static std::string GetDefaultFolder();
    // Creates the folder 0700 when missing; true when it is a real directory (no link) of this user
    // that no one else may enter.
    static bool EnsurePrivateFolder(const std::string& folder, std::string& err);

private:
    void ListenLoop();
    void HandleConnection(int fd);

    std::string m_folder;
    std::size_t m_maxBytes;
    bool m_folderOk = false;
    bool m_holdsLock = false;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    Receiver m_receiver;
    std::thread m_thread;
};
