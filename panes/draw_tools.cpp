/*
 * Wraps changes to a device context in objects that undo them, and converts between COLORREF and
 * the toolkit's colours. Each selection saves the current object before it selects its own and
 * puts it back in its destructor, so nested selections on one context have to end in reverse
 * order, as scoped variables do. The context is held by reference and must outlive them.
 */
#include "panes/draw_tools.h"

#include "foundation/errors.h"

namespace {

constexpr const char* kSource = "Draw";

// The dc's font, or the default GUI font when it has none yet.
wxFont CurrentFont(const wxDC& dc)
{
    const wxFont font = dc.GetFont();
    return font.IsOk() ? font : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

}  // namespace

namespace NsDraw {

wxColour ToColour(COLORREF colour)
{
    return wxColour(static_cast<unsigned char>(ColorRefRed(colour)), static_cast<unsigned char>(ColorRefGreen(colour)),
                    static_cast<unsigned char>(ColorRefBlue(colour)));
}

COLORREF ToColorRef(const wxColour& colour)
{
    // The alpha is dropped: a half transparent colour comes back from ToColour opaque.
    return MakeColorRef(colour.Red(), colour.Green(), colour.Blue());
}

COLORREF SystemColorRef(wxSystemColour index)
{
    return ToColorRef(wxSystemSettings::GetColour(index));
}

}  // namespace NsDraw

CPenSelection::CPenSelection(wxDC& dc, const wxColour& colour) : m_dc(dc), m_previous(dc.GetPen())
{
    SetColor(colour);
}

CPenSelection::~CPenSelection()
{
    m_dc.SetPen(m_previous);
}

void CPenSelection::SetColor(const wxColour& colour)
{
    m_colour = colour;
    m_dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
}

CBrushSelection::CBrushSelection(wxDC& dc, const wxColour& colour) : m_dc(dc), m_previous(dc.GetBrush())
{
    SetColor(colour);
}

CBrushSelection::~CBrushSelection()
{
    m_dc.SetBrush(m_previous);
}

void CBrushSelection::SetColor(const wxColour& colour)
{
    m_colour = colour;
    // Only alpha 0 counts as transparent here; a partly transparent colour still selects a solid
    // brush.
    if (!colour.IsOk() || colour.Alpha() == wxALPHA_TRANSPARENT)
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    else
        m_dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
}

CFontSelection::CFontSelection(wxDC& dc, const wxString& faceName, const wxColour& textColour)
    : m_dc(dc), m_previousFont(dc.GetFont()), m_previousText(dc.GetTextForeground())
{
    SetFont(faceName);
    SetTextColor(textColour);
}

CFontSelection::CFontSelection(wxDC& dc, wxSystemFont stockFont, const wxColour& textColour)
    : m_dc(dc), m_previousFont(dc.GetFont()), m_previousText(dc.GetTextForeground())
{
    SetFont(stockFont);
    SetTextColor(textColour);
}

CFontSelection::CFontSelection(wxDC& dc, const wxFont& font, const wxColour& textColour)
    : m_dc(dc), m_previousFont(dc.GetFont()), m_previousText(dc.GetTextForeground())
{
    SetFont(font);
    SetTextColor(textColour);
}

CFontSelection::~CFontSelection()
{
    if (m_previousFont.IsOk())
        m_dc.SetFont(m_previousFont);
    if (m_textChanged)
        m_dc.SetTextForeground(m_previousText);
}

void CFontSelection::SetFont(const wxString& faceName)
{
    // The new face is set on a copy, so the saved font keeps its own.
    wxFont font = CurrentFont(m_dc);
    if (faceName.empty() || font.GetFaceName().IsSameAs(faceName, false))
        return;
    font.SetFaceName(faceName);
    m_dc.SetFont(font);
}

void CFontSelection::SetFont(wxSystemFont stockFont)
{
    SetFont(wxSystemSettings::GetFont(stockFont));
}

void CFontSelection::SetFont(const wxFont& font)
{
    // An invalid font is a failed check and is then ignored, so the font selected before stays in
    // use.
    NsGlobal::Assert(font.IsOk(), __LINE__, "CFontSelection::SetFont", kSource);
    if (font.IsOk())
        m_dc.SetFont(font);
}

void CFontSelection::SetTextColor(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    m_dc.SetTextForeground(colour);
    m_textChanged = true;
}

wxString CFontSelection::GetFaceName() const
{
    return CurrentFont(m_dc).GetFaceName();
}

wxColour CFontSelection::GetTextColor() const
{
    return m_dc.GetTextForeground();
}

CBoldSelection::CBoldSelection(wxDC& dc, bool bold) : m_dc(dc), m_previous(dc.GetFont())
{
    wxFont font = CurrentFont(dc);
    const int weight = font.GetNumericWeight();
    // With bold wanted, 600 becomes 700; with bold not wanted, 600 stays, as only exactly 700 is
    // brought down to 400.
    if (bold ? weight == wxFONTWEIGHT_BOLD : weight != wxFONTWEIGHT_BOLD)
        return;
    font.SetNumericWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    dc.SetFont(font);
    m_changed = true;
}

CBoldSelection::~CBoldSelection()
{
    if (m_changed && m_previous.IsOk())
        m_dc.SetFont(m_previous);
}

CBufferDC::CBufferDC(wxDC& target, const wxRect& rect) : m_target(target), m_rect(rect)
{
    if (m_rect.IsEmpty()) {
        wxCoord x = 0, y = 0, w = 0, h = 0;
        target.GetClippingBox(&x, &y, &w, &h);
        m_rect = wxRect(x, y, w, h);
    }
    // When the clipping box is empty too, no bitmap is made and the destructor has nothing to
    // copy.
    if (m_rect.IsEmpty())
        return;
    // The bitmap covers the rectangle only; the origin puts the rectangle's corner at its first pixel, so
    // the caller keeps drawing in the target's coordinates.
    m_bitmap = wxBitmap(m_rect.width, m_rect.height, target);
    NsGlobal::Assert(m_bitmap.IsOk(), __LINE__, "CBufferDC::CBufferDC", kSource);
    if (!m_bitmap.IsOk())
        return;
    // The bitmap does not start with the target's picture, yet the whole rectangle is copied back
    // at the end, so the caller has to paint all of it.
    SelectObject(m_bitmap);
    // With the corner at 40,30 the origin is -40,-30, so drawing at 40,30 lands on bitmap pixel
    // 0,0.
    SetDeviceOrigin(-m_rect.x, -m_rect.y);
    SetFont(target.GetFont().IsOk() ? target.GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

CBufferDC::~CBufferDC()
{
    if (!m_bitmap.IsOk() || !IsOk())
        return;
    // The source position is in the buffer's shifted coordinates, so it equals the target's. The
    // bitmap is deselected afterwards because, as a member, it is destroyed before the wxMemoryDC
    // base.
    m_target.Blit(m_rect.x, m_rect.y, m_rect.width, m_rect.height, this, m_rect.x, m_rect.y, wxCOPY);
    SelectObject(wxNullBitmap);
}
