// What the end-to-end tests share: reading a file the program left behind, waiting on a condition with a
// time limit (the program runs in a process of its own), the windows of the program on the display, and a
// fixture that starts the real program against the stand-in service executable.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

#include "tests/foundation/temp_folder.h"
#include "tests/support/stand_in_service.h"

namespace E2e {

// The whole file, or empty when it cannot be read.
inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits for a condition, checking it every few milliseconds, for at most the limit.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// How often the part stands in the text.
inline std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++count;
    return count;
}

// What a command prints on its standard output.
std::string CommandOutput(const std::string& command);

// The X windows whose title is exactly the text (xdotool's search ignores case), of the process when one is
// given, in the order the display lists them; with shown, only those mapped on the screen.
std::vector<unsigned long> WindowsTitled(const std::string& title, pid_t pid = 0, bool shown = false);
inline std::vector<unsigned long> WindowsOf(pid_t pid, const std::string& title)
{
    return WindowsTitled(title, pid);
}
inline std::vector<unsigned long> ShownWindowsOf(pid_t pid, const std::string& title)
{
    return WindowsTitled(title, pid, true);
}

// Gives the shown window the keyboard as a window manager does, waits until it has it, and presses the keys
// (xdotool's names, "ctrl+o") once: true when the key stroke went to it.
bool PressKeysIn(unsigned long window, const std::string& keys);

// What the X server of the display shows, written as screenshots/<name>.png in the test's working folder for a
// person to look at; false when it could not be read or written.
bool SaveScreen(const std::string& display, const std::string& name);

// The real program in a temporary folder of the test (m_dir), started there with XDG_RUNTIME_DIR at
// m_dir/run and the further environment the test sets (an empty value unsets the variable). A test sets the executable, where the program keeps
// its log and its configuration, and the environment in its own SetUp.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Stops the service. A program the test started ends within the test: one still running here fails the
    // test, named, and is killed; so does a service that does not end soon after its SIGTERM. The folder goes
    // with the fixture.
    void TearDown() override;

    pid_t Start(const std::vector<std::string>& args);
    // A further process of the test's own (started by it), ended by it as a program is, and named so when not.
    void Track(pid_t pid, const std::string& name);
    // Waits for the process to end; its exit status, or -1 when it did not end in time.
    int WaitExit(pid_t pid);
    // Waits a few seconds at most for the process to end (after SIGTERM); its exit status, or -1.
    int WaitExitSoon(pid_t pid);
    std::string Log() const { return ReadText(m_logPath); }
    bool WaitForLog(const std::string& part);

    // Starts the stand-in service executable (answering as told: normal, hang, slow) and points the
    // program's configuration at it with a stored key; false when it cannot be started.
    bool StartService(const std::string& answer = "normal");
    // The requests the service recorded, in the order they came.
    std::vector<StandIn::RecordedRequest> Recorded() const;

    // The user closes the main window as a window manager's close button does; the exit question comes for
    // the summary not yet kept, and Enter answers Yes. The program then ends with 0.
    void CloseKeepingTheSummary(pid_t pid);

    TestFiles::TempFolder m_temp;
    const std::string m_dir = m_temp.Path();
    std::string m_exe;
    std::string m_logPath;
    std::string m_configPath;
    std::vector<std::pair<std::string, std::string>> m_environment;
    std::vector<pid_t> m_running;
    std::map<pid_t, std::string> m_names;  // each started process's command line, for a report
    pid_t m_service = 0;
    std::string m_serverAddress;
};

// The program copied into the test's folder, its files beside it, with a stored key that keeps the first
// start's question away.
class RunFolderTest : public ProgramTest {
protected:
    void SetUp() override;
    // Writes a history of one kept summary beside the program; its bytes, which an ending must leave as they are.
    std::string WriteKeptHistory();
    // Sends SIGTERM and waits for the end: true when the program ended with 0 and left the history file
    // with these bytes (each failure is reported).
    bool TerminateKeepingHistory(pid_t pid, const std::string& history);
};

}  // namespace E2e
