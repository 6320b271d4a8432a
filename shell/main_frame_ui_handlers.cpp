/*
 * Connects the ribbon state and the frame's command table to the live window. CRibbonAccess turns
 * command ids into calls on the ribbon layout, and CMainFrameUIHost passes requests to the frame
 * and its panes and reads their state back. RegisterCommands closes the circle: a menu event runs
 * a table row's handler with the targets, and an update event asks the row for the enabled and
 * checked state and applies it. Neither class keeps state beyond its reference to the frame, which
 * must outlive both.
 */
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
#include "shell/logic/frame_commands.h"
#include "shell/main_frame.h"
#include "shell/pane_group.h"
#include "shell/ribbon_elements.h"
#include "shell/ribbon_layout.h"

namespace {

wxDateTime ToWxDate(DATE date)
{
    // A date that cannot be split gives wxDefaultDateTime, which is invalid. The parts count
    // months from 1 and wxDateTime from 0, so March goes from 3 to 2.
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
    // Validity is tested first because wx asserts when the parts of an invalid date are read. The
    // month is moved back to counting from 1.
    return date.IsValid() &&
           NsGlobal::OleDateFromParts(date.GetYear(), date.GetMonth() + 1, date.GetDay(), date.GetHour(),
                                      date.GetMinute(), date.GetSecond(), result) == 0;
}

}  // namespace

// ---- the ribbon ----

CRibbonLayout* CRibbonAccess::Layout() const
{
    // Asked of the frame on every call and not stored, so this object may be created before the
    // ribbon exists.
    return m_frame.GetRibbonLayout();
}

bool CRibbonAccess::HasElement(int commandId) const
{
    return Layout() != nullptr && Layout()->HasCommand(commandId);
}

bool CRibbonAccess::GetEditText(int commandId, std::wstring& text) const
{
    wxString value;
    // On failure the caller's text is left as it was.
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
    // -1 means that no element has the focus; ReleaseFocus relies on real ids being 0 or more.
    return Layout() != nullptr ? Layout()->GetFocusedCommandId() : -1;
}

CMFCRibbonBrmDateCtrl* CRibbonAccess::DateField(int commandId) const
{
    return Layout() != nullptr ? Layout()->FindDate(commandId) : nullptr;
}

bool CRibbonAccess::GetDate(int commandId, DATE& date) const
{
    const CMFCRibbonBrmDateCtrl* field = DateField(commandId);
    // False covers both a missing field and a field that holds no valid date.
    return field != nullptr && FromWxDate(field->GetDate(), date);
}

bool CRibbonAccess::SetDate(int commandId, DATE date)
{
    CMFCRibbonBrmDateCtrl* field = DateField(commandId);
    // The result tells only whether the field exists: a date that cannot be converted reaches it
    // as the invalid date, and the answer is still true.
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
    // Translates the layout's categories into the ribbon state's own numbers. A category without a
    // case here counts as none, so a new one needs its line.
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
    // Refresh only marks the bar as dirty; the drawing follows with a later paint event.
    if (Layout() != nullptr && Layout()->GetBar() != nullptr)
        Layout()->GetBar()->Refresh();
}

// ---- the frame and its panes ----

void CMainFrameUIHost::ClearTopics()
{
    // Without the pane the shared topic flags are cleared directly, so the choice is reset either
    // way.
    if (CPaneTopics* topics = m_frame.GetPanes().GetPaneTopics())
        topics->ClearAll();
    else
        TopicFlags::ClearAll();
}

void CMainFrameUIHost::SelectTopic(int index, bool check)
{
    // The range check guards the flag array in the fallback only; the pane receives the index as
    // given.
    if (CPaneTopics* topics = m_frame.GetPanes().GetPaneTopics())
        topics->SelectItem(index, check);
    else if (index >= 0 && index < TopicCount)
        TopicFlags::flags[index] = check;
}

void CMainFrameUIHost::SelectTopicGroup(int group, bool check)
{
    // Unlike a single topic, a group has no fallback to the flags: without the pane the request is
    // dropped.
    if (CPaneTopics* topics = m_frame.GetPanes().GetPaneTopics())
        topics->SelectGroupItem(group, check);
}

void CMainFrameUIHost::PostTopicsAttached()
{
    NsMessage::PostMessage(m_frame.GetPanes().GetPane(QPane::ID_PANE_TOPICS), QMsg::WM_TOPICSATTACHED);
}

void CMainFrameUIHost::SetConceptSortMode(int mode)
{
    if (CPaneConcepts* concepts = m_frame.GetPanes().GetPaneConcepts())
        concepts->SetSortMode(mode);
}

void CMainFrameUIHost::SetNESortMode(int mode)
{
    if (CPaneNamedEntities* entities = m_frame.GetPanes().GetPaneNamedEntities())
        entities->SetSortMode(mode);
}

void CMainFrameUIHost::SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone)
{
    m_frame.SetHistoryMode(mode, filter, reportNone);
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
    // Focus moves to the frame only when a ribbon element holds it, so typing in another window is
    // not interrupted.
    if (layout != nullptr && layout->GetFocusedCommandId() >= 0)
        m_frame.SetFocus();
}

bool CMainFrameUIHost::IsPaneVisible(int paneId) const
{
    return m_frame.GetPanes().IsPaneVisible(paneId);
}

bool CMainFrameUIHost::IsClipboardTextAvailable() const
{
    return m_frame.IsClipboardTextAvailable();
}

bool CMainFrameUIHost::IsActiveDocumentModified() const
{
    const CDocSummary* doc = m_frame.GetController().GetWindows().GetActiveSummaryDocument();
    // With no active summary document there is nothing to save, which counts as unmodified.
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

bool CMainFrameUIHost::IsStatusBarShown() const
{
    const wxStatusBar* status = m_frame.GetStatusBar();
    // A frame without a status bar answers the same as one whose bar is hidden.
    return status != nullptr && status->IsShown();
}

int CMainFrameUIHost::GetApplicationLook() const
{
    return m_frame.GetApplicationLook();
}

// ---- registration ----

namespace NsMainFrameUI {

// The handlers stay bound after this returns. They copy the targets but hold the ribbon state and
// the frame state by reference, so both objects must live as long as the frame can deliver events.
void RegisterCommands(CMainFrame& frame, const FrameCommandTargets& targets, const IFrameState& state)
{
    MainFrameUI& ui = targets.ui;
    for (const FrameCommand* command = NsFrameCommands::Begin(); command != NsFrameCommands::End(); ++command) {
        // A row may lack a handler or an update; only the part it has is bound.
        if (const auto run = command->run) {
            // One binding serves the row's whole id range, and the handler gets the id that fired:
            // for a row covering 10 to 14, choosing 12 passes 12.
            frame.Bind(wxEVT_MENU, [targets, run](wxCommandEvent& event) { run(targets, event.GetId()); },
                       command->first, command->last);
        }
        if (const auto update = command->update) {
            frame.Bind(
                wxEVT_UPDATE_UI,
                [&ui, &state, update](wxUpdateUIEvent& event) {
                    UICommandState shown;
                    // A false answer means the row has nothing to say about this id, so the event
                    // is skipped and other handlers may still answer it.
                    if (!update(ui, state, event.GetId(), shown)) {
                        event.Skip();
                        return;
                    }
                    // Enable and Check each mark the event as carrying that state, so each is
                    // called only when the row set it; otherwise the element would be given a
                    // default value.
                    if (shown.setEnabled)
                        event.Enable(shown.enabled);
                    if (shown.setChecked)
                        event.Check(shown.checked);
                },
                command->first, command->last);
        }
    }
}

}  // namespace NsMainFrameUI
