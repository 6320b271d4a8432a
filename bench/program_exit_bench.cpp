// The real program on a display: how long it takes from its start to its main window, beside the start of a
// bare wx frame with one web view (the yardstick: the ratio of the two should stay at most 1.5), and from the
// window manager's close request (the title bar's close button) to the end of the process. The program runs in a
// folder of its own with a stored key, so no question holds it up; the process is this benchmark's child and
// is waited for, so the time is the program's own and not that of whoever reaps an orphaned process.
//
// Also the memory the program and its page processes hold with ten summary windows open, beside what they hold
// with the main window alone.
//
// Needs a display: run it under scripts/with-display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <dirent.h>
#include <set>
#include <sstream>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/support/stand_in_process.h"
#include "tests/support/x_close_request.h"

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

pid_t StartProgram(const Folder& folder, const std::string& argument = std::string())
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.path.c_str()) != 0)
            _exit(120);
        setenv("XDG_RUNTIME_DIR", (folder.path + "/run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder.path + "/config").c_str(), 1);
        if (argument.empty())
            execl(folder.exe.c_str(), folder.exe.c_str(), static_cast<char*>(nullptr));
        else
            execl(folder.exe.c_str(), folder.exe.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    return pid;
}

// The program's main window: a window of the process with that title, the window manager's frame or not.
Window FindMainWindow(Display* display, Window window, pid_t pid, const std::string& title = "Quillet", int depth = 0)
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
                const bool main = std::string(name) == title;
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
        found = FindMainWindow(display, children[i], pid, title, depth + 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

bool FileHas(const std::string& path, const std::string& text)
{
    std::ifstream file(path);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return content.find(text) != std::string::npos;
}

std::size_t LogCount(const Folder& folder, const std::string& text)
{
    std::ifstream file(folder.path + "/quillet.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

bool LogHas(const Folder& folder, const std::string& text)
{
    return LogCount(folder, text) > 0;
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
    XInput::SendCloseRequest(display, window);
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

// One start of the bare frame with one web view until it says it has loaded and its window is up; seconds,
// negative when it failed. The frame is closed and waited for afterwards.
double RunBareOnce(Display* display)
{
    Folder folder;
    const std::string marker = folder.path + "/bare.loaded";
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(BARE_EXE, BARE_EXE, marker.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    Window window = 0;
    const auto limit = started + std::chrono::seconds(30);
    while (Clock::now() < limit && (window == 0 || !FileHas(marker, "loaded"))) {
        if (window == 0)
            window = FindMainWindow(display, DefaultRootWindow(display), pid, "Bare");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto loaded = Clock::now();
    if (window != 0)
        XInput::SendCloseRequest(display, window);
    const auto closing = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() > closing + std::chrono::seconds(10)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return window != 0 ? std::chrono::duration<double>(loaded - started).count() : -1;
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

// The program's start beside the bare frame's, taken in turns so that both meet the same machine: the time is
// the program's; "ratio" is the program's total over the bare frame's (target: at most 1.5).
void BM_StartBesideBareWebViewFrame(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no display: run under scripts/with-display");
        return;
    }
    // One start of each first, so that neither pays for the files it reads the first time.
    RunBareOnce(display);
    RunOnce(display);
    double program = 0;
    double bare = 0;
    for (auto _ : state) {
        const double bareTime = RunBareOnce(display);
        const double programTime = RunOnce(display).first;
        if (bareTime < 0 || programTime < 0) {
            state.SkipWithError("the program or the bare frame did not start");
            break;
        }
        bare += bareTime;
        program += programTime;
        state.SetIterationTime(programTime);
    }
    if (bare > 0) {
        state.counters["ratio"] = program / bare;
        state.counters["bare_ms"] = 1000 * bare / static_cast<double>(state.iterations());
    }
    XCloseDisplay(display);
}

// The stand-in service on a free loopback port, the folder's configuration pointing at it; its process id, or
// -1 when it did not start.
pid_t StartStandIn(const Folder& folder)
{
    const StandIn::Process service = StandIn::StartProcess(STAND_IN_EXE);
    if (service.pid < 0)
        return -1;
    std::ofstream(folder.path + "/quillet.cfg", std::ios::trunc)
        << "{\"ServerAddress\":\"127.0.0.1:" << service.port << "\",\"sessionkey\":\"bench-key\"}";
    return service.pid;
}

// The process and every process it started, its page and network processes among them.
std::set<pid_t> ProcessTree(pid_t root)
{
    std::vector<std::pair<pid_t, pid_t>> parents;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            const std::size_t close = text.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream fields(text.substr(close + 2));
            std::string state;
            pid_t parent = 0;
            fields >> state >> parent;
            parents.emplace_back(pid, parent);
        }
        closedir(proc);
    }
    std::set<pid_t> tree{root};
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& [pid, parent] : parents) {
            if (tree.count(parent) != 0 && tree.insert(pid).second)
                grown = true;
        }
    }
    return tree;
}

// The proportional set size of the process tree in MiB: the memory it holds, shared pages split among those
// that share them.
double TreeMemoryMiB(pid_t root)
{
    double kib = 0;
    for (pid_t pid : ProcessTree(root)) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        for (std::string key; rollup >> key;) {
            if (key == "Pss:") {
                double value = 0;
                rollup >> value;
                kib += value;
                break;
            }
            rollup.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
    }
    return kib / 1024;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The program started against the stand-in service, then ten documents handed to it by second starts, each
// opening a summary window. The time is that of the ten summaries; the counters are the memory with the main
// window alone, with the ten windows, and what each window adds.
void BM_TenSummaryWindowsMemory(benchmark::State& state)
{
    constexpr int kWindows = 10;
    for (auto _ : state) {
        Folder folder;
        const pid_t service = StartStandIn(folder);
        if (service < 0) {
            state.SkipWithError("the stand-in service did not start");
            break;
        }
        const pid_t pid = StartProgram(folder);
        bool ok = WaitUntil([&] { return LogHas(folder, " loaded successfully."); }, std::chrono::seconds(30));
        // The main window settles: its page processes are up before the first reading.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double alone = TreeMemoryMiB(pid);
        const auto started = Clock::now();
        for (int i = 1; ok && i <= kWindows; ++i) {
            const std::string document = folder.path + "/document" + std::to_string(i) + ".txt";
            std::ofstream(document) << "Document " << i << ". The sun heats the ocean. Wind turbines spin. "
                                    << "Energy and climate are linked. Oceans absorb heat.";
            const pid_t second = StartProgram(folder, document);
            waitpid(second, nullptr, 0);
            ok = WaitUntil([&] { return LogCount(folder, "Summary window opened for") == static_cast<std::size_t>(i); },
                           std::chrono::seconds(30));
        }
        const auto opened = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double ten = TreeMemoryMiB(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        kill(service, SIGTERM);
        waitpid(service, nullptr, 0);
        if (!ok) {
            state.SkipWithError("the program did not open ten summary windows");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(opened - started).count());
        state.counters["alone_MiB"] = alone;
        state.counters["ten_windows_MiB"] = ten;
        state.counters["per_window_MiB"] = (ten - alone) / kWindows;
    }
}

BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartBesideBareWebViewFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CloseRequestToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TenSummaryWindowsMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
