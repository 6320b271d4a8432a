// The single-instance channel: the lock, the private folder, and a payload from a second start.
#include "tests/ui/ui_support.h"
#include "tests/foundation/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/wx/instance_channel.h"

namespace {

class InstanceChannel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_base.empty()); }

    void Listen(CInstanceChannel& channel)
    {
        std::string err;
        ASSERT_TRUE(channel.StartListening(
            [this](const std::vector<unsigned char>& payload) {
                std::lock_guard<std::mutex> lock(m_lock);
                m_received.push_back(payload);
            },
            err))
            << err;
    }
    std::size_t ReceivedCount()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_received.size();
    }

    TestFiles::TempFolder m_temp;
    const std::string m_base = m_temp.Path();
    const std::string m_folder = m_base + "/run";
    std::mutex m_lock;
    std::vector<std::vector<unsigned char>> m_received;
};

TEST_F(InstanceChannel, SecondStartReachesTheFirst)
{
    CInstanceChannel first(m_folder, 64);
    ASSERT_TRUE(first.IsFirstInstance());
    Listen(first);
    struct stat st {};
    ASSERT_EQ(stat(m_folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Another process of this user finds the lock taken.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CInstanceChannel other(m_folder, 64);
        _exit(other.IsFirstInstance() ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    CInstanceChannel second(m_folder, 64);
    std::string err;
    const std::vector<unsigned char> payload = {2, 0, 0, 0, 'a', 0, 0, 0};
    ASSERT_TRUE(second.SendToRunningInstance(payload, err)) << err;
    ASSERT_TRUE(UiTest::WaitFor([&] { return ReceivedCount() == 1; }));
    EXPECT_EQ(m_received[0], payload);

    // An empty payload only asks the first instance to come forward.
    ASSERT_TRUE(second.SendToRunningInstance({}, err)) << err;
    ASSERT_TRUE(UiTest::WaitFor([&] { return ReceivedCount() == 2; }));
    EXPECT_TRUE(m_received[1].empty());
}

TEST_F(InstanceChannel, OversizedPayloadIsCutAtTheBoundForTheReceiverToRefuse)
{
    CInstanceChannel first(m_folder, 64);
    ASSERT_TRUE(first.IsFirstInstance());
    Listen(first);
    std::string err;
    CInstanceChannel second(m_folder, 64);
    EXPECT_FALSE(second.SendToRunningInstance(std::vector<unsigned char>(65, 1), err));

    // A peer that writes more than the bound anyway: the receiver reads one byte past it and stops.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", first.GetSocketPath().c_str());
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    const std::vector<unsigned char> big(4096, 7);
    ASSERT_EQ(send(fd, big.data(), big.size(), MSG_NOSIGNAL), static_cast<ssize_t>(big.size()));
    shutdown(fd, SHUT_WR);
    ASSERT_TRUE(UiTest::WaitFor([&] { return ReceivedCount() == 1; }));
    close(fd);
    EXPECT_EQ(m_received[0].size(), 65u);
}

TEST_F(InstanceChannel, NoRunningInstanceMeansTheSendFails)
{
    ProgramTimings timings;
    timings.instanceConnectAttempts = 3;
    timings.instanceConnectPauseMs = 10;
    UiTest::ScopedTimings fewAttempts(timings);
    CInstanceChannel lone(m_folder, 64);
    std::string err;
    ASSERT_TRUE(CInstanceChannel::EnsurePrivateFolder(m_folder, err));
    EXPECT_FALSE(lone.SendToRunningInstance({1, 0, 0, 0}, err));
    // Without the lock it never opens (or replaces) the socket.
    EXPECT_FALSE(lone.StartListening([](const std::vector<unsigned char>&) {}, err));
    EXPECT_NE(access(lone.GetSocketPath().c_str(), F_OK), 0);
}

// A source counts only when its sender hears that it arrived: one whose sender gave up waiting (the instance
// was stopped or busy meanwhile, and the sender told its user that nothing was handed over) is dropped.
TEST_F(InstanceChannel, ASourceWhoseSenderGaveUpWaitingIsDropped)
{
    CInstanceChannel first(m_folder, 64);
    ASSERT_TRUE(first.IsFirstInstance());
    Listen(first);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const std::string path = first.GetSocketPath();
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const unsigned char gaveUp[] = {9, 9, 9, 9};
    ASSERT_EQ(send(fd, gaveUp, sizeof gaveUp, MSG_NOSIGNAL), 4);
    close(fd);  // gone before the answer
    CInstanceChannel second(m_folder, 64);
    std::string err;
    ASSERT_TRUE(second.SendToRunningInstance({1, 2, 3, 4}, err)) << err;
    ASSERT_TRUE(UiTest::WaitFor([&] { return ReceivedCount() >= 1; }));
    std::lock_guard<std::mutex> lock(m_lock);
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0], (std::vector<unsigned char>{1, 2, 3, 4}));
}

// Whether a process is a running Quillet of this user: this program itself and a copy of it are; another
// program, a process that has ended and no process at all are not.
TEST_F(InstanceChannel, TellsARunningInstanceFromAnotherProgram)
{
    EXPECT_TRUE(CInstanceChannel::IsInstanceOfThisUser(getpid()));
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    EXPECT_TRUE(UiTest::WaitFor([&] {
        char buffer[256] = {};
        const std::string link = "/proc/" + std::to_string(other) + "/exe";
        return readlink(link.c_str(), buffer, sizeof buffer - 1) > 0 && std::string(buffer).find("sleep") != std::string::npos;
    }));
    EXPECT_FALSE(CInstanceChannel::IsInstanceOfThisUser(other));
    kill(other, SIGKILL);
    ASSERT_EQ(waitpid(other, nullptr, 0), other);
    EXPECT_FALSE(CInstanceChannel::IsInstanceOfThisUser(other)) << "ended";
    EXPECT_FALSE(CInstanceChannel::IsInstanceOfThisUser(0));
    EXPECT_FALSE(CInstanceChannel::IsInstanceOfThisUser(-1));
}

TEST_F(InstanceChannel, AFolderOthersCanEnterOrALinkIsRefused)
{
    std::string err;
    ASSERT_EQ(mkdir(m_folder.c_str(), 0755), 0);
    EXPECT_FALSE(CInstanceChannel::EnsurePrivateFolder(m_folder, err));
    EXPECT_FALSE(err.empty());

    const std::string link = m_base + "/link";
    ASSERT_EQ(mkdir((m_base + "/real").c_str(), 0700), 0);
    ASSERT_EQ(symlink((m_base + "/real").c_str(), link.c_str()), 0);
    EXPECT_FALSE(CInstanceChannel::EnsurePrivateFolder(link, err));

    // Without a private folder there is no channel: the program runs as the only instance.
    CInstanceChannel channel(m_folder, 64);
    EXPECT_TRUE(channel.IsFirstInstance());
}

TEST_F(InstanceChannel, DefaultFolderFollowsTheRuntimeFolder)
{
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(CInstanceChannel::GetDefaultFolder(), "/run/user/4242/quillet");
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);
    EXPECT_EQ(CInstanceChannel::GetDefaultFolder(), "/tmp/quillet-" + std::to_string(getuid()));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(CInstanceChannel::GetDefaultFolder(), "/tmp/quillet-" + std::to_string(getuid()));
    if (old != nullptr)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
