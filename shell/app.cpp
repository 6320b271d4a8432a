#include "shell/app.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include <wx/evtloop.h>

#include <wx/html/helpctrl.h>
#include <wx/image.h>

#include "documents/doc_summary.h"
#include "foundation/errors.h"
#include "foundation/program_files.h"
#include "foundation/strings.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/instance_channel.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/termination_watch.h"
#include "platform/wx/window_message.h"
#include "shell/app_help.h"
#include "shell/app_instance.h"
#include "shell/logic/copy_data.h"
#include "shell/dlg_about.h"
#include "shell/dlg_save_all.h"
#include "shell/main_frame.h"
#include "res/window_messages.h"
#include "platform/wx/wx_text.h"
#include "views/logic/zoom.h"
#include "views/page_bridge.h"

const wchar_t* const g_strAppTitle = L"Quillet";
bool g_bSecondStart = false;
bool g_bEndedOnSignal = false;
bool g_bInstanceNotAnswering = false;

CQuilletApp* GetQuilletApp()
{
    return dynamic_cast<CQuilletApp*>(wxTheApp);
}

namespace {
std::vector<std::string>& KeptArguments()
{
    static std::vector<std::string> kept;
    return kept;
}
}  // namespace

void KeepProcessArguments(int argc, char** argv)
{
    KeptArguments().assign(argv, argv + argc);
}

std::vector<std::wstring> GetProcessArguments(int argc, wxChar** argv)
{
    std::vector<std::wstring> args;
    // wx reads the arguments through the locale and drops a name that is no UTF-8: the bytes kept at the
    // start are read instead, whole.
    const std::vector<std::string>& kept = KeptArguments();
    if (!kept.empty()) {
        for (std::size_t i = 1; i < kept.size(); ++i)
            args.emplace_back(NsGlobal::SystemNameToWide(kept[i]));
        return args;
    }
    for (int i = 1; i < argc; ++i)
        args.emplace_back(NsWxText::ToWide(wxString(argv[i])));
    return args;
}

CQuilletApp::CQuilletApp() : m_profile(std::make_unique<CRegistryProfile>()) {}

CQuilletApp::~CQuilletApp()
{
    // An exit that skipped ExitInstance must not leave the program's notices pointing here.
    if (&NsGlobal::GetNotices() == &m_notices)
        NsShellNotices::Remove();
    m_termination.reset();
    m_help.reset();
    m_channel.reset();
}

bool CQuilletApp::OnInit()
{
    if (InitInstance())
        return true;
    // wx skips OnExit when OnInit fails; the program's exit still runs and is logged.
    ExitInstance();
    return false;
}

void CQuilletApp::OnEventLoopEnter(wxEventLoopBase* loop)
{
    wxApp::OnEventLoopEnter(loop);
    if (loop != nullptr && loop->IsMain())
        WakeUpIdle();
}

namespace {

// A failed check inside wx goes to the log instead of stopping the program with a dialog.
void LogWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    GetLog()->Error(NsWxText::ToUtf8(wxString::Format("wx check failed: %s (%s) in %s, %s:%d", msg, cond, func, file, line)));
}

}  // namespace

bool CQuilletApp::IsUniqueInstance()
{
    m_channel = std::make_unique<CInstanceChannel>(std::string(), kCopyDataMaxBytes);
    if (m_channel->IsFirstInstance())
        return true;
    // Another instance runs: it comes to the front and takes this start's source, if any.
    CCmdLine cmd;
    cmd.ParseArguments(GetProcessArguments(argc, argv));
    std::string err;
    if (!m_channel->SendToRunningInstance(BuildSecondStartPayload(cmd), err) &&
        m_channel->TakeOverUnansweredLock(m_channelReport)) {
        // The lock named a process that is no running instance: this start is the program.
        return true;
    }
    m_secondStart = true;
    if (m_channel->IsOwnerNotAnswering()) {
        // A Quillet runs but does not take the source (stopped, or busy): this start touches none of its files
        // and says why nothing happened.
        g_bInstanceNotAnswering = true;
        const std::string text = "Quillet is already running but does not answer (process " +
                                 std::to_string(m_channel->GetLockOwner()) +
                                 "). Nothing was handed to it: wait until it answers, or end it, then start Quillet "
                                 "again.";
        NsGlobal::GetNotices().MessageBox(NsGlobal::ToCString(text), NsNotice::MB_OK | NsNotice::MB_ICONWARNING);
        return false;
    }
    g_bSecondStart = true;
    return false;
}

void CQuilletApp::ReportInstanceChannel()
{
    if (!m_channelReport.empty())
        GetLog()->Info("Single instance: " + m_channelReport + ".");
    const std::string& refused = m_channel->GetRefusedFolders();
    if (refused.empty())
        return;
    const std::string instead = m_channel->HasFolder() ? "; '" + m_channel->GetFolder() + "' is used instead." : ".";
    GetLog()->Error("Single instance: " + refused + instead);
    if (!m_channel->HasFolder()) {
        // Said where the user sees it: each start now opens a program of its own.
        const std::string text = "No private folder of yours can hold the channel between starts of Quillet: a "
                                 "further start opens a separate Quillet. The log names the folders refused.";
        NsGlobal::GetNotices().Alert(NsGlobal::ToCString(text), NsNotice::AlertWarning, 3);
    }
}

bool CQuilletApp::InitInstance()
{
    wxSetAssertHandler(LogWxAssert);
    SetAppName("Quillet");
    SetVendorName("Brambleton");

    // SIGTERM reaches the event loops through a pipe from now on (the signal itself was caught from the
    // first moment, see main): a signal during the start-up ends the program once a loop runs.
    m_termination = std::make_unique<CTerminationWatch>();
    if (!m_termination->Start([this] { OnTerminationSignal(); }))
        GetLog()->Error("Cannot watch the termination signal: " + NsGlobal::ToStdString(NsGlobal::GetLastErrorString()));

    // What any part tells or asks the user goes to the desktop alerts and message boxes from now on.
    NsShellNotices::Install(m_notices);

    // One instance per user.
    if (!IsUniqueInstance())
        return false;

    // The log and the configuration lie beside the program, or in the user's folders for an installed one.
    const std::string logPath = NsGlobal::GetProgramFilePath(NsGlobal::ProgramFolder::State, "quillet.log");
    int err = 0;
    if (m_logFile.Open(logPath, err) != 0) {
        NsGlobal::GetNotices().MessageBox(NsGlobal::ToCString("logfile '" + logPath + "' open err: ") + GetErrnoString(err),
                                          NsNotice::MB_OK | NsNotice::MB_ICONERROR);
    } else {
        SetLogFile(&m_logFile);
        m_logOpen = true;
    }
    GetLog()->Info(GetProductVersionString() + " starting");

    // The configuration.
    const std::string cfgPath = OnlSumConfig::GetDefaultPath();
    std::string cfgErr;
    if (m_config.Load(cfgPath, cfgErr) != 0) {
        const std::string text = "Error opening cfg file '" + cfgPath + "': " + cfgErr;
        GetLog()->Error(text);
        NsGlobal::GetNotices().MessageBox(NsGlobal::ToCString(text), NsNotice::MB_OK | NsNotice::MB_ICONERROR);
    } else if (!m_config.GetDamagedCopy().empty()) {
        // Said once: the file now holds what could be read, and the next start reads it whole.
        const std::string text = "The cfg file '" + cfgPath + "' could be read only in part. It is kept as it was in '" +
                                 m_config.GetDamagedCopy() + "'; the settings that could not be read are to be given again.";
        NsGlobal::GetNotices().MessageBox(NsGlobal::ToCString(text), NsNotice::MB_OK | NsNotice::MB_ICONWARNING);
    }

    // A termination signal that came during a box of the start-up ended it: no window comes.
    if (m_terminating) {
        g_bEndedOnSignal = true;
        return false;
    }

    // Images, the profile under "Brambleton" with a recent-file list of 10.
    wxInitAllImageHandlers();
    m_profile->Open();

    // The main frame.
    auto* frame = new CMainFrame(&m_config, m_profile.get());
    if (!frame->CreateFrame()) {
        frame->Destroy();
        return false;
    }
    frame->SetProcessEnd([this] { EndWithMainWindow(); });
    SetTopWindow(frame);

    std::string channelErr;
    if (!m_channel->StartListening(RelayCopyData, channelErr))
        GetLog()->Error("Cannot open the instance channel: " + channelErr);

    // The command line becomes a request to the frame.
    CCmdLine cmd;
    cmd.ParseArguments(GetProcessArguments(argc, argv));
    if (!ProcessCommandLine(cmd))
        return false;

    // The web engine: with a document asked for on the command line, its window needs the engine at once, which
    // starts before the window shows (once on the screen, the window and the request never wait for it);
    // otherwise the window shows first and the engine starts at its idle moments (see CPageBridge).
    if (cmd.m_nShellCommand == CCmdLine::FileOpen)
        CPageBridge::WarmUp();
    else
        CPageBridge::WarmUpAfterFirstDraw(frame);

    // Shown and brought to the front.
    frame->Show(true);
    frame->Raise();
    ReportInstanceChannel();

    // No API key yet: ask for one. Requests from the command line wait for the answer.
    std::string key;
    if (m_config.GetString("sessionkey", key) != 0 || key.empty()) {
        frame->AskSessionKeyOver(nullptr);
        key.clear();
        if (m_config.GetString("sessionkey", key) != 0 || key.empty())
            // Nothing is sent without a key.
            frame->GetController().GetRoads().DropHeldRequests("No API key was given");
    }
    frame->GetController().GetRoads().SetInputReady();

    GetLog()->Info(GetProductVersionString() + " loaded successfully.");
    return true;
}

bool CQuilletApp::ProcessCommandLine(const CCmdLine& cmd)
{
    switch (cmd.m_nShellCommand) {
    case CCmdLine::FileNew:
        return true;
    case CCmdLine::FileOpen:
        switch (cmd.m_nSourceKind) {
        case SOURCE_FILE:
            OpenCommandLineFile(cmd.m_strSource);
            break;
        case SOURCE_URL:
            NsMessage::PostTextMessage(g_pMainFrame, QMsg::WM_SUMMARIZEURL, wxString(cmd.m_strSource));
            break;
        case SOURCE_CLIPBOARD:
            NsMessage::PostTextMessage(g_pMainFrame, QMsg::WM_SUMMARIZECLIPBOARD, wxString(cmd.m_strSource));
            break;
        default:
            NsGlobal::Assert(false, __LINE__, "CQuilletApp::InitInstance", "Quillet");
            break;
        }
        return true;
    case CCmdLine::AppRegister:
    case CCmdLine::AppUnregister:
        // Nothing to register on this platform; as before, these switches end the program.
        return false;
    default:
        return true;
    }
}

void CQuilletApp::OpenCommandLineFile(const std::wstring& text)
{
    // A file that cannot be found still goes to the frame, by its full path: the user is told it is incorrect.
    const std::optional<std::wstring> full = GetPathFileFull(text);
    NsMessage::PostTextMessage(g_pMainFrame, QMsg::WM_SUMMARIZEFILE, wxString(full ? *full : GetPathAbsolute(text)));
}

void CQuilletApp::OnTerminationSignal()
{
    // Whatever box is open (the start-up's, the exit's, one of wx's own) ends with Cancel, and none opens
    // any more: the program ends without waiting for an answer.
    NsDlg::EndModalDialogsForGood();
    if (m_terminating)
        return;  // already on its way out
    m_terminating = true;
    GetLog()->Info("Closing on a termination signal.");
    // No questions: unsaved summaries are not stored; what was written stays as it is. Before the main
    // window exists, the start-up ends after its box; after the window ended, the exit goes on.
    if (g_pMainFrame != nullptr)
        g_pMainFrame->GetController().GetEnding().Terminate();
    else
        ExitMainLoop();
}

int CQuilletApp::ExitInstance()
{
    // The termination signal stays watched to the end of the process (the application object goes last):
    // a box that the exit or wx's clean-up shows is ended by it too.
    if (m_channel)
        m_channel->StopListening();
    if (!m_secondStart)
        GetLog()->Info(GetProductVersionString() + " exited.");
    const int result = wxApp::OnExit();
    ReleaseZoomAlgorithm();
    m_help.reset();
    m_profile->Flush();
    if (m_logOpen) {
        SetLogFile(nullptr);
        m_logOpen = false;
    }
    NsShellNotices::Remove();
    if (m_endWithMainWindow)
        EndProcessNow(result);
    return result;
}

void CQuilletApp::EndWithMainWindow()
{
    // The clipboard is handed to the desktop and the toolkit's lists are written as the main loop ends;
    // ExitInstance follows and ends the process.
    m_endWithMainWindow = true;
    ExitMainLoop();
}

void CQuilletApp::EndProcessNow(int status)
{
    // The channel between starts closes as at a normal exit; what the log and the streams hold is out.
    m_channel.reset();
    std::fflush(nullptr);
    _exit(status);
}

bool CQuilletApp::OpenDocumentFile(const wxString& path)
{
    return g_pMainFrame != nullptr && g_pMainFrame->GetController().GetRoads().OpenRecentFile(path.ToStdWstring());
}

bool CQuilletApp::HasModifiedSummaries() const
{
    if (g_pMainFrame == nullptr)
        return false;
    for (CDocSummary* doc : g_pMainFrame->GetController().GetWindows().GetSummaryDocuments()) {
        if (doc->IsModified())
            return true;
    }
    return false;
}

void CQuilletApp::CloseWithoutSaving()
{
    if (g_pMainFrame == nullptr)
        return;
    g_pMainFrame->GetController().GetEnding().SetCloseWithoutSaving();
    g_pMainFrame->Close(false);
}

bool CQuilletApp::SaveAllModified()
{
    return g_pMainFrame == nullptr || g_pMainFrame->GetController().GetEnding().SaveAllModified();
}

void CQuilletApp::OnAppAbout()
{
    CDlgAbout dlg(nullptr);
    dlg.ShowModal();
}

void CQuilletApp::CloseHelp()
{
    if (m_help && m_help->GetController() != nullptr)
        m_help->GetController()->Quit();
}

void CQuilletApp::OnHelp()
{
    if (!m_help)
        m_help = std::make_unique<CAppHelp>(m_profile->GetConfig());
    m_help->ShowHelp();
}
