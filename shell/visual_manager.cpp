/*
 * Colours the ribbon and status bar for a chosen style, and measures and draws document tabs of
 * limited width. ApplyVisualStyle looks the colours up first and touches no window when the id is
 * unknown. For the tabs, GetTabSize cuts the caption to the room MaxTextWidth leaves and keeps the
 * measured size in a cache, which a font change empties; DrawTab hands the base art a copy of the
 * page whose caption GetShownLabel has fitted and, for a modified document, marked.
 */
#include "shell/visual_manager.h"

#include "res/command_ids.h"
#include "shell/logic/visual_tab_label.h"
#include "platform/wx/accessible.h"
#include "platform/wx/wx_text.h"

#include <wx/aui/auibook.h>
#include <wx/dc.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>

namespace {

// At this many kept sizes the whole cache is emptied before the next one goes in.
constexpr std::size_t kMeasuredTabsKept = 1024;

}  // namespace

namespace NsVisual {

namespace {

// The windows on the ribbon stand on the style's own ground, whatever the desktop's theme: labels take the
// style's text colour (a label with a colour of its own keeps it), boxes to type in take black on white. A
// theme's light text would otherwise stand on the style's light ground.
void ColourRibbonWindows(wxWindow* window, const wxColour& text)
{
    for (wxWindow* child : window->GetChildren()) {
        // wxTextEntry is a mix-in outside wx's own class information, so wxDynamicCast cannot find
        // it; the C++ cast works across the two bases.
        if (dynamic_cast<wxTextEntry*>(child) != nullptr) {
            child->SetBackgroundColour(*wxWHITE);
            child->SetForegroundColour(*wxBLACK);
        } else if ((wxDynamicCast(child, wxCheckBox) != nullptr || wxDynamicCast(child, wxStaticText) != nullptr ||
                    wxDynamicCast(child, wxRadioButton) != nullptr) &&
                   (!child->UseForegroundColour() || child->GetForegroundColour() == text)) {
            // Once set here, the colour counts as the label's own. The comparison in the condition
            // lets a later call through because the four styles all use the same black text; a
            // style with another text colour would leave labels coloured earlier as they are.
            child->SetForegroundColour(text);
        }
        ColourRibbonWindows(child, text);
    }
}

}  // namespace

bool GetStyleColours(int styleId, StyleColours& colours)
{
    switch (styleId) {
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE:
        colours = {wxColour(194, 216, 241), wxColour(255, 223, 114), wxColour(0, 0, 0)};
        return true;
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK:
        colours = {wxColour(150, 152, 158), wxColour(255, 190, 90), wxColour(0, 0, 0)};
        return true;
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_SILVER:
        colours = {wxColour(212, 216, 224), wxColour(255, 223, 114), wxColour(0, 0, 0)};
        return true;
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA:
        colours = {wxColour(186, 226, 230), wxColour(255, 206, 110), wxColour(0, 0, 0)};
        return true;
    default:
        return false;
    }
}

bool ApplyVisualStyle(int styleId, wxRibbonBar* ribbon, wxStatusBar* statusBar)
{
    StyleColours colours;
    if (!GetStyleColours(styleId, colours))
        return false;
    if (ribbon != nullptr && ribbon->GetArtProvider() != nullptr) {
        // The scheme has to be set before the page colour is read back, since the art provider
        // works that colour out from the scheme.
        ribbon->GetArtProvider()->SetColourScheme(colours.primary, colours.secondary, colours.tertiary);
        // Child windows of the bar (the tab row's buttons, boxes in panels) take the page colour.
        ribbon->SetBackgroundColour(ribbon->GetArtProvider()->GetColour(wxRIBBON_ART_PAGE_BACKGROUND_COLOUR));
        ColourRibbonWindows(ribbon, colours.tertiary);
        ribbon->Refresh();
    }
    if (statusBar != nullptr) {
        statusBar->SetBackgroundColour(colours.primary);
        statusBar->SetForegroundColour(colours.tertiary);
        statusBar->Refresh();
    }
    return true;
}

}  // namespace NsVisual

CBrmVisualManager::CBrmVisualManager(ModifiedQuery isModified, int maxTabWidth)
    : m_isModified(std::move(isModified)), m_maxTabWidth(maxTabWidth)
{
}

wxAuiTabArt* CBrmVisualManager::Clone()
{
    // wxAUI clones the art for its tab rows. The copy takes along the query, the width limit and
    // the sizes measured so far.
    return new CBrmVisualManager(*this);
}

int CBrmVisualManager::MaxTextWidth(const wxBitmapBundle& bitmap) const
{
    // Room for the padding on both sides and the icon, as the base art lays a tab out.
    int room = m_maxTabWidth - 2 * wxWindow::FromDIP(8, nullptr);
    if (bitmap.IsOk())
        room -= bitmap.GetDefaultSize().x + wxWindow::FromDIP(6, nullptr);
    // With a limit of 250 and no display scaling, a tab without an icon has 250 - 16 = 234 pixels
    // for text, and one with a 16 pixel icon 234 - 16 - 6 = 212. The floor of 8 keeps a narrow
    // limit from giving zero or a negative width.
    return room < 8 ? 8 : room;
}

wxSize CBrmVisualManager::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                                     const wxBitmapBundle& bitmap, bool active, int closeButtonState,
                                     int* xExtent)
{
    const wxSize bitmapSize = bitmap.IsOk() ? bitmap.GetDefaultSize() : wxSize();
    const double scale = wnd != nullptr ? wnd->GetDPIScaleFactor() : 1.0;
    // The caption comes last, after the bar, so digits or blanks in it cannot be mistaken for one
    // of the values before it. A new input to the measuring below must join this key, or a stale
    // size would be returned.
    const std::wstring key = std::to_wstring(closeButtonState) + L' ' + std::to_wstring(active ? 1 : 0) + L' ' +
                             std::to_wstring(bitmapSize.x) + L'x' + std::to_wstring(bitmapSize.y) + L' ' +
                             std::to_wstring(scale) + L' ' + std::to_wstring(m_flags) + L' ' +
                             std::to_wstring(m_fixedTabWidth) + L'|' + NsWxText::ToWide(caption);
    if (const auto found = m_measured.find(key); found != m_measured.end()) {
        if (xExtent != nullptr)
            *xExtent = found->second.xExtent;
        return found->second.size;
    }
    dc.SetFont(m_measuringFont.IsOk() ? m_measuringFont : m_normalFont);
    const auto measure = [&dc](const std::wstring& text) { return dc.GetTextExtent(wxString(text)).x; };
    // The caption is cut before the base art measures it, so the size that comes back already
    // respects the width limit.
    const wxString fitted = NsVisual::EllipsizeEnd(NsWxText::ToWide(caption), MaxTextWidth(bitmap), measure);
    MeasuredTab measured;
    measured.size = wxAuiGenericTabArt::GetTabSize(dc, wnd, fitted, bitmap, active, closeButtonState, &measured.xExtent);
    // Captions come and go with the windows: the sizes kept stay few.
    if (m_measured.size() >= kMeasuredTabsKept)
        m_measured.clear();
    m_measured.emplace(key, measured);
    if (xExtent != nullptr)
        *xExtent = measured.xExtent;
    return measured.size;
}

void CBrmVisualManager::SetNormalFont(const wxFont& font)
{
    // The key holds no font, so sizes measured with the former font would otherwise still be
    // found.
    m_measured.clear();
    wxAuiGenericTabArt::SetNormalFont(font);
}

void CBrmVisualManager::SetMeasuringFont(const wxFont& font)
{
    m_measured.clear();
    wxAuiGenericTabArt::SetMeasuringFont(font);
}

wxString CBrmVisualManager::GetShownLabel(wxDC& dc, const wxAuiNotebookPage& page, bool active) const
{
    // Sets the dc's font itself and leaves it set; the measuring lambda below depends on it.
    dc.SetFont(active ? m_selectedFont : m_normalFont);
    const auto measure = [&dc](const std::wstring& text) { return dc.GetTextExtent(wxString(text)).x; };
    const bool modified = m_isModified && page.window != nullptr && m_isModified(page.window);
    // The room is what the caption and its mark need, up to the limit. With a limit of 234, a 100
    // pixel caption and a 6 pixel mark get 106 and nothing is cut; a 300 pixel caption gets 234
    // and is shortened.
    const int room = std::min(MaxTextWidth(page.bitmap), measure(NsWxText::ToWide(page.caption)) +
                                                           (modified ? measure(L"*") : 0));
    return NsVisual::FitTabLabel(NsWxText::ToWide(page.caption), modified, room, measure);
}

void CBrmVisualManager::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                                int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    // Screen readers learn the tabs of the row drawn here.
    NsAccessible::DescribeNotebookTabs(wnd, "Windows");
    // Only this copy gets the fitted caption. The notebook's page keeps its full text, from which
    // the next drawing starts again.
    wxAuiNotebookPage shown = page;
    shown.caption = GetShownLabel(dc, page, page.active);
    wxAuiGenericTabArt::DrawTab(dc, wnd, shown, inRect, closeButtonState, outTabRect, outButtonRect, xExtent);
}
