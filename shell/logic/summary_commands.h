// CSummaryCommands: the commands on the active summary, the one the ribbon shows: rearranging it by the
// ribbon's checked concepts or named entities into a new window, updating it (in a new window while the
// ribbon says so, else in place), rearranging it in place by its own checks, the numbers of concepts and
// entities and the entity types it shows, and the panes' reports that its checks differ from the service's.
// A command that asks the service runs its request as a road of CSummaryRoads (one request under the
// progress dialog; what arrives meanwhile is held), and a new summary opens its window there. A summary
// replaced in place stays in its window; nothing is replaced while the program ends (CSummaryEnding).
//
// Free of windows: the active summary window's document comes from CSummaryWindows, the panes are refilled
// through ISummaryPanesHost, and the user is asked through the program's notices. User-interface thread
// only.
#pragma once

#include <memory>
#include <string>

#include "shell/logic/summary_host.h"

class CDocSummary;
class CSummary;
class CSummaryEnding;
class CSummaryRoads;
class CSummaryWindows;
class MainFrameUI;

class CSummaryCommands {
public:
    // The hosts, the ribbon state, the windows, the ending and the roads outlive the commands.
    CSummaryCommands(ISummaryProgressHost& progress, ISummaryLoopHost& loop, ISummaryPanesHost& panes,
                     MainFrameUI& ui, CSummaryWindows& windows, CSummaryEnding& ending, CSummaryRoads& roads);
    CSummaryCommands(const CSummaryCommands&) = delete;
    CSummaryCommands& operator=(const CSummaryCommands&) = delete;

    // Rearranging (ID_CONCEPTS_REARRANGE, ID_NE_REARRANGE) into a new window; nothing without an attached
    // summary.
    void OnRearrange(bool namedEntities);
    int RearrangeInNewWindow(const UISummarizeOptions& snapshot);
    // Update (ID_SUMMARY_REARRANGE): in a new window while the ribbon says so, else in place after offering to
    // store a changed summary; the summary shown changes only when the reply can be read.
    void OnSummaryUpdate();
    // Rearranging the active summary in place, by its own checks: the concept variant sends the checked
    // concepts and the checked entities, the entity variant the entities alone; the reply replaces the
    // content of the same summary, whose checks stay on the terms sent. As the update in place, a changed
    // summary is offered for storing first. Nothing without an attached summary shown in the active window
    // (a failed check).
    void OnRearrangeConceptTree();
    void OnRearrangeNETree();
    // The numbers of concepts (ID_CONCEPTS_UPDATE_TREE) and entities (ID_NE_UPDATE_TREE) shown and the shown
    // entity types (ID_NE_TYPE_SET).
    void OnNodeCountSet();
    void OnNENodeCountSet();
    void OnNETypeSet();
    // A pane's checks differ (or no longer differ) from the service's: its Rearrange command follows and the
    // active summary highlights the checked words; 1, or 0 without an active summary window.
    int OnChecksChanged(bool namedEntities, bool differ);

private:
    // The summary made anew from the source with the snapshot's terms, its size and its shown entity types
    // those of the ribbon.
    int RearrangeSummary(int kind, const std::wstring& source, const UISummarizeOptions& snapshot,
                         std::unique_ptr<CSummary>& summary, std::wstring& err);
    void SetShownCount(bool namedEntities);
    // The in-place rearranging of both variants.
    void RearrangeInPlace(bool namedEntities);
    // The active window's document when it shows the attached summary, once a changed summary has been
    // stored or let go as the user answers; null when there is none (a failed check logged under func),
    // when the user cancels or the window went meanwhile, or when the summary could not be stored.
    CDocSummary* DocumentToReplace(CSummary* attached, const char* func);
    // 0 when the reply reads as a summary; else -1 with the reason logged and told in message.
    static int CheckReplyReads(const std::string& reply, std::wstring& message);
    // The reply becomes the content of the attached summary shown in doc; false (nothing changed) when the
    // program ends or the window or the ribbon no longer shows that summary (either may go while a request
    // runs).
    bool ReplaceContent(CDocSummary* doc, CSummary* attached, const std::string& reply);

    ISummaryProgressHost& m_progress;
    ISummaryLoopHost& m_loop;
    ISummaryPanesHost& m_panes;
    MainFrameUI& m_ui;
    CSummaryWindows& m_windows;
    CSummaryEnding& m_end;
    CSummaryRoads& m_roads;
};
