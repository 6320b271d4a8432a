// Small drawing tools over a device context: colour conversions, a copy of part of the screen, scoped
// selections of a pen, a brush, a font and the bold weight that put the previous object back when they
// end, and an off-screen buffer that lands on its target when it ends.
// Kept unused on purpose: part of the drawing library the program carries for its controls; nothing calls it yet.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/settings.h>

#include "foundation/colour_ref.h"

namespace NsDraw {

wxColour ToColour(COLORREF colour);
COLORREF ToColorRef(const wxColour& colour);
// A system colour as a COLORREF.
COLORREF SystemColorRef(wxSystemColour index);

}  // namespace NsDraw

// A new bitmap holding a copy of that part of the screen (screen coordinates) as the screen shows it now;
// parts beyond the screen's edges come out black. An invalid bitmap when the rectangle is empty or the
// screen cannot be read: the screen is read from the X server, so the display must be an X11 one.
wxBitmap CopyScreenToBitmap(const wxRect& screenRect);

// Selects a solid pen of width 1 in the colour.
class CPenSelection {
public:
    CPenSelection(wxDC& dc, const wxColour& colour);
    ~CPenSelection();
    CPenSelection(const CPenSelection&) = delete;
    CPenSelection& operator=(const CPenSelection&) = delete;

    wxColour GetColor() const { return m_colour; }
    // Replaces the selected pen with one in the new colour.
    void SetColor(const wxColour& colour);

private:
    wxDC& m_dc;
    wxPen m_previous;
    wxColour m_colour;
};

// Selects a solid brush in the colour, or no brush at all (nothing is filled) for an invalid or
// transparent colour.
class CBrushSelection {
public:
    CBrushSelection(wxDC& dc, const wxColour& colour);
    ~CBrushSelection();
    CBrushSelection(const CBrushSelection&) = delete;
    CBrushSelection& operator=(const CBrushSelection&) = delete;

    wxColour GetColor() const { return m_colour; }
    void SetColor(const wxColour& colour);

private:
    wxDC& m_dc;
    wxBrush m_previous;
    wxColour m_colour;
};

// Selects a font, by face name (a copy of the current font with that face, only when the face differs
// from the current one ignoring case), by system font or as given, and optionally a text colour (an
// invalid colour keeps the current one). Both are put back when the selection ends.
class CFontSelection {
public:
    CFontSelection(wxDC& dc, const wxString& faceName, const wxColour& textColour = wxNullColour);
    CFontSelection(wxDC& dc, wxSystemFont stockFont, const wxColour& textColour = wxNullColour);
    CFontSelection(wxDC& dc, const wxFont& font, const wxColour& textColour = wxNullColour);
    ~CFontSelection();
    CFontSelection(const CFontSelection&) = delete;
    CFontSelection& operator=(const CFontSelection&) = delete;

    void SetFont(const wxString& faceName);
    void SetFont(wxSystemFont stockFont);
    void SetFont(const wxFont& font);
    void SetTextColor(const wxColour& colour);

    wxString GetFaceName() const;
    wxColour GetTextColor() const;

private:
    wxDC& m_dc;
    wxFont m_previousFont;
    wxColour m_previousText;
    bool m_textChanged = false;
};

// Selects a copy of the current font in weight 700 when bold is wanted and the weight is not 700, or in
// weight 400 when it is not wanted and the weight is exactly 700; otherwise leaves the font alone.
class CBoldSelection {
public:
    CBoldSelection(wxDC& dc, bool bold);
    ~CBoldSelection();
    CBoldSelection(const CBoldSelection&) = delete;
    CBoldSelection& operator=(const CBoldSelection&) = delete;

private:
    wxDC& m_dc;
    wxFont m_previous;
    bool m_changed = false;
};

// Draws off screen in the target's coordinates: everything drawn into it inside the rectangle lands on the
// target, at the same place, when the buffer ends. An empty rectangle means the target's clipping box.
class CBufferDC : public wxMemoryDC {
public:
    CBufferDC(wxDC& target, const wxRect& rect = wxRect());
    ~CBufferDC() override;
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    const wxRect& GetBufferRect() const { return m_rect; }

private:
    wxDC& m_target;
    wxRect m_rect;
    wxBitmap m_bitmap;
};
