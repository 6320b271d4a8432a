// The ribbon's art: the default look, with small buttons that have no picture drawn without the empty room
// a picture would take, so their labels line up with the panel's other labels instead of looking indented.
#pragma once

#include <map>
#include <set>
#include <utility>

#include <wx/ribbon/art.h>

class wxRibbonPage;

class CRibbonArtProvider : public wxRibbonAUIArtProvider {
public:
    // The button of the bar with this label has no picture (call before the button joins the bar).
    void SetTextOnly(wxWindow* buttonBar, const wxString& label) { m_textOnly.emplace(buttonBar, label); }
    bool IsTextOnly(wxWindow* buttonBar, const wxString& label) const
    {
        return m_textOnly.count({buttonBar, label}) != 0;
    }

    // Where the page's tab stood when the tab row was last drawn (bar coordinates; empty when not drawn).
    wxRect GetTabRect(const wxRibbonPage* page) const;

    wxRibbonArtProvider* Clone() const override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxRibbonPageTabInfo& tab) override;
    bool GetButtonBarButtonSize(wxDC& dc, wxWindow* wnd, wxRibbonButtonKind kind, wxRibbonButtonBarButtonState size,
                                const wxString& label, wxCoord text_min_width, wxSize bitmap_size_large,
                                wxSize bitmap_size_small, wxSize* button_size, wxRect* normal_region,
                                wxRect* dropdown_region) override;
    void DrawButtonBarButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, wxRibbonButtonKind kind, long state,
                             const wxString& label, const wxBitmap& bitmap_large,
                             const wxBitmap& bitmap_small) override;

private:
    std::set<std::pair<wxWindow*, wxString>> m_textOnly;
    std::map<const wxRibbonPage*, wxRect> m_tabRects;
};
