// The program's look: the four visual styles of the ribbon (the theme commands
// ID_VIEW_APPLOOK_OFF_2007_BLUE..AQUA) and the tab art of the MDI tabs, which keeps a modified document's "*"
// visible when its label is cut.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include <wx/aui/tabart.h>
#include <wx/colour.h>

class wxRibbonBar;
class wxStatusBar;

namespace NsVisual {

struct StyleColours {
    wxColour primary;
    wxColour secondary;
    wxColour tertiary;
};

constexpr int kDefaultStyle = 32923;   // the profile's default "ApplicationLook"

// The colours of the style; false for an id that is not one of the four styles.
bool GetStyleColours(int styleId, StyleColours& colours);
// Gives the ribbon (and the status bar, when given) the colours of the style and repaints them; false for an
// unknown id (nothing changes then).
bool ApplyVisualStyle(int styleId, wxRibbonBar* ribbon, wxStatusBar* statusBar = nullptr);

}  // namespace NsVisual

// The MDI tabs' art: tabs at most maxTabWidth pixels wide; a tab whose window the query reports modified
// draws its label with "*" at the right end, however much of the label is cut.
class CBrmVisualManager : public wxAuiGenericTabArt {
public:
    using ModifiedQuery = std::function<bool(wxWindow* page)>;

    explicit CBrmVisualManager(ModifiedQuery isModified = ModifiedQuery(), int maxTabWidth = 250);

    wxAuiTabArt* Clone() override;
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                      bool active, int closeButtonState, int* xExtent) override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;

    void SetNormalFont(const wxFont& font) override;
    void SetMeasuringFont(const wxFont& font) override;

    // The label the tab of this page shows, measured with the dc's current font.
    wxString GetShownLabel(wxDC& dc, const wxAuiNotebookPage& page, bool active) const;

private:
    int MaxTextWidth(const wxBitmapBundle& bitmap) const;

    ModifiedQuery m_isModified;
    int m_maxTabWidth;
    // Tab sizes by everything they depend on besides the fonts (a font change forgets them all). The tab
    // row measures every tab each time one is taken out or made current: closing many windows at once
    // measured each caption again for every window that went.
    struct MeasuredTab {
        wxSize size;
        int xExtent = 0;
    };
    std::unordered_map<std::wstring, MeasuredTab> m_measured;
};
