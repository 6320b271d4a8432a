// The real program on a display: how long it takes from its start to its main window, and from the window
// manager's close request (the title bar's close button) to the end of the process. The program runs in a
// folder of its own with a stored key, so no question holds it up; the process is this benchmark's child and
// is waited for, so the time is the program's own and not that of whoever reaps an orphaned process.
//
// Needs a display: run it under scripts/with-display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Folder {
    Folder()
    {
        char pattern[] = "/tmp/quillet-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        path = pattern;
        exe = path + "/quillet";
        std::system(("cp '" QUILLET_EXE "' '" + exe + "'").c_str());
        mkdir((path + "/run").c_str(), 0700);
        std::ofstream(path + "/quillet.cfg") << "{\"sessionkey\":\"bench-key\"}";
    }
    ~Folder()
    {
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
    std::string path;
    std::string exe;
};

pid_t StartProgram(const Folder& folder)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.path.c_str()) != 0)
            _exit(120);
        setenv("XDG_RUNTIME_DIR", (folder.path + "/run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder.path + "/config").c_str(), 1);
        execl(folder.exe.c_str(), folder.exe.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    return pid;
}

// The program's main window: a window of the process named "Quillet", the window manager's frame or not.
Window FindMainWindow(Display* display, Window window, pid_t pid, int depth = 0)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success && data != nullptr) {
            const bool ours = count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
            XFree(data);
            char* name = nullptr;
            if (ours && XFetchName(display, window, &name) != 0 && name != nullptr) {
                const bool main = std::string(name) == "Quillet";
                XFree(name);
                if (main)
                    return window;
            }
        }
    }
    if (depth >= 3)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &n) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && found == 0; ++i)
        found = FindMainWindow(display, children[i], pid, depth + 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

void RequestClose(Display* display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool LogHas(const Folder& folder, const std::string& text)
{
    std::ifstream file(folder.path + "/quillet.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return log.find(text) != std::string::npos;
}

// One run: the start-up until the program says it has loaded and its window is up, then the close request
// until the process has ended. Both in seconds; negative when the run failed.
std::pair<double, double> RunOnce(Display* display)
{
    Folder folder;
    const auto started = Clock::now();
    const pid_t pid = StartProgram(folder);
    Window window = 0;
    const auto limit = started + std::chrono::seconds(30);
    while (Clock::now() < limit && (window == 0 || !LogHas(folder, " loaded successfully."))) {
        if (window == 0)
            window = FindMainWindow(display, DefaultRootWindow(display), pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto loaded = Clock::now();
    if (window == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return {-1, -1};
    }
    // Let the window settle as a user's would before the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto closing = Clock::now();
    RequestClose(display, window);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() > closing + std::chrono::seconds(30)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return {-1, -1};
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const auto ended = Clock::now();
    if (!LogHas(folder, " exited."))
        return {-1, -1};
    return {std::chrono::duration<double>(loaded - started).count(),
            std::chrono::duration<double>(ended - closing).count()};
}

void Measure(benchmark::State& state, bool closing)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no display: run under scripts/with-display");
        return;
    }
    for (auto _ : state) {
        const auto [startUp, close] = RunOnce(display);
        if (startUp < 0) {
            state.SkipWithError("the program did not start, close or log its end");
            break;
        }
        state.SetIterationTime(closing ? close : startUp);
    }
    XCloseDisplay(display);
}

void BM_StartToMainWindow(benchmark::State& state)
{
    Measure(state, false);
}

void BM_CloseRequestToExit(benchmark::State& state)
{
    Measure(state, true);
}

BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CloseRequestToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
