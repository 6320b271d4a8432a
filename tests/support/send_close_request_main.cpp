// send_close_request WINDOW: sends the X window (decimal or 0x hexadecimal) the close request a window manager
// sends for its title bar's close button or Alt+F4 (WM_DELETE_WINDOW), on the display of $DISPLAY, and prints
// "sent MS": the wall-clock time in milliseconds at which the X server had it.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/support/x_close_request.h"

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (window == 0 || end == nullptr || *end != '\0') {
        std::fprintf(stderr, "usage: send_close_request WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "send_close_request: cannot open the display\n");
        return 1;
    }
    XInput::SendCloseRequest(display, static_cast<Window>(window));
    XSync(display, False);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("sent %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    XCloseDisplay(display);
    return 0;
}
