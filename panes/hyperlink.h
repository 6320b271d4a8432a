// CMyHyperLink: a text that works as a web link: underlined, coloured by its state (normal, hovered,
// visited), a hand pointer, an optional tooltip, and a click that opens its address in the user's browser
// (http and https only, never through a shell) or, in notify mode, tells the parent instead.
#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/window.h>

namespace QMsg {
// Sent to the parent by a link in notify mode: wParam is the link's id.
constexpr unsigned WM_HYPERLINKCLICKED = 0x465;
}  // namespace QMsg

namespace NsLink {

struct LinkColours {
    wxColour link{0, 0, 255};
    wxColour hover{255, 0, 0};
    wxColour visited{5, 34, 143};
};

// The text colour of a link in a state: visited wins over hovered.
wxColour LinkTextColour(const LinkColours& colours, bool hover, bool visited);

}  // namespace NsLink

class CMyHyperLink : public wxWindow {
public:
    CMyHyperLink() = default;
    CMyHyperLink(wxWindow* parent, wxWindowID id, const wxString& text = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetURL(const wxString& url) { m_url = url; }
    wxString GetURL() const { return m_url; }
    void SetLinkText(const wxString& text);
    wxString GetLinkText() const { return m_linkText; }
    void SetLinkColor(const wxColour& c) { m_colours.link = c; Refresh(); }
    void SetHoverColor(const wxColour& c) { m_colours.hover = c; Refresh(); }
    void SetVisitedColor(const wxColour& c) { m_colours.visited = c; Refresh(); }
    void SetNotifyParent(bool notify) { m_notifyParent = notify; }
    void EnableTooltip(bool enable) { m_tooltipEnabled = enable; }
    // Reaches the tooltip only while it is enabled.
    void SetTooltipText(const wxString& text);
    wxString GetTooltipText() const;
    // Kept for callers that colour tooltips; the toolkit draws tooltips in the theme's colours.
    void SetTooltipTextColor(const wxColour& c) { m_tooltipText = c; }
    void SetTooltipBkColor(const wxColour& c) { m_tooltipBack = c; }

    // Opens the address in the user's browser (http and https only).
    static bool OpenURL(const wxString& url);

    bool IsHover() const { return m_hover; }
    bool IsVisited() const { return m_visited; }
    wxColour GetCurrentTextColour() const { return NsLink::LinkTextColour(m_colours, m_hover, m_visited); }

    // What a click does: notify the parent or open the address; then the link counts as visited.
    void OnClicked();
    void SetHover(bool hover);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    wxSize DoGetBestSize() const override;
    wxFont LinkFont() const;

    bool m_notifyParent = false;
    bool m_tooltipEnabled = false;
    bool m_hover = false;
    bool m_visited = false;
    wxString m_linkText;
    wxString m_url;
    NsLink::LinkColours m_colours;
    wxColour m_tooltipText;
    wxColour m_tooltipBack;
};
