#include "views/webkit_view.h"

#include "platform/wx/safe_point.h"

#include <chrono>
#include <memory>
#include <set>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

const char* const CWebKitView::kBackend = "quillet-webkit";

namespace {

// The hidden view all views are related to; it keeps the shared page process (and WebKit's start) alive.
WebKitWebView* g_root = nullptr;

class CWebKitViewFactory : public wxWebViewFactory {
public:
    wxWebView* Create() override { return new CWebKitView(); }
    wxWebView* Create(wxWindow* parent, wxWindowID id, const wxString& url, const wxPoint& pos, const wxSize& size,
                      long style, const wxString& name) override
    {
        auto* view = new CWebKitView();
        if (!view->Create(parent, id, url, pos, size, style, name)) {
            delete view;
            return nullptr;
        }
        return view;
    }
    wxVersionInfo GetVersionInfo() override
    {
        return wxVersionInfo("webkit2", static_cast<int>(webkit_get_major_version()),
                             static_cast<int>(webkit_get_minor_version()),
                             static_cast<int>(webkit_get_micro_version()));
    }
};

// A script's value as text: objects as JSON, everything else as JavaScript turns it into a string.
wxString ValueText(JSCValue* value)
{
    gchar* text = jsc_value_is_object(value) && !jsc_value_is_function(value) ? jsc_value_to_json(value, 0)
                                                                              : jsc_value_to_string(value);
    wxString result = text != nullptr ? wxString::FromUTF8(text) : wxString();
    g_free(text);
    return result;
}

// What travels with a script to its answer: the view it was sent to (null once that view is gone).
struct ScriptAnswer {
    wxWeakRef<CWebKitView> view;
    void* clientData = nullptr;
};

struct UndoAnswer {
    wxWeakRef<CWebKitView> view;
    bool* state = nullptr;
    int* pending = nullptr;
};

// Every view that exists, for the redraw after a window above them goes away.
std::set<CWebKitView*>& LiveViews()
{
    static std::set<CWebKitView*> views;
    return views;
}

// A top-level window of the program goes off the screen (a dialog, an alert, a menu or submenu, a drop-down,
// a tooltip): every page on the screen draws itself again, since the exposure the window system reports
// does not always reach the page's own drawing. The hook is on the toolkit's unmapping, not on the display's
// report of it: a dialog deleted as soon as its modal loop ends (the Rename dialog, a stack object) is gone
// before that report comes back, and the report is then dropped. The redraw comes later in any case: it is
// drawn at the next frame, after the window's removal has gone to the display.
gboolean RedrawPagesAfterUnmap(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (widget == nullptr || !gtk_widget_is_toplevel(widget))
        return TRUE;
    for (CWebKitView* view : LiveViews()) {
        GtkWidget* shown = view->GetHandle();
        if (shown != nullptr && gtk_widget_get_mapped(shown))
            gtk_widget_queue_draw(shown);
    }
    return TRUE;  // the hook stays for every later window
}

// The web engine's start once a window has been drawn (CWebKitView::WarmAfterFirstDraw): the window is on the
// screen and answers before the engine's libraries, graphics and page process are started, one at each of the
// next two idle moments, each a shorter pause of the window than both together. Idle moments come after the
// work posted to the program, and none counts while the window is disabled (a request runs under its progress
// window, or a box asks): the user's Cancel or close never waits for the engine. No page waits either: a view
// made before warms the engine itself.
class CEngineStart : public wxEvtHandler {
public:
    void Begin(wxWindow* window)
    {
        if (m_window != nullptr || window == nullptr || window->GetHandle() == nullptr)
            return;
        m_window = window;
        m_drawHandler = g_signal_connect_after(window->GetHandle(), "draw", G_CALLBACK(&CEngineStart::OnDraw), this);
        window->Bind(wxEVT_IDLE, &CEngineStart::OnIdle, this);
    }

private:
    static gboolean OnDraw(GtkWidget* widget, cairo_t*, CEngineStart* self)
    {
        g_signal_handler_disconnect(widget, self->m_drawHandler);
        self->m_drawn = true;
        wxWakeUpIdle();
        return FALSE;
    }

    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (!m_drawn || !m_window->IsEnabled())
            return;
        if (!CWebKitView::IsWarm()) {
            CWebKitView::MakeRoot();
            event.RequestMore();
            return;
        }
        CWebKitView::StartProcess();
        m_window->Unbind(wxEVT_IDLE, &CEngineStart::OnIdle, this);
    }

    wxWindow* m_window = nullptr;
    gulong m_drawHandler = 0;
    bool m_drawn = false;
};

}  // namespace

// The WebKit signals of a view, with access to its state.
struct CWebKitViewSignals {
    static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 CWebKitView* self)
    {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
            return FALSE;
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
        const wxString url = wxString::FromUTF8(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            self->SendEvent(wxEVT_WEBVIEW_NEWWINDOW, url);
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        wxWebViewEvent event(wxEVT_WEBVIEW_NAVIGATING, self->GetId(), url, wxString());
        event.SetEventObject(self);
        self->HandleWindowEvent(event);
        if (!event.IsAllowed()) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        self->m_busy = true;
        return FALSE;
    }

    static void LoadChanged(WebKitWebView*, WebKitLoadEvent load, CWebKitView* self)
    {
        if (load == WEBKIT_LOAD_COMMITTED) {
            self->SendEvent(wxEVT_WEBVIEW_NAVIGATED, self->GetCurrentURL());
        } else if (load == WEBKIT_LOAD_FINISHED) {
            self->m_busy = false;
            self->SendEvent(wxEVT_WEBVIEW_LOADED, self->GetCurrentURL());
        }
    }

    static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, CWebKitView* self)
    {
        self->m_busy = false;
        wxWebViewEvent event(wxEVT_WEBVIEW_ERROR, self->GetId(), wxString::FromUTF8(uri), wxString());
        event.SetEventObject(self);
        event.SetString(wxString::FromUTF8(error->message));
        event.SetInt(wxWEBVIEW_NAV_ERR_OTHER);
        self->HandleWindowEvent(event);
        return FALSE;
    }

    static GtkWidget* CreateView(WebKitWebView*, WebKitNavigationAction* action, CWebKitView* self)
    {
        // Pages open no windows: the owner hears of the address, nothing is made.
        self->SendEvent(wxEVT_WEBVIEW_NEWWINDOW,
                        wxString::FromUTF8(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))));
        return nullptr;
    }

    static gboolean ContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, CWebKitView* self)
    {
        return self->IsContextMenuEnabled() ? FALSE : TRUE;
    }

    static void ScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, CWebKitView* self)
    {
        wxWebViewEvent event(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, self->GetId(), self->GetCurrentURL(), wxString());
        event.SetEventObject(self);
        event.SetString(ValueText(webkit_javascript_result_get_js_value(result)));
        self->HandleWindowEvent(event);
    }

    static void ProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason, CWebKitView* self)
    {
        self->m_busy = false;
        self->m_canUndo = false;
        self->m_canRedo = false;
        if (self->m_onProcessEnd)
            self->m_onProcessEnd();
    }

    // The keys the program takes before the page: Tab and F6 (with or without Shift) move the keyboard
    // between the window's parts, and Alt pressed and released alone shows the ribbon's key tips. wx hears
    // them as from any window of its own (the window's char hook, then its key events), and the page never
    // sees them.
    static gboolean ProgramKey(GtkWidget*, GdkEventKey* event, CWebKitView* self)
    {
        const int key = ProgramKeyCode(event);
        if (key == WXK_NONE)
            return FALSE;
        const bool press = event->type == GDK_KEY_PRESS;
        wxKeyEvent wxKey(press ? wxEVT_KEY_DOWN : wxEVT_KEY_UP);
        wxKey.SetEventObject(self);
        wxKey.SetId(self->GetId());
        wxKey.m_keyCode = key;
        wxKey.m_shiftDown = (event->state & GDK_SHIFT_MASK) != 0;
        wxKey.m_altDown = key == WXK_ALT ? !press : (event->state & GDK_MOD1_MASK) != 0;
        wxKey.m_rawCode = event->keyval;
        wxKey.m_rawFlags = event->hardware_keycode;
        wxKey.SetTimestamp(event->time);
        if (press && key != WXK_ALT) {
            // As wx does for a key of any window: the top-level window's char hook first.
            wxKeyEvent hook(wxEVT_CHAR_HOOK, wxKey);
            if (wxWindow* top = wxGetTopLevelParent(self); top != nullptr && top->HandleWindowEvent(hook) &&
                                                          !hook.IsNextEventAllowed())
                return TRUE;
        }
        self->HandleWindowEvent(wxKey);
        return TRUE;
    }

    // The wx key of a key the program takes before the page, else WXK_NONE.
    static int ProgramKeyCode(const GdkEventKey* event)
    {
        const guint held = event->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK |
                                           GDK_META_MASK);
        switch (event->keyval) {
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_KP_Tab:
            return (held & ~static_cast<guint>(GDK_SHIFT_MASK)) == 0 ? WXK_TAB : WXK_NONE;
        case GDK_KEY_F6:
            return (held & ~static_cast<guint>(GDK_SHIFT_MASK)) == 0 ? WXK_F6 : WXK_NONE;
        case GDK_KEY_Alt_L:
        case GDK_KEY_Alt_R:
        case GDK_KEY_Meta_L:
        case GDK_KEY_Meta_R:
            // Alone: on its press nothing else is held; on its release only Alt itself is.
            return (held & ~static_cast<guint>(GDK_MOD1_MASK | GDK_META_MASK)) == 0 ? WXK_ALT : WXK_NONE;
        default:
            return WXK_NONE;
        }
    }

    // wx hears of the page's focus as of its own window's: the page holds the keyboard for wx too.
    static gboolean FocusIn(GtkWidget*, GdkEventFocus*, CWebKitView* self)
    {
        self->GTKHandleFocusIn();
        return FALSE;
    }
    static gboolean FocusOut(GtkWidget*, GdkEventFocus*, CWebKitView* self)
    {
        self->GTKHandleFocusOut();
        return FALSE;
    }

    static void CountedMatches(WebKitFindController*, guint count, CWebKitView* self)
    {
        self->m_findCount = static_cast<int>(count);
    }

    static void ScriptDone(GObject* source, GAsyncResult* result, gpointer data)
    {
        std::unique_ptr<ScriptAnswer> answer(static_cast<ScriptAnswer*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        CWebKitView* self = answer->view.get();
        if (self != nullptr) {
            wxWebViewEvent event(wxEVT_WEBVIEW_SCRIPT_RESULT, self->GetId(), self->GetCurrentURL(), wxString());
            event.SetEventObject(self);
            event.SetClientData(answer->clientData);
            if (value != nullptr) {
                event.SetString(ValueText(value));
                event.SetInt(1);
            } else {
                event.SetString(wxString::FromUTF8(error != nullptr ? error->message : "no answer"));
                event.SetInt(0);
            }
            self->HandleWindowEvent(event);
        }
        if (value != nullptr)
            g_object_unref(value);
        if (error != nullptr)
            g_error_free(error);
    }

    static void UndoStateDone(GObject* source, GAsyncResult* result, gpointer data)
    {
        std::unique_ptr<UndoAnswer> answer(static_cast<UndoAnswer*>(data));
        GError* error = nullptr;
        const gboolean can =
            webkit_web_view_can_execute_editing_command_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (error != nullptr)
            g_error_free(error);
        if (answer->view.get() == nullptr)
            return;
        *answer->state = can != FALSE;
        --*answer->pending;
    }
};

void CWebKitView::Register()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    wxWebView::RegisterFactory(kBackend, wxSharedPtr<wxWebViewFactory>(new CWebKitViewFactory()));
}

void CWebKitView::Warm()
{
    MakeRoot();
    StartProcess();
}

void CWebKitView::MakeRoot()
{
    if (g_root != nullptr)
        return;
    // The pages are the program's own, made in memory or read from a file: no cache of the web's resources
    // is worth its memory.
    webkit_web_context_set_cache_model(webkit_web_context_get_default(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    g_root = WEBKIT_WEB_VIEW(webkit_web_view_new());
    g_object_ref_sink(g_root);
}

void CWebKitView::StartProcess()
{
    static bool started = false;
    if (started || g_root == nullptr)
        return;
    started = true;
    // A blank page starts the page process now.
    webkit_web_view_load_html(g_root, "<!DOCTYPE html><html></html>", "about:blank");
}

void CWebKitView::WarmAfterFirstDraw(wxWindow* window)
{
    // Once for the program: the start goes with the process (the window's handlers with the window).
    static CEngineStart* const start = new CEngineStart();
    start->Begin(window);
}

bool CWebKitView::IsWarm()
{
    return g_root != nullptr;
}

bool CWebKitView::Create(wxWindow* parent, wxWindowID id, const wxString& url, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name)
{
    // As wx's own backend: the view sits in a scrolled window, which is the wx window's widget, so that the
    // page handles keys before wx sees the ones it leaves.
    style |= wxHSCROLL | wxVSCROLL;
    if (!PreCreation(parent, pos, size) || !CreateBase(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    Warm();
    m_content = webkit_user_content_manager_new();
    m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", g_root, "user-content-manager",
                                          m_content, nullptr));
    m_cancel = g_cancellable_new();
    GTKCreateScrolledWindowWith(GTK_WIDGET(m_view));
    g_object_ref(m_widget);

    g_signal_connect(m_view, "decide-policy", G_CALLBACK(CWebKitViewSignals::DecidePolicy), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(CWebKitViewSignals::LoadFailed), this);
    g_signal_connect(m_view, "create", G_CALLBACK(CWebKitViewSignals::CreateView), this);
    g_signal_connect(m_view, "context-menu", G_CALLBACK(CWebKitViewSignals::ContextMenu), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(CWebKitViewSignals::ProcessEnded), this);
    g_signal_connect(m_view, "key-press-event", G_CALLBACK(CWebKitViewSignals::ProgramKey), this);
    g_signal_connect(m_view, "key-release-event", G_CALLBACK(CWebKitViewSignals::ProgramKey), this);
    g_signal_connect_after(m_view, "focus-in-event", G_CALLBACK(CWebKitViewSignals::FocusIn), this);
    g_signal_connect_after(m_view, "focus-out-event", G_CALLBACK(CWebKitViewSignals::FocusOut), this);
    g_signal_connect(webkit_web_view_get_find_controller(m_view), "counted-matches",
                     G_CALLBACK(CWebKitViewSignals::CountedMatches), this);

    m_parent->DoAddChild(this);
    PostCreation(size);

    static const bool redrawHooked = [] {
        g_signal_add_emission_hook(g_signal_lookup("unmap", GTK_TYPE_WIDGET), 0, &RedrawPagesAfterUnmap,
                                   nullptr, nullptr);
        return true;
    }();
    (void)redrawHooked;
    LiveViews().insert(this);

    if (!url.empty() && url != wxWebViewDefaultURLStr)
        webkit_web_view_load_uri(m_view, url.utf8_str());
    g_signal_connect(m_view, "load-changed", G_CALLBACK(CWebKitViewSignals::LoadChanged), this);
    return true;
}

CWebKitView::~CWebKitView()
{
    LiveViews().erase(this);
    if (m_cancel != nullptr) {
        g_cancellable_cancel(m_cancel);
        g_object_unref(m_cancel);
    }
    if (m_view != nullptr) {
        g_signal_handlers_disconnect_by_data(m_view, this);
        g_signal_handlers_disconnect_by_data(webkit_web_view_get_find_controller(m_view), this);
    }
    if (m_content != nullptr) {
        g_signal_handlers_disconnect_by_data(m_content, this);
        g_object_unref(m_content);
    }
}

void CWebKitView::SetFocus()
{
    // The page itself takes the keyboard, not the scrolled window around it (which sees keys only as they
    // bubble up from the page): the program's focus puts the page's caret where the user types.
    if (m_view != nullptr && gtk_widget_get_realized(GTK_WIDGET(m_view)))
        gtk_widget_grab_focus(GTK_WIDGET(m_view));
    else
        wxWebView::SetFocus();
}

GdkWindow* CWebKitView::GTKGetWindow(wxArrayGdkWindows&) const
{
    return gtk_widget_get_parent_window(m_widget);
}

void CWebKitView::SendEvent(wxEventType type, const wxString& url, const wxString& text, int number)
{
    wxWebViewEvent event(type, GetId(), url, wxString());
    event.SetEventObject(this);
    event.SetString(text);
    event.SetInt(number);
    HandleWindowEvent(event);
}

wxString CWebKitView::GetCurrentTitle() const
{
    return wxString::FromUTF8(webkit_web_view_get_title(m_view));
}

wxString CWebKitView::GetCurrentURL() const
{
    return wxString::FromUTF8(webkit_web_view_get_uri(m_view));
}

bool CWebKitView::IsEditable() const
{
    return webkit_web_view_is_editable(m_view) != FALSE;
}

void CWebKitView::SetEditable(bool enable)
{
    webkit_web_view_set_editable(m_view, enable ? TRUE : FALSE);
}

void CWebKitView::LoadURL(const wxString& url)
{
    webkit_web_view_load_uri(m_view, url.utf8_str());
}

void CWebKitView::DoSetPage(const wxString& html, const wxString& baseUrl)
{
    webkit_web_view_load_html(m_view, html.utf8_str(), baseUrl.empty() ? nullptr : static_cast<const char*>(baseUrl.utf8_str()));
}

void CWebKitView::Reload(wxWebViewReloadFlags flags)
{
    if (flags & wxWEBVIEW_RELOAD_NO_CACHE)
        webkit_web_view_reload_bypass_cache(m_view);
    else
        webkit_web_view_reload(m_view);
}

void CWebKitView::Stop()
{
    webkit_web_view_stop_loading(m_view);
}

void CWebKitView::Print()
{
    WebKitPrintOperation* print = webkit_print_operation_new(m_view);
    webkit_print_operation_run_dialog(print, nullptr);
    g_object_unref(print);
}

void CWebKitView::RegisterHandler(wxSharedPtr<wxWebViewHandler>)
{
    // The program's pages come from memory and from files: no scheme of its own.
}

void CWebKitView::RunScriptAsync(const wxString& javascript, void* clientData) const
{
    auto* answer = new ScriptAnswer{const_cast<CWebKitView*>(this), clientData};
    const wxScopedCharBuffer script = javascript.utf8_str();
    webkit_web_view_evaluate_javascript(m_view, script.data(), static_cast<gssize>(script.length()), nullptr, nullptr,
                                        m_cancel, &CWebKitViewSignals::ScriptDone, answer);
}

bool CWebKitView::AddScriptMessageHandler(const wxString& name)
{
    const wxScopedCharBuffer utf8 = name.utf8_str();
    if (!webkit_user_content_manager_register_script_message_handler(m_content, utf8.data()))
        return false;
    const wxString signal = "script-message-received::" + name;
    g_signal_connect(m_content, signal.utf8_str(), G_CALLBACK(CWebKitViewSignals::ScriptMessage), this);
    return true;
}

bool CWebKitView::RemoveScriptMessageHandler(const wxString& name)
{
    webkit_user_content_manager_unregister_script_message_handler(m_content, name.utf8_str());
    return true;
}

bool CWebKitView::AddUserScript(const wxString& javascript, wxWebViewUserScriptInjectionTime injectionTime)
{
    WebKitUserScript* script = webkit_user_script_new(
        javascript.utf8_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        injectionTime == wxWEBVIEW_INJECT_AT_DOCUMENT_START ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START
                                                            : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END,
        nullptr, nullptr);
    webkit_user_content_manager_add_script(m_content, script);
    webkit_user_script_unref(script);
    return true;
}

void CWebKitView::RemoveAllUserScripts()
{
    webkit_user_content_manager_remove_all_scripts(m_content);
}

float CWebKitView::GetZoomFactor() const
{
    return static_cast<float>(webkit_web_view_get_zoom_level(m_view));
}

void CWebKitView::SetZoomFactor(float zoom)
{
    webkit_web_view_set_zoom_level(m_view, static_cast<double>(zoom));
}

wxWebViewZoomType CWebKitView::GetZoomType() const
{
    return webkit_settings_get_zoom_text_only(webkit_web_view_get_settings(m_view)) ? wxWEBVIEW_ZOOM_TYPE_TEXT
                                                                                   : wxWEBVIEW_ZOOM_TYPE_LAYOUT;
}

void CWebKitView::SetZoomType(wxWebViewZoomType zoomType)
{
    webkit_settings_set_zoom_text_only(webkit_web_view_get_settings(m_view), zoomType == wxWEBVIEW_ZOOM_TYPE_TEXT);
}

void CWebKitView::Command(const char* command)
{
    webkit_web_view_execute_editing_command(m_view, command);
    RefreshUndoState();
}

void CWebKitView::Cut()
{
    Command(WEBKIT_EDITING_COMMAND_CUT);
}

void CWebKitView::Copy()
{
    webkit_web_view_execute_editing_command(m_view, WEBKIT_EDITING_COMMAND_COPY);
}

void CWebKitView::Paste()
{
    Command(WEBKIT_EDITING_COMMAND_PASTE);
}

void CWebKitView::SelectAll()
{
    webkit_web_view_execute_editing_command(m_view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
}

void CWebKitView::Undo()
{
    Command(WEBKIT_EDITING_COMMAND_UNDO);
}

void CWebKitView::Redo()
{
    Command(WEBKIT_EDITING_COMMAND_REDO);
}

void CWebKitView::RefreshUndoState() const
{
    // At most one question of each kind on its way: asked again when the answers are in.
    if (m_undoQueries > 0)
        return;
    auto* self = const_cast<CWebKitView*>(this);
    m_undoQueries = 2;
    webkit_web_view_can_execute_editing_command(m_view, WEBKIT_EDITING_COMMAND_UNDO, m_cancel,
                                                &CWebKitViewSignals::UndoStateDone,
                                                new UndoAnswer{self, &m_canUndo, &m_undoQueries});
    webkit_web_view_can_execute_editing_command(m_view, WEBKIT_EDITING_COMMAND_REDO, m_cancel,
                                                &CWebKitViewSignals::UndoStateDone,
                                                new UndoAnswer{self, &m_canRedo, &m_undoQueries});
}

bool CWebKitView::CanUndo() const
{
    RefreshUndoState();
    return m_canUndo;
}

bool CWebKitView::CanRedo() const
{
    RefreshUndoState();
    return m_canRedo;
}

long CWebKitView::Find(const wxString& text, int flags)
{
    WebKitFindController* find = webkit_web_view_get_find_controller(m_view);
    const bool newSearch = text != m_findText || (flags & wxWEBVIEW_FIND_MATCH_CASE) != (m_findFlags & wxWEBVIEW_FIND_MATCH_CASE);
    m_findText = text;
    m_findFlags = flags;
    if (text.empty()) {
        webkit_find_controller_search_finish(find);
        return wxNOT_FOUND;
    }
    guint32 options = WEBKIT_FIND_OPTIONS_NONE;
    if (flags & wxWEBVIEW_FIND_WRAP)
        options |= WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (!(flags & wxWEBVIEW_FIND_MATCH_CASE))
        options |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
    if (flags & wxWEBVIEW_FIND_BACKWARDS)
        options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    if (newSearch) {
        webkit_find_controller_search_finish(find);
        // The count comes from the page process: waited for (a bounded wait, at the user's request).
        m_findCount = -1;
        webkit_find_controller_count_matches(find, text.utf8_str(), options, G_MAXUINT);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        const NsSafePoint::NestedWait nested;
        while (m_findCount < 0 && std::chrono::steady_clock::now() < end)
            g_main_context_iteration(nullptr, TRUE);
        if (m_findCount < 0)
            m_findCount = 0;
        // As wx's own backend: a new search that is not to show its result only counts, and leaves the
        // selection where it is.
        if (flags & wxWEBVIEW_FIND_HIGHLIGHT_RESULT)
            webkit_find_controller_search(find, text.utf8_str(), options, G_MAXUINT);
        return m_findCount;
    }
    if (flags & wxWEBVIEW_FIND_BACKWARDS)
        webkit_find_controller_search_previous(find);
    else
        webkit_find_controller_search_next(find);
    return m_findCount > 0 ? m_findCount : wxNOT_FOUND;
}
