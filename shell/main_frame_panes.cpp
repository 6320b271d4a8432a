// The main frame's panes: their tab group, their pairing with the ribbon's categories, the View
// category's pane commands and the history pane's grouping; and the frame's answers to a release of the
// server.
#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/aui/tabart.h>
#include <wx/dialog.h>
#include <wx/ribbon/bar.h>

#include "documents/doc_summary.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "panes/pane_concepts.h"
#include "panes/pane_history.h"
#include "panes/pane_images.h"
#include "panes/pane_named_entities.h"
#include "panes/pane_topics.h"
#include "platform/wx/window_message.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/ribbon_layout.h"

namespace {

// The history pane's view of the frame's history: the list's entries and the frame's operations on them.
class CFrameHistoryHost : public IHistoryPaneHost {
public:
    explicit CFrameHistoryHost(CMainFrame& frame) : m_frame(frame) {}
    void QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) override
    {
        m_frame.GetController().GetHistory().GetHistoryList().Query(filter, out);
    }
    CHistoryFile* FindHistoryEntry(int ident) override
    {
        return m_frame.GetController().GetHistory().GetHistoryList().FindByIdent(ident);
    }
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

// The pane group's tabs share the group's width: a tab whose whole name does not fit its share shows its
// icon alone (its name is its tip), so that every pane keeps a tab in sight and no name shows cut short.
class CPaneTabArt : public wxAuiGenericTabArt {
public:
    wxAuiTabArt* Clone() override { return new CPaneTabArt(*this); }
    void SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount, wxWindow* wnd) override
    {
        wxAuiGenericTabArt::SetSizingInfo(tabCtrlSize, tabCount, wnd);
        m_width = tabCtrlSize.GetWidth();
        m_count = static_cast<int>(tabCount);
    }
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                      int closeButtonState, int* xExtent) override
    {
        const wxString shown = ShowsName(dc, wnd, caption, bitmap, active, closeButtonState) ? caption : wxString();
        wxSize size = wxAuiGenericTabArt::GetTabSize(dc, wnd, shown, bitmap, active, closeButtonState, xExtent);
        if (m_count > 0 && size.GetWidth() > Share()) {
            size.SetWidth(Share());
            if (xExtent != nullptr)
                *xExtent = Share();
        }
        return size;
    }
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect, int closeButtonState,
                 wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override
    {
        wxAuiNotebookPage shown = page;
        if (!ShowsName(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState))
            shown.caption.clear();
        wxAuiGenericTabArt::DrawTab(dc, wnd, shown, inRect, closeButtonState, outTabRect, outButtonRect, xExtent);
    }

    // Whether the tab shows its name: the whole name fits its share (a tab without an icon always does).
    bool ShowsName(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                   int closeButtonState)
    {
        if (m_count <= 0 || !bitmap.IsOk() || caption.empty())
            return true;
        int extent = 0;
        return wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState, &extent).GetWidth() <=
               Share();
    }

private:
    int Share() { return std::max(kNarrowestTab, (m_width - GetIndentSize() - 2) / m_count); }

    static constexpr int kNarrowestTab = 36;
    int m_width = 0;
    int m_count = 0;
};

}  // namespace

bool CMainFrame::CreateDockingWindows()
{
    // One docked tab group holds the four panes, the topic pane's tab first and selected.
    m_paneGroup = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(255, 200),
                                    wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    m_paneGroup->SetArtProvider(new CPaneTabArt());
    m_paneTopics = new CPaneTopics(m_paneGroup);
    if (!AddPaneToGroup(m_paneTopics)) {
        GetLog()->Error("Failed to create Class View Topic window");
        return false;
    }
    m_paneConcepts = new CPaneConcepts(m_paneGroup);
    m_paneNamedEntities = new CPaneNamedEntities(m_paneGroup);
    m_paneHistory = new CPaneHistory(m_paneGroup);
    if (!AddPaneToGroup(m_paneConcepts) || !AddPaneToGroup(m_paneNamedEntities) || !AddPaneToGroup(m_paneHistory))
        return false;
    // The ribbon state's shown and present types, kept by address, and its plain-entity types.
    m_paneNamedEntities->SetTypeFlags(&m_ui.GetShownTypes(), &m_ui.GetPresentTypes(), &m_ui.GetPlainTypes());
    // A topic checked by hand turns automatic topic recognition off.
    m_paneTopics->SetAutoTopicHandler([this](bool automatic) { m_ui.SelectAutotopicRecognition(automatic); });
    m_historyPaneHost = std::make_unique<CFrameHistoryHost>(*this);
    m_paneHistory->SetHost(m_historyPaneHost.get());
    m_paneGroup->ChangeSelection(0);

    m_aui.AddPane(m_paneGroup, wxAuiPaneInfo()
                                   .Name("panes")
                                   .Caption(m_paneTopics->GetPaneTitle())
                                   .Left()
                                   .BestSize(255, 200)
                                   .CloseButton(true)
                                   .Floatable(true)
                                   .Dockable(true));
    m_paneGroup->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnChangeActiveTab, this);
    return true;
}

bool CMainFrame::AddPaneToGroup(CPaneAbstract* pane)
{
    if (pane == nullptr || pane->GetTree() == nullptr)
        return false;
    pane->SetMessageTarget(this);
    if (!m_paneGroup->AddPage(pane, pane->GetPaneTitle(), false, NsPaneImages::PaneIcon(pane->GetPaneId())))
        return false;
    // A tab too narrow for its name shows the icon alone: the name is its tip.
    m_paneGroup->SetPageToolTip(m_paneGroup->GetPageCount() - 1, pane->GetPaneTitle());
    m_panes.push_back(pane);
    return true;
}

wxWindow* CMainFrame::GetPane(int paneId) const
{
    for (CPaneAbstract* pane : m_panes) {
        if (pane->GetPaneId() == paneId)
            return pane;
    }
    return nullptr;
}

bool CMainFrame::IsPaneVisible(int paneId) const
{
    wxWindow* pane = GetPane(paneId);
    if (pane == nullptr || m_paneGroup == nullptr || m_paneGroup->GetPageIndex(pane) == wxNOT_FOUND)
        return false;
    return const_cast<wxAuiManager&>(m_aui).GetPane(m_paneGroup).IsShown();
}

void CMainFrame::ShowPane(int paneId, bool show, bool activate)
{
    wxWindow* pane = GetPane(paneId);
    if (pane == nullptr || m_paneGroup == nullptr)
        return;
    // The frame's own changes of the group are no choice of the user's.
    m_changingPanes = true;
    wxAuiPaneInfo& group = m_aui.GetPane(m_paneGroup);
    const int index = m_paneGroup->GetPageIndex(pane);
    if (show) {
        if (index == wxNOT_FOUND) {
            // Back at its place among the tabs that are there.
            std::size_t position = 0;
            for (CPaneAbstract* other : m_panes) {
                if (other == pane)
                    break;
                if (m_paneGroup->GetPageIndex(other) != wxNOT_FOUND)
                    ++position;
            }
            auto* abstract = static_cast<CPaneAbstract*>(pane);
            m_paneGroup->InsertPage(position, pane, abstract->GetPaneTitle(), false,
                                    NsPaneImages::PaneIcon(abstract->GetPaneId()));
        }
        if (activate)
            m_paneGroup->ChangeSelection(static_cast<std::size_t>(m_paneGroup->GetPageIndex(pane)));
        if (!group.IsShown())
            group.Show();
    } else if (index != wxNOT_FOUND) {
        m_paneGroup->RemovePage(static_cast<std::size_t>(index));
        pane->Hide();
        if (m_paneGroup->GetPageCount() == 0)
            group.Hide();
    }
    UpdatePaneGroupCaption();
    m_aui.Update();
    m_changingPanes = false;
}

void CMainFrame::UpdatePaneGroupCaption()
{
    if (m_paneGroup == nullptr)
        return;
    const int selection = m_paneGroup->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    if (auto* pane = dynamic_cast<CPaneAbstract*>(m_paneGroup->GetPage(static_cast<std::size_t>(selection))))
        m_aui.GetPane(m_paneGroup).Caption(pane->GetPaneTitle());
}

void CMainFrame::OnChangeActiveTab(wxAuiNotebookEvent& event)
{
    event.Skip();
    UpdatePaneGroupCaption();
    m_aui.Update();
    if (m_changingPanes || m_paneGroup == nullptr || event.GetSelection() == wxNOT_FOUND)
        return;
    // The user chose the tab: the pane's category, handled at once.
    auto* pane = dynamic_cast<CPaneAbstract*>(m_paneGroup->GetPage(static_cast<std::size_t>(event.GetSelection())));
    if (pane != nullptr)
        OnActivatePaneCategory(pane->GetPaneId(), false);
}

void CMainFrame::SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone)
{
    if (m_paneHistory == nullptr)
        return;
    if (!m_controller->GetHistory().IsHistoryLoaded()) {
        m_pendingHistoryMode = HistoryMode{mode, filter, reportNone};
        return;
    }
    if (!m_paneHistory->SetMode(mode, filter) && reportNone)
        ShowAlert("No summaries found.", 0);
}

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

int CMainFrame::OnActivatePaneCategory(int paneId, bool force)
{
    if (m_ribbonLayout == nullptr || m_ribbon == nullptr)
        return 0;
    if (!force && !m_ribbon->ArePanelsShown())
        return 0;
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
    if (category == NsRibbon::Category::View)
        return;
    // The category's pane is shown and its tab selected.
    ShowPane(PaneOfCategory(static_cast<int>(category)), true, true);
}

int CMainFrame::OnServerRelease()
{
    NsGlobal::Assert(false, __LINE__, "CMainFrame::OnServerRelease", "MainFrm");
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog != nullptr && dialog->IsModal() && dialog->GetParent() == this) {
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
    if (!userName.empty() && !password.empty())
        return true;
    if (!AskUserCredentials(userName, password))
        return false;
    m_config->SetString("user_name", userName);
    m_config->SetString("user_pwd", password);  // the store keeps it protected for this user
    return true;
}
