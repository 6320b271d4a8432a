// The screen copier reads the X server's root window itself. The toolkit's screen context keeps the first
// picture it reads and hands it out again on every later copy, so it cannot serve a copy of the screen
// as it is now.
// Kept unused by the program on purpose, with the drawing library; the window tests read the screen with it.
#include "panes/draw_tools.h"

#include <wx/image.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int MaskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// One channel of a pixel, scaled to 0..255 whatever its width in the mask.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> MaskShift(mask);
    const unsigned long top = mask >> MaskShift(mask);
    return static_cast<unsigned char>(value * 255u / top);
}

}  // namespace

wxBitmap CopyScreenToBitmap(const wxRect& screenRect)
{
    if (screenRect.IsEmpty())
        return wxBitmap();
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11 || info.dpy == nullptr)
        return wxBitmap();
    Display* display = static_cast<Display*>(info.dpy);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root, &attributes) == 0)
        return wxBitmap();
    // Only the part on the screen is read: asking the server for more is an error it ends programs for.
    const wxRect visible = screenRect.Intersect(wxRect(0, 0, attributes.width, attributes.height));
    wxImage image(screenRect.width, screenRect.height, true);
    if (!visible.IsEmpty()) {
        XImage* shot = XGetImage(display, root, visible.x, visible.y, static_cast<unsigned>(visible.width),
                                 static_cast<unsigned>(visible.height), AllPlanes, ZPixmap);
        if (shot == nullptr)
            return wxBitmap();
        const int left = visible.x - screenRect.x;
        const int top = visible.y - screenRect.y;
        for (int y = 0; y < visible.height; ++y) {
            for (int x = 0; x < visible.width; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                image.SetRGB(left + x, top + y, Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                             Channel(pixel, shot->blue_mask));
            }
        }
        XDestroyImage(shot);
    }
    wxBitmap bitmap(image, 24);
    return bitmap.IsOk() ? bitmap : wxBitmap();
}
