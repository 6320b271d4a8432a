// The main frame's commands on the summary the active window shows: rearranging it by the checked concepts or
// named entities into a new window, updating it in place or in a new window, and the numbers and types of
// concepts and entities it shows. Each is bound to its command id.
#include <wx/utils.h>

#include "documents/doc_summary.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "model/summary.h"
#include "panes/pane_concepts.h"
#include "panes/pane_named_entities.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"

namespace {

const char kPlaceFile[] = "MainFrm";
const wchar_t kClipboardName[] = L"CLIPBOARD CONTENT";

// What a failed request of an update names: "file", "url" or "clipboard".
const char* KindName(int kind)
{
    switch (kind) {
    case SOURCE_URL:
        return "url";
    case SOURCE_CLIPBOARD:
        return "clipboard";
    default:
        return "file";
    }
}

bool IsSummarizedKind(int kind)
{
    return kind == SOURCE_FILE || kind == SOURCE_URL || kind == SOURCE_CLIPBOARD;
}

}  // namespace

void CMainFrame::BindSummaryCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRearrange("CMainFrame::OnRearrange"); }, QCmd::ID_CONCEPTS_REARRANGE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRearrange("CMainFrame::OnNERearrange"); }, QCmd::ID_NE_REARRANGE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSummaryUpdate(); }, QCmd::ID_SUMMARY_REARRANGE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNodeCountSet(); }, QCmd::ID_CONCEPTS_UPDATE_TREE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNENodeCountSet(); }, QCmd::ID_NE_UPDATE_TREE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNETypeSet(); }, QCmd::ID_NE_TYPE_SET);
}

int CMainFrame::RequestFromSource(int kind, const std::wstring& source, const ReorderTermList& concepts,
                                  const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                                  std::string& reply, std::wstring& err)
{
    switch (kind) {
    case SOURCE_FILE:
        return SummarizeFile(wxString(source), concepts, namedEntities, reply, snapshot, err);
    case SOURCE_CLIPBOARD:
        // The clipboard as it is now, not the text the summary was made from.
        return SummarizeClipboard(reply, concepts, namedEntities, snapshot, err);
    case SOURCE_URL:
        return SummarizeURL(NsGlobal::ToStdString(source), concepts, namedEntities, snapshot, reply, err);
    default:
        err = L"Unknown summary type";
        return -1;
    }
}

// ---- rearranging into a new window ----

void CMainFrame::OnRearrange(const char* handler)
{
    // Without a summary there is nothing to send again: the command is off then, and does nothing.
    if (m_ui.GetAttachedSummary() == nullptr) {
        NsGlobal::Assert(false, __LINE__, handler, kPlaceFile);
        return;
    }
    UISummarizeOptions snapshot;
    GetOptionsFromUI(snapshot);
    RearrangeInNewWindow(snapshot);
}

int CMainFrame::RearrangeInNewWindow(const UISummarizeOptions& snapshot)
{
    const CSummary* attached = m_ui.GetAttachedSummary();
    if (attached == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::RearrangeInNewWindow", kPlaceFile);
        return -1;
    }
    // Taken now: the request's loop runs before the summary is used again.
    const std::wstring source = attached->GetSourcePath();
    const int kind = attached->GetTypeSource();
    if (!IsSummarizedKind(kind)) {
        ShowMessageBox("Unknown summary type", wxOK);
        return -1;
    }
    return RunRoad([&](std::wstring& err) {
        std::unique_ptr<CSummary> summary;
        if (RearrangeSummary(kind, source, snapshot, summary, err) != 0)
            return -1;
        return ShowNewSummary(std::move(summary), snapshot.conceptReorder, snapshot.namedEntityReorder, err);
    });
}

int CMainFrame::RearrangeSummary(int kind, const std::wstring& source, const UISummarizeOptions& snapshot,
                                 std::unique_ptr<CSummary>& summary, std::wstring& err)
{
    std::string reply;
    if (RequestFromSource(kind, source, snapshot.conceptReorder, snapshot.namedEntityReorder, snapshot, reply, err) != 0)
        return -1;
    std::unique_ptr<CSummary> fresh;
    if (MakeSummary(reply, snapshot, kind, kind == SOURCE_CLIPBOARD ? std::wstring() : source, fresh, err) != 0)
        return -1;
    fresh->SetSizeInPercent(snapshot.sizeInPercent);
    fresh->SetSummarySize(snapshot.summarySize);
    fresh->SetNETypeCheckState(m_ui.GetShownTypes());
    summary = std::move(fresh);
    return 0;
}

// ---- updating ----

void CMainFrame::OnSummaryUpdate()
{
    CSummary* attached = m_ui.GetAttachedSummary();
    if (attached == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnSummaryUpdate", kPlaceFile);
        return;
    }
    const int kind = attached->GetTypeSource();
    const std::wstring source = attached->GetSourcePath();
    if (m_ui.IsSummarizeInNewWindow()) {
        SummarizeInNewWindow(wxString(source), kind);
        return;
    }

    // In place: the active window's summary.
    CDocSummary* doc = GetActiveSummaryDocument();
    if (doc == nullptr || doc->GetSummary() != attached) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnSummaryUpdate", kPlaceFile);
        return;
    }
    if (doc->IsModified()) {
        const std::wstring name = kind == SOURCE_CLIPBOARD ? std::wstring(kClipboardName) : source;
        const int answer =
            ShowMessageBox(wxString(L"Save '" + name + L"' document to history?"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
        if (answer == wxID_CANCEL)
            return;
        // A summary that could not be stored is not replaced: its content would be lost (the store said why).
        if (answer == wxID_YES && !doc->SaveToHistory())
            return;
    }
    if (!IsSummarizedKind(kind)) {
        ShowMessageBox("Unknown summary type", wxOK);
        return;
    }

    UISummarizeOptions snapshot;
    GetOptionsFromUI(snapshot);
    snapshot.autoTopic = m_ui.IsAutoTopic();
    std::string reply;
    const int rc = RunRoad([&](std::wstring& message) {
        std::wstring err;
        if (RequestFromSource(kind, source, ReorderTermList(), ReorderTermList(), snapshot, reply, err) != 0) {
            GetLog()->Error(std::string("Cannot summarize (update) ") + KindName(kind) + ":  " + NsGlobal::ToStdString(err));
            message = L"Cannot summarize " + NsGlobal::ToCString(KindName(kind)) +
                      L": try later or contact support service";
            return -1;
        }
        // The reply is read into a summary of its own first: the one shown changes only when it can be read.
        CSummary check;
        std::string readErr;
        if (check.AttachXMLString(reply, readErr) != 0) {
            GetLog()->Error("Cannot attach xml string to UI: " + readErr);
            message = L"Creating summary error: " + NsGlobal::ToCString(readErr);
            return -1;
        }
        return 0;
    });
    if (rc != 0 || m_closingOnTermination)
        return;
    // The window may have gone while the request ran (the program ending closes it).
    doc = GetActiveSummaryDocument();
    if (doc == nullptr || doc->GetSummary() != attached || m_ui.GetAttachedSummary() != attached)
        return;
    std::string readErr;
    if (attached->AttachXMLString(reply, readErr) != 0) {
        // Read once already: a reply that reads differently now leaves an empty summary, which is shown.
        GetLog()->Error("Cannot attach xml string to UI: " + readErr);
    }
    attached->SetSummarySize(snapshot.summarySize);
    attached->SetSizeInPercent(snapshot.sizeInPercent);
    // The ribbon takes the summary again: the checks it counted as changes went with the old content, so a
    // Rearrange it still offered would send nothing but the source again.
    m_ui.AttachSummary(attached);
    AttachSummaryToPanes(attached);
    doc->RefreshSummary();
}

// ---- counts and shown types ----

void CMainFrame::OnNodeCountSet()
{
    SetShownCount(false);
}

void CMainFrame::OnNENodeCountSet()
{
    SetShownCount(true);
}

void CMainFrame::SetShownCount(bool namedEntities)
{
    wxBusyCursor wait;
    CSummary* attached = m_ui.GetAttachedSummary();
    if (attached == nullptr) {
        NsGlobal::Assert(false, __LINE__, namedEntities ? "CMainFrame::OnNENodeCountSet" : "CMainFrame::OnNodeCountSet",
                         kPlaceFile);
        return;
    }
    CDocSummary* doc = GetActiveSummaryDocument();
    if (doc == nullptr)
        return;
    // The pane whose list changed takes the summary again.
    if (!namedEntities && doc->SetCountConcepts(m_ui.GetCountNodes()) && m_paneConcepts != nullptr)
        m_paneConcepts->AttachSummary(attached, true);
    if (namedEntities && doc->SetCountNamedEntities(m_ui.GetCountNENodes()) && m_paneNamedEntities != nullptr)
        m_paneNamedEntities->AttachSummary(attached);
}

void CMainFrame::OnNETypeSet()
{
    wxBusyCursor wait;
    if (m_ui.GetAttachedSummary() == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnNETypeSet", kPlaceFile);
        return;
    }
    CDocSummary* doc = GetActiveSummaryDocument();
    if (doc != nullptr && doc->SetNETypeCheckState(m_ui.GetShownTypes()) && m_paneNamedEntities != nullptr)
        m_paneNamedEntities->UpdateTypeFilter();
}
