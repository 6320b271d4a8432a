#include "shell/logic/frame_commands.h"

#include <iterator>

#include "foundation/errors.h"
#include "model/named_entity_types.h"
#include "res/command_ids.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summary_commands.h"
#include "shell/logic/summary_roads.h"

namespace {

using T = const FrameCommandTargets&;
using S = UICommandState&;

const char kSourceFile[] = "MainFrmUI";

// The element is enabled while a summary is attached.
bool WhileAttached(MainFrameUI& ui, int, S s)
{
    s.Enable(ui.GetAttachedSummary() != nullptr);
    return true;
}

bool NamedEntityType(MainFrameUI& ui, int id, S s)
{
    // Type commands past the table's types have no flag: their updates are not answered.
    const int index = id - QCmd::ID_NE_TYPE_FIRST;
    if (index < 0 || index >= NamedEntityTypeCount)
        return false;
    const auto i = static_cast<std::size_t>(index);
    s.Enable(ui.GetAttachedSummary() != nullptr && ui.GetPresentTypes()[i]);
    s.Check(ui.GetShownTypes()[i]);
    return true;
}

bool HistorySearch(MainFrameUI& ui, int, S s)
{
    if (ui.IsHistorySearchBlocked()) {
        s.Enable(false);
        return true;
    }
    ui.UpdateHistorySearch();
    s.Enable(ui.IsHistorySearchEnabled());
    return true;
}

bool Rearrange(MainFrameUI& ui, int id, S s)
{
    // Rearranging needs a summary to send again: without one the command stays off.
    const bool attached = ui.GetAttachedSummary() != nullptr;
    const bool namedEntities = id == QCmd::ID_NE_REARRANGE;
    const bool enabled = namedEntities ? ui.IsNERearrangeEnabled() : ui.IsConceptRearrangeEnabled();
    NsGlobal::Assert(!enabled || attached, __LINE__,
                     namedEntities ? "CMainFrame::UpdateNERearrange" : "CMainFrame::UpdateRearrange", kSourceFile);
    s.Enable(enabled && attached);
    return true;
}

// Sort modes 0 and 1 sort alphabetically, 2 and 3 by weight.
bool SortAlpha(int mode, S s)
{
    s.Check(mode == 0 || mode == 1);
    return true;
}

bool SortWeight(int mode, S s)
{
    s.Check(mode == 2 || mode == 3);
    return true;
}

bool PaneShown(MainFrameUI& ui, int paneId, S s)
{
    s.Check(ui.GetHost().IsPaneVisible(paneId));
    return true;
}

// The rows, by the ribbon's categories and the frame's own commands. Ranges: document types 2000..2005, topic
// groups 2050..2200, named-entity types 410..423, the size kinds 358..359 and their boxes 356..357, visual
// styles 32921..32924, recent files 57616..57631.
const FrameCommand kCommands[] = {
    // ---- summarizing ----
    {QCmd::ID_FILE_NEW, QCmd::ID_FILE_NEW, [](T t, int) { t.roads.OnSummarizeFile(); }, nullptr},
    {QCmd::ID_SUMMARIZE_FILE, QCmd::ID_SUMMARIZE_FILE, [](T t, int) { t.roads.OnSummarizeFile(); }, nullptr},
    {QCmd::ID_FILE_OPEN, QCmd::ID_FILE_OPEN, [](T t, int) { t.roads.OnSummarizeURLCommand(); }, nullptr},
    {QCmd::ID_SUMMARIZE_URL, QCmd::ID_SUMMARIZE_URL, [](T t, int) { t.roads.OnSummarizeURLCommand(); }, nullptr},
    {QCmd::ID_SUMMARIZE_CLIPBOARD, QCmd::ID_SUMMARIZE_CLIPBOARD, [](T t, int) { t.roads.OnSummarizeClipboard(); },
     [](MainFrameUI& ui, int, S s) {
         s.Enable(ui.GetHost().IsClipboardTextAvailable());
         return true;
     }},
    {QCmd::ID_FILE_MRU_FIRST, QCmd::ID_FILE_MRU_LAST,
     [](T t, int id) { t.frame.OnRecentFile(id - QCmd::ID_FILE_MRU_FIRST); }, nullptr},
    {QCmd::ID_AUTO_STRUCTURE, QCmd::ID_AUTO_STRUCTURE, [](T t, int) { t.ui.OnSumAutoRecognition(); }, nullptr},
    {QCmd::ID_DOC_STRUCTURE_FIRST, QCmd::ID_DOC_STRUCTURE_FIRST + QCmd::ID_DOC_STRUCTURE_COUNT - 1,
     [](T t, int id) { t.ui.OnDocStructure(id); },
     [](MainFrameUI& ui, int id, S s) {
         s.Enable(true);
         s.Check(ui.GetStructure() == id && !ui.IsAutoStructure());
         return true;
     }},
    {QCmd::ID_AUTO_TOPIC, QCmd::ID_AUTO_TOPIC, [](T t, int) { t.ui.OnTopicAutoRecognition(); }, nullptr},
    {QCmd::ID_TOPIC_GROUP_FIRST, QCmd::ID_TOPIC_GROUP_LAST, [](T t, int id) { t.ui.OnTopicGroup(id); },
     [](MainFrameUI& ui, int id, S s) {
         s.Enable(!ui.IsAutoTopicRecognition());
         s.Check(ui.GetTopic() == id);
         return true;
     }},
    {QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_SENTENCES, [](T t, int id) { t.ui.OnCheckSummarySizeType(id); },
     [](MainFrameUI& ui, int id, S s) {
         s.Check(ui.GetSizeKind() == id);
         return true;
     }},
    {QCmd::ID_SIZE_PERCENT_VALUE, QCmd::ID_SIZE_SENTENCES_VALUE, [](T t, int id) { t.ui.OnSizeValue(id); }, nullptr},
    {QCmd::ID_NEW_WINDOW_TOGGLE, QCmd::ID_NEW_WINDOW_TOGGLE, [](T t, int) { t.ui.OnNewWindowToggle(); },
     [](MainFrameUI& ui, int, S s) {
         const bool attached = ui.GetAttachedSummary() != nullptr;
         s.Enable(attached);
         s.Check(attached && ui.IsSummarizeInNewWindow());
         return true;
     }},
    {QCmd::ID_SUMMARIZE_HERE, QCmd::ID_SUMMARIZE_HERE, [](T t, int) { t.ui.OnUpdateHere(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(!ui.IsSummarizeInNewWindow());
         return true;
     }},
    {QCmd::ID_SUMMARIZE_NEW_WINDOW, QCmd::ID_SUMMARIZE_NEW_WINDOW, [](T t, int) { t.ui.OnUpdateNewWindow(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(ui.IsSummarizeInNewWindow());
         return true;
     }},
    {QCmd::ID_SUMMARY_REARRANGE, QCmd::ID_SUMMARY_REARRANGE, [](T t, int) { t.commands.OnSummaryUpdate(); },
     WhileAttached},
    // Saving is the active summary window's command.
    {QCmd::ID_SAVE_TO_HISTORY, QCmd::ID_SAVE_TO_HISTORY, nullptr,
     [](MainFrameUI& ui, int, S s) {
         s.Enable(ui.GetAttachedSummary() != nullptr && ui.GetHost().IsActiveDocumentModified());
         return true;
     }},

    // ---- concepts ----
    {QCmd::ID_CONCEPTS_COUNT, QCmd::ID_CONCEPTS_COUNT, nullptr, WhileAttached},
    // Counts and shown types refill a pane and the page: the wait cursor shows meanwhile.
    {QCmd::ID_CONCEPTS_UPDATE_TREE, QCmd::ID_CONCEPTS_UPDATE_TREE,
     [](T t, int) { t.frame.RunBusy([&t] { t.commands.OnNodeCountSet(); }); }, WhileAttached},
    {QCmd::ID_CONCEPTS_REARRANGE, QCmd::ID_CONCEPTS_REARRANGE, [](T t, int) { t.commands.OnRearrange(false); },
     Rearrange},
    {QCmd::ID_CONCEPTS_SORT_ALPHA, QCmd::ID_CONCEPTS_SORT_ALPHA, [](T t, int) { t.ui.OnConceptsSortAlpha(); },
     [](MainFrameUI& ui, int, S s) { return SortAlpha(ui.GetConceptSortMode(), s); }},
    {QCmd::ID_CONCEPTS_SORT_WEIGHT, QCmd::ID_CONCEPTS_SORT_WEIGHT, [](T t, int) { t.ui.OnConceptsSortWeight(); },
     [](MainFrameUI& ui, int, S s) { return SortWeight(ui.GetConceptSortMode(), s); }},

    // ---- named entities ----
    {QCmd::ID_NE_EXTRACTION, QCmd::ID_NE_EXTRACTION, [](T t, int) { t.ui.OnNEExtraction(); }, nullptr},
    {QCmd::ID_NE_COUNT, QCmd::ID_NE_COUNT, nullptr, WhileAttached},
    {QCmd::ID_NE_UPDATE_TREE, QCmd::ID_NE_UPDATE_TREE,
     [](T t, int) { t.frame.RunBusy([&t] { t.commands.OnNENodeCountSet(); }); }, WhileAttached},
    {QCmd::ID_NE_TYPE_SET, QCmd::ID_NE_TYPE_SET, [](T t, int) { t.frame.RunBusy([&t] { t.commands.OnNETypeSet(); }); },
     WhileAttached},
    {QCmd::ID_NE_TYPE_FIRST, QCmd::ID_NE_TYPE_LAST, [](T t, int id) { t.ui.OnNEType(id); }, NamedEntityType},
    {QCmd::ID_NE_REARRANGE, QCmd::ID_NE_REARRANGE, [](T t, int) { t.commands.OnRearrange(true); }, Rearrange},
    {QCmd::ID_NE_SORT_ALPHA, QCmd::ID_NE_SORT_ALPHA, [](T t, int) { t.ui.OnNESortAlpha(); },
     [](MainFrameUI& ui, int, S s) { return SortAlpha(ui.GetNESortMode(), s); }},
    {QCmd::ID_NE_SORT_WEIGHT, QCmd::ID_NE_SORT_WEIGHT, [](T t, int) { t.ui.OnNESortWeight(); },
     [](MainFrameUI& ui, int, S s) { return SortWeight(ui.GetNESortMode(), s); }},

    // ---- history ----
    {QCmd::ID_HISTORY_SEARCH, QCmd::ID_HISTORY_SEARCH, [](T t, int) { t.ui.OnHistorySearch(); }, HistorySearch},
    {QCmd::ID_HISTORY_DATE_FROM, QCmd::ID_HISTORY_DATE_FROM, [](T t, int) { t.ui.OnDateBegin(); }, nullptr},
    {QCmd::ID_HISTORY_DATE_TO, QCmd::ID_HISTORY_DATE_TO, [](T t, int) { t.ui.OnDateEnd(); }, nullptr},
    {QCmd::ID_HISTORY_FILTER_CONCEPT, QCmd::ID_HISTORY_FILTER_CONCEPT, [](T t, int) { t.ui.OnIsHistoryConcepts(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(ui.GetEditedFilter().GetUseConcept());
         return true;
     }},
    {QCmd::ID_HISTORY_CONCEPT_TEXT, QCmd::ID_HISTORY_CONCEPT_TEXT, nullptr,
     [](MainFrameUI& ui, int, S s) {
         s.Enable(ui.GetEditedFilter().GetUseConcept());
         return true;
     }},
    {QCmd::ID_HISTORY_FILTER_NE, QCmd::ID_HISTORY_FILTER_NE, [](T t, int) { t.ui.OnIsHistoryNamedEntities(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(ui.GetEditedFilter().GetUseNamedEntity());
         return true;
     }},
    {QCmd::ID_HISTORY_NE_TEXT, QCmd::ID_HISTORY_NE_TEXT, nullptr,
     [](MainFrameUI& ui, int, S s) {
         s.Enable(ui.GetEditedFilter().GetUseNamedEntity());
         return true;
     }},
    {QCmd::ID_HISTORY_SELECT_ALL, QCmd::ID_HISTORY_SELECT_ALL, [](T t, int) { t.ui.OnHistorySelectAll(); }, nullptr},
    {QCmd::ID_HISTORY_CLEAR_ALL, QCmd::ID_HISTORY_CLEAR_ALL, [](T t, int) { t.ui.OnHistoryClearAll(); }, nullptr},
    {QCmd::ID_HISTORY_DELETE_SELECTED, QCmd::ID_HISTORY_DELETE_SELECTED,
     [](T t, int) { t.ui.OnHistoryDeleteSelected(); },
     [](MainFrameUI& ui, int, S s) {
         s.Enable(ui.IsHistoryItemsChecked());
         return true;
     }},
    {QCmd::ID_HISTORY_GROUP_DATE, QCmd::ID_HISTORY_GROUP_DATE, [](T t, int) { t.ui.OnHistoryGroupDate(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(ui.GetHistoryGrouping() == 2);
         return true;
     }},
    {QCmd::ID_HISTORY_GROUP_TYPE, QCmd::ID_HISTORY_GROUP_TYPE, [](T t, int) { t.ui.OnHistoryGroupType(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(ui.GetHistoryGrouping() == 3);
         return true;
     }},

    // ---- the panes and the windows ----
    {QCmd::ID_VIEW_CONCEPT_PANE, QCmd::ID_VIEW_CONCEPT_PANE, [](T t, int) { t.ui.OnViewConceptPane(); },
     [](MainFrameUI& ui, int, S s) { return PaneShown(ui, QPane::ID_PANE_CONCEPTS, s); }},
    {QCmd::ID_VIEW_NE_PANE, QCmd::ID_VIEW_NE_PANE, [](T t, int) { t.ui.OnViewNEPane(); },
     [](MainFrameUI& ui, int, S s) { return PaneShown(ui, QPane::ID_PANE_NAMED_ENTITIES, s); }},
    {QCmd::ID_VIEW_HISTORY_PANE, QCmd::ID_VIEW_HISTORY_PANE, [](T t, int) { t.ui.OnViewHistoryPane(); },
     [](MainFrameUI& ui, int, S s) { return PaneShown(ui, QPane::ID_PANE_HISTORY, s); }},
    {QCmd::ID_SUMMARY_WINDOWS, QCmd::ID_SUMMARY_WINDOWS, [](T t, int) { t.frame.OnSummaryWindows(); },
     [](MainFrameUI& ui, int, S s) {
         s.Enable(ui.GetHost().GetChildCount() > 0);
         return true;
     }},
    {QCmd::ID_WINDOW_CASCADE, QCmd::ID_WINDOW_TILE_VERT, [](T t, int id) { t.frame.OnArrangeWindows(id); },
     [](MainFrameUI& ui, int, S s) {
         s.Enable(ui.GetHost().GetChildCount() > 0);
         return true;
     }},
    {QCmd::ID_VIEW_STATUS_BAR, QCmd::ID_VIEW_STATUS_BAR, [](T t, int) { t.frame.OnViewStatusBar(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(ui.GetHost().IsStatusBarShown());
         return true;
     }},
    {QCmd::ID_FOCUS_DOCUMENT, QCmd::ID_FOCUS_DOCUMENT, [](T t, int) { t.frame.OnFocusDocument(); }, nullptr},
    {QCmd::ID_KEEP_ON_TOP, QCmd::ID_KEEP_ON_TOP, [](T t, int) { t.frame.OnKeepOnTop(); },
     [](MainFrameUI& ui, int, S s) {
         s.Check(ui.GetHost().IsKeepOnTop());
         return true;
     }},
    {QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE, QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA,
     [](T t, int id) { t.frame.OnApplicationLook(id); },
     [](MainFrameUI& ui, int id, S s) {
         s.Check(ui.GetHost().GetApplicationLook() == id);
         return true;
     }},

    // ---- the program ----
    {QCmd::ID_SERVER_ADDRESS, QCmd::ID_SERVER_ADDRESS, [](T t, int) { t.frame.OnServerAddress(); }, nullptr},
    {QCmd::ID_SERVER_ADDRESS_CONTEXT, QCmd::ID_SERVER_ADDRESS_CONTEXT, [](T t, int) { t.frame.OnServerAddress(); },
     nullptr},
    {QCmd::ID_CREDENTIALS, QCmd::ID_CREDENTIALS, [](T t, int) { t.frame.OnCredentials(); }, nullptr},
    {QCmd::ID_HOME_PAGE, QCmd::ID_HOME_PAGE, [](T t, int) { t.frame.OnHomePage(); }, nullptr},
    {QCmd::ID_HELP, QCmd::ID_HELP, [](T t, int) { t.frame.OnHelp(); }, nullptr},
    {QCmd::ID_APP_ABOUT, QCmd::ID_APP_ABOUT, [](T t, int) { t.frame.OnAppAbout(); }, nullptr},
    {QCmd::ID_APP_EXIT, QCmd::ID_APP_EXIT, [](T t, int) { t.frame.OnAppExit(); }, nullptr},
};

}  // namespace

namespace NsFrameCommands {

const FrameCommand* Begin()
{
    return std::begin(kCommands);
}

const FrameCommand* End()
{
    return std::end(kCommands);
}

const FrameCommand* Find(int commandId)
{
    for (const FrameCommand& command : kCommands) {
        if (commandId >= command.first && commandId <= command.last)
            return &command;
    }
    return nullptr;
}

}  // namespace NsFrameCommands
