// CPaneGroup: the main frame's docking panes, the topic, concept, named-entity and history panes as the tabs
// of one tab group docked in the frame's docking manager (wxAUI 3.2 has no tabbed docking of panes). It shows
// and hides them, keeps their place in the profile, and is what the summary controller and the View and
// History categories' commands ask of the panes. The panes report to the frame by message. User-interface
// thread only.
#pragma once

#include <vector>

#include "shell/logic/frame_commands.h"
#include "shell/logic/summary_host.h"

class CPaneAbstract;
class CPaneConcepts;
class CPaneHistory;
class CPaneNamedEntities;
class CPaneTopics;
class CRegistryProfile;
class IHistoryPaneHost;
class MainFrameUI;
class wxAuiManager;
class wxAuiNotebook;
class wxWindow;

class CPaneGroup : public ISummaryPanesHost, public IFramePanes {
public:
    // The frame and its docking manager outlive the group; the panes are made by Create.
    CPaneGroup(wxWindow* frame, wxAuiManager& aui);
    CPaneGroup(const CPaneGroup&) = delete;
    CPaneGroup& operator=(const CPaneGroup&) = delete;

    // Makes the group docked at the left with its four panes, the topic pane's tab first and selected. The
    // named-entity pane keeps the ribbon state's type flags, a topic checked by hand turns automatic topic
    // recognition off, and the history pane asks the history host. False when a pane cannot be made.
    bool Create(MainFrameUI& ui, IHistoryPaneHost* history);

    // The tab group, and the panes by id (ID_PANE_HISTORY, _CONCEPTS, _NAMED_ENTITIES, _TOPICS) and by
    // kind; null until made.
    wxAuiNotebook* GetNotebook() const { return m_group; }
    wxWindow* GetPane(int paneId) const;
    CPaneConcepts* GetPaneConcepts() const { return m_concepts; }
    CPaneNamedEntities* GetPaneNamedEntities() const { return m_namedEntities; }
    CPaneTopics* GetPaneTopics() const { return m_topics; }
    CPaneHistory* GetPaneHistory() const { return m_history; }
    // A pane is visible while its tab is in the group and the group is shown.
    bool IsPaneVisible(int paneId) const;
    // Shows the pane's tab (selecting it when activate) and the group; or takes the tab out of the group,
    // hiding the group when no tab is left.
    void ShowPane(int paneId, bool show, bool activate);
    // The group's caption follows the selected tab.
    void UpdateCaption();
    // Whether the group is being changed by the program (a tab put back or taken out), not chosen by the user.
    bool IsChanging() const { return m_changing; }

    // The group's tabs, selected tab, place and size, as the profile keeps them: restored once the group is
    // made, saved when the frame closes.
    void RestoreLayout(CRegistryProfile& profile);
    void SaveLayout(CRegistryProfile& profile);

    // ISummaryPanesHost
    void ShowInPanes(CSummary* summary) override;
    void RefillConceptPane(CSummary* summary) override;
    void RefillNamedEntityPane(CSummary* summary) override;
    void UpdateNamedEntityTypeFilter() override;
    void ShowNewHistoryEntry(CHistoryFile* entry) override;
    void ShowUpdatedHistoryEntry(CHistoryFile* entry) override;

    // IFramePanes: a pane shown by the View category comes forward in its group.
    void TogglePane(int paneId) override;
    void CheckAllHistory(bool check) override;
    void DeleteCheckedHistory() override;

private:
    bool AddPane(CPaneAbstract* pane);

    wxWindow* m_frame;
    wxAuiManager& m_aui;
    wxAuiNotebook* m_group = nullptr;
    std::vector<CPaneAbstract*> m_panes;  // in their tab order; children of the group
    CPaneConcepts* m_concepts = nullptr;
    CPaneNamedEntities* m_namedEntities = nullptr;
    CPaneTopics* m_topics = nullptr;
    CPaneHistory* m_history = nullptr;
    bool m_changing = false;
};
