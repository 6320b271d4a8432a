// The program's main window: a tabbed MDI frame whose wxAuiManager holds the ribbon as a fixed top
// pane, the four docking panes at the sides and the documents in the centre, with a status bar below.
// Its behaviour is split by concern: creation and structure (main_frame.cpp), document input
// (main_frame_input.cpp), drop targets (main_frame_drop.cpp), and its questions and notices
// (main_frame_dialogs.cpp).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/string.h>

#include "foundation/onl_sum_config.h"
#include "res/command_ids.h"

class CChildFrame;
class CDocumentBase;
class CDropTarget;
class CRibbonLayout;
class CRegistryProfile;
class QuilletMessageEvent;
class wxRibbonBar;
class wxWindow;

class CMainFrame : public wxAuiMDIParentFrame {
public:
    // The configuration store and the profile belong to the application and outlive the frame.
    CMainFrame(OnlSumConfig* config, CRegistryProfile* profile);
    ~CMainFrame() override;

    // Creates the window and everything in it (OnCreate's steps); false when a step fails.
    bool CreateFrame();

    // Until the start-up is over (the API-key question answered), requests are held and then run in
    // the order they came.
    void SetInputReady();
    bool IsInputReady() const { return m_inputReady; }

    // Restores a minimised frame and brings it to the front.
    void BringToFront();

    // The summarize road's entry: every input road ends here with its source. Kind 1 file path,
    // 2 web address, 3 clipboard text, 4 dropped plain text.
    virtual void SummarizeInNewWindow(const wxString& source, int kind);

    // The window's modal questions; the tests replace them.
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

    OnlSumConfig* GetConfig() const { return m_config; }
    CRegistryProfile* GetProfile() const { return m_profile; }
    wxAuiManager& GetAuiManager() { return m_aui; }
    CRibbonLayout* GetRibbonLayout() const { return m_ribbonLayout.get(); }
    // The current visual style (a theme command id) and its change, stored in the profile.
    int GetApplicationLook() const { return m_applicationLook; }
    bool SetThemeStyle(int styleId);
    wxWindow* GetPane(int paneId) const;
    wxSize GetMinTrackSize() const { return m_minTrackSize; }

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
};

// The one main frame, set by its constructor and cleared by its destructor.
extern CMainFrame* g_pMainFrame;
