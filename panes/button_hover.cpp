/*
 * Draws a button from one of three frames and turns mouse events into hover, press and click. A
 * press captures the mouse, and while the capture lasts OnMotion alone switches the pressed look
 * as the pointer crosses the edge, with OnLeave standing back. OnLeftUp ends the capture, settles
 * the state and sends the click if the pointer is still inside. Paints read the state through
 * GetShownFrame, so each change of it is followed by a Refresh.
 */
#include "panes/button_hover.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include "panes/draw_bitmap.h"
#include "panes/draw_tools.h"

CHoverButton::CHoverButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool CHoverButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CHoverButton::OnPaint, this);
    Bind(wxEVT_MOTION, &CHoverButton::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CHoverButton::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CHoverButton::OnLeftDown, this);
    // A quick second press arrives as a double-click instead of a button-down; without this
    // binding it would be lost.
    Bind(wxEVT_LEFT_DCLICK, &CHoverButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CHoverButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CHoverButton::OnCaptureLost, this);
    return true;
}

bool CHoverButton::LoadFrames(const char* resourceName)
{
    wxImage strip;
    if (!NsDraw::LoadResourceImage(resourceName, strip))
        return false;
    return LoadFrames(wxBitmap(strip));
}

bool CHoverButton::LoadFrames(const wxBitmap& strip)
{
    // Three pixels are the least that give each frame a width of one.
    if (!strip.IsOk() || strip.GetWidth() < 3 || strip.GetHeight() < 1)
        return false;
    const wxImage source = strip.ConvertToImage();
    if (!source.IsOk())
        return false;
    CPixelImage pixels = NsDraw::ImageToPixels(source);
    CStandardGreyMap map;
    map.text = NsDraw::SystemColorRef(wxSYS_COLOUR_BTNTEXT);
    map.shadow = NsDraw::SystemColorRef(wxSYS_COLOUR_BTNSHADOW);
    map.face = NsDraw::SystemColorRef(wxSYS_COLOUR_BTNFACE);
    map.highlight = NsDraw::SystemColorRef(wxSYS_COLOUR_BTNHIGHLIGHT);
    MapStandardGreys(pixels, map);
    // The source is passed along because the pixel form carries no alpha or mask. The members are
    // set only after this bitmap proves valid, so a failure keeps the old frames.
    const wxBitmap frames(NsDraw::PixelsToImage(pixels, source));
    if (!frames.IsOk())
        return false;
    m_frames = frames;
    // Integer division: a strip 50 pixels wide gives frames of 16, and its last two columns are
    // not shown.
    m_frameWidth = frames.GetWidth() / 3;
    m_frameHeight = frames.GetHeight();
    // wxWidgets caches the best size, so the cached value must go once the frame size changes.
    InvalidateBestSize();
    SetSize(wxSize(m_frameWidth, m_frameHeight));
    SetMinSize(wxSize(m_frameWidth, m_frameHeight));
    Refresh();
    return true;
}

void CHoverButton::SetTipText(const wxString& text, bool activate)
{
    // Set before ActivateTip, which does nothing until a text has been given. With activate false
    // the text is kept for a later call.
    m_tipCreated = true;
    m_tipText = text;
    ActivateTip(activate);
}

void CHoverButton::ActivateTip(bool activate)
{
    if (!m_tipCreated)
        return;
    m_tipActive = activate;
    if (activate)
        SetToolTip(m_tipText);
    else
        UnsetToolTip();
}

CHoverButton::Frame CHoverButton::GetShownFrame() const
{
    // A press outranks hovering, since the pointer is normally over the button in both cases.
    if (m_pressed)
        return kFramePressed;
    return m_hovered != 0 ? kFrameHovered : kFrameNormal;
}

wxSize CHoverButton::DoGetBestSize() const
{
    if (m_frameWidth > 0 && m_frameHeight > 0)
        return wxSize(m_frameWidth, m_frameHeight);
    return wxSize(16, 16);
}

void CHoverButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The parent's colour is laid down first so that transparent parts of a frame blend into the
    // surroundings.
    dc.SetBackground(wxBrush(GetParent() != nullptr ? GetParent()->GetBackgroundColour()
                                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (!m_frames.IsOk() || m_frameWidth <= 0)
        return;
    // The enum value is the frame's place in the strip: with frames 16 wide, the pressed frame
    // starts at x = 16 and the hovered one at 32.
    const wxRect frame(GetShownFrame() * m_frameWidth, 0, m_frameWidth, m_frameHeight);
    dc.DrawBitmap(m_frames.GetSubBitmap(frame), 0, 0, true);
}

void CHoverButton::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    // m_tracking limits this to the first move after entering, so further moves cause no repaint.
    if (!m_tracking) {
        // The first move starts the tracking; the pointer counts as hovering at once.
        m_tracking = true;
        m_hovered = 1;
        Refresh();
    }
    if (HasCapture()) {
        const bool inside = GetClientRect().Contains(event.GetPosition());
        if (inside != m_pressed) {
            m_pressed = inside;
            Refresh();
        }
    }
}

void CHoverButton::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    if (HasCapture())
        return;  // a held press keeps its state until it is released
    m_hovered = 0;
    m_tracking = false;
    Refresh();
}

void CHoverButton::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    // The capture brings the button-up here even when the pointer has left. Capturing twice is an
    // error in wxWidgets, hence the check.
    if (!HasCapture())
        CaptureMouse();
    m_pressed = true;
    Refresh();
    event.Skip();
}

void CHoverButton::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // Without the capture the press did not begin on this button, so its release is no click.
    if (!HasCapture())
        return;
    ReleaseMouse();
    const bool inside = GetClientRect().Contains(event.GetPosition());
    m_pressed = false;
    // OnLeave skipped its reset during the capture, so a release outside has to clear the hover
    // state here.
    if (!inside) {
        m_hovered = 0;
        m_tracking = false;
    }
    Refresh();
    if (inside) {
        // Sent last, so a handler finds the button already released and the capture gone.
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        ProcessWindowEvent(click);
    }
}

void CHoverButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The system has already taken the capture away, so there is nothing to release, and the
    // broken-off press sends no click.
    m_pressed = false;
    Refresh();
}
