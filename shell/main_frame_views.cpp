// The main frame's side of its document windows: the count of views, which document is active, the
// status texts that follow it, the tab marker of a modified summary and the focus command.
#include <wx/aui/auibook.h>
#include <wx/statusbr.h>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/wx/child_frame.h"
#include "foundation/errors.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/status_bar_panes.h"

void CMainFrame::BindViewMessages()
{
    Bind(EVT_QUILLET_MESSAGE, &CMainFrame::OnViewMessage, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFocusDocument(); }, QCmd::ID_FOCUS_DOCUMENT);
}

void CMainFrame::OnViewMessage(QuilletMessageEvent& event)
{
    switch (event.GetMessage()) {
    case QMsg::WM_MDIDESTROY:
        OnMDIDestroy();
        event.SetResult(1);
        break;
    case QMsg::WM_VIEWACTIVATED:
        event.SetResult(OnViewActivate2());
        break;
    case QMsg::WM_SUMMARYMODIFIED:
        event.SetResult(OnSummaryModified());
        break;
    default:
        event.Skip();
        break;
    }
}

CChildFrame* CMainFrame::GetActiveChildFrame() const
{
    return dynamic_cast<CChildFrame*>(GetActiveChild());
}

CDocumentBase* CMainFrame::GetActiveChildDocument() const
{
    CChildFrame* child = GetActiveChildFrame();
    return child != nullptr ? child->GetDocument() : nullptr;
}

void CMainFrame::OnViewActivate(bool historyView)
{
    const CChildFrame* child = GetActiveChildFrame();
    if (child == nullptr || child->GetDocument() == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate", "MainFrm");
        return;
    }
    if (m_firstActivation) {
        m_firstActivation = false;
        NsGlobal::Assert(m_childCount == 1, __LINE__, "CMainFrame::OnViewActivate", "MainFrm");
    } else if (child->GetSerial() == m_lastActivated) {
        return;
    }
    m_lastActivated = child->GetSerial();
    NsMessage::PostMessage(this, QMsg::WM_VIEWACTIVATED, historyView ? 1 : 0);
}

int CMainFrame::OnViewActivate2()
{
    CChildFrame* child = GetActiveChildFrame();
    if (child == nullptr || child->GetDocument() == nullptr)
        return 0;
    if (CDocSummary* doc = child->GetSummaryDocument()) {
        if (doc->GetSummary() == nullptr) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", "MainFrm");
            return 0;
        }
        SetStatusTexts(doc->IsModified() ? StatusNotSaved : StatusSaved);
        return 1;
    }
    if (CDocHistory* doc = child->GetHistoryDocument()) {
        NsGlobal::Assert(doc->GetHistoryFile(), __LINE__, "CMainFrame::OnViewActivate2", "MainFrm");
        SetStatusTexts(StatusHistory);
        return 1;
    }
    NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", "MainFrm");
    return 0;
}

int CMainFrame::OnSummaryModified()
{
    CChildFrame* child = GetActiveChildFrame();
    // Every tab repaints: the marker belongs to whichever window changed, active or not.
    if (wxAuiNotebook* book = GetNotebook())
        book->Refresh();
    if (child == nullptr)
        return 0;
    CDocSummary* doc = child->GetSummaryDocument();
    if (doc == nullptr || doc->GetSummary() == nullptr)
        return 0;
    SetStatusTexts(doc->IsModified() ? StatusNotSaved : StatusSaved);
    return 1;
}

void CMainFrame::SetStatusTexts(int state)
{
    wxStatusBar* status = GetStatusBar();
    NsStatusBar::SetPaneText(status, QCmd::ID_STATUS_READ_ONLY, state == StatusHistory ? "Read-only" : "Editable");
    const wchar_t* history = L"";
    switch (state) {
    case StatusSaved:
        history = L"Saved in History";
        break;
    case StatusNotSaved:
        history = L"Not Saved in History";
        break;
    case StatusHistory:
        history = L"History";
        break;
    default:
        break;
    }
    NsStatusBar::SetPaneText(status, QCmd::ID_STATUS_HISTORY, history);
}

void CMainFrame::OnMDIDestroy()
{
    const int before = m_childCount;
    if (m_childCount > 0)
        --m_childCount;
    if (before == 1)
        ResetUI();
}

void CMainFrame::ResetUI()
{
    m_firstActivation = true;
    m_lastActivated = 0;
    NsStatusBar::SetPaneText(GetStatusBar(), QCmd::ID_STATUS_READ_ONLY, wxString());
    NsStatusBar::SetPaneText(GetStatusBar(), QCmd::ID_STATUS_HISTORY, wxString());
}

bool CMainFrame::IsTabDocumentModified(wxWindow* page) const
{
    const auto* child = dynamic_cast<const CChildFrame*>(page);
    return child != nullptr && child->IsDocumentModified();
}

void CMainFrame::OnFocusDocument()
{
    CChildFrame* child = GetActiveChildFrame();
    if (child != nullptr && child->GetView() != nullptr)
        NsMessage::PostMessage(child->GetView(), QMsg::WM_FOCUSDOCUMENT);
}
