// The main frame's side of the ribbon's folding. The ribbon folds and unfolds itself (its arrow, a double
// click on a tab, a tab clicked while folded, the focus leaving an opened category); the frame follows: the
// docking manager gives the folded ribbon only its tab row, and a category opened from the folded ribbon is
// laid over the window below instead of pushing it down.
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>

#include "shell/main_frame.h"

namespace {

// The height of the ribbon's tab row: where its pages begin.
int TabRowHeight(wxRibbonBar* ribbon)
{
    wxRibbonPage* page = ribbon->GetPageCount() > 0 ? ribbon->GetPage(ribbon->GetActivePage()) : nullptr;
    return page != nullptr && page->GetPosition().y > 0 ? page->GetPosition().y : ribbon->GetBestSize().y;
}

}  // namespace

void CMainFrame::SetUpRibbonFolding()
{
    if (m_ribbon == nullptr)
        return;
    m_ribbonFold = m_ribbon->GetDisplayMode();
    // The ribbon tells nothing when it folds or opens: its state is looked at when the program is idle.
    m_ribbon->Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        FollowRibbonFold();
    });
    // A command chosen in a category opened over the window closes the category again.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        event.Skip();
        if (m_ribbon != nullptr && event.GetEventObject() == m_ribbon
            && m_ribbon->GetDisplayMode() == wxRIBBON_BAR_EXPANDED)
            m_ribbon->HidePanels();
    });
}

void CMainFrame::FollowRibbonFold()
{
    if (m_ribbon == nullptr)
        return;
    const wxRibbonDisplayMode mode = m_ribbon->GetDisplayMode();
    const int full = m_ribbon->ArePanelsShown() ? m_ribbon->GetBestSize().y : 0;
    if (mode == m_ribbonFold) {
        // The docking manager lays the ribbon out again now and then: an opened category stays over the window.
        if (mode == wxRIBBON_BAR_EXPANDED && m_ribbon->GetSize().y < full) {
            m_ribbon->SetSize(-1, -1, -1, full, wxSIZE_USE_EXISTING);
            m_ribbon->Raise();
        }
        return;
    }
    m_ribbonFold = mode;
    wxAuiPaneInfo& pane = m_aui.GetPane(m_ribbon);
    const int height = mode == wxRIBBON_BAR_PINNED ? full : TabRowHeight(m_ribbon);
    pane.MinSize(wxSize(m_ribbon->GetBestSize().x, height)).BestSize(wxSize(m_ribbon->GetBestSize().x, height));
    m_aui.Update();
    if (mode == wxRIBBON_BAR_EXPANDED) {
        m_ribbon->SetSize(-1, -1, -1, full, wxSIZE_USE_EXISTING);
        m_ribbon->Raise();
    }
    m_ribbon->Refresh();
}
