// The main frame's summarize requests: the ribbon's snapshot, the progress dialog, the new-window roads
// for a file, the clipboard and a web address, each exchange run on a worker under the request runner
// while the window stays alive, their failure reports, and the end of the program on a termination signal.

#include <functional>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "documents/doc_summary.h"
#include "documents/document_host.h"
#include "model/summary.h"
#include "model/topics.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/registry_profile.h"
#include "res/command_ids.h"
#include "shell/app.h"
#include "shell/dlg_common.h"
#include "shell/dlg_progress.h"
#include "shell/logic/command_line.h"
#include "shell/main_frame.h"
#include "shell/request_runner.h"
#include "views/page_bridge.h"

namespace {

// The file name the frame's failed steps are logged with.
const char kPlaceFile[] = "MainFrm";
const wchar_t kClipboardFailure[] = L"Cannot summarize clipboard: try later or contact support service";
const wchar_t kNoWindowText[] = L"Cannot open a window for the summary.";
constexpr int kTerminationCheckMs = 50;

std::string Text8(const std::wstring& text)
{
    return NsGlobal::ToStdString(text);
}

// A request's job before the frame adds the key, the server and the source.
SummarizeJob MakeJob(SummarizeJob::Road road, const UISummarizeOptions& snapshot,
                     const ReorderTermList& concepts, const ReorderTermList& namedEntities)
{
    SummarizeJob job;
    job.road = road;
    job.options = snapshot;
    job.reorderConcepts = concepts;
    job.reorderNamedEntities = namedEntities;
    return job;
}

}  // namespace

bool CMainFrame::IsRequestRunning() const
{
    return m_runner && m_runner->IsRunning();
}

void CMainFrame::GetOptionsFromUI(UISummarizeOptions& options)
{
    options = UISummarizeOptions();
    m_ui.GetOptionsFromUI(options);
}

void CMainFrame::GetServerAddress(std::string& address)
{
    address.clear();
    if (m_config == nullptr)
        return;
    m_config->GetString("ServerAddress", address);
    if (!address.empty())
        return;
    wxString asked;
    if (AskServerAddress(asked)) {
        address = std::string(asked.utf8_str().data());
        m_config->SetString("ServerAddress", address);
    }
}

void CMainFrame::ProgressDlgShow()
{
    if (m_progressDlg != nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::ProgressDlgShow", kPlaceFile);
        return;
    }
    auto* dlg = new CProgressDlg(nullptr);
    if (!dlg->Create(this)) {
        dlg->Destroy();
        return;
    }
    m_progressDlg = dlg;
    m_progressDlg->CentreOnParent();
    m_progressDlg->Show();
    m_progressDlg->Update();
}

void CMainFrame::ProgressDlgHide()
{
    if (m_progressDlg == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::ProgressDlgHide", kPlaceFile);
        return;
    }
    m_progressDlg->Hide();
    m_progressDlg->Destroy();
    m_progressDlg = nullptr;
}

int CMainFrame::RunRoad(const std::function<int(std::wstring& message)>& work)
{
    // From its first question to its last message box the road is one request: what arrives meanwhile
    // (a second start while the key is asked for included) waits for its end.
    m_held.BeginRequest();
    ProgressDlgShow();
    std::wstring message;
    const int rc = work(message);
    // The progress dialog goes before any message box.
    if (m_progressDlg != nullptr)
        ProgressDlgHide();
    if (rc != 0 && !m_closingOnTermination)  // when the program ends, no question and nothing more starts
        ShowMessageBox(wxString(message), wxOK);
    m_held.EndRequest();
    // What arrived meanwhile follows, in order, from the main loop.
    if (!m_closingOnTermination)
        CallAfter([this] { ReleaseHeldRequests(); });
    return rc;
}

void CMainFrame::SummarizeInNewWindow(const wxString& source, int kind)
{
    if (kind != SOURCE_FILE && kind != SOURCE_CLIPBOARD && kind != SOURCE_URL) {
        ShowMessageBox("Unknown summary type", wxOK);
        return;
    }
    const int rc = RunRoad([&](std::wstring& err) {
        UISummarizeOptions snapshot;
        GetOptionsFromUI(snapshot);
        int result = 0;
        std::string failureLine;
        switch (kind) {
        case SOURCE_FILE:
            GetLog()->Info("Summarize request: file '" + Text8(source.ToStdWstring()) + "'.");
            result = SummarizeFileInNewWindow(source, snapshot, err);
            failureLine = "Cannot summarize file: " + Text8(err) + " in new window";
            break;
        case SOURCE_CLIPBOARD:
            GetLog()->Info("Summarize request: clipboard.");
            result = SummarizeClipboardInNewWindow(snapshot, err);
            failureLine = "Cannot summarize clipboard: " + Text8(err) + " in new window";
            break;
        default:
            GetLog()->Info("Summarize request: url '" + Text8(source.ToStdWstring()) + "'.");
            result = SummarizeURLInNewWindow(Text8(source.ToStdWstring()), snapshot, err);
            failureLine = "Cannot summarize url: " + Text8(err) + " in new window";
            break;
        }
        if (result != 0)
            GetLog()->Error(failureLine + NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::SummarizeInNewWindow"));
        return result;
    });
    if (rc == 0 && kind == SOURCE_FILE && m_profile != nullptr && !m_closingOnTermination)
        m_profile->AddToRecentFileList(source);
}

int CMainFrame::SummarizeFileInNewWindow(const wxString& path, const UISummarizeOptions& snapshot,
                                         std::wstring& err)
{
    // With a summary attached, the Concepts category sends its checked concepts and the Named Entities
    // category the checked entities of its shown types.
    ReorderTermList concepts;
    ReorderTermList namedEntities;
    if (CSummary* attached = m_ui.GetAttachedSummary()) {
        if (snapshot.activeCategory == UICategoryConcepts)
            attached->GetReorderConcepts(concepts);
        else if (snapshot.activeCategory == UICategoryNamedEntities)
            attached->GetReorderCheckedNamedEntities(namedEntities);
    }
    std::string reply;
    if (SummarizeFile(path, concepts, namedEntities, reply, snapshot, err) != 0)
        return -1;
    CSummary* summary = nullptr;
    return CreateSummaryWindow(reply, snapshot, summary, SOURCE_FILE, path.ToStdWstring(), err);
}

int CMainFrame::SummarizeClipboardInNewWindow(const UISummarizeOptions& snapshot, std::wstring& err)
{
    std::string reply;
    if (SummarizeClipboard(reply, ReorderTermList(), ReorderTermList(), snapshot, err) != 0)
        return -1;
    CSummary* summary = nullptr;
    return CreateSummaryWindow(reply, snapshot, summary, SOURCE_CLIPBOARD, std::wstring(), err);
}

int CMainFrame::SummarizeURLInNewWindow(const std::string& address, const UISummarizeOptions& snapshot,
                                        std::wstring& err)
{
    std::string reply;
    if (SummarizeURL(address, ReorderTermList(), ReorderTermList(), snapshot, reply, err) != 0)
        return -1;
    CSummary* summary = nullptr;
    if (CreateSummaryWindow(reply, snapshot, summary, SOURCE_URL, NsGlobal::ToCString(address), err) != 0) {
        err = L"Creating summary error: " + err;
        return -1;
    }
    return 0;
}

int CMainFrame::CreateSummaryWindow(const std::string& reply, const UISummarizeOptions& snapshot, CSummary*& summary,
                                    int kind, const std::wstring& sourceName, std::wstring& err)
{
    summary = nullptr;
    // 1-2. A reply that cannot be read frees the summary and names the reason.
    std::unique_ptr<CSummary> created;
    if (MakeSummary(reply, snapshot, kind, sourceName, created, err) != 0)
        return -1;
    // 3. The entity types the ribbon shows by default (the ribbon itself takes them once the window is there).
    created->SetNETypeCheckState(MainFrameUI::DefaultShownTypes());
    CSummary* shown = created.get();
    if (ShowNewSummary(std::move(created), ReorderTermList(), ReorderTermList(), err) != 0)
        return -1;
    summary = shown;
    return 0;
}

int CMainFrame::MakeSummary(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                            const std::wstring& sourceName, std::unique_ptr<CSummary>& summary, std::wstring& err)
{
    auto made = std::make_unique<CSummary>();
    made->Create(sourceName, kind, snapshot.summarySize, snapshot.sizeInPercent);
    made->SetAutoTopic(snapshot.autoTopic);
    made->SetAutoStructure(snapshot.autoStructure);
    std::string readErr;
    if (made->AttachXMLString(reply, readErr) != 0) {
        err = NsGlobal::ToCString(readErr);
        return -1;
    }
    summary = std::move(made);
    return 0;
}

int CMainFrame::ShowNewSummary(std::unique_ptr<CSummary> summary, const ReorderTermList& concepts,
                               const ReorderTermList& namedEntities, std::wstring& err)
{
    // The window first: when none can be made, the ribbon and the panes still show what they showed and the
    // summary goes.
    CDocSummary* doc = m_documentHost != nullptr ? m_documentHost->NewSummaryDocument() : nullptr;
    if (doc == nullptr) {
        GetLog()->Error("Cannot open a summary window" +
                        NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::CreateSummaryWindow"));
        err = kNoWindowText;
        return -1;
    }
    // The ribbon takes the summary, its concepts ranked by weight; the terms the request was reordered by
    // stay checked; the panes show it; the window keeps it.
    m_ui.ResetNETypes();
    m_ui.AttachSummary(summary.get());
    m_ui.SortConceptsByWeight();
    summary->ApplyReorderConcepts(concepts);
    summary->ApplyReorderNamedEntities(namedEntities);
    AttachSummaryToPanes(summary.get());
    // A file or an address by its path; the clipboard, which has none, by its name.
    const std::wstring source = summary->GetSourcePath().empty() ? summary->GetNameSource() : summary->GetSourcePath();
    GetLog()->Info("Summary window opened for '" + NsGlobal::ToStdString(source) + "'.");
    doc->AttachSummary(std::move(summary));
    return 0;
}

int CMainFrame::SummarizeFile(const wxString& path, const ReorderTermList& concepts,
                              const ReorderTermList& namedEntities, std::string& reply,
                              const UISummarizeOptions& snapshot, std::wstring& err)
{
    std::string bytes;
    std::string readErr;
    if (NsSummarize::ReadBinaryFile(Text8(path.ToStdWstring()), bytes, readErr) != 0) {
        err = NsGlobal::ToCString(readErr);
        return -1;
    }
    return SummarizeBinData(bytes, concepts, namedEntities, snapshot, reply, err);
}

int CMainFrame::SummarizeClipboard(std::string& reply, const ReorderTermList& concepts,
                                   const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                                   std::wstring& err)
{
    wxString text;
    wxString clipboardErr;
    if (NsGlobal::GetClipboardText(text, clipboardErr) != 0) {
        GetLog()->Error("getclipboardtext?" +
                        NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::SummarizeClipboard"));
        err = kClipboardFailure;
        return -1;
    }
    if (SummarizeBinData(Text8(text.ToStdWstring()), concepts, namedEntities, snapshot, reply, err) != 0) {
        GetLog()->Error("summarizebindata?" +
                        NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::SummarizeClipboard"));
        return -1;
    }
    return 0;
}

int CMainFrame::SummarizeBinData(const std::string& bytes, const ReorderTermList& concepts,
                                 const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                                 std::string& reply, std::wstring& err)
{
    SummarizeJob job = MakeJob(SummarizeJob::Upload, snapshot, concepts, namedEntities);
    job.bytes = bytes;
    return RunRequest(std::move(job), reply, err);
}

int CMainFrame::SummarizeURL(const std::string& address, const ReorderTermList& concepts,
                             const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                             std::string& reply, std::wstring& err)
{
    SummarizeJob job = MakeJob(SummarizeJob::Address, snapshot, concepts, namedEntities);
    job.address = address;
    return RunRequest(std::move(job), reply, err);
}

int CMainFrame::RunRequest(SummarizeJob job, std::string& reply, std::wstring& err)
{
    if (m_closingOnTermination) {
        err = NsSummarize::kCancelledText;
        return -1;
    }
    // No request leaves without a key: a missing one is asked for here (the progress dialog steps aside
    // meanwhile); when there is still none the exchange refuses to send anything.
    if (m_config != nullptr && (m_config->GetString("sessionkey", job.apiKey) != 0 || job.apiKey.empty())) {
        if (m_progressDlg != nullptr)
            m_progressDlg->Hide();
        AskSessionKey(this);
        if (m_progressDlg != nullptr)
            m_progressDlg->Show();
        job.apiKey.clear();
        m_config->GetString("sessionkey", job.apiKey);
    }
    // The structure and the topics as the ribbon and the topic pane hold them now.
    job.structureCommand = m_ui.GetStructure();
    job.topics = TopicFlags::CheckedKeys();
    GetServerAddress(job.server);
    job.timeouts = m_requestTimeouts;

    if (!m_runner)
        m_runner = std::make_unique<CRequestRunner>();
    // The worker gets its own copy of the job and nothing else of the frame.
    auto shared = std::make_shared<const SummarizeJob>(std::move(job));
    const int rc = m_runner->Run(
        [shared](const std::atomic<bool>* cancel, std::string& out, std::wstring& text) {
            return NsSummarize::RunExchange(*shared, cancel, out, text);
        },
        m_progressDlg, reply, err);
    return rc;
}

void CMainFrame::CloseOnTermination()
{
    m_closingOnTermination = true;
    DropHeldRequests("The program is ending");  // nothing more starts
    if (m_runner)
        m_runner->Cancel();
    NsDlg::EndModalDialogs();
    // The frame closes once the request has stopped and the dialogs have returned.
    if (!m_terminationTimer.IsRunning()) {
        m_terminationTimer.SetOwner(this);
        Bind(wxEVT_TIMER, &CMainFrame::OnTerminationTimer, this, m_terminationTimer.GetId());
        m_terminationTimer.Start(kTerminationCheckMs);
    }
}

void CMainFrame::OnTerminationTimer(wxTimerEvent&)
{
    // A page's call that waits for its answer runs a loop of its own, in which this timer fires too: the
    // windows go once the call has returned.
    if (IsRequestRunning() || NsDlg::AnyModalDialogOpen() || CPageBridge::IsCallWaiting()) {
        NsDlg::EndModalDialogs();
        return;
    }
    m_terminationTimer.Stop();
    Close(true);
}
