// The commands on the active summary: rearranging it into a new window or in place, updating it, and the
// numbers and types it shows.
#include "shell/logic/summary_commands.h"

#include "documents/doc_summary.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "model/summary.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summary_ending.h"
#include "shell/logic/summary_roads.h"
#include "shell/logic/summary_windows.h"

namespace {

// The file name the frame's failed steps are logged with.
const char kPlaceFile[] = "MainFrm";
const wchar_t kClipboardName[] = L"CLIPBOARD CONTENT";

}  // namespace

CSummaryCommands::CSummaryCommands(ISummaryProgressHost& progress, ISummaryLoopHost& loop, ISummaryPanesHost& panes,
                                   MainFrameUI& ui, CSummaryWindows& windows, CSummaryEnding& ending,
                                   CSummaryRoads& roads)
    : m_progress(progress), m_loop(loop), m_panes(panes), m_ui(ui), m_windows(windows), m_end(ending), m_roads(roads)
{
}

// ---- rearranging and updating ----

void CSummaryCommands::OnRearrange(bool namedEntities)
{
    if (m_loop.PutOffWhileNested([this, namedEntities] { OnRearrange(namedEntities); }))
        return;
    // Without a summary there is nothing to send again: the command is off then, and does nothing.
    if (m_ui.GetAttachedSummary() == nullptr) {
        NsGlobal::Assert(false, __LINE__, namedEntities ? "CMainFrame::OnNERearrange" : "CMainFrame::OnRearrange",
                         kPlaceFile);
        return;
    }
    UISummarizeOptions snapshot;
    m_ui.GetOptionsFromUI(snapshot);
    RearrangeInNewWindow(snapshot);
}

int CSummaryCommands::RearrangeInNewWindow(const UISummarizeOptions& snapshot)
{
    const CSummary* attached = m_ui.GetAttachedSummary();
    if (attached == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::RearrangeInNewWindow", kPlaceFile);
        return -1;
    }
    // Taken now: the request's loop runs before the summary is used again.
    const std::wstring source = attached->GetSourcePath();
    const int kind = attached->GetTypeSource();
    if (!m_roads.CheckSummarizedKind(kind))
        return -1;
    return m_roads.RunAsRoad(kind, source, [&](std::wstring& err) {
        std::unique_ptr<CSummary> summary;
        if (RearrangeSummary(kind, source, snapshot, summary, err) != 0)
            return -1;
        return m_roads.OpenSummaryWindow(std::move(summary), snapshot.conceptReorder, snapshot.namedEntityReorder,
                                         err);
    });
}

int CSummaryCommands::RearrangeSummary(int kind, const std::wstring& source, const UISummarizeOptions& snapshot,
                                       std::unique_ptr<CSummary>& summary, std::wstring& err)
{
    std::string reply;
    if (m_roads.RequestFromSource(kind, source, snapshot.conceptReorder, snapshot.namedEntityReorder, snapshot, reply,
                                  err) != 0)
        return -1;
    std::unique_ptr<CSummary> fresh;
    const std::wstring sourceName = kind == SOURCE_CLIPBOARD ? std::wstring() : source;
    if (CSummaryRoads::MakeSummary(reply, snapshot, kind, sourceName, fresh, err) != 0)
        return -1;
    fresh->SetSizeInPercent(snapshot.sizeInPercent);
    fresh->SetSummarySize(snapshot.summarySize);
    fresh->SetNETypeCheckState(m_ui.GetShownTypes());
    summary = std::move(fresh);
    return 0;
}

void CSummaryCommands::OnSummaryUpdate()
{
    if (m_loop.PutOffWhileNested([this] { OnSummaryUpdate(); }))
        return;
    CSummary* attached = m_ui.GetAttachedSummary();
    if (attached == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnSummaryUpdate", kPlaceFile);
        return;
    }
    const int kind = attached->GetTypeSource();
    const std::wstring source = attached->GetSourcePath();
    if (m_ui.IsSummarizeInNewWindow()) {
        m_roads.SummarizeInNewWindow(source, kind);
        return;
    }

    // In place: the active window's summary.
    CDocSummary* doc = DocumentToReplace(attached, "CMainFrame::OnSummaryUpdate");
    if (doc == nullptr)
        return;
    if (!m_roads.CheckSummarizedKind(kind))
        return;

    UISummarizeOptions snapshot;
    m_ui.GetOptionsFromUI(snapshot);
    snapshot.autoTopic = m_ui.IsAutoTopic();
    std::string reply;
    const int rc = m_roads.RunAsRoad(kind, source, [&](std::wstring& message) {
        std::wstring err;
        if (m_roads.RequestFromSource(kind, source, ReorderTermList(), ReorderTermList(), snapshot, reply, err) != 0) {
            GetLog()->Error(std::string("Cannot summarize (update) ") + CSummaryRoads::KindName(kind) + ":  " +
                            NsGlobal::ToStdString(err));
            message = L"Cannot summarize " + NsGlobal::ToCString(CSummaryRoads::KindName(kind)) +
                      L": try later or contact support service";
            return -1;
        }
        return CheckReplyReads(reply, message);
    });
    if (rc != 0 || !ReplaceContent(doc, attached, reply))
        return;
    attached->SetSummarySize(snapshot.summarySize);
    attached->SetSizeInPercent(snapshot.sizeInPercent);
    // The ribbon takes the summary again: the checks it counted as changes went with the old content, so a
    // Rearrange it still offered would send nothing but the source again.
    m_ui.AttachSummary(attached);
    m_windows.RefillPanes(attached);
    doc->RefreshSummary();
}

CDocSummary* CSummaryCommands::DocumentToReplace(CSummary* attached, const char* func)
{
    CDocSummary* doc = m_windows.GetActiveSummaryDocument();
    if (doc == nullptr || doc->GetSummary() != attached) {
        NsGlobal::Assert(false, __LINE__, func, kPlaceFile);
        return nullptr;
    }
    if (doc->IsModified()) {
        const int kind = attached->GetTypeSource();
        const std::wstring name = kind == SOURCE_CLIPBOARD ? std::wstring(kClipboardName) : attached->GetSourcePath();
        const int answer = NsGlobal::GetNotices().MessageBox(L"Save '" + name + L"' document to history?",
                                                             NsNotice::MB_YESNOCANCEL | NsNotice::MB_ICONQUESTION);
        if (answer == NsNotice::IDCANCEL || !m_windows.IsOpen(doc) || doc->GetSummary() != attached)
            return nullptr;
        // A summary that could not be stored is not replaced: its content would be lost (the store said why).
        if (answer == NsNotice::IDYES && !doc->SaveToHistory())
            return nullptr;
    }
    return doc;
}

int CSummaryCommands::CheckReplyReads(const std::string& reply, std::wstring& message)
{
    // The reply is read into a summary of its own first: the one shown changes only when it can be read.
    CSummary check;
    std::string readErr;
    if (check.AttachXMLString(reply, readErr) != 0) {
        GetLog()->Error("Cannot attach xml string to UI: " + readErr);
        message = L"Creating summary error: " + NsGlobal::ToCString(readErr);
        return -1;
    }
    return 0;
}

bool CSummaryCommands::ReplaceContent(CDocSummary* doc, CSummary* attached, const std::string& reply)
{
    // The window may have begun to close while the request ran (the program ending closes it).
    if (m_end.IsEnding() || !m_windows.IsOpen(doc) || doc->GetSummary() != attached ||
        m_ui.GetAttachedSummary() != attached)
        return false;
    std::string readErr;
    if (attached->AttachXMLString(reply, readErr) != 0) {
        // Read once already: a reply that reads differently now leaves an empty summary, which is shown.
        GetLog()->Error("Cannot attach xml string to UI: " + readErr);
    }
    return true;
}

// ---- rearranging in place ----

void CSummaryCommands::OnRearrangeConceptTree()
{
    RearrangeInPlace(false);
}

void CSummaryCommands::OnRearrangeNETree()
{
    RearrangeInPlace(true);
}

void CSummaryCommands::RearrangeInPlace(bool namedEntities)
{
    if (m_loop.PutOffWhileNested([this, namedEntities] { RearrangeInPlace(namedEntities); }))
        return;
    const char* func = namedEntities ? "CMainFrame::OnRearrangeNETree" : "CMainFrame::OnRearrangeConceptTree";
    CSummary* attached = m_ui.GetAttachedSummary();
    if (attached == nullptr) {
        NsGlobal::Assert(false, __LINE__, func, kPlaceFile);
        return;
    }
    // The wait cursor shows for the whole operation, questions and request included.
    struct Busy {
        ISummaryProgressHost& host;
        explicit Busy(ISummaryProgressHost& h) : host(h) { host.ShowBusy(true); }
        ~Busy() { host.ShowBusy(false); }
    } busy(m_progress);
    CDocSummary* doc = DocumentToReplace(attached, func);
    if (doc == nullptr)
        return;
    const int kind = attached->GetTypeSource();
    const std::wstring source = attached->GetSourcePath();
    if (!m_roads.CheckSummarizedKind(kind))
        return;
    UISummarizeOptions snapshot;
    m_ui.GetOptionsFromUI(snapshot);
    snapshot.autoTopic = m_ui.IsAutoTopic();
    // The terms come from the summary's own checks: the concept variant sends both lists.
    ReorderTermList concepts;
    ReorderTermList entities;
    if (!namedEntities)
        attached->GetReorderConcepts(concepts);
    attached->GetReorderNamedEntities(entities);
    std::string reply;
    const int rc = m_roads.RunAsRoad(kind, source, [&](std::wstring& message) {
        std::wstring err;
        if (m_roads.RequestFromSource(kind, source, concepts, entities, snapshot, reply, err) != 0) {
            GetLog()->Error(std::string("Cannot summarize (rearrange) ") + CSummaryRoads::KindName(kind) + ":  " +
                            NsGlobal::ToStdString(err));
            message = err;
            return -1;
        }
        return CheckReplyReads(reply, message);
    });
    if (rc != 0 || !ReplaceContent(doc, attached, reply))
        return;
    attached->SetSummarySize(namedEntities ? snapshot.summarySize : m_ui.GetSummarySize());
    attached->SetSizeInPercent(snapshot.sizeInPercent);
    m_ui.AttachSummary(attached);
    // The terms sent stay checked in the new content.
    if (namedEntities)
        attached->ApplyReorderNamedEntities(entities);
    else
        attached->ApplyReorderConcepts(concepts);
    m_windows.RefillPanes(attached);
    doc->RefreshSummary();
}

void CSummaryCommands::OnNodeCountSet()
{
    SetShownCount(false);
}

void CSummaryCommands::OnNENodeCountSet()
{
    SetShownCount(true);
}

void CSummaryCommands::SetShownCount(bool namedEntities)
{
    if (m_loop.PutOffWhileNested([this, namedEntities] { SetShownCount(namedEntities); }))
        return;
    CSummary* attached = m_ui.GetAttachedSummary();
    if (attached == nullptr) {
        NsGlobal::Assert(false, __LINE__, namedEntities ? "CMainFrame::OnNENodeCountSet" : "CMainFrame::OnNodeCountSet",
                         kPlaceFile);
        return;
    }
    CDocSummary* doc = m_windows.GetActiveSummaryDocument();
    if (doc == nullptr)
        return;
    // The pane whose list changed takes the summary again.
    if (!namedEntities && doc->SetCountConcepts(m_ui.GetCountNodes()))
        m_panes.RefillConceptPane(attached);
    if (namedEntities && doc->SetCountNamedEntities(m_ui.GetCountNENodes()))
        m_panes.RefillNamedEntityPane(attached);
}

void CSummaryCommands::OnNETypeSet()
{
    if (m_loop.PutOffWhileNested([this] { OnNETypeSet(); }))
        return;
    if (m_ui.GetAttachedSummary() == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnNETypeSet", kPlaceFile);
        return;
    }
    CDocSummary* doc = m_windows.GetActiveSummaryDocument();
    if (doc != nullptr && doc->SetNETypeCheckState(m_ui.GetShownTypes()))
        m_panes.UpdateNamedEntityTypeFilter();
}

int CSummaryCommands::OnChecksChanged(bool namedEntities, bool differ)
{
    // The category's Rearrange command follows; the active summary highlights the checked words.
    m_ui.SetRearrangeEnabled(namedEntities, differ);
    CDocSummary* doc = m_windows.GetActiveSummaryDocument();
    if (doc == nullptr)
        return 0;
    namedEntities ? doc->OnNamedEntitiesCheckChanged() : doc->OnConceptsCheckChanged();
    return 1;
}
