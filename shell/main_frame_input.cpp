// The main frame's document input: the summarize commands, the request messages of the command line,
// a second start and the drops, and the message map that receives them.
#include <sys/stat.h>

#include <wx/msgdlg.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/window_message.h"
#include "shell/app.h"
#include "res/command_ids.h"
#include "shell/logic/command_line.h"
#include "shell/main_frame.h"
#include "shell/logic/main_frame_drop_rules.h"
#include "shell/main_frame_windows.h"
#include "res/window_messages.h"
#include "platform/wx/wx_text.h"

namespace {

bool IsRegularFile(const wxString& path)
{
    struct stat st {};
    return !path.empty() && stat(NsWxText::ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void CMainFrame::OnQuilletMessage(QuilletMessageEvent& event)
{
    switch (event.GetMessage()) {
    case QMsg::WM_SUMMARIZEFILE:
    case QMsg::WM_SUMMARIZECLIPBOARD:
    case QMsg::WM_SUMMARIZEURL:
    case QMsg::WM_DROPDATA:
    case QMsg::WM_COPYDATA: {
        HeldMessage message;
        message.message = event.GetMessage();
        message.wParam = event.GetWParam();
        message.lParam = event.GetLParam();
        message.text = event.GetText().ToStdWstring();
        // Before the start-up has asked for the key, and while a request runs, sources wait their turn.
        if (m_held.MustHold(message.message))
            m_held.Hold(std::move(message));
        else
            HandleProgramMessage(message);
        if (event.GetMessage() != QMsg::WM_DROPDATA && event.GetMessage() != QMsg::WM_COPYDATA)
            event.SetResult(1);
        break;
    }
    case QMsg::WM_ACTIVATEPANECATEGORY:
        event.SetResult(OnActivatePaneCategory(static_cast<int>(event.GetWParam()), event.GetLParam() != 0));
        break;
    case QMsg::WM_SERVERRELEASE:
        event.SetResult(OnServerRelease());
        break;
    case QMsg::WM_SHOWALERTTEXT:
        ShowAlert(event.GetText(), static_cast<int>(event.GetLParam()));
        event.SetResult(1);
        break;
    case QMsg::WM_HISTORYINIT:
        event.SetResult(OnHistoryInit());
        break;
    default:
        event.Skip();  // the frame's other messages are handled where their parts live
        break;
    }
}

void CMainFrame::SetInputReady()
{
    m_held.SetInputReady();
    ReleaseHeldRequests();
}

void CMainFrame::DropHeldRequests(const std::string& reason)
{
    for (const HeldMessage& message : m_held.TakeAll())
        GetLog()->Info(reason + ": the held request for '" + NsGlobal::ToStdString(message.text) + "' is dropped.");
}

void CMainFrame::ReleaseHeldRequests()
{
    if (m_closingOnTermination)
        return;
    // A held source that starts a request holds the rest again until it ends; they follow in order then.
    while (std::optional<HeldMessage> next = m_held.TakeNext())
        HandleProgramMessage(*next);
}

void CMainFrame::HandleProgramMessage(const HeldMessage& message)
{
    const wxString text(message.text);
    switch (message.message) {
    case QMsg::WM_SUMMARIZEFILE:
        OnSummarizeFileRequest(text);
        break;
    case QMsg::WM_SUMMARIZEURL:
        OnSummarizeURL(text);
        break;
    case QMsg::WM_SUMMARIZECLIPBOARD:
        OnSummarizeClipboardRequest(text);
        break;
    case QMsg::WM_DROPDATA: {
        const wxCharBuffer bytes = text.To8BitData();
        OnDropData(std::string(bytes.data(), bytes.length()), message.lParam != 0);
        break;
    }
    case QMsg::WM_COPYDATA:
        OnCopyData(static_cast<int>(message.wParam), text);
        break;
    case QMsg::WM_DROPFILES:
        HandleDropFiles(message.files);
        break;
    default:
        break;
    }
}

void CMainFrame::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case QCmd::ID_FILE_NEW:
    case QCmd::ID_SUMMARIZE_FILE:
        OnSummarizeFile();
        break;
    case QCmd::ID_FILE_OPEN:
    case QCmd::ID_SUMMARIZE_URL:
        OnSummarizeURLCommand();
        break;
    case QCmd::ID_SUMMARIZE_CLIPBOARD:
        OnSummarizeClipboard();
        break;
    case QCmd::ID_SERVER_ADDRESS:
    case QCmd::ID_SERVER_ADDRESS_CONTEXT:
        OnServerAddress();
        break;
    case QCmd::ID_CREDENTIALS:
        OnCredentials();
        break;
    case QCmd::ID_KEEP_ON_TOP:
        OnKeepOnTop();
        break;
    case QCmd::ID_HOME_PAGE:
        OnHomePage();
        break;
    case QCmd::ID_HELP:
    case wxID_HELP:
        if (CQuilletApp* app = GetQuilletApp())
            app->OnHelp();
        break;
    case QCmd::ID_APP_ABOUT:
        if (CQuilletApp* app = GetQuilletApp())
            app->OnAppAbout();
        break;
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE:
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK:
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_SILVER:
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA:
        if (SetThemeStyle(event.GetId())) {
            Refresh();
            if (m_profile != nullptr)
                m_profile->WriteProfileInt("Settings", "ApplicationLook", event.GetId());
        }
        break;
    case QCmd::ID_SUMMARY_WINDOWS: {
        CMainFrameWindowsHost host(this);
        CBrmWindowsManagerDialog dlg(this, host);
        dlg.ShowModal();
        break;
    }
    case QCmd::ID_APP_EXIT:
        Close(false);
        break;
    default:
        if (event.GetId() >= QCmd::ID_FILE_MRU_FIRST && event.GetId() <= QCmd::ID_FILE_MRU_LAST && m_profile != nullptr) {
            const int index = event.GetId() - QCmd::ID_FILE_MRU_FIRST;
            if (static_cast<size_t>(index) < m_profile->GetRecentFileList().GetCount())
                OpenRecentFile(m_profile->GetRecentFileList().GetHistoryFile(static_cast<size_t>(index)));
            break;
        }
        event.Skip();
        break;
    }
}

bool CMainFrame::EnsureSessionKey()
{
    std::string key;
    if (m_config != nullptr && m_config->GetString("sessionkey", key) == 0 && !key.empty())
        return true;
    return AskSessionKey(this);
}

void CMainFrame::OnSummarizeFile()
{
    wxString path;
    if (!AskFileToSummarize(path))
        return;
    // The chosen file stays in the recent list even when its request fails.
    if (m_profile != nullptr)
        m_profile->AddToRecentFileList(path);
    if (!EnsureSessionKey())
        return;
    SummarizeInNewWindow(path, SOURCE_FILE);
}

void CMainFrame::OnSummarizeFileRequest(const wxString& path)
{
    if (!IsRegularFile(path)) {
        // A missing file or a folder is no document: refused before it reaches the list.
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnSummarizeFileRequest", "MainFrm");
        ShowAlert(wxString::Format("File path is incorrect.\n%s", path), 2);
        return;
    }
    if (m_profile != nullptr)
        m_profile->AddToRecentFileList(path);
    SummarizeInNewWindow(path, SOURCE_FILE);
}

void CMainFrame::OnSummarizeURLCommand()
{
    wxString url;
    if (!AskURL(url))
        return;
    if (!EnsureSessionKey())
        return;
    SummarizeInNewWindow(url, SOURCE_URL);
}

void CMainFrame::OnSummarizeURL(const wxString& url)
{
    SummarizeInNewWindow(url, SOURCE_URL);
}

void CMainFrame::OnSummarizeClipboardRequest(const wxString& /*text*/)
{
    GetLog()->Error("Non implemented clipboard summarizing");
}

void CMainFrame::OnSummarizeClipboard()
{
    if (!EnsureSessionKey())
        return;
    SummarizeInNewWindow(wxString(), SOURCE_CLIPBOARD);
}

void CMainFrame::OnCopyData(int kind, const wxString& text)
{
    // A second start asked for us: come to the front whatever it brought.
    BringToFront();
    GetLog()->Info("Second start: source of kind " + std::to_string(kind) + " received.");
    switch (kind) {
    case SOURCE_NONE:
        break;  // nothing to summarize (no source, or a file that was not found)
    case SOURCE_FILE:
        NsMessage::PostTextMessage(this, QMsg::WM_SUMMARIZEFILE, text);
        break;
    case SOURCE_URL:
        NsMessage::PostTextMessage(this, QMsg::WM_SUMMARIZEURL, text);
        break;
    case SOURCE_CLIPBOARD:
        NsMessage::PostTextMessage(this, QMsg::WM_SUMMARIZECLIPBOARD, text);
        break;
    default:
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnCopyData", "MainFrm");
        break;
    }
}

void CMainFrame::OnDropFiles(const std::vector<std::wstring>& files)
{
    if (m_held.MustHold(QMsg::WM_DROPFILES)) {
        HeldMessage message;
        message.message = QMsg::WM_DROPFILES;
        message.files = files;
        m_held.Hold(std::move(message));
        return;
    }
    HandleDropFiles(files);
}

void CMainFrame::HandleDropFiles(const std::vector<std::wstring>& files)
{
    Raise();
    GetLog()->Info("Dropped '" + std::to_string(files.size()) + "' files for summarization");
    const FileDropDecision decision = DecideFileDrop(files);
    if (decision.summarize) {
        NsMessage::PostTextMessage(this, QMsg::WM_SUMMARIZEFILE, wxString(decision.path));
        return;
    }
    if (decision.countWasZero)
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnDropFiles", "MainFrm");
    ShowMessageBox(kSelectOneFileText, wxOK | wxICON_EXCLAMATION);
}

void CMainFrame::OnDropData(const std::string& data, bool isAddress)
{
    const std::optional<DataDropSource> source = DecideDataDrop(data.data(), data.size(), isAddress);
    if (!source) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnDrop", "MainFrm");
        return;
    }
    SummarizeInNewWindow(wxString(source->text), source->kind);
}

bool CMainFrame::OpenRecentFile(const wxString& path)
{
    if (IsRegularFile(path)) {
        NsMessage::PostTextMessage(this, QMsg::WM_SUMMARIZEFILE, path);
        return true;
    }
    ShowAlert(wxString::Format("File path is incorrect.\n%s", path), 2);
    if (m_profile != nullptr)
        m_profile->RemoveFromRecentFileList(path);
    return false;
}

void CMainFrame::OnServerAddress()
{
    if (m_config == nullptr)
        return;
    std::string current;
    m_config->GetString("ServerAddress", current);
    wxString address = NsWxText::FromUtf8(current);
    if (AskServerAddress(address))
        m_config->SetString("ServerAddress", NsWxText::ToUtf8(address));
}

void CMainFrame::OnCredentials()
{
    AskSessionKey(this);
}
