/*
 * Starts the tested program as a child process, watches it through its log, its exit status and
 * its X windows, and ends it. A fixture's SetUp fills in the executable, log and configuration
 * paths, StartService then writes the configuration, and Start forks the program, so that order
 * matters. Started processes stay in m_running until WaitExit or WaitExitSoon has reaped them, and
 * TearDown reports and kills what is left there. The window helpers go through xdotool command
 * lines, while screenshots and close requests use Xlib directly.
 */
#include "tests/e2e/e2e_support.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <png.h>

#include "documents/history_file.h"
#include "tests/support/stand_in_process.h"
// The X headers last: their macros would clash with the others.
#include <X11/Xutil.h>
#include "tests/support/x_close_request.h"

namespace E2e {

bool SaveScreen(const std::string& displayName, const std::string& name)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    // The root window's size is the screen's, so the image taken below covers the whole display.
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    bool written = false;
    mkdir("screenshots", 0755);
    // A null image skips the file as well, so a failed capture leaves no empty PNG behind.
    FILE* file = image != nullptr ? std::fopen(("screenshots/" + name + ".png").c_str(), "wb") : nullptr;
    if (file != nullptr) {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
        // libpng reports an error by jumping back to this setjmp, which then returns nonzero; the
        // block is skipped, written stays false and the cleanup below still runs.
        if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file);
            png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
                         PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            std::vector<png_byte> row(static_cast<std::size_t>(image->width) * 3);
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
                    // the pixel 0x336699 becomes the bytes 0x33, 0x66, 0x99.
                    row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>((pixel & image->red_mask) >> 16);
                    row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>((pixel & image->green_mask) >> 8);
                    row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(pixel & image->blue_mask);
                }
                png_write_row(png, row.data());
            }
            png_write_end(png, nullptr);
            written = true;
        }
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        std::fclose(file);
    }
    if (image != nullptr)
        XDestroyImage(image);
    XCloseDisplay(display);
    return written;
}

// The command's exit status is dropped, so a command that fails and one that prints nothing both
// give an empty string.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // fgets takes at most 255 characters at a time; a longer line arrives in pieces and is
        // joined again here.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    return output;
}

std::vector<unsigned long> WindowsTitled(const std::string& title, pid_t pid, bool shown)
{
    std::vector<unsigned long> ids;
    const std::string owner = pid > 0 ? "--pid " + std::to_string(pid) + " " : std::string();
    const std::string visible = shown ? "--onlyvisible " : "";
    // The title stands inside a regular expression and shell quotes, so the titles passed here are
    // plain words. Errors are discarded because finding no window is an ordinary result while a
    // test polls.
    std::istringstream lines(
        CommandOutput("xdotool search " + visible + owner + "--name '^" + title + "$' 2>/dev/null"));
    for (unsigned long id = 0; lines >> id;) {
        // Asking for the name again makes the match exact, case included. A window that has closed
        // since the search gives no such name and drops out. xdotool ends the name with a newline,
        // hence the one added to the title.
        if (CommandOutput("xdotool getwindowname " + std::to_string(id) + " 2>/dev/null") == title + "\n")
            ids.push_back(id);
    }
    return ids;
}

bool PressKeysIn(unsigned long window, const std::string& keys)
{
    // The focus request waits until the window has the keyboard, for a limited time.
    const std::string press = "timeout 20 xdotool windowfocus --sync " + std::to_string(window) + " key " + keys +
                              " >/dev/null 2>&1";
    return std::system(press.c_str()) == 0;
}

void ProgramTest::SetUp()
{
    ASSERT_FALSE(m_dir.empty());
    ASSERT_EQ(mkdir((m_dir + "/run").c_str(), 0700), 0);
}

void ProgramTest::TearDown()
{
    // Programs are dealt with before the service, so none loses its server while it still runs.
    for (pid_t pid : m_running) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            continue;  // it ended, though the test did not ask how
        ADD_FAILURE() << "process " << pid << " (" << m_names[pid]
                      << ") still ran when the test ended: the test did not end it, or it did not end; it is killed";
        kill(pid, SIGKILL);
        // SIGKILL cannot be caught, so this wait without a limit ends, and it leaves no zombie.
        waitpid(pid, nullptr, 0);
    }
    m_running.clear();
    if (m_service > 0) {
        kill(m_service, SIGTERM);
        if (!WaitFor([&] { return waitpid(m_service, nullptr, WNOHANG) == m_service; }, std::chrono::seconds(10))) {
            ADD_FAILURE() << "the stand-in service " << m_service << " did not end within 10 s of SIGTERM; it is killed";
            kill(m_service, SIGKILL);
            waitpid(m_service, nullptr, 0);
        }
        m_service = 0;
    }
}

void ProgramTest::Track(pid_t pid, const std::string& name)
{
    m_running.push_back(pid);
    m_names[pid] = name;
}

pid_t ProgramTest::Start(const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // From here to execv this is the child. It leaves with _exit, which skips the exit
        // handlers and stream buffers copied from the test process; 120 means the folder could not
        // be entered, 121 that the program could not be executed.
        if (chdir(m_dir.c_str()) != 0)
            _exit(120);
        setenv("XDG_RUNTIME_DIR", (m_dir + "/run").c_str(), 1);
        // Applied after XDG_RUNTIME_DIR, so a test's own entry for that name wins.
        for (const auto& [name, value] : m_environment) {
            if (value.empty())
                unsetenv(name.c_str());  // a test's empty value takes the variable away
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // The pointers refer to strings owned by m_exe and args, which live until execv replaces
        // the process; execv needs the closing null.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(m_exe.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(m_exe.c_str(), argv.data());
        _exit(121);
    }
    std::string name = m_exe;
    for (const std::string& a : args)
        name += " " + a;
    Track(pid, name);
    return pid;
}

// On a timeout the process stays in m_running, so TearDown still kills and reports it. A process
// can be waited for successfully just once, as the first success reaps it.
int ProgramTest::WaitExit(pid_t pid)
{
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended)
        return -1;
    m_running.erase(std::remove(m_running.begin(), m_running.end(), pid), m_running.end());
    // A death by signal is told apart from an exit in the shell's way: SIGTERM, number 15, gives
    // 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ProgramTest::WaitExitSoon(pid_t pid)
{
    int status = 0;
    if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(5)))
        return -1;
    m_running.erase(std::remove(m_running.begin(), m_running.end(), pid), m_running.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ProgramTest::WaitForLog(const std::string& part)
{
    return WaitFor([&] { return Log().find(part) != std::string::npos; });
}

bool ProgramTest::StartService(const std::string& answer)
{
    const StandIn::Process service =
        StandIn::StartProcess(STAND_IN_EXE, {"--record", m_dir + "/requests.log", "--answer", answer});
    if (service.pid < 0)
        return false;
    // Kept at once so that TearDown ends the service even if the test fails later.
    m_service = service.pid;
    m_serverAddress = "127.0.0.1:" + std::to_string(service.port);
    // Replaces the whole configuration, so call this before Start for the program to read the
    // address. The file's folder must exist already, since the stream does not create it.
    std::ofstream(m_configPath, std::ios::trunc)
        << "{\"ServerAddress\":\"" << m_serverAddress << "\",\"sessionkey\":\"e2e-key\"}";
    return true;
}

std::vector<StandIn::RecordedRequest> ProgramTest::Recorded() const
{
    std::vector<StandIn::RecordedRequest> requests;
    std::istringstream lines(ReadText(m_dir + "/requests.log"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("given up ", 0) == 0)
            continue;  // a request the program gave up on: already recorded when it arrived
        StandIn::RecordedRequest request;
        // A line is the request line, a tab and the body's size. Without a tab, substr takes the
        // whole line and the body stays empty.
        const std::size_t tab = line.find('\t');
        request.requestLine = line.substr(0, tab);
        std::istringstream parts(request.requestLine);
        parts >> request.method >> request.target >> request.version;
        // The log gives the size alone, so the body is filled with dots: a size of 12 gives 12
        // dots, good for checking length but not content.
        request.body.assign(tab == std::string::npos ? 0 : std::stoul(line.substr(tab + 1)), '.');
        requests.push_back(request);
    }
    return requests;
}

// The assertions return from this function alone; a caller that must stop too wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void ProgramTest::CloseKeepingTheSummary(pid_t pid)
{
    std::vector<unsigned long> windows;
    ASSERT_TRUE(WaitFor([&] { return (windows = WindowsOf(pid, "Quillet")).size() == 1; })) << Log();
    const unsigned long frame = windows[0];
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XInput::SendCloseRequest(display, frame);
    XCloseDisplay(display);
    // The question on the screen takes the keyboard, and Enter once.
    unsigned long question = 0;
    ASSERT_TRUE(WaitFor([&] {
        // The question has the same title as the main window, so it is recognised by an id other
        // than the frame's.
        for (unsigned long id : ShownWindowsOf(pid, "Quillet"))
            question = id != frame ? id : question;
        return question != 0;
    })) << "the exit question was not shown\n" << Log();
    ASSERT_TRUE(PressKeysIn(question, "Return")) << "the exit question did not take the keyboard\n" << Log();
    ASSERT_EQ(WaitExit(pid), 0) << Log();
}

void RunFolderTest::SetUp()
{
    // Comes first because it checks and prepares the folder that everything below is written into.
    ProgramTest::SetUp();
    m_exe = m_dir + "/quillet";
    ASSERT_EQ(std::system(("cp '" QUILLET_EXE "' '" + m_exe + "'").c_str()), 0);
    m_logPath = m_dir + "/quillet.log";
    m_configPath = m_dir + "/quillet.cfg";
    m_environment = {{"XDG_CONFIG_HOME", m_dir + "/config"}};
    std::ofstream(m_configPath) << "{\"sessionkey\":\"e2e-key\"}";
}

std::string RunFolderTest::WriteKeptHistory()
{
    std::vector<CHistoryFile*> entries = {new CHistoryFile(1, L"kept.txt", L"Kept summary", L"Source: 3 sentences",
                                                           nullptr, 45000.5)};
    std::string err;
    const int written = CHistoryStore(m_dir + "/quillet_history.bin").Save(entries, err);
    // Save leaves the entry with the caller, so it is freed here, before the result is checked.
    delete entries[0];
    // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that gives
    // a value.
    EXPECT_EQ(written, 0) << err;
    return ReadText(m_dir + "/quillet_history.bin");
}

}  // namespace E2e

namespace E2e {

bool RunFolderTest::TerminateKeepingHistory(pid_t pid, const std::string& history)
{
    kill(pid, SIGTERM);
    const int status = WaitExit(pid);
    EXPECT_EQ(status, 0) << Log();
    // Compared after the wait, so a write made while the program was ending is noticed too.
    const bool kept = ReadText(m_dir + "/quillet_history.bin") == history;
    EXPECT_TRUE(kept) << "the history file changed";
    return status == 0 && kept;
}

}  // namespace E2e
