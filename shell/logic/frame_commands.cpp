/*
 * Drives the main frame's commands from a constant table whose rows each cover an inclusive run of
 * command ids. Find locates the row for an id, and Update hands the element's state to that row's
 * update function, which reads the ribbon state and the frame and records the result in
 * UICommandState. The run functions reach the program through the references in
 * FrameCommandTargets. Rows hold plain function pointers, so their lambdas capture nothing and
 * take everything as arguments. OnRibbonEditEnter works beside the table: it turns Enter in a box
 * into a command id to post, or searches at once.
 */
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
using U = MainFrameUI&;
using F = const IFrameState&;
using S = UICommandState&;

// Passed to the failed-check report in Rearrange as the source name.
const char kSourceFile[] = "MainFrmUI";

// The element is enabled while a summary is attached.
bool WhileAttached(U ui, F, int, S s)
{
    // The element is enabled or disabled here, but the answer is true either way: it says that the
    // update was handled, not that the command is available.
    s.Enable(ui.GetAttachedSummary() != nullptr);
    return true;
}

// The element is enabled while a document window is open.
bool WhileWindows(U, F f, int, S s)
{
    s.Enable(f.GetChildCount() > 0);
    return true;
}

// Serves the whole run of type commands, turning the id into an index: ID_NE_TYPE_FIRST + 2 reads
// entry 2 of both type tables. The range test must stay ahead of those reads, since the run of ids
// may be longer than the tables.
bool NamedEntityType(U ui, F, int id, S s)
{
    // Type commands past the table's types have no flag: their updates are not answered.
    const int index = id - QCmd::ID_NE_TYPE_FIRST;
    if (index < 0 || index >= NamedEntityTypeCount)
        return false;
    const auto i = static_cast<std::size_t>(index);
    // A type can be switched only when the attached summary contains it, while the check mark
    // follows the shown flag alone. A disabled type can therefore still appear checked.
    s.Enable(ui.GetAttachedSummary() != nullptr && ui.GetPresentTypes()[i]);
    s.Check(ui.GetShownTypes()[i]);
    return true;
}

// Disables the button while searching is blocked, and in that case leaves the search state
// unrefreshed. Otherwise the refresh has to come before IsHistorySearchEnabled is read, or the
// button would show the result of an earlier state of the filter.
bool HistorySearch(U ui, F, int, S s)
{
    if (ui.IsHistorySearchBlocked()) {
        s.Enable(false);
        return true;
    }
    ui.UpdateHistorySearch();
    s.Enable(ui.IsHistorySearchEnabled());
    return true;
}

// Shared by the concept and named-entity rows; the command id picks which of the two rearrange
// flags is read.
bool Rearrange(U ui, F, int id, S s)
{
    // Rearranging needs a summary to send again: without one the command stays off.
    const bool attached = ui.GetAttachedSummary() != nullptr;
    const bool namedEntities = id == QCmd::ID_NE_REARRANGE;
    const bool enabled = ui.IsRearrangeEnabled(namedEntities);
    // An enabled flag without an attached summary breaks the rule between the two states, so it is
    // reported under the name of the matching command. The line after it still combines both
    // values, which keeps the command off even then.
    NsGlobal::Assert(!enabled || attached, __LINE__,
                     namedEntities ? "CMainFrame::UpdateNERearrange" : "CMainFrame::UpdateRearrange", kSourceFile);
    s.Enable(enabled && attached);
    return true;
}

// Sort modes 0 and 1 sort alphabetically, 2 and 3 by weight.
bool SortAlpha(U ui, F, int id, S s)
{
    // The comparison yields true for the named-entity command and false for the concept one, and
    // so selects whose sort mode is read.
    const int mode = ui.GetSortMode(id == QCmd::ID_NE_SORT_ALPHA);
    s.Check(mode == 0 || mode == 1);
    return true;
}

// Counterpart of SortAlpha. The two test separate pairs of modes, so one mode never checks both
// buttons of a category: mode 2 checks weight and leaves alphabetical clear.
bool SortWeight(U ui, F, int id, S s)
{
    const int mode = ui.GetSortMode(id == QCmd::ID_NE_SORT_WEIGHT);
    s.Check(mode == 2 || mode == 3);
    return true;
}

// The View category's pane buttons, and the pane each shows.
int PaneOfViewCommand(int id)
{
    // Any id other than the first two falls through to the history pane, so a new pane button
    // needs its own case here besides its row in the table.
    switch (id) {
    case QCmd::ID_VIEW_CONCEPT_PANE:
        return QPane::ID_PANE_CONCEPTS;
    case QCmd::ID_VIEW_NE_PANE:
        return QPane::ID_PANE_NAMED_ENTITIES;
    default:
        return QPane::ID_PANE_HISTORY;
    }
}

// Uses the same id mapping as PaneShown, so a button's check mark reports on the very pane that
// the button toggles.
void TogglePane(T t, int id)
{
    t.panes.TogglePane(PaneOfViewCommand(id));
}

bool PaneShown(U, F f, int id, S s)
{
    s.Check(f.IsPaneVisible(PaneOfViewCommand(id)));
    return true;
}

// The rows, by the ribbon's categories and the frame's own commands. Ranges: document types
// ID_DOC_STRUCTURE_FIRST + 0..5, topic groups ID_TOPIC_GROUP_FIRST..LAST, named-entity types
// ID_NE_TYPE_FIRST..LAST, the size kinds ID_SIZE_PERCENT..ID_SIZE_SENTENCES and their boxes
// ID_SIZE_PERCENT_VALUE..ID_SIZE_SENTENCES_VALUE, visual styles ID_VIEW_APPLOOK_OFF_2007_BLUE..AQUA, recent
// files ID_FILE_MRU_FIRST..LAST.
const FrameCommand kCommands[] = {
    // ---- summarizing ----
    {QCmd::ID_FILE_NEW, QCmd::ID_FILE_NEW, [](T t, int) { t.roads.OnSummarizeFile(); }, nullptr},
    {QCmd::ID_SUMMARIZE_FILE, QCmd::ID_SUMMARIZE_FILE, [](T t, int) { t.roads.OnSummarizeFile(); }, nullptr},
    {QCmd::ID_FILE_OPEN, QCmd::ID_FILE_OPEN, [](T t, int) { t.roads.OnSummarizeURLCommand(); }, nullptr},
    {QCmd::ID_SUMMARIZE_URL, QCmd::ID_SUMMARIZE_URL, [](T t, int) { t.roads.OnSummarizeURLCommand(); }, nullptr},
    {QCmd::ID_SUMMARIZE_CLIPBOARD, QCmd::ID_SUMMARIZE_CLIPBOARD, [](T t, int) { t.roads.OnSummarizeClipboard(); },
     [](U, F f, int, S s) {
         s.Enable(f.IsClipboardTextAvailable());
         return true;
     }},
    {QCmd::ID_FILE_MRU_FIRST, QCmd::ID_FILE_MRU_LAST,
     [](T t, int id) { t.frame.OnRecentFile(id - QCmd::ID_FILE_MRU_FIRST); }, nullptr},
    {QCmd::ID_AUTO_STRUCTURE, QCmd::ID_AUTO_STRUCTURE, [](T t, int id) { t.ui.OnAutoRecognition(id); }, nullptr},
    {QCmd::ID_DOC_STRUCTURE_FIRST, QCmd::ID_DOC_STRUCTURE_FIRST + QCmd::ID_DOC_STRUCTURE_COUNT - 1,
     [](T t, int id) { t.ui.OnDocStructure(id); },
     [](U ui, F, int id, S s) {
         // Document types stay enabled under automatic recognition, so one can be picked at any
         // time. The check mark is withheld then, even if the stored structure matches the id.
         s.Enable(true);
         s.Check(ui.GetStructure() == id && !ui.IsAutoStructure());
         return true;
     }},
    {QCmd::ID_AUTO_TOPIC, QCmd::ID_AUTO_TOPIC, [](T t, int id) { t.ui.OnAutoRecognition(id); }, nullptr},
    {QCmd::ID_TOPIC_GROUP_FIRST, QCmd::ID_TOPIC_GROUP_LAST, [](T t, int id) { t.ui.OnTopicGroup(id); },
     [](U ui, F, int id, S s) {
         // Unlike the document types, topic groups are disabled under automatic recognition, yet
         // the current topic keeps its check mark.
         s.Enable(!ui.IsAutoTopicRecognition());
         s.Check(ui.GetTopic() == id);
         return true;
     }},
    {QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_SENTENCES, [](T t, int id) { t.ui.OnSizeCommand(id); },
     [](U ui, F, int id, S s) {
         // Enable is not called, so setEnabled stays false and the update speaks only for the
         // check mark. The other rows that call just Check work the same way.
         s.Check(ui.GetSizeKind() == id);
         return true;
     }},
    {QCmd::ID_SIZE_PERCENT_VALUE, QCmd::ID_SIZE_SENTENCES_VALUE, [](T t, int id) { t.ui.OnSizeCommand(id); },
     nullptr},
    {QCmd::ID_NEW_WINDOW_TOGGLE, QCmd::ID_NEW_WINDOW_TOGGLE, [](T t, int id) { t.ui.OnSummarizeWhere(id); },
     [](U ui, F, int, S s) {
         const bool attached = ui.GetAttachedSummary() != nullptr;
         s.Enable(attached);
         // The toggle shows a check only with a summary attached. The two separate commands below
         // read the same setting without that condition, and exactly one of them is checked.
         s.Check(attached && ui.IsSummarizeInNewWindow());
         return true;
     }},
    {QCmd::ID_SUMMARIZE_HERE, QCmd::ID_SUMMARIZE_HERE, [](T t, int id) { t.ui.OnSummarizeWhere(id); },
     [](U ui, F, int, S s) {
         s.Check(!ui.IsSummarizeInNewWindow());
         return true;
     }},
    {QCmd::ID_SUMMARIZE_NEW_WINDOW, QCmd::ID_SUMMARIZE_NEW_WINDOW, [](T t, int id) { t.ui.OnSummarizeWhere(id); },
     [](U ui, F, int, S s) {
         s.Check(ui.IsSummarizeInNewWindow());
         return true;
     }},
    {QCmd::ID_SUMMARY_REARRANGE, QCmd::ID_SUMMARY_REARRANGE, [](T t, int) { t.commands.OnSummaryUpdate(); },
     WhileAttached},
    // Saving is the active summary window's command.
    {QCmd::ID_SAVE_TO_HISTORY, QCmd::ID_SAVE_TO_HISTORY, nullptr,
     [](U ui, F f, int, S s) {
         // Both conditions are needed: the modified flag comes from the active window, the
         // attached summary from the ribbon state.
         s.Enable(ui.GetAttachedSummary() != nullptr && f.IsActiveDocumentModified());
         return true;
     }},

    // ---- concepts ----
    {QCmd::ID_CONCEPTS_COUNT, QCmd::ID_CONCEPTS_COUNT, nullptr, WhileAttached},
    // Counts and shown types refill a pane and the page: the wait cursor shows meanwhile.
    {QCmd::ID_CONCEPTS_UPDATE_TREE, QCmd::ID_CONCEPTS_UPDATE_TREE,
     [](T t, int) { t.frame.RunBusy([&t] { t.commands.OnNodeCountSet(); }); }, WhileAttached},
    {QCmd::ID_CONCEPTS_REARRANGE, QCmd::ID_CONCEPTS_REARRANGE, [](T t, int) { t.commands.OnRearrange(false); },
     Rearrange},
    {QCmd::ID_CONCEPTS_SORT_ALPHA, QCmd::ID_CONCEPTS_SORT_ALPHA, [](T t, int id) { t.ui.OnSortCommand(id); },
     SortAlpha},
    {QCmd::ID_CONCEPTS_SORT_WEIGHT, QCmd::ID_CONCEPTS_SORT_WEIGHT, [](T t, int id) { t.ui.OnSortCommand(id); },
     SortWeight},

    // ---- named entities ----
    {QCmd::ID_NE_EXTRACTION, QCmd::ID_NE_EXTRACTION, [](T t, int id) { t.ui.OnAutoRecognition(id); }, nullptr},
    {QCmd::ID_NE_COUNT, QCmd::ID_NE_COUNT, nullptr, WhileAttached},
    {QCmd::ID_NE_UPDATE_TREE, QCmd::ID_NE_UPDATE_TREE,
     [](T t, int) { t.frame.RunBusy([&t] { t.commands.OnNENodeCountSet(); }); }, WhileAttached},
    {QCmd::ID_NE_TYPE_SET, QCmd::ID_NE_TYPE_SET, [](T t, int) { t.frame.RunBusy([&t] { t.commands.OnNETypeSet(); }); },
     WhileAttached},
    {QCmd::ID_NE_TYPE_FIRST, QCmd::ID_NE_TYPE_LAST, [](T t, int id) { t.ui.OnNEType(id); }, NamedEntityType},
    {QCmd::ID_NE_REARRANGE, QCmd::ID_NE_REARRANGE, [](T t, int) { t.commands.OnRearrange(true); }, Rearrange},
    {QCmd::ID_NE_SORT_ALPHA, QCmd::ID_NE_SORT_ALPHA, [](T t, int id) { t.ui.OnSortCommand(id); }, SortAlpha},
    {QCmd::ID_NE_SORT_WEIGHT, QCmd::ID_NE_SORT_WEIGHT, [](T t, int id) { t.ui.OnSortCommand(id); }, SortWeight},

    // ---- history ----
    {QCmd::ID_HISTORY_SEARCH, QCmd::ID_HISTORY_SEARCH, [](T t, int) { t.ui.OnHistorySearch(); }, HistorySearch},
    {QCmd::ID_HISTORY_DATE_FROM, QCmd::ID_HISTORY_DATE_FROM, [](T t, int id) { t.ui.OnDatePicked(id); }, nullptr},
    {QCmd::ID_HISTORY_DATE_TO, QCmd::ID_HISTORY_DATE_TO, [](T t, int id) { t.ui.OnDatePicked(id); }, nullptr},
    {QCmd::ID_HISTORY_FILTER_CONCEPT, QCmd::ID_HISTORY_FILTER_CONCEPT,
     [](T t, int id) { t.ui.OnHistoryFilterCondition(id); },
     [](U ui, F, int, S s) {
         s.Check(ui.GetEditedFilter().GetUseConcept());
         return true;
     }},
    {QCmd::ID_HISTORY_CONCEPT_TEXT, QCmd::ID_HISTORY_CONCEPT_TEXT, nullptr,
     [](U ui, F, int, S s) {
         // The text box follows the check box of the row above: it can be edited only while the
         // concept condition is in use. The named-entity pair below is built alike.
         s.Enable(ui.GetEditedFilter().GetUseConcept());
         return true;
     }},
    {QCmd::ID_HISTORY_FILTER_NE, QCmd::ID_HISTORY_FILTER_NE, [](T t, int id) { t.ui.OnHistoryFilterCondition(id); },
     [](U ui, F, int, S s) {
         s.Check(ui.GetEditedFilter().GetUseNamedEntity());
         return true;
     }},
    {QCmd::ID_HISTORY_NE_TEXT, QCmd::ID_HISTORY_NE_TEXT, nullptr,
     [](U ui, F, int, S s) {
         s.Enable(ui.GetEditedFilter().GetUseNamedEntity());
         return true;
     }},
    {QCmd::ID_HISTORY_SELECT_ALL, QCmd::ID_HISTORY_SELECT_ALL, [](T t, int) { t.panes.CheckAllHistory(true); },
     nullptr},
    {QCmd::ID_HISTORY_CLEAR_ALL, QCmd::ID_HISTORY_CLEAR_ALL, [](T t, int) { t.panes.CheckAllHistory(false); },
     nullptr},
    // Whether or not anything was deleted, nothing stays checked.
    {QCmd::ID_HISTORY_DELETE_SELECTED, QCmd::ID_HISTORY_DELETE_SELECTED,
     [](T t, int) {
         // Deletion must come first, because it works on the checked entries; unchecking before it
         // would leave nothing to delete.
         t.panes.DeleteCheckedHistory();
         t.panes.CheckAllHistory(false);
     },
     [](U ui, F, int, S s) {
         s.Enable(ui.IsHistoryItemsChecked());
         return true;
     }},
    {QCmd::ID_HISTORY_GROUP_DATE, QCmd::ID_HISTORY_GROUP_DATE, [](T t, int id) { t.ui.OnHistoryGroup(id); },
     [](U ui, F, int, S s) {
         // Grouping 2 marks the date button and 3 the type button; with any other value neither is
         // checked.
         s.Check(ui.GetHistoryGrouping() == 2);
         return true;
     }},
    {QCmd::ID_HISTORY_GROUP_TYPE, QCmd::ID_HISTORY_GROUP_TYPE, [](T t, int id) { t.ui.OnHistoryGroup(id); },
     [](U ui, F, int, S s) {
         s.Check(ui.GetHistoryGrouping() == 3);
         return true;
     }},

    // ---- the panes and the windows ----
    {QCmd::ID_VIEW_CONCEPT_PANE, QCmd::ID_VIEW_CONCEPT_PANE, TogglePane, PaneShown},
    {QCmd::ID_VIEW_NE_PANE, QCmd::ID_VIEW_NE_PANE, TogglePane, PaneShown},
    {QCmd::ID_VIEW_HISTORY_PANE, QCmd::ID_VIEW_HISTORY_PANE, TogglePane, PaneShown},
    {QCmd::ID_SUMMARY_WINDOWS, QCmd::ID_SUMMARY_WINDOWS, [](T t, int) { t.frame.OnSummaryWindows(); }, WhileWindows},
    {QCmd::ID_WINDOW_CASCADE, QCmd::ID_WINDOW_TILE_VERT, [](T t, int id) { t.frame.OnArrangeWindows(id); },
     WhileWindows},
    {QCmd::ID_VIEW_STATUS_BAR, QCmd::ID_VIEW_STATUS_BAR, [](T t, int) { t.frame.OnViewStatusBar(); },
     [](U, F f, int, S s) {
         s.Check(f.IsStatusBarShown());
         return true;
     }},
    {QCmd::ID_FOCUS_DOCUMENT, QCmd::ID_FOCUS_DOCUMENT, [](T t, int) { t.frame.OnFocusDocument(); }, nullptr},
    {QCmd::ID_KEEP_ON_TOP, QCmd::ID_KEEP_ON_TOP, [](T t, int) { t.frame.OnKeepOnTop(); },
     [](U, F f, int, S s) {
         s.Check(f.IsKeepOnTop());
         return true;
     }},
    {QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE, QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA,
     [](T t, int id) { t.frame.OnApplicationLook(id); },
     [](U, F f, int id, S s) {
         // The look in use is itself a command id, so it is compared with the element's id
         // directly, and one entry of the run at most is checked.
         s.Check(f.GetApplicationLook() == id);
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

// One past the last row, so that Begin and End form the usual half-open range for a loop.
const FrameCommand* End()
{
    return std::end(kCommands);
}

// Searches the rows in order and returns the first whose run holds the id, both ends included.
// ID_DOC_STRUCTURE_FIRST + 3, for example, finds the document type row. The pointer refers to the
// static table and stays valid for the whole run of the program.
const FrameCommand* Find(int commandId)
{
    for (const FrameCommand& command : kCommands) {
        if (commandId >= command.first && commandId <= command.last)
            return &command;
    }
    return nullptr;
}

bool Update(MainFrameUI& ui, const IFrameState& frame, int commandId, UICommandState& state)
{
    const FrameCommand* command = Find(commandId);
    // The order of the tests matters: an unknown id or a row without an update function stops
    // before the call and leaves the state untouched. The row's own answer can still be false, as
    // for a named-entity type past the table.
    return command != nullptr && command->update != nullptr && command->update(ui, frame, commandId, state);
}

int OnRibbonEditEnter(MainFrameUI& ui, int boxId)
{
    const bool attached = ui.GetAttachedSummary() != nullptr;
    switch (boxId) {
    case QCmd::ID_SIZE_PERCENT_VALUE:
    case QCmd::ID_SIZE_SENTENCES_VALUE:
        // Enter does not pass through the button's enable state, so the attached summary is tested
        // here; without one there is nothing to post.
        return attached ? QCmd::ID_SUMMARY_REARRANGE : 0;
    case QCmd::ID_CONCEPTS_COUNT:
        return attached ? QCmd::ID_CONCEPTS_UPDATE_TREE : 0;
    case QCmd::ID_NE_COUNT:
        return attached ? QCmd::ID_NE_UPDATE_TREE : 0;
    case QCmd::ID_HISTORY_CONCEPT_TEXT:
    case QCmd::ID_HISTORY_NE_TEXT:
        // The search takes what the boxes hold now, not what they held at the last update.
        if (!ui.IsHistorySearchBlocked())
            ui.UpdateHistorySearch();
        // The refresh above may change whether a search is enabled, so that is read only now.
        // While blocked, neither the refresh nor the search runs.
        if (!ui.IsHistorySearchBlocked() && ui.IsHistorySearchEnabled())
            ui.OnHistorySearch();
        // The search has already been carried out directly, so the frame has no command left to
        // post.
        return 0;
    default:
        return 0;
    }
}

}  // namespace NsFrameCommands
