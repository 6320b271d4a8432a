// The real program ended by SIGTERM while a box waits for the user (at start-up, over the main window, at
// the exit), and started over an instance lock or a channel folder it must not trust.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "foundation/strings.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/stand_in_service.h"

namespace {

using E2e::ReadText;
using E2e::WaitFor;
using E2e::WindowsOf;

const char kLockName[] = "F9234BBE-AF09-4c4d-9EC4-9B55D6830C6E.lock";
const char kSocketName[] = "F9234BBE-AF09-4c4d-9EC4-9B55D6830C6E.sock";

class SigtermUnderBoxes : public E2e::RunFolderTest {
protected:
    // Presses the keys once in the program's main window, as the user does once it is on the screen and has
    // the keyboard; true when a window with the title then shows.
    bool PressToShow(pid_t pid, const std::string& keys, const std::string& title)
    {
        std::vector<unsigned long> main;
        if (!WaitFor([&] { return !(main = E2e::ShownWindowsOf(pid, "Quillet")).empty(); })) {
            ADD_FAILURE() << "the main window was not shown";
            return false;
        }
        if (!E2e::PressKeysIn(main.front(), keys)) {
            ADD_FAILURE() << "the main window did not take the keyboard for " << keys;
            return false;
        }
        return WaitFor([&] { return !E2e::ShownWindowsOf(pid, title).empty(); });
    }
};

TEST_F(SigtermUnderBoxes, EndsTheProgramWithZeroUnderEveryBoxAndKeepsTheFiles)
{
    const std::string damaged = "{\"sessionkey\":\"e2e-key\",\"ServerAddress\":";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> args;
        std::function<bool(pid_t)> showBox;  // true once the box waits for the user
        const char* inLog;                   // a line the run leaves in the log, or null
    };
    const std::vector<Case> cases = {
        {"the start-up's box about a configuration that does not parse",
         [&] { std::ofstream(m_configPath, std::ios::trunc) << damaged; },
         {},
         [&](pid_t pid) {
             return WaitForLog("|ERROR| Error opening cfg file") && WaitFor([&] { return !WindowsOf(pid, "Quillet").empty(); });
         },
         nullptr},
        {"the file dialog", [] {}, {},
         [&](pid_t pid) { return WaitForLog(" loaded successfully.") && PressToShow(pid, "ctrl+o", "Summarize File"); },
         nullptr},
        {"the program's own dialog", [] {}, {},
         [&](pid_t pid) { return WaitForLog(" loaded successfully.") && PressToShow(pid, "ctrl+u", "Summarize URL"); },
         nullptr},
        {"the message box of a failed request",
         [&] {
             std::ofstream(m_configPath, std::ios::trunc) << "{\"ServerAddress\":\"127.0.0.1:"
                                                         << StandIn::ClosedLoopbackPort() << "\",\"sessionkey\":\"e2e-key\"}";
             std::ofstream(m_dir + "/report.txt") << "A report nobody receives.";
         },
         {"report.txt"},
         [&](pid_t pid) {
             return WaitForLog("|ERROR| Cannot summarize file: ") &&
                    WaitFor([&] { return WindowsOf(pid, "Quillet").size() >= 2; });
         },
         nullptr},
        // The profile's file cannot be written (its name is taken by a folder): the exit's write fails and is
        // logged; no box of the toolkit waits for the user.
        {"a profile that cannot be written at the exit",
         [&] { ASSERT_EQ(std::system(("mkdir -p '" + m_dir + "/config/Brambleton/Quillet.conf'").c_str()), 0); },
         {},
         [&](pid_t) { return WaitForLog(" loaded successfully."); },
         "could not be written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(m_configPath, std::ios::trunc) << "{\"sessionkey\":\"e2e-key\"}";
        std::remove(m_logPath.c_str());
        c.prepare();
        const std::string written = ReadText(m_configPath);
        const std::string history = WriteKeptHistory();
        const pid_t pid = Start(c.args);
        ASSERT_TRUE(c.showBox(pid)) << Log();
        // The configuration as the start-up left it (a damaged one as the user wrote it).
        const std::string config = ReadText(m_configPath);
        if (written == damaged) {
            EXPECT_EQ(config, damaged);
        }
        kill(pid, SIGTERM);
        ASSERT_EQ(WaitExitSoon(pid), 0) << "not ended with 0 within a few seconds of SIGTERM\n" << Log();
        EXPECT_EQ(ReadText(m_configPath), config);
        EXPECT_EQ(ReadText(m_dir + "/quillet_history.bin"), history);
        const std::string log = Log();
        EXPECT_NE(log.find("Closing on a termination signal."), std::string::npos) << log;
        EXPECT_NE(log.find(GetProductVersionString() + " exited."), std::string::npos) << log;
        if (c.inLog != nullptr) {
            EXPECT_NE(log.find(c.inLog), std::string::npos) << log;
        }
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "/config'").c_str()), 0);
    }
}

// A process of this user that is no Quillet holds the instance lock (its pid was reused, or the lock was left
// behind): the start takes the lock over and is the program, and a further start reaches it.
TEST_F(SigtermUnderBoxes, ALockHeldByAProcessThatIsNoQuilletIsTakenOver)
{
    const pid_t sleeper = fork();
    ASSERT_GE(sleeper, 0);
    if (sleeper == 0) {
        execlp("sleep", "sleep", "120", static_cast<char*>(nullptr));
        _exit(127);
    }
    Track(sleeper, "sleep 120");
    const std::string folder = m_dir + "/run/quillet";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string lock = folder + "/" + kLockName;
    std::ofstream(lock) << sleeper << '\0';
    ASSERT_EQ(chmod(lock.c_str(), 0600), 0);

    const pid_t pid = Start({});
    ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();
    EXPECT_NE(Log().find("|INFO| Single instance: the instance lock '" + lock + "' of process " +
                         std::to_string(sleeper) + " was taken over"),
              std::string::npos)
        << Log();
    const pid_t second = Start({"/u", "http://example.com/after-take-over"});
    EXPECT_EQ(WaitExit(second), 0);
    EXPECT_TRUE(WaitForLog("Second start: source of kind 2 received.")) << Log();
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExitSoon(pid), 0) << Log();
    kill(sleeper, SIGTERM);
    EXPECT_EQ(WaitExit(sleeper), 128 + SIGTERM);
}

// A running Quillet that does not answer (stopped here) keeps its lock: a further start takes nothing over and
// touches none of its files; it says in a box that Quillet runs but does not answer, and ends with 1. Once the
// first goes on, it does not act on the source it never answered for, and a further start reaches it as ever.
TEST_F(SigtermUnderBoxes, AStoppedQuilletKeepsItsLockAndAFurtherStartSaysItDoesNotAnswer)
{
    const pid_t first = Start({});
    ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();
    const std::string lock = m_dir + "/run/quillet/" + kLockName;
    const std::string lockBytes = ReadText(lock);
    ASSERT_FALSE(lockBytes.empty());
    std::ofstream(m_dir + "/b.txt") << "A document for the stopped one.";
    const std::string config = ReadText(m_configPath);
    const std::string log = Log();
    struct GoOn {
        pid_t pid;
        ~GoOn() { kill(pid, SIGCONT); }
    } goOn{first};
    ASSERT_EQ(kill(first, SIGSTOP), 0);

    const pid_t second = Start({"b.txt"});
    // Its box on the screen; SIGTERM ends it as an answer would, with the status of a start that handed nothing over.
    const auto boxShown = [&] {
        std::istringstream windows(E2e::CommandOutput("xdotool search --onlyvisible --name '^Quillet$' 2>/dev/null"));
        for (std::string id; windows >> id;) {
            if (E2e::CommandOutput("xdotool getwindowpid " + id + " 2>/dev/null") == std::to_string(second) + "\n")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(WaitFor(boxShown)) << "no box came";
    kill(second, SIGTERM);
    EXPECT_EQ(WaitExitSoon(second), 1);
    EXPECT_EQ(ReadText(lock), lockBytes) << "the lock was taken over";
    EXPECT_EQ(Log(), log) << "the further start wrote into the log";
    EXPECT_EQ(ReadText(m_configPath), config);

    ASSERT_EQ(kill(first, SIGCONT), 0);
    const pid_t third = Start({"/u", "http://example.com/after-the-stop"});
    EXPECT_EQ(WaitExit(third), 0);
    EXPECT_TRUE(WaitForLog("Second start: source of kind 2 received.")) << Log();
    EXPECT_EQ(Log().find("Second start: source of kind 1"), std::string::npos) << Log();
    kill(first, SIGTERM);
    EXPECT_EQ(WaitExitSoon(first), 0) << Log();
}

// Without a runtime folder the channel's folder lies in the temporary folder, where another user may have made
// it first: such a folder, or one open to others, is never used; the user's cache folder serves instead, and
// when no folder is the user's own, the log and an alert say so.
TEST_F(SigtermUnderBoxes, AChannelFolderThatIsNotTheUsersOwnIsNeverUsed)
{
    const std::string uid = std::to_string(getuid());
    const std::string tempFolder = m_dir + "/tmp/quillet-" + uid;
    const std::string cacheFolder = m_dir + "/home/.cache/quillet-run-" + uid;
    m_environment.push_back({"XDG_RUNTIME_DIR", ""});
    m_environment.push_back({"XDG_CACHE_HOME", ""});
    m_environment.push_back({"TMPDIR", m_dir + "/tmp"});
    m_environment.push_back({"HOME", m_dir + "/home"});
    struct Case {
        const char* name;
        const char* make;  // shell commands making the folders, with T the temporary one and C the cache one
        bool cacheServes;
    };
    const std::vector<Case> cases = {
        {"another user's folder", "mkdir -p \"$T\" && chmod 700 \"$T\" && chown 4321:4321 \"$T\"", true},
        {"a folder open to others", "mkdir -p \"$T\" && chmod 777 \"$T\"", true},
        {"no folder of the user's own",
         "mkdir -p \"$T\" \"$C\" && chmod 700 \"$T\" \"$C\" && chown 4321 \"$T\" && chmod 755 \"$C\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "/tmp' '" + m_dir + "/home'").c_str()), 0);
        std::remove(m_logPath.c_str());
        const std::string make = "T='" + tempFolder + "' C='" + cacheFolder + "'; " + c.make;
        ASSERT_EQ(std::system(make.c_str()), 0);
        const pid_t pid = Start({});
        ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();
        ASSERT_TRUE(WaitForLog("|ERROR| Single instance: the folder '" + tempFolder +
                               "' is not a private folder of this user"))
            << Log();
        // Nothing of the program's lies in the refused folder.
        EXPECT_NE(access((tempFolder + "/" + kSocketName).c_str(), F_OK), 0);
        EXPECT_NE(access((tempFolder + "/" + kLockName).c_str(), F_OK), 0);
        if (c.cacheServes) {
            EXPECT_NE(Log().find("'" + cacheFolder + "' is used instead."), std::string::npos) << Log();
            EXPECT_TRUE(WaitFor([&] { return access((cacheFolder + "/" + kSocketName).c_str(), F_OK) == 0; })) << Log();
            const pid_t second = Start({"/u", "http://example.com/second"});
            EXPECT_EQ(WaitExit(second), 0);
            EXPECT_TRUE(WaitForLog("Second start: source of kind 2 received.")) << Log();
        } else {
            EXPECT_NE(Log().find("the folder '" + cacheFolder + "' is not a private folder of this user"),
                      std::string::npos)
                << Log();
            // The alert shows beside the main window.
            const std::string visible = "xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null | wc -l";
            EXPECT_TRUE(WaitFor([&] { return std::stoi("0" + E2e::CommandOutput(visible)) >= 2; })) << Log();
        }
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitExitSoon(pid), 0) << Log();
    }
}

// A pipe in place of one of the program's files (its configuration, log, history or profile) would hold the
// file's open for ever, beyond SIGTERM: it is refused with a message, the program starts as without the file,
// SIGTERM ends it, and the pipe is still there, never written over.
TEST_F(SigtermUnderBoxes, APipeInPlaceOfAFileIsRefusedAndTheProgramStillEndsOnSigterm)
{
    struct Case {
        std::string path;
        const char* said;  // what the log says of it, or null when there is no log to say it
    };
    const std::vector<Case> cases = {
        {m_configPath, ": Not a regular file"},
        {m_logPath, nullptr},
        {m_dir + "/quillet_history.bin", "|ERROR| Cannot open history: Not a regular file"},
        {m_dir + "/config/Brambleton/Quillet.conf", "' is not a regular file: it is neither read nor written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "/config'").c_str()), 0);
        ASSERT_EQ(std::system(("mkdir -p '" + m_dir + "/config/Brambleton'").c_str()), 0);
        std::remove(m_logPath.c_str());
        std::remove(c.path.c_str());
        ASSERT_EQ(mkfifo(c.path.c_str(), 0600), 0);
        const pid_t pid = Start({});
        // The start-up's box about the file, or the main window.
        EXPECT_TRUE(WaitFor([&] { return !WindowsOf(pid, "Quillet").empty(); })) << "no window came: " << Log();
        if (c.said != nullptr) {
            EXPECT_TRUE(WaitForLog(c.said)) << Log();
        }
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitExitSoon(pid), 0) << "not ended within a few seconds of SIGTERM\n" << Log();
        struct stat st {};
        ASSERT_EQ(stat(c.path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was written over";
        std::remove(c.path.c_str());
        std::ofstream(m_configPath, std::ios::trunc) << "{\"sessionkey\":\"e2e-key\"}";
    }
}

}  // namespace
