// The main frame's summarize requests: the ribbon's snapshot, the progress dialog, the new-window roads
// for a file, the clipboard and a web address, each exchange run on a worker under the request runner
// while the window stays alive, their failure reports, and the end of the program on a termination signal.

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "model/topics.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/registry_profile.h"
#include "res/command_ids.h"
#include "shell/app.h"
#include "shell/dlg_common.h"
#include "shell/dlg_progress.h"
#include "shell/logic/command_line.h"
#include "shell/logic/ribbon_number_rules.h"
#include "shell/main_frame.h"
#include "shell/request_runner.h"
#include "shell/ribbon_layout.h"

namespace {

// The file name the frame's failed steps are logged with.
const char kPlaceFile[] = "MainFrm";
const wchar_t kClipboardFailure[] = L"Cannot summarize clipboard: try later or contact support service";
constexpr int kTerminationCheckMs = 50;

std::string Text8(const std::wstring& text)
{
    return NsGlobal::ToStdString(text);
}

// A request's job before the frame adds the key, the server and the source.
SummarizeJob MakeJob(SummarizeJob::Road road, const SummarizeRequestOptions& snapshot,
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

void CMainFrame::GetOptionsFromUI(SummarizeRequestOptions& options) const
{
    // The ribbon's state record will give this snapshot; until then it is read from the ribbon itself.
    options = SummarizeRequestOptions();
    options.topics = TopicFlags::CheckedKeys();
    if (m_ribbonLayout == nullptr)
        return;
    const CRibbonLayout& ribbon = *m_ribbonLayout;
    options.autoTopic = ribbon.IsCommandChecked(QCmd::ID_AUTO_TOPIC);
    options.percent = !ribbon.IsCommandChecked(QCmd::ID_SIZE_SENTENCES);
    wxString size;
    if (ribbon.GetEditText(options.percent ? QCmd::ID_SIZE_PERCENT_VALUE : QCmd::ID_SIZE_SENTENCES_VALUE, size))
        options.summarySize = NsRibbonNumber::ReadValue(size.ToStdWstring());
    for (int type = 0; type < QCmd::ID_DOC_STRUCTURE_COUNT; ++type) {
        if (ribbon.IsCommandChecked(QCmd::ID_DOC_STRUCTURE_FIRST + type))
            options.structureCommand = QCmd::ID_DOC_STRUCTURE_FIRST + type;
    }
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

void CMainFrame::SummarizeInNewWindow(const wxString& source, int kind)
{
    if (kind != SOURCE_FILE && kind != SOURCE_CLIPBOARD && kind != SOURCE_URL) {
        ShowMessageBox("Unknown summary type", wxOK);
        return;
    }
    // From its first question to its last message box the road is one request: what arrives meanwhile
    // (a second start while the key is asked for included) waits for its end.
    m_held.BeginRequest();
    SummarizeRequestOptions snapshot;
    GetOptionsFromUI(snapshot);
    std::wstring err;
    int rc = 0;
    std::string failureLine;
    switch (kind) {
    case SOURCE_FILE:
        GetLog()->Info("Summarize request: file '" + Text8(source.ToStdWstring()) + "'.");
        ProgressDlgShow();
        rc = SummarizeFileInNewWindow(source, snapshot, err);
        failureLine = "Cannot summarize file: " + Text8(err) + " in new window";
        break;
    case SOURCE_CLIPBOARD:
        GetLog()->Info("Summarize request: clipboard.");
        ProgressDlgShow();
        rc = SummarizeClipboardInNewWindow(snapshot, err);
        failureLine = "Cannot summarize clipboard: " + Text8(err) + " in new window";
        break;
    case SOURCE_URL:
        GetLog()->Info("Summarize request: url '" + Text8(source.ToStdWstring()) + "'.");
        ProgressDlgShow();
        rc = SummarizeURLInNewWindow(Text8(source.ToStdWstring()), snapshot, err);
        failureLine = "Cannot summarize url: " + Text8(err) + " in new window";
        break;
    }
    if (rc != 0)
        GetLog()->Error(failureLine + NsGlobal::ErrorPlace(__LINE__, kPlaceFile, "CMainFrame::SummarizeInNewWindow"));
    // The progress dialog goes before any message box.
    if (m_progressDlg != nullptr)
        ProgressDlgHide();
    if (!m_closingOnTermination) {  // when the program ends, no question and nothing more starts
        if (rc != 0)
            ShowMessageBox(wxString(err), wxOK);
        else if (kind == SOURCE_FILE && m_profile != nullptr)
            m_profile->AddToRecentFileList(source);
    }
    m_held.EndRequest();
    // What arrived meanwhile follows, in order, from the main loop.
    if (!m_closingOnTermination)
        CallAfter([this] { ReleaseHeldRequests(); });
}

int CMainFrame::SummarizeFileInNewWindow(const wxString& path, const SummarizeRequestOptions& snapshot,
                                         std::wstring& err)
{
    // With a summary attached, the Concepts and Named Entities categories send its checked terms; no
    // summary is attached before summary windows exist.
    std::string reply;
    if (SummarizeFile(path, ReorderTermList(), ReorderTermList(), reply, snapshot, err) != 0)
        return -1;
    NoteReply(reply, "file");
    return 0;
}

int CMainFrame::SummarizeClipboardInNewWindow(const SummarizeRequestOptions& snapshot, std::wstring& err)
{
    std::string reply;
    if (SummarizeClipboard(reply, ReorderTermList(), ReorderTermList(), snapshot, err) != 0)
        return -1;
    NoteReply(reply, "clipboard");
    return 0;
}

int CMainFrame::SummarizeURLInNewWindow(const std::string& address, const SummarizeRequestOptions& snapshot,
                                        std::wstring& err)
{
    std::string reply;
    if (SummarizeURL(address, ReorderTermList(), ReorderTermList(), snapshot, reply, err) != 0)
        return -1;
    NoteReply(reply, "url");
    return 0;
}

void CMainFrame::NoteReply(const std::string& reply, const char* what)
{
    GetLog()->Info(std::string("Summary reply for the ") + what + " received: " + std::to_string(reply.size()) +
                   " bytes.");
}

int CMainFrame::SummarizeFile(const wxString& path, const ReorderTermList& concepts,
                              const ReorderTermList& namedEntities, std::string& reply,
                              const SummarizeRequestOptions& snapshot, std::wstring& err)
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
                                   const ReorderTermList& namedEntities, const SummarizeRequestOptions& snapshot,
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
                                 const ReorderTermList& namedEntities, const SummarizeRequestOptions& snapshot,
                                 std::string& reply, std::wstring& err)
{
    SummarizeJob job = MakeJob(SummarizeJob::Upload, snapshot, concepts, namedEntities);
    job.bytes = bytes;
    return RunRequest(std::move(job), reply, err);
}

int CMainFrame::SummarizeURL(const std::string& address, const ReorderTermList& concepts,
                             const ReorderTermList& namedEntities, const SummarizeRequestOptions& snapshot,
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
    if (IsRequestRunning() || NsDlg::AnyModalDialogOpen()) {
        NsDlg::EndModalDialogs();
        return;
    }
    m_terminationTimer.Stop();
    Close(true);
}
