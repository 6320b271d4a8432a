#include "shell/pane_group.h"

#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/aui/tabart.h>

#include "foundation/log.h"
#include "panes/pane_concepts.h"
#include "panes/pane_history.h"
#include "panes/pane_images.h"
#include "panes/pane_named_entities.h"
#include "panes/pane_topics.h"
#include "res/command_ids.h"
#include "shell/logic/main_frame_ui.h"

namespace {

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

CPaneGroup::CPaneGroup(wxWindow* frame, wxAuiManager& aui) : m_frame(frame), m_aui(aui) {}

bool CPaneGroup::Create(MainFrameUI& ui, IHistoryPaneHost* history)
{
    // One docked tab group holds the four panes, the topic pane's tab first and selected.
    m_group = new wxAuiNotebook(m_frame, wxID_ANY, wxDefaultPosition, wxSize(255, 200),
                                wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    m_group->SetArtProvider(new CPaneTabArt());
    m_topics = new CPaneTopics(m_group);
    if (!AddPane(m_topics)) {
        GetLog()->Error("Failed to create Class View Topic window");
        return false;
    }
    m_concepts = new CPaneConcepts(m_group);
    m_namedEntities = new CPaneNamedEntities(m_group);
    m_history = new CPaneHistory(m_group);
    if (!AddPane(m_concepts) || !AddPane(m_namedEntities) || !AddPane(m_history))
        return false;
    // The ribbon state's shown and present types, kept by address, and its plain-entity types.
    m_namedEntities->SetTypeFlags(&ui.GetShownTypes(), &ui.GetPresentTypes(), &ui.GetPlainTypes());
    // A topic checked by hand turns automatic topic recognition off.
    m_topics->SetAutoTopicHandler([&ui](bool automatic) { ui.SelectAutotopicRecognition(automatic); });
    m_history->SetHost(history);
    m_group->ChangeSelection(0);

    m_aui.AddPane(m_group, wxAuiPaneInfo()
                               .Name("panes")
                               .Caption(m_topics->GetPaneTitle())
                               .Left()
                               .BestSize(255, 200)
                               .CloseButton(true)
                               .Floatable(true)
                               .Dockable(true));
    return true;
}

bool CPaneGroup::AddPane(CPaneAbstract* pane)
{
    if (pane == nullptr || pane->GetTree() == nullptr)
        return false;
    pane->SetMessageTarget(m_frame);
    if (!m_group->AddPage(pane, pane->GetPaneTitle(), false, NsPaneImages::PaneIcon(pane->GetPaneId())))
        return false;
    // A tab too narrow for its name shows the icon alone: the name is its tip.
    m_group->SetPageToolTip(m_group->GetPageCount() - 1, pane->GetPaneTitle());
    m_panes.push_back(pane);
    return true;
}

wxWindow* CPaneGroup::GetPane(int paneId) const
{
    for (CPaneAbstract* pane : m_panes) {
        if (pane->GetPaneId() == paneId)
            return pane;
    }
    return nullptr;
}

bool CPaneGroup::IsPaneVisible(int paneId) const
{
    wxWindow* pane = GetPane(paneId);
    if (pane == nullptr || m_group == nullptr || m_group->GetPageIndex(pane) == wxNOT_FOUND)
        return false;
    return m_aui.GetPane(m_group).IsShown();
}

void CPaneGroup::ShowPane(int paneId, bool show, bool activate)
{
    wxWindow* pane = GetPane(paneId);
    if (pane == nullptr || m_group == nullptr)
        return;
    // The program's own changes of the group are no choice of the user's.
    m_changing = true;
    wxAuiPaneInfo& group = m_aui.GetPane(m_group);
    const int index = m_group->GetPageIndex(pane);
    if (show) {
        if (index == wxNOT_FOUND) {
            // Back at its place among the tabs that are there.
            std::size_t position = 0;
            for (CPaneAbstract* other : m_panes) {
                if (other == pane)
                    break;
                if (m_group->GetPageIndex(other) != wxNOT_FOUND)
                    ++position;
            }
            auto* abstract = static_cast<CPaneAbstract*>(pane);
            m_group->InsertPage(position, pane, abstract->GetPaneTitle(), false,
                                NsPaneImages::PaneIcon(abstract->GetPaneId()));
        }
        if (activate)
            m_group->ChangeSelection(static_cast<std::size_t>(m_group->GetPageIndex(pane)));
        if (!group.IsShown())
            group.Show();
    } else if (index != wxNOT_FOUND) {
        m_group->RemovePage(static_cast<std::size_t>(index));
        pane->Hide();
        if (m_group->GetPageCount() == 0)
            group.Hide();
    }
    UpdateCaption();
    m_aui.Update();
    m_changing = false;
}

void CPaneGroup::UpdateCaption()
{
    if (m_group == nullptr)
        return;
    const int selection = m_group->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    if (auto* pane = dynamic_cast<CPaneAbstract*>(m_group->GetPage(static_cast<std::size_t>(selection))))
        m_aui.GetPane(m_group).Caption(pane->GetPaneTitle());
}

// ---- what the summary controller asks ----

void CPaneGroup::ShowInPanes(CSummary* summary)
{
    RefillConceptPane(summary);
    RefillNamedEntityPane(summary);
}

void CPaneGroup::RefillConceptPane(CSummary* summary)
{
    if (m_concepts != nullptr)
        m_concepts->AttachSummary(summary, true);
}

void CPaneGroup::RefillNamedEntityPane(CSummary* summary)
{
    if (m_namedEntities != nullptr)
        m_namedEntities->AttachSummary(summary);
}

void CPaneGroup::UpdateNamedEntityTypeFilter()
{
    if (m_namedEntities != nullptr)
        m_namedEntities->UpdateTypeFilter();
}

void CPaneGroup::ShowNewHistoryEntry(CHistoryFile* entry)
{
    if (m_history != nullptr)
        m_history->OnFileNew(entry);
}

void CPaneGroup::ShowUpdatedHistoryEntry(CHistoryFile* entry)
{
    if (m_history != nullptr)
        m_history->OnFileUpdate(entry);
}

// ---- the View and History categories' commands ----

void CPaneGroup::TogglePane(int paneId)
{
    ShowPane(paneId, !IsPaneVisible(paneId), true);
}

void CPaneGroup::CheckAllHistory(bool check)
{
    if (m_history == nullptr)
        return;
    if (check)
        m_history->CheckAll();
    else
        m_history->UncheckAll();
}

void CPaneGroup::DeleteCheckedHistory()
{
    // The pane asks first, then deletes through the history host, which writes the history.
    if (m_history != nullptr)
        m_history->DeleteCheckedFiles();
}
