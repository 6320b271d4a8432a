/*
 * Paints a small button in a flat or a natively framed look and runs the mouse interaction around
 * it. The flag bits are the shared state: Draw works out frame and glyph from them, and the press
 * and hover code changes them and has the button drawn again. A press runs inside Click, which
 * captures the mouse and blocks in a nested event loop while a tracker turns events into new flags
 * and a result. Hovering is driven by the pointer positions handed to TrackHover.
 */
#include "panes/draw_button.h"

#include <wx/dcclient.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "foundation/errors.h"
#include "panes/draw_tools.h"

wxDEFINE_EVENT(EVT_DRAWBUTTON_REPEAT, wxCommandEvent);

using namespace NsDrawButton;

namespace NsDrawButton {

Rect ToRect(const wxRect& rect)
{
    // The right and bottom edges are exclusive, unlike those of wxRect: x 10 with width 16 gives
    // right 26, while GetRight() is 25.
    return Rect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

SystemColours CurrentSystemColours()
{
    SystemColours colours;
    colours.highlight = NsDraw::SystemColorRef(wxSYS_COLOUR_HIGHLIGHT);
    colours.face = NsDraw::SystemColorRef(wxSYS_COLOUR_BTNFACE);
    colours.window = NsDraw::SystemColorRef(wxSYS_COLOUR_WINDOW);
    colours.shadow = NsDraw::SystemColorRef(wxSYS_COLOUR_BTNSHADOW);
    colours.grayText = NsDraw::SystemColorRef(wxSYS_COLOUR_GRAYTEXT);
    colours.btnText = NsDraw::SystemColorRef(wxSYS_COLOUR_BTNTEXT);
    colours.darkShadow = NsDraw::SystemColorRef(wxSYS_COLOUR_3DDKSHADOW);
    return colours;
}

}  // namespace NsDrawButton

namespace {

constexpr const char* kSource = "Draw";

wxRect ToWxRect(const Rect& rect)
{
    return wxRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Pixel-exact filling: rectangles without a pen, so no line is smoothed across two pixels.
void FillRect(wxDC& dc, const wxRect& rect, COLORREF colour)
{
    if (rect.IsEmpty())
        return;
    CBrushSelection brush(dc, NsDraw::ToColour(colour));
    const wxPen pen = dc.GetPen();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    dc.SetPen(pen);
}

// Four one-pixel bars that lie inside the rectangle: GetBottom() is y + height - 1, so y 5 with
// height 10 puts the lower bar on row 14.
void FrameRect(wxDC& dc, const wxRect& rect, COLORREF colour)
{
    FillRect(dc, wxRect(rect.x, rect.y, rect.width, 1), colour);
    FillRect(dc, wxRect(rect.x, rect.GetBottom(), rect.width, 1), colour);
    FillRect(dc, wxRect(rect.x, rect.y, 1, rect.height), colour);
    FillRect(dc, wxRect(rect.GetRight(), rect.y, 1, rect.height), colour);
}

void PushButtonFrame(wxDC& dc, const wxRect& rect, bool pressed)
{
    wxRendererNative::Get().DrawPushButton(dc.GetWindow(), dc, rect, pressed ? static_cast<int>(wxCONTROL_PRESSED) : 0);
}

void FlatPart(wxDC& dc, const wxRect& rect, std::uint16_t flags, bool pressed, const SystemColours& colours)
{
    const FlatBackground background = FlatLookBackground(flags, pressed, colours);
    if (!background.paint)
        return;
    FillRect(dc, rect, background.fill);
    FrameRect(dc, rect, background.outline);
}

void Arrow(wxDC& dc, const Rect& rect, bool up, int rows, bool shift, COLORREF colour)
{
    for (const HLine& line : ArrowLines(rect, up, rows, shift))
        FillRect(dc, wxRect(line.x1, line.y, line.x2 - line.x1, 1), colour);
}

}  // namespace

// Notices the pointer leaving the window of a hovered button and sends that window a mouse move then.
class CDrawButton::HoverTimer : public wxTimer {
public:
    void Watch(wxWindow* window)
    {
        m_window = window;
        Start(kHoverMilliseconds);
    }
    void Notify() override
    {
        // The weak reference turns null when the window is destroyed, so the timer may outlive the
        // window.
        wxWindow* window = m_window.get();
        if (window == nullptr) {
            Stop();
            return;
        }
        // Compared in screen coordinates and against the client area only: a pointer on the
        // window's border counts as gone.
        const wxPoint pointer = wxGetMousePosition();
        const wxRect client(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
        if (client.Contains(pointer))
            return;
        Stop();
        // Posted, not processed on the spot, with a position outside the client area. When the
        // window passes it to TrackHover, a button inside the client area loses its hover bit
        // there. The timer has already stopped, so one Watch sends at most one such move.
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(window);
        move.SetId(window->GetId());
        move.SetPosition(window->ScreenToClient(pointer));
        wxPostEvent(window->GetEventHandler(), move);
    }

private:
    wxWeakRef<wxWindow> m_window;
};

// The mouse loop of one press: a nested event loop that sees every event first, through a filter, and
// feeds the ones that matter to the tracker.
class CDrawButton::ClickLoop : public wxEventFilter {
public:
    ClickLoop(CDrawButton& button, wxWindow* window, CButtonClickTracker& tracker)
        : m_button(button), m_window(window), m_tracker(tracker), m_repeat(*this)
    {
    }

    // Blocks until FilterEvent schedules the exit. The filter is in place only while the loop
    // runs, and the repeat timer starts only for a press with a repeat code.
    void Run()
    {
        if (m_tracker.RepeatCode() != 0)
            m_repeat.Start(kRepeatMilliseconds);
        wxEvtHandler::AddFilter(this);
        m_loop.Run();
        wxEvtHandler::RemoveFilter(this);
        m_repeat.Stop();
    }

    int FilterEvent(wxEvent& event) override
    {
        // ProcessEvent below passes through the filters again; the first test lets that nested
        // event reach the window instead of feeding it to the tracker twice. Events that arrive
        // between the end of the press and the loop's exit go their normal way too.
        if (m_dispatching || m_tracker.IsEnded())
            return Event_Skip;
        Point point;
        const ClickInput input = Classify(event, point);
        const ClickStep step = m_tracker.Feed(input, point);
        if (step.redraw)
            Redraw();
        if (step.dispatch && input == ClickInput::CaptureLost) {
            // Handed to the window as usual; the loop counts it as handled either way, as a lost capture
            // must be.
            m_dispatching = true;
            m_window->GetEventHandler()->ProcessEvent(event);
            m_dispatching = false;
        }
        if (step.ended)
            m_loop.ScheduleExit();
        // Event_Skip lets normal handling go on; Event_Processed swallows the event, so the
        // window's own handlers do not see it during the press.
        if (step.dispatch && input != ClickInput::CaptureLost)
            return Event_Skip;
        return Event_Processed;
    }

private:
    class RepeatTimer : public wxTimer {
    public:
        explicit RepeatTimer(ClickLoop& loop) : m_loop(loop) {}
        void Notify() override { m_loop.OnRepeat(); }

    private:
        ClickLoop& m_loop;
    };

    ClickInput Classify(wxEvent& event, Point& point) const
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MOTION || type == wxEVT_LEFT_UP) {
            const auto& mouse = static_cast<wxMouseEvent&>(event);
            // The position is relative to the window that got the event, which may be another one.
            // With that window at screen 100,50 and the button's window at 80,40, a position of
            // 5,5 becomes 25,15.
            wxPoint at = mouse.GetPosition();
            auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
            if (source != nullptr && source != m_window)
                at = m_window->ScreenToClient(source->ClientToScreen(at));
            point = Point{at.x, at.y};
            return type == wxEVT_MOTION ? ClickInput::Move : ClickInput::LeftUp;
        }
        if (type == wxEVT_RIGHT_DOWN)
            return ClickInput::RightDown;
        if (type == wxEVT_MOUSE_CAPTURE_LOST)
            return ClickInput::CaptureLost;
        // Only the program going inactive cancels the press; becoming active falls through to
        // Other.
        if (type == wxEVT_ACTIVATE_APP && !static_cast<wxActivateEvent&>(event).GetActive())
            return ClickInput::CancelMode;
        if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) {
            if (static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE)
                return ClickInput::Escape;
            return ClickInput::OtherKey;
        }
        if (type == wxEVT_KEY_UP || type == wxEVT_CHAR)
            return ClickInput::OtherKey;
        return ClickInput::Other;
    }

    void Redraw()
    {
        // DrawInto draws with the button's own flags, so the tracker's state has to be copied
        // there first.
        m_button.m_flags = m_tracker.DrawFlags();
        m_button.DrawInto(m_window);
    }

    // The tracker decides on each tick whether a repeat is due. The parent handles the event
    // before this returns; without a parent the repeat is dropped.
    void OnRepeat()
    {
        const ClickStep step = m_tracker.Feed(ClickInput::RepeatTimer);
        if (!step.sendRepeat)
            return;
        wxWindow* parent = m_window->GetParent();
        if (parent == nullptr)
            return;
        wxCommandEvent repeat(EVT_DRAWBUTTON_REPEAT, m_window->GetId());
        repeat.SetInt(m_tracker.RepeatCode());
        repeat.SetEventObject(m_window);
        parent->GetEventHandler()->ProcessEvent(repeat);
    }

    CDrawButton& m_button;
    wxWindow* m_window;
    CButtonClickTracker& m_tracker;
    RepeatTimer m_repeat;
    wxGUIEventLoop m_loop;
    bool m_dispatching = false;
};

CDrawButton::CDrawButton(std::uint16_t flags, const wxRect& rect) : m_flags(flags), m_rect(rect) {}

// Defined here, where HoverTimer is complete: unique_ptr cannot delete a type that is only
// declared, as it is in the header.
CDrawButton::~CDrawButton() = default;

void CDrawButton::Draw(wxDC* dc, int flags)
{
    NsGlobal::Assert(static_cast<const void*>(dc), __LINE__, "CDrawButton::Draw", kSource);
    if (dc == nullptr)
        return;
    const std::uint16_t f = flags == -2 ? m_flags : static_cast<std::uint16_t>(flags);
    const SystemColours colours = CurrentSystemColours();
    const bool flat = (f & kFlat) != 0;
    const bool spin = Glyph(f) == kGlyphSpin;
    const bool upperPressed = (f & kPressed) != 0;
    const bool lowerPressed = (f & kLowerPressed) != 0;
    const bool pressed = upperPressed || lowerPressed;
    wxRect rect = m_rect;

    if (!flat) {
        // The edge takes the top row and the left column, so the frame shrinks to make room: 20 x
        // 20 at 0,0 becomes 19 x 19 at 1,1.
        const bool edge = (f & kTopLeftEdge) != 0;
        if (edge) {
            rect.x += 1;
            rect.y += 1;
            rect.width -= 1;
            rect.height -= 1;
        }
        if (spin) {
            const Rect whole = ToRect(rect);
            PushButtonFrame(*dc, ToWxRect(UpperHalf(whole)), upperPressed);
            PushButtonFrame(*dc, ToWxRect(LowerHalf(whole)), lowerPressed);
            if (!pressed)
                FillRect(*dc, wxRect(rect.x, LowerHalf(whole).top, rect.width, 1), colours.shadow);
        } else {
            PushButtonFrame(*dc, rect, pressed);
        }
        // The edge goes on after the frame: the native frame may shade a pixel beyond its rectangle.
        if (edge) {
            const wxRect whole = m_rect;
            FillRect(*dc, wxRect(whole.x, whole.y, whole.width, 1), colours.face);
            FillRect(*dc, wxRect(whole.x, whole.y, 1, whole.height), colours.face);
            FillRect(*dc, wxRect(whole.GetRight(), whole.y, 1, 1), colours.darkShadow);
        }
    } else if (spin) {
        const Rect whole = ToRect(rect);
        FlatPart(*dc, ToWxRect(UpperHalf(whole)), f, upperPressed, colours);
        FlatPart(*dc, ToWxRect(LowerHalf(whole)), f, lowerPressed, colours);
    } else {
        FlatPart(*dc, rect, f, pressed, colours);
    }

    // Taken from the shrunken rectangle, so the glyph is placed within the frame.
    const Rect area = ToRect(rect);
    switch (Glyph(f)) {
    case kGlyphUp:
    case kGlyphDown:
        Arrow(*dc, area, Glyph(f) == kGlyphUp, 4, !flat && pressed, GlyphColour(f, pressed, colours));
        break;
    case kGlyphSpin:
        Arrow(*dc, UpperHalf(area), true, 3, !flat && upperPressed, GlyphColour(f, upperPressed, colours));
        Arrow(*dc, LowerHalf(area), false, 3, !flat && lowerPressed, GlyphColour(f, lowerPressed, colours));
        break;
    case kGlyphEllipsis: {
        // The clipper and the font selection undo themselves at the end of the case; the
        // background mode has to be put back by hand.
        wxDCClipper clip(*dc, rect);
        CFontSelection text(*dc, wxString(), NsDraw::ToColour(GlyphColour(f, pressed, colours)));
        const int mode = dc->GetBackgroundMode();
        dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxSize extent = dc->GetTextExtent("...");
        // The text box stands on the bottom edge: with bottom 20 and a text height of 13 it starts
        // at y 7.
        dc->DrawText("...", EllipsisLeft(area, f), area.bottom - extent.y);
        dc->SetBackgroundMode(mode);
        break;
    }
    case kGlyphCross: {
        const COLORREF colour = GlyphColour(f, pressed, colours);
        for (const Segment& stroke : CrossSegments(area))
            for (const Point& p : SegmentPixels(stroke))
                FillRect(*dc, wxRect(p.x, p.y, 1, 1), colour);
        break;
    }
    default:
        break;
    }
}

void CDrawButton::DrawInto(wxWindow* window)
{
    wxClientDC dc(window);
    Draw(&dc);
}

int CDrawButton::Click(wxWindow* window, const wxPoint& point, std::uint32_t repeatIds)
{
    // A capture held by this very window refuses the press too, which also keeps a second Click
    // from starting inside a running one.
    if (window == nullptr || wxWindow::GetCapture() != nullptr || (m_flags & kDisabled) != 0)
        return -2;
    window->CaptureMouse();
    const bool captured = wxWindow::GetCapture() == window;
    NsGlobal::Assert(captured, __LINE__, "CDrawButton::Click", kSource);
    if (!captured) {
        if (window->HasCapture())
            window->ReleaseMouse();
        return -2;
    }
    // The state to return to after the press: the pressed bits go, the others, such as the hover
    // bit, stay.
    const std::uint16_t before = static_cast<std::uint16_t>(m_flags & ~(kPressed | kLowerPressed));
    CButtonClickTracker tracker(m_flags, ToRect(m_rect), Point{point.x, point.y}, repeatIds);
    m_flags = tracker.DrawFlags();
    DrawInto(window);
    {
        ClickLoop loop(*this, window, tracker);
        loop.Run();
    }
    // The capture may already be gone when its loss ended the press, and releasing it then would
    // be an error.
    if (window->HasCapture())
        window->ReleaseMouse();
    // m_flags holds the state drawn last, so a button that already shows its released look is not
    // drawn again.
    const bool drawnPressed = m_flags != before;
    m_flags = before;
    if (drawnPressed)
        DrawInto(window);
    return tracker.Result();
}

// Acts only on a change, with the hover bit as the memory of the last position: further moves on
// the same side do nothing.
void CDrawButton::TrackHover(wxWindow* window, const wxPoint& point)
{
    if (window == nullptr || (m_flags & kFlat) == 0)
        return;
    const bool inside = m_rect.Contains(point);
    const bool hovered = (m_flags & kHovered) != 0;
    if (inside && !hovered) {
        if (!m_hoverTimer)
            m_hoverTimer = std::make_unique<HoverTimer>();
        m_hoverTimer->Watch(window);
        m_flags |= kHovered;
        DrawInto(window);
    } else if (!inside && hovered) {
        if (m_hoverTimer)
            m_hoverTimer->Stop();
        m_flags = static_cast<std::uint16_t>(m_flags & ~kHovered);
        // Leaving asks for a repaint instead of drawing: the flat look may paint no background,
        // which would leave the hover fill on the screen.
        window->RefreshRect(m_rect);
    }
}
