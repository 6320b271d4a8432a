// The program's main window: a tabbed MDI frame whose wxAuiManager holds the ribbon as a fixed top
// pane, the four panes as the tabs of one docked pane group and the documents in the centre, with a
// status bar below.
// The documents, their windows' life cycle and the roads that make summaries belong to the summary controller
// (shell/logic/summary_controller.h). Its hosts are the objects that own the work, which the frame makes and
// owns: the document windows (CDocumentWindows), the request runner (CRequestRunner) and the pane group
// (CPaneGroup); the frame itself hosts what it owns: the event loop, its dialogs, the recent list, the
// clipboard, its own end, the status bar and the ribbon. Split by concern: creation and structure
// (main_frame.cpp), its message map and own commands (main_frame_input.cpp), drop targets
// (main_frame_drop.cpp), what it hosts for the controller (main_frame_host.cpp), its questions and notices
// (main_frame_dialogs.cpp), the history pane's start (main_frame_history.cpp), the ribbon state's handlers
// (main_frame_ui_handlers.cpp), the panes' pairing with the ribbon's categories (main_frame_panes.cpp) and the
// workspace kept in the profile (main_frame_workspace.cpp).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "documents/history_filter.h"
#include "documents/history_list.h"
#include "foundation/onl_sum_config.h"
#include "panes/logic/pane_history_content.h"
#include "platform/wx/user_attention.h"
#include "res/command_ids.h"
#include "shell/logic/frame_commands.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summary_controller.h"
#include "shell/logic/summary_host.h"
#include "views/view_site.h"

class CChildFrame;
class CClipboardWatch;
class CDocumentWindows;
class CDocSummary;
class CDocumentBase;
class CDropTarget;
class CRequestRunner;
class CMainFrameUIHost;
class CPaneGroup;
class CRibbonAccess;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class CSummary;
class CRibbonLayout;
class CRegistryProfile;
class QuilletMessageEvent;
class wxRibbonBar;
class wxWindow;

class CMainFrame : public wxAuiMDIParentFrame,
                   public ISummaryLoopHost,
                   public ISummaryRequestHost,
                   public ISummaryEndingHost,
                   public ISummaryBarsHost,
                   public IViewSite,
                   public IFrameCommands {
public:
    // The configuration store and the profile belong to the application and outlive the frame; the history
    // file is the program's own unless another is given.
    CMainFrame(OnlSumConfig* config, CRegistryProfile* profile,
               const std::string& historyPath = NsGlobal::GetHistoryFilePath());
    ~CMainFrame() override;
    // The frame and its document windows go from the outermost event loop, never inside a nested one.
    bool Destroy() override;
    // The process ends with this window (the program's own main window): once the window has closed (its
    // pages stopped, its workspace kept, out of sight), the handler is called instead of the window's being
    // taken apart, and ends the process; nothing of the window runs any more.
    void SetProcessEnd(std::function<void()> end) { m_processEnd = std::move(end); }

    // Creates the window and everything in it (OnCreate's steps); false when a step fails.
    bool CreateFrame();

    // The owner of the documents, their windows' life cycle and the roads that make summaries: whoever
    // needs them asks it.
    CSummaryController& GetController() { return *m_controller; }
    // The objects that own the controller's windows, requests and panes.
    CDocumentWindows& GetDocumentWindows() { return *m_windows; }
    CRequestRunner& GetRequestRunner() { return *m_runner; }
    CPaneGroup& GetPanes() { return *m_panes; }

    // What the frame hosts for the controller: when work runs, the dialogs (the tests replace them), the
    // recent list and the clipboard, its own end and questions, the status bar and the ribbon.
    void EndMainWindow() override;
    void CloseMainWindow() override;
    void Post(std::function<void()> work) override;
    void RunWhenSafe(std::function<void()> work) override;
    bool IsNested() const override;
    bool AskSessionKey() override;
    bool AskServerAddress(std::wstring& address) override;
    bool AskURL(std::wstring& url) override;
    bool AskFileToSummarize(std::wstring& path) override;
    int AskSaveAll(const std::wstring& title) override;
    bool IsQuestionOpen() const override;
    void EndQuestions() override;
    void SetStatus(SummaryStatus status) override;
    void RepaintRibbon() override;
    void BringToFront() override;
    void AddRecentFile(const std::wstring& path) override;
    void RemoveRecentFile(const std::wstring& path) override;
    bool GetClipboardText(std::wstring& text) override;

    // IViewSite: what the views ask of the frame.
    wxWindow* GetCommandWindow() override { return this; }
    CRegistryProfile* GetProfile() override { return m_profile; }
    bool HandOverDrop(const std::string& format, const std::string& bytes) override;

    // The API-key dialog over a parent of the caller's choice (none at start-up).
    virtual bool AskSessionKeyOver(wxWindow* parent);
    virtual void ShowAlert(const wxString& text, int icon);

    // Files dropped on the window, for the controller.
    void OnDropFiles(const std::vector<std::wstring>& files);

    // Pairs a pane with its ribbon category: ID_PANE_HISTORY History, ID_PANE_CONCEPTS Concepts,
    // ID_PANE_NAMED_ENTITIES Named Entities, any other Summary. Without force nothing changes while the ribbon
    // is minimised (result 0); else 1.
    int OnActivatePaneCategory(int paneId, bool force);
    // The pane a ribbon category shows: Concepts ID_PANE_CONCEPTS, Named Entities ID_PANE_NAMED_ENTITIES,
    // History ID_PANE_HISTORY, else ID_PANE_TOPICS.
    static int PaneOfCategory(int category);
    // WM_SERVERRELEASE: closes the frame when no dialog of ours is open (1), else brings that dialog
    // forward (0).
    int OnServerRelease();
    // The configuration's user name and password, asked for when either is missing; false when the
    // user cancels.
    bool GetUserCredentials(std::string& userName, std::string& password);
    virtual bool AskUserCredentials(std::string& userName, std::string& password);

    // ---- the frame's own commands (rows of shell/logic/frame_commands.cpp) ----
    void OnServerAddress() override;
    void OnCredentials() override;
    void OnKeepOnTop() override;
    void OnHomePage() override;
    void OnHelp() override;
    void OnAppAbout() override;
    void OnApplicationLook(int look) override;
    void OnSummaryWindows() override;
    void OnAppExit() override;
    void OnRecentFile(int index) override;
    // Posts WM_FOCUSDOCUMENT to the active window's view.
    void OnFocusDocument() override;
    void OnViewStatusBar() override;
    void OnArrangeWindows(int commandId) override;
    void RunBusy(const std::function<void()>& work) override;

    bool IsKeepOnTop() const { return m_keepOnTop; }
    // Whether the clipboard offered text when it was last asked (a light timer asks; reading the clipboard
    // itself from an update handler would spin a nested event loop).
    bool IsClipboardTextAvailable() const;

    // Document windows.
    int GetChildCount() const { return static_cast<int>(m_controller->GetWindows().GetWindowCount()); }
    CChildFrame* GetActiveChildFrame() const;
    CDocumentBase* GetActiveChildDocument() const { return m_controller->GetWindows().GetActiveDocument(); }
    // Whether the tab's window shows a document that counts as modified (the tab's marker).
    bool IsTabDocumentModified(wxWindow* page) const;

    OnlSumConfig* GetConfig() const { return m_config; }
    wxAuiManager& GetAuiManager() { return m_aui; }
    CRibbonLayout* GetRibbonLayout() const { return m_ribbonLayout.get(); }
    // The current visual style (a theme command id) and its change, stored in the profile.
    int GetApplicationLook() const { return m_applicationLook; }
    bool SetThemeStyle(int styleId);
    // The history pane's grouping (2 by date, 3 by type) and filter; once the history is loaded (asked
    // before, the last one asked comes after the pane's first fill). With reportNone an empty result is told
    // as "No summaries found.".
    void SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone);
    wxSize GetMinTrackSize() const { return m_minTrackSize; }

    // The ribbon state: what the user chose on the ribbon, the request options and the ribbon's rules.
    MainFrameUI& GetMainFrameUI() { return m_ui; }

    // The history entries (the controller's), as the panes and the documents ask the frame for them.
    bool UpdateInHistory(const CHistoryFile& fresh) { return m_controller->GetHistory().UpdateInHistory(fresh); }
    bool HistoryDocDelete(const std::vector<CHistoryFile*>& entries,
                          const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries())
    {
        return m_controller->GetHistory().HistoryDocDelete(entries, release);
    }
    bool HistoryDocDeleteOne(CHistoryFile* entry,
                             const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries())
    {
        return m_controller->GetHistory().HistoryDocDeleteOne(entry, release);
    }
    void HistoryDocOpen(CHistoryFile* entry) { m_controller->GetHistory().HistoryDocOpen(entry); }
    bool HistoryDocRename(CHistoryFile* entry, const std::wstring& title)
    {
        return m_controller->GetHistory().HistoryDocRename(entry, title);
    }

    // The default service host written when the configuration holds none.
    static const char* const kDefaultServerAddress;
    // The program's home page.
    static const char* const kHomePage;

private:
    // Creation steps.
    bool CreateRibbonAndStatusBar();
    // The pane group, its panes reporting to the frame and the history pane asking the controller's history.
    bool CreateDockingWindows();
    // The group's tab changed: when the user chose it, the pane's ribbon category follows.
    void OnChangeActiveTab(wxAuiNotebookEvent& event);
    void RegisterDropTargets();
    void WriteDefaultServerAddress();

    // WM_HISTORYINIT: once the frame runs (read 0) the history file is read on a thread of its own; once that
    // read is over (read 1) the list takes its entries and the history pane fills; 1.
    int OnHistoryInit(bool read);
    // A new day began: the history's date range follows it.
    void OnDayTimer(wxTimerEvent& event);

    // The workspace kept in the profile (main_frame_workspace.cpp): the window's place and size, and the
    // pane group's place, size and tabs, written when the window closes and restored when it is made. The
    // window and its smallest size fit the screen's work area.
    void RestoreWindowPlacement();
    void SaveWorkspace();
    // Remembers the window's rectangle while it is neither maximised nor minimised.
    void TrackNormalPlacement();

    // The frame's message map: every window message the frame receives (main_frame_input.cpp).
    void OnMessage(QuilletMessageEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnChangeRibbonCategory(wxCommandEvent& event);
    // The ribbon's folding (main_frame_ribbon_fold.cpp): folded, the docking manager keeps only its tab row;
    // a category opened from the folded ribbon lies over the window below it.
    void SetUpRibbonFolding();
    void FollowRibbonFold();

    // Ctrl+Tab: the next document window.
    void OnCharHook(wxKeyEvent& event);
    // Destroys the frame from the outermost loop, once its pages have answered (a bounded number of tries).
    void DestroyWhenSafe(int tries);

    OnlSumConfig* m_config;
    CRegistryProfile* m_profile;
    wxAuiManager m_aui;
    std::unique_ptr<CRibbonAccess> m_ribbonAccess;
    std::unique_ptr<CMainFrameUIHost> m_uiHost;
    MainFrameUI m_ui;
    // The controller's hosts that the frame owns, made before the controller and gone after it.
    std::unique_ptr<CDocumentWindows> m_windows;
    std::unique_ptr<CRequestRunner> m_runner;
    std::unique_ptr<CPaneGroup> m_panes;
    std::unique_ptr<CSummaryController> m_controller;
    std::unique_ptr<CRibbonLayout> m_ribbonLayout;
    wxRibbonBar* m_ribbon = nullptr;
    int m_applicationLook = 0;
    std::unique_ptr<IHistoryPaneHost> m_historyPaneHost;
    int m_ribbonFold = -1;   // the ribbon's display mode the docking manager last followed
    std::vector<CDropTarget*> m_dropTargets;  // owned by the windows they are set on
    wxSize m_minTrackSize;
    bool m_keepOnTop = false;
    CUserAttention m_attention{this};  // asked for when the frame comes forward; ends with the frame
    std::unique_ptr<CClipboardWatch> m_clipboardWatch;
    wxTimer m_dayTimer;
    // The history pane's first fill, made on the thread that read the history file.
    std::shared_ptr<CHistoryTreeContent::FirstFill> m_firstFill;
    // The history pane's grouping asked for while the history was being read.
    struct HistoryMode {
        int mode;
        CHistoryFilter filter;
        bool reportNone;
    };
    std::optional<HistoryMode> m_pendingHistoryMode;
    bool m_destroying = false;
    std::function<void()> m_processEnd;
    wxRect m_normalRect;
};

// The one main frame, set by its constructor and cleared by its destructor.
extern CMainFrame* g_pMainFrame;
