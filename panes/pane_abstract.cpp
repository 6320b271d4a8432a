/*
 * Gives panes a common wxPanel base that can hold a tree, keeps it fitted to the client area and
 * draws a one-pixel frame around it. The constructor binds the events, but the tree exists only
 * after CreateTree, so the layout, paint and focus code tests m_tree first. Incoming messages are
 * handed on to OnPaneMessage, and a click can ask the frame to activate the pane's category.
 */
#include "panes/pane_abstract.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "platform/wx/accessible.h"
#include "platform/wx/window_message.h"
#include "res/window_messages.h"

CPaneAbstract::CPaneAbstract(wxWindow* parent, int paneId, const wxString& title, bool framed, bool activatesCategory)
    : wxPanel(parent, paneId, wxDefaultPosition, wxSize(255, 200), wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_paneId(paneId),
      m_title(title),
      m_framed(framed),
      m_activatesCategory(activatesCategory)
{
    SetName(title);
    NsAccessible::Name(this, title);
    Bind(EVT_QUILLET_MESSAGE, &CPaneAbstract::OnMessage, this);
    Bind(wxEVT_LEFT_DOWN, &CPaneAbstract::OnLeftDown, this);
    Bind(wxEVT_PAINT, &CPaneAbstract::OnPaint, this);
    Bind(wxEVT_SIZE, &CPaneAbstract::OnSize, this);
    Bind(wxEVT_SET_FOCUS, &CPaneAbstract::OnSetFocus, this);
}

CTreeCtrlFX* CPaneAbstract::CreateTree(wxWindowID id)
{
    // The pane is the tree's parent window, so wxWidgets destroys the tree together with the pane.
    m_tree = new CTreeCtrlFX(this, id);
    // Screen readers name the tree after its pane.
    m_tree->SetName(m_title);
    NsAccessible::Name(m_tree, m_title);
    NsAccessible::NameScrollBars(m_tree);
    m_tree->EnableCheckBoxes(1);
    // A click on the tree is a click in the pane: it is seen here before the tree handles it.
    m_tree->Bind(wxEVT_LEFT_DOWN, &CPaneAbstract::OnLeftDown, this);
    // Called while a pane is being made: no override of AdjustLayout may run yet.
    m_tree->SetSize(GetTreeRect());
    return m_tree;
}

bool CPaneAbstract::PostToFrame(unsigned message, std::intptr_t wParam, std::intptr_t lParam)
{
    return NsMessage::PostMessage(m_target, message, wParam, lParam);
}

wxRect CPaneAbstract::GetTreeRect() const
{
    wxRect rect(wxPoint(0, 0), GetClientSize());
    // Leaves one pixel free on each side for the frame that OnPaint draws: a client area of 255 by
    // 200 gives a tree of 253 by 198 at (1, 1).
    if (m_framed)
        rect.Deflate(1);
    return rect;
}

void CPaneAbstract::AdjustLayout()
{
    if (m_tree != nullptr)
        m_tree->SetSize(GetTreeRect());
    Refresh();
}

void CPaneAbstract::OnMessage(QuilletMessageEvent& event)
{
    OnPaneMessage(event);
}

void CPaneAbstract::OnLeftDown(wxMouseEvent& event)
{
    if (m_activatesCategory)
        PostToFrame(QMsg::WM_ACTIVATEPANECATEGORY, m_paneId, 0);
    // Without Skip the click would end here and the tree would not get it.
    event.Skip();
}

void CPaneAbstract::OnPaint(wxPaintEvent&)
{
    // Created before the early return because a wxWidgets paint handler must make a wxPaintDC even
    // when it draws nothing; otherwise some platforms keep sending paint events.
    wxPaintDC dc(this);
    if (!m_framed || m_tree == nullptr || !m_tree->IsShown())
        return;
    wxRect rect = m_tree->GetRect();
    rect.Inflate(1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    // The transparent brush limits DrawRectangle to the outline, so the inside is not filled.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void CPaneAbstract::OnSize(wxSizeEvent& event)
{
    AdjustLayout();
    event.Skip();
}

void CPaneAbstract::OnSetFocus(wxFocusEvent& event)
{
    if (m_tree != nullptr && m_tree->IsShown())
        m_tree->SetFocus();
    else
        event.Skip();
}
