// Reads a rectangle of the screen from the X server.
#include "tests/ui/pane_ui_support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace PaneUi {

// Gives a picture of the rectangle's size in every case; when the display cannot be opened or the
// grab returns null, it stays black, as wxImage starts out.
wxImage CaptureScreen(const wxRect& rect)
{
    wxImage image(rect.width, rect.height);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return image;
    // The rectangle must lie wholly on the screen, or the X server answers with a BadMatch error.
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                             static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (shot != nullptr) {
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                // The shifts fit masks 0xFF0000, 0xFF00 and 0xFF: pixel 0x336699 gives 0x33, 0x66,
                // 0x99.
                image.SetRGB(x, y, static_cast<unsigned char>((pixel & shot->red_mask) >> 16),
                             static_cast<unsigned char>((pixel & shot->green_mask) >> 8),
                             static_cast<unsigned char>(pixel & shot->blue_mask));
            }
        }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

}  // namespace PaneUi
