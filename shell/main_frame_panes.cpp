// The main frame's side of its panes: their group's creation with the history pane's host, their pairing
// with the ribbon's categories and the history pane's grouping; and the frame's answers to a release of the
// server and its credentials.
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/ribbon/bar.h>

#include "documents/doc_summary.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "panes/pane_abstract.h"
#include "panes/pane_history.h"
#include "platform/wx/window_message.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/pane_group.h"
#include "shell/ribbon_layout.h"

namespace {

// The history pane's view of the frame's history: the list's entries and the frame's operations on them.
class CFrameHistoryHost : public IHistoryPaneHost {
public:
    // The frame keeps this host in m_historyPaneHost, so the reference stays good as long as the
    // host lives.
    explicit CFrameHistoryHost(CMainFrame& frame) : m_frame(frame) {}
    void QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) override
    {
        m_frame.GetController().GetHistory().GetHistoryList().Query(filter, out);
    }
    CHistoryFile* FindHistoryEntry(int ident) override
    {
        return m_frame.GetController().GetHistory().GetHistoryList().FindByIdent(ident);
    }
    // Deleting, renaming and opening go through the frame's own operations, while the two lookups
    // above read the list directly.
    bool DeleteHistoryEntries(const std::vector<CHistoryFile*>& entries, const CHistoryList::ReleaseEntries& release) override
    {
        return m_frame.HistoryDocDelete(entries, release);
    }
    bool RenameHistoryEntry(CHistoryFile* entry, const std::wstring& title) override
    {
        return m_frame.HistoryDocRename(entry, title);
    }
    void OpenHistoryEntry(CHistoryFile* entry) override { m_frame.HistoryDocOpen(entry); }

private:
    CMainFrame& m_frame;
};

}  // namespace

bool CMainFrame::CreateDockingWindows()
{
    // The host is made first and kept in a member, because the pane group gets only a raw pointer
    // to it.
    m_historyPaneHost = std::make_unique<CFrameHistoryHost>(*this);
    if (!m_panes->Create(m_ui, m_historyPaneHost.get()))
        return false;
    // The notebook is fetched only after Create has succeeded; tab changes made during Create do
    // not reach the handler.
    m_panes->GetNotebook()->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnChangeActiveTab, this);
    return true;
}

void CMainFrame::OnChangeActiveTab(wxAuiNotebookEvent& event)
{
    event.Skip();
    m_panes->UpdateCaption();
    m_aui.Update();
    // Changes the pane group makes itself stop here, so only a tab the user chose moves the
    // ribbon. Without the second test, wxNOT_FOUND (-1) would become a huge page index in the cast
    // below.
    if (m_panes->IsChanging() || event.GetSelection() == wxNOT_FOUND)
        return;
    // The user chose the tab: the pane's category, handled at once.
    wxWindow* page = m_panes->GetNotebook()->GetPage(static_cast<std::size_t>(event.GetSelection()));
    auto* pane = dynamic_cast<CPaneAbstract*>(page);
    // Not forced: while the ribbon's panels are hidden, its category stays as it is.
    if (pane != nullptr)
        OnActivatePaneCategory(pane->GetPaneId(), false);
}

void CMainFrame::SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone)
{
    CPaneHistory* history = m_panes->GetPaneHistory();
    if (history == nullptr)
        return;
    // Until the history is loaded the request is only kept, and OnHistoryInit makes it again after
    // the read. There is one slot, so a later request replaces an earlier one.
    if (!m_controller->GetHistory().IsHistoryLoaded()) {
        m_pendingHistoryMode = HistoryMode{mode, filter, reportNone};
        return;
    }
    if (!history->SetMode(mode, filter) && reportNone)
        ShowAlert("No summaries found.", 0);
}

// The counterpart of the mapping in OnActivatePaneCategory. Categories without a case, Summary
// among them, give the topics pane.
int CMainFrame::PaneOfCategory(int category)
{
    switch (static_cast<NsRibbon::Category>(category)) {
    case NsRibbon::Category::Concepts:
        return QPane::ID_PANE_CONCEPTS;
    case NsRibbon::Category::NamedEntities:
        return QPane::ID_PANE_NAMED_ENTITIES;
    case NsRibbon::Category::History:
        return QPane::ID_PANE_HISTORY;
    default:
        return QPane::ID_PANE_TOPICS;
    }
}

// Returns 1 when the category was set, 0 when there is no ribbon or its panels are hidden and
// force is false.
int CMainFrame::OnActivatePaneCategory(int paneId, bool force)
{
    if (m_ribbonLayout == nullptr || m_ribbon == nullptr)
        return 0;
    if (!force && !m_ribbon->ArePanelsShown())
        return 0;
    // A pane that matches none of the tests below, such as the topics pane, keeps Summary.
    NsRibbon::Category category = NsRibbon::Category::Summary;
    if (paneId == QPane::ID_PANE_HISTORY)
        category = NsRibbon::Category::History;
    else if (paneId == QPane::ID_PANE_CONCEPTS)
        category = NsRibbon::Category::Concepts;
    else if (paneId == QPane::ID_PANE_NAMED_ENTITIES)
        category = NsRibbon::Category::NamedEntities;
    m_ribbonLayout->SetActiveCategory(category);
    return 1;
}

void CMainFrame::OnChangeRibbonCategory(wxCommandEvent& event)
{
    event.Skip();
    if (m_ribbonLayout == nullptr)
        return;
    const NsRibbon::Category category = m_ribbonLayout->GetActiveCategory();
    // View has no pane of its own; without this return PaneOfCategory would fall to its default
    // and bring up the topics pane.
    if (category == NsRibbon::Category::View)
        return;
    // The category's pane is shown and its tab selected.
    m_panes->ShowPane(PaneOfCategory(static_cast<int>(category)), true, true);
}

// Returns 0 when a modal dialog of the frame holds up the release, 1 when the frame was asked to
// close.
int CMainFrame::OnServerRelease()
{
    NsGlobal::Assert(false, __LINE__, "CMainFrame::OnServerRelease", "MainFrm");
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        // Only dialogs whose direct parent is the frame count; a modal dialog opened over another
        // window does not stop the close.
        if (dialog != nullptr && dialog->IsModal() && dialog->GetParent() == this) {
            // The frame comes forward first and the dialog after it, so that the dialog ends up on
            // top with the focus.
            BringToFront();
            dialog->Raise();
            dialog->SetFocus();
            return 0;
        }
    }
    Close(false);
    return 1;
}

bool CMainFrame::GetUserCredentials(std::string& userName, std::string& password)
{
    if (m_config == nullptr)
        return false;
    m_config->GetString("user_name", userName);
    m_config->GetString("user_pwd", password);
    // Both must be stored: a name without a password still leads to the question, which gets the
    // name already found.
    if (!userName.empty() && !password.empty())
        return true;
    // When the question is not answered nothing is stored, and the caller should use the two
    // strings only on true.
    if (!AskUserCredentials(userName, password))
        return false;
    // Stored now, so that the next call returns above without asking.
    m_config->SetString("user_name", userName);
    m_config->SetString("user_pwd", password);  // the store keeps it protected for this user
    return true;
}
