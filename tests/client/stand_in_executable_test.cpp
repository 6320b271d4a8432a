// The stand_in_service program: prints its port, serves the client, ends on SIGTERM.
// It is built beside the test programs; without it the test is skipped.
#include "client/document_client.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the stand_in_service program as a child process and talks to it as a client would. Spawn
// connects the child's standard output to a pipe, ReadLine takes the port line from that pipe, and
// WaitExit collects the exit status within a time limit. The port from the first run is used again
// in the second, so the runs go one after another.
extern char** environ;

namespace {

// The first line the program writes, waiting at most limitMs.
std::string ReadLine(int fd, int limitMs)
{
    std::string line;
    // Each pass costs 50 ms of the budget even when a byte is ready at once, so a limit of 10000
    // gives 200 passes and at most 200 characters.
    for (int waited = 0; waited < limitMs; waited += 50) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char c;
        // End of file or a read error also ends the line, returning what was gathered so far.
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        line += c;
    }
    return line;
}

// Returns 0 or -1; once the pipe exists, the caller must close outFd.
int Spawn(const std::vector<std::string>& args, int& outFd, pid_t& pid)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer; the others point into args.
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end open, ReadLine would never see end of file after the child
    // exits.
    close(pipeFds[1]);
    outFd = pipeFds[0];
    return rc == 0 ? 0 : -1;
}

int WaitExit(pid_t pid, int limitMs)
{
    int status = 0;
    for (int waited = 0; waited < limitMs; waited += 20) {
        // Death by signal is reported as 128 plus its number, so an unhandled SIGTERM (15) gives
        // 143, not 0.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(20000);
    }
    kill(pid, SIGKILL);
    // Reaps the killed child so that no zombie remains.
    waitpid(pid, &status, 0);
    return -1;
}

TEST(StandInExecutable, PrintsItsPortServesAndStopsOnSigterm)
{
    std::wstring folder;
    ASSERT_EQ(0, NsGlobal::GetModuleFolder(folder));
    const std::string exe = NsGlobal::ToStdString(folder) + "/stand_in_service";
    if (access(exe.c_str(), X_OK) != 0)
        GTEST_SKIP() << "stand_in_service is not built beside the tests";

    int out = -1;
    pid_t pid = 0;
    ASSERT_EQ(0, Spawn({exe}, out, pid));
    const std::string line = ReadLine(out, 10000);
    ASSERT_EQ(0u, line.find("port ")) << line;
    // "port 8080" gives "8080".
    const std::string port = line.substr(5);

    OnlSumConfig config;
    config.SetString(OnlSumConfig::kSessionKey, "k");
    CDocumentClient client(&config);
    std::wstring err;
    ASSERT_EQ(0, client.Connect("127.0.0.1:" + port, "", "", err));
    std::string reply;
    int status = 0;
    EXPECT_EQ(0, client.SummarizeUrl("http://a.example/", SummarizeOptions(), reply, status, err))
        << NsGlobal::ToStdString(err);
    EXPECT_NE(std::string::npos, reply.find("<summaryResult>"));

    kill(pid, SIGTERM);
    EXPECT_EQ(0, WaitExit(pid, 10000));
    close(out);

    // A port given on the command line is used; a bad one is refused.
    ASSERT_EQ(0, Spawn({exe, "--port", port}, out, pid));
    EXPECT_EQ("port " + port, ReadLine(out, 10000));
    kill(pid, SIGTERM);
    EXPECT_EQ(0, WaitExit(pid, 10000));
    close(out);
    // 70000 is above 65535, the highest TCP port.
    ASSERT_EQ(0, Spawn({exe, "--port", "70000"}, out, pid));
    EXPECT_EQ(2, WaitExit(pid, 10000));
    close(out);
}

}  // namespace
