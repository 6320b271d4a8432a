/*
 * Drives one web view as a two-way channel to a script inside the page. Outgoing operations gather
 * in m_batch and leave as one script, either from Flush or ahead of a waiting call in RunAndWait;
 * their results return to OnScriptResult, matched by token. Incoming messages become PageEvents in
 * m_events, which Drain hands to the sink from a later turn of the event loop. Operations are
 * accepted only after a load has reported ready. The count s_waiting is shared by the bridges, so
 * a call waiting in one page holds back the calls and events of the others.
 */
#include "views/page_bridge.h"

#include <chrono>

#include <glib.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "documents/page_header.h"
#include "foundation/errors.h"
#include "foundation/json_reader.h"
#include "foundation/json_writer.h"
#include "foundation/log.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "res/resources.h"
#include "foundation/web_address.h"
#include "platform/wx/browser.h"
#include "platform/wx/safe_point.h"
#include "platform/wx/window_message.h"
#include "platform/wx/wx_text.h"
#include "views/webkit_view.h"

// Either 0 or 1: RunAndWait refuses to start while it is above 0, and lowers it again before it
// returns.
int CPageBridge::s_waiting = 0;
int CPageBridge::s_timeLimitMs = 10000;
// Raised before each use, so the first token is 1. The tokens are shared by the pages, and 0 stays
// free, so null client data matches no script.
std::intptr_t CPageBridge::s_nextToken = 0;

namespace {

const char* const kSource = "PageBridge";
const char* const kHandlerName = "quillet";
// How often a page is loaded again after its page process ended; a page that keeps ending it stays blank.
constexpr unsigned kMaxReloads = 5;
const wchar_t* const kPagesBlankText =
    L"The web engine that shows the pages keeps stopping: pages stay blank.\n"
    L"Your summaries are kept. Save them to History and start Quillet again.";

// The pages whose events waited for another page's call to end.
std::vector<std::weak_ptr<CPageBridge>>& DeferredDrains()
{
    // Weak references, so a queued page can still be destroyed. A page may stand here twice; the
    // second ScheduleDrain then finds m_drainScheduled set and does nothing.
    static std::vector<std::weak_ptr<CPageBridge>> pages;
    return pages;
}

// The embedded file of a template, without its byte-order mark.
bool TemplateText(int resourceId, std::string& html)
{
    const char* name = nullptr;
    if (resourceId == CPageBridge::SummaryTemplate)
        name = "html/summary.htm";
    else if (resourceId == CPageBridge::HistoryTemplate)
        name = "html/history.htm";
    if (name == nullptr || !QuilletRes::Find(name, html))
        return false;
    // compare clips the length to what the text has, so a file shorter than three bytes is no
    // special case.
    if (html.compare(0, 3, "\xEF\xBB\xBF") == 0)
        html.erase(0, 3);
    return true;
}

std::wstring Text(const JsonValue& object, const std::string& key)
{
    // A missing member and one that is no string both give "", which lets OnScriptMessage read a
    // message without checking its shape first.
    return NsPageValue::TextOf(NsPageValue::Member(object, key));
}

int Number(const JsonValue& object, const std::string& key)
{
    return NsPageValue::IntOf(NsPageValue::Member(object, key));
}

// The script that runs a batch of operations in the page.
wxString BatchScript(const JsonArray& batch)
{
    // JSON text can stand in a script as an array literal, so the batch needs no further quoting.
    // An operation "x" with the argument 5 becomes run([["x",5]]).
    return NsWxText::FromUtf8("__quilletBridge.run(" + JsonSerializeArray(batch) + ")");
}

}  // namespace

namespace NsPageValue {

JsonValue Text(const std::wstring& text)
{
    // The page gets text to show: a kept byte of a file name that is no UTF-8 shows as U+FFFD.
    return JsonValue(NsGlobal::ToStdString(NsGlobal::ShownText(text)));
}

std::wstring TextOf(const JsonValue& value)
{
    return value.GetKind() == JSON_STRING ? NsGlobal::ToCString(value.AsString()) : std::wstring();
}

int IntOf(const JsonValue& value)
{
    if (value.GetKind() == JSON_BOOL)
        return value.AsBool() ? 1 : 0;
    return value.IsNumeric() ? NsGlobal::DoubleToInt(value.AsDouble()) : 0;
}

bool BoolOf(const JsonValue& value)
{
    // Goes by IntOf, so a string counts as false, even "true".
    return IntOf(value) != 0;
}

JsonValue Member(const JsonValue& object, const std::string& key)
{
    if (object.GetKind() != JSON_OBJECT)
        return JsonValue();
    const auto it = object.AsObject().find(key);
    return it == object.AsObject().end() ? JsonValue() : it->second;
}

}  // namespace NsPageValue

std::shared_ptr<CPageBridge> CPageBridge::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size)
{
    // The program's own backend: every page in one page process, no synchronous waits (views/webkit_view.h).
    CWebKitView::Register();
    // New looks the backend up by its name and gives null for one that is not registered, so
    // Register has to come first.
    wxWebView* view = wxWebView::New(parent, id, wxString(), pos, size, CWebKitView::kBackend);
    if (view == nullptr)
        return nullptr;
    // The constructor is private, which rules out make_shared. Install is a separate step because
    // weak_from_this is empty until a shared_ptr owns the object; handlers bound in the
    // constructor would never reach the bridge.
    std::shared_ptr<CPageBridge> bridge(new CPageBridge());
    bridge->Install(view);
    return bridge;
}

void CPageBridge::WarmUp()
{
    CWebKitView::Warm();
}

void CPageBridge::WarmUpAfterFirstDraw(wxWindow* window)
{
    CWebKitView::WarmAfterFirstDraw(window);
}

CPageBridge::~CPageBridge()
{
    // The web view belongs to its parent window; only its handlers, which hold no strong reference to
    // this object, stay behind.
    m_webView = nullptr;
}

void CPageBridge::Install(wxWebView* view)
{
    m_webView = view;
    std::string script;
    NsGlobal::Assert(QuilletRes::Find("html/page_bridge.js", script), __LINE__, "CPageBridge::Install", kSource);
    view->EnableContextMenu(false);
    view->EnableHistory(false);
    NsGlobal::Assert(view->AddScriptMessageHandler(kHandlerName), __LINE__, "CPageBridge::Install", kSource);
    // Added before the first load: a script injected at document start has no effect on a page
    // that is already loaded.
    NsGlobal::Assert(view->AddUserScript(NsWxText::FromUtf8(script), wxWEBVIEW_INJECT_AT_DOCUMENT_START), __LINE__,
                     "CPageBridge::Install", kSource);

    const std::weak_ptr<CPageBridge> weak = weak_from_this();
    // Without the bridge there is no allowed address to compare with, so the navigation is vetoed;
    // the other handlers simply do nothing then.
    view->Bind(wxEVT_WEBVIEW_NAVIGATING, [weak](wxWebViewEvent& event) {
        if (auto self = weak.lock())
            self->OnNavigating(event);
        else
            event.Veto();
    });
    view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [weak](wxWebViewEvent& event) {
        if (auto self = weak.lock())
            self->OnNewWindow(event);
    });
    view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, [weak](wxWebViewEvent& event) {
        if (auto self = weak.lock())
            self->OnScriptMessage(event);
    });
    view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, [weak](wxWebViewEvent& event) {
        if (auto self = weak.lock())
            self->OnScriptResult(event);
    });
    if (auto* webkit = dynamic_cast<CWebKitView*>(view))
        webkit->SetProcessEndHandler([weak] {
            if (auto self = weak.lock())
                self->OnProcessEnded();
        });
    view->Bind(wxEVT_DESTROY, [weak, view](wxWindowDestroyEvent& event) {
        event.Skip();
        // Destroy events of child windows travel up to their parents, so one may arrive here that
        // is not about the view itself.
        if (event.GetEventObject() != view)
            return;
        if (auto self = weak.lock()) {
            // This also ends a RunAndWait loop on this page, which tests m_webView on each turn;
            // that call then returns false.
            self->m_webView = nullptr;
            self->m_ready = false;
            self->m_loadPending = false;
            self->m_batch.clear();
            self->m_events.clear();
        }
    });
}

void CPageBridge::Stop()
{
    if (m_stopped)
        return;
    // Not cleared again, so a stopped bridge stays stopped and StartLoad refuses further pages. A
    // call already waiting still runs until its answer or the time limit, because its loop does
    // not look at this flag.
    m_stopped = true;
    m_events.clear();
    m_batch.clear();
    m_ready = false;
    if (m_webView != nullptr && m_loadPending)
        m_webView->Stop();
    m_loadPending = false;
}

bool CPageBridge::StartLoad(const wxString& allowedUrl)
{
    if (m_webView == nullptr || m_stopped)
        return false;
    ++m_serial;  // handles of the page that goes are dead from now on
    m_batch.clear();
    m_loadedElements.clear();
    m_loadedElementsComplete = false;
    m_ready = false;
    m_loadPending = true;
    // Set before the view is told to load, because OnNavigating lets in only the address it finds
    // here.
    m_allowedUrl = allowedUrl;
    return true;
}

bool CPageBridge::LoadTemplate(int resourceId)
{
    std::string html;
    // The text is fetched first, so an unknown template fails before StartLoad has discarded the
    // state of the current page. A page set from text is expected under about:blank.
    if (!TemplateText(resourceId, html) || !StartLoad("about:blank"))
        return false;
    m_lastTemplate = resourceId;
    m_lastUserTemplate.clear();
    m_webView->SetPage(NsWxText::FromUtf8(html), wxString());
    return true;
}

bool CPageBridge::LoadUserTemplate(const std::wstring& path)
{
    if (path.empty() || !wxFileName::FileExists(wxString(path)))
        return false;
    // The same string goes to StartLoad and LoadURL, since OnNavigating compares the two addresses
    // for equality.
    const wxString url(NsPageHeader::FileUrlFromPath(path));
    if (!StartLoad(url))
        return false;
    // OnProcessEnded looks at m_lastTemplate first; a value left from an earlier load would bring
    // back that template instead of the user's file.
    m_lastTemplate = 0;
    m_lastUserTemplate = path;
    m_webView->LoadURL(url);
    return true;
}

void CPageBridge::OnProcessEnded()
{
    // The page process ended (it crashed or was ended): every page is blank, what was sent to it gets no
    // answer, and a call waiting for one returns as failed. The page is loaded again; its Ready event
    // has its view fill it again from its document.
    m_inFlight.clear();
    // The entries are only marked, not removed: RunAndWait sees done, leaves its loop, and then
    // reads and erases its own entry.
    for (auto& wait : m_waits) {
        wait.second.done = true;
        wait.second.ok = false;
        wait.second.output = "the page process ended";
    }
    m_batch.clear();
    m_ready = false;
    if (m_stopped || m_webView == nullptr)
        return;
    // The count is not reset by a good load, so it covers the bridge's whole life. The first five
    // ends each cause a reload; at the sixth m_reloads is 5 and the page stays blank.
    if (m_reloads >= kMaxReloads) {
        GetLog()->Error("The page process ended again; the page stays blank.");
        // Told once in the window, however many pages stay blank.
        static bool told = false;
        if (!told) {
            told = true;
            NsGlobal::GetNotices().Alert(kPagesBlankText, NsNotice::AlertError, 3);
        }
        return;
    }
    GetLog()->Error("The page process ended; the page is loaded again.");
    ++m_reloads;
    const std::weak_ptr<CPageBridge> weak = weak_from_this();
    // After the current call has returned, never inside it.
    m_webView->CallAfter([weak] {
        auto self = weak.lock();
        // Asked again because the page may have been stopped or its window destroyed between the
        // scheduling and this turn of the loop.
        if (!self || self->m_stopped || self->m_webView == nullptr)
            return;
        if (self->m_lastTemplate != 0)
            self->LoadTemplate(self->m_lastTemplate);
        else if (!self->m_lastUserTemplate.empty())
            self->LoadUserTemplate(self->m_lastUserTemplate);
    });
}

void CPageBridge::OnNavigating(wxWebViewEvent& event)
{
    // Only the page this object started loading may come in, once.
    if (m_loadPending && !m_allowedUrl.empty() && event.GetURL() == m_allowedUrl) {
        // Used up by this navigation: when the page then tries to go to the same address again,
        // m_allowedUrl is empty and the attempt is vetoed.
        m_allowedUrl.clear();
        return;
    }
    GetLog()->Info("Page navigation to '" + NsWxText::ToUtf8(event.GetURL()) + "' refused.");
    event.Veto();
}

void CPageBridge::OnNewWindow(wxWebViewEvent& event)
{
    // No veto is needed: wxWebView opens no window by itself for this event.
    GetLog()->Info("Page window for '" + NsWxText::ToUtf8(event.GetURL()) + "' refused.");
}

void CPageBridge::OnScriptMessage(wxWebViewEvent& event)
{
    if (m_stopped)
        return;
    const JsonValue message = JsonParseObject(NsWxText::ToUtf8(event.GetString()));
    const std::wstring type = Text(message, "type");
    PageEvent page;
    if (type == L"ready") {
        if (!m_loadPending)
            return;  // not a load of ours
        // From here on a second ready message from the same page is ignored, so its loaded
        // elements are taken once.
        m_loadPending = false;
        m_ready = true;
        page.kind = PageEvent::Ready;
        page.text = Text(message, "url");
        TakeLoadedElements(message);
    } else if (!m_ready) {
        // Drops what the outgoing page still sends after StartLoad; otherwise it would be stamped
        // with the serial of the new page.
        return;
    } else if (type == L"edit") {
        page.kind = PageEvent::Edit;
        page.text = Text(message, "cause");
        page.number = Number(message, "key");
    } else if (type == L"click") {
        page.kind = PageEvent::Click;
        page.text = Text(message, "id");
        page.data = Text(message, "href");
    } else if (type == L"drop") {
        page.kind = PageEvent::Drop;
        page.number = Number(message, "kind");
        page.data = Text(message, "data");
    } else if (type == L"wheel") {
        page.kind = PageEvent::Wheel;
        page.number = Number(message, "delta");
    } else if (type == L"contextmenu") {
        page.kind = PageEvent::ContextMenu;
        page.number = Number(message, "byKey");
        // The script gives the point relative to the view. It is converted on arrival, so the
        // queued event no longer depends on the view.
        page.point = m_webView != nullptr
                         ? m_webView->ClientToScreen(wxPoint(Number(message, "x"), Number(message, "y")))
                         : wxPoint();
    } else if (type == L"key") {
        page.text = Text(message, "key");
        page.kind = page.text == L"F1" ? PageEvent::HelpKey : PageEvent::EditKey;
    } else if (type == L"content") {
        page.kind = PageEvent::Content;
        page.text = Text(message, "text");
        page.number = Number(message, "fill");
    } else if (type == L"stale") {
        page.kind = PageEvent::Stale;
    } else {
        return;
    }
    // StartLoad leaves m_events alone, so an event of a replaced page can still reach the sink.
    // Comparing this serial with GetPageSerial tells the two apart.
    page.serial = m_serial;
    m_events.push_back(page);
    ScheduleDrain();
}

void CPageBridge::TakeLoadedElements(const JsonValue& message)
{
    m_loadedElements.clear();
    const JsonValue elements = NsPageValue::Member(message, "elements");
    m_loadedElementsComplete = NsPageValue::BoolOf(NsPageValue::Member(message, "complete")) &&
                               elements.GetKind() == JSON_ARRAY;
    if (!m_loadedElementsComplete)
        return;
    for (const JsonValue& element : elements.AsArray()) {
        // An element is an array of id, handle and tag: ["a", 7, "DIV"] is kept as a -> (7, DIV).
        // One entry with another length or a handle below 1 discards the whole list, because a
        // partial one would make FindLoadedElement report existing elements as absent.
        const int handle = element.GetKind() == JSON_ARRAY && element.Size() == 3 ? NsPageValue::IntOf(element.AsArray()[1]) : 0;
        if (handle <= 0) {
            // Not as the page script writes it: the elements are asked for instead.
            m_loadedElements.clear();
            m_loadedElementsComplete = false;
            return;
        }
        // emplace leaves an id that is already there untouched, so of two elements with the same
        // id the first one counts.
        m_loadedElements.emplace(NsPageValue::TextOf(element.AsArray()[0]),
                                 std::make_pair(handle, NsPageValue::TextOf(element.AsArray()[2])));
    }
}

bool CPageBridge::FindLoadedElement(const std::wstring& id, int& handle, std::wstring& tag) const
{
    handle = 0;
    tag.clear();
    // The list dates from the ready message and does not follow later changes of the page. While
    // it is incomplete, false means unknown, not absent.
    if (!m_loadedElementsComplete || !m_ready)
        return false;
    const auto it = m_loadedElements.find(id);
    if (it != m_loadedElements.end()) {
        handle = it->second.first;
        tag = it->second.second;
    }
    return true;
}

void CPageBridge::ScheduleDrain()
{
    if (m_drainScheduled || m_webView == nullptr || m_stopped)
        return;
    m_drainScheduled = true;
    const std::weak_ptr<CPageBridge> weak = weak_from_this();
    m_webView->CallAfter([weak] {
        if (auto self = weak.lock()) {
            // Cleared before Drain runs, so that an event arriving while the sink is busy can
            // schedule the next drain.
            self->m_drainScheduled = false;
            self->Drain();
        }
    });
}

void CPageBridge::Drain()
{
    // Inside a call's wait (this page's or another's) the events stay queued; the drain is scheduled again
    // when the call ends.
    if (s_waiting > 0) {
        // RunAndWait goes through this list when its wait is over; without the entry, events of a
        // page other than the calling one would lie until its next message.
        DeferredDrains().push_back(weak_from_this());
        return;
    }
    // The sink may let go of the last reference to this bridge; this one keeps the object alive
    // until the loop is done.
    const std::shared_ptr<CPageBridge> keep = shared_from_this();
    while (!m_events.empty() && s_waiting == 0 && !m_stopped) {
        const PageEvent event = m_events.front();
        // Copied and removed before the sink runs, because the sink may stop the page, which
        // clears m_events, or cause a nested drain, which would deliver the same event twice.
        m_events.erase(m_events.begin());
        if (m_sink)
            m_sink(event);
        if (m_webView == nullptr)
            break;
    }
}

void CPageBridge::OnScriptResult(wxWebViewEvent& event)
{
    // The pointer is only a carrier for the number and is not dereferenced.
    const std::intptr_t token = reinterpret_cast<std::intptr_t>(event.GetClientData());
    m_inFlight.erase(token);
    const auto it = m_waits.find(token);
    // Only scripts of RunAndWait have an entry here. One sent by Flush has none, nor has a call
    // that gave up earlier, so their errors can only be logged.
    if (it != m_waits.end()) {
        it->second.done = true;
        it->second.ok = !event.IsError();
        it->second.output = NsWxText::ToUtf8(event.GetString());
        return;
    }
    if (event.IsError())
        GetLog()->Error("Page script failed: " + NsWxText::ToUtf8(event.GetString()));
}

void CPageBridge::Post(const std::string& operation, const JsonArray& arguments)
{
    // Operations posted before the page is ready are dropped, not kept for later, so a page has to
    // be filled after its Ready event.
    if (m_webView == nullptr || !m_ready || m_stopped)
        return;
    JsonArray entry;
    // An operation travels as one flat array, its name first and the arguments after it.
    entry.reserve(arguments.size() + 1);
    entry.emplace_back(operation);
    entry.insert(entry.end(), arguments.begin(), arguments.end());
    m_batch.emplace_back(entry);
    ScheduleFlush();
}

void CPageBridge::ScheduleFlush()
{
    if (m_flushScheduled || m_webView == nullptr)
        return;
    // Further posts before the callback only add to m_batch, so a run of them leaves as one
    // script.
    m_flushScheduled = true;
    const std::weak_ptr<CPageBridge> weak = weak_from_this();
    m_webView->CallAfter([weak] {
        if (auto self = weak.lock()) {
            self->m_flushScheduled = false;
            self->Flush();
        }
    });
}

void CPageBridge::Flush()
{
    // The batch can be empty by now: RunAndWait may have taken it along, or a new load may have
    // dropped it.
    if (m_batch.empty() || m_webView == nullptr)
        return;
    const wxString script = BatchScript(m_batch);
    m_batch.clear();
    const std::intptr_t token = ++s_nextToken;
    m_inFlight.insert(token);
    m_webView->RunScriptAsync(script, reinterpret_cast<void*>(token));
}

bool CPageBridge::RunAndWait(const JsonArray& batch, std::string& output, std::size_t& posted)
{
    output.clear();
    posted = 0;
    if (m_webView == nullptr || !m_ready || m_stopped)
        return false;
    if (s_waiting > 0) {
        // A page call is waiting further up this stack: a second one would run inside its local loop.
        NsGlobal::ReportAssert(__LINE__, "CPageBridge::Call", kSource);
        return false;
    }
    // What was posted goes first in the same script: one round trip, and the engine does not lay out
    // and paint the page between the posted changes and the call.
    JsonArray all;
    all.swap(m_batch);
    posted = all.size();
    all.insert(all.end(), batch.begin(), batch.end());
    const wxString script = BatchScript(all);
    const std::intptr_t token = ++s_nextToken;
    // Entered before the script is sent, since OnScriptResult treats a token without an entry as a
    // script nobody waits for.
    m_waits[token] = Wait();
    // Events handled inside the wait may release the last outside reference, and the code after
    // the loop still uses the members.
    const std::shared_ptr<CPageBridge> keep = shared_from_this();
    m_inFlight.insert(token);
    m_webView->RunScriptAsync(script, reinterpret_cast<void*>(token));
    ++s_waiting;
    // Waits in the main loop without spinning: GLib sleeps until an event of the display, the engine's answer,
    // a timer or queued work comes, and the time limit wakes it. The user's input is handled meanwhile (a
    // command that comes now is put off by its receiver until the call has returned); the frame's and the
    // panes' posted messages are held until the wait ends.
    bool late = false;
    const guint limit = g_timeout_add(static_cast<guint>(s_timeLimitMs), [](gpointer data) -> gboolean {
        *static_cast<bool*>(data) = true;
        return G_SOURCE_REMOVE;
    }, &late);
    {
        const NsSafePoint::NestedWait nested;
        const NsMessage::PostedHold hold;
        // Ends in one of three ways: the view is destroyed, the entry is marked done by an answer
        // or by OnProcessEnded, or the timer sets late.
        while (m_webView != nullptr && !m_waits[token].done && !late)
            g_main_context_iteration(nullptr, TRUE);
    }
    // The timer writes to the local variable late, so it must be gone before this function
    // returns. Once it has fired it has removed itself, and removing it again would make GLib
    // complain.
    if (!late)
        g_source_remove(limit);
    --s_waiting;
    const Wait wait = m_waits[token];
    // An answer that comes after the time limit finds no entry and cannot touch a later call,
    // which has a token of its own.
    m_waits.erase(token);
    if (!wait.done)
        GetLog()->Error("Page call got no answer in time.");
    else if (!wait.ok)
        GetLog()->Error("Page script failed: " + wait.output);
    if (!m_events.empty())
        ScheduleDrain();
    if (s_waiting == 0) {
        std::vector<std::weak_ptr<CPageBridge>> deferred;
        deferred.swap(DeferredDrains());
        for (const auto& weak : deferred) {
            if (auto other = weak.lock())
                other->ScheduleDrain();
        }
    }
    if (wait.done && wait.ok)
        output = wait.output;
    return wait.done && wait.ok;
}

bool CPageBridge::CallBatch(const JsonArray& batch, JsonArray& results)
{
    results.clear();
    std::string output;
    std::size_t posted = 0;
    // On failure the posted operations are not put back: they left with the script, and the page
    // may have carried them out.
    if (!RunAndWait(batch, output, posted))
        return false;
    const JsonValue parsed = JsonParseArray(output);
    // One answer per operation is required, or the positions would not match. With 3 posted and 2
    // called operations, 5 answers must come; indexes 3 and 4 go to the caller.
    if (parsed.GetKind() != JSON_ARRAY || parsed.Size() != posted + batch.size())
        return false;
    // The posted operations' answers are nobody's.
    for (std::size_t i = posted; i < parsed.Size(); ++i)
        results.push_back(Unwrap(parsed.AsArray()[i]));
    return true;
}

bool CPageBridge::Call(const std::string& operation, const JsonArray& arguments, JsonValue& result)
{
    result = JsonValue();
    JsonArray entry;
    entry.emplace_back(operation);
    entry.insert(entry.end(), arguments.begin(), arguments.end());
    JsonArray batch;
    batch.emplace_back(entry);
    JsonArray results;
    if (!CallBatch(batch, results))
        return false;
    // front is valid here: CallBatch returns true only with as many results as operations, which
    // is one.
    result = results.front();
    return true;
}

JsonValue CPageBridge::Unwrap(const JsonValue& entry)
{
    if (entry.GetKind() != JSON_OBJECT)
        return JsonValue();
    // An entry without "v" and one whose value is null both come out as null, so a caller cannot
    // tell them apart.
    const auto it = entry.AsObject().find("v");
    return it == entry.AsObject().end() ? JsonValue() : it->second;
}

bool CPageBridge::Cut()
{
    if (m_webView == nullptr || !m_ready)
        return false;
    // True means only that the command was handed to the view, not that it changed anything; the
    // same goes for the editing commands below.
    m_webView->Cut();
    return true;
}

bool CPageBridge::Copy()
{
    if (m_webView == nullptr || !m_ready)
        return false;
    m_webView->Copy();
    return true;
}

bool CPageBridge::Paste()
{
    if (m_webView == nullptr || !m_ready)
        return false;
    m_webView->Paste();
    return true;
}

bool CPageBridge::Undo()
{
    if (m_webView == nullptr || !m_ready)
        return false;
    m_webView->Undo();
    return true;
}

bool CPageBridge::Redo()
{
    if (m_webView == nullptr || !m_ready)
        return false;
    m_webView->Redo();
    return true;
}

bool CPageBridge::SelectAll()
{
    if (m_webView == nullptr || !m_ready)
        return false;
    m_webView->SelectAll();
    return true;
}

bool CPageBridge::CanUndo() const
{
    return m_webView != nullptr && m_ready && m_webView->CanUndo();
}

bool CPageBridge::CanRedo() const
{
    return m_webView != nullptr && m_ready && m_webView->CanRedo();
}

namespace {

void SetZoomOf(wxWebView* view, wxWebViewZoomType type, float factor)
{
    if (view == nullptr)
        return;
    // When the view does not support the type, the factor is still applied, with the type the view
    // already has.
    if (view->CanSetZoomType(type))
        view->SetZoomType(type);
    view->SetZoomFactor(factor);
}

}  // namespace

void CPageBridge::SetTextZoom(float factor)
{
    SetZoomOf(m_webView, wxWEBVIEW_ZOOM_TYPE_TEXT, factor);
}

void CPageBridge::SetPageZoom(float factor)
{
    SetZoomOf(m_webView, wxWEBVIEW_ZOOM_TYPE_LAYOUT, factor);
}

namespace {

std::function<void(wxWebView*)>& PrintRunner()
{
    // Created at the first use, so it does not depend on the order in which global objects are set
    // up. It is shared by the pages.
    static std::function<void(wxWebView*)> runner;
    return runner;
}

}  // namespace

bool CPageBridge::Print()
{
    if (m_webView == nullptr || !m_ready)
        return false;
    // An empty function tests as false, which is how SetPrintRunner returns printing to the
    // engine.
    if (PrintRunner())
        PrintRunner()(m_webView);
    else
        m_webView->Print();
    return true;
}

void CPageBridge::SetPrintRunner(std::function<void(wxWebView*)> runner)
{
    PrintRunner() = std::move(runner);
}

float CPageBridge::GetTextZoom() const
{
    // Text and page zoom are set through the same factor of the view, so after SetPageZoom this
    // returns the page's zoom.
    return m_webView != nullptr ? m_webView->GetZoomFactor() : 1.0f;
}

bool CPageBridge::OpenSource(const std::wstring& source)
{
    if (NsLink::IsBrowsableAddress(source))
        return NsLink::OpenInBrowser(wxString(source));
    std::wstring path = source;
    if (path.compare(0, 8, L"file:///") == 0)
        path = NsPageHeader::UrlUnescape(path.substr(7));
    // Only an absolute path of an existing file: nothing the opener could take for an option.
    if (path.empty() || path[0] != L'/' || !wxFileName::FileExists(wxString(path)))
        return false;
    return wxLaunchDefaultApplication(wxString(path));
}
