// The README's run command for real: scripts/run starts the stand-in service on a free loopback port and the
// program in a run folder of its own configured for it; a document given to it is summarized by the stand-in,
// and ending the command ends the program and the stand-in.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <set>
#include <unistd.h>
#include <vector>

#include "foundation/strings.h"
#include "tests/e2e/e2e_support.h"
// The X headers last: their macros would clash with the others.
#include "tests/support/x_close_request.h"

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

using E2e::CountOf;
using E2e::WindowsTitled;

class RunScript : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }
    void TearDown() override
    {
        if (m_script > 0 && waitpid(m_script, nullptr, WNOHANG) != m_script) {
            // The test ends the command it started: one still running here fails the test, and is ended (its
            // own end stops the stand-in), else killed.
            ADD_FAILURE() << "scripts/run (process " << m_script << ") still ran when the test ended; it is ended";
            kill(m_script, SIGTERM);
            if (!WaitFor([&] { return waitpid(m_script, nullptr, WNOHANG) == m_script; }, std::chrono::seconds(10))) {
                kill(m_script, SIGKILL);
                waitpid(m_script, nullptr, 0);
            }
        }
    }

    // scripts/run with the arguments, from what the build holds, in the test's folder.
    void Start(const std::vector<std::string>& args) { m_script = Run(args, "first"); }

    // Another scripts/run, its output and errors kept in <name>.out and <name>.err; its process id. With
    // building false it starts what the build holds (--no-build).
    pid_t Run(const std::vector<std::string>& args, const std::string& name, bool building = false)
    {
        const std::string exe = QUILLET_EXE;
        const std::string buildDir = exe.substr(0, exe.rfind('/'));
        const std::string script = std::string(QUILLET_SOURCE_DIR) + "/scripts/run";
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("QUILLET_RUN_DIR", (m_dir + "/run").c_str(), 1);
            setenv("QUILLET_BUILD_DIR", buildDir.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
            if (m_bare) {
                // As in a bare X session: no session bus, and the toolkit's accessibility and settings as ever.
                for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE", "WEBKIT_A11Y_BUS_ADDRESS",
                                         "GSETTINGS_BACKEND"})
                    unsetenv(name);
            }
            if (!freopen((m_dir + "/" + name + ".out").c_str(), "w", stdout) ||
                !freopen((m_dir + "/" + name + ".err").c_str(), "w", stderr))
                _exit(120);
            std::vector<char*> argv = {const_cast<char*>(script.c_str())};
            if (!building)
                argv.push_back(const_cast<char*>("--no-build"));
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(script.c_str(), argv.data());
            _exit(121);
        }
        return pid;
    }
    // Waits for a process to end; its exit status, or -1 when it did not end within the limit.
    static int WaitExit(pid_t pid, std::chrono::seconds limit)
    {
        int status = 0;
        if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string Text(const std::string& name) const { return ReadText(m_dir + "/" + name); }
    bool WaitForSummary(const std::string& source)
    {
        return WaitFor([&] { return Log().find("|INFO| Summary window opened for '" + source + "'.") != std::string::npos; });
    }
    // The lines of the text that hold any of the words.
    static std::string LinesWith(const std::string& text, const std::vector<std::string>& words)
    {
        std::istringstream lines(text);
        std::string found;
        for (std::string line; std::getline(lines, line);) {
            for (const std::string& word : words) {
                if (line.find(word) != std::string::npos) {
                    found += line + "\n";
                    break;
                }
            }
        }
        return found;
    }
    std::string Log() const { return ReadText(m_dir + "/run/quillet.log"); }
    std::string Requests() const { return ReadText(m_dir + "/run/stand_in_requests.log"); }

    // The processes (not yet reaped) that the run commands started, whatever started them in turn: each has the
    // run folder in its environment. Their ids and names.
    std::vector<std::pair<pid_t, std::string>> ProcessesOfTheRun() const
    {
        const std::string mark = "QUILLET_RUN_DIR=" + m_dir + "/run";
        std::vector<std::pair<pid_t, std::string>> found;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const std::string environment = ReadText(entry.path().string() + "/environ");
            if (("\0" + environment + "\0").find("\0" + mark + "\0") == std::string::npos)
                continue;
            const std::string status = ReadText(entry.path().string() + "/status");
            if (status.find("\nState:\tZ") != std::string::npos)
                continue;
            std::string comm = ReadText(entry.path().string() + "/comm");
            if (!comm.empty() && comm.back() == '\n')
                comm.pop_back();
            found.emplace_back(static_cast<pid_t>(std::stol(name)), comm);
        }
        return found;
    }

    TestFiles::TempFolder m_temp;
    const std::string m_dir = m_temp.Path();
    pid_t m_script = 0;
    bool m_bare = false;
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

// A new user's session: the run command with an HTML page, two more documents handed over by further run
// commands, and the window closed with its exit questions answered. A further run command while Quillet runs
// builds nothing, starts no second stand-in and leaves the configuration as it was; nothing in the session
// complains on standard error or in the log.
TEST_F(RunScript, ASessionIsQuietAndFurtherRunsOnlyHandTheirDocumentsOver)
{
    std::ofstream(m_dir + "/manual.html")
        << "<!DOCTYPE html><html><head><title>Manual</title><style>dt {font-weight: bold}</style></head><body>"
           "<h1>The railway manual</h1><p>The railway council of Riverton plans a new line.</p>"
           "<dl><dt id=\"opt-a\"><code>--alpha</code></dt><dd>Mayor Helen Carter opened the railway line.</dd></dl>"
           "<p>Helen Carter said the railway plan would connect the harbour.</p></body></html>";
    std::ofstream(m_dir + "/report.txt") << "The harbour report is short. The harbour council met twice. Nothing else.";
    Start({m_dir + "/manual.html"});
    ASSERT_TRUE(WaitForSummary(m_dir + "/manual.html")) << Log();
    const std::string config = ReadText(m_dir + "/run/quillet.cfg");
    const std::string port = ReadText(m_dir + "/run/stand_in.port");
    ASSERT_FALSE(config.empty());

    // Further run commands hand their documents over and end; they would build first if they did not see the
    // running program.
    const std::vector<std::vector<std::string>> handed = {{m_dir + "/report.txt"}, {"/u", "http://example.com/third"}};
    for (std::size_t i = 0; i < handed.size(); ++i) {
        const std::string name = "again" + std::to_string(i);
        const auto started = std::chrono::steady_clock::now();
        const pid_t again = Run(handed[i], name, true);
        ASSERT_EQ(WaitExit(again, std::chrono::seconds(20)), 0) << Text(name + ".out") << Text(name + ".err");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::cout << "a further run command handed over in " << took.count() << " ms" << std::endl;
        EXPECT_NE(Text(name + ".out").find("Quillet already runs"), std::string::npos) << Text(name + ".out");
        EXPECT_EQ(Text(name + ".out").find("build"), std::string::npos) << Text(name + ".out");
        ASSERT_TRUE(WaitForSummary(handed[i].back())) << Log();
    }
    EXPECT_EQ(ReadText(m_dir + "/run/quillet.cfg"), config);
    EXPECT_EQ(ReadText(m_dir + "/run/stand_in.port"), port);
    EXPECT_EQ(CountOf(Requests(), "\n"), 3u) << Requests();  // all three reached the one stand-in

    // The user closes the window; each exit question is answered with Enter (keep the summary).
    std::vector<unsigned long> windows;
    ASSERT_TRUE(WaitFor([&] { return (windows = WindowsTitled("Quillet")).size() == 1; }));
    const unsigned long frame = windows[0];
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XInput::SendCloseRequest(display, frame);
    XCloseDisplay(display);
    // Each question gets Enter once, when it is on the screen and has the keyboard.
    int status = -1;
    std::set<unsigned long> answered;
    bool pressed = true;
    ASSERT_TRUE(WaitFor([&] {
        if (waitpid(m_script, &status, WNOHANG) == m_script)
            return true;
        for (unsigned long question : WindowsTitled("Quillet", 0, true)) {
            if (question != frame && answered.insert(question).second)
                pressed = E2e::PressKeysIn(question, "Return") && pressed;
        }
        return !pressed;
    }, std::chrono::seconds(60))) << "the program did not end\n" << Log();
    ASSERT_TRUE(pressed) << "a question did not take the keyboard\n" << Log();
    m_script = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(Log().find(" exited."), std::string::npos) << Log();

    // Nothing complained.
    EXPECT_EQ(LinesWith(Log(), {"|WARN|", "|ERROR|"}), "") << Log();
    EXPECT_EQ(LinesWith(Text("first.err"), {"WARNING", "CRITICAL", "Gtk", "GLib", "invalid", "failed", "scripts/run", "No such"}), "")
        << Text("first.err");
}

// Where the desktop gives no session bus (a bare X session, a remote one), the run brings a bus of its own: once
// the run and a further run that hands its document over have ended, nothing they started runs on (no session
// bus, accessibility bus or settings service left for the display).
TEST_F(RunScript, LeavesNothingRunningWhereTheDesktopGivesNoSessionBus)
{
    m_bare = true;
    std::ofstream(m_dir + "/report.txt") << "The harbour report is short. The harbour council met twice.";
    Start({});
    ASSERT_TRUE(WaitFor([&] { return Log().find(" loaded successfully.") != std::string::npos; })) << Log();
    const pid_t again = Run({m_dir + "/report.txt"}, "again");
    EXPECT_EQ(WaitExit(again, std::chrono::seconds(20)), 0) << Text("again.out") << Text("again.err");
    ASSERT_TRUE(WaitForSummary(m_dir + "/report.txt")) << Log();
    EXPECT_GE(ProcessesOfTheRun().size(), 3u) << "the run command, the stand-in and the program";

    kill(m_script, SIGTERM);
    EXPECT_GE(WaitExit(m_script, std::chrono::seconds(20)), 0);
    m_script = 0;
    std::vector<std::pair<pid_t, std::string>> left;
    const bool ended = WaitFor([&] { return (left = ProcessesOfTheRun()).empty(); }, std::chrono::seconds(10));
    std::string names;
    for (const auto& [pid, name] : left) {
        names += " " + name + " (" + std::to_string(pid) + ")";
        kill(pid, SIGKILL);  // ended here, and named in the failure below
    }
    EXPECT_TRUE(ended) << "left running after the run ended:" << names;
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
