// The main frame's side of its document windows: the count of views, which document is active, the
// status texts that follow it, the tab marker of a modified summary and the focus command.
#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/wx/child_frame.h"
#include "foundation/errors.h"
#include "panes/pane_history.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/status_bar_panes.h"

void CMainFrame::BindViewMessages()
{
    Bind(EVT_QUILLET_MESSAGE, &CMainFrame::OnViewMessage, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFocusDocument(); }, QCmd::ID_FOCUS_DOCUMENT);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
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
    // The tab control tells the window that it became active before it tells the frame which window is
    // active: the active window is asked for once the change is over.
    CallAfter([this, historyView] { ReportViewActivated(historyView); });
}

void CMainFrame::ReportViewActivated(bool historyView)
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
    // The ribbon and the panes show what the active window shows: its summary, or none for a history entry.
    CSummary* summary = nullptr;
    if (CDocSummary* doc = child->GetSummaryDocument()) {
        summary = doc->GetSummary();
        if (summary == nullptr) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", "MainFrm");
            return 0;
        }
        SetStatusTexts(doc->IsModified() ? StatusNotSaved : StatusSaved);
        m_ui.AttachSummary(summary);
    } else if (CDocHistory* doc = child->GetHistoryDocument()) {
        SetStatusTexts(StatusHistory);
        if (doc->GetHistoryFile() != nullptr)
            m_ui.AttachHistory(doc->GetHistoryFile());
        else
            NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", "MainFrm");
    } else {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", "MainFrm");
        return 0;
    }
    AttachSummaryToPanes(summary);
    if (m_ribbon != nullptr)
        m_ribbon->Refresh();
    return 1;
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
    // No window is left: the ribbon shows no summary and the panes none.
    m_ui.Detach();
    AttachSummaryToPanes(nullptr);
    NsStatusBar::SetPaneText(GetStatusBar(), QCmd::ID_STATUS_READ_ONLY, wxString());
    NsStatusBar::SetPaneText(GetStatusBar(), QCmd::ID_STATUS_HISTORY, wxString());
    if (GetStatusBar() != nullptr)
        GetStatusBar()->Refresh();
    if (m_paneHistory != nullptr && IsPaneVisible(QPane::ID_PANE_HISTORY))
        m_paneHistory->SetFocus();
}

CDocSummary* CMainFrame::GetActiveSummaryDocument() const
{
    CChildFrame* child = GetActiveChildFrame();
    return child != nullptr ? child->GetSummaryDocument() : nullptr;
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    // Ctrl+Tab moves to the next document window while there is one.
    if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_CONTROL && m_childCount != 0) {
        ActivateNext();
        return;
    }
    event.Skip();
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
