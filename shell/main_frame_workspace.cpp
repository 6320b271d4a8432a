// The main frame's workspace kept in the user's profile: where the window stood and how large it was, whether
// it was maximised, and the pane group's place, size and tabs (CPaneGroup's layout). Written when the window
// closes, read back when the next one is made.
#include <wx/aui/auibook.h>
#include <wx/display.h>

#include "panes/pane_abstract.h"
#include "panes/pane_images.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/wx_text.h"
#include "shell/logic/frame_placement.h"
#include "shell/main_frame.h"
#include "shell/pane_group.h"

namespace {

const char kSection[] = "Workspace";
// The window manager may not answer at once: a size is only taken as the normal one while it is neither
// maximised nor minimised.

std::vector<NsFramePlacement::Rect> ScreenAreas()
{
    std::vector<NsFramePlacement::Rect> screens;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect area = wxDisplay(i).GetClientArea();
        screens.push_back({area.x, area.y, area.width, area.height});
    }
    return screens;
}

}  // namespace

void CMainFrame::TrackNormalPlacement()
{
    if (IsShown() && !IsMaximized() && !IsIconized() && !IsFullScreen())
        m_normalRect = GetRect();
}

void CMainFrame::RestoreWindowPlacement()
{
    if (m_profile == nullptr)
        return;
    const NsFramePlacement::Rect stored = {m_profile->GetProfileInt(kSection, "WindowLeft", 0),
                                           m_profile->GetProfileInt(kSection, "WindowTop", 0),
                                           m_profile->GetProfileInt(kSection, "WindowWidth", 0),
                                           m_profile->GetProfileInt(kSection, "WindowHeight", 0)};
    const std::optional<NsFramePlacement::Rect> fitted =
        NsFramePlacement::FitOnScreens(stored, ScreenAreas(), m_minTrackSize.GetWidth(), m_minTrackSize.GetHeight());
    if (fitted) {
        m_normalRect = wxRect(fitted->x, fitted->y, fitted->width, fitted->height);
        SetSize(m_normalRect);
    }
    // A window that was not maximised when it closed comes back as it was; without a stored place it
    // starts maximised.
    if (fitted && m_profile->GetProfileInt(kSection, "WindowMaximized", 1) == 0)
        Maximize(false);
}

void CMainFrame::SaveWorkspace()
{
    if (m_profile == nullptr)
        return;
    TrackNormalPlacement();
    if (!m_normalRect.IsEmpty()) {
        m_profile->WriteProfileInt(kSection, "WindowLeft", m_normalRect.x);
        m_profile->WriteProfileInt(kSection, "WindowTop", m_normalRect.y);
        m_profile->WriteProfileInt(kSection, "WindowWidth", m_normalRect.width);
        m_profile->WriteProfileInt(kSection, "WindowHeight", m_normalRect.height);
    }
    m_profile->WriteProfileInt(kSection, "WindowMaximized", IsMaximized() ? 1 : 0);
    if (m_panes != nullptr)
        m_panes->SaveLayout(*m_profile);
    m_profile->Flush();
}

void CPaneGroup::RestoreLayout(CRegistryProfile& profile)
{
    if (m_group == nullptr)
        return;
    // The tabs the group held, in their order; a pane not listed is taken out of the group.
    std::vector<int> known;
    for (CPaneAbstract* pane : m_panes)
        known.push_back(pane->GetPaneId());
    const std::vector<int> tabs = NsFramePlacement::ParsePaneTabs(
        NsWxText::ToUtf8(profile.GetProfileString(kSection, "PaneTabs", wxString())), known);
    if (!tabs.empty()) {
        m_changing = true;
        for (CPaneAbstract* pane : m_panes) {
            const int index = m_group->GetPageIndex(pane);
            if (index != wxNOT_FOUND) {
                m_group->RemovePage(static_cast<std::size_t>(index));
                pane->Hide();
            }
        }
        for (int id : tabs) {
            auto* pane = static_cast<CPaneAbstract*>(GetPane(id));
            m_group->AddPage(pane, pane->GetPaneTitle(), false, NsPaneImages::PaneIcon(id));
        }
        const int selected = m_group->GetPageIndex(GetPane(profile.GetProfileInt(kSection, "PaneSelected", 0)));
        m_group->ChangeSelection(selected != wxNOT_FOUND ? static_cast<std::size_t>(selected) : 0);
        m_changing = false;
    }

    // The group's place (docked side or floating), size and visibility.
    const wxString info = profile.GetProfileString(kSection, "PaneGroup", wxString());
    if (!info.empty()) {
        wxAuiPaneInfo stored;
        m_aui.LoadPaneInfo(info, stored);
        wxAuiPaneInfo& group = m_aui.GetPane(m_group);
        if (stored.name == group.name && stored.dock_direction != wxAUI_DOCK_CENTER) {
            const wxString caption = group.caption;
            group.SafeSet(stored);
            group.Caption(caption);
            if (group.IsFloating()) {
                const NsFramePlacement::Rect floating = {group.floating_pos.x, group.floating_pos.y,
                                                         group.floating_size.x, group.floating_size.y};
                if (!NsFramePlacement::FitOnScreens(floating, ScreenAreas(), 100, 100))
                    group.FloatingPosition(wxDefaultPosition);
            }
        }
    }
    if (m_group->GetPageCount() == 0)
        m_aui.GetPane(m_group).Hide();
    UpdateCaption();
}

void CPaneGroup::SaveLayout(CRegistryProfile& profile)
{
    if (m_group == nullptr)
        return;
    std::vector<int> tabs;
    for (std::size_t i = 0; i < m_group->GetPageCount(); ++i) {
        if (auto* pane = dynamic_cast<CPaneAbstract*>(m_group->GetPage(i)))
            tabs.push_back(pane->GetPaneId());
    }
    profile.WriteProfileString(kSection, "PaneTabs", NsWxText::FromUtf8(NsFramePlacement::FormatPaneTabs(tabs)));
    const int selection = m_group->GetSelection();
    if (selection != wxNOT_FOUND) {
        if (auto* pane = dynamic_cast<CPaneAbstract*>(m_group->GetPage(static_cast<std::size_t>(selection))))
            profile.WriteProfileInt(kSection, "PaneSelected", pane->GetPaneId());
    }
    // The size the docked group has now is the one it comes back with.
    wxAuiPaneInfo group = m_aui.GetPane(m_group);
    if (group.IsDocked() && group.IsShown() && m_group->GetSize().GetWidth() > 0)
        group.BestSize(m_group->GetSize());
    profile.WriteProfileString(kSection, "PaneGroup", m_aui.SavePaneInfo(group));
}
