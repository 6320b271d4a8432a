#include "platform/wx/close_request_watch.h"

#include <gtk/gtk.h>

#include <wx/toplevel.h>

CCloseRequestWatch::CCloseRequestWatch(wxTopLevelWindow* window, std::function<void()> handler)
    : m_handler(std::move(handler))
{
    GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
    if (widget == nullptr || !m_handler)
        return;
    // The generic "event" signal comes before "delete-event", whose first handler (the toolkit's own) ends the
    // emission whether or not it closed anything.
    m_widget = g_object_ref(widget);
    m_signal = g_signal_connect(widget, "event", G_CALLBACK(&CCloseRequestWatch::OnEvent), this);
}

CCloseRequestWatch::~CCloseRequestWatch()
{
    if (m_widget == nullptr)
        return;
    if (m_signal != 0)
        g_signal_handler_disconnect(m_widget, m_signal);
    g_object_unref(m_widget);
}

int CCloseRequestWatch::OnEvent(void*, void* event, void* self)
{
    if (static_cast<GdkEvent*>(event)->type != GDK_DELETE)
        return FALSE;
    // Taken here: the toolkit neither closes nor destroys the window for it.
    static_cast<CCloseRequestWatch*>(self)->m_handler();
    return TRUE;
}
