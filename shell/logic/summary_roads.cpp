// The roads: the sources and commands that bring a document, each request to the service, and the summary
// made from its reply in a new window.
#include <sys/stat.h>

#include "documents/doc_summary.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/notices.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "model/summary.h"
#include "model/topics.h"
#include "shell/logic/main_frame_drop_rules.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summary_ending.h"
#include "shell/logic/summary_roads.h"
#include "shell/logic/summary_windows.h"

namespace {

// The file name the frame's failed steps are logged with.
const char kPlaceFile[] = "MainFrm";
const wchar_t kClipboardFailure[] = L"Cannot summarize clipboard: try later or contact support service";
const wchar_t kNoWindowText[] = L"Cannot open a window for the summary.";
const wchar_t kUnknownKindText[] = L"Unknown summary type";

bool IsSummarizedKind(int kind)
{
    return kind == SOURCE_FILE || kind == SOURCE_URL || kind == SOURCE_CLIPBOARD;
}

// A path that names a regular file (no folder, device or pipe: nothing a request could read to its end).
bool IsRegularFile(const std::wstring& path)
{
    struct stat st {};
    return !path.empty() && stat(NsGlobal::ToStdString(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int Ask(const std::wstring& text, unsigned style)
{
    return NsGlobal::GetNotices().MessageBox(text, style);
}

void Alert(const std::wstring& text, int icon)
{
    NsGlobal::GetNotices().Alert(text, icon, 1);
}

// A request's job before the key, the server and the source are added.
SummarizeJob MakeJob(SummarizeJob::Road road, const UISummarizeOptions& snapshot, const ReorderTermList& concepts,
                     const ReorderTermList& namedEntities)
{
    SummarizeJob job;
    job.road = road;
    job.options = snapshot;
    job.reorderConcepts = concepts;
    job.reorderNamedEntities = namedEntities;
    return job;
}

}  // namespace

CSummaryRoads::CSummaryRoads(ISummaryRequestHost& requests, ISummaryProgressHost& progress, ISummaryLoopHost& loop,
                             MainFrameUI& ui, OnlSumConfig* config, CSummaryWindows& windows, CSummaryEnding& ending,
                             ISummaryDocumentSite& site)
    : m_host(requests),
      m_progress(progress),
      m_loop(loop),
      m_ui(ui),
      m_config(config),
      m_windows(windows),
      m_end(ending),
      m_site(site)
{
}

// ---- input ----

void CSummaryRoads::SetInputReady()
{
    m_held.SetInputReady();
    ReleaseHeldRequests();
}

void CSummaryRoads::DropHeldRequests(const std::string& reason)
{
    for (const SummarySource& source : m_held.TakeAll())
        GetLog()->Info(reason + ": the held request for '" + source.LogName() + "' is dropped.");
}

void CSummaryRoads::OnSource(SummarySource source)
{
    if (m_end.IsEnding()) {
        GetLog()->Info("The program is ending: the request for '" + source.LogName() + "' is dropped.");
        return;
    }
    // Before the start-up has asked for the key, and while a road runs, sources wait their turn; so does a
    // source that arrives inside a nested loop (a page's call), whose road would run inside it.
    if (m_held.MustHold(source)) {
        m_held.Hold(std::move(source));
    } else if (m_loop.IsNested()) {
        m_held.Hold(std::move(source));
        m_loop.RunWhenSafe([this] { ReleaseHeldRequests(); });
    } else {
        HandleSource(std::move(source));
    }
}

void CSummaryRoads::ReleaseHeldRequests()
{
    if (m_end.IsEnding())
        return;
    if (m_loop.PutOffWhileNested([this] { ReleaseHeldRequests(); }))
        return;
    // A held source that starts a road holds the rest again until it ends; they follow in order then.
    while (std::optional<SummarySource> next = m_held.TakeNext())
        HandleSource(std::move(*next));
}

void CSummaryRoads::HandleSource(SummarySource source)
{
    if (source.secondStart) {
        // A second start asked for us: come to the front whatever it brought. What it brought is a source
        // like any other from now on: it waits for the start-up's key question.
        m_host.BringToFront();
        GetLog()->Info("Second start: source of kind " + std::to_string(source.SourceKindNumber()) + " received.");
        source.secondStart = false;
        if (source.kind == SummarySource::Kind::Nothing)
            return;
        if (m_held.MustHold(source)) {
            m_held.Hold(std::move(source));
            return;
        }
    }
    switch (source.kind) {
    case SummarySource::Kind::File:
        OnSummarizeFileRequest(source.text);
        break;
    case SummarySource::Kind::Address:
        SummarizeInNewWindow(source.text, SOURCE_URL);
        break;
    case SummarySource::Kind::Clipboard:
        GetLog()->Error("Non implemented clipboard summarizing");
        break;
    case SummarySource::Kind::DroppedData:
        OnDropData(source.bytes, source.isAddress);
        break;
    case SummarySource::Kind::DroppedFiles:
        HandleDropFiles(source.files);
        break;
    case SummarySource::Kind::Nothing:
        break;
    }
}

bool CSummaryRoads::EnsureSessionKey()
{
    std::string key;
    if (m_config != nullptr && m_config->GetString("sessionkey", key) == 0 && !key.empty())
        return true;
    return m_host.AskSessionKey();
}

void CSummaryRoads::OnSummarizeFile()
{
    if (m_loop.PutOffWhileNested([this] { OnSummarizeFile(); }))
        return;
    std::wstring path;
    if (m_end.IsEnding() || !m_host.AskFileToSummarize(path))
        return;
    // The chosen file stays in the recent list even when its request fails.
    m_host.AddRecentFile(path);
    if (!EnsureSessionKey())
        return;
    SummarizeFileRoad(path, "CMainFrame::OnSummarizeFile");
}

void CSummaryRoads::OnSummarizeFileRequest(const std::wstring& path)
{
    if (!IsRegularFile(path)) {
        // A missing file, a folder or a device is no document: the user is told, nothing reaches the list.
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnSummarizeFileRequest", kPlaceFile);
        Alert(L"File path is incorrect.\n" + NsGlobal::ShownText(path), NsNotice::AlertError);
        return;
    }
    m_host.AddRecentFile(path);
    SummarizeFileRoad(path, "CMainFrame::OnSummarizeFileRequest");
}

void CSummaryRoads::OnSummarizeURLCommand()
{
    if (m_loop.PutOffWhileNested([this] { OnSummarizeURLCommand(); }))
        return;
    std::wstring url;
    if (m_end.IsEnding() || !m_host.AskURL(url))
        return;
    if (!EnsureSessionKey())
        return;
    if (!Observe(RoadMoment::Requested, SOURCE_URL, url))
        return;
    GetLog()->Info("Summarize request: url '" + NsGlobal::ToStdString(url) + "'.");
    RunRoad(SOURCE_URL, url, [&](std::wstring& err) {
        UISummarizeOptions snapshot;
        m_ui.GetOptionsFromUI(snapshot);
        return SummarizeURLInNewWindow(NsGlobal::ToStdString(url), snapshot, err);
    });
}

void CSummaryRoads::OnSummarizeClipboard()
{
    if (m_loop.PutOffWhileNested([this] { OnSummarizeClipboard(); }))
        return;
    if (m_end.IsEnding() || !EnsureSessionKey())
        return;
    if (!Observe(RoadMoment::Requested, SOURCE_CLIPBOARD, std::wstring()))
        return;
    GetLog()->Info("Summarize request: clipboard.");
    RunRoad(SOURCE_CLIPBOARD, std::wstring(), [&](std::wstring& err) {
        UISummarizeOptions snapshot;
        m_ui.GetOptionsFromUI(snapshot);
        const int result = SummarizeClipboardInNewWindow(snapshot, err);
        if (result != 0)
            GetLog()->Error("Cannot summarize clipboard: " + NsGlobal::ToStdString(err) + " in new window" +
                            NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::OnSummarizeClipboard"));
        return result;
    });
}

void CSummaryRoads::SummarizeFileRoad(const std::wstring& path, const char* func)
{
    if (!Observe(RoadMoment::Requested, SOURCE_FILE, path))
        return;
    GetLog()->Info("Summarize request: file '" + NsGlobal::ToStdString(path) + "'.");
    RunRoad(SOURCE_FILE, path, [&](std::wstring& err) {
        UISummarizeOptions snapshot;
        m_ui.GetOptionsFromUI(snapshot);
        const int result = SummarizeFileInNewWindow(path, snapshot, err);
        if (result != 0)
            GetLog()->Error("Cannot summarize file: " + NsGlobal::ToStdString(err) +
                            NsGlobal::ErrorPlace(__LINE__, kPlaceFile, func));
        return result;
    });
}

void CSummaryRoads::HandleDropFiles(const std::vector<std::wstring>& files)
{
    m_host.BringToFront();
    GetLog()->Info("Dropped '" + std::to_string(files.size()) + "' files for summarization");
    const FileDropDecision decision = DecideFileDrop(files);
    if (decision.summarize) {
        OnSummarizeFileRequest(decision.path);
        return;
    }
    if (decision.countWasZero)
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnDropFiles", kPlaceFile);
    Ask(kSelectOneFileText, NsNotice::MB_OK | NsNotice::MB_ICONWARNING);
}

void CSummaryRoads::OnDropData(const std::string& data, bool isAddress)
{
    const std::optional<DataDropSource> source = DecideDataDrop(data.data(), data.size(), isAddress);
    if (!source) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnDrop", kPlaceFile);
        return;
    }
    SummarizeInNewWindow(source->text, source->kind);
}

bool CSummaryRoads::OpenRecentFile(const std::wstring& path)
{
    if (IsRegularFile(path)) {
        m_loop.Post([this, path] { OnSource(SummarySource::File(path)); });
        return true;
    }
    Alert(L"File path is incorrect.\n" + NsGlobal::ShownText(path), NsNotice::AlertError);
    m_host.RemoveRecentFile(path);
    return false;
}

// ---- one road ----

void CSummaryRoads::CancelRequest()
{
    if (m_exchangeRunning)
        m_progress.CancelExchange();
}

bool CSummaryRoads::Observe(RoadMoment moment, int kind, const std::wstring& source)
{
    return !m_roadObserver || m_roadObserver(moment, kind, source);
}

int CSummaryRoads::RunAsRoad(int kind, const std::wstring& source,
                             const std::function<int(std::wstring& message)>& work)
{
    if (!Observe(RoadMoment::Requested, kind, source))
        return -1;
    return RunRoad(kind, source, work);
}

bool CSummaryRoads::CheckSummarizedKind(int kind)
{
    if (IsSummarizedKind(kind))
        return true;
    Ask(kUnknownKindText, NsNotice::MB_OK);
    return false;
}

const char* CSummaryRoads::KindName(int kind)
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

int CSummaryRoads::RunRoad(int kind, const std::wstring& source,
                           const std::function<int(std::wstring& message)>& work)
{
    // From its first question to its last message box the road is one request: what arrives meanwhile (a
    // second start while the key is asked for included) waits for its end.
    ++m_roadDepth;
    m_held.BeginRequest();
    Observe(RoadMoment::Begins, kind, source);
    m_progress.ShowProgress(true);
    std::wstring message;
    const int rc = work(message);
    // The progress dialog goes before any message box; when the program ends, no message and nothing more.
    m_progress.ShowProgress(false);
    if (rc != 0 && !m_end.IsEnding() && !m_end.IsCloseAfterRoad())
        Ask(message, NsNotice::MB_OK);
    m_held.EndRequest();
    --m_roadDepth;
    Observe(RoadMoment::Ends, kind, source);
    // When the main window's close came while the road ran, the exit questions follow now; otherwise what
    // arrived meanwhile follows, in order, from the main loop.
    const bool closing = m_roadDepth == 0 && m_end.CloseAfterRoad();
    if (!closing && !m_end.IsEnding())
        m_loop.Post([this] { ReleaseHeldRequests(); });
    return rc;
}

void CSummaryRoads::SummarizeInNewWindow(const std::wstring& source, int kind)
{
    if (!Observe(RoadMoment::Requested, kind, source))
        return;
    if (!CheckSummarizedKind(kind))
        return;
    if (m_end.IsEnding())
        return;
    switch (kind) {
    case SOURCE_FILE:
        GetLog()->Info("Summarize request: file '" + NsGlobal::ToStdString(source) + "'.");
        break;
    case SOURCE_CLIPBOARD:
        GetLog()->Info("Summarize request: clipboard.");
        break;
    default:
        GetLog()->Info("Summarize request: url '" + NsGlobal::ToStdString(source) + "'.");
        break;
    }
    const int rc = RunRoad(kind, kind == SOURCE_CLIPBOARD ? std::wstring() : source, [&](std::wstring& err) {
        UISummarizeOptions snapshot;
        m_ui.GetOptionsFromUI(snapshot);
        int result = 0;
        switch (kind) {
        case SOURCE_FILE:
            result = SummarizeFileInNewWindow(source, snapshot, err);
            break;
        case SOURCE_CLIPBOARD:
            result = SummarizeClipboardInNewWindow(snapshot, err);
            break;
        default:
            result = SummarizeURLInNewWindow(NsGlobal::ToStdString(source), snapshot, err);
            break;
        }
        if (result != 0)
            GetLog()->Error(std::string("Cannot summarize ") + KindName(kind) + ": " + NsGlobal::ToStdString(err) +
                            " in new window" +
                            NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::SummarizeInNewWindow"));
        return result;
    });
    if (rc == 0 && kind == SOURCE_FILE && !m_end.IsEnding())
        m_host.AddRecentFile(source);
}

int CSummaryRoads::SummarizeFileInNewWindow(const std::wstring& path, const UISummarizeOptions& snapshot,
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
    if (SummarizeFile(path, concepts, namedEntities, snapshot, reply, err) != 0)
        return -1;
    return CreateSummaryWindow(reply, snapshot, SOURCE_FILE, path, err);
}

int CSummaryRoads::SummarizeClipboardInNewWindow(const UISummarizeOptions& snapshot, std::wstring& err)
{
    std::string reply;
    if (SummarizeClipboard(ReorderTermList(), ReorderTermList(), snapshot, reply, err) != 0)
        return -1;
    return CreateSummaryWindow(reply, snapshot, SOURCE_CLIPBOARD, std::wstring(), err);
}

int CSummaryRoads::SummarizeURLInNewWindow(const std::string& address, const UISummarizeOptions& snapshot,
                                                std::wstring& err)
{
    std::string reply;
    if (SummarizeURL(address, ReorderTermList(), ReorderTermList(), snapshot, reply, err) != 0)
        return -1;
    if (CreateSummaryWindow(reply, snapshot, SOURCE_URL, NsGlobal::ToCString(address), err) != 0) {
        err = L"Creating summary error: " + err;
        return -1;
    }
    return 0;
}

int CSummaryRoads::SummarizeFile(const std::wstring& path, const ReorderTermList& concepts,
                                      const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                                      std::string& reply, std::wstring& err)
{
    // The file is opened now and read as the request sends it: the document is never held whole.
    SummarizeJob job = MakeJob(SummarizeJob::Upload, snapshot, concepts, namedEntities);
    std::string readErr;
    if (NsSummarize::ReadBinaryFile(NsGlobal::ToStdString(path), job.file, readErr) != 0) {
        err = NsGlobal::ToCString(readErr);
        return -1;
    }
    return RunRequest(std::move(job), reply, err);
}

int CSummaryRoads::SummarizeClipboard(const ReorderTermList& concepts, const ReorderTermList& namedEntities,
                                           const UISummarizeOptions& snapshot, std::string& reply, std::wstring& err)
{
    std::wstring text;
    if (!m_host.GetClipboardText(text)) {
        GetLog()->Error("getclipboardtext?" +
                        NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::SummarizeClipboard"));
        err = kClipboardFailure;
        return -1;
    }
    SummarizeJob job = MakeJob(SummarizeJob::Upload, snapshot, concepts, namedEntities);
    job.bytes = NsGlobal::ToStdString(text);
    if (RunRequest(std::move(job), reply, err) != 0) {
        GetLog()->Error("summarizebindata?" +
                        NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::SummarizeClipboard"));
        return -1;
    }
    return 0;
}

int CSummaryRoads::SummarizeURL(const std::string& address, const ReorderTermList& concepts,
                                     const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                                     std::string& reply, std::wstring& err)
{
    SummarizeJob job = MakeJob(SummarizeJob::Address, snapshot, concepts, namedEntities);
    job.address = address;
    return RunRequest(std::move(job), reply, err);
}

void CSummaryRoads::GetServerAddress(std::string& address)
{
    address.clear();
    if (m_config == nullptr)
        return;
    m_config->GetString("ServerAddress", address);
    if (!address.empty())
        return;
    std::wstring asked;
    if (m_host.AskServerAddress(asked)) {
        address = NsGlobal::ToStdString(asked);
        m_config->SetString("ServerAddress", address);
    }
}

int CSummaryRoads::RunRequest(SummarizeJob job, std::string& reply, std::wstring& err)
{
    if (m_end.IsEnding()) {
        err = NsSummarize::kCancelledText;
        return -1;
    }
    // No request leaves without a key: a missing one is asked for here (the progress dialog steps aside
    // meanwhile); when there is still none the exchange refuses to send anything.
    if (m_config != nullptr && (m_config->GetString("sessionkey", job.apiKey) != 0 || job.apiKey.empty())) {
        m_progress.ShowProgress(false);
        m_host.AskSessionKey();
        m_progress.ShowProgress(true);
        job.apiKey.clear();
        m_config->GetString("sessionkey", job.apiKey);
    }
    if (m_end.IsEnding()) {
        err = NsSummarize::kCancelledText;
        return -1;
    }
    // The structure and the topics as the ribbon and the topic pane hold them now.
    job.structureCommand = m_ui.GetStructure();
    job.topics = TopicFlags::CheckedKeys();
    GetServerAddress(job.server);
    m_exchangeRunning = true;
    const int rc = m_progress.RunExchange(std::move(job), reply, err);
    m_exchangeRunning = false;
    return rc;
}

int CSummaryRoads::RequestFromSource(int kind, const std::wstring& source, const ReorderTermList& concepts,
                                          const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                                          std::string& reply, std::wstring& err)
{
    switch (kind) {
    case SOURCE_FILE:
        return SummarizeFile(source, concepts, namedEntities, snapshot, reply, err);
    case SOURCE_CLIPBOARD:
        // The clipboard as it is now, not the text the summary was made from.
        return SummarizeClipboard(concepts, namedEntities, snapshot, reply, err);
    case SOURCE_URL:
        return SummarizeURL(NsGlobal::ToStdString(source), concepts, namedEntities, snapshot, reply, err);
    default:
        err = kUnknownKindText;
        return -1;
    }
}

// ---- the summary and its window ----

int CSummaryRoads::MakeSummary(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                                    const std::wstring& sourceName, std::unique_ptr<CSummary>& summary,
                                    std::wstring& err)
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

int CSummaryRoads::CreateSummaryWindow(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                                            const std::wstring& sourceName, std::wstring& err)
{
    // A reply that cannot be read frees the summary and names the reason.
    std::unique_ptr<CSummary> created;
    if (MakeSummary(reply, snapshot, kind, sourceName, created, err) != 0)
        return -1;
    // The entity types the ribbon shows by default (the ribbon itself takes them once the window is there).
    created->SetNETypeCheckState(NamedEntityHelper::DefaultShownTypes());
    return OpenSummaryWindow(std::move(created), ReorderTermList(), ReorderTermList(), err);
}

int CSummaryRoads::OpenSummaryWindow(std::unique_ptr<CSummary> summary, const ReorderTermList& concepts,
                                     const ReorderTermList& namedEntities, std::wstring& err)
{
    if (m_end.IsEnding()) {
        // Nothing more opens while the program ends.
        err = NsSummarize::kCancelledText;
        return -1;
    }
    // The document takes the summary first; the window is made next. When none can be made, the ribbon and
    // the panes still show what they showed, and the document goes with its summary.
    CSummary* shown = summary.get();
    auto made = std::make_unique<CDocSummary>(&m_site);
    CDocSummary* doc = made.get();
    doc->AttachSummary(std::move(summary));
    if (!m_windows.OpenSummary(std::move(made))) {
        GetLog()->Error("Cannot open a summary window" +
                        NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::CreateSummaryWindow"));
        err = kNoWindowText;
        return -1;
    }
    // The ribbon takes the summary, its concepts ranked by weight; the terms the request was reordered by
    // stay checked; the panes show it, once.
    m_ui.ResetNETypes();
    m_ui.AttachSummary(shown);
    m_ui.SortConceptsByWeight();
    shown->ApplyReorderConcepts(concepts);
    shown->ApplyReorderNamedEntities(namedEntities);
    m_windows.ShowOpened(*doc);
    // A file or an address by its path; the clipboard, which has none, by its name.
    const std::wstring name = shown->GetSourcePath().empty() ? shown->GetNameSource() : shown->GetSourcePath();
    GetLog()->Info("Summary window opened for '" + NsGlobal::ToStdString(name) + "'.");
    return 0;
}
