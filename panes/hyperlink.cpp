/*
 * Draws a line of underlined text as a window of its own and turns a left click on it into an
 * opened address or a message to the parent. Create binds the mouse and paint handlers, which
 * change the hover and visited flags and ask for a repaint. OnPaint derives font and colour afresh
 * from those flags, so a state change needs no more than a Refresh.
 */
#include "panes/hyperlink.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "platform/wx/browser.h"
#include "platform/wx/window_message.h"

namespace NsLink {

wxColour LinkTextColour(const LinkColours& colours, bool hover, bool visited)
{
    if (visited)
        return colours.visited;
    return hover ? colours.hover : colours.link;
}

}  // namespace NsLink

CMyHyperLink::CMyHyperLink(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                           const wxSize& size)
{
    Create(parent, id, text, pos, size);
}

bool CMyHyperLink::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                          const wxSize& size)
{
    if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxTRANSPARENT_WINDOW))
        return false;
    // An empty text keeps what SetLinkText stored before the window existed, so the text may be
    // set ahead of a two-step creation.
    if (!text.empty())
        m_linkText = text;
    SetLabel(m_linkText);
    SetCursor(wxCursor(wxCURSOR_HAND));
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    Bind(wxEVT_PAINT, &CMyHyperLink::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CMyHyperLink::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &CMyHyperLink::OnLeave, this);
    Bind(wxEVT_LEFT_UP, &CMyHyperLink::OnLeftUp, this);
    InvalidateBestSize();
    // A size given by the caller is kept; only a fully default one is replaced by the measured
    // text size.
    if (size == wxDefaultSize)
        SetInitialSize(DoGetBestSize());
    return true;
}

void CMyHyperLink::SetLinkText(const wxString& text)
{
    m_linkText = text;
    if (GetHandle() != nullptr) {
        SetLabel(text);
        InvalidateBestSize();
        Refresh();
    }
}

void CMyHyperLink::SetTooltipText(const wxString& text)
{
    // A text that arrives while tooltips are off or before creation is dropped, not kept for
    // later.
    if (!m_tooltipEnabled || GetHandle() == nullptr)
        return;
    SetToolTip(text);
}

wxString CMyHyperLink::GetTooltipText() const
{
    wxToolTip* tip = GetToolTip();
    return tip != nullptr ? tip->GetTip() : wxString();
}

bool CMyHyperLink::OpenURL(const wxString& url)
{
    return NsLink::OpenInBrowser(url);
}

void CMyHyperLink::OnClicked()
{
    if (m_notifyParent) {
        if (GetParent() != nullptr)
            NsMessage::SendMessage(GetParent(), QMsg::WM_HYPERLINKCLICKED, GetId(), 0);
    } else {
        OpenURL(m_url);
    }
    // The result of OpenURL is not looked at, so the link turns visited in both modes once
    // clicked.
    m_visited = true;
    Refresh();
}

void CMyHyperLink::SetHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    Refresh();
    // Paints at once instead of waiting for the next paint event.
    Update();
}

wxFont CMyHyperLink::LinkFont() const
{
    wxFont font = GetFont();
    font.SetUnderlined(true);
    return font;
}

void CMyHyperLink::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(LinkFont());
    dc.SetTextForeground(GetCurrentTextColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(m_linkText, 0, 0);
}

void CMyHyperLink::OnEnter(wxMouseEvent& event)
{
    SetHover(true);
    event.Skip();
}

void CMyHyperLink::OnLeave(wxMouseEvent& event)
{
    SetHover(false);
    event.Skip();
}

void CMyHyperLink::OnLeftUp(wxMouseEvent& event)
{
    // Letting the button go outside the link does not count as a click.
    if (GetClientRect().Contains(event.GetPosition()))
        OnClicked();
    event.Skip();
}

wxSize CMyHyperLink::DoGetBestSize() const
{
    wxClientDC dc(const_cast<CMyHyperLink*>(this));
    dc.SetFont(LinkFont());
    // A space stands in for an empty text, which keeps the height of one text line.
    wxSize size = dc.GetTextExtent(m_linkText.empty() ? wxString(" ") : m_linkText);
    return size;
}
