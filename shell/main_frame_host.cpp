// The main frame as the summary controller's host: the document windows it makes and closes, the progress
// dialog and the worker that runs each exchange with the service, the panes, the status bar and the recent
// list it keeps for the controller, and the commands it hands on to it.
#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/wx/child_frame.h"
#include "documents/wx/document_windows.h"
#include "foundation/errors.h"
#include "foundation/strings.h"
#include "panes/pane_concepts.h"
#include "panes/pane_history.h"
#include "panes/pane_named_entities.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/close_request_watch.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/safe_point.h"
#include "platform/wx/window_message.h"
#include "platform/wx/wx_text.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/dlg_progress.h"
#include "shell/main_frame.h"
#include "shell/main_frame_drop.h"
#include "shell/request_runner.h"
#include "shell/status_bar_panes.h"

namespace {
const char kPlaceFile[] = "MainFrm";
}  // namespace

// ---- document windows ----

bool CMainFrame::OpenWindow(CDocSummary& doc)
{
    return m_windows->OpenSummaryWindow(doc) != nullptr;
}

bool CMainFrame::OpenWindow(CDocHistory& doc)
{
    return m_windows->OpenHistoryWindow(doc) != nullptr;
}

void CMainFrame::ActivateWindow(const CDocumentBase& doc)
{
    m_windows->ActivateWindow(doc);
}

void CMainFrame::CloseWindow(const CDocumentBase& doc)
{
    m_windows->CloseWindow(doc);
}

void CMainFrame::RefreshWindowTabs()
{
    if (wxAuiNotebook* book = GetNotebook())
        book->Refresh();
}

CChildFrame* CMainFrame::GetActiveChildFrame() const
{
    CDocumentBase* doc = m_controller->GetWindows().GetActiveDocument();
    return doc != nullptr ? m_windows->FindWindow(*doc) : nullptr;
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

void CMainFrame::Post(std::function<void()> work)
{
    CallAfter(std::move(work));
}

void CMainFrame::RunWhenSafe(std::function<void()> work)
{
    wxWeakRef<CMainFrame> weak(this);
    NsSafePoint::RunWhenSafe([weak, work = std::move(work)] {
        if (weak.get() != nullptr)
            work();
    });
}

bool CMainFrame::IsNested() const
{
    return !NsSafePoint::IsOutermost();
}

// ---- requests ----

void CMainFrame::ShowProgress(bool show)
{
    if (show) {
        if (m_progressDlg != nullptr) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::ProgressDlgShow", kPlaceFile);
            return;
        }
        auto* dlg = new CProgressDlg(nullptr);
        if (!dlg->Create(this)) {
            dlg->Destroy();
            return;
        }
        // Its Cancel button, Esc and the desktop's close stop the request; the road then ends as cancelled.
        dlg->SetCancelHandler([this] { m_controller->GetRoads().CancelRequest(); });
        m_progressDlg = dlg;
        m_progressDlg->CentreOnParent();
        m_progressDlg->Show();
        m_progressDlg->Update();
        return;
    }
    if (m_progressDlg == nullptr)
        return;
    m_progressDlg->Hide();
    m_progressDlg->Destroy();
    m_progressDlg = nullptr;
}

void CMainFrame::ShowBusy(bool busy)
{
    if (busy)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}

int CMainFrame::RunExchange(SummarizeJob&& job, std::string& reply, std::wstring& err)
{
    if (!m_runner)
        m_runner = std::make_unique<CRequestRunner>();
    // The worker gets the job, moved (the document is not copied), and nothing else of the frame.
    auto shared = std::make_shared<const SummarizeJob>(std::move(job));
    // The frame takes no input meanwhile, but the desktop's close still reaches it: the request stops and the
    // exit questions follow once it has.
    CCloseRequestWatch closeWatch(this, [this] { CloseMainWindow(); });
    return m_runner->Run(
        [shared](const std::atomic<bool>* cancel, std::string& out, std::wstring& text) {
            return NsSummarize::RunExchange(*shared, cancel, out, text);
        },
        m_progressDlg, reply, err);
}

void CMainFrame::CancelExchange()
{
    if (m_runner)
        m_runner->Cancel();
}

bool CMainFrame::IsQuestionOpen() const
{
    return NsDlg::AnyModalDialogOpen();
}

void CMainFrame::EndQuestions()
{
    NsDlg::EndModalDialogs();
}

// ---- panes, bars and lists ----

void CMainFrame::ShowInPanes(CSummary* summary)
{
    if (m_paneConcepts != nullptr)
        m_paneConcepts->AttachSummary(summary, true);
    if (m_paneNamedEntities != nullptr)
        m_paneNamedEntities->AttachSummary(summary);
}

void CMainFrame::RefillConceptPane(CSummary* summary)
{
    if (m_paneConcepts != nullptr)
        m_paneConcepts->AttachSummary(summary, true);
}

void CMainFrame::RefillNamedEntityPane(CSummary* summary)
{
    if (m_paneNamedEntities != nullptr)
        m_paneNamedEntities->AttachSummary(summary);
}

void CMainFrame::UpdateNamedEntityTypeFilter()
{
    if (m_paneNamedEntities != nullptr)
        m_paneNamedEntities->UpdateTypeFilter();
}

void CMainFrame::ShowNewHistoryEntry(CHistoryFile* entry)
{
    if (m_paneHistory != nullptr)
        m_paneHistory->OnFileNew(entry);
}

void CMainFrame::ShowUpdatedHistoryEntry(CHistoryFile* entry)
{
    if (m_paneHistory != nullptr)
        m_paneHistory->OnFileUpdate(entry);
}

void CMainFrame::SetStatus(SummaryStatus status)
{
    wxStatusBar* bar = GetStatusBar();
    const wchar_t* readOnly = L"Editable";
    const wchar_t* history = L"";
    switch (status) {
    case SummaryStatus::Saved:
        history = L"Saved in History";
        break;
    case SummaryStatus::NotSaved:
        history = L"Not Saved in History";
        break;
    case SummaryStatus::History:
        readOnly = L"Read-only";
        history = L"History";
        break;
    case SummaryStatus::None:
        readOnly = L"";
        break;
    }
    NsStatusBar::SetPaneText(bar, QCmd::ID_STATUS_READ_ONLY, readOnly);
    NsStatusBar::SetPaneText(bar, QCmd::ID_STATUS_HISTORY, history);
    if (status != SummaryStatus::None)
        return;
    // No window is left.
    if (bar != nullptr)
        bar->Refresh();
    if (m_paneHistory != nullptr && IsPaneVisible(QPane::ID_PANE_HISTORY))
        m_paneHistory->SetFocus();
}

void CMainFrame::RepaintRibbon()
{
    if (m_ribbon != nullptr)
        m_ribbon->Refresh();
}

void CMainFrame::AddRecentFile(const std::wstring& path)
{
    // The list keeps the path with every byte of its name; it is shown readably, and opened by those bytes.
    if (m_profile != nullptr)
        m_profile->AddToRecentFileList(wxString(path));
}

void CMainFrame::RemoveRecentFile(const std::wstring& path)
{
    if (m_profile != nullptr)
        m_profile->RemoveFromRecentFileList(wxString(path));
}

bool CMainFrame::GetClipboardText(std::wstring& text)
{
    wxString clip;
    wxString err;
    if (NsGlobal::GetClipboardText(clip, err) != 0)
        return false;
    text = NsWxText::ToWide(clip);
    return true;
}

bool CMainFrame::HandOverDrop(const std::string& format, const std::string& bytes)
{
    return ::HandOverDrop(this, format, bytes.data(), bytes.size());
}

void CMainFrame::OnDropFiles(const std::vector<std::wstring>& files)
{
    m_controller->GetRoads().OnSource(SummarySource::DroppedFiles(files));
}

// ---- keys ----

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    // Ctrl+Tab moves to the next document window while there is one.
    if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_CONTROL && GetChildCount() != 0) {
        ActivateNext();
        return;
    }
    event.Skip();
}
