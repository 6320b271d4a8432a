// The program's main window: a tabbed MDI frame whose wxAuiManager holds the ribbon as a fixed top
// pane, the four docking panes at the sides and the documents in the centre, with a status bar below.
// Its behaviour is split by concern: creation and structure (main_frame.cpp), document input
// (main_frame_input.cpp), drop targets (main_frame_drop.cpp), its questions and notices
// (main_frame_dialogs.cpp), the history list (main_frame_history.cpp) and the ribbon state's handlers
// (main_frame_ui_handlers.cpp).
#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/string.h>

#include "documents/history_list.h"
#include "foundation/onl_sum_config.h"
#include "res/command_ids.h"
#include "shell/logic/main_frame_ui.h"

class CChildFrame;
class CDocumentBase;
class CDropTarget;
class CMainFrameUIHost;
class CRibbonAccess;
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

    // Creates the window and everything in it (OnCreate's steps); false when a step fails.
    bool CreateFrame();

    // Until the start-up is over (the API-key question answered), requests are held and then run in
    // the order they came.
    void SetInputReady();
    bool IsInputReady() const { return m_inputReady; }

    // Restores a minimised frame and brings it to the front.
    void BringToFront();

    // The summarize road's entry: every input road ends here with its source and its SourceKind
    // (dropped plain text comes as SOURCE_CLIPBOARD_TEXT and is refused).
    virtual void SummarizeInNewWindow(const wxString& source, int kind);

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
    wxWindow* GetPane(int paneId) const;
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

    // The default service host written when the configuration holds none.
    static const char* const kDefaultServerAddress;
    // The program's home page.
    static const char* const kHomePage;

private:
    // Creation steps.
    bool CreateRibbonAndStatusBar();
    bool CreateDockingWindows();
    void RegisterDropTargets();
    void WriteDefaultServerAddress();

    // WM_HISTORYINIT: loads the history once the frame runs; 1.
    int OnHistoryInit();

    // The message map of the program's window messages.
    void OnQuilletMessage(QuilletMessageEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Closes every document window; false when one refuses (never when forced).
    bool CloseDocumentWindows(bool force);
    void OnChangeRibbonCategory(wxCommandEvent& event);

    // WM_MDIDESTROY, WM_VIEWACTIVATED, WM_SUMMARYMODIFIED and the focus command.
    void BindViewMessages();
    void OnViewMessage(QuilletMessageEvent& event);
    void OnMDIDestroy();
    int OnViewActivate2();
    int OnSummaryModified();
    void ResetUI();

    // WM_SUMMARIZE* and WM_COPYDATA.
    void OnSummarizeFileRequest(const wxString& path);
    void OnSummarizeURL(const wxString& url);
    void OnSummarizeClipboardRequest(const wxString& text);
    void OnCopyData(int kind, const wxString& text);
    void HandleRequest(unsigned message, const wxString& text);
    bool EnsureSessionKey();

    OnlSumConfig* m_config;
    CRegistryProfile* m_profile;
    std::unique_ptr<CRibbonAccess> m_ribbonAccess;
    std::unique_ptr<CMainFrameUIHost> m_uiHost;
    MainFrameUI m_ui;
    wxAuiManager m_aui;
    std::unique_ptr<CRibbonLayout> m_ribbonLayout;
    wxRibbonBar* m_ribbon = nullptr;
    int m_applicationLook = 0;
    std::vector<std::pair<int, wxWindow*>> m_panes;
    std::vector<CDropTarget*> m_dropTargets;  // owned by the windows they are set on
    wxSize m_minTrackSize;
    bool m_keepOnTop = false;
    bool m_inputReady = false;
    std::deque<std::pair<unsigned, wxString>> m_heldRequests;
    int m_childCount = 0;
    bool m_firstActivation = true;
    unsigned m_lastActivated = 0;  // the serial of the window last reported active
    IDocumentHost* m_documentHost = nullptr;
    CHistoryList m_historyList;
    bool m_historyLoaded = false;
};

// The one main frame, set by its constructor and cleared by its destructor.
extern CMainFrame* g_pMainFrame;
