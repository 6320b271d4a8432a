// Tracks whether the mouse hovers over a window so that the window can redraw itself when that changes.
// The owner forwards its mouse-motion and mouse-leave events to OnMouseMove and OnMouseOut.
// Kept unused on purpose: a hover helper the program carries for its controls; nothing calls it yet.
#pragma once

#include <cstdint>

class wxWindow;

class CMouseMgr {
public:
    // Option flags of Init.
    enum : std::uint16_t {
        kRepaintOnHover = 0x0001,     // repaint the owner when the hover state changes
        kRedrawFrameOnHover = 0x0002, // redraw the owner whole, border included, when it changes
    };

    CMouseMgr();

    void Init(wxWindow* owner, std::uint16_t flags);
    bool IsHover() const { return m_hover; }

    // True when the mouse has just entered (the state changed to hovering). A null window means the
    // owner. Without an owner the failed check is reported and false returned; no window is touched.
    bool OnMouseMove(wxWindow* window = nullptr);
    // True when the state changed to not hovering; false when not hovering or the window is not the
    // tracked one.
    bool OnMouseOut(wxWindow* window = nullptr);

private:
    // The window an event is about (null means the owner); null, after reporting the failed check,
    // when there is no owner.
    wxWindow* EventWindow(wxWindow* window, std::uint32_t line, const char* func) const;
    void RepaintOwner();

    wxWindow* m_owner = nullptr;
    wxWindow* m_tracked = nullptr;
    std::uint16_t m_flags = 0;
    bool m_hover = false;
};
