// The application object: start-up, single instance, exit, the recent-file road, closing with
// modified summaries, help and about.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>

#include "foundation/log.h"
#include "foundation/onl_sum_config.h"
#include "shell/logic/command_line.h"
#include "shell/logic/save_all.h"  // g_bAppClosing: set while summaries are stored on exit
#include "shell/shell_notices.h"

class CAppHelp;
class CInstanceChannel;
class CMainFrame;
class CRegistryProfile;
class CTerminationWatch;

class CQuilletApp : public wxApp {
public:
    CQuilletApp();
    ~CQuilletApp() override;

    // A start-up that ends early still closes as a normal run does (a second start never opened the log).
    bool OnInit() override;
    int OnExit() override { return ExitInstance(); }
    // Requests posted during start-up run as soon as the main loop turns.
    void OnEventLoopEnter(wxEventLoopBase* loop) override;

    bool InitInstance();
    int ExitInstance();

    // True when no other instance of this user runs. A second start hands its source to the running
    // instance (which comes to the front) and ends.
    bool IsUniqueInstance();
    bool IsSecondStart() const { return m_secondStart; }

    void OpenCommandLineFile(const std::wstring& text);
    // The recent-file list's road; false (and the entry leaves the list) when the file is gone.
    bool OpenDocumentFile(const wxString& path);

    // Whether the program may close now (the summaries the user wants kept are stored).
    bool SaveAllModified();
    bool HasModifiedSummaries() const;
    // The program closes without asking about its modified summaries.
    void CloseWithoutSaving();

    // SIGTERM (from the main loop, never from the signal handler): the program ends without questions.
    void OnTerminationSignal();

    void OnAppAbout();
    void OnHelp();
    // Closes the help window, so that nothing keeps the program alive once the frame has gone.
    void CloseHelp();

    OnlSumConfig& GetConfig() { return m_config; }
    CRegistryProfile& GetProfile() { return *m_profile; }

private:
    // The main window has closed: the main loop ends, and the process with ExitInstance (EndProcessNow).
    void EndWithMainWindow();
    // Everything the program keeps is written (the log, the profile, the configuration, the history): the
    // process ends at once with the status, without taking its windows, libraries and memory apart.
    [[noreturn]] void EndProcessNow(int status);
    // Turns the command line into a request for the frame; false ends start-up.
    bool ProcessCommandLine(const CCmdLine& cmd);
    void SendSourceToInstance(const CCmdLine& cmd);
    // Logs what the instance channel took over or refused; a channel without any folder is also told in
    // an alert.
    void ReportInstanceChannel();

    CLogFile m_logFile;
    OnlSumConfig m_config;
    std::unique_ptr<CRegistryProfile> m_profile;
    std::unique_ptr<CInstanceChannel> m_channel;
    std::unique_ptr<CAppHelp> m_help;
    CShellNotices m_notices;
    std::unique_ptr<CTerminationWatch> m_termination;
    bool m_terminating = false;
    bool m_endWithMainWindow = false;
    bool m_secondStart = false;
    bool m_logOpen = false;
    std::string m_channelReport;
};

// The running application object, or null when the process runs another wxApp (the tests).
CQuilletApp* GetQuilletApp();

// The program's title: caption of the frame and its message boxes.
extern const wchar_t* const g_strAppTitle;
// Set when this process was a second start that handed its source over.
extern bool g_bSecondStart;
// Set when a termination signal ended this process during its start-up, which it left with no window.
extern bool g_bEndedOnSignal;
// Set when this process was a second start whose source the running instance did not take: it does not answer.
extern bool g_bInstanceNotAnswering;

// The process's arguments as the system gave them (main keeps them before wx reads them): their bytes are
// kept whole, a file name that is no UTF-8 included.
void KeepProcessArguments(int argc, char** argv);
// The process's arguments without the program name, as wide text: the kept ones when there are (see
// NsGlobal::SystemNameToWide), else wx's.
std::vector<std::wstring> GetProcessArguments(int argc, wxChar** argv);
