// The program's main window: a tabbed MDI frame whose wxAuiManager holds the ribbon as a fixed top
// pane, the four panes as the tabs of one docked pane group and the documents in the centre, with a
// status bar below.
// Its behaviour is split by concern: creation and structure (main_frame.cpp), document input
// (main_frame_input.cpp), drop targets (main_frame_drop.cpp), summarize requests
// (main_frame_requests.cpp), its questions and notices (main_frame_dialogs.cpp), the history list
// (main_frame_history.cpp), the ribbon state's handlers (main_frame_ui_handlers.cpp) and the panes with
// their pairing to the ribbon's categories (main_frame_panes.cpp).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "documents/history_list.h"
#include "foundation/onl_sum_config.h"
#include "panes/logic/pane_history_content.h"
#include "res/command_ids.h"
#include "shell/logic/held_requests.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summarize_request.h"

class CChildFrame;
class CClipboardWatch;
class CDocSummary;
class CDocumentBase;
class CDropTarget;
class CProgressDlg;
class CRequestRunner;
class CMainFrameUIHost;
class CPaneAbstract;
class CPaneConcepts;
class CPaneHistory;
class CPaneNamedEntities;
class CPaneTopics;
class CRibbonAccess;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class CSummary;
class IDocumentHost;
class CRibbonLayout;
class CRegistryProfile;
class QuilletMessageEvent;
class wxRibbonBar;
class wxWindow;

class CMainFrame : public wxAuiMDIParentFrame {
public:
    // The configuration store and the profile belong to the application and outlive the frame; the history
    // file is the program's own unless another is given.
    CMainFrame(OnlSumConfig* config, CRegistryProfile* profile,
               const std::string& historyPath = NsGlobal::GetHistoryFilePath());
    ~CMainFrame() override;
    // The frame and its document windows go at idle time, never while a page's call waits for its answer.
    bool Destroy() override;

    // Creates the window and everything in it (OnCreate's steps); false when a step fails.
    bool CreateFrame();

    // Until the start-up is over (the API-key question answered), requests are held and then run in
    // the order they came. The same holds while a request runs (second starts included).
    void SetInputReady();
    bool IsInputReady() const { return m_held.IsInputReady(); }
    // The sources held until now are dropped, each with a log line that gives the reason (the start-up's
    // key question was cancelled, or the program ends).
    void DropHeldRequests(const std::string& reason);
    bool IsRequestRunning() const;

    // Restores a minimised frame and brings it to the front.
    void BringToFront();

    // The summarize road's entry: every input road ends here with its source and its SourceKind
    // (dropped plain text comes as SOURCE_CLIPBOARD_TEXT and is refused).
    virtual void SummarizeInNewWindow(const wxString& source, int kind);

    // The snapshot of the ribbon every request takes before it starts.
    void GetOptionsFromUI(UISummarizeOptions& options);
    // The configured service host; asked for when there is none (stays empty when the user cancels).
    void GetServerAddress(std::string& address);
    // At most one progress dialog, shown over the frame while a request runs.
    void ProgressDlgShow();
    void ProgressDlgHide();
    CProgressDlg* GetProgressDlg() const { return m_progressDlg; }
    // The service's time-outs for the requests (tests shorten them).
    void SetRequestTimeouts(const NsHttp::HttpTimeouts& timeouts) { m_requestTimeouts = timeouts; }

    // Ends the program without questions (a termination signal): a running request is cancelled first,
    // open dialogs are ended, unsaved summaries are not stored.
    void CloseOnTermination();

    // The window's modal questions; the tests replace them. The message box (wx style flags, answers wxID_*)
    // and the alert go through the program's notices (NsGlobal::GetNotices), as every other part's do.
    virtual int ShowMessageBox(const wxString& text, long style);
    virtual bool AskSessionKey(wxWindow* parent);
    virtual bool AskServerAddress(wxString& address);
    virtual bool AskURL(wxString& url);
    virtual bool AskFileToSummarize(wxString& path);
    virtual void ShowAlert(const wxString& text, int icon);

    // Input roads (also reached from the ribbon, the drop targets and the messages).
    void OnSummarizeFile();
    void OnSummarizeURLCommand();
    void OnSummarizeClipboard();
    void OnDropFiles(const std::vector<std::wstring>& files);
    // A drop of 8-bit text: the address format (isAddress) or plain text.
    void OnDropData(const std::string& data, bool isAddress);
    bool OpenRecentFile(const wxString& path);

    // Pairs a pane with its ribbon category: 122 History, 137 Concepts, 168 Named Entities, any other
    // Summary. Without force nothing changes while the ribbon is minimised (result 0); else 1.
    int OnActivatePaneCategory(int paneId, bool force);
    // The pane a ribbon category shows: Concepts 137, Named Entities 168, History 122, else Topics 281.
    static int PaneOfCategory(int category);
    // WM_SERVERRELEASE: closes the frame when no dialog of ours is open (1), else brings that dialog
    // forward (0).
    int OnServerRelease();
    // The configuration's user name and password, asked for when either is missing; false when the
    // user cancels.
    bool GetUserCredentials(std::string& userName, std::string& password);
    virtual bool AskUserCredentials(std::string& userName, std::string& password);

    void OnKeepOnTop();
    bool IsKeepOnTop() const { return m_keepOnTop; }
    // Whether the clipboard offered text when it was last asked (a light timer asks; reading the clipboard
    // itself from an update handler would spin a nested event loop).
    bool IsClipboardTextAvailable() const;
    void OnServerAddress();
    void OnCredentials();
    void OnHomePage();

    // Document windows. Each view counts itself in before its window is made and posts WM_MDIDESTROY
    // when it goes; when the last one goes the frame resets its document state.
    void IncChildCount() { ++m_childCount; }
    int GetChildCount() const { return m_childCount; }
    // A view became active (historyView for a history window): WM_VIEWACTIVATED once per document.
    void OnViewActivate(bool historyView);
    CChildFrame* GetActiveChildFrame() const;
    CDocumentBase* GetActiveChildDocument() const;
    // Whether the tab's window shows a document that counts as modified (the tab's marker).
    bool IsTabDocumentModified(wxWindow* page) const;
    // States of the status bar's history pane.
    enum StatusState { StatusSaved = 0, StatusNotSaved = 1, StatusHistory = 2 };
    void SetStatusTexts(int state);
    // Posts WM_FOCUSDOCUMENT to the active window's view.
    void OnFocusDocument();
    // The active summary again (main_frame_summary.cpp). Update (32784): into a new window while the ribbon
    // says so, else in place after offering to store a changed summary; the summary shown changes only when
    // the reply can be read. The concept and entity numbers (361, 172) and shown entity types (176) of the
    // active summary. Each needs a summary attached to the ribbon, else it only reports a failed check.
    void OnSummaryUpdate();
    void OnNodeCountSet();
    void OnNENodeCountSet();
    void OnNETypeSet();
    // Rearranging (362, 173): the active summary's source again, with the snapshot's reorder list, into a new
    // window; nothing without an attached summary.
    int RearrangeInNewWindow(const UISummarizeOptions& snapshot);

    // The summary document of the active window; null without one or for a history window.
    CDocSummary* GetActiveSummaryDocument() const;
    // The concept pane (filled) and the named-entity pane show the summary, or none.
    void AttachSummaryToPanes(CSummary* summary);
    // The documents' host (the application's, or a test's); the frame reaches documents only through it.
    // Null while there is none: the frame then opens and finds no documents.
    void SetDocumentHost(IDocumentHost* host) { m_documentHost = host; }
    IDocumentHost* GetDocumentHost() const { return m_documentHost; }

    OnlSumConfig* GetConfig() const { return m_config; }
    CRegistryProfile* GetProfile() const { return m_profile; }
    wxAuiManager& GetAuiManager() { return m_aui; }
    CRibbonLayout* GetRibbonLayout() const { return m_ribbonLayout.get(); }
    // The current visual style (a theme command id) and its change, stored in the profile.
    int GetApplicationLook() const { return m_applicationLook; }
    bool SetThemeStyle(int styleId);
    // The panes by id (122, 137, 168, 281) and by kind, and the tab group that holds them.
    wxWindow* GetPane(int paneId) const;
    CPaneConcepts* GetPaneConcepts() const { return m_paneConcepts; }
    CPaneNamedEntities* GetPaneNamedEntities() const { return m_paneNamedEntities; }
    CPaneTopics* GetPaneTopics() const { return m_paneTopics; }
    CPaneHistory* GetPaneHistory() const { return m_paneHistory; }
    wxAuiNotebook* GetPaneGroup() const { return m_paneGroup; }
    // A pane is visible while its tab is in the group and the group is shown.
    bool IsPaneVisible(int paneId) const;
    // Shows the pane's tab (selecting it when activate) and the group; or takes the tab out of the group,
    // hiding the group when no tab is left.
    void ShowPane(int paneId, bool show, bool activate);
    // The history pane's grouping (2 by date, 3 by type) and filter; once the history is loaded. With
    // reportNone an empty result is told as "No summaries found.".
    void SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone);
    wxSize GetMinTrackSize() const { return m_minTrackSize; }

    // The ribbon state: what the user chose on the ribbon, the request options and the ribbon's rules.
    MainFrameUI& GetMainFrameUI() { return m_ui; }

    // The history list, loaded when the frame starts to run (WM_HISTORYINIT). Every change is written at
    // once; a change that cannot be written is undone and the user told why (CHistoryList).
    CHistoryList& GetHistoryList() { return m_historyList; }
    bool IsHistoryLoaded() const { return m_historyLoaded; }
    int LoadHistory();
    // Writes the whole list; 0, or -1 after telling the user why.
    int SaveHistory();
    // Stores a summary for the first time, with its text as the user last saw it: the new entry, or null
    // when it could not be written.
    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text);
    // Stores a summary again: fresh carries the ident of the summary's entry, which takes fresh's content
    // (keeping its ident and address) and is written; its history window, when open, is redrawn. False
    // while the history is not loaded, for an ident the history does not hold, or when it could not be
    // written (the entry as it was).
    bool UpdateInHistory(const CHistoryFile& fresh);
    // Appends the entries stored from from to to (both included) whose concept and named-entity lists hold
    // the texts asked for (a text is asked for when its flag is set and it is not empty); true.
    bool GetColHistory(std::vector<CHistoryFile*>& out, DATE from, DATE to, bool useConcept,
                       const std::wstring& concept, bool useNamedEntity, const std::wstring& namedEntity) const;
    // Merges entries made elsewhere by ident (CHistoryList::Merge); false when they could not be written.
    bool UseColHistory(std::vector<CHistoryFile*>& out, const std::vector<CHistoryFile*>& loaded);
    // Deletes entries from the history (the history pane's Delete and Delete Checked). Once the file holds
    // the rest, their history windows close, the summary documents forget them and release is told (the
    // pane removes their items); then they are deleted. False when the history could not be written:
    // nothing changed.
    bool HistoryDocDelete(const std::vector<CHistoryFile*>& entries,
                          const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    bool HistoryDocDeleteOne(CHistoryFile* entry,
                             const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    bool RemoveFromHistory(const std::set<int>& idents,
                           const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    // Opens or brings forward the entry's history window; redraws it.
    void HistoryDocOpen(CHistoryFile* entry);
    void HistoryDocUpdate(CHistoryFile* entry);
    // Gives the entry a new title and writes the history; its open history window is redrawn. False when
    // it could not be written (the old title stays).
    bool HistoryDocRename(CHistoryFile* entry, const std::wstring& title);
    // WM_HISTORYRELOADITEM: the entry with the ident as the history file holds it now (another program wrote
    // it) replaces the list's entry, whose pane item and open history window show it again, or joins the
    // list and the pane. 0 before the history is loaded and when the file holds no such entry; 1 otherwise,
    // and at once for the ident of the entry this program stored last.
    int OnHistoryReloadItem(int ident);

    // The default service host written when the configuration holds none.
    static const char* const kDefaultServerAddress;
    // The program's home page.
    static const char* const kHomePage;

private:
    // Creation steps.
    bool CreateRibbonAndStatusBar();
    bool CreateDockingWindows();
    bool AddPaneToGroup(CPaneAbstract* pane);
    // The group's tab changed: when the user chose it, the pane's ribbon category follows.
    void OnChangeActiveTab(wxAuiNotebookEvent& event);
    // What the panes report: concept or entity checks that differ from the service's (the category's
    // Rearrange command), and whether any history entry is checked (Delete Selected).
    void OnPaneReport(QuilletMessageEvent& event);
    void UpdatePaneGroupCaption();
    void RegisterDropTargets();
    void WriteDefaultServerAddress();

    // WM_HISTORYINIT: loads the history once the frame runs; 1.
    int OnHistoryInit();
    // A new day began: the history's date range follows it.
    void OnDayTimer(wxTimerEvent& event);

    // The workspace kept in the profile (main_frame_workspace.cpp): the window's place and size, and the
    // pane group's place, size and tabs, written when the window closes and restored when it is made.
    void RestoreWindowPlacement();
    void RestorePaneLayout();
    void SaveWorkspace();
    // Remembers the window's rectangle while it is neither maximised nor minimised.
    void TrackNormalPlacement();

    // The message map of the program's window messages.
    void OnQuilletMessage(QuilletMessageEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // The Style menu's radio mark stands on the look in use.
    void OnUpdateApplicationLook(wxUpdateUIEvent& event);
    // Closes every document window; false when one refuses (never when forced).
    bool CloseDocumentWindows(bool force);
    void OnChangeRibbonCategory(wxCommandEvent& event);
    // The ribbon's folding (main_frame_ribbon_fold.cpp): folded, the docking manager keeps only its tab row;
    // a category opened from the folded ribbon lies over the window below it.
    void SetUpRibbonFolding();
    void FollowRibbonFold();

    // WM_MDIDESTROY, WM_VIEWACTIVATED, WM_SUMMARYMODIFIED and the focus command.
    void BindViewMessages();
    void OnViewMessage(QuilletMessageEvent& event);
    void OnMDIDestroy();
    int OnViewActivate2();
    // The active window's view became active: WM_VIEWACTIVATED, once per window in a row.
    void ReportViewActivated(bool historyView);
    int OnSummaryModified();
    void ResetUI();
    void BindSummaryCommands();
    // The number of concepts (or entities) the active summary shows, from its ribbon box.
    void SetShownCount(bool namedEntities);
    void OnRearrange(const char* handler);
    // The request of a source again (a file read again, the clipboard as it is now, an address fetched
    // again) with the reorder lists.
    int RequestFromSource(int kind, const std::wstring& source, const ReorderTermList& concepts,
                          const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot, std::string& reply,
                          std::wstring& err);
    // A new summary of the source with the snapshot's reorder lists: its size, choices and the ribbon's
    // shown entity types; 0, or -1 with the reason.
    int RearrangeSummary(int kind, const std::wstring& source, const UISummarizeOptions& snapshot,
                         std::unique_ptr<CSummary>& summary, std::wstring& err);
    // Ctrl+Tab: the next document window.
    void OnCharHook(wxKeyEvent& event);

    // WM_SUMMARIZE*, WM_COPYDATA, the drops: handled now or held (see SetInputReady).
    void OnSummarizeFileRequest(const wxString& path);
    void OnSummarizeURL(const wxString& url);
    void OnSummarizeClipboardRequest(const wxString& text);
    void OnCopyData(int kind, const wxString& text);
    void HandleDropFiles(const std::vector<std::wstring>& files);
    void HandleProgramMessage(const HeldMessage& message);
    // Handles the held messages in order, as long as no request runs.
    void ReleaseHeldRequests();
    bool EnsureSessionKey();

    // Runs a road's work as one request under the progress dialog: what arrives meanwhile waits for its end,
    // and on failure (the work logs its own lines) the dialog goes before a message box shows the message
    // (none while the program ends). The work's result.
    int RunRoad(const std::function<int(std::wstring& message)>& work);
    // The new-window roads and the requests under them (main_frame_requests.cpp).
    int SummarizeFileInNewWindow(const wxString& path, const UISummarizeOptions& snapshot, std::wstring& err);
    int SummarizeClipboardInNewWindow(const UISummarizeOptions& snapshot, std::wstring& err);
    int SummarizeURLInNewWindow(const std::string& address, const UISummarizeOptions& snapshot,
                                std::wstring& err);
    int SummarizeFile(const wxString& path, const ReorderTermList& concepts, const ReorderTermList& namedEntities,
                      std::string& reply, const UISummarizeOptions& snapshot, std::wstring& err);
    int SummarizeClipboard(std::string& reply, const ReorderTermList& concepts,
                           const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                           std::wstring& err);
    int SummarizeBinData(const std::string& bytes, const ReorderTermList& concepts,
                         const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                         std::string& reply, std::wstring& err);
    int SummarizeURL(const std::string& address, const ReorderTermList& concepts,
                     const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot,
                     std::string& reply, std::wstring& err);
    // The one place every request passes: the key is asked for when missing, then the exchange runs on
    // the worker under the runner.
    int RunRequest(SummarizeJob job, std::string& reply, std::wstring& err);
    // A summary made from the reply (source, kind, the snapshot's size and choices) in a new window, with
    // the ribbon and the panes showing it; 0 with the summary (owned by its window), or -1 with the reason
    // (the summary freed, the ribbon and the panes as they were).
    int CreateSummaryWindow(const std::string& reply, const UISummarizeOptions& snapshot, CSummary*& summary,
                            int kind, const std::wstring& sourceName, std::wstring& err);
    // A summary of the source (its kind, the snapshot's size and choices) read from the reply; 0, or -1 with
    // the reason.
    static int MakeSummary(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                           const std::wstring& sourceName, std::unique_ptr<CSummary>& summary, std::wstring& err);
    // Opens a window for a summary made from a reply: the ribbon takes it (its entity types reset, its
    // concepts ranked by weight), the reorder lists stay checked in it, the panes show it and the window
    // keeps it. Without a window: -1 with the reason, and the summary is freed.
    int ShowNewSummary(std::unique_ptr<CSummary> summary, const ReorderTermList& concepts,
                       const ReorderTermList& namedEntities, std::wstring& err);
    void OnTerminationTimer(wxTimerEvent& event);

    OnlSumConfig* m_config;
    CRegistryProfile* m_profile;
    std::unique_ptr<CRibbonAccess> m_ribbonAccess;
    std::unique_ptr<CMainFrameUIHost> m_uiHost;
    MainFrameUI m_ui;
    wxAuiManager m_aui;
    std::unique_ptr<CRibbonLayout> m_ribbonLayout;
    wxRibbonBar* m_ribbon = nullptr;
    int m_applicationLook = 0;
    std::vector<CPaneAbstract*> m_panes;  // in their tab order; children of the group
    wxAuiNotebook* m_paneGroup = nullptr;
    CPaneConcepts* m_paneConcepts = nullptr;
    CPaneNamedEntities* m_paneNamedEntities = nullptr;
    CPaneTopics* m_paneTopics = nullptr;
    CPaneHistory* m_paneHistory = nullptr;
    std::unique_ptr<IHistoryPaneHost> m_historyPaneHost;
    bool m_changingPanes = false;
    int m_ribbonFold = -1;   // the ribbon's display mode the docking manager last followed
    std::vector<CDropTarget*> m_dropTargets;  // owned by the windows they are set on
    wxSize m_minTrackSize;
    bool m_keepOnTop = false;
    CHeldRequests m_held;
    int m_childCount = 0;
    bool m_firstActivation = true;
    unsigned m_lastActivated = 0;  // the serial of the window last reported active
    IDocumentHost* m_documentHost = nullptr;
    CHistoryList m_historyList;
    bool m_historyLoaded = false;
    std::unique_ptr<CRequestRunner> m_runner;
    CProgressDlg* m_progressDlg = nullptr;
    NsHttp::HttpTimeouts m_requestTimeouts;
    bool m_closingOnTermination = false;
    wxTimer m_terminationTimer;
    std::unique_ptr<CClipboardWatch> m_clipboardWatch;
    wxTimer m_dayTimer;
    wxTimer m_closeRetry;          // a close that came while a page's call waited comes again
    bool m_closeRetryForced = false;
    wxTimer m_destroyRetry;        // a destroy that came while a page's call waited comes again
    wxRect m_normalRect;
};

// The one main frame, set by its constructor and cleared by its destructor.
extern CMainFrame* g_pMainFrame;
