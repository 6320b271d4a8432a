// The real program's first window on a small high-resolution screen: with the desktop's scale at 2 on a
// 1400 x 900 screen (700 x 450 in the toolkit's units), the main window opens within the screen, the ribbon's
// right end and the status bar on it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/e2e_support.h"

namespace {

using E2e::WaitFor;

// An X server of the test's own with one screen of the size given; it ends with the object.
class OwnScreen {
public:
    OwnScreen(int width, int height)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            setsid();
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~OwnScreen() { EXPECT_TRUE(Stop()) << "the test's X server did not end"; }

    const std::string& Display() const { return m_display; }

    // Ends the server; false when it did not end in time.
    bool Stop()
    {
        if (m_pid <= 0)
            return true;
        kill(m_pid, SIGTERM);
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, std::chrono::seconds(10));
        m_pid = ended ? 0 : m_pid;
        return ended;
    }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window's place and size on the screen as the X server shows it; false while it is not viewable.
bool ReadGeometry(const std::string& display, unsigned long window, Geometry& geometry)
{
    const std::string info =
        E2e::CommandOutput("xwininfo -display " + display + " -id " + std::to_string(window) + " 2>/dev/null");
    if (info.find("IsViewable") == std::string::npos)
        return false;
    const auto number = [&](const char* label) {
        std::smatch match;
        const std::regex pattern(std::string(label) + R"(:\s+(-?\d+))");
        return std::regex_search(info, match, pattern) ? std::stoi(match[1]) : -1;
    };
    geometry = {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
    return true;
}

using ScreenFit = E2e::RunFolderTest;

TEST_F(ScreenFit, TheFirstWindowFitsASmallScreenAtDoubleScale)
{
    OwnScreen screen(1400, 900);
    ASSERT_FALSE(screen.Display().empty()) << "no X server of the test's own";
    m_environment.emplace_back("DISPLAY", screen.Display());
    m_environment.emplace_back("GDK_SCALE", "2");
    const pid_t pid = Start({});
    ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();

    // The main window, once the X server shows it.
    Geometry shown;
    ASSERT_TRUE(WaitFor([&] {
        std::istringstream ids(E2e::CommandOutput("DISPLAY=" + screen.Display() + " xdotool search --pid " +
                                                  std::to_string(pid) + " --name '^Quillet$' 2>/dev/null"));
        for (unsigned long id = 0; ids >> id;) {
            if (ReadGeometry(screen.Display(), id, shown))
                return true;
        }
        return false;
    })) << Log();
    EXPECT_TRUE(E2e::SaveScreen(screen.Display(), "screen_fit_double_scale"));
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.x + shown.width, 1400) << shown.width << " px wide from " << shown.x;
    EXPECT_LE(shown.y + shown.height, 900) << shown.height << " px high from " << shown.y;

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << Log();
}

}  // namespace
