/*
 * Measures and draws medium buttons registered as having no picture without the picture's width,
 * and leaves other buttons to the default look. Measuring and drawing use the same two tests, size
 * and registration, and must keep doing so, or a label would not fit the room reserved for it.
 * Drawing the tab row also records where each tab stood, which GetTabRect reads back.
 */
#include "shell/ribbon_art.h"

#include <wx/dc.h>
#include <wx/ribbon/bar.h>

namespace {

// The room the default look leaves on the left of a small button's label.
constexpr int kLabelIndent = 3;

// Size and state flags share one number, so the mask drops bits such as disabled before the
// comparison.
bool IsMedium(long sizeOrState)
{
    return (sizeOrState & wxRIBBON_BUTTONBAR_BUTTON_SIZE_MASK) == wxRIBBON_BUTTONBAR_BUTTON_MEDIUM;
}

}  // namespace

// The caller owns the copy. It takes over the registered buttons but not the tab rectangles, which
// it records when it draws tabs itself.
wxRibbonArtProvider* CRibbonArtProvider::Clone() const
{
    auto* copy = new CRibbonArtProvider;
    CloneTo(copy);
    copy->m_textOnly = m_textOnly;
    return copy;
}

wxRect CRibbonArtProvider::GetTabRect(const wxRibbonPage* page) const
{
    // Looked up with find, so asking for a page not drawn yet adds no entry.
    const auto it = m_tabRects.find(page);
    return it != m_tabRects.end() ? it->second : wxRect();
}

void CRibbonArtProvider::DrawTab(wxDC& dc, wxWindow* wnd, const wxRibbonPageTabInfo& tab)
{
    // The page pointer serves as a key only, and each redraw replaces the rectangle.
    m_tabRects[tab.page] = tab.rect;
    wxRibbonAUIArtProvider::DrawTab(dc, wnd, tab);
}

bool CRibbonArtProvider::GetButtonBarButtonSize(wxDC& dc, wxWindow* wnd, wxRibbonButtonKind kind,
                                                wxRibbonButtonBarButtonState size, const wxString& label,
                                                wxCoord text_min_width, wxSize bitmap_size_large,
                                                wxSize bitmap_size_small, wxSize* button_size,
                                                wxRect* normal_region, wxRect* dropdown_region)
{
    if (!wxRibbonAUIArtProvider::GetButtonBarButtonSize(dc, wnd, kind, size, label, text_min_width,
                                                         bitmap_size_large, bitmap_size_small, button_size,
                                                         normal_region, dropdown_region))
        return false;
    if (IsMedium(size) && IsTextOnly(wnd, label)) {
        // The label alone, without the picture's room.
        button_size->x -= bitmap_size_small.x;
        // The clickable region shrinks with the button: with a picture 16 wide, a button of 80
        // becomes 64 and its region loses 16 too.
        normal_region->width -= bitmap_size_small.x;
    }
    return true;
}

void CRibbonArtProvider::DrawButtonBarButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, wxRibbonButtonKind kind,
                                             long state, const wxString& label, const wxBitmap& bitmap_large,
                                             const wxBitmap& bitmap_small)
{
    if (!IsMedium(state) || !IsTextOnly(wnd, label)) {
        wxRibbonAUIArtProvider::DrawButtonBarButton(dc, wnd, rect, kind, state, label, bitmap_large, bitmap_small);
        return;
    }
    // The button's ground and frame as for any button (its picture is empty), then the label where the
    // picture would have stood.
    wxRibbonAUIArtProvider::DrawButtonBarButton(dc, wnd, rect, kind, state, wxString(), bitmap_large, bitmap_small);
    // Set after the default drawing, which may leave another font in the device context, and
    // before the text is measured with it.
    dc.SetFont(m_button_bar_label_font);
    dc.SetTextForeground((state & wxRIBBON_BUTTONBAR_BUTTON_DISABLED) != 0 ? m_button_bar_label_disabled_colour
                                                                            : m_button_bar_label_colour);
    const wxSize text = dc.GetTextExtent(label);
    // Centred by height: text 14 high in a button 22 high starts 4 below its top.
    dc.DrawText(label, rect.x + kLabelIndent, rect.y + (rect.height - text.y) / 2);
}
