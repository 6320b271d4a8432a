// CDrawButton: a small glyph button (arrow, spin, ellipsis, cross) that a window draws itself inside its
// own area, with a mouse loop that turns a press into a click (with auto-repeat) and hover tracking for
// the flat look. The flags are those of NsDrawButton.
//
// The window's own area is all there is to draw in here: a button flagged for the non-client area is
// drawn and hit-tested in the window's client coordinates like any other.
// Kept unused on purpose: part of the drawing library the program carries for its controls; nothing calls it yet.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "panes/logic/draw_button_rules.h"

class wxDC;
class wxTimer;
class wxWindow;

// Sent to the parent of the button's window every 100 ms while an auto-repeating press stays on the
// button: the id is the window's, GetInt() the code of the pressed part.
wxDECLARE_EVENT(EVT_DRAWBUTTON_REPEAT, wxCommandEvent);

class CDrawButton {
public:
    CDrawButton(std::uint16_t flags = 0, const wxRect& rect = wxRect());
    virtual ~CDrawButton();
    CDrawButton(const CDrawButton&) = delete;
    CDrawButton& operator=(const CDrawButton&) = delete;

    std::uint16_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint16_t flags) { m_flags = flags; }
    const wxRect& GetRect() const { return m_rect; }
    void SetRect(const wxRect& rect) { m_rect = rect; }

    // Draws the button with the flags (-2: its own). A null context is a failed check.
    virtual void Draw(wxDC* dc, int flags = -2);

    // Runs the press at the point until the mouse button is released (a click when on the button), Escape,
    // the right button or the loss of the mouse capture. The result is the glyph with the pressed part's bit
    // for a click, else -2; -2 at once while another window holds the mouse or the button is disabled.
    // repeatIds: the auto-repeat code of the whole button or a spin's upper half in the low 16 bits, of a
    // spin's lower half in the high 16 bits; 0 for no repeat.
    int Click(wxWindow* window, const wxPoint& point, std::uint32_t repeatIds = 0);

    // Flat look only: called with each pointer position over the window, it sets the hover bit when the
    // pointer enters the button and clears it when it leaves. A timer notices the pointer leaving the
    // window and then sends the window one more mouse move.
    void TrackHover(wxWindow* window, const wxPoint& point);

    static constexpr int kRepeatMilliseconds = 100;
    static constexpr int kHoverMilliseconds = 300;

private:
    class HoverTimer;
    class ClickLoop;

    // Draws the button into the window now.
    void DrawInto(wxWindow* window);

    std::uint16_t m_flags;
    wxRect m_rect;
    std::unique_ptr<HoverTimer> m_hoverTimer;
};

namespace NsDrawButton {
Rect ToRect(const wxRect& rect);
// The system colours the button is drawn in now.
SystemColours CurrentSystemColours();
}  // namespace NsDrawButton
