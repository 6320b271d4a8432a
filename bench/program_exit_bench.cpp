// The real program on a display, measured from outside through the X server and its log:
// - its start until its main window has painted and answers input (a window manager's ping), beside its floor:
//   a bare wx frame that starts the same way and shows a window of the same size, without the program's work;
// - the close request (the title bar's close button) and SIGTERM until the process has ended, with the main
//   window alone and with 10, 20 and 100 summary windows open, with the growth from size to size;
// - the memory the program and its page processes hold with 1, 10 and 20 summary windows;
// - the longest stall of its main loop (pings every 5 ms) from the window's appearance to a filled,
//   highlighted summary of a 1 MB document handed over by a second start or given on the command line, and to
//   the history pane filled with a history of 10,000 and of 50,000 entries; SIGTERM while that history is read.
// The program runs in a folder of its own with a stored key, so no question holds it up; the process is this
// benchmark's child and is waited for, so the times are the program's own.
//
// Needs a display: run it under scripts/with-display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

// Before the X headers, whose macros (None) would change its names.
#include "documents/history_file.h"
#include "documents/ole_date.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "bench/bench_stats.h"
#include "bench/x_window.h"
#include "tests/support/process_list.h"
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
        // The desktop's list of recent files (which the toolkit writes with fsync at the end) is the
        // folder's own, as a new user's: the machine's own list would time its size and its disk.
        setenv("XDG_DATA_HOME", (folder.path + "/data").c_str(), 1);
        if (argument.empty())
            execl(folder.exe.c_str(), folder.exe.c_str(), static_cast<char*>(nullptr));
        else
            execl(folder.exe.c_str(), folder.exe.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    return pid;
}

Window FindMainWindow(Display* display, pid_t pid, const std::string& title = "Quillet")
{
    return XWindow::Find(display, DefaultRootWindow(display), pid, title);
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

// Waits for the child to end (SIGKILL at the limit); whether it ended by itself.
bool WaitForEnd(pid_t pid, Clock::duration limit)
{
    const auto end = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// From a process's start until its window (of that title) has painted and answers a ping; seconds, negative
// when that did not happen in time. The window is handed back.
double StartedUntilAnswering(Display* display, pid_t pid, Clock::time_point started, const std::string& title,
                             Window& window)
{
    const auto limit = started + std::chrono::seconds(30);
    window = 0;
    while (window == 0 && Clock::now() < limit) {
        window = FindMainWindow(display, pid, title);
        if (window == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (window == 0 || !XWindow::WaitPaintedAndAnswering(display, window, limit))
        return -1;
    return std::chrono::duration<double>(Clock::now() - started).count();
}

// One start of the program until its window has painted and answers; then its close by the close request
// until the process has ended. Seconds, negative when the run failed.
std::pair<double, double> RunOnce(Display* display)
{
    Folder folder;
    const auto started = Clock::now();
    const pid_t pid = StartProgram(folder);
    Window window = 0;
    const double startUp = StartedUntilAnswering(display, pid, started, "Quillet", window);
    if (startUp < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return {-1, -1};
    }
    // Let the window settle as a user's would before the close (the web engine starts at its first idle).
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto closing = Clock::now();
    XInput::SendCloseRequest(display, window);
    if (!WaitForEnd(pid, std::chrono::seconds(30)) || !LogHas(folder, " exited."))
        return {-1, -1};
    return {startUp, std::chrono::duration<double>(Clock::now() - closing).count()};
}

// One start of the bare frame until its window has painted and answers; seconds, negative when it failed. The
// frame is closed and waited for afterwards.
double RunBareOnce(Display* display)
{
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(BARE_EXE, BARE_EXE, static_cast<char*>(nullptr));
        _exit(121);
    }
    Window window = 0;
    const double startUp = StartedUntilAnswering(display, pid, started, "Bare", window);
    if (window != 0)
        XInput::SendCloseRequest(display, window);
    WaitForEnd(pid, std::chrono::seconds(10));
    return startUp;
}

// The display the benchmarks drive; without one the benchmark is skipped and says why.
Display* DisplayOrSkip(benchmark::State& state)
{
    Display* display = XWindow::OpenDisplay();
    if (display == nullptr)
        state.SkipWithError("no display: run under scripts/with-display");
    return display;
}

void BM_CloseRequestToExit(benchmark::State& state)
{
    Display* display = DisplayOrSkip(state);
    if (display == nullptr)
        return;
    BenchStats::Series closes;
    for (auto _ : state) {
        const auto [startUp, close] = RunOnce(display);
        if (startUp < 0) {
            state.SkipWithError("the program did not start, close or log its end");
            break;
        }
        closes.Add(close);
        state.SetIterationTime(close);
    }
    BenchStats::ReportAlone(state, "close request, main window alone", "close", closes);
    XCloseDisplay(display);
}

// The program's start beside the bare frame's, taken in turns so that both meet the same machine.
void BM_StartBesideBareFrame(benchmark::State& state)
{
    Display* display = DisplayOrSkip(state);
    if (display == nullptr)
        return;
    // One start of each first, so that neither pays for the files it reads the first time.
    RunBareOnce(display);
    RunOnce(display);
    BenchStats::Series program;
    BenchStats::Series bare;
    for (auto _ : state) {
        const double bareTime = RunBareOnce(display);
        const double programTime = RunOnce(display).first;
        if (bareTime < 0 || programTime < 0) {
            state.SkipWithError("the program or the bare frame did not start");
            break;
        }
        bare.Add(bareTime);
        program.Add(programTime);
        state.SetIterationTime(programTime);
    }
    BenchStats::Report(state, "start to painted and answering, program over bare frame", program, bare);
    XCloseDisplay(display);
}

// The stand-in service on a free loopback port, the folder's configuration pointing at it; its process id, or
// -1 when it did not start.
pid_t StartStandIn(const Folder& folder, int* port = nullptr)
{
    const StandIn::Process service = StandIn::StartProcess(STAND_IN_EXE);
    if (service.pid < 0)
        return -1;
    if (port != nullptr)
        *port = service.port;
    std::ofstream(folder.path + "/quillet.cfg", std::ios::trunc)
        << "{\"ServerAddress\":\"127.0.0.1:" << service.port << "\",\"sessionkey\":\"bench-key\"}";
    return service.pid;
}

// The process and every process it started, its page and network processes among them.
std::set<pid_t> ProcessTree(pid_t root)
{
    const std::vector<ProcessList::Entry> entries = ProcessList::All();
    std::set<pid_t> tree{root};
    for (bool grown = true; grown;) {
        grown = false;
        for (const ProcessList::Entry& entry : entries) {
            if (tree.count(entry.parent) != 0 && tree.insert(entry.pid).second)
                grown = true;
        }
    }
    return tree;
}

// One process's proportional set size in KiB: all of it, and the part that is its own data (anonymous),
// the rest being mapped files (the libraries' code, fonts).
struct ProcessMemory {
    std::string name;
    double pss = 0;
    double anon = 0;
};

ProcessMemory MemoryOf(pid_t pid)
{
    ProcessMemory memory;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::getline(comm, memory.name);
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string key; rollup >> key;) {
        if (key == "Pss:")
            rollup >> memory.pss;
        else if (key == "Pss_Anon:")
            rollup >> memory.anon;
        rollup.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return memory;
}

// The proportional set size of the process tree in MiB: the memory it holds, shared pages split among those
// that share them. With detail, each process's share is printed.
double TreeMemoryMiB(pid_t root, bool detail = false)
{
    double kib = 0;
    for (pid_t pid : ProcessTree(root)) {
        const ProcessMemory memory = MemoryOf(pid);
        kib += memory.pss;
        if (detail)
            std::printf("  %-16s PSS %.0f MiB (own data %.0f, mapped files %.0f)\n", memory.name.c_str(),
                        memory.pss / 1024, memory.anon / 1024, (memory.pss - memory.anon) / 1024);
    }
    return kib / 1024;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A document of about the size given, of English-like sentences, written into the folder.
std::string WriteDocument(const Folder& folder, const std::string& name, std::size_t bytes, int seed)
{
    static const char* const words[] = {"railway", "harbour", "council", "plan", "district", "engineers", "Riverton",
                                        "trains", "bridge", "public", "meeting", "construction", "energy", "climate"};
    std::string text = "Document " + std::to_string(seed) + ". ";
    unsigned state = 12345u + static_cast<unsigned>(seed);
    while (text.size() < bytes) {
        const int count = 6 + static_cast<int>(state % 9);
        for (int i = 0; i < count; ++i) {
            state = state * 1103515245u + 12345u;
            std::string word = words[(state >> 16) % 14];
            if (i == 0)
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            text += word;
            text += i + 1 < count ? " " : ". ";
        }
    }
    const std::string path = folder.path + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// The program against the stand-in service, with summary windows opened by second starts.
struct ProgramWithWindows {
    Folder folder;
    pid_t service = -1;
    int port = 0;
    pid_t pid = -1;
    bool ok = false;

    ProgramWithWindows()
    {
        service = StartStandIn(folder, &port);
        if (service < 0)
            return;
        pid = StartProgram(folder);
        ok = WaitUntil([&] { return LogHas(folder, " loaded successfully."); }, std::chrono::seconds(30));
    }
    ~ProgramWithWindows()
    {
        if (pid > 0 && kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (service > 0) {
            kill(service, SIGTERM);
            waitpid(service, nullptr, 0);
        }
    }
    // Hands a document over by a second start and waits until its summary page is filled.
    bool Open(const std::string& document)
    {
        const std::size_t filled = LogCount(folder, "Page filled.");
        const pid_t second = StartProgram(folder, document);
        waitpid(second, nullptr, 0);
        return WaitUntil([&] { return LogCount(folder, "Page filled.") > filled; }, std::chrono::seconds(60));
    }
    bool OpenWindows(int count, int from = 1)
    {
        for (int i = from; ok && i < from + count; ++i)
            ok = Open(WriteDocument(folder, "document" + std::to_string(i) + ".txt", 10 * 1024, i));
        return ok;
    }
};

void PressKey(Display* display, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    XFlush(display);
}

// Sends the close request to the main window and, at the question about the summaries not kept, moves to
// "No to All" (its Return is pressed by the caller); false when no question came.
bool AnswerNoToAllOnClose(Display* display, pid_t pid, Window main)
{
    XInput::SendCloseRequest(display, main);
    const auto limit = Clock::now() + std::chrono::seconds(10);
    Window question = 0;
    while (question == 0 && Clock::now() < limit) {
        std::vector<Window> windows;
        XWindow::FindAll(display, DefaultRootWindow(display), pid, "Quillet", windows);
        for (Window window : windows) {
            if (window != main && XWindow::IsPainted(display, window))
                question = window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (question == 0)
        return false;
    // The keys go to the question (no window manager gives it the focus here).
    XRaiseWindow(display, question);
    XSetInputFocus(display, question, RevertToParent, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 3; ++i)  // Yes (the focus) -> Yes to All -> No -> No to All
        PressKey(display, XK_Tab);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return true;
}

// Closing the program with summary windows open: "signal" 0 is the close request (timed from the answer
// "No to All" to the question about the summaries not kept), 1 SIGTERM.
void BM_CloseWithSummaryWindows(benchmark::State& state)
{
    const int windows = static_cast<int>(state.range(0));
    const bool signal = state.range(1) != 0;
    Display* display = DisplayOrSkip(state);
    if (display == nullptr)
        return;
    BenchStats::Series closes;
    for (auto _ : state) {
        ProgramWithWindows program;
        const Window window = FindMainWindow(display, program.pid);
        if (!program.OpenWindows(windows) || window == 0) {
            state.SkipWithError("the program did not open its summary windows");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!signal && !AnswerNoToAllOnClose(display, program.pid, window)) {
            state.SkipWithError("the program did not ask about its unsaved summaries");
            break;
        }
        const auto closing = Clock::now();
        if (signal)
            kill(program.pid, SIGTERM);
        else
            PressKey(display, XK_Return);  // "No to All": the close goes on from here
        const bool ended = WaitForEnd(program.pid, std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - closing).count();
        program.pid = -1;
        if (!ended) {
            state.SkipWithError("the program did not end");
            break;
        }
        closes.Add(seconds);
        state.SetIterationTime(seconds);
    }
    BenchStats::ReportAlone(state, std::string(signal ? "SIGTERM" : "close request (from \"No to All\")") + ", " +
                                       std::to_string(windows) + " summary windows",
                            "close", closes);
    // The growth: this size's median over the one of the size run before it on the same road.
    static std::map<bool, std::pair<int, double>> previous;
    if (closes.Median() > 0) {
        if (const auto before = previous.find(signal); before != previous.end() && before->second.second > 0) {
            const double ratio = closes.Median() / before->second.second;
            state.counters["x_smaller"] = ratio;
            std::printf("%s: %d windows over %d windows: %.2fx the time for %.1fx the windows\n",
                        signal ? "SIGTERM" : "close request", windows, before->second.first, ratio,
                        static_cast<double>(windows) / before->second.first);
        }
        previous[signal] = {windows, closes.Median()};
    }
    XCloseDisplay(display);
}

// The memory of the process tree with the main window alone and with 1, 10 and 20 summary windows.
void BM_SummaryWindowsMemory(benchmark::State& state)
{
    for (auto _ : state) {
        ProgramWithWindows program;
        // The main window settles: the web engine starts at its first idle moment.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double alone = TreeMemoryMiB(program.pid);
        const auto started = Clock::now();
        program.OpenWindows(1);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double one = TreeMemoryMiB(program.pid);
        program.OpenWindows(9, 2);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double ten = TreeMemoryMiB(program.pid);
        program.OpenWindows(10, 11);
        const auto opened = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double twenty = TreeMemoryMiB(program.pid, true);
        const std::size_t processes = ProcessTree(program.pid).size();
        if (!program.ok) {
            state.SkipWithError("the program did not open twenty summary windows");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(opened - started).count());
        state.counters["alone_MiB"] = alone;
        state.counters["one_window_MiB"] = one;
        state.counters["ten_windows_MiB"] = ten;
        state.counters["twenty_windows_MiB"] = twenty;
        state.counters["processes"] = static_cast<double>(processes);
        const std::pair<const char*, double> figures[] = {
            {"main window alone", alone}, {"1 summary window", one}, {"10 summary windows", ten}, {"20 summary windows", twenty}};
        for (const auto& [what, mib] : figures) {
            BenchStats::Series series;
            series.Add(mib);
            BenchStats::PrintFigure(std::string("memory (PSS of the process tree), ") + what, series, nullptr, "MiB", 1);
        }
        std::printf("memory: %zu processes with 20 summary windows\n", processes);
    }
}

// The program's main window once it is on the screen (looked for from the start on, for 30 s); 0 when it did not
// come.
Window WaitOnScreen(Display* display, pid_t pid, Clock::time_point started)
{
    Window window = 0;
    while (Clock::now() < started + std::chrono::seconds(30)) {
        if (window == 0)
            window = FindMainWindow(display, pid);
        if (window != 0 && XWindow::IsOnScreen(display, window))
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

// Pings the window every 5 ms until done (or the limit); whether it is done.
bool PingUntil(XWindow::Pinger& pinger, Window window, const std::function<bool()>& done, Clock::duration limit)
{
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) {
        pinger.Ping(window);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pinger.Collect();
    }
    return done();
}

// The longest stall of the main loop from the main window's appearance to a filled, highlighted summary of a
// 1 MB document: the window is looked for from the process's start and pinged every 5 ms from the moment it is
// on the screen; every ping counts, the first one too, and the longest wait for an answer is the longest stall.
// Road 0: the program starts alone, settles, and a second start hands the document over; road 1: the document
// is on the program's command line.
void BM_LongestStallToFilledSummary(benchmark::State& state)
{
    const bool commandLine = state.range(0) != 0;
    Display* display = DisplayOrSkip(state);
    if (display == nullptr)
        return;
    BenchStats::Series stalls;
    BenchStats::Series startStalls;
    BenchStats::Series requestStalls;
    BenchStats::Series appeared;
    for (auto _ : state) {
        Folder folder;
        const pid_t service = StartStandIn(folder);
        const std::string document = WriteDocument(folder, "big.txt", 1024 * 1024, 7);
        const auto started = Clock::now();
        const pid_t pid = commandLine ? StartProgram(folder, document) : StartProgram(folder);
        const Window window = WaitOnScreen(display, pid, started);
        bool ok = window != 0;
        appeared.Add(std::chrono::duration<double>(Clock::now() - started).count());
        XWindow::Pinger pinger(display);
        auto pingFor = [&](const std::function<bool()>& done, Clock::duration limit) {
            return PingUntil(pinger, window, done, limit);
        };
        double startStall = 0;
        pid_t second = -1;
        const std::size_t filled = LogCount(folder, "Page filled.");
        if (!commandLine) {
            // The window shows and settles before the request.
            const auto settle = Clock::now() + std::chrono::seconds(3);
            ok = ok && pingFor([&] { return Clock::now() >= settle; }, std::chrono::seconds(4));
            pinger.Collect();
            startStall = pinger.Longest();
            pinger.StartAfresh();
            if (ok)
                second = StartProgram(folder, document);
        }
        ok = ok && pingFor([&] { return LogCount(folder, "Page filled.") > filled; }, std::chrono::seconds(60));
        // The page paints what was sent to it.
        const auto after = Clock::now() + std::chrono::milliseconds(500);
        pingFor([&] { return Clock::now() >= after; }, std::chrono::seconds(1));
        pinger.Collect();
        const double requestStall = pinger.Longest();
        const double stall = std::max(startStall, requestStall);
        if (second > 0)
            waitpid(second, nullptr, 0);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        kill(service, SIGTERM);
        waitpid(service, nullptr, 0);
        if (!ok) {
            state.SkipWithError("the program did not show the summary");
            break;
        }
        stalls.Add(stall);
        startStalls.Add(startStall);
        requestStalls.Add(requestStall);
        state.SetIterationTime(stall);
    }
    const std::string road = commandLine ? "document on the command line" : "document by a second start";
    BenchStats::ReportAlone(state, "longest main-loop stall, start to filled 1 MB summary, " + road, "stall", stalls);
    if (!commandLine) {
        BenchStats::ReportAlone(state, "longest main-loop stall before the request (second start)",
                                "stall_before_request", startStalls);
        BenchStats::ReportAlone(state, "longest main-loop stall from the request to the filled page (second start)",
                                "stall_from_request", requestStalls);
    }
    BenchStats::ReportAlone(state, "main window on the screen after the start, " + road, "appeared", appeared);
    XCloseDisplay(display);
}

// A history file beside the program of count entries stored over the last three weeks (the history pane's first
// fill shows them all), each with a summary of 1,100 characters: about 12 MB at 10,000 entries, 60 MB at 50,000.
bool WriteLongHistory(const Folder& folder, int count)
{
    const DATE now = NsGlobal::OleDateNow();
    const std::wstring text(1100, L's');
    std::vector<std::unique_ptr<CHistoryFile>> entries;
    std::vector<CHistoryFile*> list;
    for (int i = 0; i < count; ++i) {
        const std::wstring title = L"Report " + std::to_wstring((i * 7919) % 7000);
        entries.push_back(std::make_unique<CHistoryFile>(i, title + L".txt", title, L"Source: 3 sentences", nullptr,
                                                         now - (i % 21) - 0.01));
        entries.back()->SetContent(text, L"oil, prices.", L"Vienna.");
        list.push_back(entries.back().get());
    }
    std::string err;
    return CHistoryStore(folder.path + "/quillet_history.bin").Save(list, err) == 0;
}

// The longest stall of the main loop with a long history (the argument's count of entries), from the main
// window's appearance until the history pane has filled: pinged every 5 ms until the log reports the entries
// loaded, and for a second after (the pane's fill). Its floor, in turns with it: the same start without a history
// file, whose stalls are the start's own. SIGTERM after each run with the history, until the process has ended.
void BM_LongestStallWithLongHistory(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Display* display = DisplayOrSkip(state);
    if (display == nullptr)
        return;
    BenchStats::Series stalls;
    BenchStats::Series floor;
    BenchStats::Series loaded;
    BenchStats::Series ends;
    // One start: the longest stall, negative when the program did not show its window or load its history.
    const auto stallOnce = [&](bool withHistory) {
        Folder folder;
        if (withHistory && !WriteLongHistory(folder, count))
            return -1.0;
        const std::string loadedLine = "Loaded '" + std::to_string(withHistory ? count : 0) + "' history items.";
        const auto started = Clock::now();
        const pid_t pid = StartProgram(folder);
        const Window window = WaitOnScreen(display, pid, started);
        XWindow::Pinger pinger(display);
        auto pingFor = [&](const std::function<bool()>& done, Clock::duration limit) {
            return PingUntil(pinger, window, done, limit);
        };
        bool ok = window != 0 && pingFor([&] { return LogHas(folder, loadedLine); }, std::chrono::seconds(60));
        if (withHistory)
            loaded.Add(std::chrono::duration<double>(Clock::now() - started).count());
        const auto after = Clock::now() + std::chrono::seconds(1);
        ok = ok && pingFor([&] { return Clock::now() >= after; }, std::chrono::seconds(2));
        pinger.Collect();
        const double stall = pinger.Longest();
        const auto signalled = Clock::now();
        kill(pid, SIGTERM);
        ok = WaitForEnd(pid, std::chrono::seconds(30)) && ok;
        if (withHistory)
            ends.Add(std::chrono::duration<double>(Clock::now() - signalled).count());
        return ok ? stall : -1.0;
    };
    for (auto _ : state) {
        const double stall = stallOnce(true);
        const double bare = stallOnce(false);
        if (stall < 0 || bare < 0) {
            state.SkipWithError("the program did not load its history or did not end");
            break;
        }
        stalls.Add(stall);
        floor.Add(bare);
        state.SetIterationTime(stall);
    }
    char title[160];
    std::snprintf(title, sizeof title, "longest main-loop stall, window shown to the history pane filled, %d entries",
                  count);
    BenchStats::Report(state, title, stalls, floor);
    std::printf("  (floor: the same start without a history file); entries loaded %.0f / %.0f ms after the start; "
                "SIGTERM afterwards to the end %.0f / %.0f ms\n",
                1000 * loaded.Min(), 1000 * loaded.Median(), 1000 * ends.Min(), 1000 * ends.Median());
    std::fflush(stdout);
    XCloseDisplay(display);
}

// SIGTERM while the history file (the argument's count of entries) is read: sent 0, 10, 30 or 60 ms after the
// log reports the read's start, until the process has ended; how many runs it came before the entries were
// taken (the log then reports the read stopped). Its floor, in turns with it: the same start and signal with no
// history file.
void BM_SigtermWhileHistoryLoads(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BenchStats::Series ends;
    BenchStats::Series floor;
    int duringRead = 0;
    int runs = 0;
    const int delaysMs[] = {0, 10, 30, 60};
    // One start ended by the signal, with or without the history; seconds from the signal to the end, negative
    // when the program did not end by itself.
    const auto endOnce = [&](bool withHistory, int delayMs, bool& stopped) {
        Folder folder;
        if (withHistory && !WriteLongHistory(folder, count))
            return -1.0;
        const pid_t pid = StartProgram(folder);
        const auto limit = Clock::now() + std::chrono::seconds(60);
        while (!LogHas(folder, "Loading history from") && Clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const auto signalled = Clock::now();
        kill(pid, SIGTERM);
        const bool ended = WaitForEnd(pid, std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
        stopped = LogHas(folder, "History loading stopped.");
        return ended && LogHas(folder, " exited.") ? seconds : -1.0;
    };
    for (auto _ : state) {
        const int delayMs = delaysMs[runs % 4];
        bool stopped = false;
        bool none = false;
        const double path = endOnce(true, delayMs, stopped);
        const double bare = endOnce(false, delayMs, none);
        if (path < 0 || bare < 0) {
            state.SkipWithError("the program did not end by itself");
            break;
        }
        ++runs;
        duringRead += stopped ? 1 : 0;
        ends.Add(path);
        floor.Add(bare);
        state.SetIterationTime(path);
    }
    char title[160];
    std::snprintf(title, sizeof title, "SIGTERM while the history file of %d entries is read, to the end", count);
    BenchStats::Report(state, title, ends, floor);
    std::printf("  (floor: the same start and signal without a history file); the longest %.0f ms; %d of %d runs "
                "ended before the entries were taken\n",
                1000 * ends.Max(), duringRead, runs);
    std::fflush(stdout);
}

// The stand-in's answer to the upload of the document as the program sends it, on a raw socket; seconds,
// negative on failure. The reply's body is written to replyPath.
double StandInAnswer(int port, const std::string& path, const std::string& replyPath)
{
    std::ifstream file(path, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto start = Clock::now();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    const std::string request = "POST /summarizeFileContent?fileName=aaa123.txt&fileSize=" + std::to_string(body.size()) +
                                "&summaryRestriction=20&LoadConceptsTree=true&LoadNamedEntityTree=true"
                                "&ReturnedTopicsCount=10&apikey=bench-key HTTP/1.0\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/octet-stream\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    bool ok = send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    std::string reply;
    char buffer[65536];
    for (ssize_t n; ok && (n = recv(fd, buffer, sizeof(buffer), 0)) != 0;) {
        ok = n > 0;
        if (ok)
            reply.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::size_t head = reply.find("\r\n\r\n");
    if (!ok || head == std::string::npos)
        return -1;
    std::ofstream(replyPath, std::ios::binary) << reply.substr(head + 4);
    return seconds;
}

// The static load of the summary page the program shows for the reply, in an engine already started (see
// bench/page/static_page_load.cpp); seconds, negative on failure.
double StaticPageLoad(const std::string& replyPath, const std::string& source)
{
    const std::string command = "'" STATIC_PAGE_EXE "' '" + replyPath + "' '" + source + "'";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return -1;
    double ms = -1;
    char line[256];
    while (std::fgets(line, sizeof line, out) != nullptr)
        std::sscanf(line, "static page load: %lf", &ms);
    return pclose(out) == 0 && ms >= 0 ? ms / 1000 : -1;
}

// The concept highlight's colour in a summary page.
constexpr unsigned long kConceptHighlight = 0x1CCCFF;

// A 10 KB document handed over by a second start to the running program (its web engine started) until its
// summary page has painted with its highlights, beside its composed floor taken in the same turn: a second
// start that hands nothing over, the stand-in's own answer to the same upload, and the static load of the
// same summary page (highlights written in) in a started engine.
void BM_RequestToShown10KB(benchmark::State& state)
{
    Display* display = DisplayOrSkip(state);
    if (display == nullptr)
        return;
    ProgramWithWindows program;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const Window window = FindMainWindow(display, program.pid);
    BenchStats::Series shown;
    BenchStats::Series floor;
    BenchStats::Series answer;
    BenchStats::Series secondStart;
    BenchStats::Series staticLoad;
    int i = 0;
    for (auto _ : state) {
        ++i;
        const std::string document = WriteDocument(program.folder, "ten" + std::to_string(i) + ".txt", 10 * 1024, i);
        const std::string replyPath = program.folder.path + "/reply.xml";
        const double service = StandInAnswer(program.port, document, replyPath);
        const double staticPage = service > 0 ? StaticPageLoad(replyPath, document) : -1;
        const std::size_t filled = LogCount(program.folder, "Page filled.");
        const auto start = Clock::now();
        const pid_t second = StartProgram(program.folder, document);
        // Filled, and then painted with its highlights.
        const bool ok = program.ok && window != 0 && service > 0 && staticPage > 0 && WaitUntil([&] {
            return LogCount(program.folder, "Page filled.") > filled &&
                   XWindow::CountColour(display, window, kConceptHighlight) > 20;
        }, std::chrono::seconds(30));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        waitpid(second, nullptr, 0);
        if (!ok) {
            state.SkipWithError("the summary was not shown with its highlights, or a floor's part failed");
            break;
        }
        // A second start that hands nothing over: its own start-up and end.
        const auto bare = Clock::now();
        const pid_t empty = StartProgram(program.folder);
        waitpid(empty, nullptr, 0);
        const double secondAlone = std::chrono::duration<double>(Clock::now() - bare).count();
        secondStart.Add(secondAlone);
        staticLoad.Add(staticPage);
        answer.Add(service);
        floor.Add(secondAlone + service + staticPage);
        shown.Add(seconds);
        state.SetIterationTime(seconds);
    }
    BenchStats::Report(state, "10 KB request to summary painted with its highlights, over its composed floor", shown,
                       floor);
    BenchStats::Counters(state, "second_start", secondStart);
    BenchStats::Counters(state, "stand_in_answer", answer);
    BenchStats::Counters(state, "static_page", staticLoad);
    std::printf("floor's parts: a second start alone %.1f / %.1f ms, the stand-in's answer %.1f / %.1f ms, a static "
                "load of the page %.1f / %.1f ms (min / median)\n",
                1000 * secondStart.Min(), 1000 * secondStart.Median(), 1000 * answer.Min(), 1000 * answer.Median(),
                1000 * staticLoad.Min(), 1000 * staticLoad.Median());
    std::fflush(stdout);
    XCloseDisplay(display);
}

BENCHMARK(BM_StartBesideBareFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_CloseRequestToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// Each road at 10, 20 and 100 windows, in that order (the growth is printed against the size before);
// opening 100 windows takes minutes, so that size runs once.
BENCHMARK(BM_CloseWithSummaryWindows)->Args({10, 0})->Args({20, 0})->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_CloseWithSummaryWindows)->Args({100, 0})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CloseWithSummaryWindows)->Args({10, 1})->Args({20, 1})->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_CloseWithSummaryWindows)->Args({100, 1})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SummaryWindowsMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RequestToShown10KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LongestStallToFilledSummary)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_LongestStallWithLongHistory)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_SigtermWhileHistoryLoads)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace
