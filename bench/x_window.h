// A program's windows seen from outside, through the X server: finding its top-level windows, whether the
// window shows drawn content (or a given colour), and whether its main loop answers: the window manager's ping (_NET_WM_PING),
// which GTK answers from its main loop, so the time a ping waits for its answer is the time the loop was
// busy elsewhere.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include <sys/types.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace XWindow {

using Clock = std::chrono::steady_clock;

// The top-level window of the process with that title, the window manager's frame or not (0 when none).
inline Window Find(Display* display, Window window, pid_t pid, const std::string& title, int depth = 0)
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
                const bool match = std::string(name) == title;
                XFree(name);
                if (match)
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
        found = Find(display, children[i], pid, title, depth + 1);
    if (children != nullptr)
        XFree(children);
    return found;
}

// Every top-level window of the process with that title.
inline void FindAll(Display* display, Window window, pid_t pid, const std::string& title, std::vector<Window>& found,
                    int depth = 0)
{
    if (Find(display, window, pid, title, 3) == window)  // this one itself (no descent at depth 3)
        found.push_back(window);
    if (depth >= 3)
        return;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &n) == 0)
        return;
    for (unsigned int i = 0; i < n; ++i)
        FindAll(display, children[i], pid, title, found, depth + 1);
    if (children != nullptr)
        XFree(children);
}

namespace Detail {
inline int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}
}  // namespace Detail

// The display, with the errors of requests about windows that went meanwhile ignored (the programs measured
// open and close windows while they are looked for).
inline Display* OpenDisplay()
{
    XSetErrorHandler(&Detail::IgnoreErrors);
    return XOpenDisplay(nullptr);
}

// Whether the window is mapped and viewable (it has appeared on the screen).
inline bool IsOnScreen(Display* display, Window window)
{
    XWindowAttributes attributes{};
    auto* previous = XSetErrorHandler(&Detail::IgnoreErrors);
    const bool shown = XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    XSync(display, False);
    XSetErrorHandler(previous);
    return shown;
}

// How many pixels of the window have exactly that colour (0xRRGGBB), every other pixel of every other row
// looked at; 0 when it is not on the screen.
inline int CountColour(Display* display, Window window, unsigned long rgb)
{
    XWindowAttributes attributes{};
    auto* previous = XSetErrorHandler(&Detail::IgnoreErrors);
    int count = 0;
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable &&
        attributes.width > 0 && attributes.height > 0) {
        if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
            for (int y = 0; y < attributes.height; y += 2) {
                for (int x = 0; x < attributes.width; x += 2)
                    count += (XGetPixel(image, x, y) & 0xFFFFFF) == rgb;
            }
            XDestroyImage(image);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    return count;
}

// Whether the window is on the screen and shows more than one colour (something has been drawn in it).
inline bool IsPainted(Display* display, Window window)
{
    XWindowAttributes attributes{};
    auto* previous = XSetErrorHandler(&Detail::IgnoreErrors);
    bool painted = false;
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable &&
        attributes.width > 0 && attributes.height > 0) {
        if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
            const unsigned long first = XGetPixel(image, 0, 0);
            for (int y = 0; y < attributes.height && !painted; y += 3) {
                for (int x = 0; x < attributes.width && !painted; x += 3)
                    painted = XGetPixel(image, x, y) != first;
            }
            XDestroyImage(image);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    return painted;
}

// Pings a window and collects the answers: how long each ping waited.
class Pinger {
public:
    explicit Pinger(Display* display) : m_display(display)
    {
        m_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        m_ping = XInternAtom(display, "_NET_WM_PING", False);
        // The answer goes to the root window, to those that listen for its children's changes.
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    }

    void Ping(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(m_ping);
        event.xclient.data.l[1] = ++m_serial;  // the "time" of the ping, handed back as it is
        event.xclient.data.l[2] = static_cast<long>(window);
        m_sent[m_serial] = Clock::now();
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // Reads the answers that have come. Every ping counts, the first one too: a window that shows and then
    // keeps its loop busy makes its first ping wait as long.
    void Collect()
    {
        while (XPending(m_display) > 0) {
            XEvent event{};
            XNextEvent(m_display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != m_protocols ||
                static_cast<Atom>(event.xclient.data.l[0]) != m_ping)
                continue;
            const auto it = m_sent.find(event.xclient.data.l[1]);
            if (it == m_sent.end())
                continue;
            const double waited = std::chrono::duration<double>(Clock::now() - it->second).count();
            if (!m_answered) {
                m_answered = true;
                m_firstWait = waited;
            }
            if (waited > m_longest)
                m_longest = waited;
            m_sent.erase(it);
        }
    }

    // The longest wait of a ping, answered or still unanswered (seconds).
    double Longest() const
    {
        double longest = m_longest;
        for (const auto& [serial, sent] : m_sent)
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - sent).count());
        return longest;
    }
    // How long the first ping waited for its answer (seconds; 0 before it came).
    double FirstWait() const { return m_firstWait; }
    // Starts the longest wait afresh: later waits alone count (pings still on their way count from now).
    void StartAfresh()
    {
        m_longest = 0;
        for (auto& entry : m_sent)
            entry.second = std::max(entry.second, Clock::now());
    }
    // Whether the last ping sent has been answered.
    bool AllAnswered() const { return m_sent.empty(); }

private:
    Display* m_display;
    Atom m_protocols = None;
    Atom m_ping = None;
    long m_serial = 0;
    bool m_answered = false;
    double m_firstWait = 0;
    std::map<long, Clock::time_point> m_sent;
    double m_longest = 0;
};

// Waits until the window is painted and answers a ping sent after that; false at the time limit.
inline bool WaitPaintedAndAnswering(Display* display, Window window, Clock::time_point limit)
{
    while (Clock::now() < limit && !IsPainted(display, window)) {
        struct timespec pause{0, 2000000};
        nanosleep(&pause, nullptr);
    }
    Pinger pinger(display);
    pinger.Ping(window);
    while (Clock::now() < limit) {
        pinger.Collect();
        if (pinger.AllAnswered())
            return true;
        struct timespec pause{0, 500000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

}  // namespace XWindow
