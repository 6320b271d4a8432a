// The main frame's pairing of panes and ribbon categories, and its answers to a release of the server.
#include <wx/dialog.h>
#include <wx/ribbon/bar.h>

#include "foundation/errors.h"
#include "shell/main_frame.h"
#include "shell/ribbon_layout.h"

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
    wxWindow* pane = GetPane(PaneOfCategory(static_cast<int>(category)));
    if (pane == nullptr)
        return;
    wxAuiPaneInfo& info = m_aui.GetPane(pane);
    if (!info.IsShown()) {
        info.Show();
        m_aui.Update();
    }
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
