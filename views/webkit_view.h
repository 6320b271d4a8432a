// The program's own web view backend, registered with wxWebView under kBackend: a WebKitGTK view driven
// through WebKit's C API instead of wx's wxWebViewWebKit. What it changes against wx's backend:
//
// - One page process for every view. wx makes each view with webkit_web_view_new(), and each view starts a
//   page process of its own (some 30 MiB proportional memory each). Here every view is made as a related
//   view of one hidden view that lives as long as the process (WebKit's construct-only "related-view"), so
//   all views share that view's page process. Each view still has its own user-content manager: its own
//   script message handlers and user scripts.
// - The one-time cost of starting WebKit (its libraries, its graphics, the page process) can be paid
//   early: Warm() makes the hidden view and starts its process; WarmAfterFirstDraw() does it in two steps
//   once a window has been drawn, at moments the user does not wait.
// - No synchronous waits: wx registers a script message handler with a synchronous script run (a busy
//   wait for the page process) and asks whether Undo is possible with a nested main loop. Here handlers
//   are registered without a script, and CanUndo/CanRedo answer from the last state the page reported,
//   asking again without waiting.
// - A view may be deleted while scripts sent to it are still on their way: their answers are cancelled
//   and never reach the deleted view (wx hands them to the deleted object).
// - The end of the page process is reported (SetProcessEndHandler): the page is gone, and the owner of the
//   view decides what to show instead.
// - The keyboard focus the program gives the view goes to the page itself (wx's backend gives it to the
//   scrolled window around the page, where the page has no caret and takes no key).
// - Tab and F6 (with or without Shift) and Alt pressed alone reach the program before the page: wx hears them
//   as from any of its windows (the top-level window's char hook, then the view's key events) and the page
//   never sees them, so the window's own keys (going round its parts, the ribbon's key tips) work from the
//   page as from anywhere else.
#pragma once

#include <functional>

#include <wx/webview.h>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _GCancellable GCancellable;

class CWebKitView : public wxWebView {
public:
    // The name the backend is registered under (Register() does it once).
    static const char* const kBackend;
    static void Register();
    // Makes the hidden view every view is related to and starts the page process now; does nothing the
    // second time. Views made before it make it themselves.
    static void Warm();
    // The two halves of Warm, for two idle moments: the hidden view (WebKit's libraries and graphics), then
    // its page process.
    static void MakeRoot();
    static void StartProcess();
    // Warm in those two halves, at two idle moments of the window (after the posted work, while the window
    // takes input) once it has been drawn on the screen for the first time; a view made before then warms the
    // engine itself.
    static void WarmAfterFirstDraw(wxWindow* window);
    // Whether the hidden view has been made.
    static bool IsWarm();

    CWebKitView() = default;
    ~CWebKitView() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& url = wxWebViewDefaultURLStr,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxASCII_STR(wxWebViewNameStr)) override;

    // The keyboard focus goes into the page.
    void SetFocus() override;

    // Called when the page process of this view has ended (crashed or was ended): the page is blank.
    void SetProcessEndHandler(std::function<void()> handler) { m_onProcessEnd = std::move(handler); }

    // wxWebView
    wxString GetCurrentTitle() const override;
    wxString GetCurrentURL() const override;
    bool IsBusy() const override { return m_busy; }
    bool IsEditable() const override;
    void LoadURL(const wxString& url) override;
    void Print() override;
    void RegisterHandler(wxSharedPtr<wxWebViewHandler> handler) override;
    void Reload(wxWebViewReloadFlags flags = wxWEBVIEW_RELOAD_DEFAULT) override;
    void RunScriptAsync(const wxString& javascript, void* clientData = nullptr) const override;
    bool AddScriptMessageHandler(const wxString& name) override;
    bool RemoveScriptMessageHandler(const wxString& name) override;
    bool AddUserScript(const wxString& javascript,
                       wxWebViewUserScriptInjectionTime injectionTime = wxWEBVIEW_INJECT_AT_DOCUMENT_START) override;
    void RemoveAllUserScripts() override;
    void SetEditable(bool enable = true) override;
    void Stop() override;
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }
    void GoBack() override {}
    void GoForward() override {}
    void ClearHistory() override {}
    void EnableHistory(bool) override {}
    wxVector<wxSharedPtr<wxWebViewHistoryItem>> GetBackwardHistory() override { return {}; }
    wxVector<wxSharedPtr<wxWebViewHistoryItem>> GetForwardHistory() override { return {}; }
    void LoadHistoryItem(wxSharedPtr<wxWebViewHistoryItem>) override {}
    bool CanSetZoomType(wxWebViewZoomType) const override { return true; }
    float GetZoomFactor() const override;
    wxWebViewZoomType GetZoomType() const override;
    void SetZoomFactor(float zoom) override;
    void SetZoomType(wxWebViewZoomType zoomType) override;
    bool CanCut() const override { return true; }
    bool CanCopy() const override { return true; }
    bool CanPaste() const override { return true; }
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void SelectAll() override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    void Undo() override;
    void Redo() override;
    long Find(const wxString& text, int flags = wxWEBVIEW_FIND_DEFAULT) override;
    void* GetNativeBackend() const override { return m_view; }

protected:
    void DoSetPage(const wxString& html, const wxString& baseUrl) override;
    GdkWindow* GTKGetWindow(wxArrayGdkWindows& windows) const override;

private:
    friend struct CWebKitViewSignals;
    void Command(const char* command);
    // Asks the page again whether Undo and Redo are possible; the answers arrive later.
    void RefreshUndoState() const;
    void SendEvent(wxEventType type, const wxString& url, const wxString& text = wxString(), int number = 1);

    WebKitWebView* m_view = nullptr;
    WebKitUserContentManager* m_content = nullptr;
    GCancellable* m_cancel = nullptr;  // cancels what is on its way to this view when it goes
    bool m_busy = false;
    mutable bool m_canUndo = false;
    mutable bool m_canRedo = false;
    mutable int m_undoQueries = 0;
    wxString m_findText;
    int m_findFlags = 0;
    int m_findCount = 0;
    std::function<void()> m_onProcessEnd;
};
