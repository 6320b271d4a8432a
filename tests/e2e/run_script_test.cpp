// The README's run command for real: scripts/run starts the stand-in service on a free loopback port and the
// program in a run folder of its own configured for it; a document given to it is summarized by the stand-in,
// and ending the command ends the program and the stand-in.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "foundation/strings.h"
#include "tests/e2e/e2e_support.h"

namespace {

using E2e::ReadText;
using E2e::WaitFor;

// Whether something listens on the loopback port.
bool Listening(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

class RunScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quillet-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        if (m_script > 0) {
            // The command's own end stops the stand-in; only a command that does not end is killed.
            kill(m_script, SIGTERM);
            if (!WaitFor([&] { return waitpid(m_script, nullptr, WNOHANG) == m_script; }, std::chrono::seconds(10))) {
                kill(m_script, SIGKILL);
                waitpid(m_script, nullptr, 0);
            }
        }
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }

    // scripts/run with the arguments, from what the build holds, in the test's folder.
    void Start(const std::vector<std::string>& args)
    {
        const std::string exe = QUILLET_EXE;
        const std::string buildDir = exe.substr(0, exe.rfind('/'));
        const std::string script = std::string(QUILLET_SOURCE_DIR) + "/scripts/run";
        m_script = fork();
        if (m_script == 0) {
            setenv("QUILLET_RUN_DIR", (m_dir + "/run").c_str(), 1);
            setenv("QUILLET_BUILD_DIR", buildDir.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
            std::vector<char*> argv = {const_cast<char*>(script.c_str()), const_cast<char*>("--no-build")};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(script.c_str(), argv.data());
            _exit(121);
        }
    }
    std::string Log() const { return ReadText(m_dir + "/run/quillet.log"); }
    std::string Requests() const { return ReadText(m_dir + "/run/stand_in_requests.log"); }

    std::string m_dir;
    pid_t m_script = 0;
};

TEST_F(RunScript, SummarizesAFileThroughTheLocalStandInAndStopsItWithTheProgram)
{
    const std::string document = "The run command starts the program. The stand-in answers it. Nothing leaves.";
    std::ofstream(m_dir + "/report.txt") << document;
    Start({m_dir + "/report.txt"});

    // The program runs from its own folder, configured for the stand-in on a loopback port.
    ASSERT_TRUE(WaitFor([&] { return Log().find(" loaded successfully.") != std::string::npos; })) << Log();
    const std::string config = ReadText(m_dir + "/run/quillet.cfg");
    const std::size_t at = config.find("\"ServerAddress\":\"127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << config;
    int port = 0;
    ASSERT_TRUE(NsGlobal::ReadDecimalInt(config.substr(at + 27), port)) << config;

    // The stand-in's log shows the document's request, and the program got its summary.
    ASSERT_TRUE(WaitFor([&] { return Requests().find("POST /summarizeFileContent?") != std::string::npos; }))
        << Log();
    EXPECT_NE(Requests().find("fileSize=" + std::to_string(document.size())), std::string::npos) << Requests();
    ASSERT_TRUE(WaitFor([&] { return Log().find("|INFO| Summary window opened for '" + m_dir + "/report.txt'.") != std::string::npos; })) << Log();
    EXPECT_EQ(Log().find("|ERROR| Cannot summarize"), std::string::npos) << Log();
    EXPECT_TRUE(Listening(port));

    // Ending the command ends the program and the stand-in.
    kill(m_script, SIGTERM);
    int status = 0;
    ASSERT_TRUE(WaitFor([&] { return waitpid(m_script, &status, WNOHANG) == m_script; }, std::chrono::seconds(10)));
    m_script = 0;
    EXPECT_NE(Log().find(" exited."), std::string::npos) << Log();
    EXPECT_FALSE(Listening(port)) << "the stand-in stopped with the program";
}

TEST_F(RunScript, ARealServiceIsNamedOnlyAsAHostAndPort)
{
    // Nothing that is no HOST[:PORT] reaches the configuration; the program is not started.
    for (const char* bad : {"http://example.com/", "host\",\"x\":\"y", "host:port", "-host", ""}) {
        Start({"--service", bad});
        int status = 0;
        ASSERT_TRUE(WaitFor([&] { return waitpid(m_script, &status, WNOHANG) == m_script; }, std::chrono::seconds(10)))
            << bad;
        m_script = 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad;
        EXPECT_EQ(access((m_dir + "/run/quillet.cfg").c_str(), F_OK), -1) << bad;
    }
}

}  // namespace
