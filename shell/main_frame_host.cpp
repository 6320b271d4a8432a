// What the main frame hosts for the summary controller, being their owner: when work runs, its questions, the
// status bar, the ribbon, the recent list and the clipboard; and the commands and drops it hands on to the
// controller.
#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "documents/wx/child_frame.h"
#include "documents/wx/document_windows.h"
#include "foundation/errors.h"
#include "foundation/strings.h"
#include "panes/pane_history.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/safe_point.h"
#include "platform/wx/window_message.h"
#include "platform/wx/wx_text.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/main_frame_drop.h"
#include "shell/pane_group.h"
#include "shell/status_bar_panes.h"

namespace {
const char kPlaceFile[] = "MainFrm";
}  // namespace

// ---- document windows and the loop ----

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

// ---- questions ----

bool CMainFrame::IsQuestionOpen() const
{
    return NsDlg::AnyModalDialogOpen();
}

void CMainFrame::EndQuestions()
{
    NsDlg::EndModalDialogs();
}

// ---- bars and lists ----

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
    if (CPaneHistory* history = m_panes->GetPaneHistory(); history != nullptr &&
                                                          m_panes->IsPaneVisible(QPane::ID_PANE_HISTORY))
        history->SetFocus();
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
