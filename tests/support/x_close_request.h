// The close request a window manager sends when the user presses a window's close button: a
// WM_DELETE_WINDOW client message (the window's own handling then decides what closing means).
#pragma once

#include <X11/Xlib.h>

namespace XInput {

inline void SendCloseRequest(Display* display, Window window)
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

}  // namespace XInput
