#include "shell/main_frame_ui_handlers.h"

#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>

#include "documents/doc_summary.h"
#include "model/topics.h"
#include "panes/pane_concepts.h"
#include "panes/pane_history.h"
#include "panes/pane_named_entities.h"
#include "panes/pane_topics.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/main_frame_windows.h"
#include "shell/ribbon_elements.h"
#include "shell/ribbon_layout.h"

namespace {

wxDateTime ToWxDate(DATE date)
{
    OleDateParts parts;
    if (NsGlobal::OleDateToParts(date, parts) != 0)
        return wxDefaultDateTime;
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(parts.day), static_cast<wxDateTime::Month>(parts.month - 1),
                      parts.year, static_cast<wxDateTime::wxDateTime_t>(parts.hour),
                      static_cast<wxDateTime::wxDateTime_t>(parts.minute),
                      static_cast<wxDateTime::wxDateTime_t>(parts.second));
}

bool FromWxDate(const wxDateTime& date, DATE& result)
{
    return date.IsValid() &&
           NsGlobal::OleDateFromParts(date.GetYear(), date.GetMonth() + 1, date.GetDay(), date.GetHour(),
                                      date.GetMinute(), date.GetSecond(), result) == 0;
}

// A ribbon command and what the record does with it.
struct CommandRoute {
    int first;
    int last;
    void (*run)(MainFrameUI& ui, int commandId);
};

const CommandRoute kCommandRoutes[] = {
    {QCmd::ID_HISTORY_SEARCH, QCmd::ID_HISTORY_SEARCH, [](MainFrameUI& ui, int) { ui.OnHistorySearch(); }},
    {QCmd::ID_AUTO_STRUCTURE, QCmd::ID_AUTO_STRUCTURE, [](MainFrameUI& ui, int) { ui.OnSumAutoRecognition(); }},
    {QCmd::ID_AUTO_TOPIC, QCmd::ID_AUTO_TOPIC, [](MainFrameUI& ui, int) { ui.OnTopicAutoRecognition(); }},
    {QCmd::ID_NE_EXTRACTION, QCmd::ID_NE_EXTRACTION, [](MainFrameUI& ui, int) { ui.OnNEExtraction(); }},
    {QCmd::ID_HISTORY_SELECT_ALL, QCmd::ID_HISTORY_SELECT_ALL, [](MainFrameUI& ui, int) { ui.OnHistorySelectAll(); }},
    {QCmd::ID_HISTORY_CLEAR_ALL, QCmd::ID_HISTORY_CLEAR_ALL, [](MainFrameUI& ui, int) { ui.OnHistoryClearAll(); }},
    {QCmd::ID_HISTORY_DELETE_SELECTED, QCmd::ID_HISTORY_DELETE_SELECTED,
     [](MainFrameUI& ui, int) { ui.OnHistoryDeleteSelected(); }},
    {QCmd::ID_HISTORY_GROUP_DATE, QCmd::ID_HISTORY_GROUP_DATE, [](MainFrameUI& ui, int) { ui.OnHistoryGroupDate(); }},
    {QCmd::ID_HISTORY_GROUP_TYPE, QCmd::ID_HISTORY_GROUP_TYPE, [](MainFrameUI& ui, int) { ui.OnHistoryGroupType(); }},
    {QCmd::ID_HISTORY_FILTER_CONCEPT, QCmd::ID_HISTORY_FILTER_CONCEPT,
     [](MainFrameUI& ui, int) { ui.OnIsHistoryConcepts(); }},
    {QCmd::ID_HISTORY_FILTER_NE, QCmd::ID_HISTORY_FILTER_NE, [](MainFrameUI& ui, int) { ui.OnIsHistoryNamedEntities(); }},
    {QCmd::ID_CONCEPTS_SORT_ALPHA, QCmd::ID_CONCEPTS_SORT_ALPHA, [](MainFrameUI& ui, int) { ui.OnConceptsSortAlpha(); }},
    {QCmd::ID_CONCEPTS_SORT_WEIGHT, QCmd::ID_CONCEPTS_SORT_WEIGHT,
     [](MainFrameUI& ui, int) { ui.OnConceptsSortWeight(); }},
    {QCmd::ID_NE_SORT_ALPHA, QCmd::ID_NE_SORT_ALPHA, [](MainFrameUI& ui, int) { ui.OnNESortAlpha(); }},
    {QCmd::ID_NE_SORT_WEIGHT, QCmd::ID_NE_SORT_WEIGHT, [](MainFrameUI& ui, int) { ui.OnNESortWeight(); }},
    {QCmd::ID_VIEW_CONCEPT_PANE, QCmd::ID_VIEW_CONCEPT_PANE, [](MainFrameUI& ui, int) { ui.OnViewConceptPane(); }},
    {QCmd::ID_VIEW_NE_PANE, QCmd::ID_VIEW_NE_PANE, [](MainFrameUI& ui, int) { ui.OnViewNEPane(); }},
    {QCmd::ID_VIEW_HISTORY_PANE, QCmd::ID_VIEW_HISTORY_PANE, [](MainFrameUI& ui, int) { ui.OnViewHistoryPane(); }},
    {QCmd::ID_NEW_WINDOW_TOGGLE, QCmd::ID_NEW_WINDOW_TOGGLE, [](MainFrameUI& ui, int) { ui.OnNewWindowToggle(); }},
    {QCmd::ID_SUMMARIZE_HERE, QCmd::ID_SUMMARIZE_HERE, [](MainFrameUI& ui, int) { ui.OnUpdateHere(); }},
    {QCmd::ID_SUMMARIZE_NEW_WINDOW, QCmd::ID_SUMMARIZE_NEW_WINDOW, [](MainFrameUI& ui, int) { ui.OnUpdateNewWindow(); }},
    {QCmd::ID_HISTORY_DATE_FROM, QCmd::ID_HISTORY_DATE_FROM, [](MainFrameUI& ui, int) { ui.OnDateBegin(); }},
    {QCmd::ID_HISTORY_DATE_TO, QCmd::ID_HISTORY_DATE_TO, [](MainFrameUI& ui, int) { ui.OnDateEnd(); }},
    {QCmd::ID_DOC_STRUCTURE_FIRST, QCmd::ID_DOC_STRUCTURE_FIRST + QCmd::ID_DOC_STRUCTURE_COUNT - 1,
     [](MainFrameUI& ui, int id) { ui.OnDocStructure(id); }},
    {QCmd::ID_TOPIC_GROUP_FIRST, QCmd::ID_TOPIC_GROUP_LAST, [](MainFrameUI& ui, int id) { ui.OnTopicGroup(id); }},
    {QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_SENTENCES, [](MainFrameUI& ui, int id) { ui.OnCheckSummarySizeType(id); }},
    {QCmd::ID_SIZE_PERCENT_VALUE, QCmd::ID_SIZE_SENTENCES_VALUE, [](MainFrameUI& ui, int id) { ui.OnSizeValue(id); }},
    {QCmd::ID_NE_TYPE_FIRST, QCmd::ID_NE_TYPE_LAST, [](MainFrameUI& ui, int id) { ui.OnNEType(id); }},
};

// The elements whose enable state and check mark the record decides.
const std::pair<int, int> kUpdateRanges[] = {
    {QCmd::ID_HISTORY_SEARCH, QCmd::ID_HISTORY_SEARCH},
    {QCmd::ID_SUMMARIZE_CLIPBOARD, QCmd::ID_SUMMARIZE_CLIPBOARD},
    {QCmd::ID_SUMMARY_REARRANGE, QCmd::ID_SUMMARY_REARRANGE},
    {QCmd::ID_HISTORY_DELETE_SELECTED, QCmd::ID_HISTORY_DELETE_SELECTED},
    {QCmd::ID_HISTORY_CONCEPT_TEXT, QCmd::ID_HISTORY_CONCEPT_TEXT},
    {QCmd::ID_HISTORY_NE_TEXT, QCmd::ID_HISTORY_NE_TEXT},
    {QCmd::ID_HISTORY_GROUP_DATE, QCmd::ID_HISTORY_GROUP_TYPE},
    {QCmd::ID_HISTORY_FILTER_CONCEPT, QCmd::ID_HISTORY_FILTER_CONCEPT},
    {QCmd::ID_HISTORY_FILTER_NE, QCmd::ID_HISTORY_FILTER_NE},
    {QCmd::ID_NEW_WINDOW_TOGGLE, QCmd::ID_NEW_WINDOW_TOGGLE},
    {QCmd::ID_SAVE_TO_HISTORY, QCmd::ID_SAVE_TO_HISTORY},
    {QCmd::ID_KEEP_ON_TOP, QCmd::ID_KEEP_ON_TOP},
    {QCmd::ID_CONCEPTS_COUNT, QCmd::ID_CONCEPTS_COUNT},
    {QCmd::ID_CONCEPTS_UPDATE_TREE, QCmd::ID_CONCEPTS_SORT_WEIGHT},
    {QCmd::ID_NE_SORT_ALPHA, QCmd::ID_NE_REARRANGE},
    {QCmd::ID_NE_TYPE_SET, QCmd::ID_NE_TYPE_SET},
    {QCmd::ID_SUMMARIZE_HERE, QCmd::ID_SUMMARIZE_HERE},
    {QCmd::ID_SUMMARIZE_NEW_WINDOW, QCmd::ID_SUMMARIZE_NEW_WINDOW},
    {QCmd::ID_VIEW_CONCEPT_PANE, QCmd::ID_VIEW_HISTORY_PANE},
    {QCmd::ID_VIEW_NE_PANE, QCmd::ID_VIEW_NE_PANE},
    {QCmd::ID_SUMMARY_WINDOWS, QCmd::ID_SUMMARY_WINDOWS},
    {QCmd::ID_DOC_STRUCTURE_FIRST, QCmd::ID_DOC_STRUCTURE_FIRST + QCmd::ID_DOC_STRUCTURE_COUNT - 1},
    {QCmd::ID_TOPIC_GROUP_FIRST, QCmd::ID_TOPIC_GROUP_LAST},
    {QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_SENTENCES},
    {QCmd::ID_NE_TYPE_FIRST, QCmd::ID_NE_TYPE_LAST},
};

}  // namespace

// ---- the ribbon ----

CRibbonLayout* CRibbonAccess::Layout() const
{
    return m_frame.GetRibbonLayout();
}

bool CRibbonAccess::HasElement(int commandId) const
{
    return Layout() != nullptr && Layout()->HasCommand(commandId);
}

bool CRibbonAccess::GetEditText(int commandId, std::wstring& text) const
{
    wxString value;
    if (Layout() == nullptr || !Layout()->GetEditText(commandId, value))
        return false;
    text = value.ToStdWstring();
    return true;
}

bool CRibbonAccess::SetEditText(int commandId, const std::wstring& text)
{
    return Layout() != nullptr && Layout()->SetEditText(commandId, wxString(text));
}

bool CRibbonAccess::SetButtonImage(int commandId, int imageIndex)
{
    return Layout() != nullptr && Layout()->SetButtonImage(commandId, imageIndex);
}

bool CRibbonAccess::SetButtonText(int commandId, const std::wstring& text)
{
    return Layout() != nullptr && Layout()->SetButtonText(commandId, wxString(text));
}

bool CRibbonAccess::EnableElement(int commandId, bool enable)
{
    return Layout() != nullptr && Layout()->EnableCommand(commandId, enable);
}

bool CRibbonAccess::FocusBox(int commandId)
{
    return Layout() != nullptr && Layout()->FocusBox(commandId);
}

int CRibbonAccess::GetFocusedCommandId() const
{
    return Layout() != nullptr ? Layout()->GetFocusedCommandId() : -1;
}

CMFCRibbonBrmDateCtrl* CRibbonAccess::DateField(int commandId) const
{
    return Layout() != nullptr ? Layout()->FindDate(commandId) : nullptr;
}

bool CRibbonAccess::GetDate(int commandId, DATE& date) const
{
    const CMFCRibbonBrmDateCtrl* field = DateField(commandId);
    return field != nullptr && FromWxDate(field->GetDate(), date);
}

bool CRibbonAccess::SetDate(int commandId, DATE date)
{
    CMFCRibbonBrmDateCtrl* field = DateField(commandId);
    if (field != nullptr)
        field->SetDate(ToWxDate(date));
    return field != nullptr;
}

bool CRibbonAccess::SetDateMax(int commandId, DATE date)
{
    CMFCRibbonBrmDateCtrl* field = DateField(commandId);
    if (field != nullptr)
        field->SetDateMax(ToWxDate(date));
    return field != nullptr;
}

bool CRibbonAccess::EnableCalendar(int commandId, bool enable)
{
    CMFCRibbonBrmDateCtrl* field = DateField(commandId);
    if (field != nullptr)
        field->EnableDropDown(enable);
    return field != nullptr;
}

int CRibbonAccess::GetActiveCategory() const
{
    if (Layout() == nullptr)
        return UICategoryNone;
    switch (Layout()->GetActiveCategory()) {
    case NsRibbon::Category::Summary:
        return UICategorySummary;
    case NsRibbon::Category::Concepts:
        return UICategoryConcepts;
    case NsRibbon::Category::NamedEntities:
        return UICategoryNamedEntities;
    case NsRibbon::Category::History:
        return UICategoryHistory;
    default:
        return UICategoryNone;
    }
}

void CRibbonAccess::Repaint()
{
    if (Layout() != nullptr && Layout()->GetBar() != nullptr)
        Layout()->GetBar()->Refresh();
}

// ---- the frame and its panes ----

void CMainFrameUIHost::ClearTopics()
{
    if (CPaneTopics* topics = m_frame.GetPaneTopics())
        topics->ClearAll();
    else
        TopicFlags::ClearAll();
}

void CMainFrameUIHost::SelectTopic(int index, bool check)
{
    if (CPaneTopics* topics = m_frame.GetPaneTopics())
        topics->SelectItem(index, check);
    else if (index >= 0 && index < TopicCount)
        TopicFlags::flags[index] = check;
}

void CMainFrameUIHost::SelectTopicGroup(int group, bool check)
{
    if (CPaneTopics* topics = m_frame.GetPaneTopics())
        topics->SelectGroupItem(group, check);
}

void CMainFrameUIHost::PostTopicsAttached()
{
    NsMessage::PostMessage(m_frame.GetPane(QPane::ID_PANE_TOPICS), QMsg::WM_TOPICSATTACHED);
}

void CMainFrameUIHost::SetConceptSortMode(int mode)
{
    if (CPaneConcepts* concepts = m_frame.GetPaneConcepts())
        concepts->SetSortMode(mode);
}

void CMainFrameUIHost::SetNESortMode(int mode)
{
    if (CPaneNamedEntities* entities = m_frame.GetPaneNamedEntities())
        entities->SetSortMode(mode);
}

void CMainFrameUIHost::SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone)
{
    m_frame.SetHistoryMode(mode, filter, reportNone);
}

void CMainFrameUIHost::CheckAllHistory(bool check)
{
    if (CPaneHistory* history = m_frame.GetPaneHistory()) {
        if (check)
            history->CheckAll();
        else
            history->UncheckAll();
    }
}

void CMainFrameUIHost::DeleteCheckedHistory()
{
    // The pane asks first, then deletes through CMainFrame::HistoryDocDelete, which writes the history.
    if (CPaneHistory* history = m_frame.GetPaneHistory())
        history->DeleteCheckedFiles();
}

void CMainFrameUIHost::PostAlertText(const std::wstring& text, int icon)
{
    NsMessage::PostTextMessage(&m_frame, QMsg::WM_SHOWALERTTEXT, wxString(text), icon);
}

void CMainFrameUIHost::PostCommand(int commandId)
{
    NsCommand::SendCommand(&m_frame, commandId, true);
}

void CMainFrameUIHost::ReleaseFocus()
{
    CRibbonLayout* layout = m_frame.GetRibbonLayout();
    if (layout != nullptr && layout->GetFocusedCommandId() >= 0)
        m_frame.SetFocus();
}

bool CMainFrameUIHost::IsPaneVisible(int paneId) const
{
    return m_frame.IsPaneVisible(paneId);
}

void CMainFrameUIHost::ShowPane(int paneId, bool show)
{
    // A pane shown by the View category comes forward in its group.
    m_frame.ShowPane(paneId, show, true);
}

bool CMainFrameUIHost::IsClipboardTextAvailable() const
{
    return m_frame.IsClipboardTextAvailable();
}

bool CMainFrameUIHost::IsActiveDocumentModified() const
{
    const CDocSummary* doc = m_frame.GetActiveSummaryDocument();
    return doc != nullptr && doc->IsModified();
}

bool CMainFrameUIHost::IsKeepOnTop() const
{
    return m_frame.IsKeepOnTop();
}

int CMainFrameUIHost::GetChildCount() const
{
    return m_frame.GetChildCount();
}

void CMainFrameUIHost::OnSummaryUpdate()
{
    PostCommand(QCmd::ID_SUMMARY_REARRANGE);
}

void CMainFrameUIHost::OnNodeCountSet()
{
    PostCommand(QCmd::ID_CONCEPTS_UPDATE_TREE);
}

void CMainFrameUIHost::OnNENodeCountSet()
{
    PostCommand(QCmd::ID_NE_UPDATE_TREE);
}

// ---- registration ----

namespace NsMainFrameUI {

void RegisterHandlers(CMainFrame& frame, MainFrameUI& ui)
{
    for (const CommandRoute& route : kCommandRoutes) {
        const auto run = route.run;
        frame.Bind(wxEVT_MENU, [&ui, run](wxCommandEvent& event) { run(ui, event.GetId()); }, route.first, route.last);
    }
    for (const auto& [first, last] : kUpdateRanges) {
        frame.Bind(
            wxEVT_UPDATE_UI,
            [&ui](wxUpdateUIEvent& event) {
                UICommandState state;
                if (!ui.UpdateCommandUI(event.GetId(), state)) {
                    event.Skip();
                    return;
                }
                if (state.setEnabled)
                    event.Enable(state.enabled);
                if (state.setChecked)
                    event.Check(state.checked);
            },
            first, last);
    }
    // The View category's status bar and window arrangement.
    frame.Bind(
        wxEVT_MENU,
        [&frame](wxCommandEvent&) {
            const wxStatusBar* status = frame.GetStatusBar();
            NsWindowArrange::ShowStatusBar(&frame, status != nullptr && !status->IsShown());
        },
        QCmd::ID_VIEW_STATUS_BAR);
    frame.Bind(
        wxEVT_UPDATE_UI,
        [&frame](wxUpdateUIEvent& event) {
            const wxStatusBar* status = frame.GetStatusBar();
            event.Enable(status != nullptr);
            event.Check(status != nullptr && status->IsShown());
        },
        QCmd::ID_VIEW_STATUS_BAR);
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent& event) { CMainFrameWindowsHost(&frame).Arrange(event.GetId()); },
        QCmd::ID_WINDOW_CASCADE, QCmd::ID_WINDOW_TILE_VERT);
    frame.Bind(
        wxEVT_UPDATE_UI,
        [&frame](wxUpdateUIEvent& event) {
            event.Enable(frame.GetNotebook() != nullptr && frame.GetNotebook()->GetPageCount() > 0);
        },
        QCmd::ID_WINDOW_CASCADE, QCmd::ID_WINDOW_TILE_VERT);
    frame.Bind(EVT_QUILLET_MESSAGE, [&ui, &frame](QuilletMessageEvent& event) {
        const int commandId = static_cast<int>(event.GetWParam());
        switch (event.GetMessage()) {
        case QMsg::WM_HISTORYRELOADITEM:
            event.SetResult(frame.OnHistoryReloadItem(static_cast<int>(event.GetWParam())));
            break;
        case QMsg::WM_RIBBONEDITFOCUS:
            event.SetResult(ui.OnRibbonEditFocus(commandId));
            break;
        case QMsg::WM_RIBBONEDITENTER:
            event.SetResult(ui.OnRibbonEditEnter(commandId));
            break;
        default:
            event.Skip();
            break;
        }
    });
}

}  // namespace NsMainFrameUI
