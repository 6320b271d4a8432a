// The page layer: one wxWebView (WebKit2GTK) showing one of the program's page templates, with the page
// script of res/html/page_bridge.js installed at document start.
//
// Calls into the page go through a fixed table of operations in that script; every argument is a JSON
// value written by the JSON writer (strings through its one quoter), and results come back as JSON.
// Calls that need no answer (Post) are collected and sent as one script at the next idle moment or
// together with the next call that needs an answer (Call), in the same script, so a fill is one round trip. Call waits for its
// answer in the main loop, which sleeps until something comes (no spinning, no idle work while nothing
// happens); while any page call waits, no other page call is made (it fails and is reported), no page
// event is handed on and no posted window message of the frame or the panes is handled (they are held and
// handled after the wait, see NsMessage::PostedHold).
//
// The web view is the program's own backend (views/webkit_view.h): every page shares one page process. When
// that process ends, the page is loaded again and its Ready event has the view fill it again.
//
// Page events (edits inside the summary section, clicks on links, drops, Ctrl+wheel, the context menu,
// F1, the undo, redo and find keys, a completed page) come back through the one script message handler
// and reach the event sink after the current call has returned, never inside it.
//
// Only the embedded templates and the user's template file are ever loaded: every other navigation is
// vetoed, new windows are refused, WebKit's own context menu is never shown.
//
// Only the bridge runs scripts in its web view: wxWebView::RunScript would take the answers of the
// bridge's calls as their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

#include "foundation/json_value.h"

class wxWebView;
class wxWebViewEvent;

// Values crossing into and out of the page.
namespace NsPageValue {
// Wide text as a JSON string value (UTF-8).
JsonValue Text(const std::wstring& text);
// A JSON string value as wide text; "" for any other kind.
std::wstring TextOf(const JsonValue& value);
// A number as an int (0 for any other kind); a bool as 1 or 0.
int IntOf(const JsonValue& value);
bool BoolOf(const JsonValue& value);
// The member of an object (null when absent).
JsonValue Member(const JsonValue& object, const std::string& key);
}  // namespace NsPageValue

// One event of the page, handed to the sink after the call in progress has returned.
struct PageEvent {
    enum Kind {
        Ready,        // a template has completed loading; text: its address
        Edit,         // a change inside the summary section; text: "keypress", "keydown", "cut", "paste"
                      // or "input"; number: the key code (0 for the others)
        Click,        // a click on a link: text the link's id, data its href (never followed)
        Drop,         // something dropped on the page: number 1 for an address, 0 for text; data it
        Wheel,        // the wheel turned with Ctrl held: number the delta (120 a notch, positive forward)
        ContextMenu,  // a right click or the menu key: point in screen coordinates; number 1 when a key asked
        HelpKey,      // F1 pressed in the page
        EditKey,      // a key of the program's own pressed in the page; text: "undo" (Ctrl+Z), "redo"
                      // (Ctrl+Y, Ctrl+Shift+Z), "find" (Ctrl+F), "findNext" (Ctrl+G, F3) or "findPrevious"
                      // (Ctrl+Shift+G, Shift+F3)
        Content,      // the summary section's text after the user's edits (several edits in one report): text
                      // it; number how often the program had set the section's content in that page
        Stale,        // highlights were sent for texts the page has changed since: none of them was drawn
    };
    Kind kind = Ready;
    std::wstring text;
    std::wstring data;
    int number = 0;
    wxPoint point;
    unsigned serial = 0;  // the page load it came from (CPageBridge::GetPageSerial)
};

class CPageBridge : public std::enable_shared_from_this<CPageBridge> {
public:
    using EventSink = std::function<void(const PageEvent&)>;

    // The page templates embedded in the program.
    static constexpr int SummaryTemplate = 393;
    static constexpr int HistoryTemplate = 322;

    // Makes the web view as a child of the parent and installs the bridge; null when no web view could
    // be made.
    static std::shared_ptr<CPageBridge> Create(wxWindow* parent, wxWindowID id = wxID_ANY,
                                               const wxPoint& pos = wxDefaultPosition,
                                               const wxSize& size = wxDefaultSize);
    // Starts the web engine (its libraries, graphics and the page process every page shares) now, so that the
    // first page made later does not pay for it.
    static void WarmUp();
    // The same once the window has been drawn for the first time, at its next idle moments while it takes
    // input, so that the window's first showing does not wait for it either (CWebKitView::WarmAfterFirstDraw).
    static void WarmUpAfterFirstDraw(wxWindow* window);
    // Forgets the web view; never runs a script.
    ~CPageBridge();
    CPageBridge(const CPageBridge&) = delete;
    CPageBridge& operator=(const CPageBridge&) = delete;

    // The web view (null once its window is gone).
    wxWebView* GetWebView() const { return m_webView; }
    bool IsAlive() const { return m_webView != nullptr; }

    void SetEventSink(EventSink sink) { m_sink = std::move(sink); }

    // Loading. The template's page replaces the current one; a Ready event follows when it has
    // completed. False when the template is not embedded, the file does not exist or there is no view.
    bool LoadTemplate(int resourceId);
    bool LoadUserTemplate(const std::wstring& path);
    // True between a completed load and the start of the next one.
    bool IsReady() const { return m_ready; }
    // The page's window is closing: loading stops, nothing more is sent, and nothing the page sends any
    // more reaches the sink.
    void Stop();
    // Whether a script sent to the page has not been answered yet. (The web view may go all the same: an
    // answer on its way to a deleted view is dropped.)
    bool HasScriptsInFlight() const { return !m_inFlight.empty(); }
    // How often the page was loaded again because its page process had ended.
    unsigned GetReloadCount() const { return m_reloads; }
    // Counts page loads; element handles of an earlier page are dead.
    unsigned GetPageSerial() const { return m_serial; }
    // An element of the page shown now by its id, as the page named it when it completed loading: true with its
    // handle (0 when the page has no such element) and its tag in capitals; false when the page did not name all
    // its elements with an id (the caller asks the page).
    bool FindLoadedElement(const std::wstring& id, int& handle, std::wstring& tag) const;

    // One operation of the page script with its arguments. Post sends it later without an answer;
    // Call sends everything posted before it and then it, and waits for the answer (null on failure).
    void Post(const std::string& operation, const JsonArray& arguments = JsonArray());
    bool Call(const std::string& operation, const JsonArray& arguments, JsonValue& result);
    // Several operations in one round trip; one result per operation (null where it failed).
    bool CallBatch(const JsonArray& batch, JsonArray& results);
    // Sends what was posted now.
    void Flush();
    // The value of one {"v": value} entry of the page script's answers (null when it has none).
    static JsonValue Unwrap(const JsonValue& entry);

    // True while any page's call waits for its answer.
    static bool IsCallWaiting() { return s_waiting > 0; }
    // How long Call waits for an answer before it gives up (reported).
    static void SetCallTimeLimit(int milliseconds) { s_timeLimitMs = milliseconds; }

    // The engine's own editing commands (they act on the focused page with the user's rights, which
    // a page script does not have for the clipboard).
    bool Cut();
    bool Copy();
    bool Paste();
    bool Undo();
    bool Redo();
    bool SelectAll();
    bool CanUndo() const;
    bool CanRedo() const;

    // Text size (zoom of the text only): 1 is the page's own size.
    void SetTextZoom(float factor);
    // The whole page's zoom (text, pictures and layout): 1 is the page's own size.
    void SetPageZoom(float factor);
    // The factor of whichever of the two zooms was set last (1 when none was).
    float GetTextZoom() const;

    // Prints the page through the engine (its print dialog first); false without a view or a page.
    bool Print();
    // Replaces the engine's printing (tests); an empty function goes back to the engine.
    static void SetPrintRunner(std::function<void(wxWebView*)> runner);

    // Opens the source of a summary: an http or https address in the user's browser, a file (an
    // absolute path or a file URL) with its default application (the path handed over as one
    // argument, never through a shell). False when the source is neither, or the file does not exist.
    static bool OpenSource(const std::wstring& source);

private:
    CPageBridge() = default;
    void Install(wxWebView* view);
    bool StartLoad(const wxString& allowedUrl);
    void OnNavigating(wxWebViewEvent& event);
    void OnProcessEnded();
    void OnNewWindow(wxWebViewEvent& event);
    void OnScriptMessage(wxWebViewEvent& event);
    // Keeps the elements the page's completion message names (see FindLoadedElement).
    void TakeLoadedElements(const JsonValue& message);
    void OnScriptResult(wxWebViewEvent& event);
    void ScheduleFlush();
    void ScheduleDrain();
    void Drain();
    // Runs what was posted and then the batch in one script and waits for the answers; posted: how many
    // of the answers belong to the posted operations (they come first).
    bool RunAndWait(const JsonArray& batch, std::string& output, std::size_t& posted);

    struct Wait {
        bool done = false;
        bool ok = false;
        std::string output;
    };

    wxWebView* m_webView = nullptr;
    EventSink m_sink;
    bool m_ready = false;
    bool m_loadPending = false;
    wxString m_allowedUrl;
    unsigned m_serial = 0;
    JsonArray m_batch;
    bool m_flushScheduled = false;
    bool m_drainScheduled = false;
    std::vector<PageEvent> m_events;
    // What the page named as it completed loading: id -> handle and tag (the first element of each id).
    std::map<std::wstring, std::pair<int, std::wstring>> m_loadedElements;
    bool m_loadedElementsComplete = false;
    std::map<std::intptr_t, Wait> m_waits;
    std::set<std::intptr_t> m_inFlight;  // tokens of the scripts sent and not answered yet
    bool m_stopped = false;
    int m_lastTemplate = 0;              // what the last load was: a template, or the user's file
    std::wstring m_lastUserTemplate;
    unsigned m_reloads = 0;

    static int s_waiting;
    static int s_timeLimitMs;
    static std::intptr_t s_nextToken;
};
